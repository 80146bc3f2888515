/*
 * Collects the codes of a token stream per subprogram and finds the pairs of subprograms whose
 * statements differ little. AddToken appends to open_, ReplaceIdentifierCodeBy patches an
 * identifier once it is resolved, and CloseOpen moves the subprograms that stay into one packed
 * array, narrow_ until a code outgrows it and tokens_ from then on. Token indexes span both
 * stores: those below closed_ lie in the packed array, the others in open_. A Process call first
 * closes and prepares the tokens, then compares in parallel and lists the results on one thread.
 * After ReleaseCollection both Process calls throw.
 */
#include "analysis/clone_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "analysis/bounded_edit_distance.h"
#include "analysis/parallel_loop.h"
#include "foundation/edit_distance.h"
#include "foundation/exceptions.h"

namespace analysis {

// ---- collection ---------------------------------------------------------

void TCloneCodeManager::AddToken(std::int16_t module_index, std::int32_t line, model::TAbsSubprog* subprogram,
                                 int lexical_kind, int keyword_code) {
  // The groups hold pointers to the TCloneSub entries and answers drawn from their codes, so a
  // change to the tokens has to drop them.
  if (groups_) groups_.reset();
  const TCloneCode code = Token2CloneToken(lexical_kind, keyword_code);
  if (code == CloneCode(TCloneToken::kIgnored)) {
    // An ignored token cancels a pending new statement.
    NewStatement = false;
    StatementOpened = false;
    return;
  }
  if (NewStatement) {
    if (StatementOpened) {
      // The statement opened last is still fresh: the request is dropped.
      NewStatement = false;
      StatementOpened = false;
    } else {
      StatementOpened = true;
    }
  }
  // TokenCount_ equals closed_ plus the size of open_. With closed_ at 100 and three tokens open,
  // the next token gets index 103 and lands in open_[3].
  const std::int32_t index = TokenCount_++;
  open_.push_back(code);
  // A closed module is never added to: a token of it opens a new stretch.
  const bool open_module = Modules_.size() > closed_modules_;
  // Only the last entry is looked at, so a module that comes back after another one gets a second
  // entry, and its subprograms are compared across the two as if they were different modules.
  if (!open_module || Modules_.back().ModuleIndex != module_index) {
    if (open_module) Modules_.back().CloseAt(index - 1);
    Modules_.emplace_back(module_index, index);
  }
  Modules_.back().AddTokenToSub(subprogram, line, NewStatement, index);
  NewStatement = false;
  // The token after a then or else opens a statement of its own. StatementOpened is cleared so
  // that the next call does not drop this request as a repeat.
  if (code == CloneCode(TCloneToken::kElse) || code == CloneCode(TCloneToken::kThen)) {
    NewStatement = true;
    StatementOpened = false;
  }
}

// Instances of a field or property are traced to the declaration, so that every use of one field
// gets the same identity code.
const model::TAbsElement* TCloneCodeManager::IdentityOf(const model::TAbsBaseElement* element) {
  if (element->IsFieldInstance()) return static_cast<const model::TPascalFieldInstance*>(element)->GetDeclaration();
  if (element->IsPropertyInstance())
    return static_cast<const model::TPascalPropertyInstance*>(element)->GetDeclaration();
  return element->GetTypeElement();
}

// Must follow the identifier's AddToken with at most one more token in between, as only the last
// two tokens are tried, the newest first. When neither is an unresolved identifier, at stays -1
// and fails the FirstToken test, which also keeps the call from patching a token of the entry
// before.
void TCloneCodeManager::ReplaceIdentifierCodeBy(const model::TAbsElement* identity, int module_index) {
  if (TokenCount_ == 0 || Modules_.empty()) return;
  const TCloneModule& current = Modules_.back();
  if (current.ModuleIndex != module_index) return;
  std::int32_t at = -1;
  const TCloneCode identifier = CloneCode(TCloneToken::kIdentifier);
  if (Code(TokenCount_ - 1) == identifier)
    at = TokenCount_ - 1;
  else if (TokenCount_ >= 2 && Code(TokenCount_ - 2) == identifier)
    at = TokenCount_ - 2;
  if (at < current.FirstToken) return;
  if (groups_) groups_.reset();
  StoreCode(at, identities_.CodeOf(identity));
}

void TCloneCodeManager::StoreCode(std::int32_t index, TCloneCode code) {
  if (index >= closed_)
    open_[static_cast<std::size_t>(index - closed_)] = code;
  else
    PutClosed(index, ClosedCode(code));  // a late resolution in a closed stretch
}

// The width test comes before the store, because the cast to the narrow type would silently cut a
// larger code and make two identities look equal.
void TCloneCodeManager::PutClosed(std::int32_t index, TCloneCode code) {
  if (narrowed_ && code > std::numeric_limits<TNarrowCloneCode>::max()) Widen();
  if (narrowed_)
    narrow_[static_cast<std::size_t>(index)] = static_cast<TNarrowCloneCode>(code);
  else
    tokens_[static_cast<std::size_t>(index)] = code;
}

// Identity codes are renumbered in the order they are first stored; a 0 in dense_ means not
// numbered yet. If identity 7 is stored first and then 2 and 7 again, they get n, n + 1 and n. A
// code from before EndCollection has lost its entry in dense_, so each such call hands out a fresh
// number that matches no other token.
TCloneCode TCloneCodeManager::ClosedCode(TCloneCode code) {
  if (code < kFirstIdentityCode) return code;
  // After EndCollection every identity gets a code past those given before.
  if (code - kFirstIdentityCode < dense_base_) return next_dense_++;
  const std::size_t i = code - kFirstIdentityCode - dense_base_;
  if (i >= dense_.size()) dense_.resize(i + 1, 0);
  if (dense_[i] == 0) dense_[i] = next_dense_++;
  return dense_[i];
}

// The null test has to stay first, since the other two call into the subprogram. The 2 taken from
// both sides cancels: exactly kMinCodeLines code lines are enough to stay.
bool TCloneCodeManager::IsLeftOut(const model::TAbsSubprog* subprogram, const model::ILineStatusSource& lines) {
  return subprogram == nullptr || subprogram->CountCodeLines(lines) - 2 < kMinCodeLines - 2 ||
         subprogram->HasAssemblerCode();
}

namespace {
// The subprogram's token indexes, its statements' included, once its codes
// start at to; returns how many tokens it holds.
std::int32_t MoveSubTo(TCloneSub& sub, std::int32_t to) {
  // A subprogram at 120 to 149 with a statement at 126, moved to 100, has shift 20 and ends up at
  // 100 to 129 with the statement at 106. Only indexes change here; the caller moves the codes.
  const std::int32_t shift = sub.FirstToken - to;
  sub.FirstToken -= shift;
  sub.LastToken -= shift;
  for (TCloneStatement& st : sub.Statements) st.FirstToken -= shift;
  return std::max(sub.TokenCount(), 0);
}
}  // namespace

// Ends the open stretch: drops the subprograms left_out names, packs the codes of the others
// behind closed_ and leaves open_ empty. Tokens outside any subprogram are not copied. filtered
// records in each entry whether the length test has been applied, so that RemoveShortSubs need not
// ask again. With no open entry it returns at once and leaves groups_ alone.
template <typename F>
void TCloneCodeManager::CloseOpen(F left_out, bool filtered) {
  if (closed_modules_ >= Modules_.size()) return;
  groups_.reset();
  Modules_.back().CloseAt(TokenCount_ - 1);
  // Room for all open tokens is an upper bound, since what stays can only be fewer, so PutClosed
  // below needs no range check.
  GrowClosed(static_cast<std::size_t>(TokenCount_));
  // Identities numbered as first used in what stays: those met only in the
  // subprograms left out leave no gaps, so more runs fit 16 bits.
  std::int32_t to = closed_;
  for (std::size_t i = closed_modules_; i < Modules_.size(); ++i) {
    TCloneModule& m = Modules_[i];
    std::erase_if(m.Subs, [&](const TCloneSub& sub) { return left_out(sub.Subprogram); });
    m.Subs.shrink_to_fit();
    const std::int32_t module_first = to;
    for (TCloneSub& sub : m.Subs) {
      // Uses the old FirstToken, so it must be read before MoveSubTo, and closed_ must keep its
      // value until the loop is done.
      const TCloneCode* from = open_.data() + (sub.FirstToken - closed_);
      for (std::int32_t k = 0; k < sub.TokenCount(); ++k) PutClosed(to + k, ClosedCode(from[k]));
      to += MoveSubTo(sub, to);
    }
    m.FirstToken = module_first;
    m.LastToken = to - 1;
    m.ShortSubsLeftOut = filtered;
  }
  // The token count drops back to the packed end, so the next token gets index closed_ and, with
  // open_ cleared, goes to open_[0].
  closed_ = TokenCount_ = to;
  closed_modules_ = Modules_.size();
  open_.clear();  // its room serves the next stretch
  left_out_.clear();
}

void TCloneCodeManager::CloseOpenStretch() {
  // binary_search in the filter below relies on this order.
  std::sort(left_out_.begin(), left_out_.end());
  CloseOpen(
      [this](const model::TAbsSubprog* s) {
        return s == nullptr || std::binary_search(left_out_.begin(), left_out_.end(), s);
      },
      true);
}

// The last stretch is closed unfiltered, so its short subprograms stay until RemoveShortSubs.
// next_dense_ runs on, which keeps numbers given later apart from those already stored.
void TCloneCodeManager::EndCollection() {
  CloseOpen([](const model::TAbsSubprog*) { return false; }, false);
  // No identifier resolves any more: the table goes now, not with the
  // tokens after the Clone report (16 bytes a slot, half of them free).
  // So do the dense numbers of the codes given so far: none is met again.
  identities_.Forget();
  dense_base_ = identities_.Given();
  std::vector<TCloneCode>().swap(dense_);
  TCloneTokenArray().swap(open_);
  std::vector<const model::TAbsSubprog*>().swap(left_out_);
  // Growing left up to a fifth unused.
  if (narrowed_)
    narrow_.resize(static_cast<std::size_t>(closed_));
  else
    tokens_.resize(static_cast<std::size_t>(closed_));
  // shrink_to_fit only cuts capacity down to size, hence the resize before it.
  narrow_.shrink_to_fit();
  tokens_.shrink_to_fit();
  Modules_.shrink_to_fit();
}

// Keeps the size as well as the capacity, because CloseOpen may be halfway through its copy and
// goes on writing at indexes it made room for earlier. Both arrays exist for a moment.
void TCloneCodeManager::Widen() {
  tokens_.reserve(narrow_.capacity());
  tokens_.assign(narrow_.begin(), narrow_.end());
  std::vector<TNarrowCloneCode>().swap(narrow_);
  narrowed_ = false;
}

namespace {
// Exactly the room asked for: resize alone would double it.
template <typename V>
void GrowByAQuarter(V& codes, std::size_t at_least) {
  // at_least is the extra room, not the total: from 1000 codes, 100 more gives 1250, and 400 more
  // gives 1400. The size is then set to the whole capacity, so the used part is told by closed_
  // and not by size().
  const std::size_t size = codes.size();
  codes.reserve(size + std::max(at_least, size / 4));
  codes.resize(codes.capacity());
}
}  // namespace

void TCloneCodeManager::GrowClosed(std::size_t at_least) {
  auto grow = [&](auto& codes) {
    if (codes.size() < at_least)
      GrowByAQuarter(codes, std::max(at_least - codes.size(), static_cast<std::size_t>(kGrowBy)));
  };
  if (narrowed_)
    grow(narrow_);
  else
    grow(tokens_);
}

// The view points into the array itself and is good only until that array grows, widens or is
// freed.
TCloneCodeView TCloneCodeManager::Codes() const {
  TCloneCodeView view;
  if (narrowed_)
    view.narrow = narrow_.data();
  else
    view.wide = tokens_.data();
  return view;
}

// ---- identity codes -----------------------------------------------------

std::size_t TCloneCodeManager::TIdentityCodes::SlotOf(std::uintptr_t key) const {
  // Elements are aligned: the low bits say nothing.
  const std::uint64_t h = (static_cast<std::uint64_t>(key) >> 3) * 0x9E3779B97F4A7C15ull;
  // Masking works because the slot count is 1024 or a doubling of it. A slot holds a key's index
  // plus one, 0 when free. The probe ends because at least half the slots are free; callers must
  // rule out an empty table, for which the mask would be useless.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(h >> 32) & mask;
  while (slots_[at] != 0 && keys_[slots_[at] - 1] != key) at = (at + 1) & mask;
  return at;
}

void TCloneCodeManager::TIdentityCodes::Grow() {
  const std::size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
  std::vector<std::uint32_t>(size, 0).swap(slots_);
  // The table holds at most half as many keys as slots: room for them all.
  keys_.reserve(size / 2);
  for (std::size_t i = 0; i < keys_.size(); ++i) slots_[SlotOf(keys_[i])] = static_cast<std::uint32_t>(i + 1);
}

TCloneCode TCloneCodeManager::TIdentityCodes::CodeOf(const void* identity) {
  const auto key = reinterpret_cast<std::uintptr_t>(identity);
  if (key == 0) return 0;
  if (key == last_key_) return last_code_;
  // With 1024 slots and 512 keys, 513 * 2 exceeds 1024 and the table doubles, even if the key
  // turns out to be known. Growing comes before SlotOf because it replaces slots_ and would leave
  // the reference below dangling.
  if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
  std::uint32_t& slot = slots_[SlotOf(key)];
  if (slot == 0) {
    keys_.push_back(key);
    slot = static_cast<std::uint32_t>(keys_.size());
    ++count_;
  }
  last_key_ = key;
  // Codes continue across Forget: with 40 given before, first_ is 40 and the next new key, in slot
  // value 1, gets kFirstIdentityCode + 40.
  last_code_ = kFirstIdentityCode + static_cast<TCloneCode>(first_ + slot - 1);
  return last_code_;
}

// Looks up without adding. An identity met only before Forget is unknown here and gives 0, like
// null.
TCloneCode TCloneCodeManager::TIdentityCodes::Find(const void* identity) const {
  const auto key = reinterpret_cast<std::uintptr_t>(identity);
  if (key == 0 || slots_.empty()) return 0;
  const std::uint32_t slot = slots_[SlotOf(key)];
  return slot != 0 ? kFirstIdentityCode + static_cast<TCloneCode>(first_ + slot - 1) : 0;
}

void TCloneCodeManager::TIdentityCodes::Forget() {
  std::vector<std::uint32_t>().swap(slots_);
  std::vector<std::uintptr_t>().swap(keys_);
  first_ = count_;
  last_key_ = 0;
  last_code_ = 0;
}

void TCloneCodeManager::TIdentityCodes::Clear() {
  // Forget copies count_ into first_, so the two are zeroed after it.
  Forget();
  count_ = 0;
  first_ = 0;
}

void TCloneCodeManager::ReleaseCollection() {
  TCloneTokenArray().swap(tokens_);
  std::vector<TNarrowCloneCode>().swap(narrow_);
  TCloneTokenArray().swap(open_);
  std::vector<const model::TAbsSubprog*>().swap(left_out_);
  std::vector<TCloneCode>().swap(dense_);
  dense_base_ = 0;
  closed_ = 0;
  closed_modules_ = 0;
  narrowed_ = false;
  std::vector<TCloneModule>().swap(Modules_);
  std::vector<TBlockResult>().swap(Results_);
  groups_.reset();
  identities_.Clear();
  TokenCount_ = 0;
  released_ = true;
}

// ---- comparison ---------------------------------------------------------

void TCloneCodeManager::RemoveShortSubs(const model::ILineStatusSource& lines) {
  // Stretches still open are filtered while they are packed; the loop below then tests only
  // entries closed without the filter.
  CloseOpen([&](const model::TAbsSubprog* s) { return IsLeftOut(s, lines); }, true);
  for (TCloneModule& m : Modules_) {
    if (m.ShortSubsLeftOut) continue;
    std::erase_if(m.Subs, [&](const TCloneSub& s) { return IsLeftOut(s.Subprogram, lines); });
    m.Subs.shrink_to_fit();
    m.ShortSubsLeftOut = true;
  }
  // Only the kept subprograms' tokens are read from now on. Subprograms lie
  // in token order, so each moves down (or stays) and no copy overlaps a
  // range not yet moved.
  std::int32_t to = 0;
  // Moving bytes lets one loop serve both code widths.
  char* const codes = narrowed_ ? reinterpret_cast<char*>(narrow_.data()) : reinterpret_cast<char*>(tokens_.data());
  const std::size_t width = narrowed_ ? sizeof(TNarrowCloneCode) : sizeof(TCloneCode);
  for (TCloneModule& m : Modules_) {
    const std::int32_t module_first = to;
    for (TCloneSub& sub : m.Subs) {
      const std::int32_t count = sub.TokenCount();
      if (sub.FirstToken > to && count > 0)
        std::memmove(codes + static_cast<std::size_t>(to) * width,
                     codes + static_cast<std::size_t>(sub.FirstToken) * width, static_cast<std::size_t>(count) * width);
      to += MoveSubTo(sub, to);
    }
    m.FirstToken = module_first;
    m.LastToken = to - 1;
  }
  TokenCount_ = closed_ = to;
  groups_.reset();
  ShortSubsRemoved = true;
}

void TCloneCodeManager::PrepareComparison(const model::ILineStatusSource& lines) {
  // The length test runs over the collection once; subprograms added later are closed as they are.
  // When nothing was added, CloseOpen returns early and the groups of the previous pass are used
  // again.
  if (!ShortSubsRemoved)
    RemoveShortSubs(lines);
  else
    CloseOpen([](const model::TAbsSubprog*) { return false; }, false);  // tokens added after
  for (TCloneModule& m : Modules_)
    for (TCloneSub& s : m.Subs) {
      // Marks belong to one pass, so a subprogram listed within its module can be listed again
      // across modules.
      s.Marked = false;
      s.StatementTokens = s.Statements.empty() ? 0 : s.LastToken - s.Statements.front().FirstToken + 1;
    }
  Results_.clear();
}

int TCloneCodeManager::SummedDistance(const TCloneSub& sub1, const TCloneSub& sub2) const {
  // Before anything is closed, open_ begins at token 0 and the indexes fit it without a shift.
  if (closed_ == 0 && !open_.empty()) return SummedDistanceOf(open_.data(), sub1, sub2);
  return narrowed_ ? SummedDistanceOf(narrow_.data(), sub1, sub2) : SummedDistanceOf(tokens_.data(), sub1, sub2);
}

// Statements are paired by position, first with first, so one inserted statement shifts all that
// follow. The sum covers statements only, while the limit is taken from the longer whole
// subprogram.
template <typename W>
int TCloneCodeManager::SummedDistanceOf(const W* tokens, const TCloneSub& sub1, const TCloneSub& sub2) const {
  if (sub1.Statements.empty() || sub2.Statements.empty()) return -1;
  const std::int32_t longer = std::max(sub1.TokenCount(), sub2.TokenCount());
  if (longer <= 0) return -1;
  // Rounding may let a little too much through but never rejects a pair that qualifies; the ratio
  // test at the end decides. Were kDifferenceLimit 0.1, 16 tokens would give limit 2, yet a sum of
  // 2 is 0.125 and still fails.
  const int limit = static_cast<int>(std::lround(kDifferenceLimit * longer));
  const std::size_t n1 = sub1.Statements.size(), n2 = sub2.Statements.size();
  const std::size_t n = std::max(n1, n2);
  if (speedups_ & kLengthBound) {
    // The bound below is at least the difference of the statement sums:
    // most pairs end on that before a walk over their statements.
    if (sub1.StatementTokens >= 0 && sub2.StatementTokens >= 0 &&
        std::abs(sub1.StatementTokens - sub2.StatementTokens) > limit)
      return -1;
    // Each statement pair differs by at least its length difference, an
    // unmatched statement by its whole length: a sum the pair cannot beat.
    long long bound = 0;
    // Lengths 5, 3 against 4, 3, 6 give 1 + 0 + 6 = 7, without reading a single code.
    for (std::size_t k = 0; k < n; ++k) {
      const int a = k < n1 ? sub1.StatementTokenCount(k) : 0;
      const int b = k < n2 ? sub2.StatementTokenCount(k) : 0;
      bound += std::abs(a - b);
    }
    if (bound > limit) return -1;
  }
  long long sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k >= n1) {
      sum += sub2.StatementTokenCount(k);
    } else if (k >= n2) {
      sum += sub1.StatementTokenCount(k);
    } else {
      const std::int32_t first1 = sub1.Statements[k].FirstToken, count1 = sub1.StatementTokenCount(k);
      const std::int32_t first2 = sub2.Statements[k].FirstToken, count2 = sub2.StatementTokenCount(k);
      // The budget passed on is never negative, as the loop returns once sum exceeds limit.
      if (speedups_ & kBandedDistance)
        sum += BoundedEditDistance(tokens + first1, count1, tokens + first2, count2, static_cast<int>(limit - sum));
      else
        sum += foundation::EditDistance(tokens, tokens, first1, first2, count1, count2);
    }
    if (sum > limit) return -1;
  }
  const double ratio = static_cast<double>(sum) / static_cast<double>(longer);
  if (ratio >= kDifferenceLimit) return -1;
  return static_cast<int>(sum);
}

// Both subprograms need a statement, which a non-negative SummedDistance guarantees. Percentage
// measures difference: a sum of 3 over 40 tokens gives 7.5, and 0 means equal statements.
TBlockResult TCloneCodeManager::MakeResult(const TCloneSub& sub1, const TCloneSub& sub2, long long sum) {
  const std::int32_t longer = std::max(sub1.TokenCount(), sub2.TokenCount());
  const double ratio = static_cast<double>(sum) / static_cast<double>(longer);
  TBlockResult result;
  result.Percentage = ratio * 100.0;
  result.Subprogram1 = sub1.Subprogram;
  result.Subprogram2 = sub2.Subprogram;
  result.FirstLine1 = sub1.Statements.front().Line;
  result.LastLine1 = sub1.Statements.back().Line;
  result.FirstLine2 = sub2.Statements.front().Line;
  result.LastLine2 = sub2.Statements.back().Line;
  return result;
}

bool TCloneCodeManager::CompareSubs(const TCloneSub& sub1, const TCloneSub& sub2, TBlockResult& result) const {
  const int sum = SummedDistance(sub1, sub2);
  if (sum < 0) return false;
  result = MakeResult(sub1, sub2, sum);
  return true;
}

// The candidate points into the Subs vectors, so these must not change until RunPass has listed
// it.
void TCloneCodeManager::CompareInto(TCloneSub& sub1, TCloneSub& sub2, std::vector<Candidate>& out) const {
  TBlockResult r;
  if (CompareSubs(sub1, sub2, r)) out.push_back(Candidate{r, &sub1, &sub2});
}

void TCloneCodeManager::CompareWithinModule(TCloneModule& module, std::vector<Candidate>& out) {
  for (std::size_t i = 0; i < module.Subs.size(); ++i) {
    // Leaves a partial list behind, which is never used: RunPass throws after the loop when
    // cancelled.
    if (Cancelled()) return;
    TCloneSub& a = module.Subs[i];
    for (std::size_t j = i + 1; j < module.Subs.size(); ++j) {
      TCloneSub& b = module.Subs[j];
      // Overloads of one routine are alike by design.
      if (a.Subprogram->GetNameId() == b.Subprogram->GetNameId() && a.Subprogram->SameOwner(b.Subprogram) &&
          a.Subprogram->IsOverload() && b.Subprogram->IsOverload())
        continue;
      CompareInto(a, b, out);
    }
  }
}

// Looking only at later entries meets each pair across entries once.
void TCloneCodeManager::CompareWithLaterModules(int index, std::vector<Candidate>& out) {
  TCloneModule& module = Modules_[static_cast<std::size_t>(index)];
  for (std::size_t m = static_cast<std::size_t>(index) + 1; m < Modules_.size(); ++m) {
    for (TCloneSub& a : module.Subs) {
      if (Cancelled()) return;
      for (TCloneSub& b : Modules_[m].Subs) CompareInto(a, b, out);
    }
  }
}

int TCloneCodeManager::RunGroupedPass(bool intra) {
  const auto cancelled = [this] { return Cancelled(); };
  if (!groups_) {
    auto groups = std::make_unique<TCloneGroups>();
    groups->Build(
        Modules_, Codes(), threads_, [this](const TCloneSub& a, const TCloneSub& b) { return SummedDistance(a, b); },
        cancelled, (speedups_ & kShapes) != 0);
    // Thrown before the assignment, so groups cut short by a cancel are never kept for the next
    // pass.
    if (Cancelled()) throw foundation::ECancelled();
    groups_ = std::move(groups);
  }
  const std::vector<TCloneGroups::TPair> pairs = intra ? groups_->ListIntra() : groups_->ListInter();
  if (Cancelled()) throw foundation::ECancelled();
  Results_.reserve(pairs.size());
  for (const TCloneGroups::TPair& p : pairs) {
    p.sub1->Marked = p.sub2->Marked = true;
    // Members of the two classes compare as the classes did.
    Results_.push_back(MakeResult(*p.sub1, *p.sub2, SummedDistance(*p.sub1, *p.sub2)));
  }
  std::stable_sort(Results_.begin(), Results_.end(),
                   [](const TBlockResult& a, const TBlockResult& b) { return SortBlockResults(&a, &b) < 0; });
  // The total counts all similar pairs, not just the listed ones, and is capped to fit the return
  // type.
  const long long total = intra ? groups_->IntraCount() : groups_->InterCount();
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int TCloneCodeManager::RunPass(bool intra) {
  if (speedups_ & kGrouping) return RunGroupedPass(intra);
  const int count = static_cast<int>(Modules_.size());
  // One list per entry lets the threads write without a lock, and reading them in index order
  // makes the listing independent of timing.
  std::vector<std::vector<Candidate>> found(static_cast<std::size_t>(count));
  ParallelFor(count, threads_, [&](int i, TLoopState& state) {
    if (Cancelled()) {
      state.Stop();
      return;
    }
    if (intra)
      CompareWithinModule(Modules_[static_cast<std::size_t>(i)], found[static_cast<std::size_t>(i)]);
    else
      CompareWithLaterModules(i, found[static_cast<std::size_t>(i)]);
  });
  if (Cancelled()) throw foundation::ECancelled();
  // Listing in module and pair order: a subprogram wholly covered by a
  // listed pair is not listed again, whatever thread found it first.
  int total = 0;
  // A pair marks all statements of both; a sub without any counts as covered.
  auto all_marked = [](const TCloneSub& s) { return s.Marked || s.Statements.empty(); };
  // With A-B, A-C and C-D found in this order, A-B is listed and marks A and B, A-C is only
  // counted, and C-D is listed because C is still unmarked: the total is 3 with two results.
  for (auto& list : found) {
    for (Candidate& c : list) {
      ++total;
      if (all_marked(*c.sub1) || all_marked(*c.sub2)) continue;
      c.sub1->Marked = c.sub2->Marked = true;
      Results_.push_back(c.result);
    }
  }
  std::stable_sort(Results_.begin(), Results_.end(),
                   [](const TBlockResult& a, const TBlockResult& b) { return SortBlockResults(&a, &b) < 0; });
  return total;
}

// Results_ is emptied first, so each pass replaces the results of the one before.
int TCloneCodeManager::ProcessSubsIntraModules(const model::ILineStatusSource& lines) {
  if (released_) throw std::logic_error("clone comparison after the clone tokens were released");
  PrepareComparison(lines);
  return RunPass(true);
}

int TCloneCodeManager::ProcessSubsInterModules(const model::ILineStatusSource& lines) {
  if (released_) throw std::logic_error("clone comparison after the clone tokens were released");
  PrepareComparison(lines);
  return RunPass(false);
}

// Lines are turned into real source lines here, giving for example "7.5% A (10-20) B (30-41)".
std::string TCloneCodeManager::ResultSummary(const TBlockResult& r, const TAnalysisSource& source) {
  char pct[32];
  std::snprintf(pct, sizeof pct, "%.1f", r.Percentage);
  const int m1 = r.Subprogram1->GetModuleIndex();
  const int m2 = r.Subprogram2->GetModuleIndex();
  auto real = [&](std::int32_t line, int module) {
    return std::to_string(source.RealLine(source::TCodeLocation{line, static_cast<std::int16_t>(module)}));
  };
  return std::string(pct) + "% " + r.Subprogram1->GetQualifiedName() + " (" + real(r.FirstLine1, m1) + "-" +
         real(r.LastLine1, m1) + ") " + r.Subprogram2->GetQualifiedName() + " (" + real(r.FirstLine2, m2) + "-" +
         real(r.LastLine2, m2) + ")";
}

// Adds three items per pair: the summary, then the code of each side. GetCodeLines gets the stored
// line numbers, not the real ones the summary shows.
void TCloneCodeManager::AddPairLines(foundation::TAutoStringList& lines, const TBlockResult& r,
                                     const TAnalysisSource& source) {
  lines.Add(ResultSummary(r, source));
  lines.Add(model::GetCodeLines(source, r.Subprogram1->GetModuleIndex(), r.FirstLine1, r.LastLine1, true));
  lines.Add(model::GetCodeLines(source, r.Subprogram2->GetModuleIndex(), r.FirstLine2, r.LastLine2, true));
}

void TCloneCodeManager::AddResultLines(foundation::TAutoStringList& lines, const TAnalysisSource& source) const {
  for (const TBlockResult& r : Results_) AddPairLines(lines, r, source);
}

}  // namespace analysis
