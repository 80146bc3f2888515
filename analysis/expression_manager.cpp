#include "analysis/expression_manager.h"

#include <span>

#include <string_view>
#include <unordered_map>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "analysis/parallel_loop.h"
#include "foundation/threads.h"
#include "foundation/string_utils.h"
#include "model/text_util.h"
#include "predefined/predefined_identifiers.h"

namespace analysis {

namespace {
std::mutex status_lock;

// Empties a container with its memory: "x = {}" picks the assignment from
// an initializer list, which keeps the capacity.
template <typename T>
void FreeMemoryOf(T& container) {
  T().swap(container);
}

// foundation::SameText inline: most tokens asked have another length, and
// the name looked for is mostly the last token, in its declared case.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Eight bytes a step while they are equal, the rest one by one.
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  for (; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    // Else the same letter in the other case: apart by the case bit only.
    const auto lower = static_cast<unsigned char>(x | 0x20);
    if ((x ^ y) != 0x20 || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

bool IsFloatNumber(std::string_view text) {
  if (text.empty()) return false;
  const std::string t(text);  // strtod reads up to a terminating NUL
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0';
}
}  // namespace

// ---- collecting ---------------------------------------------------------

namespace {
// Every one-character text, so that a one-character token needs no copy.
constexpr auto kSingleChars = [] {
  std::array<char, 256> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = static_cast<char>(i);
  return chars;
}();

// The kind of every one-character text.
const std::array<TExprToken, 256> kSingleKinds = [] {
  std::array<TExprToken, 256> kinds{};
  for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = StrToToken(std::string_view(&kSingleChars[i], 1));
  return kinds;
}();
}  // namespace

void TExprManager::AddToken(std::string_view text) {
  if (text.empty()) return;
  classified_ = nullptr;
  // "<=", ">=" or "<>", told by their characters: every two-character
  // token is asked.
  if (text.size() == 2 && ((text[1] == '=' && (text[0] == '<' || text[0] == '>')) || (text[0] == '<' && text[1] == '>'))) {
    AddTokenChars(text);
    return;
  }
  if (text.size() == 1) {
    // About half the tokens (operators, brackets, dots): no call for them.
    const auto c = static_cast<unsigned char>(text[0]);
    AppendPending(std::string_view(&kSingleChars[c], 1), kSingleKinds[c]);
    return;
  }
  TExprToken kind;
  const std::string_view kept = KeepToken(text, kind);
  AppendPending(kept, kind);
}

void TExprManager::GrowPending() { PendingTokens.resize(PendingTokens.empty() ? 64 : 2 * PendingTokens.size()); }

void TExprManager::AddTokenChars(std::string_view text) {
  classified_ = nullptr;
  for (char c : text) {
    TExprToken kind;
    const std::string_view kept = KeepToken(std::string_view(&c, 1), kind);
    AppendPending(kept, kind);
  }
}


std::string_view TExprManager::KeepToken(std::string_view text, TExprToken& kind) {
  if (text.size() == 1) {
    kind = kSingleKinds[static_cast<unsigned char>(text[0])];
    return {&kSingleChars[static_cast<unsigned char>(text[0])], 1};
  }
  // Long texts (string constants mostly) seldom repeat.
  constexpr std::size_t kLongestShared = 48;
  const std::size_t n = text.size();
  if (n > kLongestShared) {
    kind = StrToToken(text);
    return pool_.Keep(text);
  }
  // Two words of the text's ends, which tell a text of up to 16 characters
  // from any other of its length, and a hash of them: a text that shares its
  // slot with another is only kept once more.
  const char* p = text.data();
  std::uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
  } else if (n >= 4) {
    std::uint32_t h = 0, t = 0;
    std::memcpy(&h, p, 4);
    std::memcpy(&t, p + n - 4, 4);
    head = h, tail = t;
  } else {
    head = static_cast<unsigned char>(p[0]) | std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 8 |
           std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 16;
  }
  const std::uint64_t hash = ((head ^ (tail * 0x9E3779B97F4A7C15ull)) + n) * 0xFF51AFD7ED558CCDull;
  if (!kept_texts_) [[unlikely]]
    kept_texts_ = std::make_unique<TKeptText[]>(kKeptTextSlots);
  TKeptText& slot = kept_texts_[hash >> (64 - kKeptTextBits)];
  if (slot.Text.size() != n || slot.Head != head || slot.Tail != tail ||
      (n > 16 && std::memcmp(slot.Text.data(), p, n) != 0))
    slot = {pool_.Keep(text), head, tail, StrToToken(text)};
  kind = slot.Kind;
  return slot.Text;
}

void TExprManager::AttachElement(model::TAbsElement* element) {
  if (!element) return;
  // Letter case aside, the name is its interned text; only a generic
  // element's name (its parameters follow in brackets) needs building.
  const model::TAbsBaseElement* base = model::AsBase(element);
  if (base && base->GetGenericParamElementCount() > 0) {
    AttachElementNamed(element, element->GetName());
    return;
  }
  AttachElementNamed(element, model::TextOfId(element->GetNameId()));
}

void TExprManager::AttachElementNamed(model::TAbsElement* element, std::string_view name) {
  classified_ = nullptr;
  for (std::size_t i = pending_count_; i-- > 0;) {
    if (SameName(PendingTokens[i].Text, name)) {
      PendingTokens[i].Object = element;
      return;
    }
  }
}

void TExprManager::DeleteLastToken() {
  classified_ = nullptr;
  if (pending_count_ != 0) {
    --pending_count_;
  }
}

TExpression* TExprManager::NewExpression(TCodeLocation location, model::TAbsElement* owner, int level, int context,
                                         model::TStructure* structure) {
  TExpression* e = nullptr;
  if (classified_) {
    auto objects = TExprArray<model::TAbsElement*>::Copy(pool_.Arena(), classified_objects_.data(),
                                                         classified_objects_.size());
    e = TExpression::CreateClassified(pool_, *classified_, objects);
  } else {
    e = TExpression::CreateFrom(pool_, PendingTokens.data(), pending_count_);
  }
  classified_ = nullptr;
  e->Level = level;
  e->Location = location;
  e->Owner = owner;
  if (!owner && level > 0) {
    for (std::size_t i = Expressions.size(); i-- > 0;) {
      if (Expressions[i]->Level == level - 1) {
        e->Owner = Expressions[i]->Owner;
        break;
      }
    }
  }
  e->Context = static_cast<std::uint8_t>(context);
  e->Structure = structure;
  e->TargetText = pending_target_;
  pending_target_ = {};
  e->Enclosing = pending_enclosing_;
  pending_enclosing_ = nullptr;
  // Growth by a quarter instead of doubling: the list's room is still
  // there at the peak the parse ends with.
  if (Expressions.size() == Expressions.capacity())
    Expressions.reserve(Expressions.capacity() + Expressions.capacity() / 4 + 4096);
  Expressions.push_back(e);
  pending_count_ = 0;
  return e;
}

TExpression* TExprManager::MakeValueExpression(TCodeLocation location) {
  TExpression* e = TExpression::CreateFrom(value_pool_, PendingTokens.data(), pending_count_);
  classified_ = e;
  classified_objects_.assign(e->TokenObjects().begin(), e->TokenObjects().end());
  e->Location = location;
  // Only the value is read later: what processing makes for it lives in
  // the scratch pool, used again by the next value expression, and the
  // expression keeps its tokens and its value alone.
  scratch_pool_.Reset();
  e->Process(-1, nullptr, false, nullptr, nullptr, this, scratch_pool_);
  e->ValueText = value_pool_.KeepText(e->ValueText);
  e->ReleaseWork();
  return e;
}

// ---- queries ------------------------------------------------------------

TExpression* TExprManager::FindExpression(const model::TStructure* structure) const {
  if (!structure) return nullptr;
  const int m = structure->GetModuleIndex();
  if (m < 0 || m >= static_cast<int>(ImplStart.size()) || ImplStart[static_cast<std::size_t>(m)] < 0) return nullptr;
  auto it = first_of_structure_.find(structure);
  return it == first_of_structure_.end() ? nullptr : Expressions[static_cast<std::size_t>(it->second)];
}

void TExprManager::CollectExpressionsInRange(TCodeLocation from, TCodeLocation to,
                                             std::vector<TExpression*>& list) const {
  for (TExpression* e : Expressions)
    if (source::InLocationRange(e->Location, from, to)) list.push_back(e);
}

void TExprManager::Clear() {
  DiscardTokens();  // their texts live in pool_
  FreeMemoryOf(PendingTokens);
  kept_texts_.reset();
  FreeMemoryOf(classified_objects_);
  // Emptied with their memory: the reports' phase clears a large run.
  FreeMemoryOf(Expressions);
  item_pools_.clear();
  kept_pools_.clear();
  FreeMemoryOf(gone_links_);
  pool_.Clear();
  value_pool_.Clear();
  scratch_pool_.Clear();
  FreeMemoryOf(ImplStart);
  FreeMemoryOf(ImplEnd);
  FreeMemoryOf(first_of_structure_);
  FreeMemoryOf(WorkItems);
  CommentLists.Clear();
  processed_all_ = false;
}

// ---- analysis -----------------------------------------------------------

void TExprManager::BuildModuleRanges(const model::TCodeStructures& structures) {
  int max_module = -1;
  for (const TExpression* e : Expressions) max_module = std::max(max_module, static_cast<int>(e->Location.Module));
  const std::size_t count = static_cast<std::size_t>(max_module + 1);
  std::vector<int> intf_start(count, -1), intf_end(count, -1);
  ImplStart.assign(count, -1);
  ImplEnd.assign(count, -1);
  first_of_structure_.clear();
  std::vector<std::vector<int>> intf_items(count), impl_items(count);
  constexpr std::int32_t kUnknownLine = std::numeric_limits<std::int32_t>::min();
  std::vector<std::int32_t> impl_lines(count, kUnknownLine);  // asked once per module
  const model::TStructure* last_first = nullptr;  // a run of one structure's expressions asks once
  for (std::size_t i = 0; i < Expressions.size(); ++i) {
    const TExpression& e = *Expressions[i];
    const int m = e.Location.Module;
    if (m < 0) continue;
    const auto um = static_cast<std::size_t>(m);
    if (impl_lines[um] == kUnknownLine) impl_lines[um] = source_ ? source_->ImplementationLine(m) : -1;
    const std::int32_t impl_line = impl_lines[um];
    const bool interface_part = e.Location.Line < impl_line;
    std::vector<int>& start = interface_part ? intf_start : ImplStart;
    std::vector<int>& end = interface_part ? intf_end : ImplEnd;
    if (start[um] < 0) start[um] = static_cast<int>(i);
    end[um] = static_cast<int>(i);
    // The indexes themselves form the item: even when the parts of two
    // modules interleave, an expression belongs to exactly one item.
    (interface_part ? intf_items : impl_items)[um].push_back(static_cast<int>(i));
    if (!interface_part && e.Structure && e.Structure != last_first && e.Structure->GetModuleIndex() == m) {
      first_of_structure_.try_emplace(e.Structure, static_cast<int>(i));  // keeps the first, makes no node else
      last_first = e.Structure;
    }
  }
  WorkItems.clear();
  for (auto& item : intf_items)
    if (!item.empty()) WorkItems.push_back(std::move(item));
  // A cut falls only after every body the piece has touched has ended: the
  // checks that read other expressions (loop bounds, later arguments) read
  // only those of the same routine, nested and anonymous ones included.
  for (auto& item : impl_items) {
    if (item.empty()) continue;
    if (item.size() < 2 * piece_expressions_) {
      WorkItems.push_back(std::move(item));
      continue;
    }
    std::vector<int> piece;
    std::int32_t piece_end = std::numeric_limits<std::int32_t>::min();
    std::int32_t last_line = piece_end;
    bool ascending = true;  // else the rest stays in one piece
    for (int i : item) {
      const TCodeLocation at = Expressions[static_cast<std::size_t>(i)]->Location;
      ascending = ascending && at.Line >= last_line;
      last_line = at.Line;
      if (ascending && piece.size() >= piece_expressions_ && at.Line > piece_end) {
        WorkItems.push_back(std::move(piece));
        piece.clear();
      }
      // Lines ascend, so a line inside a body already touched lies in
      // bodies that end by then: only a line past them can open a new one.
      if (at.Line > piece_end) {
        piece_end = at.Line;
        if (const model::TAbsSubprog* s = structures.FindSubProgram(at))
          piece_end = std::max(piece_end, s->GetBodyEndLocation().Line);
      }
      piece.push_back(i);
    }
    if (!piece.empty()) WorkItems.push_back(std::move(piece));
  }
  // The items last through the processing: no growth room.
  for (std::vector<int>& item : WorkItems) item.shrink_to_fit();
  WorkItems.shrink_to_fit();
}

void TExprManager::UpdateProgress(const std::string& text) {
  if (!status_) return;
  if (queue_status_) {
    foundation::QueueToMainThread([callback = status_, text] { callback(text, std::string()); });
  } else {
    std::lock_guard<std::mutex> guard(status_lock);
    status_(text, std::string());
  }
}

void TExprManager::ProcessAll(const model::TCodeStructures& structures, bool release_items) {
  if (processed_all_) return;
  processed_all_ = true;
  const int total = static_cast<int>(Expressions.size());
  const std::string total_text = std::to_string(total);
  const int step = total / 10;
  processed_ = 0;
  const bool repeat_wanted = (Switches & sw::kRepeatedExpression) != 0;
  Expressions.shrink_to_fit();  // the parse is done: half the list may be growth room
  BuildModuleRanges(structures);
  std::vector<TExprCommentLists> found(WorkItems.size());
  // Thousands of items: each item's pools are made when it starts, and its
  // processing pool goes when it ends.
  item_pools_.clear();
  item_pools_.resize(WorkItems.size());
  kept_pools_.clear();
  kept_pools_.resize(WorkItems.size());
  gone_links_.assign(WorkItems.size(), {});
  // The repeated-expression check's texts are taken while an expression is
  // fresh in the cache; each work item writes only its own entries.
  TRepeatCheck repeats(*this, structures, repeat_wanted);
  std::vector<char> item_done(WorkItems.size(), 0);
  ParallelFor(static_cast<int>(WorkItems.size()), threads_, [&](int w, TLoopState& state) {
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
      state.Stop();
      return;
    }
    const auto uw = static_cast<std::size_t>(w);
    TExprCommentLists& lists = found[uw];
    lists.CreateAll(false);  // merged below, in item order
    model::TCodePathsHandler paths;
    item_pools_[uw] = std::make_unique<TExprPool>();
    TExprPool& pool = *item_pools_[uw];
    for (int i : WorkItems[uw]) {
      try {
        Expressions[static_cast<std::size_t>(i)]->Process(i, &lists, false, &paths, &structures, this, pool);
        const int p = ++processed_;
        if (step == 0 || p % step == 0 || p == total || p == 1)
          UpdateProgress("Processing expression " + std::to_string(p) + "/" + total_text);
      } catch (const std::exception&) {
        // One expression that cannot be processed costs only its own findings.
      }
      repeats.Gather(i, uw);
    }
    item_done[uw] = 1;
    // Seven lists per item: most stay empty, and those go now.
    for (std::shared_ptr<TExprCommentList>& list : lists.Lists)
      if (list && list->Count() == 0) list.reset();
    if (release_items) ReleaseItem(uw);
    repeats.ItemDone(uw);
  });
  for (const TExprCommentLists& lists : found) {
    for (int kind = 1; kind <= kExprCommentKindCount; ++kind)
      if (TExprCommentList* list = lists.GetList(kind)) list->MoveInto(*CommentLists.GetList(kind));
  }
  FreeMemoryOf(found);  // seven empty lists per item, thousands of items
  if (repeat_wanted) {
    UpdateProgress("Analyzing expressions");
    // A cancelled loop left items unprocessed; their texts are taken as
    // they stand, as the check would read them.
    for (std::size_t w = 0; w < WorkItems.size(); ++w)
      if (!item_done[w]) {
        for (int i : WorkItems[w]) repeats.Gather(i, w);
        repeats.ItemDone(w);
      }
    repeats.Finish(CommentLists);
  }
}

// The repeated-expression check, run while the items are processed: the
// candidates of one subprogram in a row (in the expressions' order) form a
// group, checked once every item holding a part of it is done, and an
// item's texts go once no group still to check holds one of them. Its
// findings are kept apart and added after the items' own, in group order.
TExprManager::TRepeatCheck::TRepeatCheck(TExprManager& manager, const model::TCodeStructures& structures, bool wanted)
    : manager_(manager), structures_(structures), wanted_(wanted) {
  if (!wanted_) return;
  const std::vector<std::vector<int>>& items = manager_.WorkItems;
  texts_.resize(items.size());
  pools_.resize(items.size());
  for (auto& pool : pools_) pool = std::make_unique<TExprPool>(TExprPool::kSmallFirstBlock);
  entries_.resize(items.size());
  taken_.assign(items.size(), 0);
  text_at_.assign(items.size(), 0);
  // An expression of no item (one without a module) is never waited for.
  item_of_.assign(manager_.Expressions.size(), kNoItem);
  last_of_.assign(items.size(), -1);
  for (std::size_t w = 0; w < items.size(); ++w)
    for (int i : items[w]) {
      item_of_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(w);
      last_of_[w] = std::max(last_of_[w], i);
    }
  by_last_.resize(items.size());
  for (std::size_t w = 0; w < items.size(); ++w) by_last_[w] = static_cast<std::uint32_t>(w);
  std::sort(by_last_.begin(), by_last_.end(), [&](std::uint32_t a, std::uint32_t b) { return last_of_[a] < last_of_[b]; });
  done_.assign(items.size(), 0);
  found_.CreateAll(false);
}

void TExprManager::TRepeatCheck::Gather(int index, std::size_t item) {
  if (!wanted_) return;
  TRepeatTexts& texts = texts_[item];
  const std::size_t before = texts.size();
  if (const model::TAbsSubprog* s = manager_.GatherRepeatTexts(index, structures_, *pools_[item], texts))
    entries_[item].push_back({s, index, static_cast<std::uint32_t>(texts.size() - before)});
}

void TExprManager::TRepeatCheck::ItemDone(std::size_t item) {
  if (!wanted_) return;
  std::lock_guard<std::mutex> guard(lock_);
  done_[item] = 1;
  Advance(false);
}

void TExprManager::TRepeatCheck::Finish(TExprCommentLists& target) {
  if (!wanted_) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    Advance(true);
    if (current_) manager_.CheckRepeatedInGroup(group_, structures_, found_);
    current_ = nullptr;
    FreeMemoryOf(group_);
    ReleaseBefore(std::numeric_limits<int>::max());
  }
  for (int kind = 1; kind <= kExprCommentKindCount; ++kind)
    if (TExprCommentList* list = found_.GetList(kind)) list->MoveInto(*target.GetList(kind));
}

void TExprManager::TRepeatCheck::Advance(bool all) {
  const int count = static_cast<int>(item_of_.size());
  for (; next_ < count; ++next_) {
    const std::uint32_t w = item_of_[static_cast<std::size_t>(next_)];
    if (w == kNoItem) continue;
    if (!all && !done_[w]) break;
    // An item's indexes ascend, and so its entries are taken in order.
    const std::vector<TEntry>& entries = entries_[w];
    if (taken_[w] >= entries.size() || entries[taken_[w]].Index != next_) continue;
    const TEntry& entry = entries[taken_[w]++];
    const std::uint32_t first = text_at_[w];
    text_at_[w] += entry.Count;
    if (entry.Subprog != current_ && current_) {
      manager_.CheckRepeatedInGroup(group_, structures_, found_);
      group_.clear();
    }
    if (group_.empty()) group_first_ = next_;
    const TRepeatTexts& from = texts_[w];
    group_.insert(group_.end(), from.begin() + first, from.begin() + first + entry.Count);
    current_ = entry.Subprog;
  }
  // The open group holds texts of items from its first entry on only.
  ReleaseBefore(group_.empty() ? next_ : group_first_);
}

void TExprManager::TRepeatCheck::ReleaseBefore(int index) {
  for (; released_ < by_last_.size() && last_of_[by_last_[released_]] < index; ++released_) {
    const std::uint32_t w = by_last_[released_];
    FreeMemoryOf(texts_[w]);
    FreeMemoryOf(entries_[w]);
    pools_[w].reset();
  }
}

void TExprManager::ReleaseItem(std::size_t w) {
  if (!item_pools_[w]) return;  // not started, or released before
  TExprPool& pool = *item_pools_[w];
  // A value computed in processing outlives its pool: the values are kept
  // in a pool of the size they need (a view and its alignment for a long one).
  // Most values are literals or token texts: one pass finds the few
  // computed ones.
  std::size_t need = 0;
  std::vector<TExpression*> computed;
  for (int i : WorkItems[w]) {
    TExpression& e = *Expressions[static_cast<std::size_t>(i)];
    e.ReleaseWork();
    const TExprText t = e.ValueText;
    const char* data = t.View().data();
    if (pool.Owns(data) || (t.Storage() != data && pool.Owns(t.Storage()))) {
      need += t.size() + (t.size() <= TExprText::kLongestPacked ? 0 : 2 * sizeof(std::string_view));
      computed.push_back(&e);
    }
  }
  if (need > 0) {
    kept_pools_[w] = std::make_unique<TExprPool>(need);
    for (TExpression* e : computed) e->ValueText = kept_pools_[w]->KeepText(e->ValueText);
  }
  // Other items' processing may still ask whether a reference is linked.
  pool.LeaveLinks(gone_links_[w]);
  item_pools_[w].reset();
}

void TExprManager::ReleaseProcessing() {
  // Items not processed (a cancelled run) still hold their pools.
  for (std::size_t w = 0; w < item_pools_.size() && w < WorkItems.size(); ++w) ReleaseItem(w);
  for (const std::vector<source::TCodeReference*>& links : gone_links_)
    for (source::TCodeReference* reference : links)
      if (reference->Objects == &TExprPool::kGoneExpression) reference->Objects = nullptr;
  item_pools_.clear();
  FreeMemoryOf(gone_links_);
  FreeMemoryOf(WorkItems);  // read by nothing after the items are released
}

// ---- repeated expressions -----------------------------------------------

namespace {

// An identifier as written ("&begin" is one too), not an operator or "..".
bool IsNameText(std::string_view text) {
  if (!text.empty() && text[0] == '&') text.remove_prefix(1);
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// [fsBold, fsItalic] or [1..5]: a set made of constants is a constant
// itself, built by the compiler, as a number is no operation to keep.
bool IsConstantSetConstructor(const TExpression& e) {
  using E = TExprToken;
  const auto kinds = e.TokenKinds();
  const std::size_t n = kinds.size();
  if (n < 3 || kinds[0] != E::etLeftBracket || kinds[n - 1] != E::etRightBracket) return false;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    switch (kinds[i]) {
      case E::etComma: case E::etConstInteger: case E::etConstHexInteger: case E::etConstString:
      case E::etConstBoolean: case E::etMinus: case E::etPlus:
        break;
      case E::etSymbol: {
        // ".." and constants; a variable or a nested bracket is no constant.
        const model::TAbsElement* o = e.TokenObjects()[i];
        const model::TAbsBaseElement* b = model::AsBase(o);
        if (o ? !(b && b->IsConstant()) : IsNameText(e.TokenTexts()[i])) return false;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// "not A" or "not A.B": a negated name is no operation to keep, as "-A" is not.
bool IsNegatedName(const TExpression& e) {
  const auto kinds = e.TokenKinds();
  if (kinds.size() < 2 || kinds[0] != TExprToken::etNot) return false;
  return std::all_of(kinds.begin() + 1, kinds.end(),
                     [](TExprToken k) { return k == TExprToken::etSymbol || k == TExprToken::etDot; });
}

}  // namespace

bool TExprManager::IsRepeatCandidate(const TExpression& e) const {
  using E = TExprToken;
  if (e.Context != ctx::kOther && e.Context != ctx::kAssignedValue && e.Context != ctx::kIfCondition) return false;
  const std::size_t n = e.TokenKinds().size();
  if (n < 2 || e.IsArgument || e.IsBracket) return false;
  if ((e.TokenKinds()[0] == E::etMinus || e.TokenKinds()[0] == E::etPlus) && e.TokenKinds()[1] == E::etSymbol) return false;
  if (e.TokenKinds()[0] == E::etAddressOf || e.TokenKinds()[0] == E::etComma) return false;
  // One pass over the tokens. What a pointer points at may change through
  // any other pointer or call; a plain name or chain is no operation; a
  // call may return another value each time (and a constructor always
  // makes a new object), but a typecast is no call.
  bool chain_only = true;
  for (std::size_t i = 0; i < n; ++i) {
    const E k = e.TokenKinds()[i];
    if (k == E::etCaret) return false;
    if (k != E::etSymbol && k != E::etDot) chain_only = false;
    // A name the run could not resolve (a member of a class of a unit it
    // did not read: Columns.Count) may be a field, a property or a call.
    if (k == E::etSymbol && !e.TokenObjects()[i] && IsNameText(e.TokenTexts()[i])) return false;
    const model::TAbsBaseElement* b = model::AsBase(e.TokenObjects()[i]);
    if (b && b->IsSubprog()) return false;
    if (k == E::etFuncLParen && (i == 0 || !e.TokenObjects()[i - 1] ||
                                 e.TokenObjects()[i - 1]->GetClass() != model::TElementClass::kType))
      return false;
  }
  if (chain_only || IsConstantSetConstructor(e) || IsNegatedName(e)) return false;
  // The dearer tests of the first name last.
  if (const model::TAbsElement* first = e.TokenObjects()[0]) {
    const model::TAbsBaseElement* b = model::AsBase(first);
    if (b && b->IsPredefined() && b->IsFunction() &&
        (foundation::SameText(b->GetName(), "Assigned") || foundation::SameText(b->GetName(), "Ord")))
      return false;
    if (first->GetClass() == model::TElementClass::kType) return false;
    if (predefined::IsSafeRefFunction(first)) return false;
  }
  return true;
}

namespace {

const TExpression& TopLevel(const TExpression& e) {
  const TExpression* t = &e;
  while (t->Parent()) t = t->Parent();
  return *t;
}

}  // namespace

void TExprManager::CollectRepeatTexts(TExpression& e, TExprPool& text_pool, TRepeatTexts& texts, bool may_skip) const {
  // A part on the right of an "and" or "or" at this expression's level may
  // not be evaluated (short-circuit evaluation stops once the left side
  // decides), nor may anything inside it. The parts come in token order:
  // one pass over the tokens serves them all.
  const auto kinds = e.TokenKinds();
  std::size_t at = 0;
  int depth = 0;
  bool cut = may_skip;
  for (TExpression* sub : e.SubExpressions()) {
    for (; at < kinds.size() && static_cast<int>(at) < sub->FirstIndex(); ++at) {
      switch (kinds[at]) {
        case TExprToken::etLeftParen: case TExprToken::etFuncLParen: case TExprToken::etLeftBracket:
          ++depth;
          break;
        case TExprToken::etRightParen: case TExprToken::etFuncRParen: case TExprToken::etRightBracket:
          --depth;
          break;
        case TExprToken::etAnd: case TExprToken::etOr:
          if (depth == 0) cut = true;
          break;
        default:
          break;
      }
    }
    CollectRepeatTexts(*sub, text_pool, texts, cut);
  }
  if ((e.Parent() || e.Context == ctx::kAssignedValue) && IsRepeatCandidate(e)) {
    TRepeatText& t = texts.emplace_back();
    t.Text = text_pool.Keep(foundation::Trim(e.GetDisplayText()));
    t.Top = &TopLevel(e);
    const auto objects = TExprArray<model::TAbsElement*>::Copy(text_pool.Arena(), e.TokenObjects().data(), e.TokenCount());
    t.Objects = objects.begin();
    t.ObjectCount = static_cast<std::uint32_t>(objects.size());
    t.EmptySet = e.IsEmptySet();
    t.MaySkip = may_skip;
    t.Location = e.Location;
  }
}

const model::TAbsSubprog* TExprManager::GatherRepeatTexts(int index, const model::TCodeStructures& structures,
                                                          TExprPool& text_pool, TRepeatTexts& texts) const {
  TExpression& e = *Expressions[static_cast<std::size_t>(index)];
  if (!IsRepeatCandidate(e)) return nullptr;
  const model::TAbsSubprog* subprog = structures.FindSubProgram(e.Location);
  if (subprog) CollectRepeatTexts(e, text_pool, texts, false);
  return subprog;
}

namespace {

// Whether every run through f has come through e first: each control
// structure around e holds f too, on the same side of an if's else.
bool OnTheWayTo(const TRepeatText& e, const TRepeatText& f) {
  if (e.MaySkip) return false;
  const TCodeLocation at = f.Location;
  for (const model::TStructure* s = e.Top->Enclosing; s; s = s->GetParent()) {
    if (!s->ContainsLocation(at)) return false;
    if (s->IsIf()) {
      const auto* i = static_cast<const model::TIfStructure*>(s);
      if (source::ValidLocation(i->ElseLocation) &&
          (e.Location.Line < i->ElseLocation.Line) != (at.Line < i->ElseLocation.Line))
        return false;
    }
  }
  return true;
}

bool DiffersFrom(const TRepeatText& f, const TRepeatText& e, const model::TCodeStructures& structures) {
  if (f.ObjectCount != e.ObjectCount) return true;
  for (std::size_t i = 0; i < e.ObjectCount; ++i)
    if (f.Objects[i] != e.Objects[i]) return true;
  for (model::TAbsElement* o : std::span(e.Objects, e.ObjectCount)) {
    const model::TAbsBaseElement* b = CastToAbsBaseElement(o);
    if (!b) continue;
    if (b->IsSetBetween(e.Location, f.Location)) return true;
    // A field, a global or a property may change in any call between.
    if (b->IsProperty() || b->IsPropertyInstance()) return true;
    if (model::AsPascalVariable(b) && !b->IsConstant() && !ChangesOnlyInRoutine(*b, e.Location, structures))
      return true;
  }
  return !OnTheWayTo(e, f);
}

}  // namespace

void TExprManager::CheckRepeatedInGroup(TRepeatTexts& texts, const model::TCodeStructures& structures,
                                        TExprCommentLists& found) const {
  // The next entry with the same text, by one pass from the end (a search
  // per entry would cost the square of a long routine's expressions).
  std::vector<std::size_t> next_same(texts.size(), texts.size());
  std::unordered_map<std::string_view, std::size_t> later;
  for (std::size_t i = texts.size(); i-- > 0;) {
    auto [it, fresh] = later.try_emplace(texts[i].Text, i);
    if (!fresh) {
      next_same[i] = it->second;
      it->second = i;
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view t = texts[i].Text;
    const TRepeatText& e = texts[i];
    if (next_same[i] >= texts.size()) continue;  // the cheap test first: most texts come once
    int as_int = 0;
    if (t.empty() || foundation::TryStrToInt(t, as_int) || IsFloatNumber(t) || e.EmptySet) continue;
    const TRepeatText& f = texts[next_same[i]];
    if (DiffersFrom(f, e, structures)) continue;
    auto c = std::make_unique<TExprComment>();
    c->Location = f.Location;
    c->Text = t;
    if (e.Location.Module != -1 && source_)
      c->SeeAlso = "See " + source_->LineSourceName(e.Location) + "(" + std::to_string(source_->RealLine(e.Location)) + ")";
    c->Kind = static_cast<std::uint8_t>(TExprCommentKind::kRepeatedExpression);
    found.Add(std::move(c));
  }
}

}  // namespace analysis
