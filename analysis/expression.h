// One source expression as the expression analysis sees it: the collected
// tokens, classified into expression token kinds, with the elements the
// identifiers resolved to. Processing splits it into sub-expressions,
// replaces constants and known variable values, optionally makes one
// variant per code path, computes its value where it is constant and runs
// the checks (expression_checks.cpp).
//
// Two parallel triples: the tokens as collected (texts and kinds never
// change after construction, so other threads may read them while this
// expression is processed) and the operands, the working copy that
// substitution and the collapse of sub-expressions rewrite. A
// sub-expression's tokens are a view of its parent's; its operands are its
// own. Texts are views, not ids (the analysis runs on several threads and
// must not add to the interning tables), into memory that lives until the
// manager's Clear: the collected texts are in the manager's pool, a text
// processing computes is in the pool of the thread that computed it, and
// the rest are literals.
//
// Ownership: every expression lives in a TExprPool (below) with its arrays;
// sub-expressions and variants come from the pool of the thread that
// processes their expression. The collected expressions' pool lives until
// the manager's Clear; the processing pools go with ReleaseProcessing, once
// the findings are made. One thread processes one expression.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/expression_arena.h"
#include "analysis/expression_comments.h"
#include "analysis/expression_tokens.h"
#include "model/code_elements.h"
#include "model/code_paths.h"
#include "model/code_structures.h"

namespace analysis {

class TExprManager;
class TExprPool;
class TExpression;

// The class of an expression's computed value.
enum class TValueClass : std::uint8_t { kNone = 0, kBoolean = 1, kFloat = 2, kInteger = 3, kNil = 4, kString = 5 };

// A pending token of an expression: its text, the element it resolves to
// (or nullptr) and StrToToken of the text. The texts are views the list's
// maker keeps alive for the run. One record a token: the feed stores one.
struct TPendingToken {
  std::string_view Text;
  model::TAbsElement* Object = nullptr;
  TExprToken Kind = TExprToken::etNone;
};
using TExprTokenArray = TExprArray<TExprToken>;

// Context codes: where an expression stands.
namespace ctx {
inline constexpr int kOther = 0;
inline constexpr int kCaseSelector = 3;
inline constexpr int kAssignedValue = 4;
inline constexpr int kForStart = 5;
inline constexpr int kIfCondition = 8;
inline constexpr int kBracket = 9;
inline constexpr int kArgument = 10;
inline constexpr int kForEnd = 11;
inline constexpr int kWhileCondition = 12;
inline constexpr int kUntilCondition = 13;
}  // namespace ctx

// The working state of one expression's processing: its operands (the
// working copy of its tokens), its parts and what processing reads.
struct TExprWork {
  TExprArray<TExpression*> SubExpressions;
  TExprArray<model::TAbsElement*> OperandElements;
  TExprArray<std::string_view> OperandTexts;
  TExprTokenArray OperandKinds;
  TExprArray<TExpression*> Variants;
  const model::TCodeStructures* Structures = nullptr;
  const TExprManager* manager = nullptr;
  TExprPool* pool = nullptr;
  // A sub-expression's parent (collected expressions and variants have
  // none, so they keep no pointer for it).
  TExpression* Parent = nullptr;
  // A sub-expression's place in its parent's tokens.
  int FirstIndex = 0, LastIndex = 0;
};

class TExpression {
 public:
  // No parent, the tokens, all flags and indexes 0.
  static TExpression* CreateFrom(TExprPool& pool, const TPendingToken* tokens, std::size_t count);
  // The arrays draw on arena.
  TExpression(TExprArena& arena, const TPendingToken* tokens, std::size_t count, bool is_argument, bool is_bracket);
  // A path variant of source.
  static TExpression* CreateCopy(TExprPool& pool, const TExpression& source);
  // The tokens of classified (an expression of the same pool's lifetime):
  // its texts and kinds, shared, and objects, the token objects as
  // classified, of the same count; no second classification.
  static TExpression* CreateClassified(TExprPool& pool, const TExpression& classified,
                                       const TExprArray<model::TAbsElement*>& objects);
  TExpression(const TExpression&) = delete;
  TExpression& operator=(const TExpression&) = delete;

  // Gives element to the last token without one whose text is its name.
  void AttachElement(model::TAbsElement* element);
  std::string GetDisplayText() const;
  std::string GetOperandText() const;
  int TokenCount() const { return static_cast<int>(token_count_); }
  // The tokens as collected (see the top): one count for all three.
  std::span<model::TAbsElement*> TokenObjects() { return {token_objects_, token_count_}; }
  std::span<model::TAbsElement* const> TokenObjects() const { return {token_objects_, token_count_}; }
  std::span<const TExprText> TokenTexts() const { return {token_texts_, token_count_}; }
  std::span<const TExprToken> TokenKinds() const { return {token_kinds_, token_count_}; }

  // The whole processing (index: position in the manager's list). lists
  // may be null (no checks), and so may paths and structures (a value
  // expression evaluated while parsing). manager may be null in tests of
  // the model alone: then no value expression is read. Sub-expressions and
  // variants come from pool, the calling thread's.
  void Process(int index, const TExprCommentLists* lists, bool is_last, model::TCodePathsHandler* paths,
               const model::TCodeStructures* structures, const TExprManager* manager, TExprPool& pool);

  // Predicates on the arrays.
  bool HasParenthesis() const;
  bool HasSymbolOperand() const;
  bool HasSymbolToken() const;
  bool HasFloatConst() const;
  TExprToken FindComparison() const;  // etNone when there is none
  bool IsBooleanExpression() const;
  bool IsNumericExpression() const;
  bool IsSingleString() const;
  bool IsBooleanValue() const { return ValueClass == TValueClass::kBoolean; }
  // The value of an integer expression, read from its value text (0 for
  // other classes): few are asked, so none keeps it beside the text.
  std::int64_t IntValue() const;
  bool IsEmptySet() const;

  // The parts processing makes (empty before it and once it is released).
  const TExprArray<TExpression*>& SubExpressions() const;
  const TExprArray<TExpression*>& Variants() const;
  // The expression this is a part of; nullptr for a collected expression
  // or a variant.
  TExpression* Parent() const { return work_ ? work_->Parent : nullptr; }
  // A sub-expression's first token in its parent's tokens (0 for others).
  int FirstIndex() const { return work_ ? work_->FirstIndex : 0; }
  // Drops the working state; its memory is the processing pool's.
  void ReleaseWork() { work_ = nullptr; }

  // Members by size, the small ones last, so that no padding lies between:
  // a large run holds a few hundred thousand expressions.
  model::TAbsElement* Owner = nullptr;

 private:
  // Three arrays of token_count_ values each, in the arena; a
  // sub-expression's point into its parent's, a classified copy's texts
  // and kinds into the first one's.
  model::TAbsElement** token_objects_ = nullptr;
  TExprText* token_texts_ = nullptr;
  TExprToken* token_kinds_ = nullptr;

 public:
  TExprText ValueText = TExprText::Short("x");
  // An assigned value's target as written, blanks removed; empty for other
  // expressions or when the left side held a comment.
  TExprText TargetText;
  model::TStructure* Structure = nullptr;
  // The innermost control structure around the statement (a top-level
  // expression's; nullptr when none).
  model::TStructure* Enclosing = nullptr;

 private:
  // What only processing reads and writes lies apart, in the processing
  // pool: the collected expressions, kept from the parse to the reports,
  // hold a pointer to it instead (set by Process, by the making of a
  // sub-expression or variant, and cleared by ReleaseWork).
  TExprWork* work_ = nullptr;
  TExprWork& W() { return *work_; }
  // Read without working state: empty parts and operands.
  const TExprWork& W() const;
  TExprWork& StartWork(TExprPool& pool);

 public:
  TCodeLocation Location;

 private:
  std::uint32_t token_count_ = 0;

 public:
  int Level = 0;
  bool IsBracket = false;
  bool IsArgument = false;
  bool IsCopy = false;
  TExprToken ValueKind = TExprToken::etSymbol;
  std::uint8_t Context = 0;
  TValueClass ValueClass = TValueClass::kNone;

 private:
  void ClassifyTokens(TExprArena& arena, const TPendingToken* tokens, std::size_t n);
  void StartOperands(TExprArena& arena);
  void BuildSubExpressions();
  void SplitLoop(bool at_commas);
  TExpression* CreateSubExpr(int s, int e, bool is_bracket, bool is_argument, int& arg_counter,
                             model::TAbsElement*& routine, bool& routine_known);
  void SubstituteConstants();
  void SubstituteOrdinal(const model::TAbsElement* element, int i, std::uint64_t n);
  void SubstituteValue(const model::TAbsElement* element, int i, const TExpression* value);
  void SubstituteVariableValues();
  void ApplyIntrinsics();
  void BuildPathVariants(model::TCodePathsHandler& paths);
  void HandleMainPath(const std::vector<std::pair<model::TAbsBaseElement*, int>>& candidates);
  void Evaluate(int index, const TExprCommentLists* lists, bool is_last, const TExprManager* manager);
  void ClearOperand(int i);
  // Drops the operands folding left empty and the parentheses, in order.
  void RemoveFoldedOperands();

  // The checks (expression_checks.cpp).
  void RunChecks(int index, const TExprCommentLists& lists, bool is_last, const TExprManager& manager);
  void AddComment(const TExprCommentLists& lists, const TExprManager& manager, std::string see_also,
                  TExprCommentKind kind) const;
  void CheckRedundantParentheses(const TExprCommentLists& lists, const TExprManager& manager);
  void CheckMixedOperators(const TExprCommentLists& lists, const TExprManager& manager);
  void CheckFloatComparison(const TExprCommentLists& lists, const TExprManager& manager);
  void CheckConstantCondition(const TExprCommentLists& lists, const TExprManager& manager);
  void CheckOmittableDefault(int index, const TExprCommentLists& lists, const TExprManager& manager);
  void CheckParam(const model::TPascalParameter* param, const TExprCommentLists& lists,
                  const TExprManager& manager);
  bool HasLaterArgument(int index, const TExprManager& manager) const;
  void CheckRepeatedCondition(const TExprCommentLists& lists, const TExprManager& manager);
  void CheckCountLoopBound(int index, const TExprManager& manager);

  bool manager_may_link_ = false;  // a run's processing may link indexed parts to references
  // The operands are made: a collected expression's at the start of its
  // processing, in the processing pool, so the collected ones hold only
  // their tokens from the parse to the reports.
  bool operands_started_ = false;
};

// Owns the expressions one thread makes in a run. They, their arrays and
// the texts kept for them come from one arena and have no destructors:
// Clear ends them all at once. One thread uses a pool at a time.
class TExprPool {
 public:
  TExprPool() = default;
  explicit TExprPool(std::size_t first_block) : arena_(first_block) {}
  // The first block of a pool per work item that keeps only a few texts:
  // a run has thousands of work items.
  static constexpr std::size_t kSmallFirstBlock = 512;
  TExprPool(const TExprPool&) = delete;
  TExprPool& operator=(const TExprPool&) = delete;
  // A new expression whose arrays draw on the arena.
  template <typename... A>
  TExpression* Make(A&&... args) {
    static_assert(std::is_trivially_destructible_v<TExpression>, "Clear runs no destructors");
    void* place = arena_.Allocate(sizeof(TExpression), alignof(TExpression));
    return new (place) TExpression(arena_, std::forward<A>(args)...);
  }
  std::string_view Keep(std::string_view text) { return arena_.Keep(text); }
  TExprText KeepText(std::string_view text) { return TExprText::Make(arena_, arena_.Keep(text)); }
  TExprArena& Arena() { return arena_; }
  // Whether p is an expression, array or text of this pool.
  bool Owns(const void* p) const { return arena_.Owns(p); }
  void Clear() {
    arena_.Release();
    links_.clear();
  }
  // Clear, keeping memory for the next use.
  void Reset() {
    arena_.Reset();
    links_.clear();
  }
  // A reference whose Objects now points at an expression of this pool.
  void NoteLink(source::TCodeReference& reference) { links_.push_back(&reference); }
  // Empties Objects of the noted references that still point into this
  // pool, so that none is left pointing at freed memory once it goes.
  void Unlink();
  // Before the pool goes while others still read links: the noted
  // references that point into it point at kGoneExpression instead (still
  // linked, to no value expression) and are added to gone.
  void LeaveLinks(std::vector<source::TCodeReference*>& gone);
  // What a link to an expression freed early points at; never read through.
  static const char kGoneExpression;

 private:
  TExprArena arena_;
  std::vector<source::TCodeReference*> links_;
};

// "The result of comparing T's two sides": "True", "False" or "" when a
// side cannot be evaluated.
std::string EvaluateComparison(TExprToken op, const std::string& text);

// Checked casts of a token object: the object itself when it is nullptr or
// of the class; otherwise an error "Invalid class typecast; actual type X
// but expected Y.".
model::TAbsElement* CastToAbsElement(model::TAbsElement* object);
model::TAbsBaseElement* CastToAbsBaseElement(model::TAbsElement* object);
model::TAbsPascalVariable* CastToAbsPascalVariable(model::TAbsElement* object);

// Whether only the code of the routine around at changes the variable: a
// local, not set by a nested routine, its address never taken. A field, a
// global or a property may change in any call.
bool ChangesOnlyInRoutine(const model::TAbsBaseElement& v, TCodeLocation at, const model::TCodeStructures& structures);

// The value expression stored in a value element or reference object;
// nullptr when the object is none the manager made (the parser may keep
// other objects there).
const TExpression* AsValueExpression(const void* object, const TExprManager* manager);

}  // namespace analysis
