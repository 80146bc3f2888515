/*
 * Keeps two tables of hit counts, current and previous, and moves them through a report run and to
 * and from an INI section. BeginRun shifts the current table into the previous one; then Set
 * stores a new count or Keep brings the old one back. The first Set of a section after BeginRun
 * needs previous_moved = true, or the shifted count is overwritten with -2. Storing accepts more
 * kinds than reading and summing do, so a count can be kept in the file while Get and the totals
 * answer 0.
 */
#include "options/hit_counts.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "foundation/ini_file.h"
#include "foundation/string_utils.h"
#include "options/option_io.h"

namespace options {
namespace {

bool Counts(int kind) { return kind >= 1 && kind <= kReportKindCount && HitsUsed(kind, kWholeReport); }
// A report may store counts of a kind that shows none (the Exception report
// records its sections as not counted): the file keeps what was stored.
bool Stored(int kind) { return kind >= 1 && kind <= kReportKindCount; }

// Counts come from project files, which a user may edit: a sum saturates
// instead of overflowing.
int SaturatingAdd(int a, int b) {
  int r = 0;
  return __builtin_add_overflow(a, b, &r) ? std::numeric_limits<int>::max() : r;
}

// The text must be one whole number from -2 up: " 7 " gives 7, while "7x", "-3", an empty text and
// a number too large for int are refused. value may already be changed when the answer is false.
bool ParseCount(std::string_view text, int& value) {
  const std::string t = foundation::Trim(text);
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return !t.empty() && ec == std::errc() && ptr == t.data() + t.size() && value >= THitCounts::kNever;
}

// Every new option record clears two tables: copying a filled one is one
// block move, filling them goes int by int.
const THitCounts::Table& NeverCounted() {
  static const THitCounts::Table table = [] {
    THitCounts::Table t;
    for (auto& k : t) k.fill(THitCounts::kNever);
    return t;
  }();
  return table;
}

}  // namespace

void THitCounts::Clear() {
  current = NeverCounted();
  previous = NeverCounted();
}

int THitCounts::Lookup(const Table& t, int kind, int section) {
  // The kind is tested first, so section 99 of a kind without counts gives 0 and not -2.
  if (!Counts(kind)) return 0;
  if (section < 1 || section > kMaxSections) return kNever;
  return t[kind][section - 1];
}

void THitCounts::Set(int kind, int section, int count, bool previous_moved) {
  if (!Stored(kind) || section < 1 || section > kMaxSections) return;
  int& cur = current[kind][section - 1];
  if (!previous_moved) previous[kind][section - 1] = cur;
  cur = count;
}

void THitCounts::Keep(int kind, int section) {
  if (!Stored(kind) || section < 1 || section > kMaxSections) return;
  current[kind][section - 1] = previous[kind][section - 1];
}

// Counts of 3, -1 and 4 add up to 7. A section counted as 0 sets any, so the total is then 0 and
// differs from the -2 of a kind with nothing counted.
int THitCounts::TotalOf(const Table& t, int kind) {
  if (!Counts(kind)) return 0;
  int sum = 0;
  bool any = false;
  const int n = SectionCountOfKind(kind);
  for (int s = 1; s <= n && s <= kMaxSections; ++s) {
    const int c = t[kind][s - 1];
    if (!HitsUsed(kind, s) || c < 0) continue;
    sum = SaturatingAdd(sum, c);
    any = true;
  }
  return any ? sum : kNever;
}

int THitCounts::Sum(const std::array<bool, kReportKindCount + 1>& switched_on, int first, int last, int group,
                    bool old) const {
  int sum = 0;
  for (int kind = first; kind <= last; ++kind) {
    if (!switched_on[kind] || !Counts(kind)) continue;
    if (group >= 0 && static_cast<int>(FindReportKind(kind)->group) != group) continue;
    const int total = old ? OldTotal(kind) : Total(kind);
    // A total can be -2, which must not lower the sum.
    if (total > 0) sum = SaturatingAdd(sum, total);
  }
  return sum;
}

void THitCounts::BeginRun() {
  previous = current;
  current = NeverCounted();
}

void THitCounts::WriteTo(foundation::TExtendedIniFile& ini, std::string_view section, int first_kind,
                         int last_kind) const {
  for (int kind = first_kind; kind <= last_kind; ++kind) {
    const int count = SectionCountOfKind(kind);
    for (int s = 1; s <= count && s <= kMaxSections; ++s) {
      const int cur = current[kind][s - 1], old = previous[kind][s - 1];
      // Leaving the pair out loses nothing, as ReadFrom starts with Clear and so gives it -2
      // again.
      if (cur == kNever && old == kNever) continue;
      ini.WriteString(section, GetReportSectionCode(kind, s), std::to_string(cur) + "," + std::to_string(old));
    }
  }
}

void THitCounts::ReadFrom(const TOptionReader& reader, std::string_view section, int first_kind, int last_kind) {
  Clear();
  for (const std::string& key : reader.Ini().ReadSection(section)) {
    const std::string value = reader.Ini().ReadString(section, key, "");
    const std::optional<SectionRef> ref = ParseReportSectionCode(key);
    // The lines below dereference ref and index with it, so they rely on Fail not returning.
    if (!ref || ref->section < 1 || ref->kind < first_kind || ref->kind > last_kind)
      reader.Fail(section, key, value, "a key naming a report section such as WARN5");
    const std::size_t comma = value.find(',');
    int cur = 0, old = 0;
    if (comma == std::string::npos || !ParseCount(std::string_view(value).substr(0, comma), cur) ||
        !ParseCount(std::string_view(value).substr(comma + 1), old))
      reader.Fail(section, key, value, "two counts \"current,previous\"");
    current[ref->kind][ref->section - 1] = cur;
    previous[ref->kind][ref->section - 1] = old;
  }
}

}  // namespace options
