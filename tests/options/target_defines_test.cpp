/*
 * Checks the table that maps a compiler target's number to its conditional symbols and version
 * numbers, and the parser that reads such a table from text. The first three tests look targets up
 * with GetTargetDefines: two compare sample rows, the third walks the whole target range for rules
 * that hold throughout. The last test feeds ParseTargetDefines short malformed tables and compares
 * the exact error text.
 */
#include "options/target_defines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/exceptions.h"
#include "options/compiler_targets.h"

namespace options {
namespace {

// Joins a target's symbols with blanks for the trace, so a failed row shows the list it was
// checked against.
std::string Symbols(int target) {
  std::string out;
  for (const std::string& s : GetTargetDefines(target).symbols) out += s + " ";
  return out;
}

TEST(OptionsTargetDefines, VersionsPerTarget) {
  // Targets below 6 expect 0 for both version numbers. The two are separate values: target 13 has
  // compiler version 18.5 but rtl version 18.
  const struct { int target; const char* ver; double compiler; double rtl; } kCases[] = {
      {0, "VER70", 0, 0},       {1, "VER80", 0, 0},        {5, "VER130", 0, 0},
      {6, "VER140", 14, 14},    {7, "VER150", 15, 15},     {8, "VER160", 16, 16},
      {13, "VER185", 18.5, 18}, {15, "VER200", 20, 20},    {17, "VER220", 22, 22},
      {20, "VER230", 23, 23},   {53, "VER290", 29, 29},    {75, "VER320", 32, 32},
      {87, "VER340", 34, 34},   {106, "VER350", 35, 35},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    const TargetDefines& d = GetTargetDefines(c.target);
    EXPECT_EQ(d.target, c.target);
    EXPECT_TRUE(d.Defines(c.ver));
    EXPECT_DOUBLE_EQ(d.compiler_version, c.compiler);
    EXPECT_DOUBLE_EQ(d.rtl_version, c.rtl);
  }
  EXPECT_TRUE(GetTargetDefines(13).Defines("VER180"));  // 2007 keeps 2006's symbol too
  // A number outside the table does not throw: 107, one past the last target, gives an entry with
  // target -1, and 255 one without symbols.
  EXPECT_EQ(GetTargetDefines(107).target, -1);
  EXPECT_TRUE(GetTargetDefines(255).symbols.empty());
}

TEST(OptionsTargetDefines, PlatformSymbols) {
  // The third field catches symbols that leak between similar targets: 94 and 75 both define
  // LINUX64, but of the two just 75 defines AUTOREFCOUNT.
  const struct { int target; const char* defined; const char* not_defined; } kCases[] = {
      {87, "MSWINDOWS WIN64 CPUX64 CPU64BITS UNICODE CONDITIONALEXPRESSIONS", "WIN32 POSIX LINUX NEXTGEN"},
      {86, "MSWINDOWS WIN32 CPU386 CPUX86 CPU32BITS ASSEMBLER", "WIN64 CPUX64"},
      {94, "LINUX LINUX64 POSIX CPUX64 CPU64BITS", "MSWINDOWS AUTOREFCOUNT NEXTGEN"},
      {75, "LINUX64 AUTOREFCOUNT", "NEXTGEN MSWINDOWS"},
      {32, "AUTOREFCOUNT CPUARM IOS NEXTGEN WEAKREF ELF", "ASSEMBLER CPU386 CPUX86 PC_MAPPED_EXCEPTIONS"},
      {33, "ASSEMBLER CPU386 CPUX86 PC_MAPPED_EXCEPTIONS AUTOREFCOUNT IOS NEXTGEN WEAKREF WEAKINSTREF WEAKINTFREF", "CPUARM"},
      {34, "ANDROID PIC CPUARM NEXTGEN AUTOREFCOUNT", "IOS MACOS MACOS32 ELF"},
      {92, "ANDROID CPUARM", "NEXTGEN AUTOREFCOUNT"},
      {83, "ANDROID64 CPUARM64 NEXTGEN", "ANDROID32"},
      {106, "MACOS MACOS64 CPUARM64 POSIX", "CPUX64 MSWINDOWS"},
      {8, "CLR CIL MANAGEDCODE", "WIN32 NATIVECODE UNICODE"},
      {15, "UNICODE NATIVECODE WIN32", "DCC"},
      {11, "WIN32 NATIVECODE", "UNICODE"},
      {5, "WIN32 CPU386", "MSWINDOWS CONDITIONALEXPRESSIONS"},
      {1, "WINDOWS", "WIN32 MSWINDOWS"},
      {0, "VER70", "MSDOS WINDOWS CONSOLE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Symbols(c.target));
    const TargetDefines& d = GetTargetDefines(c.target);
    std::istringstream yes(c.defined), no(c.not_defined);
    std::string s;
    while (yes >> s) EXPECT_TRUE(d.Defines(s)) << s;
    while (no >> s) EXPECT_FALSE(d.Defines(s)) << s;
  }
  EXPECT_TRUE(GetTargetDefines(87).Defines("mswindows"));  // symbols compare without case
}

TEST(OptionsTargetDefines, EveryTargetHasItsVerSymbolFirst) {
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    const TargetDefines& d = GetTargetDefines(t);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(d.symbols.empty());
    EXPECT_EQ(d.symbols.front().rfind("VER", 0), 0u);
    // Comparing two bools tests both directions: targets 0 to 5 must have no positive version,
    // targets from 6 on must have one.
    EXPECT_EQ(d.compiler_version > 0, t >= 6);  // $IF and CompilerVersion came with Delphi 6
  }
}

// Returns the message, or "no error" when the table is accepted, so a missing rejection shows up
// as a plain text difference.
std::string BadTableError(const std::string& text) {
  try {
    ParseTargetDefines(text, "defs.txt");
  } catch (const foundation::EOwnHandledError& e) {
    return e.what();
  }
  return "no error";
}

TEST(OptionsTargetDefines, MalformedRowsAreRejectedWithFileAndLine) {
  EXPECT_EQ(BadTableError("# note\n0|Borland Pascal 7 and earlier|VER70|0\n"),
            "defs.txt(2): expected 6 fields separated by \"|\"");
  EXPECT_EQ(BadTableError("1|Delphi 1|VER80|0|0|WINDOWS\n"), "defs.txt(1): expected target 0, found 1");
  EXPECT_EQ(BadTableError("0|Delphi 1|VER70|0|0|\n"),
            "defs.txt(1): name \"Delphi 1\" is not the name of target 0");
  EXPECT_EQ(BadTableError("0|Borland Pascal 7 and earlier|VER70|x|0|\n"),
            "defs.txt(1): CompilerVersion \"x\" is not a number");
  // The row itself is valid, as its closing "|" makes an empty sixth field; the table fails for
  // being too short.
  EXPECT_EQ(BadTableError("0|Borland Pascal 7 and earlier|VER70|0|0|\n"),
            "defs.txt(1): expected 107 targets, found 1");
}

}  // namespace
}  // namespace options
