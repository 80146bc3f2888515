// Which sections a run leaves unexamined before any code is read: by the
// compiler target's language, and by options the report needs.
#include "options/section_targets.h"

#include <gtest/gtest.h>

#include <functional>

#include "options/compiler_targets.h"
#include "options/project_options.h"

namespace options {
namespace {

TEST(OptionsSectionTargets, NotExaminedBeforeTheParse) {
  // Numbers passed as the first argument of SectionNotExaminedBeforeParse; the second argument is
  // the section within that kind.
  constexpr int kStrong = 3, kWarnings = 4, kOptimization = 5, kDirectives = 32, kHelp = 37, kSearched = 38,
                kMap = 39;
  struct Case {
    int kind, section;
    // May be empty, which leaves the options at their defaults.
    std::function<void(TProjectOptions&)> set;
    // The exact text expected; "" means nothing rules the section out before the parse.
    const char* reason;
  };
  // Returns a setter that holds t by value, so it stays valid after this call has returned.
  const auto target = [](int t) { return [t](TProjectOptions& o) { o.Parser.Compiler = static_cast<TCompilerTarget>(t); }; };
  const Case kCases[] = {
      {kOptimization, 10, target(kDelphi10_2), "for Delphi 10.2 (Win32)"},
      {kOptimization, 10, target(kDelphi10_3), ""},
      {kOptimization, 1, target(kBorlandPascal7), ""},
      {kStrong, 9, target(kDelphi2007), "for Delphi 2007 (Win32)"},
      {kStrong, 1, target(kBorlandPascal7), "for Borland Pascal 7 and earlier"},
      {kWarnings, 53, target(kDelphi2), "for Delphi 2"},
      {kDirectives, 2, target(kDelphi2005), "for Delphi 2005 (Win32)"},
      {kDirectives, 5, target(kDelphi2005), ""},
      {kWarnings, 1, [](TProjectOptions& o) { o.Parser.FilesParsed = Code(TFilesParsed::kMainAndDirect); },
       "when only main file and directly used are parsed"},
      {kWarnings, 2, [](TProjectOptions& o) { o.Parser.FilesParsed = Code(TFilesParsed::kMainOnly); },
       "when only main file is parsed"},
      {kWarnings, 3, [](TProjectOptions& o) { o.Parser.FilesParsed = Code(TFilesParsed::kMainOnly); }, ""},
      {kWarnings, 1, {}, ""},
      {kMap, 1, {}, "because map file not set"},
      {kMap, 2, [](TProjectOptions& o) { o.MapReportIncludePath = "App.map"; }, ""},
      {kSearched, 1, {}, "because no search strings set"},
      {kSearched, 2, [](TProjectOptions& o) { o.SearchStrings->Add(""); }, "because no search strings set"},
      {kSearched, 2, [](TProjectOptions& o) { o.SearchStrings->Add("TODO"); }, ""},
      {kHelp, 1, {}, ""},
      {kHelp, 2, {}, "because help context include file not set"},
      {kHelp, 3, [](TProjectOptions& o) { o.HelpReportIncludePath = "help.inc"; }, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.section) + " " + c.reason);
    // Fresh options for each row, so one row's setting cannot affect the next.
    TProjectOptions o;
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.set) c.set(o);
    EXPECT_EQ(c.reason, SectionNotExaminedBeforeParse(c.kind, c.section, o));
  }
}

}  // namespace
}  // namespace options
