// Hit counts of every section of every report kind: this run's and the
// previous run's. -2: never counted; -1: not examined, not written or
// disabled. The slots are fixed, so reports running at the same time each
// write only the entries of their own kind and never move memory.
#pragma once

#include <array>
#include <string_view>

#include "options/report_kinds.h"

namespace foundation {
class TExtendedIniFile;
}

namespace options {

class TOptionReader;

struct THitCounts {
  static constexpr int kNever = -2;
  static constexpr int kNotWritten = -1;  // not examined, not written or disabled
  using Table = std::array<std::array<int, 64>, kReportKindCount + 1>;  // [kind][section - 1]
  Table current;
  Table previous;

  THitCounts() { Clear(); }
  void Clear();
  bool operator==(const THitCounts&) const = default;

  // 0 for a kind that keeps no counts; -2 for a section outside 1..64.
  int Get(int kind, int section) const { return Lookup(current, kind, section); }
  int GetOld(int kind, int section) const { return Lookup(previous, kind, section); }
  // Stores count; unless previous_moved, the current count first becomes the
  // previous one. Stored also for a kind that keeps no counts, whose Get
  // still answers 0.
  void Set(int kind, int section, int count, bool previous_moved);
  // The current count is set back to the previous one (after BeginRun: the
  // section keeps the count it had before the run).
  void Keep(int kind, int section);
  // Sum over the counting sections of a kind, skipping -1 and -2 entries;
  // -2 when nothing was counted; 0 for a kind that keeps no counts. Sums
  // stop at the largest int.
  int Total(int kind) const { return TotalOf(current, kind); }
  int OldTotal(int kind) const { return TotalOf(previous, kind); }
  // Sum of the positive kind totals over kinds first..last whose flag in
  // switched_on is set, of one report group or (group -1) of all.
  int Sum(const std::array<bool, kReportKindCount + 1>& switched_on, int first, int last, int group,
          bool old) const;
  // A new report run: every count becomes the previous one; the current ones
  // read "never counted".
  void BeginRun();

  // INI form: key = section code ("WARN5"), value "current,previous"; only
  // sections that were ever counted are written.
  void WriteTo(foundation::TExtendedIniFile& ini, std::string_view section, int first_kind, int last_kind) const;
  void ReadFrom(const TOptionReader& reader, std::string_view section, int first_kind, int last_kind);

 private:
  static int Lookup(const Table& t, int kind, int section);
  static int TotalOf(const Table& t, int kind);
};

}  // namespace options
