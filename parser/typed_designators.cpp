// Typed expressions: the types of plain designators, typecasts with their
// source and target types, class tests, FreeAndNil arguments, and the index
// ranges of static arrays with the constant indexes that leave them.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "model/expression_types.h"
#include "model/pascal_type.h"
#include "model/variables.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/source_module.h"

namespace parser {

namespace {

// A value of the designator's element: what a cast or FreeAndNil receives.
// Untyped constants are left out: their type is their value's, which
// Delphi chooses by context.
bool HasDeclaredValueType(const model::TAbsBaseElement& e) {
  // Routines, types, labels and modules are refused first because they hold no value of their own
  // that a cast or a call could receive.
  if (e.IsType() || e.IsSubprog() || e.IsLabel() || e.IsModule()) return false;
  if (e.IsConstant()) return e.IsTypedConst();
  return e.IsPascalVariable() || e.IsProperty();
}

// An integer literal's value: decimal or $hex.
std::optional<std::int64_t> IntegerLiteral(std::string_view text) {
  // Only a literal that fits a signed 64-bit value counts. A lone "$", a stray character or an
  // overflow such as $FFFFFFFFFFFFFFFF gives nullopt, never a partial or wrapped number. "$1F"
  // loses its "$" and is read in base 16 as 31.
  std::int64_t value = 0;
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    text.remove_prefix(1);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops quietly at the first character it can't use, so the end pointer must be
  // checked along with the error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Gives a type only if the last designator read is the entire operand: it must begin at
// first_serial and end right before the current token. In T(A) with "(" at serial 10, A starts at
// 11 and the current ")" is 12, so it matches. In T(A + 1) the designator no longer ends at the
// ")", and the result is null. Call it before another designator is parsed, since that replaces
// the LastDesignator state.
const model::TPascalType* TCodeParser::PlainDesignatorType(std::uint64_t first_serial) {
  model::TAbsBaseElement* e = LastDesignatorElement;
  if (!e || !LastDesignatorPlain || LastDesignatorFirstSerial != first_serial ||
      LastDesignatorEndSerial != TokenSerial() || !HasDeclaredValueType(*e))
    return nullptr;
  model::TPascalType* type = e->GetTypeElement();
  return type ? TypeSeenThrough(LastDesignatorThrough, type) : nullptr;
}

// Must run while the ")" of the cast is still the current token, because PlainDesignatorType
// compares serials with it. A cast of a larger expression is recorded too, with a null Source and
// no operand.
void TCodeParser::NoteTypecast(const model::TPascalType* cast, std::uint64_t open_serial, std::int32_t line) {
  if (!IsReported || Context.GetParseMode() != TParseMode::kStatements || !Is(TLexKind::kRParen)) return;
  const model::TCodeLocation loc{line, ModuleIndex};
  if (!IsReportedLocation(loc)) return;
  model::TTypecast record;
  record.Location = loc;
  record.Target = cast;
  record.InWith = Context.WithDepth > 0;
  if ((record.Source = PlainDesignatorType(open_serial + 1))) {
    record.Operand = LastDesignatorElement;
    record.OperandText = SourceSpanToPrevious(LastDesignatorStart);
  }
  // The token after ")" is only peeked, so the parser stays where it is. A comma or another ")"
  // there, as in F(T(X), 1), marks the cast as a whole argument.
  const TLexKind after = PeekToken().Kind;
  record.WholeArgument = after == TLexKind::kComma || after == TLexKind::kRParen;
  // Both sides are compared with their aliases followed. When they agree, the cast may still
  // matter under other conditional defines, so the declarations of the operand and of the aliases
  // on both sides are checked for removed code beside them. The line scans run only in this case.
  if (record.Source && model::FollowAliases(record.Source) == model::FollowAliases(cast)) [[unlikely]]
    record.SameByCondition = DeclaredNextToRemovedCode(record.Operand) || AliasNextToRemovedCode(record.Source) ||
                             AliasNextToRemovedCode(cast);
  Run.structures->ExpressionTypes.Typecasts.push_back(std::move(record));
}

bool TCodeParser::DeclaredNextToRemovedCode(const model::TAbsBaseElement* e) const {
  if (!e || !Run.modules) return false;
  const model::TCodeLocation loc = e->GetLocation();
  const source::TSourceModule* module = Run.modules->GetModule(loc.Module);
  if (!module || loc.Line < 0) return false;
  using source::TCodeLineStatus;
  auto removed = [&](int line) {
    const TCodeLineStatus s = module->GetLineStatus(line);
    return s == TCodeLineStatus::stInvalid || s == TCodeLineStatus::stPartInvalid;
  };
  if (removed(loc.Line)) return true;
  // Across directive and comment lines ({$ELSE}, {$ENDIF}) to the next code either way.
  constexpr int kReach = 8;
  // Looks up first, then down, at most kReach lines each way and within the module. Blank and
  // comment lines are stepped over, and the first other line ends that direction.
  for (const int step : {-1, 1}) {
    for (int i = 1, line = loc.Line + step; i <= kReach && line >= 0 && line < module->GetLineCount();
         ++i, line += step) {
      if (removed(line)) return true;
      const TCodeLineStatus s = module->GetLineStatus(line);
      if (s != TCodeLineStatus::stComment && s != TCodeLineStatus::stBlank) break;
    }
  }
  return false;
}

// Tests each alias on the way to the underlying type. The loop stops at the type that names no
// other, so the place of that last declaration isn't looked at.
bool TCodeParser::AliasNextToRemovedCode(const model::TPascalType* type) const {
  constexpr int kMaxChain = 64;  // a cycle guard
  for (int i = 0; type && type->GetNamedType() && i < kMaxChain; ++i) {
    if (DeclaredNextToRemovedCode(type)) return true;
    type = type->GetNamedType();
  }
  return false;
}

// With at_member true, the text runs from LastDesignatorStart to the token before the current one,
// and neither the plain flag nor the end serial is checked. With false, the designator must be
// plain and end exactly at the current token, otherwise nothing is recorded.
void TCodeParser::NoteClassTest(bool at_member) {
  if (!IsReported || Context.GetParseMode() != TParseMode::kStatements || !LastDesignatorStart) return;
  std::string text;
  if (at_member) {
    // X.ClassType: the part before the "." just read.
    text = SourceSpanToPrevious(LastDesignatorStart);
    // The span ends with the previous token, which is the dot itself: "Foo." is stored as "Foo".
    if (!text.empty() && text.back() == '.') text.pop_back();
  } else {
    // X is T: the designator that "is" ended.
    if (!LastDesignatorPlain || LastDesignatorEndSerial != TokenSerial()) return;
    text = SourceSpanToPrevious(LastDesignatorStart);
  }
  const model::TCodeLocation loc = GetCurrentLocation();
  if (text.empty() || !IsReportedLocation(loc)) return;
  Run.structures->ExpressionTypes.ClassTests.push_back({loc, model::FoldDesignatorText(text)});
}

// Peeked positions count from the token after the current one. In X := TFoo.CreateFmt(...), with
// ":=" current, position 0 is TFoo, 1 the dot and 2 the name, which needs only to begin with
// "Create". X is then recorded just as a class test of it would be.
void TCodeParser::NoteConstructedAssignment(const char* designator_start) {
  if (!StatementBuffer || Context.GetParseMode() != TParseMode::kStatements) return;
  const source::TToken& name = StatementBuffer->PeekTokenAt(2);
  if (StatementBuffer->PeekTokenAt(1).Kind != TLexKind::kDot || name.Kind != TLexKind::kIdentifier ||
      name.Text.size() < 6 || !SameTextAscii(name.Text.substr(0, 6), "Create"))
    return;
  // NoteClassTest takes its text from this field, so it has to be set first. The span here ends
  // with the assigned designator, so there is no trailing dot to drop.
  LastDesignatorStart = designator_start;
  NoteClassTest(true);
}

void TCodeParser::ParseCondition() {
  // A counter rather than a flag, so that a condition parsed inside another doesn't end the outer
  // one. The destructor restores it even if the expression parser throws.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(condition_depth_);
  ParseRequiredExpression();
}

// The current token must be the one right after the argument. Unlike NoteTypecast, this records
// nothing when the argument isn't a plain designator with a known type.
void TCodeParser::NoteFreeAndNilArgument(std::uint64_t first_serial) {
  // A FreeAndNil of the program's own may take anything.
  if (!IsReported || !FreeAndNilFromLibrary || Context.GetParseMode() != TParseMode::kStatements) return;
  const model::TPascalType* type = PlainDesignatorType(first_serial);
  const model::TCodeLocation loc = GetCurrentLocation();
  if (!type || !IsReportedLocation(loc)) return;
  Run.structures->ExpressionTypes.FreeAndNilArguments.push_back(
      {loc, type, SourceSpanToPrevious(LastDesignatorStart), Context.WithDepth > 0});
}

// The ordinal of a name that is an enumeration value. Other constants give nullopt, so a bound
// such as N from "const N = 10" stays unknown. A name without a string id is not looked up at all.
std::optional<std::int64_t> TCodeParser::EnumConstantOrdinal(std::string_view name) {
  const int id = foundation::FindStringId(name);
  bool as_member = false;
  const model::TAbsBaseElement* e = id >= 0 ? Finder().FindSymbol(id, as_member, false, -1, &WithStack) : nullptr;
  if (!e || as_member || !e->IsConstant() || !e->Flags().Has(model::TElementFlag::kEnumValue)) return std::nullopt;
  // An enumeration with "= value" items numbers them otherwise: no range is kept for it.
  const model::TPascalType* type = model::FollowAliases(e->GetTypeElement());
  if (!type || !type->GetIndexRanges()) return std::nullopt;
  // The downcast is unchecked and relies on the constant and enumeration flags tested above.
  return static_cast<std::int64_t>(static_cast<const model::TAbsPascalVariable*>(e)->GetOrdinalValue());
}

model::TIndexRange TCodeParser::OrdinalTypeRange(std::string_view name) {
  const int id = foundation::FindStringId(name);
  const model::TPascalType* type = id >= 0 ? model::FollowAliases(Finder().FindType(id)) : nullptr;
  if (!type) return {};
  // Static arrays carry index ranges too, but those describe their indexes and not their values,
  // hence the test of the kind. A single range is what an ordinal type can supply as bounds.
  if (const std::vector<model::TIndexRange>* own = type->GetIndexRanges(); own && own->size() == 1 &&
      (type->GetTypeKind() == Code(TPasTypeKind::kEnumeration) || type->GetTypeKind() == Code(TPasTypeKind::kSubrange)))
    return own->front();
  switch (static_cast<TPasTypeKind>(type->GetTypeKind())) {
    case TPasTypeKind::kByte: return {0, 255};
    case TPasTypeKind::kShortInt: return {-128, 127};
    case TPasTypeKind::kWord: return {0, 65535};
    default: return {};
  }
}

// Reads the half-open token span [from, to) as one dimension. For "-5..10" the tokens are "-",
// "5", "..", "10": the low bound is read from the first two, the high one from the last, giving
// -5..10. A lone identifier is taken as a type name, so Byte gives 0..255. Anything else, or one
// unreadable bound, gives the default range.
model::TIndexRange TCodeParser::RangeOfTokens(const std::vector<source::TToken>& tokens, std::size_t from,
                                              std::size_t to) {
  // The constant a bound names: [-]literal, or a constant of an enumeration
  // whose ordinals are its positions.
  auto bound = [&](std::size_t first, std::size_t last) -> std::optional<std::int64_t> {
    bool negative = false;
    if (last - first == 2 && tokens[first].Kind == TLexKind::kMinus) {
      negative = true;
      ++first;
    }
    if (last - first != 1) return std::nullopt;
    const source::TToken& t = tokens[first];
    if (t.Kind == TLexKind::kInteger) {
      const auto v = IntegerLiteral(t.Text);
      // The sign is applied after the literal is read. Negating a literal that fits can't
      // overflow, but -9223372036854775808 is refused because its digits alone exceed the 64-bit
      // maximum.
      return v ? std::optional<std::int64_t>(negative ? -*v : *v) : std::nullopt;
    }
    if (t.Kind != TLexKind::kIdentifier || negative) return std::nullopt;
    return EnumConstantOrdinal(t.Text);
  };
  std::size_t dots = from;
  while (dots < to && tokens[dots].Kind != TLexKind::kDotDot) ++dots;
  if (dots < to) {
    const auto low = bound(from, dots), high = bound(dots + 1, to);
    if (low && high) return {*low, *high};
    return {};
  }
  if (to - from == 1 && tokens[from].Kind == TLexKind::kIdentifier) return OrdinalTypeRange(tokens[from].Text);
  return {};
}

std::vector<model::TIndexRange> TCodeParser::ReadIndexRanges() {
  if (!StatementBuffer) return {};
  std::vector<source::TToken> tokens;
  int depth = 0;
  for (int i = 0; i < StatementBuffer->BufferedCount(); ++i) {
    const source::TToken t = StatementBuffer->PeekTokenAt(i);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof || t.Kind == TLexKind::kSemicolon) return {};
    if (t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket) ++depth;
    // The depth is lowered only for closing brackets. One met at depth 0 belongs to the index list
    // itself and ends it.
    if ((t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket) && depth-- == 0) break;
    tokens.push_back(t);
  }
  std::vector<model::TIndexRange> ranges;
  std::size_t start = 0;
  depth = 0;
  // Runs one step past the last token so that the final dimension, which no comma follows, is
  // added too. A dimension that can't be read still takes its place, which keeps list positions
  // equal to dimensions.
  for (std::size_t i = 0; i <= tokens.size(); ++i) {
    if (i < tokens.size()) {
      const TLexKind k = tokens[i].Kind;
      if (k == TLexKind::kLParen || k == TLexKind::kLBracket) ++depth;
      if (k == TLexKind::kRParen || k == TLexKind::kRBracket) --depth;
      if (k != TLexKind::kComma || depth != 0) continue;
    }
    ranges.push_back(RangeOfTokens(tokens, start, i));
    start = i + 1;
  }
  return ranges;
}

std::vector<model::TIndexRange> TCodeParser::ReadSubrangeAhead() {
  if (!StatementBuffer) return {};
  // The current token starts it: [-]literal .. [-]literal and an end.
  constexpr int kLongest = 5;
  // The lookahead begins after the current token, so the first token of the range has to be put in
  // by hand.
  source::TToken current;
  current.Kind = Kind();
  current.Text = Text();
  std::vector<source::TToken> tokens{current};
  for (int i = 0; i <= kLongest; ++i) {
    const source::TToken t = StatementBuffer->PeekTokenAt(i);
    // Without one of these ends within the lookahead the text is no simple subrange, and the
    // result is an empty list. With an end, the list has one entry even if the bounds couldn't be
    // read.
    if (t.Kind == TLexKind::kSemicolon || t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket ||
        t.Kind == TLexKind::kComma || t.Kind == TLexKind::kEqual || (t.Kind == TLexKind::kIdentifier && t.Keyword != 0)) {
      const model::TIndexRange range = RangeOfTokens(tokens, 0, tokens.size());
      return {range};
    }
    tokens.push_back(t);
  }
  return {};
}

// Called with the opening bracket current. It peeks through the indexes and records the first
// constant that leaves its range, then stops. Variables and expressions are passed over but still
// count as positions.
void TCodeParser::CheckConstantIndexes(const model::TAbsBaseElement& e) {
  // Inside a with, a name of the index may be a member the run cannot see.
  if (!StatementBuffer || Context.WithDepth > 0 || Context.GetParseMode() != TParseMode::kStatements) return;
  const model::TPascalType* array = model::FollowAliases(e.GetTypeElement());
  if (!array || array->GetTypeKind() != Code(TPasTypeKind::kStaticArray) || !array->GetIndexRanges()) return;
  const model::TCodeLocation loc = GetCurrentLocation();
  if (!IsReportedLocation(loc)) return;
  // The positions of A[1, 2] (or A[1][2]) go on into the element type when
  // it is a static array too.
  const std::vector<model::TIndexRange>* ranges = array->GetIndexRanges();
  std::size_t position = 0;
  int depth = 0;
  // Collected tokens are never cleared; this marks where the current index begins among them.
  std::size_t first = 0;
  std::vector<source::TToken> tokens;
  for (int i = 0; i < StatementBuffer->BufferedCount(); ++i) {
    const source::TToken t = StatementBuffer->PeekTokenAt(i);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof || t.Kind == TLexKind::kSemicolon) return;
    if (t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket) ++depth;
    const bool end = (t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket) && depth-- == 0;
    if (!end && !(t.Kind == TLexKind::kComma && depth == 0)) {
      tokens.push_back(t);
      continue;
    }
    // For A of array[0..1] of array[0..2], A[1, 5] checks 1 against 0..1, then moves to the
    // element type and checks 5 against 0..2. The message reads "A[5] outside 0..2", with the
    // failing index alone.
    if (position >= ranges->size()) {
      const model::TPascalType* item = model::FollowAliases(array->GetElementType());
      if (!item || item->GetTypeKind() != Code(TPasTypeKind::kStaticArray) || !item->GetIndexRanges()) return;
      array = item;
      ranges = item->GetIndexRanges();
      position = 0;
    }
    std::optional<std::int64_t> value;
    bool negative = false;
    std::size_t at = first;
    if (tokens.size() == at + 2 && tokens[at].Kind == TLexKind::kMinus) {
      negative = true;
      ++at;
    }
    if (tokens.size() == at + 1 && tokens[at].Kind == TLexKind::kInteger) {
      value = IntegerLiteral(tokens[at].Text);
      if (value && negative) value = -*value;
    } else if (!negative && tokens.size() == at + 1 && tokens[at].Kind == TLexKind::kIdentifier) {
      value = EnumConstantOrdinal(tokens[at].Text);
    }
    const model::TIndexRange& range = (*ranges)[position];
    // A range whose Low exceeds its High holds no usable bounds and is skipped. Both bounds are
    // themselves valid indexes.
    if (value && range.Low <= range.High && (*value < range.Low || *value > range.High)) {
      std::string detail = e.GetName() + "[";
      for (std::size_t k = first; k < tokens.size(); ++k) detail += tokens[k].Text;
      detail += "] outside " + std::to_string(range.Low) + ".." + std::to_string(range.High);
      Run.structures->ExpressionTypes.IndexErrors.push_back({loc, std::move(detail)});
      return;
    }
    if (end) {
      // A[1][2]: the next bracket goes on with the next position.
      if (StatementBuffer->PeekTokenAt(i + 1).Kind != TLexKind::kLBracket) return;
      // Steps over the "[" just seen, so it isn't counted as nesting. The closing bracket left
      // depth at -1, which must return to 0 for the next end to be recognized.
      ++i;
      depth = 0;
    }
    first = tokens.size();
    ++position;
  }
}

}  // namespace parser
