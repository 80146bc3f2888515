#include "parser/form_file_parser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <charconv>
#include <cstring>
#include <optional>

#include "foundation/string_table.h"
#include "foundation/exceptions.h"
#include "foundation/text_file.h"
#include "model/element_pools.h"
#include "model/run_queries.h"
#include "options/compiler_targets.h"
#include "parser/parser_text.h"
#include "source/source_module.h"

namespace parser {
namespace {

// Whether every quoted piece of a string token is closed: the tokenizer ends
// a quote that is not closed on its line at the line end. A quote inside a
// piece is doubled, so a closed token holds an even number of them.
bool QuotesClosed(std::string_view token) {
  // Found by memchr: a value holds few quotes and many other bytes.
  std::size_t quotes = 0;
  const char* at = token.data();
  const char* const end = at + token.size();
  while (at < end && (at = static_cast<const char*>(std::memchr(at, '\'', static_cast<std::size_t>(end - at))))) {
    ++quotes;
    ++at;
  }
  return quotes % 2 == 0;
}

using model::TDfmObject;
using source::TUsesStatus;

// Case-insensitive ASCII substring test (set texts such as [biSystemMenu]).
bool ContainsText(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
    if (SameTextAscii(text.substr(i, word.size()), word)) return true;
  return false;
}

// The code of a value in a table of names (1 for the first), 0 when absent.
template <std::size_t N>
std::uint8_t CodeOf(const std::string_view (&names)[N], std::string_view value) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameTextAscii(names[i], value)) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// In the order of model::TBorderStyleCode, TFormStyleCode and TFormPositionCode.
constexpr std::string_view kBorderStyles[] = {"bsNone",   "bsSingle",      "bsSizeable",
                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr std::string_view kFormStyles[] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
constexpr std::string_view kPositions[] = {"poDesigned",        "poDefault",      "poDefaultPosOnly",
                                           "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                           "poMainFormCenter",  "poOwnerFormCenter"};

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Appends the text of a form string token: quoted runs and #nn character
// codes. The IDE writes every non-ASCII character of a form as a UTF-16 code
// (#1234), surrogate pairs as two codes, so the codes are decoded to UTF-8 here.
void AppendFormStringText(std::string& out, std::string_view s) {
  std::uint32_t high = 0;  // a pending high surrogate
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\'') {
      high = 0;
      for (++i; i < s.size(); ++i) {
        if (s[i] != '\'') {
          out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
          out += '\'';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else if (s[i] == '#') {
      ++i;
      const bool hex = i < s.size() && s[i] == '$';
      if (hex) ++i;
      std::uint32_t code = 0;
      const char* first = s.data() + i;
      auto [end, ec] = std::from_chars(first, s.data() + s.size(), code, hex ? 16 : 10);
      i += static_cast<std::size_t>(end - first);
      if (ec != std::errc() || code > 0x10FFFF) continue;
      if (code >= 0xD800 && code < 0xDC00) {
        high = code;
        continue;
      }
      if (code >= 0xDC00 && code < 0xE000) {
        if (high) AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
        high = 0;
        continue;
      }
      high = 0;
      AppendUtf8(out, code);
    } else {
      ++i;
    }
  }
}

// A form's integer text as Delphi reads it: decimal with an optional sign or
// $hex (up to 32 bits, wrapping as a Delphi Integer); nullopt otherwise.
std::optional<std::int32_t> FormInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text[0] == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, hex ? 16 : 10);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (hex) {
    if (v > 0xFFFFFFFFull) return std::nullopt;
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(w)) : w;
  }
  if (v > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v)) : static_cast<std::int32_t>(v);
}

// Where each line of a form text begins and ends. Lines end at LF, as the
// tokenizer counts them; a CR before it is dropped.
std::vector<std::pair<std::size_t, std::size_t>> LineSpans(std::string_view stream) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= stream.size(); ++i) {
    if (i < stream.size() && stream[i] != '\n') continue;
    std::size_t end = i;
    if (end > begin && stream[end - 1] == '\r') --end;
    if (i < stream.size() || begin < stream.size()) lines.emplace_back(begin, end);
    begin = i + 1;
  }
  return lines;
}

// The form file's lines for the excerpt of a syntax error.
class FormLines : public model::ILineTextSource {
 public:
  FormLines(std::string_view text, const std::vector<std::pair<std::size_t, std::size_t>>& lines)
      : text_(text), lines_(lines) {}
  std::optional<std::string> LineText(int, std::int32_t line) const override {
    if (line < 0 || static_cast<std::size_t>(line) >= lines_.size()) return std::nullopt;
    const auto& [begin, end] = lines_[static_cast<std::size_t>(line)];
    return std::string(text_.substr(begin, end - begin));
  }
  std::int32_t FileLineNumber(int, std::int32_t line) const override { return line + 1; }

 private:
  std::string_view text_;
  const std::vector<std::pair<std::size_t, std::size_t>>& lines_;
};

// Token texts joined into one: a view of the stream while each part starts
// where the last one ended (a name or value written without blanks), else a
// copy in spill.
class TextJoin {
 public:
  explicit TextJoin(std::string& spill) : spill_(spill) {}
  void Append(std::string_view part) {
    if (!spilled_) {
      if (size_ == 0) {
        begin_ = part.data();
        size_ = part.size();
        return;
      }
      if (part.data() == begin_ + size_) {
        size_ += part.size();
        return;
      }
      spill_.assign(begin_, size_);
      spilled_ = true;
    }
    spill_.append(part);
  }
  bool Empty() const { return spilled_ ? spill_.empty() : size_ == 0; }
  std::string_view View() const { return spilled_ ? std::string_view(spill_) : std::string_view(begin_, size_); }

 private:
  std::string& spill_;
  const char* begin_ = nullptr;
  std::size_t size_ = 0;
  bool spilled_ = false;
};

}  // namespace

// --- TDfmParser ---

// The property lines of one object collect in the buffer of its nesting
// depth; the object gets them once, at their size, when its block ends or a
// syntax error unwinds it (its lines so far are kept).
class TDfmParser::PropertyFrame {
 public:
  PropertyFrame(TDfmParser& parser, TDfmObject* object) : parser_(parser), object_(object), outer_(parser.frame_) {
    const std::size_t depth = static_cast<std::size_t>(parser_.depth_);
    while (parser_.line_buffers_.size() <= depth) parser_.line_buffers_.push_back(std::make_unique<model::TDfmProperties>());
    lines_ = parser_.line_buffers_[depth].get();
    lines_->Clear();
    parser_.frame_ = this;
  }
  ~PropertyFrame() {
    parser_.frame_ = outer_;
    if (touched_) object_->GetProperties().AssignCompact(*lines_);
  }
  PropertyFrame(const PropertyFrame&) = delete;
  PropertyFrame& operator=(const PropertyFrame&) = delete;
  // The lines of object, when this frame reads it.
  model::TDfmProperties* LinesOf(const TDfmObject* object) {
    if (object != object_) return nullptr;
    touched_ = true;
    return lines_;
  }
  // A collection item has no class of its own: the collection's item class.
  void SetItemClass(const model::TPascalType* type) { item_class_ = type; }
  const model::TPascalType* ItemClassOf(const TDfmObject* object) const {
    return object == object_ ? item_class_ : nullptr;
  }

 private:
  TDfmParser& parser_;
  TDfmObject* object_;
  PropertyFrame* outer_;
  model::TDfmProperties* lines_ = nullptr;
  const model::TPascalType* item_class_ = nullptr;
  bool touched_ = false;  // a value was read: the object has lines, if none
};

model::TDfmProperties& TDfmParser::LinesOf(TDfmObject* object) {
  if (frame_)
    if (model::TDfmProperties* lines = frame_->LinesOf(object)) return *lines;
  return object->GetProperties();
}

std::string_view TDfmParser::ReadDottedNameView(std::string& spill, NameParts* parts) {
  TextJoin name(spill);
  if (parts) parts->count = 0;
  for (;;) {
    NextToken();
    if (name.Empty() && (Is(TLexKind::kPlus) || Is(TLexKind::kMinus))) {
      name.Append(Text());
      NextToken();
    }
    if (Is(TLexKind::kEof)) return name.View();
    name.Append(Text());
    if (parts) parts->Add(TokenId());
    if (!PeekIs(TLexKind::kDot)) return name.View();
    NextToken();
    name.Append(Text() == "." ? Text() : std::string_view("."));
  }
}

// Bounds the recursion of object blocks and collection items, so a deeply
// nested (or malformed) form cannot exhaust the stack.
class TDfmParser::NestGuard {
 public:
  explicit NestGuard(TDfmParser& parser) : parser_(parser) {
    if (++parser_.depth_ > kMaxNesting) {
      --parser_.depth_;
      const model::TCodeLocation loc = parser_.GetCurrentLocation();
      throw foundation::EOwnHandledError("Form file nested too deeply (more than " + std::to_string(kMaxNesting) +
                                         " levels) at " + parser_.module_.GetFormFileName() + " row " +
                                         std::to_string(parser_.module_.DfmLoc2LineNr(loc)));
    }
  }
  ~NestGuard() { --parser_.depth_; }
  NestGuard(const NestGuard&) = delete;
  NestGuard& operator=(const NestGuard&) = delete;

 private:
  TDfmParser& parser_;
};

TDfmParser::TDfmParser(TParserRunSettings& run, TDfmRunData& forms, source::TSourceModule& module,
                       model::TSymbolFinder& finder)
    : TAbstractParser(run.compiler_target, &module, module.GetName()),
      run_(run),
      forms_(forms),
      module_(module),
      finder_(finder) {
  ModuleIndex = static_cast<std::int16_t>(module.GetModuleIndex());
}

bool TDfmParser::IsObjectKeyword(std::string_view word) const {
  if (SameTextAscii(word, "object")) return true;
  if (SameTextAscii(word, "inline")) return GetCompilerTarget() >= options::kDelphi5;
  if (SameTextAscii(word, "inherited")) return GetCompilerTarget() >= options::kDelphi2;
  return false;
}

void TDfmParser::ParseStream(std::string_view stream, int module_index) {
  SourceStream = stream;
  ModuleIndex = static_cast<std::int16_t>(module_index);
  LoadFromStream(stream);
  Context.Reset();
  Context.SetModuleIndex(module_index);
  CurrentRoot = nullptr;
  NestingLevel = 0;
  auto report_progress = [&] {
    const std::int32_t line = GetCurrentLocation().Line;
    if (run_.progress) run_.progress(line + 1, line - LastReportedLine);
    LastReportedLine = line;
  };
  try {
    NextToken();
    // A text form starts with its root object: anything else before it is
    // no form (or a damaged one), not something to skip.
    // An empty file is no form either.
    if (!(Is(TLexKind::kIdentifier) && IsObjectKeyword(Text())))
      FormSyntaxError("expected \"object\", \"inherited\" or \"inline\" at the start of the form");
    while (!Is(TLexKind::kEof)) {
      // After a root block only another root may follow: text after the
      // last "end" is a damaged form, not something to skip.
      if (!Is(TLexKind::kIdentifier) || !IsObjectKeyword(Text()))
        FormSyntaxError("expected \"object\", \"inherited\" or \"inline\" or the end of the form after \"end\"");
      if (LastReportedLine < 0) LastReportedLine = TokenLine;
      ++NestingLevel;
      // A top-level block is a root of its own, never a child of the last root.
      ParseObject(nullptr, SameTextAscii(Text(), "inherited"));
      NextToken();
    }
    LastReportedLine = GetCurrentLocation().Line;
    LinkInheritedRoots();
  } catch (const foundation::EOwnHandledError&) {
    LinkInheritedRoots();
    report_progress();
    throw;
  }
}

void TDfmParser::ParseObject(TDfmObject* parent, bool declared_inherited) {
  NestGuard guard(*this);
  if (parent) parent->SetHasChildren(true);
  NextToken();
  if (Is(TLexKind::kEof)) SyntaxError(264);
  if (!Is(TLexKind::kIdentifier)) SyntaxError(263);
  TDfmObject* object = model::CreateDfmObjFromPool(Text(), GetCurrentLocation());
  run_.lists.DfmObjects().Add(object);
  object->SetInherited(declared_inherited);
  object->ParentObject = parent;
  object->NestingLevel = NestingLevel;
  if (NestingLevel == 1 || !CurrentRoot) {
    CurrentRoot = object;
    object->ParentObject = nullptr;
    roots_.push_back(object);
  } else {
    object->RootObject = CurrentRoot;
  }
  const std::string_view first_word = Text();
  PropertyFrame frame(*this, object);
  NextToken();
  if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "end")) {
    // An empty block: it ends here.
    --NestingLevel;
    return;
  }
  bool read_name = true;
  if (Is(TLexKind::kColon)) {
    NextToken();
    if (!Is(TLexKind::kIdentifier)) SyntaxError(261);
    HandleType(object, Text());
  } else if (Is(TLexKind::kIdentifier)) {
    // "object TButton": the one word is the class; the current token is the
    // first property name.
    object->SetName("-noname-");
    HandleType(object, first_word);
    read_name = false;
  } else if (Is(TLexKind::kLBracket)) {
    ReadBracketedText();
    --NestingLevel;
    return;
  } else {
    SyntaxError(262);
  }
  while (ParseObjectItem(object, read_name)) {
  }
}

void TDfmParser::HandleType(TDfmObject* object, std::string_view class_name) {
  const int id = foundation::InternString(class_name);
  object->ClassNameId = id;
  bool as_member = false;
  model::TPascalType* type = model::AsType(finder_.FindSymbol(id, as_member, false, -1));
  if (!type) {
    // A class the parse never declared (a library unit that was not read):
    // one placeholder per name keeps every object of that class together.
    type = model::CreateTypeFromPool(class_name, model::TCodeLocation{}, 21, 0);
    run_.lists.Types().Add(type);
    finder_.AddSymbol(type);
  }
  object->ObjectClass = type;
  if (object == CurrentRoot) forms_.NoteRootClass(object);
  if (CurrentRoot && CurrentRoot->ObjectClass) {
    model::TAbsBaseElement* member = CurrentRoot->ObjectClass->FindMember(object->GetNameId());
    if (member && member->IsField()) model::TAbsBaseElement::SetFormFileReferenced(member, true);
  }
}

bool TDfmParser::ParseObjectItem(TDfmObject* object, bool& read_name) {
  std::string spill;
  std::string_view name;
  if (read_name) {
    name = ReadDottedNameView(spill, &name_parts_);
  } else {
    // The first line of a class-only object: its name is the current token.
    read_name = true;
    TextJoin join(spill);
    join.Append(Text());
    name_parts_.count = 0;
    name_parts_.Add(TokenId());
    while (PeekIs(TLexKind::kDot)) {
      NextToken();
      join.Append(Text() == "." ? Text() : std::string_view("."));
      NextToken();
      join.Append(Text());
      name_parts_.Add(TokenId());
    }
    name = join.View();
  }
  // A truncated form: the block never closes.
  if (Is(TLexKind::kEof)) SyntaxError(264);
  if (!Is(TLexKind::kIdentifier)) {
    if (!Is(TLexKind::kLBracket)) FormSyntaxError("expected a property, \"object\" or \"end\"");
    ReadBracketedText();
    return true;
  }
  if (SameTextAscii(name, "end")) {
    --NestingLevel;
    return false;
  }
  if (IsObjectKeyword(name)) {
    ++NestingLevel;
    ParseObject(object, SameTextAscii(name, "inherited"));
    return true;
  }
  if (!PeekIs(TLexKind::kEqual)) {
    NextToken();
    FormSyntaxError("expected \"=\" after the property name " + std::string(name));
  }
  NextToken();
  ReadPropertyValue(object, name);
  return true;
}

bool TDfmParser::BinaryValueFollows() const {
  if (!StatementBuffer) return false;
  const std::string_view eq = StatementBuffer->GetCurrentToken().Text;
  if (eq.data() < SourceStream.data() || eq.data() >= SourceStream.data() + SourceStream.size()) return false;
  std::size_t i = static_cast<std::size_t>(eq.data() - SourceStream.data()) + eq.size();
  while (i < SourceStream.size() && (SourceStream[i] == ' ' || SourceStream[i] == '\t' || SourceStream[i] == '\r' ||
                                     SourceStream[i] == '\n'))
    ++i;
  return i < SourceStream.size() && SourceStream[i] == '{';
}

void TDfmParser::CheckBinaryBlock(std::string_view name) const {
  // The bytes of a binary value are hex digits, in lines of any blanks, as
  // the IDE writes them; anything else is a damaged form.
  const std::string_view eq = StatementBuffer->GetCurrentToken().Text;
  std::size_t i = SourceStream.find('{', static_cast<std::size_t>(eq.data() - SourceStream.data()) + eq.size());
  if (i == std::string_view::npos) return;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // One look-up a byte: a form's pictures are megabytes of hex digits.
  static constexpr auto kHexOrBlank = [] {
    std::array<bool, 256> t{};
    for (const char c : std::string_view("0123456789ABCDEFabcdef \t\r\n")) t[static_cast<unsigned char>(c)] = true;
    return t;
  }();
  ++i;
#if defined(__SSE2__)
  // Sixteen bytes at a time while all are hex digits or blanks; the byte
  // loop below takes the rest, the closing brace and what is wrong.
  const auto in_range = [](__m128i v, char lo, char hi) {
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(lo)), v),
                         _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(hi)), v));
  };
  while (i + 16 <= SourceStream.size()) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(SourceStream.data() + i));
    __m128i ok = _mm_or_si128(in_range(v, '0', '9'), in_range(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'f'));
    ok = _mm_or_si128(ok, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
    ok = _mm_or_si128(ok, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    if (_mm_movemask_epi8(ok) != 0xFFFF) break;
    i += 16;
  }
#endif
  for (; i < SourceStream.size() && SourceStream[i] != '}'; ++i) {
    if (kHexOrBlank[static_cast<unsigned char>(SourceStream[i])]) continue;
    std::size_t end = i;
    while (end < SourceStream.size() && end - i < 20 && !blank(SourceStream[end]) && SourceStream[end] != '}') ++end;
    throw foundation::EOwnHandledError(ErrorMessage("DFM Syntax error: expected hex digits in the binary value of " +
                                                    std::string(name) + " (" +
                                                    foundation::ShownAsLine(SourceStream.substr(i, end - i)) + ")"));
  }
}

const model::TPascalType* TDfmParser::LineClassOf(const TDfmObject* object) const {
  if (object->ObjectClass) return object->ObjectClass;
  return frame_ ? frame_->ItemClassOf(object) : nullptr;
}

model::TPascalProperty* TDfmParser::PropertyOf(const model::TPascalType* type, int name_id) {
  auto [at, fresh] = properties_.try_emplace(ClassAndName{type, name_id}, nullptr);
  if (!fresh) return at->second;
  // Streaming sets a property by its name, whatever its visibility here.
  model::TAbsBaseElement* member = type->FindMember(name_id);
  if (!member || !member->IsProperty()) return nullptr;
  auto* property = static_cast<model::TPascalProperty*>(member);
  at->second = property;
  // A republished property (property Flag; in a descendant) is the
  // inherited one: the line sets that one too, up the redeclarations.
  int depth = 0;
  for (model::TPascalProperty* p = property; p && depth < 64; p = p->GetRepublished(), ++depth)
    model::TAbsBaseElement::SetFormFileReferenced(p, true);
  return property;
}

model::TPascalProperty* TDfmParser::BindPropertyName(const model::TPascalType* type, std::string_view name,
                                                     const NameParts& parts) {
  model::TPascalProperty* property = nullptr;
  for (int part = 0; type && part < 64; ++part) {
    const std::size_t dot = name.find('.');
    // The tokens interned the parts already; past the few kept, by text.
    const int id = part < parts.count ? parts.ids[part] : foundation::FindStringId(name.substr(0, dot));
    if (id < 0) return nullptr;
    property = PropertyOf(type, id);
    if (!property || dot == std::string_view::npos) return property;
    // Font.Style: a property of the object the property holds.
    name.remove_prefix(dot + 1);
    type = property->GetTypeElement();
  }
  return nullptr;
}

namespace {
// The item class of a collection property: the element type of the
// collection class's default array property (Items[Index]: TListColumn).
const model::TPascalType* CollectionItemClass(const model::TPascalProperty* collection) {
  if (!collection) return nullptr;
  int depth = 0;
  for (const model::TPascalType* t = collection->GetTypeElement(); t && depth < 64; t = t->GetAncestor(), ++depth) {
    t = t->AliasTarget();
    if (const model::TPascalProperty* items = t->GetDefaultProperty()) return items->GetArrayElementType();
  }
  return nullptr;
}
}  // namespace

void TDfmParser::ReadPropertyValue(TDfmObject* object, std::string_view name) {
  model::TDfmProperties& properties = LinesOf(object);
  const model::TPascalType* line_class = LineClassOf(object);
  model::TPascalProperty* property = line_class ? BindPropertyName(line_class, name, name_parts_) : nullptr;
  if (BinaryValueFollows()) {
    // Picture.Data = {...}: the block is a comment to the tokenizer, so the
    // next token already belongs to the next line.
    CheckBinaryBlock(name);
    properties.Add(name, "{}");
    return;
  }
  std::string spill;
  for (;;) {
    const std::string_view value = ReadDottedNameView(spill);
    switch (Kind()) {
      case TLexKind::kIdentifier:
        properties.Add(name, value);
        HandleWordValue(object, name, value);
        return;
      case TLexKind::kString:
        HandleStringValue(object, name);
        return;
      case TLexKind::kInteger:
        properties.Add(name, value);
        HandleNumberValue(object, name, value);
        return;
      case TLexKind::kReal:
        properties.Add(name, value);
        return;
      case TLexKind::kLParen:
        properties.Add(name, ReadParenthesizedText());
        return;
      case TLexKind::kLBracket: {
        const std::string group = ReadBracketedText();
        properties.Add(name, group);
        if (object->IsRootObject() && SameTextAscii(name, "BorderIcons")) {
          object->BorderIconsSet = static_cast<std::uint8_t>(
              (ContainsText(group, "biSystemMenu") ? model::kBiSystemMenu : 0) |
              (ContainsText(group, "biMinimize") ? model::kBiMinimize : 0) |
              (ContainsText(group, "biMaximize") ? model::kBiMaximize : 0) |
              (ContainsText(group, "biHelp") ? model::kBiHelp : 0));
        }
        return;
      }
      case TLexKind::kDot:
        continue;  // a value continuing after a dot: read it again
      case TLexKind::kSlash:
      case TLexKind::kStar:
      case TLexKind::kPlus:
      case TLexKind::kMinus:
      case TLexKind::kGreater:
        SyntaxError(265);
      case TLexKind::kLess:
        if (GetCompilerTarget() == options::kBorlandPascal7) SyntaxError(265);
        // "<>" is one token: the empty collection the IDE writes.
        if (Text() == "<>") return;
        while (ParseCollectionItem(object, CollectionItemClass(property))) {
        }
        return;
      case TLexKind::kEof:
      case TLexKind::kEqual:
      case TLexKind::kColon:
      case TLexKind::kSemicolon:
      case TLexKind::kComma:
      case TLexKind::kRParen:
      case TLexKind::kRBracket:
        FormSyntaxError("expected the value of " + std::string(name));
      default:
        return;
    }
  }
}

void TDfmParser::HandleWordValue(TDfmObject* object, std::string_view name, std::string_view value) {
  if (CurrentRoot && CurrentRoot->ObjectClass) MarkNamedElement(value);
  auto flag = [&](void (TDfmObject::*set)(bool)) {
    if (SameTextAscii(value, "True")) (object->*set)(true);
    if (SameTextAscii(value, "False")) (object->*set)(false);
  };
  if (SameTextAscii(name, "ShowHint")) {
    flag(&TDfmObject::SetShowHint);
  } else if (SameTextAscii(name, "ParentShowHint")) {
    flag(&TDfmObject::SetParentShowHint);
  } else if (SameTextAscii(name, "TabStop")) {
    flag(&TDfmObject::SetTabStop);
  } else if (SameTextAscii(name, "ShowAccelChar")) {
    flag(&TDfmObject::SetShowAccelChar);
  } else if (SameTextAscii(name, "FocusControl")) {
    if (!value.empty()) object->SetHasFocusControl(true);
  } else if (SameTextAscii(name, "OnClick")) {
    if (!value.empty()) object->SetHasOnClick(true);
  } else if (SameTextAscii(name, "Name")) {
    object->SetName(value);
  } else if (SameTextAscii(name, "Action")) {
    forms_.Extra(object).ActionName = foundation::InternString(value);
  } else if (object->IsRootObject()) {
    // Other words leave the codes as they are.
    if (SameTextAscii(name, "BorderStyle")) {
      if (std::uint8_t c = CodeOf(kBorderStyles, value)) object->BorderStyleCode = c;
    } else if (SameTextAscii(name, "FormStyle")) {
      if (std::uint8_t c = CodeOf(kFormStyles, value)) object->FormStyleCode = c;
    } else if (SameTextAscii(name, "Position")) {
      if (std::uint8_t c = CodeOf(kPositions, value)) object->PositionCode = c;
    }
  }
}

void TDfmParser::MarkNamedElement(std::string_view value) {
  const std::size_t dot = value.find('.');
  if (dot == std::string_view::npos) {
    // An event handler or a component of the form's own class.
    const int id = foundation::FindStringId(value);
    if (id < 0) return;
    model::TAbsBaseElement* member = CurrentRoot->ObjectClass->FindMember(id);
    model::TAbsBaseElement::SetFormFileReferenced(member, true);
    if (member && member->IsSubprog()) forms_.NoteBoundHandler(CurrentRoot->ObjectClass, id);
    return;
  }
  // DataModule1.Table1: the first part names a declaration of some unit.
  const int id = foundation::FindStringId(value.substr(0, dot));
  if (id < 0) return;
  bool as_member = false;
  model::TAbsBaseElement* element = finder_.FindSymbol(id, as_member, false, -1);
  if (!element) return;
  model::TAbsBaseElement::SetFormFileReferenced(element, true);
  MarkUnitUsed(element->GetModuleIndex());
}

void TDfmParser::MarkUnitUsed(int module_index) {
  if (module_index < 0 || module_index == ModuleIndex) return;
  auto mark = [&](const source::TUsesClause& units, std::vector<int>& status, int value) {
    for (int i = 0; i < units.GetCount(); ++i) {
      if (units.GetModule(i) != module_index) continue;
      if (status.size() < static_cast<std::size_t>(units.GetCount()))
        status.resize(static_cast<std::size_t>(units.GetCount()), Code(TUsesStatus::kUnreferenced));
      int& s = status[static_cast<std::size_t>(i)];
      // An interface use outranks an implementation use.
      if (s == Code(TUsesStatus::kUnreferenced) || value == Code(TUsesStatus::kInterface)) s = value;
      return true;
    }
    return false;
  };
  if (!mark(module_.IntfUses, module_.IntfUsesStatus, Code(TUsesStatus::kInterface)))
    mark(module_.ImplUses, module_.ImplUsesStatus, Code(TUsesStatus::kImplementation));
}

void TDfmParser::HandleStringValue(TDfmObject* object, std::string_view name) {
  if (!QuotesClosed(Text())) FormSyntaxError("string not closed on its line");
  // The line's value is the text in quotes.
  string_value_.assign(1, '\'');
  AppendFormStringText(string_value_, Text());
  string_value_ += '\'';
  const std::string_view text = std::string_view(string_value_).substr(1, string_value_.size() - 2);
  if (SameTextAscii(name, "Caption")) {
    object->CaptionKeyCS = foundation::InternStringCS(text);
  } else if (SameTextAscii(name, "Font.Name")) {
    object->FontNameKeyCS = foundation::InternStringCS(text);
  } else if (SameTextAscii(name, "Hint")) {
    if (!text.empty()) object->SetHasHint(true);
  }
  LinesOf(object).Add(name, string_value_);
  // 'Line 1' + 'Line 2': only the first piece is kept.
  for (;;) {
    const TLexKind k = PeekToken().Kind;
    if (k != TLexKind::kString && k != TLexKind::kSlash && k != TLexKind::kStar && k != TLexKind::kPlus &&
        k != TLexKind::kMinus && k != TLexKind::kLess && k != TLexKind::kGreater)
      break;
    NextToken();
    if (k == TLexKind::kString && !QuotesClosed(Text())) FormSyntaxError("string not closed on its line");
  }
}

void TDfmParser::HandleNumberValue(TDfmObject* object, std::string_view name, std::string_view value) {
  const std::int32_t n = FormInteger(value).value_or(0);
  if (SameTextAscii(name, "Left")) {
    object->Left = n;
  } else if (SameTextAscii(name, "Top")) {
    object->Top = n;
  } else if (SameTextAscii(name, "Width")) {
    object->Width = n;
  } else if (SameTextAscii(name, "Height")) {
    object->Height = n;
  } else if (SameTextAscii(name, "HelpContext")) {
    object->HelpContext = n;
  } else if (SameTextAscii(name, "ModalResult")) {
    forms_.Extra(object).ModalResult = n;
  } else if (SameTextAscii(name, "TabOrder")) {
    object->TabOrder = static_cast<std::int16_t>(n);
  } else if (SameTextAscii(name, "ShortCut")) {
    forms_.Extra(object).ShortCut = static_cast<std::uint16_t>(n);
  } else if (SameTextAscii(name, "Name")) {
    object->SetName(value);
  }
}

bool TDfmParser::ParseCollectionItem(TDfmObject* owner, const model::TPascalType* item_class) {
  NestGuard guard(*this);
  NextToken();
  if (Is(TLexKind::kEof)) SyntaxError(260);
  if (Is(TLexKind::kGreater)) return false;
  if (!Is(TLexKind::kIdentifier)) SyntaxError(259);
  if (!SameTextAscii(Text(), "item")) SyntaxError(258);
  ++ItemCounter;
  TDfmObject* item = model::CreateDfmObjFromPool("", GetCurrentLocation());
  PropertyFrame frame(*this, item);
  frame.SetItemClass(item_class);
  // The item belongs to the object whose property holds the collection.
  item->ParentObject = owner;
  item->RootObject = CurrentRoot;
  item->NestingLevel = static_cast<std::int16_t>(owner->NestingLevel + 1);
  forms_.Extra(item).ItemNumber = ItemCounter;
  items_.push_back(item);
  // The item's end closes the item, not an object block: the level stays.
  const std::int16_t level = NestingLevel;
  bool read_name = true;
  while (ParseObjectItem(item, read_name)) {
  }
  NestingLevel = level;
  return true;
}

void TDfmParser::LinkInheritedRoots() {
  for (TDfmObject* root : roots_) {
    if (!root->ObjectClass) continue;
    BindHandlersByName(root->ObjectClass);
    if (!root->IsInherited()) continue;
    const model::TPascalType* ancestor = root->ObjectClass->GetAncestor();
    if (!ancestor) continue;
    if (TDfmObject* found = forms_.FirstRootOfClass(ancestor); found && found != root)
      forms_.Extra(root).AncestorObject = found;
  }
}

// A form streams its ancestors' form files too, whether its own starts with
// "inherited" or with "object": a handler they name is looked up by name in
// the form's own class, and a method the descendant declares again under
// that name is the one connected. Whichever of the two form files the run
// reads first, the second one binds the pair.
void TDfmParser::BindHandlersByName(model::TPascalType* form_class) {
  auto bind = [](const model::TPascalType* in, const std::vector<int>& names) {
    for (const int id : names)
      if (model::TAbsBaseElement* m = in->FindMember(id); m && m->IsSubprog())
        model::TAbsBaseElement::SetFormFileReferenced(m, true);
  };
  if (const std::vector<int>* names = forms_.BoundHandlers(form_class))
    if (const std::vector<model::TPascalType*>* read_before = forms_.DescendantForms(form_class))
      for (const model::TPascalType* descendant : *read_before) bind(descendant, *names);
  int depth = 0;
  for (const model::TPascalType* a = form_class->GetAncestor(); a && depth < 64; a = a->GetAncestor(), ++depth) {
    // Noted before under this ancestor, so under the ones above it too.
    if (!forms_.NoteDescendantForm(a, form_class)) break;
    if (const std::vector<int>* names = forms_.BoundHandlers(a)) bind(form_class, *names);
  }
}

namespace {

// What the form parser wanted at the token, in words.
std::string_view FormExpectedText(int number) {
  switch (number) {
    case 258: return "\"item\" to begin the next item of the collection";
    case 259: return "\"item\" or \">\" in the collection";
    case 260: return "\">\" to close the collection before the end of the form";
    case 261: return "the object's class after \":\"";
    case 262: return "\":\" and the object's class after its name";
    case 263: return "the object's name or class after \"object\", \"inherited\" or \"inline\"";
    case 264: return "\"end\" to close the object before the end of the form";
    case 265: return "a property value: a number, a string, a name, a set, a list or a collection";
    default: return {};
  }
}

}  // namespace

std::string TDfmParser::SyntaxErrorMessage(int number) const {
  return ErrorMessage("DFM Syntax error #" + std::to_string(number) + " (" + std::string(Text()) + ")",
                      FormExpectedText(number));
}

void TDfmParser::FormSyntaxError(std::string_view what) const {
  throw foundation::EOwnHandledError(ErrorMessage("DFM Syntax error: " + std::string(what) + " (" +
                                                  std::string(Text()) + ")"));
}

std::string TDfmParser::ErrorMessage(std::string head, std::string_view expected) const {
  const model::TCodeLocation loc = GetCurrentLocation();
  std::string file = module_.GetFormFileName();
  if (file.empty()) file = module_.GetName() + (module_.NamesFormFile().empty() ? ".dfm" : module_.NamesFormFile());
  std::string m = std::move(head) + " at " + file + " row " + std::to_string(module_.DfmLoc2LineNr(loc));
  if (!expected.empty()) m += ": expected " + std::string(expected);
  const std::vector<std::pair<std::size_t, std::size_t>> spans = LineSpans(SourceStream);
  FormLines lines(SourceStream, spans);
  m += model::GetErrorLines(lines, loc);
  return m;
}

void ParseFormText(TParserRunSettings& run, TDfmRunData& forms, source::TSourceModule& module,
                   model::TSymbolFinder& finder, std::string_view form_text) {
  TDfmParser parser(run, forms, module, finder);
  parser.ParseStream(form_text, module.GetModuleIndex());
}

}  // namespace parser
