// The checks run at the end of an expression's evaluation, each only when
// the analysis switch of its report section is on.
#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/expression.h"
#include "analysis/expression_manager.h"
#include "foundation/string_utils.h"
#include "options/report_kinds.h"

namespace analysis {

using E = TExprToken;

namespace {

// Where a for loop's bad condition is reported: Strong Warnings, section 7.
constexpr int kStrongWarningsKind = options::Code(options::TReportKind::kStrongWarnings);
constexpr int kBadForConditionSection = 7;

// Precedence classes of the mixed-operator check, in the order they are taken.
int PrecedenceClass(E k) {
  // A lower class binds tighter. CheckMixedOperators uses classes 1 to 3 as indexes into
  // last_of_class, so a further class needs a longer array and a wider loop there.
  switch (k) {
    case E::etAddressOf: case E::etNot:
      return 0;
    case E::etAnd: case E::etAs: case E::etDiv: case E::etIntegerDiv: case E::etModulus: case E::etMultiply:
    case E::etShl: case E::etShr:
      return 1;
    case E::etMinus: case E::etOr: case E::etPlus: case E::etXor:
      return 2;
    case E::etEqual: case E::etGreater: case E::etGreaterOrEqual: case E::etIn: case E::etIs: case E::etLess:
    case E::etLessOrEqual: case E::etNotEqual:
      return 3;
    default:
      return -1;
  }
}

// Looks strictly between the two positions, which may come in either order: 5 and 1 examine 2, 3
// and 4, and neighbours give false.
bool AnyBetween(const E* seq, int a, int b, E k1, E k2) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  for (int i = lo + 1; i < hi; ++i)
    if (seq[static_cast<std::size_t>(i)] == k1 || seq[static_cast<std::size_t>(i)] == k2) return true;
  return false;
}

}  // namespace

// The finding takes its location from this expression, and its text too when the manager has a
// source. It is handed over to lists, so it must be complete before Add.
void TExpression::AddComment(const TExprCommentLists& lists, const TExprManager& manager, std::string see_also,
                             TExprCommentKind kind) const {
  auto c = std::make_unique<TExprComment>();
  c->Location = Location;
  if (const TAnalysisSource* source = manager.GetSource()) c->Text = source->CodeString(Location);
  c->SeeAlso = std::move(see_also);
  c->Kind = static_cast<std::uint8_t>(kind);
  lists.Add(std::move(c));
}

void TExpression::RunChecks(int index, const TExprCommentLists& lists, bool is_last, const TExprManager& manager) {
  const std::uint16_t s = manager.GetSwitches();
  if (s & sw::kRedundantParentheses) CheckRedundantParentheses(lists, manager);
  if (s & sw::kMixedOperators) CheckMixedOperators(lists, manager);
  if (s & sw::kFloatComparison) CheckFloatComparison(lists, manager);
  if (s & sw::kConstantCondition) CheckConstantCondition(lists, manager);
  if ((s & sw::kOmittableDefault) && is_last) CheckOmittableDefault(index, lists, manager);
  if (s & sw::kRepeatedCondition) CheckRepeatedCondition(lists, manager);
  // Takes no lists, because it marks the loop's structure instead of adding a comment.
  if (s & sw::kCountLoopBound) CheckCountLoopBound(index, manager);
}

void TExpression::CheckRedundantParentheses(const TExprCommentLists& lists, const TExprManager& manager) {
  // Reads the collected tokens, not the operands, since folding drops parentheses from the
  // operands. A ValueKind of etSymbol, the initial one, means that no constant was computed.
  if (ValueKind != E::etSymbol && std::find(TokenKinds().begin(), TokenKinds().end(), E::etLeftParen) != TokenKinds().end() &&
      !HasSymbolToken())
    AddComment(lists, manager, {}, TExprCommentKind::kRedundantParentheses);
}

// Reports two operators of different precedence classes that no plain parentheses separate. "A or
// (B and C)" becomes symbol, or, symbol and stays silent.
void TExpression::CheckMixedOperators(const TExprCommentLists& lists, const TExprManager& manager) {
  // With a comma the tokens form a list, and two operators in it may belong to different items.
  if (std::find(TokenKinds().begin(), TokenKinds().end(), E::etComma) != TokenKinds().end()) return;
  if (FindComparison() != E::etNone) return;
  // The top-level sequence: a parenthesised group counts as one operand.
  // Most sequences fit the stack buffer: no heap block per expression.
  E buffer[128];
  std::vector<E> heap;
  E* seq = buffer;
  // Each token writes at most one entry to seq, so room for the token count is enough.
  if (TokenKinds().size() > std::size(buffer)) {
    heap.resize(TokenKinds().size());
    seq = heap.data();
  }
  int count = 0;
  int depth = 0;
  for (E k : TokenKinds()) {
    if (k == E::etLeftParen) {
      ++depth;
    } else if (k == E::etRightParen) {
      // Only the outermost closing parenthesis leaves an operand, so "((A))" gives a single
      // symbol. One without an opening partner is ignored.
      if (depth > 0 && --depth == 0) seq[count++] = E::etSymbol;
    } else if (depth == 0) {
      seq[count++] = k;
    }
  }
  // Slot 0 stays unused: unary operators are tracked by first_unary, because there the first one
  // counts and not the last.
  int last_of_class[4] = {-1, -1, -1, -1};
  int first_unary = -1, binary_after_unary = -1;
  for (int i = 0; i < count; ++i) {
    const E k = seq[static_cast<std::size_t>(i)];
    const int c = PrecedenceClass(k);
    if (c < 0) continue;
    // A sign ("-1 * X", "A * -B") is no operator between two operands.
    if ((k == E::etMinus || k == E::etPlus) &&
        (i == 0 || PrecedenceClass(seq[static_cast<std::size_t>(i - 1)]) >= 0))
      continue;
    if (c > 0) last_of_class[c] = i;
    if (c == 0 && first_unary < 0) first_unary = i;
    if (c > 0 && first_unary >= 0 && binary_after_unary < 0) binary_after_unary = i;
  }
  int first = -1, second = -1;
  if (binary_after_unary >= 0) {
    // "not A and B": the unary operator binds to A alone. One that follows
    // a binary operator ("A and not B") can only bind to what follows it.
    first = first_unary;
    second = binary_after_unary;
  } else {
    // Goes from the tightest class outwards and stops at the second one found. "A + B * C" has
    // plus at 1 and multiply at 3, so first is 3 and second is 1. "A + B - C" has one class only
    // and leaves second at -1.
    for (int c = 1; c < 4 && second < 0; ++c) {
      if (last_of_class[c] < 0) continue;
      if (first < 0)
        first = last_of_class[c];
      else
        second = last_of_class[c];
    }
  }
  if (second < 0) return;
  // Square brackets and call parentheses are not collapsed above, so operators inside and outside
  // them share seq. In "A + F(B * C)" the call's opening parenthesis lies between plus and
  // multiply, and the pair is dropped.
  if (AnyBetween(seq, first, second, E::etLeftBracket, E::etRightBracket) ||
      AnyBetween(seq, first, second, E::etFuncLParen, E::etFuncRParen))
    return;
  AddComment(lists, manager,
             "Mixing \"" + GetRealExprTokenStr(seq[static_cast<std::size_t>(first)]) + "\" and \"" +
                 GetRealExprTokenStr(seq[static_cast<std::size_t>(second)]) + "\"",
             TExprCommentKind::kMixedOperators);
}

void TExpression::CheckFloatComparison(const TExprCommentLists& lists, const TExprManager& manager) {
  if (!HasFloatConst() || FindComparison() == E::etNone) return;
  bool adjacent = false;
  // Adjacency is tested on the operands, so a named constant that was replaced by its float value
  // counts like a literal.
  for (std::size_t i = 0; i < W().OperandKinds.size() && !adjacent; ++i) {
    if (!IsComparisonToken(W().OperandKinds[i])) continue;
    adjacent = (i > 0 && W().OperandKinds[i - 1] == E::etConstFloat) ||
               (i + 1 < W().OperandKinds.size() && W().OperandKinds[i + 1] == E::etConstFloat);
  }
  if (!adjacent) return;
  // An element named epsilon suggests a comparison with a tolerance. The token objects are
  // searched because substitution rewrites only the operands.
  for (const model::TAbsElement* o : TokenObjects())
    if (o && foundation::SameText(o->GetName(), "epsilon")) return;
  AddComment(lists, manager, {}, TExprCommentKind::kFloatComparison);
}

void TExpression::CheckConstantCondition(const TExprCommentLists& lists, const TExprManager& manager) {
  const int c = Context;
  if (c != ctx::kCaseSelector && c != ctx::kIfCondition && c != ctx::kBracket && c != ctx::kWhileCondition &&
      c != ctx::kUntilCondition)
    return;
  // Where variants exist, the value may differ by code path, so no single constant speaks for the
  // condition.
  if (IsBracket || !W().Variants.empty()) return;
  if (ValueKind != E::etConstBoolean && ValueKind != E::etConstFloat && ValueKind != E::etConstInteger &&
      ValueKind != E::etNil && ValueKind != E::etConstString)
    return;
  // A constant alone is not enough: a case selector that evaluates to an integer stops here.
  if (ValueClass != TValueClass::kBoolean) return;
  // "while True do" and "until False" say what they mean: a loop left by
  // Break or Exit.
  if (TokenKinds().size() == 1 && TokenKinds()[0] == E::etConstBoolean) return;
  // Inside a loop only the loop conditions themselves are reported. Without structures the
  // expression counts as outside any loop.
  const bool in_loop = W().Structures && W().Structures->LocInLoop(Location);
  if (in_loop && c != ctx::kWhileCondition && c != ctx::kUntilCondition) return;
  AddComment(lists, manager, {}, TExprCommentKind::kConstantCondition);
}

// Level is the argument's position. A sub-expression looks for any sibling with a higher Level; a
// collected expression looks only at its successor in the manager's list, which must have exactly
// Level + 1.
bool TExpression::HasLaterArgument(int index, const TExprManager& manager) const {
  if (Parent()) {
    return std::any_of(Parent()->W().SubExpressions.begin(), Parent()->W().SubExpressions.end(),
                       [&](const auto& s) { return s->Level > Level; });
  }
  const auto& all = manager.GetExpressions();
  const std::size_t next = static_cast<std::size_t>(index) + 1;
  return index >= 0 && next < all.size() && all[next] && all[next]->Level == Level + 1;
}

void TExpression::CheckParam(const model::TPascalParameter* param, const TExprCommentLists& lists,
                             const TExprManager& manager) {
  if (!param || !param->HasDefaultValue() || param->GetValueElementCount() < 1) return;
  // An expression without a computed value keeps the text "x" and the kind etSymbol, so two of
  // them would match by text. The kind test rules that out.
  const TExpression* value = AsValueExpression(param->GetValueElement(0), &manager);
  if (value && value->ValueText == ValueText && value->ValueKind != E::etSymbol)
    AddComment(lists, manager, {}, TExprCommentKind::kOmittableDefault);
}

void TExpression::CheckOmittableDefault(int index, const TExprCommentLists& lists, const TExprManager& manager) {
  if (Context != ctx::kArgument) return;
  // Checks Level against the parameter count, so that the GetParam calls below stay in range.
  auto with_defaults = [](const TExpression& x) -> const model::TAbsSubprog* {
    const model::TAbsSubprog* s = model::AsSubprog(x.Owner);
    if (!s || !s->HasDefaultParams() || x.Level < 0 || x.Level >= s->GetParamCount()) return nullptr;
    return s;
  };
  if (W().SubExpressions.empty()) {
    // An argument can be left out only when none follows it, even if it equals its default.
    if (HasLaterArgument(index, manager)) return;
    if (const model::TAbsSubprog* s = with_defaults(*this)) CheckParam(s->GetParam(Level), lists, manager);
    return;
  }
  // Runs backwards and stops at the first part whose routine has default parameters, whether or
  // not CheckParam reports it; earlier arguments are not examined.
  for (std::size_t i = W().SubExpressions.size(); i-- > 0;) {
    const TExpression& sub = *W().SubExpressions[i];
    if (const model::TAbsSubprog* s = with_defaults(sub)) {
      CheckParam(s->GetParam(sub.Level), lists, manager);
      return;
    }
  }
}

void TExpression::CheckRepeatedCondition(const TExprCommentLists& lists, const TExprManager& manager) {
  if (Context != ctx::kIfCondition || !Structure || !Structure->IsIf() || !Structure->HasNoNestedStructures() ||
      Structure->IsOutermost())
    return;
  // What a call between the two ifs may change is not seen: fields,
  // globals and properties leave the condition open.
  if (!W().Structures) return;
  // Every variable in the condition must be one that only this routine changes; a single other one
  // ends the check.
  for (model::TAbsElement* o : TokenObjects()) {
    const model::TAbsBaseElement* b = CastToAbsBaseElement(o);
    if (!b) continue;
    if (b->IsProperty() || b->IsPropertyInstance()) return;
    if (model::AsPascalVariable(b) && !b->IsConstant() && !ChangesOnlyInRoutine(*b, Location, *W().Structures)) return;
  }
  const std::string text = GetDisplayText();
  // Walks outwards through the enclosing ifs and reports the nearest one with the same text.
  for (const model::TStructure* s = Structure->GetParent(); s; s = s->GetParent()) {
    if (!s->IsIf()) continue;
    const TExpression* e = manager.FindExpression(s);
    if (!e || e->GetDisplayText() != text) continue;
    for (model::TAbsElement* o : TokenObjects()) {
      const model::TAbsBaseElement* b = CastToAbsBaseElement(o);
      // Returns instead of trying the next if outwards: an assignment after this one also comes
      // after those around it, and a function may give another result on each call.
      if (b && (b->IsSetBetween(e->Location, Location) || b->IsFunction())) return;
    }
    std::string see_also = "Already checked in ";
    if (const TAnalysisSource* source = manager.GetSource())
      see_also += source->LineSourceName(e->Location) + "(" + std::to_string(source->RealLine(e->Location)) + ")";
    AddComment(lists, manager, see_also, TExprCommentKind::kRepeatedCondition);
    return;
  }
}

// Marks a loop whose bounds miss the Count passes of a zero-based list. With a Count of 3, 0 to
// Count makes four passes and 1 to Count-1 makes two.
void TExpression::CheckCountLoopBound(int index, const TExprManager& manager) {
  if (Context != ctx::kForEnd || !Structure || Structure->GetKind() != model::TStructureKind::kFor) return;
  const std::string text = GetDisplayText();
  int wanted;
  if (foundation::EndsText(".Count", text))
    wanted = 0;
  else if (foundation::EndsText(".Count-1", text))
    wanted = 1;
  else
    return;
  const auto& all = manager.GetExpressions();
  // The start value precedes the end value in the list, so the search runs backwards and gives up
  // at the first expression of another structure.
  for (int i = std::min(index, static_cast<int>(all.size())) - 1; i >= 0; --i) {
    const TExpression* e = all[static_cast<std::size_t>(i)];
    if (!e) continue;
    if (e->Structure != Structure) return;
    // The class must be tested before the value: IntValue gives 0 for other classes, which would
    // pass for a start of 0.
    if (e->Context == ctx::kForStart && e->ValueClass == TValueClass::kInteger &&
        static_cast<std::int32_t>(e->IntValue()) == wanted) {
      // The cast relies on the kFor test at the top of the method.
      auto* loop = static_cast<model::TForStructure*>(Structure);
      const TCodeLocation at = loop->GetLoopVarKind9Location();
      const TAnalysisSource* source = manager.GetSource();
      // A loop variable without a valid location, or one suppressed for this section, leaves the
      // loop unmarked.
      if (source::ValidLocation(at) && !(source && source->LocIsSuppressed(at, kStrongWarningsKind, kBadForConditionSection))) loop->BadCondition = true;
      return;
    }
  }
}

}  // namespace analysis
