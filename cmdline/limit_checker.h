#pragma once
// The limits file of the command-line program: "CODE=n" lines naming the
// most hits a report section may find, so that a build script can fail on
// them. TLimitChecker holds the entries; CheckLimits compares them with the
// hit counts of a finished run.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hash_dictionary.h"
#include "options/report_kinds.h"

namespace cmdline {

class TLimitChecker {
 public:
  TLimitChecker() = default;
  TLimitChecker(const TLimitChecker&) = delete;
  TLimitChecker& operator=(const TLimitChecker&) = delete;

  // Stores path as FileName and adds every entry of the file: a line with
  // "=" is an entry whose name is the text before the first "=", taken as
  // written (blanks included), and whose limit is the decimal integer after
  // it; other lines are comments, except one that begins with a section
  // code and a number ("WARN5 0", "WARN5:0"), a limit written without "=".
  // Entries of an earlier call stay.
  // Blanks around the name are dropped ("WARN5 = 3"). Throws
  // EOwnHandledError, naming the file and line, for such a line, a name that is no
  // section code of a counting report kind, a section whose count is no
  // number of findings (TOTA1, COMP1), a limit that is not a whole number or
  // is negative, and a name given twice (ignoring case).
  void LoadFromFile(const std::string& path);
  // Adds the entries of a text; file_name only words the errors.
  void LoadFromText(std::string_view text, const std::string& file_name);

  // The limit of a section code ("WARN5"), compared ignoring case.
  bool FindLimit(std::string_view code, int& limit);

  bool Loaded() const { return loaded_; }
  // The entries as written, in file order, with their line numbers.
  struct TEntry {
    std::string name;
    std::string file;  // as the errors name it
    std::size_t line = 0;
  };
  const std::vector<TEntry>& Entries() const { return entries_; }
  const std::string& FileName() const { return file_name_; }

 private:
  bool loaded_ = false;  // an entry was added
  foundation::THashStringDictionary<int> limits_{false, 64, "Limits", true};
  std::string file_name_;
  std::vector<TEntry> entries_;
};

// What the check reads of a finished run.
struct TLimitCheckSource {
  // The enabled sections of a report kind (bit s-1 = section s).
  std::function<options::TSectionSet(int kind)> SectionSet;
  // The current hit count of a section (negative: not counted in this run).
  std::function<int(int kind, int section)> Hits;
  // Why the finished run left a section unexamined ("not examined because
  // ..."); empty when it was examined. May be empty itself.
  std::function<std::string(int kind, int section)> NotExamined;
};

// For every kind from 3 to 57 ascending and each enabled section of it, one
// "\n" + code + ": max " + limit + " expected, was " + hits for every section
// that found more than its limit, and "\n" + code + ": limit " + limit +
// " not checked, the section was " + the reason for one the run left
// unexamined. Empty when every limit holds or none is loaded. Other
// sections without a count in this run take no part.
std::string CheckLimits(TLimitChecker& limits, const TLimitCheckSource& run);

// A limit on a section the run does not examine (its report or the section
// switched off, or a section not_examined gives a reason for, such as "for
// Delphi 10.2 (Win32)") could never fail: throws EOwnHandledError naming the
// first such entry, its line and the file. Nothing when every entry is
// examined. not_examined may be empty (a multi-project run, whose members
// each have their own options).
void CheckLimitsExamined(const TLimitChecker& limits,
                         const std::function<options::TSectionSet(int kind)>& section_set,
                         const std::function<std::string(int kind, int section)>& not_examined);

}  // namespace cmdline
