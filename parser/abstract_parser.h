// The common base of the Pascal code parser: owns the token source of one
// module (a tokenizer and a statement buffer over it) and the module's parse
// context, moves tokens one at a time into the context, hands the statement
// tokens of reported modules to the clone collector, offers the small
// read-and-check operations every grammar routine is built on, and words
// syntax errors.
//
// One parser object serves one source module for the whole run; every parse
// pass binds it to a fresh view of the module's parse text, which the module
// keeps alive for the pass.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "model/body_blocks.h"
#include "model/parser_context.h"
#include "parser/expression_sink.h"
#include "source/source_module.h"
#include "source/statement_buf.h"
#include "source/tokenizer.h"

namespace parser {

using source::TLexKind;

// Receives the statement tokens of reported modules (the clone collector of
// the analysis layer); the parser works without one.
class ICloneTokenSink {
 public:
  virtual ~ICloneTokenSink() = default;
  virtual void AddToken(int module_index, std::int32_t line, model::TAbsBaseElement* subprogram, int lexical_kind,
                        int keyword_code) = 0;
};

// The module text a syntax error quotes. The source module gives it in a
// run; tests may give none (the message then names "???").
class TAbstractParser {
 public:
  // module: the module being parsed (not owned; may be null in token tests).
  TAbstractParser(int compiler_target, const source::TSourceModule* module, std::string module_name);
  virtual ~TAbstractParser();
  TAbstractParser(const TAbstractParser&) = delete;
  TAbstractParser& operator=(const TAbstractParser&) = delete;

  // Raises the numbered syntax error as EOwnHandledError; never returns.
  [[noreturn]] void SyntaxError(int number);
  // The number raised for a token that starts nothing where it stands: a
  // word or character between declarations, a string left open at its line
  // end (the statement parser raises it for a token that starts no statement).
  static constexpr int kStartsNothingError = 230;
  // The number raised at the end of file before the module's closing
  // "end." (the word expected, as ExpectText raises it).
  static constexpr int kEndExpectedError = 3;
  // A variable's name followed by neither "," nor ":".
  static constexpr int kVariableNameEndError = 266;

  // Binds the tokenizer to a stream and clears the statement buffer.
  void LoadFromStream(std::string_view stream);
  void NextToken();
  // The statement buffer's current token again, without advancing and without
  // the clone feed.
  void ReadCurrentToken();
  // Where the current token stands; the end of file counts as the line before.
  model::TCodeLocation GetCurrentLocation() const {
    std::int32_t line = TokenLine;
    if (kind_ == TLexKind::kEof && line > 0) --line;
    return model::TCodeLocation{line, ModuleIndex};
  }
  // The previous location, where the token before the current one stands.
  model::TCodeLocation GetPreviousLocation() const { return model::TCodeLocation{PrevTokenLine, ModuleIndex}; }
  // Only white space lies between the previous token and the current one: no
  // comment or directive. False when the two come from different buffers.
  bool OnlyBlanksBeforeToken() const;
  // The same, judged by the source text between the two tokens alone: a
  // comment elsewhere on their lines does not count, while a comment, a
  // directive or removed code between them does.
  bool OnlyBlanksBetweenTokens() const;
  // The text of the token before the current one.
  std::string_view PreviousTokenText() const { return prev_token_text_; }
  // Where the current token starts in the source, for SourceSpanToPrevious.
  const char* CurrentTokenStart() const { return token_text_.data(); }
  // The source from start to the end of the token before the current one,
  // without blanks; empty when a comment lies in it or start is not a place
  // in this stream before that token.
  std::string SourceSpanToPrevious(const char* start) const;
  std::string ReadDottedName();
  std::string ReadBracketedText();
  std::string ReadParenthesizedText();
  void ExpectText(std::string_view text);
  void RequireMinTarget(int target);
  void RequireTargetIn(std::initializer_list<int> targets);
  void ExpectSemicolon();
  void ExpectKind(TLexKind kind);
  void ReadOptionalSemicolon();
  void ExpectIdentifier();
  void FreeStatementBuffer();

  // The current token.
  TLexKind Kind() const { return kind_; }
  int Keyword() const { return keyword_; }
  // A view into the parse stream (the token's text without a leading "&").
  std::string_view Text() const { return Context.TokenText(); }
  // Interned id of an identifier that is no reserved word, -1 otherwise.
  int TokenId() const { return token_id_; }
  // A word that the target reserves (as, in, is and on excepted). Inline,
  // like IsKeywordWord: the grammar asks about most identifiers.
  bool IsReservedWord() const { return kind_ == TLexKind::kIdentifier && source::IsRealKeyword(keyword_); }
  // Reserved words and as, in, is, on: the words with a fixed role in code.
  bool IsKeywordWord() const {
    namespace kw = source::kw;
    if (kind_ != TLexKind::kIdentifier || keyword_ == kw::kNoKeyword) return false;
    return source::IsRealKeyword(keyword_) || keyword_ == kw::kAs || keyword_ == kw::kIn || keyword_ == kw::kIs ||
           keyword_ == kw::kOn;
  }
  bool IsName() const { return kind_ == TLexKind::kIdentifier && !IsKeywordWord(); }
  bool Is(TLexKind kind) const { return kind_ == kind; }
  bool IsKw(int code) const { return kind_ == TLexKind::kIdentifier && keyword_ == code; }
  // The next unread token (offset 0) without advancing; valid until the next
  // read. Inline: the grammar peeks at about every other token.
  const source::TToken& PeekToken() {
    if (!StatementBuffer) [[unlikely]]
      return EofToken();
    return StatementBuffer->PeekNextToken();
  }
  bool PeekIs(TLexKind kind) { return PeekToken().Kind == kind; }
  bool PeekIsKw(int code);
  bool PeekIsText(std::string_view text);
  // Number of tokens read so far in this pass (progress checks).
  std::uint64_t TokenSerial() const { return serial_; }

  int GetCompilerTarget() const { return target_; }
  // The four .NET targets, which have no assembler and no typed files.
  static bool IsDotNetTarget(int target);
  model::TParserContext& GetContext() { return Context; }
  void SetCloneSink(ICloneTokenSink* sink) { clone_sink_ = sink; }

 protected:
  // The syntax error text for the current token (the form-file parser words
  // its own).
  virtual std::string SyntaxErrorMessage(int number) const;

  model::TParserContext Context;
  std::string ModuleName;
  std::int16_t ModuleIndex = -1;
  std::int32_t LastReportedLine = 0;
  std::unique_ptr<source::TTokenizer> Tokenizer;
  std::unique_ptr<source::TStatementBuf> StatementBuffer;
  std::string_view SourceStream;
  std::int32_t TokenLine = 0;
  std::int32_t PrevTokenLine = -1;
  const source::TSourceModule* SourceModule;
  // A quoted string that its line ends before the closing quote is a
  // syntax error while set: while the code parser reads a module's own text
  // (not after its closing "end."; a form file words its own errors).
  bool RejectOpenStrings = false;
  // Set while the tokens of an examined expression are collected: every
  // token read gets handed on.
  IExpressionSink* ExpressionFeed = nullptr;
  // Sees each reserved word taken while a try part is open (null otherwise).
  model::TBodyBlocks* TokenWatch = nullptr;
  std::uint64_t LastFedSerial = 0;  // serial of the last token handed on
  int FedCount = 0;
  model::TCodeLocation FirstFedLocation;

 private:
  void TakeToken(const source::TToken& token, bool feed_clones);
  // The rare cases of TakeToken, out of line: an identifier the first slot
  // of the name table does not give, one with "&" or of more than 16 bytes,
  // ":=" and quoted strings.
  [[gnu::noinline]] void InternToken(const source::TToken& token, bool feed_clones);
  [[gnu::noinline]] void TakeUnhashedIdentifier(bool feed_clones);
  [[gnu::noinline]] void TakeAssign(bool feed_clones);
  [[gnu::noinline]] void TakeString(bool feed_clones);
  // NextToken without a buffer or with the buffered statement used up.
  [[gnu::noinline]] void NextTokenSlowly();
  // Hands the current token to the expression feed and the clone sink.
  void FeedToken(std::string_view text);
  // The end of file at the current line, for a parser without a buffer.
  const source::TToken& EofToken();

  int target_;
  std::string expected_word_;  // the word ExpectText wanted, for its error
  ICloneTokenSink* clone_sink_ = nullptr;
  TLexKind kind_ = TLexKind::kNone;
  std::string_view token_text_, prev_token_text_;  // views into the source buffer
  int keyword_ = 0;
  int token_id_ = -1;
  std::uint64_t serial_ = 0;
  source::TToken eof_;
};

}  // namespace parser
