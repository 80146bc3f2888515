/*
 * Implements a string list that can stay sorted through long series of adds. An unsorted list
 * appends to store_.items, while a sorted one past a small size parks new entries in sorted runs
 * beside items. Methods that read by index settle the list first, which merges the runs into
 * items; sorted lookups search items and runs together instead. Since const readers may trigger
 * that merge, the mutex in the parked block and the unsettled flag coordinate them.
 */
#include "foundation/auto_lists.h"

#include <fstream>
#include <iterator>

#include "foundation/exceptions.h"
#include "foundation/string_utils.h"

namespace foundation {

void RaiseListIndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

namespace {

using TEntry = TAutoStringList::TEntry;

// Below this size a sorted list inserts in place: a short shift is cheaper
// than parking the entry, and the list stays settled for its readers.
constexpr std::size_t kInsertInPlaceLimit = 32;

// Merges newer into older, each sorted, newer entries going before equal
// older ones. Works from the back, so only the tail past the first newer
// entry's place moves.
void MergeInto(std::vector<TEntry>& older, std::vector<TEntry>& newer) {
  std::size_t i = older.size();
  std::size_t j = newer.size();
  std::size_t k = i + j;
  older.resize(k);
  while (j > 0) {
    // With ">=" an equal older entry goes to the back first, which leaves the newer one before it.
    // Older b, d and newer b, c fill the slots from the back with d, c, older b, newer b. Once j
    // is 0, the older entries left are already in place.
    if (i > 0 && CompareText(older[i - 1].text, newer[j - 1].text) >= 0)
      older[--k] = std::move(older[--i]);
    else
      older[--k] = std::move(newer[--j]);
  }
  newer.clear();
}

}  // namespace

// Another reader may be settling the source at this moment, which changes items and runs alike, so
// both are copied under its lock. The copy gets a block and mutex of its own, and only when
// entries are pending.
TAutoStringList::TStore::TStore(const TStore& other) {
  std::unique_lock<std::mutex> lock;
  if (other.parked) lock = std::unique_lock<std::mutex>(other.parked->mutex);
  items = other.items;
  if (other.parked && other.parked->pending > 0) {
    parked = std::make_unique<TParked>();
    parked->runs = other.parked->runs;
    parked->pending = other.parked->pending;
  }
  unsettled.store(other.unsettled.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

TAutoStringList::TStore::TStore(TStore&& other) noexcept
    : items(std::move(other.items)), parked(std::move(other.parked)) {
  unsettled.store(other.unsettled.load(std::memory_order_relaxed), std::memory_order_relaxed);
  // The parked block has moved away. A flag left set would send SettleRuns to a null pointer.
  other.unsettled.store(false, std::memory_order_relaxed);
}

TAutoStringList::TStore& TAutoStringList::TStore::operator=(const TStore& other) {
  // The copy is complete before anything here changes, so a failed allocation leaves the old
  // entries intact.
  if (this != &other) *this = TStore(other);
  return *this;
}

TAutoStringList::TStore& TAutoStringList::TStore::operator=(TStore&& other) noexcept {
  if (this == &other) return *this;
  items = std::move(other.items);
  parked = std::move(other.parked);
  unsettled.store(other.unsettled.load(std::memory_order_relaxed), std::memory_order_relaxed);
  other.unsettled.store(false, std::memory_order_relaxed);
  return *this;
}

void TAutoStringList::Check(int index) const {
  if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
}

void TAutoStringList::SettleRuns() const {
  // Unsettled: the block exists, and it stays while the list lives.
  TParked& parked = *store_.parked;
  const std::lock_guard<std::mutex> lock(parked.mutex);
  if (!store_.unsettled.load(std::memory_order_relaxed)) return;  // another reader did it
  std::vector<std::vector<TEntry>>& runs = parked.runs;
  // Newest (smallest) first, so each merge stays within the sizes met so far.
  while (runs.size() > 1) {
    // Runs of 4, 2 and 1 entries become 4 and 3, then 7. The newer run is always the second
    // argument, which keeps newer entries before equal older ones.
    MergeInto(runs[runs.size() - 2], runs.back());
    runs.pop_back();
  }
  if (store_.items.empty())
    store_.items.swap(runs.front());
  else
    MergeInto(store_.items, runs.front());
  runs.clear();
  parked.pending = 0;
  // Cleared last and with release order, so that a reader who sees false with an acquire load, as
  // in IndexOf, also sees the merged items.
  store_.unsettled.store(false, std::memory_order_release);
}

// Counts without merging, so asking for the count between adds leaves the runs parked. The lock
// keeps a settling reader from moving entries between the two numbers.
int TAutoStringList::CountUnsettled() const {
  const TParked& parked = *store_.parked;
  const std::lock_guard<std::mutex> lock(parked.mutex);
  return static_cast<int>(store_.items.size() + parked.pending);
}

// Sums the lower bounds in items and in each run, which gives the position in the merged list.
// With items a, c, e and a run b, d, the text d gives 2 + 1 = 3, its index in a, b, c, d, e. It
// takes no lock itself, so a caller that may meet a settling reader must hold it.
TAutoStringList::TFound TAutoStringList::FindSorted(std::string_view text) const {
  TFound found{0, false};
  const auto look_in = [&](const std::vector<TEntry>& entries) {
    auto it = std::lower_bound(entries.begin(), entries.end(), text,
                               [](const TEntry& e, std::string_view t) { return CompareText(e.text, t) < 0; });
    if (it != entries.end() && CompareText(it->text, text) == 0) found.present = true;
    found.index += static_cast<int>(it - entries.begin());
  };
  look_in(store_.items);
  if (store_.parked)
    for (const std::vector<TEntry>& run : store_.parked->runs) look_in(run);
  return found;
}

int TAutoStringList::AddObject(std::string_view text, void* object) {
  std::vector<TEntry>& items = store_.items;
  if (!sorted_) {
    items.push_back({std::string(text), object});
    return static_cast<int>(items.size()) - 1;
  }
  const TFound found = FindSorted(text);
  if (found.present) {
    // The existing entry stays as it is, and the object passed in is not stored.
    if (duplicates_ == TDuplicates::kIgnore) return found.index;
    if (duplicates_ == TDuplicates::kError) throw std::logic_error("String list does not allow duplicates");
  }
  // Inserting in place needs an empty set of runs: with entries pending, found.index counts them
  // too and is no position in items.
  if ((!store_.parked || store_.parked->pending == 0) && items.size() < kInsertInPlaceLimit) {
    items.insert(items.begin() + found.index, {std::string(text), object});
    return found.index;
  }
  if (!store_.parked) store_.parked = std::make_unique<TParked>();
  // A new one-entry run; equal-sized runs then merge like a binary carry.
  std::vector<std::vector<TEntry>>& runs = store_.parked->runs;
  runs.emplace_back().push_back({std::string(text), object});
  // Five adds leave runs of 1, then 2, then 2 and 1, then 4, then 4 and 1. The sizes fall strictly
  // from front to back, so the number of runs grows only with the logarithm of the pending
  // entries.
  while (runs.size() > 1 && runs.back().size() >= runs[runs.size() - 2].size()) {
    MergeInto(runs[runs.size() - 2], runs.back());
    runs.pop_back();
  }
  ++store_.parked->pending;
  store_.unsettled.store(true, std::memory_order_release);
  // The index is the one the entry has once the list is settled, ahead of equal entries.
  return found.index;
}

void TAutoStringList::AddStrings(const TAutoStringList& other) {
  // Copy first: other may be this list.
  const std::vector<TEntry> entries = other.Entries();
  for (const TEntry& e : entries) AddObject(e.text, e.object);
}

void TAutoStringList::InsertObject(int index, std::string_view text, void* object) {
  if (sorted_) throw std::logic_error("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) RaiseListIndexError(index);
  store_.items.insert(store_.items.begin() + index, {std::string(text), object});
}

void TAutoStringList::Assign(const TAutoStringList& other) {
  if (&other == this) return;
  store_ = other.store_;
  sorted_ = other.sorted_;
  duplicates_ = other.duplicates_;
  encoding_ = other.encoding_;
  line_break_ = other.line_break_;
}

void TAutoStringList::Clear() {
  store_.items.clear();
  store_.parked.reset();
  store_.unsettled.store(false, std::memory_order_release);
}

void TAutoStringList::Delete(int index) {
  Settle();
  Check(index);
  store_.items.erase(store_.items.begin() + index);
}

const std::string& TAutoStringList::GetString(int index) const {
  Settle();
  Check(index);
  return store_.items[static_cast<std::size_t>(index)].text;
}

void TAutoStringList::SetString(int index, std::string_view text) {
  Check(index);
  if (sorted_) throw std::logic_error("Operation not allowed on sorted list");
  // No settling is needed here: runs arise only in a sorted list, and SetSorted settles them
  // before it turns sorting off.
  store_.items[static_cast<std::size_t>(index)].text = text;
}

void* TAutoStringList::GetObject(int index) const {
  Settle();
  Check(index);
  return store_.items[static_cast<std::size_t>(index)].object;
}

void TAutoStringList::SetObject(int index, void* object) {
  Settle();
  Check(index);
  store_.items[static_cast<std::size_t>(index)].object = object;
}

int TAutoStringList::IndexOf(std::string_view text) const {
  if (sorted_) {
    // Found among the parked runs too: a lookup between adds settles nothing.
    std::unique_lock<std::mutex> lock;
    // Locks only while runs are pending, as another reader could be merging them during the
    // search.
    if (store_.unsettled.load(std::memory_order_acquire)) lock = std::unique_lock<std::mutex>(store_.parked->mutex);
    const TFound found = FindSorted(text);
    return found.present ? found.index : -1;
  }
  const std::vector<TEntry>& items = store_.items;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (SameText(items[i].text, text)) return static_cast<int>(i);
  return -1;
}

int TAutoStringList::IndexOfObject(const void* object) const {
  const std::vector<TEntry>& items = Entries();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].object == object) return static_cast<int>(i);
  return -1;
}

// Every entry is followed by the line break, the last one too: a and b with "\n" give "a\nb\n".
std::string TAutoStringList::GetText() const {
  std::string r;
  for (const TEntry& e : Entries()) {
    r += e.text;
    r += line_break_;
  }
  return r;
}

void TAutoStringList::SetText(std::string_view text) {
  Clear();
  // Going through AddObject makes a sorted list put the lines in order and apply its duplicates
  // rule to them.
  for (std::string& line : SplitLines(text)) AddObject(line, nullptr);
}

// Settling comes first so that sorting sees every entry and a list turned unsorted has no runs
// left. Duplicates already present stay, since the rule is applied only on adding.
void TAutoStringList::SetSorted(bool sorted) {
  Settle();
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TAutoStringList::Sort() {
  Settle();
  std::stable_sort(store_.items.begin(), store_.items.end(),
                   [](const TEntry& a, const TEntry& b) { return CompareText(a.text, b.text) < 0; });
}

void TAutoStringList::CustomSort(const std::function<int(const TAutoStringList&, int, int)>& compare) {
  Settle();
  std::vector<TEntry>& items = store_.items;
  // Sort an index permutation so the comparer sees the list as it stands.
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<TEntry> sorted;
  sorted.reserve(items.size());
  // Entries are moved only after the sort is done, because the comparer reads them through the
  // list by index.
  for (int i : order) sorted.push_back(std::move(items[static_cast<std::size_t>(i)]));
  items.swap(sorted);
  // The new order need not follow CompareText, and the binary search in FindSorted would miss
  // entries if the list still counted as sorted.
  sorted_ = false;
}

void TAutoStringList::CustomSortEntries(const std::function<int(const TEntry&, const TEntry&)>& compare) {
  Settle();
  std::stable_sort(store_.items.begin(), store_.items.end(),
                   [&](const TEntry& a, const TEntry& b) { return compare(a, b) < 0; });
  sorted_ = false;
}

void TAutoStringList::LoadFromFile(const std::string& file_name) {
  TDecodedText decoded = ReadTextFile(file_name);
  encoding_ = decoded.encoding;
  SetText(decoded.text);
}

void TAutoStringList::LoadFromStream(std::istream& in) {
  TDecodedText decoded = ReadTextStream(in);
  encoding_ = decoded.encoding;
  SetText(decoded.text);
}

void TAutoStringList::LoadFromStream(std::istream& in, TTextEncoding encoding) {
  // Stream buffer iterators read the raw bytes, so blanks and line breaks reach the decoder
  // unskipped.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  encoding_ = encoding;
  SetText(DecodeTextAs(bytes, encoding));
}

void TAutoStringList::SaveToFile(const std::string& file_name, TTextEncoding encoding, TLinkRule links) const {
  WriteFileAtomic(file_name, EncodeText(GetText(), encoding), links);
}

// Swapping the compared texts gives the descending order. The list ends up unsorted, so later adds
// go to the end.
void SortStringListDesc(TAutoStringList& list) {
  list.SetSorted(false);
  list.CustomSortEntries([](const TAutoStringList::TEntry& a, const TAutoStringList::TEntry& b) {
    return CompareText(b.text, a.text);
  });
}

// Drops only entries of length zero; those made of blanks stay.
void RemoveEmpty(TAutoStringList& list) {
  list.RemoveIf([](const TAutoStringList::TEntry& e) { return e.text.empty(); });
}

}  // namespace foundation
