#include "reports/framework/code_report.h"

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

constexpr int kLabelWidth = 30;
constexpr int kWrapColumn = 76;

// Delphi's Trim (every character up to the blank) without a copy.
std::string_view TrimmedView(std::string_view text) {
  std::size_t first = 0, end = text.size();
  while (first < end && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (end > first && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(first, end - first);
}

std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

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

std::string LabelToXmlTag(std::string_view label) {
  std::string tag(label);
  if (!tag.empty() && tag.back() == ':') tag.pop_back();
  tag = foundation::Trim(tag);
  std::replace(tag.begin(), tag.end(), ' ', '_');
  tag = foundation::LowerCase(tag);
  std::replace(tag.begin(), tag.end(), '(', '_');
  std::replace(tag.begin(), tag.end(), ')', '_');
  return tag;
}

std::vector<std::string> SplitSemicolonItems(std::string_view text) {
  std::vector<std::string> items = foundation::SplitTheString(text, ';');
  while (!items.empty() && items.back().empty()) items.pop_back();
  std::size_t first = 0;
  while (first < items.size() && items[first].empty()) ++first;
  items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
  return items;
}

int SemicolonItemCount(std::string_view text) {
  if (text.empty()) return 0;
  int count = 1;
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == ';') ++count;
  return count;
}

std::string ReportExceptionMessage(const TProjectHandler* project, std::string_view what) {
  const std::array<int, 4> v = foundation::GetAppVersionNumbers();
  std::string message = "Exception in report (" + std::to_string(v[0]) + "." +
                        std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                        std::to_string(v[3]) + "): " + std::string(what);
  if (project) {
    message += " for project " + project->GetProjectFile() + " Target: " +
               project->GetCompilerName() + " Mode: " + project->GetParseModeText();
  }
  return message;
}

TAbsCodeReport::TAbsCodeReport(const TReportPropertyBag& bag, int kind)
    : TAbstractReport(bag), kind_(kind) {
  Project = bag.Handler;
  if (Project) {
    ErrorText_ = Project->GetErrorText();
    const options::TProjectOptions& o = Project->ProjectOptions().Options();
    ShowConstants = o.ShowConstants;
    ShowClassFields = o.ShowClassFields;
    ShowRecFields = o.ShowRecFields;
    ShowLabels = o.ShowLabels;
    ShowParameters = o.ShowParameters;
    ShowSubprograms = o.ShowSubprograms;
    ShowTypes = o.ShowTypes;
    ShowVariables = o.ShowVariables;
    ShowLocalIds = o.ShowLocalIds;
    CompilerTarget = o.Parser.Compiler;
    // Borland Pascal 7 has no properties: never listed as not reported.
    ShowProps = o.ShowProps || CompilerTarget == options::kBorlandPascal7;
    SortMode = o.SortMode;
    HideZeroItems = o.HideZeroItems;
    if (kind == Code(options::TReportKind::kStatus)) {
      SendBuildingStatus("Building " + Title_);
    } else {
      SendBuildingStatus("Building " + Title_ + " (" + std::to_string(Project->GetDoneReportCount()) + "/" +
                 std::to_string(Project->GetReportCount()) + " reports)");
    }
    if (Format_ == TReportFormat::kHtml) {
      auto pick = [](bool on, const char* name) { return on ? std::string(name) : std::string(); };
      ClassAttention = pick(o.UseClassAttention, "Attention");
      ClassIdName = pick(o.UseClassIDName, "IdN");
      ClassIdType = pick(o.UseClassIDType, "IdT");
      ClassIdLocation = pick(o.UseClassIDLocation, "IdL");
      ClassContents = pick(o.UseClassContents, "Contents");
      ClassLabel = pick(o.UseClassLabel, "Label");
      ClassLegend = pick(o.UseClassLegend, "Legend");
      ClassNumeric = pick(o.UseClassNumeric, "Numeric");
      ClassMainHeader = pick(o.UseClassMainHeader, "MainHeader");
      ClassReportHeader = pick(o.UseClassReportHeader, "ReportHeader");
      ClassSectionHeader = pick(o.UseClassSectionHeader, "SectionHeader");
      ClassTableBorder = pick(o.UseClassTableBorder, "TableBorder");
      ClassTableLegend = pick(o.UseClassTableLegend, "TableLegend");
    }
  }
}

options::TProjectOptionsHandler* TAbsCodeReport::ProjectOptions() const {
  return Project ? &Project->ProjectOptions() : nullptr;
}

void TAbsCodeReport::SendStatus(const std::string& text) const {
  if (Project) Project->SendStatus(text);
}

void TAbsCodeReport::SendBuildingStatus(const std::string& text) const {
  if (Project && !Project->IsMultiProject()) Project->SendStatus(text);
}

void TAbsCodeReport::Execute() {
  try {
    WriteReportHeader();
    WriteBody();
    WriteReportFooter();
  } catch (const std::exception& e) {
    if (IsCancelled()) return;
    if (Project) Project->CountFailedReport();
    foundation::ReportException(foundation::ExceptionLogFileName(),
                                ReportExceptionMessage(Project, e.what()));
  }
}

std::string TAbsCodeReport::GetFileName() const {
  std::string name = Title_;
  if (name.size() >= 7) name.resize(name.size() - 7);  // " Report"
  return foundation::IncludeTrailingPathDelimiter(OutputFolder_) + name + "." +
         std::string(FormatExtension(Format_));
}

void TAbsCodeReport::FillSectionIndex(TAutoStringList& lines) { FillSectionIndexOfKind(lines, kind_); }

void TAbsCodeReport::WriteSection(int kind, int section, int reason, bool examined,
                                  std::string_view title, const TCollector& collector,
                                  const TWriter& writer) {
  WriteCountedSection(
      kind, section, reason, examined, title,
      [&] {
        Items.clear();
        if (collector) collector(Items);
        SortItems(Items);
        return Items.size();
      },
      writer ? writer : [this] { WriteItems(0, true); });
}

void TAbsCodeReport::WriteElementSection(int kind, int section, std::string_view title,
                                         const TElementSource& collect, const TElementWriter& writer) {
  std::vector<const model::TAbsElement*> elements;
  WriteCountedSection(
      kind, section, 0, true, title,
      [&] {
        elements = collect();
        return elements.size();
      },
      [&] { writer(elements); });
}

void TAbsCodeReport::WriteCountedSection(int kind, int section, int reason, bool examined,
                                         std::string_view title, const std::function<std::size_t()>& fill,
                                         const TWriter& writer) {
  if (IsCancelled()) return;
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kind, section, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  const int hits = static_cast<int>(fill());
  if (Project) Project->SetReportHits(kind, section, hits);
  if (hits == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kind, section, title);
  writing_section_ = section;
  if (!examined)
    WriteNotExamined(reason);
  else
    writer();
  writing_section_ = 0;
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TAbsCodeReport::EndSection() {
  if (Format_ == TReportFormat::kXml) {
    Xml_->CloseElement();
  } else {
    WriteLineBreak();
    WriteLineBreak();
  }
  SpillWrittenLines();
}

void TAbsCodeReport::BeginSection(int kind, int section, std::string_view title) {
  const std::string code = options::GetReportSectionCode(kind, section);
  const bool with_anchor = options::SectionCountOfKind(kind) > 1;
  const bool hits_used = options::HitsUsed(kind, section);
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  int hits = options::THitCounts::kNotWritten, old_hits = options::THitCounts::kNotWritten;
  std::string mask = "%H";
  if (opts) {
    if (hits_used) {
      hits = Project->GetReportHits(kind, section);
      old_hits = Project->GetOldReportHits(kind, section);
      mask = opts->Options().SectionHeaderMask;
    } else {
      mask = opts->Options().SectionHeaderMaskNoHits;
    }
  }
  WriteSectionHeader(title, hits, mask, code, old_hits, with_anchor, hits_used);
  if (kind != Code(options::TReportKind::kStatus) && Project) {
    SendBuildingStatus("Building " + Title_ + " - " + CurrentSectionTitle + " (" +
               std::to_string(Project->GetDoneReportCount()) + "/" +
               std::to_string(Project->GetReportCount()) + " reports)");
  }
}

void TAbsCodeReport::FillSectionIndexOfKind(TAutoStringList& lines, int kind) {
  const int count = options::SectionCountOfKind(kind);
  if (count <= 1) return;
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  lines.Add(HtmlText("Sections", ClassSectionHeader, 0, true) + "<BR>");
  lines.Add(HtmlBulletListOn({}, 0));
  for (int s = 1; s <= count; ++s) {
    if (!options::SectionInSet(SectionSet, s)) continue;
    int hits = options::THitCounts::kNotWritten, old_hits = options::THitCounts::kNotWritten;
    std::string mask = "%H";
    if (opts && options::HitsUsed(kind, s)) {
      hits = Project->GetReportHits(kind, s);
      if (hits == options::THitCounts::kNever || (hits == 0 && HideZeroItems)) continue;
      old_hits = Project->GetOldReportHits(kind, s);
      mask = opts->Options().SectionHeaderMask;
    } else if (opts) {
      mask = opts->Options().SectionHeaderMaskNoHits;
    }
    const std::string title = ReplaceSubprogramWord(GetSectionTitle(s));
    const std::string text = FormatHeader(title, hits, options::GetReportSectionCode(kind, s), mask,
                                          old_hits, false, true);
    // The item is closed so that the page stays well-formed.
    lines.Add(HtmlListItem(HtmlHRef("#" + AnchorOfTitle(title), text, true), "DISC", 0) +
              "<BR></li>");
  }
  lines.Add(HtmlBulletListOff(0));
}

std::string TAbsCodeReport::NotExaminedText(int reason) const {
  const options::TProjectOptions* o = Project ? &Project->ProjectOptions().Options() : nullptr;
  std::string text;
  using R = TNotExaminedReason;
  using options::TFilesParsed;
  switch (static_cast<R>(reason)) {
    case R::kCompilerTarget: text = "for " + options::GetCompilerTargetName(CompilerTarget); break;
    case R::kFilesParsed: {
      const int mode = o ? o->Parser.FilesParsed : Code(TFilesParsed::kAll);
      text = mode == Code(TFilesParsed::kMainAndDirect) ? "when only main file and directly used are parsed"
             : mode == Code(TFilesParsed::kMainOnly)    ? "when only main file is parsed"
                                                        : "when all files are parsed";
      break;
    }
    case R::kNoFormFiles: text = "because no form files were found"; break;
    case R::kNotProjectFile: text = "because main file is not a project file"; break;
    case R::kNoPropertyChecks:
    case R::kNoMissingPropertyChecks: text = "because no property checks defined"; break;
    case R::kHelpFileNotLoaded:
      text = "because could not load help context include file " +
             (o ? o->HelpReportIncludePath : std::string());
      break;
    case R::kHelpFileNotSet: text = "because help context include file not set"; break;
    case R::kMapFileNotLoaded:
      text = "because could not load map file " + (o ? o->MapReportIncludePath : std::string());
      break;
    case R::kMapFileNotSet: text = "because map file not set"; break;
    case R::kNoSearchStrings: text = "because no search strings set"; break;
    default: return "(not examined)";
  }
  return "(not examined " + text + ")";
}

void TAbsCodeReport::WriteNotExamined(int reason) {
  const std::string line = NotExaminedText(reason);
  if (Format_ == TReportFormat::kHtml)
    Output_->Add(line + "<br>");
  else if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + line);
}

void TAbsCodeReport::WriteNotReportedKinds() {
  const std::pair<bool, const char*> kinds[] = {
      {ShowConstants, "Constants"},   {ShowClassFields, "ClassFields"},
      {ShowRecFields, "RecFields"},   {ShowLabels, "Labels"},
      {ShowParameters, "Parameters"}, {ShowProps, "Properties"},
      {ShowSubprograms, "Subprograms"}, {ShowTypes, "Types"},
      {ShowVariables, "Variables"},   {ShowLocalIds, "Local identifiers"},
  };
  bool first = true;
  for (const auto& [shown, name] : kinds) {
    if (shown) continue;
    if (Format_ == TReportFormat::kXml) {
      Xml_->WriteElement("not_reported", name);
    } else if (first) {
      WriteTextLine(std::string("  Not reported: ") + name);
    } else {
      WriteTextLine((Format_ == TReportFormat::kText ? std::string(16, ' ') : std::string()) + name);
    }
    first = false;
  }
  if (!first) WriteLineBreak();
}

void TAbsCodeReport::WriteSectionsNotBuilt(int kind, int first, int last) {
  for (int section = first; section <= last; ++section) {
    if (IsCancelled()) return;
    if (Project) Project->SetReportHits(kind, section, options::THitCounts::kNotWritten);
    if (!options::SectionInSet(SectionSet, section)) continue;
    BeginSection(kind, section, GetSectionTitle(section));
    WriteNotExamined(Code(TNotExaminedReason::kNone));
    SectionWritten = true;
    EndSection();
  }
}

void TAbsCodeReport::WriteNoneWhenNothingWritten() {
  if (SectionWritten) return;
  if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("(none)<br>");
}

void TAbsCodeReport::BeginItemWithLocations(const TReportItem& item, int indent) {
  const TLocationSource* locations = Locations();
  if (!item.Element || !locations) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  if (Format_ == TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name", item.Element->GetName());
  } else {
    WriteElementLine(item.Element, indent, *locations);
  }
}

void TAbsCodeReport::EndItemWithLocations() {
  switch (Format_) {
    case TReportFormat::kXml: Xml_->CloseElement(); break;
    case TReportFormat::kHtml: Output_->Add(HtmlTableRowColspan({}, {}, 3, 0, true)); break;
    case TReportFormat::kText: Output_->Add(""); break;
  }
}

void TAbsCodeReport::WriteAbbreviations() {
  static const char* const kLines[4][2] = {
      {"Abbreviations:", "C=Constructor  D=Destructor  F=Function"},
      {"", "FM=Function (method)  MB=Program main block"},
      {"", "P=Procedure  PM=Procedure (method)"},
      {"", "UF=Unit finalization  UI=Unit initialization"},
  };
  if (Format_ == TReportFormat::kText) {
    for (const auto& row : kLines) Output_->Add(PadTo(row[0], 15) + row[1]);
    Output_->Add("");
    Output_->Add("");
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(HtmlTableOn({}, -1, 0, 1, 1, 0));
    for (const auto& row : kLines)
      Output_->Add(HtmlTableRow({row[0], row[1]}, {ClassLegend, ClassLegend}, {}, {}, {}, 0, false,
                                true, true));
    Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(HtmlTableOff(0));
  }
}

const TLocationSource* TAbsCodeReport::Locations() const {
  return Project && Project->CodeHandler() ? Project->CodeHandler()->GetLocations() : nullptr;
}

const model::TCodeStructures* TAbsCodeReport::Structures() const {
  return Project && Project->CodeHandler() ? Project->CodeHandler()->GetCodeStructures() : nullptr;
}

bool TAbsCodeReport::DeclIsSuppressed(const model::TAbsElement* element, int kind, int section) const {
  const TLocationSource* locations = Locations();
  if (!locations) return true;
  return model::DeclIsSuppressedBy(element, [&](source::TCodeLocation location) {
    return locations->IsDeclSuppressed(location, kind, section);
  });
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

std::string TAbsCodeReport::GetQualifiedName(const model::TAbsElement* element) const {
  const TLocationSource* locations = Locations();
  const std::string module = locations ? locations->ModuleNameOf(element->GetLocation()) : std::string();
  return SortsModuleBeforeName(SortMode) ? module + "." + element->GetName()
                                         : element->GetName() + " in " + module;
}

void TAbsCodeReport::WriteNameLocationItem(std::string_view name, std::string_view tag_name,
                                           const model::TAbsElement* element,
                                           std::string_view tag_value) {
  const TLocationSource* locations = Locations();
  WriteNameLocationText(name, tag_name,
                        locations ? GetLocationText(element, true, ShowImplLineNumber, *locations) : std::string(),
                        tag_value);
}

void TAbsCodeReport::WriteNameLocationText(std::string_view name, std::string_view tag_name,
                                           std::string_view location, std::string_view tag_value) {
  SpillWrittenLines();
  switch (Format_) {
    case TReportFormat::kText: {
      const std::size_t dots = name.size() < 54 ? 54 - name.size() : 0;
      Output_->Add(std::string(name) + "." + std::string(dots, '.') + " " + PadTo(location, 20));
      break;
    }
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({std::string(name), std::string(location)}, {ClassIdName, ClassIdLocation}, {}, {}, {},
                                0, false, true, true));
      break;
    case TReportFormat::kXml: {
      Xml_->OpenElement("item");
      Xml_->WriteElement("id", name);
      if (!tag_name.empty() && !tag_value.empty()) Xml_->WriteElement(tag_name, tag_value);
      const std::string trimmed = foundation::Trim(location);
      const std::size_t sep = trimmed.find(';');
      Xml_->WriteElement("locmod", trimmed.substr(0, sep));
      if (sep != std::string::npos) Xml_->WriteElement("locline", trimmed.substr(sep + 1));
      Xml_->CloseElement();
      break;
    }
  }
}


void TAbsCodeReport::WriteReferenceLine(std::string_view name, std::string_view kind_word, int indent,
                                        const source::TCodeReference& reference) {
  SpillWrittenLines();
  const TLocationSource* locations = Locations();
  if (!locations) return;
  const std::string module = locations->LineFileNameOf(reference.Location);
  const std::string line = std::to_string(locations->RealLineOf(reference.Location));
  const std::string location = module + " (" + line + ")";
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(FormatItemColumns(name, kind_word, indent, location)); break;
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({std::string(name), std::string(kind_word), location},
                                {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true));
      break;
    case TReportFormat::kXml:
      Xml_->OpenElement("loc");
      Xml_->WriteElement("kind", kind_word);
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      Xml_->CloseElement();
      break;
  }
}

void TAbsCodeReport::WriteReferenceLocations(const source::TCodeReferenceList& references, int kind,
                                             int section, int indent, bool table_row) {
  SpillWrittenLines();
  const TLocationSource* locations = Locations();
  if (!locations) return;
  for (const source::TCodeReference& reference : references) {
    if (reference.IsDeleted() || locations->IsSuppressed(reference.Location, kind, section)) continue;
    const std::string module = locations->LineFileNameOf(reference.Location);
    const std::string line = std::to_string(locations->RealLineOf(reference.Location));
    if (Format_ == TReportFormat::kXml) {
      Xml_->OpenElement("loc");
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      Xml_->CloseElement();
    } else if (Format_ == TReportFormat::kHtml && !table_row) {
      WriteTextLine(HtmlEscape(module + " (" + line + ")"));
    } else if (Format_ == TReportFormat::kHtml) {
      Output_->Add(HtmlTableRow({"", "", module + " (" + line + ")"}, {"", "", ClassIdLocation}, {}, {}, {}, 0,
                                false, true, true));
    } else {
      WriteTextLine(std::string(static_cast<std::size_t>(indent), ' ') + module + " (" + line + ")");
    }
  }
}

std::string TAbsCodeReport::ModuleLineText(source::TCodeLocation location) const {
  const TLocationSource* locations = Locations();
  if (!locations) return {};
  return locations->LineFileNameOf(location) + " (" + std::to_string(locations->RealLineOf(location)) + ")";
}

void TAbsCodeReport::RemoveSuppressedReferences(source::TCodeReferenceList& references, int kind,
                                                int section) const {
  const TLocationSource* locations = Locations();
  if (!locations) return;
  for (int i = references.GetCount() - 1; i >= 0; --i) {
    const source::TCodeReference& reference = references.GetReference(i);
    if (reference.Location.Module >= 0 && locations->IsSuppressed(reference.Location, kind, section))
      references.Delete(i);
  }
}

void TAbsCodeReport::WriteXmlNamedLocation(TXmlStreamWriter& writer, std::string_view tag_name, bool close,
                                           std::string_view location_text, std::string_view name) {
  writer.OpenElement(tag_name);
  writer.WriteElement("name", name);
  const std::size_t sep = location_text.find(';');
  writer.WriteElement("locmod", location_text.substr(0, sep));
  if (sep != std::string_view::npos) writer.WriteElement("locline", location_text.substr(sep + 1));
  if (close) writer.CloseElement();
}

void TAbsCodeReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  if (item.Element) {
    if (const TLocationSource* locations = Locations()) {
      WriteElementLine(item.Element, indent, *locations);
      return;
    }
  }
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(std::string(indent, ' ') + item.Key); break;
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({item.Key}, {ClassIdName}, {}, {}, {}, 0, false, true, true));
      break;
    case TReportFormat::kXml: Xml_->WriteElement("item", item.Key); break;
  }
}

void TAbsCodeReport::WriteItems(int indent, bool grouped) {
  if (Items.empty()) {
    if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
    return;
  }
  ItemCount = 0;
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  try {
    for (std::size_t i = 0; i < Items.size(); ++i) {
      if (grouped && i > 0 && StartsNewGroup(SortMode, Items[i - 1].Key, Items[i].Key)) {
        if (html)
          Output_->Add(HtmlTableRowColspan({}, {}, 3, 0, true));
        else if (Format_ == TReportFormat::kText)
          Output_->Add("");
      }
      ++ItemCount;
      WriteIdentifierItem(Items[i], indent);
      if (Project && Project->OnItemWritten && writing_section_ > 0)
        Project->OnItemWritten(kind_, writing_section_, Items[i]);
    }
  } catch (...) {
    if (html) Output_->Add(HtmlTableOff(0));
    throw;
  }
  if (html) Output_->Add(HtmlTableOff(0));
}

void TAbsCodeReport::DropElementItemKeys() {
  if (!Locations()) return;
  for (TReportItem& item : Items)
    if (item.Element) std::string().swap(item.Key);
}

void TAbsCodeReport::MeasureNameColumn(const std::vector<std::string>& name_texts) {
  std::size_t width = 30;
  for (const std::string& name : name_texts) width = std::max(width, name.size());
  NameColumnWidth = static_cast<int>(width) + 1;
}

void TAbsCodeReport::WriteIdentifierLine(const TIdRec& rec, int indent) {
  SpillWrittenLines();
  if (Format_ != TReportFormat::kXml) {
    Output_->Add(IdentifierLineText(rec, indent));
    return;
  }
  Xml_->OpenElement("item");
  Xml_->WriteElement("id", rec.Name);
  Xml_->WriteElement("kind", foundation::Trim(rec.Kind));
  Xml_->WriteElement("locmod", rec.Location);
  Xml_->CloseElement();
}

void TAbsCodeReport::WriteElementLine(const model::TAbsElement* element, int indent,
                                      const TLocationSource& locations) {
  if (Format_ == TReportFormat::kXml) {
    WriteIdentifierLine(IdentifierTexts(element, ShowImplLineNumber, locations), indent);
    return;
  }
  SpillWrittenLines();
  // One text for every line: the list copies each.
  line_.clear();
  AppendIdentifierLine(line_, element, indent, locations);
  Output_->Add(line_);
}

void TAbsCodeReport::AppendIdentifierLine(std::string& line, const model::TAbsElement* element, int indent,
                                          const TLocationSource& locations) const {
  // Without a location (a module) the kind column is trimmed.
  const bool has_location = element->GetClass() != model::TElementClass::kModule;
  const std::string kind = model::KindStr(element);
  if (Format_ == TReportFormat::kHtml) {
    std::string name;
    AppendIdentifierText(name, element);
    std::string location;
    if (has_location) AppendLocationText(location, element, true, ShowImplLineNumber, locations);
    line += HtmlTableRow({std::move(name), std::string(TrimmedView(kind)), std::move(location)},
                         {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true);
    return;
  }
  // Room for a usual line at once, not by doubling as the columns come.
  constexpr std::size_t kKindAndLocation = 24 + 56;
  line.reserve(line.size() + static_cast<std::size_t>(std::max(indent, 0)) +
               static_cast<std::size_t>(std::max(NameColumnWidth, 0)) + kKindAndLocation);
  line.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  const std::size_t name_start = line.size();
  AppendIdentifierText(line, element);
  const std::size_t name_size = line.size() - name_start;
  const std::size_t width = std::max(name_size, static_cast<std::size_t>(std::max(NameColumnWidth, 0)));
  line.append(width - name_size, ' ');
  if (!has_location) {
    line += TrimmedView(kind);
    return;
  }
  line += kind;
  if (kind.size() < 24) line.append(24 - kind.size(), ' ');
  // The location text is trimmed already: its column's padding would be
  // trimmed off again.
  AppendLocationText(line, element, true, ShowImplLineNumber, locations);
}

std::string TAbsCodeReport::IdentifierLineText(const TIdRec& rec, int indent) const {
  if (Format_ == TReportFormat::kHtml)
    return HtmlTableRow({rec.Name, foundation::Trim(rec.Kind), foundation::Trim(rec.Location)},
                        {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true);
  // The last column carries no trailing blanks. One line is built in
  // place: this runs for nearly every identifier of a project.
  const bool has_location = !rec.Location.empty();
  const std::string_view kind = has_location ? std::string_view(rec.Kind) : TrimmedView(rec.Kind);
  const std::string_view location = has_location ? TrimmedView(rec.Location) : std::string_view();
  const std::size_t width = std::max(rec.Name.size(), static_cast<std::size_t>(std::max(NameColumnWidth, 0)));
  std::string line;
  line.reserve(static_cast<std::size_t>(std::max(indent, 0)) + width + kind.size() + location.size());
  line.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  line += rec.Name;
  line.append(width - rec.Name.size(), ' ');
  line += kind;
  line += location;
  return line;
}

std::string TAbsCodeReport::FormatItemColumns(std::string_view name, std::string_view kind,
                                              int indent, std::string_view location) const {
  std::string kind_col(kind);
  if (kind_col.size() <= 23) kind_col.resize(24, ' ');
  return std::string(indent, ' ') + PadTo(name, static_cast<std::size_t>(NameColumnWidth)) +
         kind_col + PadTo(location, 20);
}

int TAbsCodeReport::TextToLineIndex(std::string_view text) {
  int value = 0;
  if (text.empty() || !foundation::TryStrToInt(foundation::Trim(text), value)) return -1;
  return value - 1;
}

int TAbsCodeReport::FindSourceLine(std::string_view line_text) const {
  const std::size_t open = line_text.rfind('('), close = line_text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return 0;
  if (close <= open) return -1;
  return TextToLineIndex(line_text.substr(open + 1, close - open - 1));
}

int TAbsCodeReport::FindSourceLine(std::string_view line_text, int) const { return FindSourceLine(line_text); }

std::string TAbsCodeReport::FindIdentifierName(std::string_view line_text, int column) const {
  const std::size_t open = line_text.rfind('(');
  if (open != std::string_view::npos) {
    const std::string before = foundation::Trim(line_text.substr(0, open));
    const std::size_t blank = before.rfind(' ');
    return blank == std::string::npos ? before : before.substr(blank + 1);
  }
  return WordAtColumn(line_text, column);
}

std::string TAbsCodeReport::WordAtColumn(std::string_view line_text, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= line_text.size()) return {};
  std::size_t start = line_text.rfind(' ', static_cast<std::size_t>(column));
  start = start == std::string_view::npos ? 0 : start;
  std::size_t end = line_text.find(' ', static_cast<std::size_t>(column));
  end = end == std::string_view::npos ? line_text.size() : end;
  return foundation::Trim(line_text.substr(start, end - start));
}

void TAbsCodeReport::NoteItemWritten(int section, const TReportItem& item) const {
  if (Project && Project->OnItemWritten) Project->OnItemWritten(kind_, section, item);
}

void TAbsCodeReport::WriteLabelRow(std::string_view label, std::string_view value, bool label_class) {
  Output_->Add(HtmlTableRow({std::string(label), std::string(value)},
                            {label_class ? ClassLabel : std::string()}, {}, {}, {}, 0, false, true,
                            true));
}

void TAbsCodeReport::WriteLabelledWrappedList(std::string_view label,
                                              const std::vector<std::string>& items,
                                              bool one_per_line) {
  switch (Format_) {
    case TReportFormat::kText: {
      const std::string padded = PadTo(label, kLabelWidth);
      if (items.empty()) {
        WriteTextLine(padded + "(none)");
      } else {
        std::string line = padded;
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (i > 0 && (one_per_line || line.size() + items[i].size() > kWrapColumn)) {
            line.pop_back();
            WriteTextLine(line);
            line = std::string(kLabelWidth, ' ') + items[i] + ";";
          } else {
            line += items[i] + ";";
          }
        }
        line.pop_back();
        WriteTextLine(line);
      }
      WriteLineBreak();
      break;
    }
    case TReportFormat::kHtml: {
      if (items.empty()) {
        WriteLabelRow(label, "(none)", true);
        break;
      }
      std::string joined;
      bool first_row = true;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && i % 8 == 0) {
          joined.pop_back();
          WriteLabelRow(first_row ? label : std::string_view{}, joined, first_row);
          first_row = false;
          joined.clear();
        }
        joined += items[i] + ";";
      }
      joined.pop_back();
      WriteLabelRow(first_row ? label : std::string_view{}, joined, first_row);
      break;
    }
    case TReportFormat::kXml:
      WriteXmlItems(label, items);
      break;
  }
}

void TAbsCodeReport::WriteXmlItems(std::string_view label, const std::vector<std::string>& items) {
  Xml_->OpenElement(LabelToXmlTag(label));
  for (std::size_t i = 0; i < items.size(); ++i)
    Xml_->WriteElement("item", items[i], "id=\"" + std::to_string(i + 1) + "\"");
  Xml_->CloseElement();
}

void TAbsCodeReport::WriteSplitItems(std::string_view label, const std::vector<std::string>& items,
                                     bool empty_text) {
  switch (Format_) {
    case TReportFormat::kText: {
      const std::string padded = PadTo(label, kLabelWidth);
      if (empty_text || items.empty()) {
        WriteTextLine(padded + "(none)");
      } else {
        WriteTextLine(padded + items[0]);
        for (std::size_t i = 1; i < items.size(); ++i)
          WriteTextLine(std::string(kLabelWidth, ' ') + items[i]);
      }
      WriteLineBreak();
      break;
    }
    case TReportFormat::kHtml:
      if (empty_text || items.empty()) {
        WriteLabelRow(label, "(none)", true);
      } else {
        WriteLabelRow(label, items[0], true);
        for (std::size_t i = 1; i < items.size(); ++i)
          WriteLabelRow({}, foundation::Trim(items[i]), false);
      }
      break;
    case TReportFormat::kXml:
      WriteXmlItems(label, items);
      break;
  }
}

void TAbsCodeReport::WriteLabelledSplitText(std::string_view label, std::string_view text,
                                            bool sorted) {
  std::vector<std::string> items;
  for (std::string& item : SplitSemicolonItems(text)) {
    if (item.empty()) continue;
    const bool present = std::any_of(items.begin(), items.end(), [&](const std::string& seen) {
      return foundation::CompareText(seen, item) == 0;
    });
    if (!present) items.push_back(std::move(item));
  }
  if (sorted) {
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
      return foundation::CompareText(a, b) < 0;
    });
  }
  WriteSplitItems(label, items, text.empty());
}

void TAbsCodeReport::WriteLabelledLines(std::string_view label, const std::vector<std::string>& lines) {
  WriteSplitItems(label, lines, lines.empty());
}

}  // namespace reports::framework

namespace reports::framework {

bool TAbsCodeReport::AllUsersOfInterfacesSeen() const {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (opts && opts->Options().Parser.FilesParsed != options::Code(options::TFilesParsed::kAll)) return false;
  const model::TModule* main = model::ModuleOfIndex(source::kMainModule);
  return !main || main->GetKind() != model::Code(model::TModuleKind::kUnit);
}

}  // namespace reports::framework
