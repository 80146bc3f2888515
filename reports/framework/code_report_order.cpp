// TAbsCodeReport: sort keys, the order of items, and collecting the elements a report lists.
#include "reports/framework/code_report.h"
#include "reports/framework/report_columns.h"

#include <algorithm>
#include <stdexcept>
#include <limits>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <thread>
#include <functional>

#include "foundation/error_log.h"
#include "foundation/app_version.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "model/code_elements.h"
#include "model/decl_suppression.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/run_queries.h"
#include "model/run_registers.h"
#include "model/text_util.h"
#include "source/code_reference.h"
#include "reports/framework/project_handler.h"

namespace reports::framework {

using foundation::TAutoStringList;

namespace {

std::string_view GroupPart(std::string_view key) {
  return key.substr(0, key.find(kSortKeySeparator));
}

}  // namespace

std::string MakeSortKeyFromParts(int sort_mode, std::string_view name, std::string_view module,
                                 std::string_view kind) {
  // Made at its size: a list of items holds one key each.
  std::string key;
  key.reserve(name.size() + module.size() + kind.size() + 2 * kSortKeySeparator.size());
  AppendSortKeyFromParts(key, sort_mode, name, module, kind);
  return key;
}

void AppendSortKeyFromParts(std::string& key, int sort_mode, std::string_view name, std::string_view module,
                            std::string_view kind) {
  using options::TSortMode;
  std::string_view parts[3];
  switch (static_cast<TSortMode>(sort_mode)) {
    case TSortMode::kNameKindModule: parts[0] = name, parts[1] = kind, parts[2] = module; break;
    case TSortMode::kModuleNameKind: parts[0] = module, parts[1] = name, parts[2] = kind; break;
    case TSortMode::kModuleKindName: parts[0] = module, parts[1] = kind, parts[2] = name; break;
    case TSortMode::kKindNameModule: parts[0] = kind, parts[1] = name, parts[2] = module; break;
    case TSortMode::kKindModuleName: parts[0] = kind, parts[1] = module, parts[2] = name; break;
    default: parts[0] = name, parts[1] = module, parts[2] = kind; break;
  }
  key += parts[0];
  key += kSortKeySeparator;
  key += parts[1];
  key += kSortKeySeparator;
  key += parts[2];
}

bool SortsModuleBeforeName(int sort_mode) {
  using options::TSortMode;
  return sort_mode == Code(TSortMode::kModuleNameKind) || sort_mode == Code(TSortMode::kModuleKindName) ||
         sort_mode == Code(TSortMode::kKindModuleName);
}

int CompareItems(const TReportItem& a, const TReportItem& b) {
  const int order = foundation::CompareText(a.Key, b.Key);
  if (order != 0) return order;
  return a.Line < b.Line ? -1 : a.Line > b.Line ? 1 : 0;
}

namespace {
// Each byte as CompareText folds it: a-z to upper case, the rest as it is.
constexpr std::array<char, 256> kUpperOf = [] {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] = static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
  return table;
}();
}  // namespace

std::uint32_t TTextBlocks::AddToNewBlock(std::string_view text) {
  const std::size_t start = blocks_.size() * kBlockSize;
  const std::size_t covered = std::max<std::size_t>(1, (text.size() + kBlockSize - 1) / kBlockSize);
  if (start + covered * kBlockSize > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("The sort keys of a report exceed 4 GB");
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(covered * kBlockSize));
  for (std::size_t b = 1; b < covered; ++b) blocks_.emplace_back();
  std::copy(text.begin(), text.end(), blocks_[start / kBlockSize].get());
  // After a text of several blocks the next one starts a block of its own.
  end_ = static_cast<std::uint32_t>(covered > 1 ? blocks_.size() * kBlockSize : start + text.size());
  return static_cast<std::uint32_t>(start);
}

namespace {

// Compares a + (a_tail ? kSortKeySeparator : "") with b + (b_tail ? ...)
// in byte order, without joining them, where one of a and b is the other's
// start.
int CompareTailedRest(std::string_view a, bool a_tail, std::string_view b, bool b_tail);

// The same for any a and b.
inline int CompareTailed(std::string_view a, bool a_tail, std::string_view b, bool b_tail) {
  const std::size_t n = std::min(a.size(), b.size());
  if (const int c = a.substr(0, n).compare(b.substr(0, n)); c != 0) return c;
  return CompareTailedRest(a, a_tail, b, b_tail);
}

int CompareTailedRest(std::string_view a, bool a_tail, std::string_view b, bool b_tail) {
  const std::size_t n = std::min(a.size(), b.size());
  // What follows in the longer against the shorter one's tail.
  const std::string_view tail_a = a_tail ? kSortKeySeparator : std::string_view();
  const std::string_view tail_b = b_tail ? kSortKeySeparator : std::string_view();
  if (a.size() == b.size()) return tail_a.compare(tail_b);
  if (a.size() < b.size()) return tail_a.empty() ? -1 : CompareTailed(tail_a, false, b.substr(n), b_tail);
  return tail_b.empty() ? 1 : CompareTailed(a.substr(n), a_tail, tail_b, false);
}

// Each distinct folded key part once, in blocks that never move, with its
// id. A head that ends in the separator is kept without it and marked: the
// separator is the longest piece of many of them. A table holds heads
// made one way: a marked head and the same bytes given whole would be two
// texts that rank alike.
class TFoldedTexts {
 public:
  // The id of text, followed by the separator when tailed.
  std::uint32_t IdOf(std::string_view text, bool tailed = false) {
    if (text.size() > kLengthMask) throw std::length_error("A sort key of a report exceeds 2 GB");
    const std::uint32_t length = static_cast<std::uint32_t>(text.size()) | (tailed ? kTailed : 0);
    if (2 * (texts_.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = HashOf(text, tailed) & mask;; at = (at + 1) & mask) {
      const std::uint32_t id = slots_[at];
      if (id == kNoId) {
        const auto made = static_cast<std::uint32_t>(texts_.size());
        texts_.emplace_back(blocks_.Add(text), length);
        slots_[at] = made;
        return made;
      }
      if (texts_[id].second == length && Text(id) == text) return id;
    }
  }
  // rank[id]: the place of text id among all texts in byte order.
  std::vector<std::uint32_t> Ranks() const {
    std::vector<std::uint32_t> by_text(texts_.size());
    for (std::size_t t = 0; t < by_text.size(); ++t) by_text[t] = static_cast<std::uint32_t>(t);
    std::sort(by_text.begin(), by_text.end(), [&](std::uint32_t a, std::uint32_t b) {
      return CompareTailed(Text(a), Tailed(a), Text(b), Tailed(b)) < 0;
    });
    std::vector<std::uint32_t> rank(texts_.size());
    for (std::size_t r = 0; r < by_text.size(); ++r) rank[by_text[r]] = static_cast<std::uint32_t>(r);
    return rank;
  }

 private:
  static constexpr std::uint32_t kTailed = std::uint32_t{1} << 31;  // in a length: the separator follows
  static constexpr std::uint32_t kLengthMask = kTailed - 1;
  // Eight bytes a step, each mixed in by a multiply: cheaper than the
  // library's byte hash for the many short texts here. Only the table's
  // speed depends on it, never an id or a rank.
  static std::size_t HashOf(std::string_view text, bool tailed) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = (text.size() << 1 | (tailed ? 1 : 0)) * kMul;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      hash = (hash ^ word) * kMul;
      hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    if (at < text.size()) std::memcpy(&tail, text.data() + at, text.size() - at);
    hash = (hash ^ tail) * kMul;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
  }
  std::string_view Text(std::uint32_t id) const {
    return blocks_.View(texts_[id].first, texts_[id].second & kLengthMask);
  }
  bool Tailed(std::uint32_t id) const { return (texts_[id].second & kTailed) != 0; }
  // Doubles the table: ids in open slots (linear probing), at most half of
  // them used, cost 8 bytes a text where a node map costs about 40.
  void Grow() {
    std::vector<std::uint32_t> slots(std::max<std::size_t>(64, 2 * slots_.size()), kNoId);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < texts_.size(); ++id) {
      std::size_t at = HashOf(Text(id), Tailed(id)) & mask;
      while (slots[at] != kNoId) at = (at + 1) & mask;
      slots[at] = id;
    }
    slots_.swap(slots);
  }
  static constexpr std::uint32_t kNoId = ~std::uint32_t{0};
  TTextBlocks blocks_;
  std::vector<std::uint32_t> slots_;  // a power of two long
  std::vector<std::pair<std::uint32_t, std::uint32_t>> texts_;  // start in blocks_, length | kTailed
};

// A number for each of count places: 2 bytes each while every number
// fits, 4 from the first that does not.
class TPlaceIds {
 public:
  explicit TPlaceIds(std::size_t count) : narrow_(count) {}
  void Set(std::size_t i, std::uint32_t id) {
    if (!wide_ && id > 0xFFFF) Widen();
    if (wide_)
      wide_ids_[i] = id;
    else
      narrow_[i] = static_cast<std::uint16_t>(id);
  }
  std::uint32_t Get(std::size_t i) const { return wide_ ? wide_ids_[i] : narrow_[i]; }

 private:
  void Widen() {
    wide_ids_.assign(narrow_.begin(), narrow_.end());
    std::vector<std::uint16_t>().swap(narrow_);
    wide_ = true;
  }
  bool wide_ = false;
  std::vector<std::uint16_t> narrow_;
  std::vector<std::uint32_t> wide_ids_;
};

// folded = key as CompareText folds it (a-z to upper case), eight bytes at
// a time: every key of a long list is folded.
void FoldInto(std::string& folded, std::string_view key) {
  folded.resize(key.size());
  char* const out = folded.data();
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t c = 0;
  for (; c + 8 <= key.size(); c += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + c, 8);
    // Per byte, in its high bit: at least 'a', and above 'z', of the low
    // seven bits (no carry leaves a byte); a byte of 0x80 or more stays.
    const std::uint64_t low7 = word & ~kHigh;
    const std::uint64_t from_a = low7 + (0x80 - 'a') * kOnes;
    const std::uint64_t past_z = low7 + (0x80 - 'z' - 1) * kOnes;
    const std::uint64_t lower = from_a & ~past_z & ~word & kHigh;
    word -= lower >> 2;  // 0x80 >> 2 is the 0x20 between the cases
    std::memcpy(out + c, &word, 8);
  }
  for (; c < key.size(); ++c) out[c] = kUpperOf[static_cast<unsigned char>(key[c])];
}

// The order of count items sorted by CompareItems, stably: from[p] is the
// index of the item that goes to place p. key_of(i) gives item i's key
// (read before the next call), line_of(i) its line.
//
// CompareText folds to upper case and then compares bytes. A folded key
// is its head (up to and with the first separator, or all of it) and the
// rest. The head holds no separator but at its end, so of two different
// heads neither is the other's start but where the shorter is a whole key:
// two keys order as their heads, and keys with one head as their rests.
// Many items share a name and a module: each distinct head and rest is
// kept and ranked once. The items go to their head's bucket in index order
// (a counting sort), and each bucket sorts by rest, line and index: six
// bytes an item beside the order for most keys, where one record of all
// four held sixteen.
template <typename KeyOf, typename LineOf>
std::vector<std::uint32_t> SortedOrder(std::size_t count, const KeyOf& key_of, const LineOf& line_of) {
  std::vector<std::uint32_t> heads(count);
  TPlaceIds rests(count);
  std::vector<std::uint32_t> rank;
  {
    // Heads and rests are never compared with each other: each ranks in a
    // table of its own, and the few rests of most keys take 2 bytes each.
    TFoldedTexts head_texts, rest_texts;
    std::string folded;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view key = key_of(i);
      FoldInto(folded, key);
      const std::string_view text(folded);
      const std::size_t sep = text.find(kSortKeySeparator);
      const std::size_t split = sep == std::string_view::npos ? text.size() : sep + kSortKeySeparator.size();
      heads[i] = sep == std::string_view::npos ? head_texts.IdOf(text) : head_texts.IdOf(text.substr(0, sep), true);
      rests.Set(i, rest_texts.IdOf(text.substr(split)));
    }
    const std::vector<std::uint32_t> rest_rank = rest_texts.Ranks();
    for (std::size_t i = 0; i < count; ++i) rests.Set(i, rest_rank[rests.Get(i)]);
    rank = head_texts.Ranks();
  }
  for (std::size_t i = 0; i < count; ++i) heads[i] = rank[heads[i]];
  // rank becomes the bucket ends: ends[r] is one past bucket r's last place.
  std::vector<std::uint32_t>& ends = rank;
  ends.assign(ends.size() + 1, 0);
  for (std::size_t i = 0; i < count; ++i) ++ends[heads[i] + 1];
  for (std::size_t r = 1; r < ends.size(); ++r) ends[r] += ends[r - 1];
  std::vector<std::uint32_t> from(count);
  for (std::size_t i = 0; i < count; ++i) from[ends[heads[i]]++] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t>().swap(heads);
  struct TTie {
    std::uint32_t rest;
    int line;
    std::uint32_t index;
  };
  const auto tie_less = [](const TTie& a, const TTie& b) {
    if (a.rest != b.rest) return a.rest < b.rest;
    if (a.line != b.line) return a.line < b.line;
    return a.index < b.index;
  };
  // A bucket sorts as a copy of its records, read close together; only a
  // huge one sorts in place and reads each line when it compares.
  constexpr std::size_t kCopiedBucket = std::size_t{1} << 16;
  std::vector<TTie> ties;
  std::uint32_t begin = 0;
  for (std::size_t r = 0; r + 1 < ends.size(); ++r) {
    const std::uint32_t end = ends[r];
    const std::size_t size = end - begin;
    if (size > 1 && size <= kCopiedBucket) {
      ties.clear();
      for (std::uint32_t p = begin; p < end; ++p) ties.push_back({rests.Get(from[p]), line_of(from[p]), from[p]});
      if (!std::is_sorted(ties.begin(), ties.end(), tie_less)) {
        std::sort(ties.begin(), ties.end(), tie_less);
        for (std::size_t k = 0; k < size; ++k) from[begin + k] = ties[k].index;
      }
    } else if (size > 1) {
      std::sort(from.begin() + begin, from.begin() + end, [&](std::uint32_t a, std::uint32_t b) {
        if (const std::uint32_t rest_a = rests.Get(a), rest_b = rests.Get(b); rest_a != rest_b) return rest_a < rest_b;
        const int line_a = line_of(a), line_b = line_of(b);
        if (line_a != line_b) return line_a < line_b;
        return a < b;
      });
    }
    begin = end;
  }
  return from;
}

// What StartsNewGroup compares of a key, as a number: for keys led by the
// name the first letter of the group part, else the folded group part's id.
class TGroupTokens {
 public:
  explicit TGroupTokens(int sort_mode) : by_letter_(sort_mode <= Code(options::TSortMode::kNameKindModule)) {}
  std::uint32_t Of(std::string_view key) {
    const std::string_view part = GroupPart(key);
    if (by_letter_)
      return part.empty() ? kNoLetter : static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(part[0])));
    folded_.resize(part.size());
    for (std::size_t c = 0; c < part.size(); ++c) folded_[c] = kUpperOf[static_cast<unsigned char>(part[c])];
    return texts_.IdOf(folded_);
  }
  bool StartsNewGroup(std::uint32_t a, std::uint32_t b) const {
    return by_letter_ ? a != kNoLetter && b != kNoLetter && a != b : a != b;
  }

 private:
  static constexpr std::uint32_t kNoLetter = 0x100;
  bool by_letter_;
  std::string folded_;
  TFoldedTexts texts_;
};

// Moves the values in place along the cycles of from (as SortedOrder gives
// it): no second list of values beside the first.
template <typename T>
void ApplyOrder(std::vector<T>& values, std::vector<std::uint32_t> from) {
  for (std::size_t start = 0; start < from.size(); ++start) {
    if (from[start] == start) continue;
    T held = std::move(values[start]);
    std::size_t at = start;
    for (;;) {
      const std::size_t next = from[at];
      from[at] = static_cast<std::uint32_t>(at);
      if (next == start) break;
      values[at] = std::move(values[next]);
      at = next;
    }
    values[at] = std::move(held);
  }
}

}  // namespace

void SortItems(std::vector<TReportItem>& items) {
  const auto less = [](const TReportItem& a, const TReportItem& b) { return CompareItems(a, b) < 0; };
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  ApplyOrder(items, SortedOrder(
                        items.size(), [&](std::size_t i) { return std::string_view(items[i].Key); },
                        [&](std::size_t i) { return items[i].Line; }));
}

void SortItems(std::vector<TReportItem>& items, std::vector<const TMultiElement*>& merged) {
  const auto less = [](const TReportItem& a, const TReportItem& b) { return CompareItems(a, b) < 0; };
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  std::vector<std::uint32_t> from = SortedOrder(
      items.size(), [&](std::size_t i) { return std::string_view(items[i].Key); },
      [&](std::size_t i) { return items[i].Line; });
  ApplyOrder(merged, from);
  ApplyOrder(items, std::move(from));
}

bool StartsNewGroup(int sort_mode, std::string_view key_a, std::string_view key_b) {
  const std::string_view a = GroupPart(key_a), b = GroupPart(key_b);
  // Keys led by the name group by their first letter.
  if (sort_mode <= Code(options::TSortMode::kNameKindModule)) {
    return !a.empty() && !b.empty() &&
           std::toupper(static_cast<unsigned char>(a[0])) !=
               std::toupper(static_cast<unsigned char>(b[0]));
  }
  return foundation::CompareText(a, b) != 0;
}

namespace {
bool AcceptedName(const model::TAbsElement* element, std::string& name) {
  if (!element) return false;
  // An instance of a generic type (TList<Integer>) is made where it is used,
  // not declared: no report lists it as an identifier of its own.
  if (const model::TPascalType* type = model::AsType(element); type && type->GetGenericOrigin()) return false;
  name = element->GetName();
  return !name.empty() && name[0] != '@';
}
// AcceptedName without the name: the stored text of the name id starts as
// the name does (letter case aside), and only an empty one can take its
// text from generic parameters.
bool AcceptedElement(const model::TAbsElement* element) {
  if (!element) return false;
  if (const model::TPascalType* type = model::AsType(element); type && type->GetGenericOrigin()) return false;
  const std::string& stored = model::TextOfId(element->GetNameId());
  if (!stored.empty()) return stored[0] != '@';
  const std::string name = element->GetName();
  return !name.empty() && name[0] != '@';
}
}  // namespace

void TAbsCodeReport::AddElementItem(const model::TAbsElement* element) {
  std::string name;
  const TLocationSource* locations = Locations();
  if (!AcceptedName(element, name) || !model::AsBase(element) || !locations) return;
  Items.push_back({MakeSortKey(element, name, SortMode, *locations), element, element->GetLocation().Line});
}

void TAbsCodeReport::AddDefaultItem(const model::TAbsElement* element) {
  std::string name;
  const TLocationSource* locations = Locations();
  if (!AcceptedName(element, name) || element->IsPredefined() || !locations) return;
  Items.push_back({MakeSortKey(element, name, Code(options::TSortMode::kNameModuleKind), *locations), element,
                   element->GetLocation().Line});
}

void TAbsCodeReport::AddElementByName(const model::TAbsElement* element) {
  std::string name;
  if (!AcceptedName(element, name)) return;
  Items.push_back({name, element, element->GetLocation().Line});
}

void TAbsCodeReport::CollectAll(const model::TIdList& list) {
  for (const model::TAbsElement* element : list) AddDefaultItem(element);
}

namespace {
// The longest of count name texts, width_of(i, text) the size of text i,
// which it may make in text (a piece's room, kept from item to item). The
// texts are made only to be measured: a long list is measured on the run's
// idle report threads too.
template <typename WidthOf>
std::size_t WidestNameText(std::size_t count, const WidthOf& width_of, int threads) {
  constexpr std::size_t kPieceItems = 4096;
  const std::size_t pieces = (count + kPieceItems - 1) / kPieceItems;
  auto widest_of = [&](std::size_t piece) {
    std::size_t width = 0;
    std::string text;
    const std::size_t end = std::min(count, (piece + 1) * kPieceItems);
    for (std::size_t i = piece * kPieceItems; i < end; ++i) width = std::max(width, width_of(i, text));
    return width;
  };
  const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), pieces);
  if (workers <= 1) {
    std::size_t width = 0;
    for (std::size_t p = 0; p < pieces; ++p) width = std::max(width, widest_of(p));
    return width;
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::size_t> widths(workers, 0);
  auto work = [&](std::size_t w) {
    for (std::size_t p = next.fetch_add(1); p < pieces; p = next.fetch_add(1)) widths[w] = std::max(widths[w], widest_of(p));
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(work, w);
    work(0);
  }
  return *std::max_element(widths.begin(), widths.end());
}

// The name column of the longest name text, as MeasureNameColumn.
template <typename WidthOf>
int NameColumnOf(std::size_t count, const WidthOf& width_of, int threads) {
  return static_cast<int>(std::max<std::size_t>(30, WidestNameText(count, width_of, threads))) + 1;
}
}  // namespace

namespace {
// A list reserved for every selected element but filtered: most callers
// keep it through their report, so it is cut to size when a filter left
// out a good part.
void ShrinkWhenFiltered(std::vector<const model::TAbsElement*>& elements) {
  if (elements.size() < elements.capacity() / 4 * 3) elements.shrink_to_fit();
}
}  // namespace

void TAbsCodeReport::ForEachSelectedList(TIdentifierKindSet kinds, const TListCollector& collector) const {
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (lists && lists->IsCreated()) {
    using L = model::TIdListIndex;
    using K = model::TIdentKind;
    using options::TReportKind;
    auto any = [&](std::initializer_list<int> codes) { return (kinds & IdKinds(codes)) != 0; };
    const int target = CompilerTarget;
    // Operators exist for Delphi 8 (.NET) and from Delphi 2005 (.NET) on.
    const bool has_operators = target == options::kDelphi8Net ||
                               (target >= options::kDelphi2005Net && options::IsValidCompilerTarget(target));
    // These reports list declarations, not the fields reached through a variable.
    const bool with_instances =
        kind_ != Code(TReportKind::kIdentifiers) && kind_ != Code(TReportKind::kDuplicateIdentifiers) &&
        kind_ != Code(TReportKind::kConventionCompliance) && kind_ != Code(TReportKind::kBriefCrossReference) &&
        kind_ != Code(TReportKind::kCrossReference);
    struct TRow {
      bool selected;
      L list;
    };
    const TRow rows[] = {
        {any({Code(K::kConstant)}) && ShowConstants, L::kConstants},
        {any({Code(K::kModule)}), L::kModules},
        {any({Code(K::kType)}) && ShowTypes, L::kTypes},
        {any({Code(K::kModuleBlock)}) && ShowSubprograms, L::kModuleBlocks},
        {any({Code(K::kFunction)}) && ShowSubprograms, L::kFunctions},
        {any({Code(K::kProcedure)}) && ShowSubprograms, L::kProcedures},
        {any({Code(K::kConstructor), model::kConstructorPartnerSelection}) && ShowSubprograms, L::kConstructors},
        {any({Code(K::kDestructor), model::kDestructorPartnerSelection}) && ShowSubprograms, L::kDestructors},
        {any({Code(K::kMethodFunction), model::kMethodFunctionPartnerSelection}) && ShowSubprograms, L::kMethodFunctions},
        {any({Code(K::kMethodProcedure), model::kMethodProcedurePartnerSelection}) && ShowSubprograms, L::kMethodProcedures},
        {any({model::kOperatorsSelection, model::kOperatorsPartnerSelection}) && ShowSubprograms && has_operators, L::kOperators},
        {any({Code(K::kLabel)}) && ShowLabels, L::kLabels},
        {any({Code(K::kVariable)}) && ShowVariables, L::kVariables},
        {any({Code(K::kClassField), Code(K::kRecordField)}) && (ShowRecFields || ShowClassFields), L::kFields},
        {any({Code(K::kClassField), Code(K::kRecordField)}) && (ShowRecFields || ShowClassFields) &&
             with_instances,
         L::kFieldInstances},
        {any({Code(K::kProperty), model::kPropertyPartnerSelection}) && target != options::kBorlandPascal7 && ShowProps, L::kProperties},
        {any({Code(K::kParameter)}) && ShowParameters, L::kParameters},
    };
    for (const TRow& row : rows)
      if (row.selected) collector(lists->Get(row.list));
  }
}

void TAbsCodeReport::CollectElements(TIdentifierKindSet kinds, const TListCollector& collector) {
  Items.clear();
  ForEachSelectedList(kinds, collector);
  NameColumnWidth = NameColumnOf(
      Items.size(),
      [&](std::size_t i, std::string& text) {
        const TReportItem& item = Items[i];
        return item.Element ? IdentifierTextSize(item.Element, text) : item.Key.size();
      },
      ReportPieceThreads(Project));
  SortItems(Items);
}

std::size_t TAbsCodeReport::SelectedListsSize(TIdentifierKindSet kinds) const {
  std::size_t size = 0;
  ForEachSelectedList(kinds, [&](const model::TIdList& list) { size += static_cast<std::size_t>(list.GetCount()); });
  return size;
}

void TAbsCodeReport::MeasureElementNames(std::size_t count, const TElementOf& element_of) {
  NameColumnWidth = NameColumnOf(
      count,
      [&](std::size_t i, std::string& text) { return IdentifierTextSize(element_of(i), text); },
      ReportPieceThreads(Project));
}

std::vector<const model::TAbsElement*> TAbsCodeReport::CollectSortedElements(TIdentifierKindSet kinds,
                                                                            TElementKeys keys,
                                                                            const TElementFilter& keep,
                                                                            std::vector<char>* group_starts) {
  std::vector<const model::TAbsElement*> elements;
  if (group_starts) group_starts->clear();
  const TLocationSource* locations = Locations();
  if (!locations) return elements;
  const bool by_sort_mode = keys == TElementKeys::kSortMode;
  // Most of the selected elements are listed: room for all of them costs
  // less than growing the list by doubling.
  elements.reserve(SelectedListsSize(kinds));
  ForEachSelectedList(kinds, [&](const model::TIdList& list) {
    for (const model::TAbsElement* element : list) {
      // The items AddElementItem or AddDefaultItem would add.
      if (!AcceptedElement(element) || (by_sort_mode ? !model::AsBase(element) : element->IsPredefined()))
        continue;
      if (!keep || keep(element)) elements.push_back(element);
    }
  });
  ShrinkWhenFiltered(elements);
  MeasureElementNames(elements.size(), [&](std::size_t i) { return elements[i]; });
  const int mode = by_sort_mode ? SortMode : Code(options::TSortMode::kNameModuleKind);
  std::string key;
  TGroupTokens tokens(mode);
  std::vector<std::uint32_t> groups;  // by collected place
  if (group_starts) groups.resize(elements.size());
  std::vector<std::uint32_t> from = SortedOrder(
      elements.size(),
      [&](std::size_t i) {
        MakeSortKeyInto(key, elements[i], mode, *locations);
        if (group_starts) groups[i] = tokens.Of(key);
        return std::string_view(key);
      },
      [&](std::size_t i) { return elements[i]->GetLocation().Line; });
  if (group_starts) {
    group_starts->assign(elements.size(), 0);
    for (std::size_t p = 1; p < from.size(); ++p)
      (*group_starts)[p] = tokens.StartsNewGroup(groups[from[p - 1]], groups[from[p]]) ? 1 : 0;
  }
  ApplyOrder(elements, std::move(from));
  return elements;
}

std::vector<const model::TAbsElement*> TAbsCodeReport::CollectElementsByKey(TIdentifierKindSet kinds,
                                                                           const TElementFilter& keep,
                                                                           const TElementKey& key_of,
                                                                           TSortedKeys* keys) {
  std::vector<const model::TAbsElement*> elements;
  elements.reserve(SelectedListsSize(kinds));
  ForEachSelectedList(kinds, [&](const model::TIdList& list) {
    for (const model::TAbsElement* element : list)
      if (element && keep(element)) elements.push_back(element);
  });
  ShrinkWhenFiltered(elements);
  std::string key;
  if (keys) {
    keys->texts_.Clear();
    keys->spans_.clear();
    keys->spans_.reserve(elements.size());
  }
  std::vector<std::uint32_t> from = SortedOrder(
      elements.size(),
      [&](std::size_t i) {
        key = key_of(elements[i]);
        if (keys) keys->spans_.emplace_back(keys->texts_.Add(key), static_cast<std::uint32_t>(key.size()));
        return std::string_view(key);
      },
      [&](std::size_t i) { return elements[i]->GetLocation().Line; });
  if (keys) ApplyOrder(keys->spans_, from);
  ApplyOrder(elements, std::move(from));
  return elements;
}

TAbsCodeReport::TCollector TAbsCodeReport::ElementCollector(TIdentifierKindSet kinds,
                                                            TListCollector collector) {
  return [this, kinds, collector = std::move(collector)](std::vector<TReportItem>&) {
    CollectElements(kinds, collector);
  };
}


}  // namespace reports::framework
