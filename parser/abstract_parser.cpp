/*
 * Moves a parser through a module's expanded source token by token and words its syntax errors.
 * LoadFromStream must run before any reading; then NextToken passes each token to TakeToken, which
 * keeps the current and previous token, informs Context, finds the identifier's id and feeds the
 * expression and clone collectors. The span checks compare token addresses with SourceStream, so
 * they work only while token texts point into that stream. The Expect and Require methods end in
 * SyntaxError, which throws a message built from the tables and the module's lines.
 */
#include "parser/abstract_parser.h"

#include "foundation/text_file.h"

#include <algorithm>
#include <optional>

#include "foundation/string_table.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "model/run_queries.h"
#include "options/compiler_targets.h"
#include "source/keywords.h"

namespace parser {
namespace {

// The byte-order mark of a module file, as bytes, for the "Format:" line.
std::string MarkerBytes(foundation::TTextEncoding encoding) {
  switch (encoding) {
    case foundation::TTextEncoding::kUtf8Bom: return "\xEF\xBB\xBF";
    case foundation::TTextEncoding::kUtf16LE: return "\xFF\xFE";
    case foundation::TTextEncoding::kUtf16BE: return "\xFE\xFF";
    // The length is given because the mark contains zero bytes. Built from the bare literal, the
    // string would end at the first zero, leaving FF FE, which is the UTF-16 mark.
    case foundation::TTextEncoding::kUtf32LE: return std::string("\xFF\xFE\x00\x00", 4);
    case foundation::TTextEncoding::kUtf32BE: return std::string("\x00\x00\xFE\xFF", 4);
    default: return "";
  }
}

// The module's expanded lines for the excerpt of a syntax error.
class ModuleLines : public model::ILineTextSource {
 public:
  // Keeps the pointer without owning it, and accepts null: LineText then has no lines to give.
  explicit ModuleLines(const source::TSourceModule* module) : module_(module) {}
  std::optional<std::string> LineText(int, std::int32_t line) const override {
    // Lines count from 0. An excerpt around an error near the start or end of the module may ask
    // for lines beyond it, and those get nullopt.
    if (!module_ || line < 0 || line >= module_->GetLineCount()) return std::nullopt;
    return std::string(module_->GetLineText(line));
  }
  std::int32_t FileLineNumber(int, std::int32_t line) const override {
    // The module maps an expanded line to its row in the file it came from. Without a module the
    // zero-based line is just made one-based.
    return module_ ? module_->GetRealLine(line) : line + 1;
  }

 private:
  const source::TSourceModule* module_;
};

}  // namespace

TAbstractParser::TAbstractParser(int compiler_target, const source::TSourceModule* module, std::string module_name)
    : ModuleName(std::move(module_name)), SourceModule(module), target_(compiler_target) {
  Tokenizer = source::CreateTokenizer(compiler_target);
  StatementBuffer = std::make_unique<source::TStatementBuf>(*Tokenizer);
}

TAbstractParser::~TAbstractParser() {
  // The buffer refers to the tokenizer: it goes first.
  StatementBuffer.reset();
  Tokenizer.reset();
}

void TAbstractParser::LoadFromStream(std::string_view stream) {
  SourceStream = stream;
  // FreeStatementBuffer may have dropped the buffer since the last load, so it is made again here.
  // The tokenizer has to exist first, as the buffer is bound to it.
  if (!Tokenizer) Tokenizer = source::CreateTokenizer(target_);
  if (!StatementBuffer) StatementBuffer = std::make_unique<source::TStatementBuf>(*Tokenizer);
  Tokenizer->Reset(stream);
  // The buffer may still hold tokens of the earlier text; they must go together with the
  // tokenizer's old position.
  StatementBuffer->Clear();
  serial_ = 0;
  kind_ = TLexKind::kNone;
  keyword_ = 0;
  token_id_ = -1;
}

// Inlined into its callers: NextToken runs it for every token. Each rare
// case leaves by a tail call, so the common path saves no registers.
[[gnu::always_inline]] inline void TAbstractParser::TakeToken(const source::TToken& token, bool feed_clones) {
  // Counts each token taken, a repeat by ReadCurrentToken included. FeedToken copies the number to
  // LastFedSerial, which shows whether the current token was the last one fed.
  ++serial_;
  // The old line and text have to be saved before they are overwritten: the blank checks and
  // SourceSpanToPrevious start or end at the previous token.
  PrevTokenLine = TokenLine;
  TokenLine = token.Line;
  prev_token_text_ = token_text_;
  token_text_ = token.Text;
  kind_ = token.Kind;
  keyword_ = token.Keyword;
  // Context must hear of the token before the special cases below run, because
  // SetEscapedIdentifier and PopStatementState adjust what this call has set.
  Context.TakeToken(token.Line, static_cast<int>(token.Kind), token.Keyword, token.Text);
  if (kind_ == TLexKind::kIdentifier) {
    // A hash means a short identifier without "&": its text is the name.
    if (token.Hash == 0) [[unlikely]]
      return TakeUnhashedIdentifier(feed_clones);
    // A word can have a keyword code without being a real keyword. Such a word keeps its code in
    // keyword_ and still gets an identifier id in the other branch, so the grammar can read it
    // either way.
    if (source::IsRealKeyword(keyword_)) {
      token_id_ = -1;
      // as, in, is and on are no reserved words: the grammar hands them on.
      if (TokenWatch) [[unlikely]]
        TokenWatch->Keyword(keyword_);
    } else {
      // A quick look at one slot of the string table, made inline because most source text is
      // names. A negative result does not mean that the name is new, only that this look did not
      // find it; InternToken then goes through InternString.
      const foundation::TStringTable::TSlotView& view = foundation::string_table_detail::g_identifier_slots;
      const int id = foundation::TStringTable::FoundShortInFirstSlot(view, token.Text, token.Hash, token.Head);
      if (id < 0) [[unlikely]]
        return InternToken(token, feed_clones);
      token_id_ = id;
    }
  } else {
    token_id_ = -1;
    // The left side of an assignment ends at ":=".
    if (kind_ == TLexKind::kAssign) [[unlikely]]
      return TakeAssign(feed_clones);
    if (kind_ == TLexKind::kString) [[unlikely]]
      return TakeString(feed_clones);
  }
  // Reached when no special case returned early. Those helpers repeat this test and feed the token
  // themselves, so turning one of their returns into a plain call would feed the token twice.
  if (feed_clones && (ExpressionFeed || clone_sink_)) [[unlikely]]
    return FeedToken(token_text_);
}

void TAbstractParser::InternToken(const source::TToken& token, bool feed_clones) {
  token_id_ = foundation::InternString(token.Text, token.Hash, token.Head);
  if (feed_clones && (ExpressionFeed || clone_sink_)) FeedToken(token_text_);
}

// For "&begin" the name becomes begin and the keyword code is cleared, so the word is interned as
// an ordinary identifier. token_text_ keeps the "&", because the span checks need the written
// text. A text that starts with "&&", or is a lone "&", is left as it is.
void TAbstractParser::TakeUnhashedIdentifier(bool feed_clones) {
  std::string_view text = token_text_;
  if (text.size() >= 2 && text[0] == '&' && text[1] != '&') {
    // "&begin" names an identifier begin.
    text.remove_prefix(1);
    keyword_ = 0;
    Context.SetEscapedIdentifier(text);
  }
  token_id_ = source::IsRealKeyword(keyword_) ? -1 : foundation::InternString(text);
  // Passes the name without its "&", so the expression feed gets the same text for &Value and
  // Value.
  if (feed_clones && (ExpressionFeed || clone_sink_)) FeedToken(text);
}

// The state is popped before the token is fed, so whatever looks at Context during the feeding
// finds the target already closed.
void TAbstractParser::TakeAssign(bool feed_clones) {
  Context.PopStatementState(model::TStatementState::kAssignmentTarget);
  if (feed_clones && (ExpressionFeed || clone_sink_)) FeedToken(token_text_);
}

namespace {

// The tokenizer ends a quote at its line end. Each closed piece of the token
// holds an even number of quotes ('' stands for one), so an odd count means
// the last piece ran to the line end.
bool IsOpenString(std::string_view text) {
  // 'it''s' has four quotes and is closed; 'it''s without the last one has three and is open.
  std::size_t quotes = 0;
  for (char c : text) quotes += c == '\'';
  return quotes % 2 == 1;
}

// An odd run of three quotes or more that its line ends opens a multi-line
// string (Delphi 12); to every earlier Delphi it is a string left open.
bool IsMultiLineStringStart(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  constexpr std::size_t kShortest = 3;
  // After trailing blanks are cut, the text must be quotes alone: ''' and ''''' pass, '''abc does
  // not. Four quotes are a closed string holding one quote, and a single quote is too short.
  return text.size() >= kShortest && text.size() % 2 == 1 && text.find_first_not_of('\'') == std::string_view::npos;
}

}  // namespace

void TAbstractParser::TakeString(bool feed_clones) {
  // Throws before the feeding, so a rejected string reaches neither collector. With
  // RejectOpenStrings off, an open string is handled like a closed one.
  if (RejectOpenStrings && IsOpenString(token_text_)) SyntaxError(kStartsNothingError);
  if (feed_clones && (ExpressionFeed || clone_sink_)) FeedToken(token_text_);
}

void TAbstractParser::FeedToken(std::string_view text) {
  // The two collectors are independent and either may be absent. The expression feed takes no
  // comments and no end of file, as neither is part of an expression.
  if (ExpressionFeed && kind_ != TLexKind::kEof && kind_ != TLexKind::kComment && kind_ != TLexKind::kLineComment) {
    // The location is stored only while FedCount is 0, so it stays with the first token of an
    // expression until the count is set back.
    if (FedCount++ == 0) FirstFedLocation = GetCurrentLocation();
    ExpressionFeed->AddToken(text);
    LastFedSerial = serial_;
  }
  // Clones are collected from statements of a reported subprogram alone. The sink gets the token's
  // kind and keyword code but not its text, so it cannot tell two names apart.
  if (clone_sink_ && Context.GetParseMode() == model::TParseMode::kStatements && Context.Reported) {
    if (model::TAbsBaseElement* sub = Context.GetCurrentSubprogram())
      clone_sink_->AddToken(ModuleIndex, TokenLine, sub, static_cast<int>(kind_), keyword_);
  }
}

// NextToken goes without GCC's straight-line vectorizer: it pairs the 32-bit
// stores of the intake through vector registers, more instructions than it
// saves. Other compilers take the function as it is.
#if defined(__GNUC__) && !defined(__clang__)
#define CVX_NO_STORE_PAIRING [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define CVX_NO_STORE_PAIRING
#endif

// The common path takes a token that the buffer already holds. When the buffer is used up or gone,
// NextTokenSlowly does the work, which keeps this function short enough to inline TakeToken into
// it.
CVX_NO_STORE_PAIRING void TAbstractParser::NextToken() {
  source::TStatementBuf* const buffer = StatementBuffer.get();
  if (!buffer || buffer->AllTokensRead()) [[unlikely]]
    return NextTokenSlowly();
  TakeToken(buffer->TakeNextToken(), true);
}

void TAbstractParser::NextTokenSlowly() {
  if (!StatementBuffer) {
    // Without a buffer each call gives an end-of-file token on the current line, so loops that
    // read up to the end still stop. It is not offered to the collectors.
    TakeToken(source::TToken{TLexKind::kEof, 0, TokenLine, {}, 0}, false);
    return;
  }
  TakeToken(StatementBuffer->GetNextToken(), true);
}

// Takes the buffer's current token again, for a caller that needs the parser's fields to match it.
// Feeding is off so that the token is not collected twice. The parser's own current token still
// moves to the previous one and the serial still rises. Without a buffer nothing changes.
void TAbstractParser::ReadCurrentToken() {
  if (!StatementBuffer) return;
  TakeToken(StatementBuffer->GetCurrentToken(), false);
}

// Kept in a member so that a reference can be returned. The next call overwrites it, so a caller
// that needs the token longer has to copy it.
const source::TToken& TAbstractParser::EofToken() {
  eof_ = source::TToken{TLexKind::kEof, 0, TokenLine, {}, 0};
  return eof_;
}

bool TAbstractParser::PeekIsKw(int code) {
  const source::TToken& t = PeekToken();
  // A peeked token has not been through TakeUnhashedIdentifier, so "&begin" may still have the
  // keyword code of begin. The test for "&" keeps it from matching as a keyword.
  return t.Kind == TLexKind::kIdentifier && t.Keyword == code && !(t.Text.size() > 1 && t.Text[0] == '&');
}

// Folds the letters A to Z on both sides and compares all other bytes exactly, so non-ASCII
// letters match only in the same case. The token is not taken.
bool TAbstractParser::PeekIsText(std::string_view text) {
  const source::TToken& t = PeekToken();
  if (t.Text.size() != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = t.Text[i], b = text[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

bool TAbstractParser::OnlyBlanksBeforeToken() const {
  const char* from = prev_token_text_.data() + prev_token_text_.size();
  const char* to = token_text_.data();
  const char* first = SourceStream.data();
  const char* last = first + SourceStream.size();
  // Pointers that do not describe a gap give false. This also covers a token read twice by
  // ReadCurrentToken: the previous token's end then lies after the current token's start.
  if (!prev_token_text_.data() || !to || from < first || to > last || from > to) return false;
  // Everything up to the space character counts as blank, tabs and line ends included. Without the
  // unsigned cast, bytes from 0x80 up would be negative where char is signed, and would pass as
  // blanks.
  if (!std::all_of(from, to, [](char c) { return static_cast<unsigned char>(c) <= ' '; })) return false;
  // Directives, and code that conditional compilation removed, are blanked
  // in the stream; the line status still tells of them (a comment after the
  // end on its line counts too: the line says no more).
  if (!SourceModule) return false;
  using S = source::TCodeLineStatus;
  // Judges whole lines, both end lines included, so a comment before the previous token on its
  // line also gives false. OnlyBlanksBetweenTokens looks at the columns of the gap instead.
  for (std::int32_t line = PrevTokenLine; line <= TokenLine; ++line) {
    const S status = SourceModule->GetLineStatus(line);
    if (status == S::stInvalid || status == S::stPartInvalid || status == S::stComment || status == S::stPartComment)
      return false;
  }
  return true;
}

// The finer form of OnlyBlanksBeforeToken: a comment or directive elsewhere on the line does no
// harm, since only the columns between the two tokens are compared with the written line.
bool TAbstractParser::OnlyBlanksBetweenTokens() const {
  const char* from = prev_token_text_.data() + prev_token_text_.size();
  const char* to = token_text_.data();
  const char* first = SourceStream.data();
  const char* last = first + SourceStream.size();
  if (!prev_token_text_.data() || !to || from < first || to > last || from > to || !SourceModule) return false;
  if (!std::all_of(from, to, [](char c) { return static_cast<unsigned char>(c) <= ' '; })) return false;
  // Directives and removed code are blanked in the stream, which keeps each
  // line's length: the written line shows them at the same columns.
  using S = source::TCodeLineStatus;
  std::int32_t line = PrevTokenLine;
  // The gap may begin in the middle of a line, so the walk back to the line start is needed for a
  // correct first column.
  const char* line_start = from;
  while (line_start > first && line_start[-1] != '\n') --line_start;
  for (const char* at = from; at < to; ++at) {
    if (*at == '\n') {
      ++line;
      line_start = at + 1;
      continue;
    }
    // A line that is wholly removed decides the matter without a look at its columns.
    if (SourceModule->GetLineStatus(line) == S::stInvalid) return false;
    const std::string_view written = SourceModule->GetLineText(line);
    const std::size_t column = static_cast<std::size_t>(at - line_start);
    // For the written line a {$R+} b the stream has blanks between a and b, but column 2 of the
    // written text is "{", so the answer is false. Columns beyond the written text, such as that
    // of a carriage return, count as blank.
    if (column < written.size() && static_cast<unsigned char>(written[column]) > ' ') return false;
  }
  return true;
}

// Returns the source from start to the end of the previous token with all blanks removed: "array
// [1 .. 5]" gives "array[1..5]". The current token is not included, so the caller reads one token
// past the span first. An empty result means that the span is invalid or has a comment in it.
std::string TAbstractParser::SourceSpanToPrevious(const char* start) const {
  const char* first = SourceStream.data();
  const char* last = first + SourceStream.size();
  const char* to = prev_token_text_.data() ? prev_token_text_.data() + prev_token_text_.size() : nullptr;
  if (!start || !to || start < first || to > last || start >= to) return {};
  // Written through a pointer into room for every byte, then cut to size:
  // no capacity test per byte.
  std::string text(static_cast<std::size_t>(to - start), '\0');
  char* out = text.data();
  for (const char* c = start; c < to; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    if (u <= ' ') continue;
    // A comment would run into the joined text, so the span is given up. "/" and "(" count only
    // when the next byte inside the span makes them "//" or "(*"; a division or a plain
    // parenthesis is kept.
    if (u == '{' || ((u == '/' || u == '(') && c + 1 < to && c[1] == (u == '/' ? '/' : '*'))) return {};
    *out++ = *c;
  }
  // Blanks were skipped while copying, so the text is shorter than the room reserved for it; the
  // unused zero bytes at the end are cut off.
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

// Starts with the token after the current one and stops on the last part of the name, leaving
// whatever follows unread. "System . SysUtils" gives "System.SysUtils"; if the file ends after the
// dot, the result is "System.".
std::string TAbstractParser::ReadDottedName() {
  std::string result;
  for (;;) {
    NextToken();
    // A sign is accepted only in front of the first part, so "-Limits.Max" is read as one text,
    // while a sign after a dot is added as if it were a part.
    if (result.empty() && (kind_ == TLexKind::kPlus || kind_ == TLexKind::kMinus)) {
      result += Text();
      NextToken();
    }
    if (kind_ == TLexKind::kEof) return result;
    result += Text();
    if (!PeekIs(TLexKind::kDot)) return result;
    NextToken();
    result += '.';
  }
}

namespace {
// The opening bracket must be the current token: it starts the text and accounts for the depth of
// 1. For [1, [2]] the depth goes 1, 2, 1, 0 and the result is "[1,[2]]", without the blanks. The
// closing bracket is left as the current token.
std::string ReadGroup(TAbstractParser& p, TLexKind open, TLexKind close, int eof_error) {
  std::string result(p.Text());
  int depth = 1;
  p.NextToken();
  for (;;) {
    // Nothing else ends the loop at the end of the file, where NextToken would go on giving the
    // same kind; it depends on SyntaxError throwing.
    if (p.Is(TLexKind::kEof)) p.SyntaxError(eof_error);
    result += p.Text();
    if (p.Is(open)) {
      // Only the bracket kind asked for is counted. Inside square brackets a parenthesis is copied
      // as plain text, whether it is balanced or not.
      ++depth;
    } else if (p.Is(close) && --depth == 0) {
      return result;
    }
    p.NextToken();
  }
}
}  // namespace

std::string TAbstractParser::ReadBracketedText() { return ReadGroup(*this, TLexKind::kLBracket, TLexKind::kRBracket, 1); }

std::string TAbstractParser::ReadParenthesizedText() {
  return ReadGroup(*this, TLexKind::kLParen, TLexKind::kRParen, 2);
}

void TAbstractParser::ExpectText(std::string_view text) {
  NextToken();
  const std::string_view t = Text();
  bool same = t.size() == text.size();
  for (std::size_t i = 0; same && i < t.size(); ++i) {
    char a = t[i], b = text[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    same = a == b;
  }
  if (!same) {
    // Has to be stored before the throw: the words for error 3 are built from expected_word_, and
    // an empty one would be reported as "end.".
    expected_word_ = std::string(text);
    SyntaxError(3);
  }
}

bool TAbstractParser::IsDotNetTarget(int target) {
  return target == options::kDelphi8Net || target == options::kDelphi2005Net || target == options::kDelphi2006Net ||
         target == options::kDelphi2007Net;
}

// Relies on target ids that rise from older to later compilers. For a construct found only in
// certain targets, RequireTargetIn is the right check.
void TAbstractParser::RequireMinTarget(int target) {
  if (target_ < target) SyntaxError(4);
}

// For constructs whose targets form no unbroken range. An empty list fails for every target.
void TAbstractParser::RequireTargetIn(std::initializer_list<int> targets) {
  for (int t : targets)
    if (t == target_) return;
  SyntaxError(5);
}

void TAbstractParser::ExpectSemicolon() {
  NextToken();
  if (kind_ != TLexKind::kSemicolon) SyntaxError(6);
}

void TAbstractParser::ExpectKind(TLexKind kind) {
  NextToken();
  if (kind_ != kind) SyntaxError(7);
}

// The next token is taken whether or not it is a semicolon. If it is something else, it remains
// the current token, and Context.Advance is false to say so.
void TAbstractParser::ReadOptionalSemicolon() {
  NextToken();
  Context.Advance = kind_ == TLexKind::kSemicolon;
}

void TAbstractParser::ExpectIdentifier() {
  NextToken();
  // Reserved words also have the kind kIdentifier, so two tests are needed: a number fails here
  // with error 9, the word begin fails the next test with error 8.
  if (kind_ != TLexKind::kIdentifier) SyntaxError(9);
  if (IsReservedWord()) SyntaxError(8);
}

// From here on NextToken gives the end of the file, until LoadFromStream makes a new buffer. The
// tokenizer stays.
void TAbstractParser::FreeStatementBuffer() { StatementBuffer.reset(); }

namespace {

// What the parser wanted at the token, for the errors whose words do not
// depend on it; "%t" stands for the token in double quotes.
struct TExpectedWords {
  int number;
  const char* words;
};
// ExpectedText searches this table from the front, after its special cases, so the first row with
// a number wins. A number found nowhere gives no text, and the message then has no "Expected:"
// line.
constexpr TExpectedWords kExpectedWords[] = {
    {6, "\";\""},
    {8, "an identifier; %t is a reserved word"},
    {9, "an identifier"},
    {11, "\"package\" at the start of a package file"},
    {14, "\"unit\", \"program\", \"library\" or \"package\" at the start of the file"},
    {15, "a unit name without \".\"; dotted unit names came with Delphi 7 (choose a later compiler target)"},
    {16, "the name of another unit; a unit does not use itself"},
    {19, "\",\" or \";\" after the unit's file name"},
    {20, "\",\" or \";\"; \"in\" and a file name are not allowed in the uses clause of the implementation part"},
    {21, "\",\" or \";\" after the unit name; %t is a reserved word"},
    {22, "\",\" or \";\" between two unit names"},
    {23, "a unit name, \",\" or \";\" in the uses clause"},
    {31, "a directive this method may have; \"dispid\" belongs to methods of interfaces and dispinterfaces"},
    {33, "a directive this method may have; \"dynamic\" belongs to methods of classes"},
    {34, "a directive a dispinterface method may have; \"message\" is not one"},
    {35, "a directive a dispinterface method may have; \"overload\" is not one"},
    {36, "a directive this routine may have; \"override\" belongs to methods of classes, objects and records"},
    {40, "\"reintroduce\" before \"virtual\" or \"dynamic\""},
    {41, "a directive this routine may have; \"reintroduce\" belongs to methods of classes, objects and records"},
    {42, "\"virtual\", \"dynamic\" or \"override\" before \"abstract\""},
    {43, "a directive this routine may have; \"abstract\" belongs to methods of classes, objects and records"},
    {48, "a directive this routine may have; \"virtual\" belongs to methods of classes, objects and records"},
    {50, "\"private\" or \"protected\" after \"strict\""},
    {51, "a visibility section an object type has; \"published\" belongs to classes"},
    {52, "a visibility section an object type has; \"automated\" belongs to classes"},
    {53, "\"private\" or \"protected\" after \"strict\""},
    {54, "a property specifier an automated section allows; \"default\" is not one"},
    {55, "a property specifier this type allows; \"default\" with a value belongs to properties of classes"},
    {56, "a property specifier an automated section allows; \"index\" is not one"},
    {57, "a property specifier this type allows; \"index\" belongs to properties of classes"},
    {58, "a property specifier this type allows; \"implements\" belongs to classes that name interfaces"},
    {59, "a property specifier this type allows; \"dispid\" belongs to properties of dispinterfaces"},
    {60, "a property specifier this type allows; \"message\" belongs to properties of classes"},
    {61, "a property specifier an automated section allows; \"nodefault\" is not one"},
    {62, "a property specifier this type allows; \"nodefault\" belongs to properties of classes"},
    {63, "a property specifier an automated section allows; \"stored\" is not one"},
    {64, "a property specifier this type allows; \"stored\" belongs to properties of classes"},
    {65, "\"readonly\", \"writeonly\" or \"dispid\"; a dispinterface property has no read accessor"},
    {66, "\"readonly\", \"writeonly\" or \"dispid\"; a dispinterface property has no write accessor"},
    {67, "\"read\" or \"write\"; \"readonly\" belongs to properties of dispinterfaces"},
    {68, "\"read\" or \"write\"; \"writeonly\" belongs to properties of dispinterfaces"},
    {74, "an address or a variable after \"absolute\""},
    {80, "\"end\" to close the asm block before the end of the file"},
    {81, "an operator, \";\" or the end of the expression; %t follows a name directly"},
    {82, "an operator, \";\" or the end of the expression; the reserved word %t cannot follow a name"},
    {83, "an operator, \";\" or the end of the expression after the name"},
    {84, "\")\" to close the \"(\" of the case label before \":\""},
    {86, "a case label (values, \"..\" ranges and \",\") and \":\""},
    {87, "the case statement's \"end\" before the end of the file"},
    {88, "a local declaration; \"exports\" stands only at the level of the unit or program"},
    {90, "the name of a routine to export"},
    {92, "the routine's name"},
    {100, "a field, a method, a property, a visibility section or \"end\" in the type's declaration"},
    {118, "an expression: a value, a name, or the operand of an operator"},
    {120, "\",\", \";\", \":\" or \">\" in the generic parameter list"},
    {121, "\">\" to close the generic parameter list before the end of the file"},
    {134, "a field name in the variant's parentheses"},
    {135, "\")\" to close the variant's fields before the end of the file"},
    {140, "a label after \"goto\"; %t is a reserved word"},
    {141, "a label (a name or a number) after \"goto\""},
    {143, "the routine's name"},
    {146, "a method of a declared class, record or interface; the qualifier names no such type"},
    {157, "a label (a name or a number) in the label section; %t is a reserved word"},
    {158, "a label (a name or a number), \",\" or \";\" in the label section"},
    {159, "a library name without \".\"; dotted names came with Delphi 7 (choose a later compiler target)"},
    {164, "\"do\" after the range of the for loop"},
    {165, "the name of the for loop's control variable"},
    {166, "\")\" to close the parameter list before the end of the file"},
    {167, "a parameter name"},
    {168, "\";\" or \")\" after the parameter's type or default value"},
    {171, "\";\" or \"of object\"; a procedure type has no result type (a function type has)"},
    {172, "\";\", \"of object\", a calling convention or the end of the procedural type"},
    {173, "the end of the procedural type before the end of the file"},
    {174, "a program name without \".\"; dotted names came with Delphi 7 (choose a later compiler target)"},
    {175, "\")\" to close the program's parameter list before the end of the file"},
    {176, "\";\" after the program's name"},
    {177, "\";\" after the program's name before the end of the file"},
    {193, "a property specifier a dispinterface allows; \"index\" is not one"},
    {197, "\";\" to end the property declaration before the end of the file"},
    {199, "\"of\" after the tag of the variant part (case Tag: TType of)"},
    {200, "the tag name or type of the variant part after \"case\""},
    {201, "the tag of the variant part after \"case\" before the end of the file"},
    {202, "the variant's labels and \":\" before \"end\""},
    {203, "\"(\" to open the variant's fields after its labels"},
    {204, "the record's \"end\" before the end of the file"},
    {220, "the name of the for loop's control variable after \"for\""},
    {222, "a statement; no \"try\" is open for %t"},
    {228, "a statement; %t does not start one"},
    {229, "a variable, a property or a function result before \":=\""},
    {231, "a type: a type name, or a type constructor such as record, class, array, set or a range"},
    {232, "the routine's local declarations (var, const, type, label, a nested routine) and its body, begin ... end"},
    {233, "a type name; %t is a reserved word"},
    {234, "a type name"},
    {246, "\"=\" after the type's name"},
    {248, "a unit name without \".\"; dotted names came with Delphi 7 (choose a later compiler target)"},
    {249, "\";\" after the unit's name"},
    {250, "a variable name before the initial value"},
    {251, "\";\"; an initial value belongs to a global variable alone (no local or thread variable, Delphi 2 and "
          "later)"},
    {252, "\";\"; a thread variable has no \"absolute\""},
    {253, "the variable's type and \";\" before the end of the file"},
    {254, "a variable name after \"var\"; %t is a reserved word"},
    {255, "a variable declaration: names, \":\" and a type"},
    {256, "a variable declaration or the next section before the end of the file"},
    {257, "a local declaration; \"threadvar\" stands only at the level of the unit or program"},
    {258, "\";\" or \":=\" and the initial value after the variable's type"},
};

// The errors of a construct the compiler target does not have: the
// construct came later, or is missing from the target's line.
constexpr int kLaterDelphiErrors[] = {4, 115, 116, 117, 182, 205, 226, 227, 261};
// Both lists are tested before the switch and the table, so a number placed here hides any words
// given for it there.
constexpr int kNotThereErrors[] = {5, 13, 136, 224, 225};

// Replaces the first "%t" alone, so a row can show the token once. The inserted token is not
// searched again, even if it contains "%t" itself.
std::string WithToken(std::string_view words, const std::string& quoted) {
  std::string out(words);
  if (const std::size_t at = out.find("%t"); at != std::string::npos) out.replace(at, 2, quoted);
  return out;
}

// What the parser wanted at the token, in words.
std::string ExpectedText(int number, std::string_view token, std::string_view word, int target,
                         std::string_view file) {
  const std::string quoted = "\"" + std::string(token) + "\"";
  const std::string target_name = options::GetCompilerTargetName(target);
  for (int n : kLaterDelphiErrors)
    if (n == number)
      return "code that " + target_name + " knows; this construct came with a later Delphi (choose a later compiler target)";
  for (int n : kNotThereErrors)
    if (n == number) return "code that " + target_name + " knows; this construct is not available there";
  // Handles the errors whose words depend on the token or on the expected word. A case that ends
  // in break goes on to the table, as 118 does for a token other than "$" or "#".
  switch (number) {
    case 1: return "\"]\" to close the \"[\" before the end of the file";
    case 2: return "\")\" to close the \"(\" before the end of the file";
    // Without a word the closing "end." of the module never came.
    case 3: return "\"" + std::string(word.empty() ? "end." : word) + "\"";
    case 118:
      // A "$" or "#" without its digits reads as a token of its own.
      if (token == "$") return "hexadecimal digits after \"$\" (such as $FF)";
      if (token == "#") return "a character code after \"#\" (such as #13 or #$0D)";
      break;
    case TAbstractParser::kVariableNameEndError: return "\",\" or \":\" after the name of a variable";
    // The order of the tests matters: ''' also begins with a quote, so the multi-line form must be
    // recognised before the general answer for an open string.
    case TAbstractParser::kStartsNothingError:
      if (IsMultiLineStringStart(token))
        return "a string closed on its line; \"\'\'\'\" at a line end opens a multi-line string, which came with "
               "Delphi 12, later than any compiler target (Delphi 11 is the newest): to analyse the rest, "
               "exclude the file (ExcludedFiles=" + std::string(file) +
               " in the [Project] section of the .cvp)";
      if (!token.empty() && token.front() == '\'') return "the closing \"'\" of the string on the same line";
      if (token == "\"") return "a statement or a declaration; strings are written in single quotes ('text')";
      return "a statement or a declaration, which " + quoted + " does not start";
    default: break;
  }
  for (const TExpectedWords& w : kExpectedWords)
    if (w.number == number) return WithToken(w.words, quoted);
  return {};
}

}  // namespace

std::string TAbstractParser::SyntaxErrorMessage(int number) const {
  const model::TCodeLocation loc = GetCurrentLocation();
  std::string file = SourceModule ? SourceModule->GetLineSourceName(loc.Line) : "???";
  // The real line belongs to the file the text came from, which can be an include file, and goes
  // with the name from GetLineSourceName.
  const int row = SourceModule ? SourceModule->GetRealLine(loc.Line) : loc.Line + 1;
  if (number == 12) {
    // The encoding is rarely the cause: the line says what was expected where.
    constexpr std::size_t kShownToken = 40;
    // Cut to 40 bytes first, since an unreadable file can produce a very long token.
    const std::string token = foundation::ShownAsLine(Text().substr(0, kShownToken));
    // An empty file has no line of its own.
    const std::string where = file == "???" ? ModuleName + " row 1" : file + " row " + std::to_string(row);
    return "Error loading module " + ModuleName + ".\r\nCheck that the file format is ANSI or UTF8.\r\n" +
           "Expected \"unit\", \"program\" or \"library\" at " + where + ", found " +
           (kind_ == TLexKind::kEof ? std::string("the end of the file") : "\"" + token + "\"");
  }
  // Without a module kAnsi stands in, for which MarkerBytes returns an empty mark.
  const std::string format =
      model::MarkerToName(MarkerBytes(SourceModule ? SourceModule->GetByteOrderMark() : foundation::TTextEncoding::kAnsi));
  // With error 6 at the word end, for example, the first line reads: Syntax error type #6 (end) at
  // Main.pas row 12.
  std::string m = "Syntax error type #" + std::to_string(number) + " (" + std::string(Text()) + ") at " + file + " row " +
                  std::to_string(row) + "\r\n";
  // A file is excluded by its own name, the module's (not an include's).
  const std::string own_file = SourceModule ? foundation::ExtractFileName(SourceModule->GetSourceFileName(0)) : file;
  const std::string expected = ExpectedText(number, Text(), expected_word_, target_, own_file);
  if (!expected.empty()) m += "Expected: " + expected + "\r\n";
  m += "\r\nFormat: " + format + "\r\n";
  m += "Compiler: " + options::GetCompilerTargetName(target_) + "\r\n";
  // Printed as the enumerator's number, so a change in the order of TLexKind changes the messages.
  m += "Token: " + std::to_string(static_cast<int>(kind_)) + "\r\n\r\n";
  ModuleLines lines(SourceModule);
  m += model::GetErrorLines(lines, loc);
  return m;
}

// Does not return. Callers depend on this and go on after the call as if their condition held.
void TAbstractParser::SyntaxError(int number) { throw foundation::EOwnHandledError(SyntaxErrorMessage(number)); }

}  // namespace parser
