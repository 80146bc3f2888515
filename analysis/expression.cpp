/*
 * Turns the token list of a Pascal expression into a constant value where one can be worked out.
 * Construction classifies the tokens into parallel arrays of objects, texts and kinds. Process
 * then works on a second set, the operands: it substitutes known constants and variable values,
 * splits off sub-expressions, lets each write its value back into its parent's operands, and
 * evaluates what is left. The tokens keep the source form for display and splitting, while the
 * operands are overwritten and finally compacted. Working data, variants and kept texts live in
 * the pool given to Process, so links from code references to its expressions must be undone
 * before that pool goes.
 */
#include "analysis/expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "analysis/expression_manager.h"
#include "analysis/bool_evaluator.h"
#include "foundation/expr_evaluator.h"
#include "foundation/string_utils.h"

namespace analysis {

// A large run holds a few hundred thousand collected expressions.
static_assert(sizeof(TExpression) <= 96);

using E = TExprToken;
using source::TCodeReference;
using source::TCodeReferenceList;

namespace {

// BuildSubExpressions counts nesting depth with this pair. A kind added to one needs its partner
// in the other, or the depth no longer returns to zero and the groups after it are lost.
bool IsOpening(E k) { return k == E::etFuncLParen || k == E::etLeftBracket || k == E::etLeftParen; }
bool IsClosing(E k) { return k == E::etFuncRParen || k == E::etRightBracket || k == E::etRightParen; }
// The operators written as words take blanks on both sides: "A is TFoo"
// and "I mod 3" read as one name without them.
bool IsWordOperator(E k) {
  switch (k) {
    // etNone stands for "no next token" in GetDisplayText, so the last token usually gets a blank
    // too, which the final trim takes off again.
    case E::etNone: case E::etAnd: case E::etNot: case E::etOr: case E::etXor: case E::etAs: case E::etIn:
    case E::etIntegerDiv: case E::etIs: case E::etModulus: case E::etShl: case E::etShr:
      return true;
    default:
      return false;
  }
}

const char* ClassNameOf(const model::TAbsElement* e) {
  using C = model::TElementClass;
  switch (e->GetClass()) {
    case C::kModule: return "TModule";
    case C::kModuleBlock: return "TModuleBlock";
    case C::kLabel: return "TPascalLabel";
    case C::kType: return "TPascalType";
    case C::kVariable: return "TPascalVariable";
    case C::kField: return "TPascalField";
    case C::kFieldInstance: return "TPascalFieldInstance";
    case C::kProperty: return "TPascalProperty";
    case C::kPropertyInstance: return "TPascalPropertyInstance";
    case C::kParameter: return "TPascalParameter";
    case C::kConstant: return "TPascalConstant";
    case C::kFunction: return "TPascalFunction";
    case C::kProcedure: return "TPascalProcedure";
    case C::kConstructor: return "TPascalConstructor";
    case C::kDestructor: return "TPascalDestructor";
    case C::kStrucFunction: return "TPascalStrucFunction";
    case C::kStrucProcedure: return "TPascalStrucProcedure";
    case C::kOperator: return "TPascalOperator";
    case C::kDfmObject: return "TDfmObject";
  }
  return "TAbsElement";
}

// The attribute lets the cast functions below end in this call without returning a value after it.
[[noreturn]] void InvalidCast(const model::TAbsElement* e, const char* expected) {
  throw std::runtime_error(std::string("Invalid class typecast; actual type ") + ClassNameOf(e) + " but expected " +
                           expected + ".");
}

// An empty string passes as well; EvaluateComparison has already returned for empty sides before
// it asks.
bool IsDigitsBlanksDots(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '.'; });
}

// The whole string has to be used up: "1.5" passes, "1.5x" fails, and so does "1.5 " with a blank
// at its end. On failure v may still have been written, so look at the result first.
bool ParseDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// c is a three-way result: negative for left below right, zero for equal, positive for above. With
// etLessOrEqual, -1 and 0 give true and 1 gives false. A kind that is no comparison gives false.
bool Compare(E op, int c) {
  switch (op) {
    case E::etEqual: return c == 0;
    case E::etGreater: return c > 0;
    case E::etGreaterOrEqual: return c >= 0;
    case E::etLess: return c < 0;
    case E::etLessOrEqual: return c <= 0;
    case E::etNotEqual: return c != 0;
    default: return false;
  }
}

}  // namespace

model::TAbsElement* CastToAbsElement(model::TAbsElement* object) { return object; }

// Resets just those references that still point into this pool; one that has been given another
// object since then keeps it. It has to run while the expressions exist, or the references are
// left dangling.
void TExprPool::Unlink() {
  for (TCodeReference* reference : links_)
    if (Owns(reference->Objects)) reference->Objects = nullptr;
  links_.clear();
}

// Only the address counts, as a non-null mark for "there was an expression here". It is no
// TExpression, so nothing may read or write through it as if it were one.
const char TExprPool::kGoneExpression = 0;

// The counterpart of Unlink for references that should still show they had an expression: they get
// the mark instead of null. The references are appended to gone, which is not cleared first, so
// one list can gather those of several pools.
void TExprPool::LeaveLinks(std::vector<source::TCodeReference*>& gone) {
  for (TCodeReference* reference : links_) {
    if (!Owns(reference->Objects)) continue;
    reference->Objects = const_cast<char*>(&kGoneExpression);
    gone.push_back(reference);
  }
  links_.clear();
}

// The object pointer of a code reference is untyped, so the manager has to confirm it before the
// cast. Null comes back without a manager or for any other object, and SubstituteValue takes null
// as "value not known".
const TExpression* AsValueExpression(const void* object, const TExprManager* manager) {
  return manager && manager->IsValueExpression(object) ? static_cast<const TExpression*>(object) : nullptr;
}

// Null passes through, because many tokens have no element and callers hand over token objects
// unchecked. An element of another class throws instead of returning null.
model::TAbsBaseElement* CastToAbsBaseElement(model::TAbsElement* object) {
  if (!object) return nullptr;
  if (model::TAbsBaseElement* b = model::AsBase(object)) return b;
  InvalidCast(object, "TAbsBaseElement");
}

model::TAbsPascalVariable* CastToAbsPascalVariable(model::TAbsElement* object) {
  if (!object) return nullptr;
  if (model::TAbsPascalVariable* v = model::AsPascalVariable(object)) return v;
  InvalidCast(object, "TAbsPascalVariable");
}

// ---- construction -------------------------------------------------------

TExpression::TExpression(TExprArena& arena, const TPendingToken* tokens, std::size_t count, bool is_argument,
                         bool is_bracket)
    : IsBracket(is_bracket), IsArgument(is_argument) {
  // CreateClassified, CreateCopy and CreateSubExpr come here without tokens and set the arrays
  // themselves afterwards.
  if (!tokens) return;
  const std::size_t n = count;
  if (n == 0) return;
  // One block: objects and texts 8-aligned first, the kinds after them.
  auto* block = static_cast<char*>(arena.Allocate(n * (sizeof(model::TAbsElement*) + sizeof(TExprText) + sizeof(E)),
                                                  alignof(TExprText)));
  // The texts begin right behind n pointers, so equal size and alignment keep them aligned for
  // every n. With 8-byte pointers and n = 3 the texts start at byte 24 and the kinds at byte 48.
  static_assert(alignof(model::TAbsElement*) == alignof(TExprText) && sizeof(model::TAbsElement*) == sizeof(TExprText));
  token_objects_ = reinterpret_cast<model::TAbsElement**>(block);
  token_texts_ = reinterpret_cast<TExprText*>(block + n * sizeof(model::TAbsElement*));
  token_kinds_ = reinterpret_cast<E*>(block + n * (sizeof(model::TAbsElement*) + sizeof(TExprText)));
  ClassifyTokens(arena, tokens, n);
}

TExpression* TExpression::CreateFrom(TExprPool& pool, const TPendingToken* tokens, std::size_t count) {
  return pool.Make(tokens, count, false, false);
}

// Shares the texts and kinds of an expression classified before and takes only the objects from
// the caller, which saves a second pass over the tokens. The shared arrays must live as long as
// the new expression, and objects needs one entry for each token of classified.
TExpression* TExpression::CreateClassified(TExprPool& pool, const TExpression& classified,
                                          const TExprArray<model::TAbsElement*>& objects) {
  TExpression* c = pool.Make(nullptr, 0, false, false);
  c->token_texts_ = classified.token_texts_;
  c->token_kinds_ = classified.token_kinds_;
  // The array is taken over, not copied, and is written in spite of the const parameter:
  // AttachElement fills entries and SubstituteOrdinal clears them.
  c->token_objects_ = const_cast<model::TAbsElement**>(objects.begin());
  c->token_count_ = classified.token_count_;
  return c;
}

// Copies tokens and operands in depth, so that values substituted in a variant leave the source
// expression as it was. Parent, sub-expressions and variants are not taken over; without a parent,
// Evaluate writes no result back.
TExpression* TExpression::CreateCopy(TExprPool& pool, const TExpression& s) {
  TExpression* c = pool.Make(nullptr, 0, false, false);
  TExprArena& arena = pool.Arena();
  c->IsArgument = s.IsArgument;
  c->IsBracket = s.IsBracket;
  c->Location = s.Location;
  c->Owner = s.Owner;
  c->StartWork(pool);
  c->W().OperandElements = TExprArray<model::TAbsElement*>::Copy(arena, s.W().OperandElements);
  c->W().OperandTexts = TExprArray<std::string_view>::Copy(arena, s.W().OperandTexts);
  c->W().OperandKinds = TExprTokenArray::Copy(arena, s.W().OperandKinds);
  c->token_objects_ = TExprArray<model::TAbsElement*>::Copy(arena, s.token_objects_, s.token_count_).begin();
  c->token_texts_ = TExprArray<TExprText>::Copy(arena, s.token_texts_, s.token_count_).begin();
  c->token_kinds_ = TExprTokenArray::Copy(arena, s.token_kinds_, s.token_count_).begin();
  c->token_count_ = s.token_count_;
  c->Structure = s.Structure;
  c->Context = s.Context;
  // Process starts no fresh operands for a copy, which would wipe out the substituted values, and
  // builds neither sub-expressions nor variants for it, so variants do not breed further variants.
  c->IsCopy = true;
  return c;
}

// One pass over the pending tokens: each kept token's text, element and
// kind are stored in place, an empty text and the second half of a joined
// comparison are left out.
void TExpression::ClassifyTokens(TExprArena& arena, const TPendingToken* tokens, std::size_t n) {
  TExprText* texts = token_texts_;
  model::TAbsElement** objects = token_objects_;
  E* kinds = token_kinds_;
  // Open parentheses on a stack buffer: nesting past it is rare.
  E open_buffer[64];
  std::vector<E> open_heap;
  std::size_t open = 0;
  auto push = [&](E k) {
    if (open < std::size(open_buffer)) {
      open_buffer[open] = k;
    } else {
      // The entry with index 64 is the first on the heap: open is 64, the vector grows to 1 and
      // the kind goes to place 0. The vector never shrinks, so popping and pushing again reuses
      // its places.
      if (open_heap.size() < open + 1 - std::size(open_buffer)) open_heap.resize(open + 1 - std::size(open_buffer));
      open_heap[open - std::size(open_buffer)] = k;
    }
    ++open;
  };
  auto pop = [&]() {
    // The caller checks that something is open; popping at zero would wrap the unsigned counter.
    --open;
    return open < std::size(open_buffer) ? open_buffer[open] : open_heap[open - std::size(open_buffer)];
  };
  bool after_identifier = false;
  std::size_t w = 0;  // where the next kept token goes
  for (std::size_t i = 0; i < n; ++i) {
    const TPendingToken& t = tokens[i];
    const std::string_view text = t.Text;
    if (text.empty()) continue;
    // A kind that depends on the neighbours arrives as etUndetermined and is settled in the
    // branches below; any other kind is taken as it is.
    E k = t.Kind;  // StrToToken of the text
    TExprText kept;
    if (k != E::etUndetermined) {
      after_identifier = (k == E::etSymbol);
      kept = TExprText::Make(arena, text);
    } else if (text == "(") {
      // A parenthesis after a name opens a call: in "Foo(" it becomes etFuncLParen. In "2 * (" the
      // operator has reset the flag, so it becomes etLeftParen.
      k = after_identifier ? E::etFuncLParen : E::etLeftParen;
      push(k);
      kept = TExprText::Make(arena, text);
    } else if (text == ")") {
      k = E::etRightParen;
      // The closing kind follows from the opening one it matches, so in "Foo((" and its closings
      // the pairs always agree. A closing parenthesis with nothing open stays etRightParen.
      if (open > 0 && pop() != E::etLeftParen) k = E::etFuncRParen;
      kept = TExprText::Make(arena, text);
    } else {
      // The two signs of a comparison arrive as separate tokens, so "A > = B" in tokens becomes
      // three kept tokens, with the object of the first sign. Skipping the second sign keeps it
      // from being classified again as a token of its own.
      const std::string_view next = i + 1 < n ? tokens[i + 1].Text : std::string_view();
      if (text == ">" && next == "=") {
        kept = TExprText::Short(">=");
        k = E::etGreaterOrEqual;
        ++i;
      } else if (text == "<" && next == "=") {
        kept = TExprText::Short("<=");
        k = E::etLessOrEqual;
        ++i;
      } else if (text == "<" && next == ">") {
        kept = TExprText::Short("<>");
        k = E::etNotEqual;
        ++i;
      } else {
        // Whatever else arrives undetermined ends here, and any text but ">" is taken as etLess. A
        // new kind of undetermined token needs a branch of its own above.
        k = text == ">" ? E::etGreater : E::etLess;
        kept = TExprText::Make(arena, text);
      }
    }
    texts[w] = kept;
    objects[w] = t.Object;
    kinds[w] = k;
    ++w;
  }
  // At most one token is kept for each one read, so arrays sized for n suffice; after a skip their
  // tail is unused and must not be read.
  token_count_ = static_cast<std::uint32_t>(w);
}

namespace {
// Lets the const getters answer for an expression that has not been processed yet: they see empty
// arrays instead of following a null pointer.
const TExprWork kNoWork{};
}  // namespace

const TExprWork& TExpression::W() const { return work_ ? *work_ : kNoWork; }
const TExprArray<TExpression*>& TExpression::SubExpressions() const { return W().SubExpressions; }
const TExprArray<TExpression*>& TExpression::Variants() const { return W().Variants; }

// Creates the working data on the first call and keeps it on later ones. It is built inside the
// arena, so nothing here deletes it.
TExprWork& TExpression::StartWork(TExprPool& pool) {
  if (!work_) {
    void* place = pool.Arena().Allocate(sizeof(TExprWork), alignof(TExprWork));
    work_ = new (place) TExprWork();
  }
  // Set on every call, even when the data exists, because texts, sub-expressions and variants made
  // from now on must come from the pool of the current run.
  work_->pool = &pool;
  return *work_;
}

void TExpression::StartOperands(TExprArena& arena) {
  // From here on AttachElement has to update the operands along with the tokens. The operand texts
  // are views of the token texts, not copies, so the token texts must outlive them.
  operands_started_ = true;
  W().OperandTexts = TExprArray<std::string_view>::Sized(arena, TokenTexts().size());
  for (std::size_t i = 0; i < TokenTexts().size(); ++i) W().OperandTexts[i] = TokenTexts()[i];
  W().OperandKinds = TExprTokenArray::Copy(arena, token_kinds_, token_count_);
  W().OperandElements = TExprArray<model::TAbsElement*>::Copy(arena, token_objects_, token_count_);
  // A hexadecimal constant never carries an element among the operands; AttachElement keeps to the
  // same rule.
  for (std::size_t i = 0; i < W().OperandKinds.size(); ++i)
    if (W().OperandKinds[i] == E::etConstHexInteger) W().OperandElements[i] = nullptr;
}

// Fills one token per call, the last one with this name that has no element yet. For "A + A" the
// first call gives the element to the second A and the next call to the first. Without a free
// match nothing changes.
void TExpression::AttachElement(model::TAbsElement* element) {
  if (!element) return;
  const std::string name = element->GetName();
  for (std::size_t i = TokenTexts().size(); i-- > 0;) {
    if (!TokenObjects()[i] && foundation::SameText(TokenTexts()[i], name)) {
      TokenObjects()[i] = element;
      if (work_ && operands_started_ && W().OperandKinds[i] != E::etConstHexInteger)
        W().OperandElements[i] = element;
      return;
    }
  }
}

// ---- texts --------------------------------------------------------------

std::string TExpression::GetDisplayText() const {
  const std::size_t n = TokenTexts().size();
  if (n == 1) return foundation::Trim(TokenTexts()[0]);
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += TokenTexts()[i];
    const E k = TokenKinds()[i];
    const E next = i + 1 < n ? TokenKinds()[i + 1] : E::etNone;
    // In "A is TFoo" the word operator brings the blank before and after it, while "1+2" stays
    // closed up. No blank follows an opening etLeftParen, so "(not A)" does not turn into "( not
    // A)".
    if ((k == E::etSymbol && (next == E::etSymbol || next == E::etLeftParen)) || IsWordOperator(k) ||
        (IsWordOperator(next) && k != E::etLeftParen))
      out += ' ';
  }
  return foundation::Trim(out);
}

// Operands emptied by ClearOperand are passed over, so folded parts leave no double blanks.
std::string TExpression::GetOperandText() const {
  std::string out;
  for (std::string_view t : W().OperandTexts) {
    if (t.empty()) continue;
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

// ---- predicates ---------------------------------------------------------

std::int64_t TExpression::IntValue() const {
  // Zero also stands for "no integer value", so a caller that must tell the two apart has to look
  // at ValueClass.
  if (ValueClass != TValueClass::kInteger) return 0;
  const std::string_view text = ValueText;
  std::int64_t v = 0;
  // The exact conversion comes first, because a double cannot hold every integer above 2^53:
  // 9007199254740993 would lose its last digit.
  if (foundation::TryStrToInt64(text, v)) return v;
  // Evaluate picks kInteger by the operands and not by the result, so the text may have a decimal
  // part. It is cut towards zero: "3.5" gives 3 and "-3.5" gives -3.
  double d = 0;
  // A value outside the 64-bit range has no integer form.
  return ParseDouble(std::string(text), d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

bool TExpression::HasParenthesis() const {
  return std::any_of(TokenKinds().begin(), TokenKinds().end(),
                     [](E k) { return k == E::etFuncLParen || k == E::etLeftParen; });
}
// Asks the operands, unlike HasSymbolToken: once the constant in "N + 1" has been substituted, no
// symbol is left here although the token is still one. Evaluate relies on this to know whether
// everything is resolved.
bool TExpression::HasSymbolOperand() const {
  return std::find(W().OperandKinds.begin(), W().OperandKinds.end(), E::etSymbol) != W().OperandKinds.end();
}
bool TExpression::HasSymbolToken() const {
  return std::find(TokenKinds().begin(), TokenKinds().end(), E::etSymbol) != TokenKinds().end();
}
bool TExpression::HasFloatConst() const {
  return std::find(W().OperandKinds.begin(), W().OperandKinds.end(), E::etConstFloat) != W().OperandKinds.end();
}
TExprToken TExpression::FindComparison() const {
  for (E k : W().OperandKinds)
    if (IsComparisonToken(k)) return k;
  return E::etNone;
}
// Parentheses are not accepted, so RemoveFoldedOperands has to come first. No operands at all also
// gives true.
bool TExpression::IsBooleanExpression() const {
  return std::all_of(W().OperandKinds.begin(), W().OperandKinds.end(), [](E k) {
    return k == E::etNone || k == E::etAnd || k == E::etConstBoolean || k == E::etNot || k == E::etOr ||
           k == E::etXor;
  });
}
// Accepts comparison signs and the word operators that also work on the bits of integers, so
// Evaluate has to look for a comparison first. A boolean constant is not accepted, which sends
// "True and False" on to IsBooleanExpression.
bool TExpression::IsNumericExpression() const {
  return std::all_of(W().OperandKinds.begin(), W().OperandKinds.end(), [](E k) {
    switch (k) {
      case E::etNone: case E::etAnd: case E::etConstFloat: case E::etConstHexInteger: case E::etConstInteger:
      case E::etDiv: case E::etEqual: case E::etGreater: case E::etGreaterOrEqual: case E::etIntegerDiv:
      case E::etLeftParen: case E::etLess: case E::etLessOrEqual: case E::etMinus: case E::etModulus:
      case E::etMultiply: case E::etNot: case E::etNotEqual: case E::etOr: case E::etPlus: case E::etRightParen:
      case E::etShl: case E::etShr: case E::etXor:
        return true;
      default:
        return false;
    }
  });
}
bool TExpression::IsSingleString() const {
  return W().OperandKinds.size() == 1 && W().OperandKinds[0] == E::etConstString;
}
bool TExpression::IsEmptySet() const {
  return TokenKinds().size() == 2 && TokenKinds()[0] == E::etLeftBracket && TokenKinds()[1] == E::etRightBracket;
}

// ---- sub-expressions ----------------------------------------------------

TExpression* TExpression::CreateSubExpr(int s, int e, bool is_bracket, bool is_argument, int& arg_counter,
                                        model::TAbsElement*& routine, bool& routine_known) {
  // Both ends are inclusive, so an empty range has e below s. For "Foo()" s is 2 and e is 1: no
  // sub-expression arises and the argument counter stays.
  if (e < s) return nullptr;
  TExprPool& pool = *W().pool;
  TExpression* sub = pool.Make(nullptr, 0, is_argument, is_bracket);
  TExprArena& arena = pool.Arena();
  sub->StartWork(pool).Parent = this;
  // The indexes are places in the parent's operand arrays, where Evaluate puts the result. They
  // hold as long as the parent is not compacted, which happens in its own Evaluate, after its
  // sub-expressions are done.
  sub->W().FirstIndex = s;
  sub->W().LastIndex = e;
  const auto from = static_cast<std::size_t>(s), count = static_cast<std::size_t>(e - s + 1);
  // The parent's tokens are final by now (substitution is done), so the
  // sub-expression views them; its operands are its own.
  sub->W().OperandElements = TExprArray<model::TAbsElement*>::Copy(arena, W().OperandElements.begin() + from, count);
  sub->W().OperandTexts = TExprArray<std::string_view>::Copy(arena, W().OperandTexts.begin() + from, count);
  sub->W().OperandKinds = TExprTokenArray::Copy(arena, W().OperandKinds.begin() + from, count);
  sub->token_objects_ = token_objects_ + from;
  sub->token_texts_ = token_texts_ + from;
  sub->token_kinds_ = token_kinds_ + from;
  sub->token_count_ = static_cast<std::uint32_t>(count);
  sub->Location = Location;
  if (is_argument) {
    sub->Context = ctx::kArgument;
    sub->Level = arg_counter++;
    if (sub->Level > 0) {
      // Later arguments take the routine noted for the first one or else the owner of the list
      // they are split from: in "Foo(A, B)" the group "A, B" belongs to Foo and hands this on to
      // B.
      sub->Owner = routine_known ? routine : Owner;
    } else if (s >= 2) {
      // The range starts right behind the parenthesis, so the routine's name is two tokens before
      // it: in "Foo(A)" s is 2 and Foo is token 0.
      routine = TokenObjects()[static_cast<std::size_t>(s - 2)];
      routine_known = true;
      sub->Owner = routine;
    }
  } else if (is_bracket) {
    sub->Context = ctx::kBracket;
    if (!TokenObjects().empty()) sub->Owner = TokenObjects()[0];
  } else {
    sub->Context = Context;
  }
  W().SubExpressions.Append(arena, sub);
  return sub;
}

// Groups go before commas, and commas before comparisons; a comma or comparison inside a group
// waits until that group is processed itself. Each piece lacks at least one bracket or separator
// of its parent, so the recursion through Process ends. "A[I] = 3" gives the pieces "I" and "3",
// tokens 2 and 5.
void TExpression::BuildSubExpressions() {
  const int n = TokenCount();
  int arg_counter = 0;
  model::TAbsElement* routine = nullptr;
  bool routine_known = false;
  // One pass tells which split applies.
  bool grouped = false, has_comma = false, has_comparison = false;
  for (E k : TokenKinds()) {
    grouped = grouped || IsOpening(k);
    has_comma = has_comma || k == E::etComma;
    has_comparison = has_comparison || IsComparisonToken(k);
  }
  if (grouped) {
    int depth = 0, s = 0, indexed = -1;
    for (int i = 0; i < n; ++i) {
      const E k = TokenKinds()[static_cast<std::size_t>(i)];
      if (IsOpening(k)) {
        // Only an outermost opening moves the start, so nested groups stay inside the piece of the
        // outer one.
        if (depth == 0) s = i + 1;
        // Set anew at each opening of any depth, so the last one decides: "A[I]" leaves the index
        // of A, while "A[Foo(I)]" ends with -1.
        indexed = (k == E::etLeftBracket && i > 0 && TokenKinds()[static_cast<std::size_t>(i - 1)] == E::etSymbol)
                      ? i - 1
                      : -1;
        ++depth;
      } else if (IsClosing(k)) {
        if (depth > 0) --depth;
        if (depth == 0) {
          CreateSubExpr(s, i - 1, k == E::etRightBracket, k == E::etFuncRParen, arg_counter, routine, routine_known);
          s = i + 1;
        }
      } else if (depth == 0 && IsComparisonToken(k)) {
        s = i + 1;
      }
    }
    while (s < n - 1 && IsOperatorToken(TokenKinds()[static_cast<std::size_t>(s)])) ++s;
    // The tail begins after the last group and the operators behind it: in "Foo(A) + B" the loop
    // steps over the plus and the tail is B alone. When the group ends the expression, s equals n
    // and no tail is created.
    TExpression* last = CreateSubExpr(s, n - 1, false, false, arg_counter, routine, routine_known);
    if (last && indexed >= 0 && manager_may_link_) {
      if (model::TAbsBaseElement* v = CastToAbsBaseElement(TokenObjects()[static_cast<std::size_t>(indexed)])) {
        if (TCodeReferenceList* refs = v->GetReferences()) {
          for (int r = 0; r < refs->GetCount(); ++r) {
            TCodeReference& ref = refs->GetReference(r);
            if (TCodeLocation::Equal(ref.Location, last->Location) && !ref.HasObjects()) {
              // The first reference at this location without an object gets the tail expression as
              // its value. That expression lives in the pool, so the link is noted there for
              // Unlink or LeaveLinks to find.
              ref.Objects = last;
              W().pool->NoteLink(ref);
              break;
            }
          }
        }
      }
    }
    return;
  }
  if (has_comma)
    SplitLoop(true);
  else if (has_comparison)
    SplitLoop(false);
}

// Cuts at each separator, which belongs to neither piece. "A, B + 1, C" gives the tokens 0 to 0, 2
// to 4 and 6 to 6, as arguments with the levels 0, 1 and 2; the sides of a comparison are no
// arguments and keep the context of the parent.
void TExpression::SplitLoop(bool at_commas) {
  const int n = TokenCount();
  int arg_counter = 0;
  model::TAbsElement* routine = nullptr;
  bool routine_known = false;
  int s = 0;
  for (int i = 0; i < n; ++i) {
    const E k = TokenKinds()[static_cast<std::size_t>(i)];
    if (at_commas ? k == E::etComma : IsComparisonToken(k)) {
      CreateSubExpr(s, i - 1, false, at_commas, arg_counter, routine, routine_known);
      s = i + 1;
    }
  }
  while (s < n - 1 && IsOperatorToken(TokenKinds()[static_cast<std::size_t>(s)])) ++s;
  // Operators at the head of the last piece are left out of it but stay among the parent's
  // operands, so they still count when the parent is evaluated.
  CreateSubExpr(s, n - 1, false, at_commas, arg_counter, routine, routine_known);
}

// ---- substitution -------------------------------------------------------

void TExpression::SubstituteOrdinal(const model::TAbsElement* element, int i, std::uint64_t n) {
  // Operand texts are mere views, so the digits need a home in the pool; the temporary string is
  // gone after this line.
  const std::string_view text = W().pool->Keep(std::to_string(n));
  for (std::size_t j = static_cast<std::size_t>(i); j < TokenObjects().size(); ++j) {
    if (TokenObjects()[j] != element) continue;
    W().OperandElements[j] = TokenObjects()[j];
    W().OperandTexts[j] = text;
    W().OperandKinds[j] = E::etConstInteger;
    // The operand keeps the element, copied above, but the token loses it, so SubstituteConstants
    // does not come across later uses of the same constant again.
    TokenObjects()[j] = nullptr;
  }
}

void TExpression::SubstituteValue(const model::TAbsElement* element, int i, const TExpression* value) {
  // With no known value the operand stays a symbol and the expression unresolved.
  if (!value) return;
  for (std::size_t j = static_cast<std::size_t>(i); j < TokenObjects().size(); ++j) {
    if (TokenObjects()[j] != element) continue;
    W().OperandElements[j] = TokenObjects()[j];
    // The text is a view into the other expression, which must therefore outlive these operands.
    // If Evaluate could not resolve that one, its kind is etSymbol, so this expression stays
    // unresolved too.
    W().OperandTexts[j] = value->ValueText;
    W().OperandKinds[j] = value->ValueKind;
  }
}

void TExpression::SubstituteConstants() {
  for (std::size_t i = 0; i < TokenObjects().size(); ++i) {
    model::TAbsElement* obj = TokenObjects()[i];
    if (!obj || obj->GetClass() != model::TElementClass::kConstant) continue;
    auto* c = static_cast<model::TPascalConstant*>(obj);
    // A typed constant is left to SubstituteVariableValues, which treats integer ones like
    // variables and looks for the last set.
    if (c->IsTyped()) continue;
    // An enumeration constant has no value expression of its own, so its ordinal takes its place;
    // other constants use their first value element, if they have one.
    if (c->IsEnumConst())
      SubstituteOrdinal(c, static_cast<int>(i), c->GetOrdinalValue());
    else if (c->GetValueElementCount() > 0)
      SubstituteValue(c, static_cast<int>(i), AsValueExpression(c->GetValueElement(0), W().manager));
  }
}

// Tells whether every change of v is visible as a set in the subprogram around at. A set in
// another subprogram, such as a nested one, or a taken address means the value may change by a
// call or through a pointer. Deleted references do not count, and a local without references
// passes.
bool ChangesOnlyInRoutine(const model::TAbsBaseElement& v, TCodeLocation at, const model::TCodeStructures& structures) {
  if (v.GetScopeCode() != model::Code(model::TScopeCode::kLocal)) return false;
  const TCodeReferenceList* refs = v.GetReferences();
  if (!refs) return true;
  for (const TCodeReference& r : *refs) {
    if (r.IsDeleted()) continue;
    if (r.Has(source::TCodeReferenceKind::kAddressTaken)) return false;
    if (r.IsSet() && !structures.SameSubprog(r.Location, at)) return false;
  }
  return true;
}

namespace {

// Whether the value a variable was last given before a place in its routine
// is the value it has there: not in a loop, where a later turn's set comes
// before.
bool ValueCanBeKnown(const model::TAbsBaseElement& v, TCodeLocation at, const model::TCodeStructures& structures) {
  return !structures.LocInLoop(at) && ChangesOnlyInRoutine(v, at, structures);
}

}  // namespace

void TExpression::SubstituteVariableValues() {
  if (!W().Structures) return;  // needs the subprogram bodies of the run
  for (std::size_t i = 0; i < TokenObjects().size(); ++i) {
    model::TAbsBaseElement* v = CastToAbsBaseElement(TokenObjects()[i]);
    if (!v) continue;
    model::TAbsPascalVariable* pv = model::AsPascalVariable(v);
    const bool integer = v->IsIntegerVariable() || (pv && pv->IsIntegerTypedConst());
    // Other variables, such as strings, stay symbols, so an expression that uses them is not
    // evaluated.
    if (!pv || !(integer || v->IsPointerVariable() || v->IsEnumVariable())) continue;
    const int c = v->IndexOfReferenceAt(Location);
    if (c < 0) continue;
    const TCodeReferenceList* refs = v->GetReferences();
    const TCodeReference& at = refs->GetReference(c);
    // Inc and Dec change the variable itself, so here it must remain a variable and not become a
    // number.
    if (integer && (at.IsIncArgument() || at.IsDecArgument())) continue;
    const int d = pv->FindPreviousSet(c);
    if (d < 0) continue;
    const TCodeReference& set = refs->GetReference(d);
    // The walk over every reference last: the cheaper tests decide most.
    if (set.HasObjects() && !set.IsInConditional() && W().Structures->SameSubprog(set.Location, Location) &&
        ValueCanBeKnown(*v, Location, *W().Structures))
      SubstituteValue(v, static_cast<int>(i), AsValueExpression(set.Objects, W().manager));
  }
}

// Empties the place instead of removing it, since sub-expressions still to be evaluated write to
// fixed indexes. RemoveFoldedOperands closes the gaps later.
void TExpression::ClearOperand(int i) {
  const auto u = static_cast<std::size_t>(i);
  W().OperandElements[u] = nullptr;
  W().OperandTexts[u] = {};
  W().OperandKinds[u] = E::etNone;
}

// One pass over the three arrays: removing one operand at a time moved the
// rest of each array along every time, quadratic in a long constant.
void TExpression::RemoveFoldedOperands() {
  TExprWork& w = W();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < w.OperandKinds.size(); ++i) {
    const E k = w.OperandKinds[i];
    if (k == E::etNone || k == E::etFuncLParen || k == E::etFuncRParen || k == E::etLeftParen || k == E::etRightParen)
      continue;
    // kept is never ahead of i, so no operand is overwritten before it was read. For "(2 + 3)" the
    // sub-expression has left a 5 and two empty places between the parentheses, and a single
    // operand remains.
    if (kept != i) {
      w.OperandElements[kept] = w.OperandElements[i];
      w.OperandTexts[kept] = w.OperandTexts[i];
      w.OperandKinds[kept] = k;
    }
    ++kept;
  }
  w.OperandElements.Shrink(kept);
  w.OperandTexts.Shrink(kept);
  w.OperandKinds.Shrink(kept);
}

namespace {
// Next operand of the kind at or after from; -1 when none.
// The intrinsics whose calls on constants are replaced by their values.
enum class TIntrinsic { kOrd, kAssigned, kLength };

int NextOperand(const TExprTokenArray& kinds, int from, E kind) {
  for (int i = std::max(from, 0); i < static_cast<int>(kinds.size()); ++i)
    if (kinds[static_cast<std::size_t>(i)] == kind) return i;
  return -1;
}
}  // namespace

// Relies on the sub-expressions having been evaluated, so an argument has shrunk to one constant.
// In "Ord(65)" the constant is operand 2 and the closing parenthesis operand 3; the name's place
// takes 65 and operands 1 to 3 are emptied.
void TExpression::ApplyIntrinsics() {
  auto evaluate = [this](TExpression& x) {
    for (int i = 0; i < static_cast<int>(x.W().OperandKinds.size()); ++i) {
      const model::TAbsElement* el = x.W().OperandElements[static_cast<std::size_t>(i)];
      if (!el) continue;
      // The flag tests before the name, which is built: most elements are no
      // predefined function.
      const model::TAbsBaseElement* b = model::AsBase(el);
      if (!b || !b->IsPredefined() || !b->IsFunction()) continue;
      const std::string name = b->GetName();
      E searched;
      TIntrinsic which;
      if (foundation::SameText(name, "Ord")) {
        searched = E::etConstInteger, which = TIntrinsic::kOrd;
      } else if (foundation::SameText(name, "Assigned")) {
        searched = E::etNil, which = TIntrinsic::kAssigned;
      } else if (foundation::SameText(name, "Length")) {
        searched = E::etConstString, which = TIntrinsic::kLength;
      } else {
        continue;
      }
      const int j = NextOperand(x.W().OperandKinds, i + 1, searched);
      if (j < 0) continue;
      const int k = NextOperand(x.W().OperandKinds, j + 1, E::etFuncRParen);
      std::string_view text;
      E kind;
      if (which == TIntrinsic::kOrd && k >= 0 && j < k) {
        text = x.W().OperandTexts[static_cast<std::size_t>(j)], kind = E::etConstInteger;
      } else if (which == TIntrinsic::kAssigned && k == j + 1) {
        text = "False", kind = E::etConstBoolean;
      } else if (which == TIntrinsic::kLength && k >= 0) {
        // The operand text includes the two quotes, so 'abc' has size 5 and length 3. The test
        // keeps a shorter text from wrapping below zero.
        const std::size_t len = x.W().OperandTexts[static_cast<std::size_t>(j)].size();
        text = W().pool->Keep(std::to_string(len >= 2 ? len - 2 : 0)), kind = E::etConstInteger;
      } else {
        continue;
      }
      x.W().OperandElements[static_cast<std::size_t>(i)] = nullptr;
      x.W().OperandTexts[static_cast<std::size_t>(i)] = text;
      x.W().OperandKinds[static_cast<std::size_t>(i)] = kind;
      for (int c = i + 1; c <= k; ++c) x.ClearOperand(c);
    }
  };
  if (W().Variants.empty()) {
    evaluate(*this);
  } else {
    for (TExpression* v : W().Variants) evaluate(*v);
  }
}

// ---- code paths ---------------------------------------------------------

void TExpression::HandleMainPath(const std::vector<std::pair<model::TAbsBaseElement*, int>>& candidates) {
  // Builds the variant for the way past all branches: each candidate takes the value of its last
  // unconditional set before this place. Where that set has no value expression, the candidate
  // stays a symbol and the variant unresolved.
  TExpression* variant = CreateCopy(*W().pool, *this);
  for (const auto& [element, token] : candidates) {
    const int c = element->IndexOfReferenceAt(Location);
    const int l = element->FindLastUnconditionalSet(c - 1);
    if (l < 0) continue;
    const TCodeReference& set = element->GetReferences()->GetReference(l);
    if (set.HasObjects()) variant->SubstituteValue(element, token, AsValueExpression(set.Objects, W().manager));
  }
  W().Variants.Append(W().pool->Arena(), variant);
}

// Makes one variant for each code path that matters to the variables used here, so that checks see
// the values they can have together. All candidates of a variant are taken from the same path;
// combining values of different paths would give states that cannot occur.
void TExpression::BuildPathVariants(model::TCodePathsHandler& paths) {
  std::vector<std::pair<model::TAbsBaseElement*, int>> candidates;
  std::vector<const model::TAbsBaseElement*> elements;
  for (std::size_t i = 0; i < TokenObjects().size(); ++i) {
    model::TAbsBaseElement* v = CastToAbsBaseElement(TokenObjects()[i]);
    if (!v || std::find(elements.begin(), elements.end(), v) != elements.end()) continue;
    if (!(v->IsIntegerVariable() || v->IsEnumVariable()) || v->IsArrayKind()) continue;
    const int c = v->IndexOfReferenceAt(Location);
    // Without an unconditional set there is no value to fall back on when a path does not set the
    // variable. The loop over the paths depends on this test and uses the index without checking
    // it again.
    if (c < 0 || v->FindLastUnconditionalSet(c - 1) < 0) continue;
    candidates.emplace_back(v, static_cast<int>(i));
    elements.push_back(v);
  }
  if (candidates.empty() || !W().Structures) return;
  model::TAbsSubprog* sub = W().Structures->FindSubProgram(Location);
  if (!sub) return;
  // The raw paths are kept in the handler for the whole subprogram, so expressions of the same one
  // share them; they are collected anew only when the subprogram changes.
  if (paths.GetSubprogram() != sub) {
    paths.ClearRawPaths();
    paths.CollectRawPaths(*W().Structures, sub->GetBodyLocation(), sub->GetBodyEndLocation());
    paths.SetSubprogram(sub);
  }
  paths.SelectPathsByElements(elements);
  paths.ExpandPaths();
  const std::vector<model::TCodePath>& work = paths.GetPaths();
  if (work.empty()) {
    HandleMainPath(candidates);
  } else {
    if (!paths.HasTopLevelBranch()) HandleMainPath(candidates);
    for (const model::TCodePath& p : work) {
      TExpression* variant = CreateCopy(*W().pool, *this);
      for (const auto& [element, token] : candidates) {
        const TCodeReferenceList* refs = element->GetReferences();
        const int c = element->IndexOfReferenceAt(Location);
        const int l = element->FindLastUnconditionalSet(c - 1);
        const TCodeReference& last_set = refs->GetReference(l);
        const TCodeReference* q = nullptr;
        // An unconditional set behind the end of the path replaces whatever the path has set.
        if (TCodeLocation::GreaterThan(last_set.Location, p.GetEndLocation())) {
          q = &last_set;
        } else {
          // Walks back from this use to the last unconditional set, so the latest set inside the
          // path wins. With "I := 1; if B then I := 2", the path through the branch gives 2.
          for (int r = c; r >= l && !q; --r) {
            const TCodeReference& ref = refs->GetReference(r);
            if (ref.IsSet() && ref.HasObjects() && p.ContainsLocation(ref.Location)) q = &ref;
          }
          // The path sets nothing, but it starts after the unconditional set, so that value still
          // holds: 1 in the example above. In any other case q stays null and the variable a
          // symbol.
          if (!q && TCodeLocation::GreaterThan(p.GetStartLocation(), last_set.Location)) q = &last_set;
        }
        if (q && q->HasObjects()) variant->SubstituteValue(element, token, AsValueExpression(q->Objects, W().manager));
      }
      W().Variants.Append(W().pool->Arena(), variant);
    }
  }
  // Drops only the selection made for this expression; the raw paths stay for the next one in the
  // subprogram.
  paths.ClearWorkPaths();
}

// ---- evaluation ---------------------------------------------------------

std::string EvaluateComparison(TExprToken op, const std::string& text) {
  // Splits the text at the first place where the operator occurs and works out each side on its
  // own, so "2 + 3 > 4" compares 5 with 4 and gives "True". An empty result means that the
  // comparison could not be decided.
  const std::string o = GetRealExprTokenStr(op);
  const std::string upper = foundation::UpperCase(text);
  const std::size_t at = upper.find(foundation::UpperCase(o));
  std::string left = at == std::string::npos ? text : text.substr(0, at);
  std::string right = at == std::string::npos ? std::string() : text.substr(at + o.size());
  left = foundation::Trim(left);
  right = foundation::Trim(right);
  bool failed = false;
  left = foundation::EvaluateExprAsText(left, failed);
  if (failed) return {};
  right = foundation::EvaluateExprAsText(right, failed);
  if (failed) return {};
  if (left.empty() || right.empty()) return {};
  int c = 0;
  // One decimal point on either side is enough to compare both as floating-point numbers.
  if (left.find('.') != std::string::npos || right.find('.') != std::string::npos) {
    double a = 0, b = 0;
    if (!ParseDouble(left, a) || !ParseDouble(right, b)) return {};
    c = a < b ? -1 : a > b ? 1 : 0;
  } else if (IsDigitsBlanksDots(left) && IsDigitsBlanksDots(right)) {
    int a = 0, b = 0;
    // A number that does not fit an int leaves the comparison undecided instead of comparing a
    // cut-off value.
    if (!foundation::TryStrToInt(foundation::Trim(left), a) || !foundation::TryStrToInt(foundation::Trim(right), b))
      return {};
    c = a < b ? -1 : a > b ? 1 : 0;
  } else {
    if (op != E::etEqual && op != E::etNotEqual) return "False";
    c = foundation::SameText(left, right) ? 0 : 1;
  }
  return Compare(op, c) ? "True" : "False";
}

// Works out the value from the operands, writes it into the parent and then runs the checks.
// Sub-expressions must be done before, since their results are among the operands. An expression
// without tokens returns at once and leaves its parent alone.
void TExpression::Evaluate(int index, const TExprCommentLists* lists, bool is_last, const TExprManager* manager) {
  if (TokenKinds().empty()) return;
  // The mark of an unresolved value, which stays unless a case below replaces it. Written into the
  // parent as etSymbol, it keeps the parent from being evaluated as well.
  ValueText = TExprText::Short("x");
  ValueKind = E::etSymbol;
  ValueClass = TValueClass::kNone;
  if (!HasSymbolOperand()) {
    // The operand text without parentheses, trimmed, in one buffer: removing
    // them keeps the blanks at either end where the trim finds them.
    std::string t;
    // Parentheses can go without harm to the precedence, because each group is by now a single
    // value: in "(2 + 3) * 4" the operands read 5 * 4. A group that could not be resolved is a
    // symbol and does not get this far.
    for (std::string_view o : W().OperandTexts) {
      if (o.empty()) continue;
      if (!t.empty()) t += ' ';
      for (char c : o)
        if (c != '(' && c != ')') t += c;
    }
    t = foundation::Trim(t);
    if (!t.empty() && t != "[ ]") {
      // The cases below count operands and look at their kinds, so empty places and parentheses
      // have to go first. The text t was built before this and is not affected.
      RemoveFoldedOperands();
      // The order of the cases matters: IsNumericExpression accepts comparison signs too and would
      // otherwise take "2 > 1" as a number.
      const E comparison = FindComparison();
      if (W().OperandKinds.size() == 1 && W().OperandKinds[0] == E::etNil) {
        ValueKind = E::etNil, ValueText = W().pool->KeepText(t), ValueClass = TValueClass::kNil;
      } else if (comparison != E::etNone) {
        ValueKind = E::etConstBoolean, ValueText = W().pool->KeepText(EvaluateComparison(comparison, t));
        ValueClass = TValueClass::kBoolean;
      } else if (IsNumericExpression()) {
        std::int64_t v = 0;
        // Applies to a lone hexadecimal constant only, which becomes decimal: "$FF" gives "255".
        // One that does not fit 64 bits goes on to the general evaluator.
        const bool hex = t.size() > 1 && t[0] == '$' &&
                         std::all_of(t.begin() + 1, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (hex && foundation::TryStrToInt64(t, v)) {
          ValueText = W().pool->KeepText(std::to_string(v)), ValueKind = E::etConstInteger;
          ValueClass = TValueClass::kInteger;
        } else {
          bool failed = false;
          const std::string r = foundation::EvaluateExprAsText(t, failed);
          // An infinite or undefined result is no usable constant, so the value remains the
          // unresolved "x".
          if (!failed && !foundation::SameText(r, "INF") && !foundation::SameText(r, "-INF") &&
              !foundation::SameText(r, "NAN") && !foundation::SameText(r, "-NAN")) {
            ValueText = W().pool->KeepText(r);
            if (HasFloatConst()) {
              ValueKind = E::etConstFloat, ValueClass = TValueClass::kFloat;
            } else {
              ValueKind = E::etConstInteger, ValueClass = TValueClass::kInteger;
            }
          }
        }
      } else if (IsBooleanExpression()) {
        bool value = false;
        if (EvaluateBoolWords(t, value)) {
          ValueText = TExprText::Short(value ? "True" : "False"), ValueKind = E::etConstBoolean;
          ValueClass = TValueClass::kBoolean;
        }
      } else if (IsSingleString()) {
        ValueText = TokenTexts()[0], ValueKind = E::etConstString, ValueClass = TValueClass::kString;
      }
    }
  }
  if (Parent()) {
    const int first = W().FirstIndex, last = W().LastIndex;
    const auto f = static_cast<std::size_t>(first);
    // The value takes the first place of the range and the others are emptied, so the parent's
    // indexes do not shift. For "2 + 3" at operands 1 to 3, place 1 becomes 5 and places 2 and 3
    // are cleared.
    if (f < Parent()->W().OperandKinds.size()) {
      Parent()->W().OperandElements[f] = nullptr;
      Parent()->W().OperandTexts[f] = ValueText;
      Parent()->W().OperandKinds[f] = ValueKind;
      for (int i = first + 1; i <= last && i < static_cast<int>(Parent()->W().OperandKinds.size()); ++i)
        Parent()->ClearOperand(i);
    }
  }
  if (lists && manager) RunChecks(index, *lists, is_last, *manager);
}

// Substitutes, splits, processes the parts and only then evaluates, because each step reads what
// the one before left in the operands. Sub-expressions and variants go through the same method.
void TExpression::Process(int index, const TExprCommentLists* lists, bool is_last, model::TCodePathsHandler* paths,
                          const model::TCodeStructures* structures, const TExprManager* manager, TExprPool& pool) {
  TExprWork& work = StartWork(pool);
  // Needed before any substitution: without the structures no variable value is looked up, and
  // without the manager no value expression is recognised.
  work.Structures = structures;
  work.manager = manager;
  // A collected expression gets its working copy only now, in the
  // processing pool, which goes when its work item ends.
  if (!Parent() && !IsCopy && !operands_started_) StartOperands(pool.Arena());
  // A sub-expression's operands are copied from its parent's after the
  // parent's substitution, which covered its tokens at the same place; its
  // tokens are the parent's, which it must not write.
  if (!Parent()) {
    SubstituteConstants();
    SubstituteVariableValues();
  }
  if (!IsCopy) {
    const bool variants_wanted = manager && (manager->GetSwitches() & sw::kIndexError) != 0 &&
                                 (Context == ctx::kCaseSelector || Context == ctx::kAssignedValue ||
                                  Context == ctx::kBracket);
    // Comes after the substitution and before the split, so each variant starts with the known
    // values filled in but nothing folded yet.
    if (variants_wanted && paths) BuildPathVariants(*paths);
    // Without comment lists the run must not leave links in the code references.
    manager_may_link_ = lists != nullptr;
    BuildSubExpressions();
    // Goes from the last piece to the first, so the one marked as last is processed first. The
    // order does not disturb the results, as each piece writes only to its own range of the
    // parent.
    for (std::size_t i = W().SubExpressions.size(); i-- > 0;)
      W().SubExpressions[i]->Process(index, lists, i + 1 == W().SubExpressions.size(), paths, structures, manager, pool);
    for (TExpression* v : W().Variants) v->Process(index, lists, false, paths, structures, manager, pool);
  }
  // Has to come between the parts and the evaluation: it needs their constants, and a function
  // name left as a symbol would keep Evaluate from finding a value.
  ApplyIntrinsics();
  Evaluate(index, lists, is_last, manager);
}

}  // namespace analysis
