#pragma once
// Report sections that look for a language feature an older compiler target
// does not have (generics, inline variables, interfaces ...): a run for such
// a target does not examine them. The section table's first_target serves
// the reports, which write "(not examined for ...)" and collect nothing, and
// the limits check, which refuses a limit on such a section before the parse.

#include <string>

namespace options {

struct TProjectOptions;

// The first compiler target that examines section `section` of report kind
// `kind`; kBorlandPascal7 (every target) for any other section.
int SectionFirstTarget(int kind, int section);

inline bool SectionExaminedForTarget(int kind, int section, int target) {
  return target >= SectionFirstTarget(kind, section);
}

// Why a run with these options will not examine a section, as the words
// after "not examined " ("for Delphi 10.2 (Win32)", "because map file not
// set"); "" when nothing known before the parse stands in its way. Besides
// the compiler target: the Warnings sections on interfaced identifiers used
// only in their unit when not every file is parsed, the Map File report
// without a map file, Searched Strings without search strings, the Help
// report's topic sections without a help context file.
std::string SectionNotExaminedBeforeParse(int kind, int section, const TProjectOptions& options);

}  // namespace options
