/*
 * Implements the links and metrics of routines: owner type, parameters, call graph, overload
 * chain, interface implementations and body line counts. Rarely needed data sits in two blocks,
 * Links and Extra, made on first write, and the readers treat a missing block as empty. Methods
 * that change the lists or these blocks call NoteChange first, because a rewind relies on it to
 * know which elements changed; new mutators of this data must do the same.
 */
#include "model/subprograms.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "model/code_elements.h"
#include "model/member_owner_kind.h"
#include "model/text_util.h"

namespace model {

TAbsSubprog::~TAbsSubprog() = default;

void TAbsSubprog::SetOwnerLink(TAbsBaseElement* owner) {
  // Setting the same owner again must not add the method to its type's members twice.
  if (owner == owner_) return;
  LinkOwner(owner);
  if (TPascalType* type = AsType(owner)) {
    // A method's enclosing link is its owner type.
    if (!enclosing_) enclosing_ = type;
    if (IsMemberOwnerKind(type->GetTypeKind(), true)) type->AddMember(this);
  }
}

// The type of the Result element takes precedence; type_element_ serves only routines without one.
TPascalType* TAbsSubprog::GetTypeElement() const {
  return result_ ? result_->GetTypeElement() : type_element_;
}

void TAbsSubprog::AddParam(TPascalParameter* p) {
  NoteChange();
  params_.push_back(p);
}

void TAbsSubprog::ReserveParams(int count) {
  // Does nothing once a block exists, even one too small; push_back grows it as needed.
  if (count <= 0 || params_.HasBlock()) return;
  NoteChange();
  params_.reserve_first(static_cast<std::uint32_t>(count));
}

bool TAbsSubprog::HasDefaultParams() const {
  for (const auto* p : params_)
    if (p->HasDefaultValue()) return true;
  return false;
}

TAbsSubprog::Links& TAbsSubprog::GetLinks() {
  if (!links_) links_ = std::make_unique<Links>();
  return *links_;
}

void TAbsSubprog::LinkAfterOverload(TAbsSubprog* prev) {
  // Clearing a link that was never made must not allocate a Links block.
  if (!prev && !links_) return;
  // The links are owned: a rewind compares them only for noted elements.
  NoteChange();
  GetLinks().prev_overload = prev;
  if (prev) {
    prev->NoteChange();
    prev->GetLinks().next_overload = this;
  }
}

void TAbsSubprog::SetImplementedSubprog(TAbsSubprog* s) {
  if (!s && !links_) return;
  NoteChange();
  GetLinks().implemented = s;
}

void TAbsSubprog::AddImplementingSubprog(TAbsSubprog* s) {
  if (!s) return;
  NoteChange();
  std::unique_ptr<std::vector<TAbsSubprog*>>& list = GetLinks().implementing;
  if (!list) list = std::make_unique<std::vector<TAbsSubprog*>>();
  std::vector<TAbsSubprog*>& implementing = *list;
  // A method already in the list is not added again, so repeated linking is harmless.
  if (std::find(implementing.begin(), implementing.end(), s) == implementing.end()) implementing.push_back(s);
}

void TAbsSubprog::RemoveImplementingSubprog(const TAbsSubprog* s) {
  NoteChange();
  if (links_ && links_->implementing) std::erase(*links_->implementing, s);
}

// The span looks into the stored vector; adding or removing an implementing method can invalidate
// it.
std::span<TAbsSubprog* const> TAbsSubprog::GetImplementingSubprogs() const {
  if (!links_ || !links_->implementing) return {};
  return {links_->implementing->data(), links_->implementing->size()};
}

void TAbsSubprog::AddCallee(TAbsSubprog* callee) {
  if (!callee) return;
  NoteChange();
  // Both ends change, so both are noted before either list is touched.
  callee->NoteChange();
  // The two lists mirror each other, so the shorter one tells whether the
  // pair is known: a routine called from thousands of places is not scanned
  // on every call.
  const std::size_t callees = callees_.size();
  const std::size_t callers = callee->callers_.size();
  // If this has 3 callees and the callee has 5000 callers, only the 3 are compared. This holds
  // only while each pair is entered in both lists.
  const bool known = callees <= callers
                         ? std::find(callees_.begin(), callees_.end(), callee) != callees_.end()
                         : std::find(callee->callers_.begin(), callee->callers_.end(), this) != callee->callers_.end();
  if (known) return;
  callees_.push_back(callee);
  callee->callers_.push_back(this);
}

void TAbsSubprog::ShrinkOwnListsToFit() {
  // A rewind trusts what a marked element owns to be as it was.
  if (mark_state_ != TMarkState::kUnmarked) return;
  // A spare of a few entries is not worth a copy.
  auto shrink = [](auto& list) {
    // Capacity 7 with 3 entries is shrunk, with 4 entries it is left alone. The caller list is not
    // treated here, since other modules may still add to it.
    if (list.capacity() - list.size() >= 4) list.shrink_to_fit();
  };
  shrink(params_);
  shrink(callees_);
}

int TAbsSubprog::GetCalleeCount() const { return static_cast<int>(callees_.size()); }
int TAbsSubprog::GetCallerCount() const { return static_cast<int>(callers_.size()); }

void TAbsSubprog::SetBody(std::int32_t begin_line, std::int32_t end_line) {
  body_begin_ = begin_line;
  body_end_ = end_line;
}

// Only line numbers are stored for the body; the module is that of the routine's own location.
TCodeLocation TAbsSubprog::GetBodyLocation() const { return TCodeLocation{body_begin_, location_.Module}; }
TCodeLocation TAbsSubprog::GetBodyEndLocation() const { return TCodeLocation{body_end_, location_.Module}; }

namespace {
template <typename F>
int SumBodyLines(const TAbsSubprog& s, const ILineStatusSource& lines, F f) {
  const TCodeLocation begin = s.GetBodyLocation();
  const TCodeLocation end = s.GetBodyEndLocation();
  // Unset bodies have begin -1 and end 0, and either one gives -1, which differs from a count of
  // 0.
  if (end.Line <= 0 || begin.Line < 0) return -1;
  int total = 0;
  for (std::int32_t line = begin.Line; line <= end.Line; ++line) total += f(lines.GetLineInfo(begin.Module, line));
  return total;
}
}  // namespace

int TAbsSubprog::CountCodeLines(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) {
    // A line with code and a comment counts here and in CountCommentLines, so the two sums can
    // exceed the number of body lines.
    return (i.kind == TLineKind::kCode || i.kind == TLineKind::kCodeWithComment) ? 1 : 0;
  });
}

int TAbsSubprog::CountCommentLines(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) {
    return (i.kind == TLineKind::kComment || i.kind == TLineKind::kCodeWithComment) ? 1 : 0;
  });
}

int TAbsSubprog::CountCodeChars(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) { return i.code_chars; });
}

int TAbsSubprog::CountCommentChars(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) { return i.comment_chars; });
}

double TAbsSubprog::GetAverageLineLength(const ILineStatusSource& lines) const {
  const int code_lines = CountCodeLines(lines);
  // Passes on the -1 of an unknown body; the next test avoids dividing by zero. With 120 code
  // characters on 5 code lines the result is 24.
  if (code_lines < 0) return -1;
  if (code_lines == 0) return 0;
  return static_cast<double>(CountCodeChars(lines)) / code_lines;
}

// Notes a change even if the caller only reads, because it hands out a mutable reference. The
// const getters look at extra_ directly and make nothing.
TAbsSubprog::Extra& TAbsSubprog::GetExtra() {
  NoteChange();
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

source::TCodeLocationList& TAbsSubprog::ResultLocations() { return GetExtra().result_locations; }
source::TCodeLocationList& TAbsSubprog::ValueExits() { return GetExtra().value_exits; }
source::TCodeLocationList& TAbsSubprog::IgnoredResults() { return GetExtra().ignored_results; }

void TAbsSubprog::AddGenericPlaceholder(TPascalType* placeholder) { GetExtra().placeholders.push_back(placeholder); }

const std::vector<TPascalType*>* TAbsSubprog::GetGenericPlaceholders() const {
  // Extra may exist just for its location lists, so an empty vector also has to give nullptr.
  return extra_ && !extra_->placeholders.empty() ? &extra_->placeholders : nullptr;
}

void TAbsSubprog::AddGenericConstraint(TPascalType* placeholder, TPascalType* constraint) {
  GetExtra().constraints.emplace_back(placeholder, constraint);
}

const std::vector<std::pair<TPascalType*, TPascalType*>>* TAbsSubprog::GetGenericConstraints() const {
  return extra_ && !extra_->constraints.empty() ? &extra_->constraints : nullptr;
}

std::string TModuleBlock::GetFullName() const {
  if (IsInitialization()) return "initialization";
  if (IsFinalization()) return "finalization";
  return "main block";
}


bool IsSupportsInSysUtils(const TAbsElement* element) {
  const auto* b = AsBase(element);
  if (!b) return false;
  switch (b->GetClass()) {
    case TElementClass::kFunction:
    case TElementClass::kStrucFunction:
    case TElementClass::kOperator:
    case TElementClass::kConstructor:
      break;
    default:
      return false;
  }
  // The cheap name test comes first, so the module name is built only for routines called
  // Supports.
  if (b->IsPredefined() || !SameTextNoCase(TextOfId(b->GetNameId()), "supports")) return false;
  const std::string module = b->GetModuleName();
  return SameTextNoCase(module, "SysUtils") || SameTextNoCase(module, "System.SysUtils");
}

}  // namespace model
