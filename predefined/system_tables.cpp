/*
 * Turns a compiler target number into the registration of that target's System identifiers.
 * SystemTableOf maps the number to a parameterless routine through a constant array. Calling that
 * routine leads to RunSystemTable, which looks up the embedded table and hands it to the
 * interpreter. The target number is therefore stated twice, once as the routine's position in the
 * array and once as the literal in its body, and the two agree except where a target borrows
 * another's table or has none. Nothing here holds mutable state, but the registry has to be reset
 * before a routine runs.
 */
#include "predefined/system_tables.h"

#include <array>

#include "predefined/embedded_tables.h"

namespace predefined {

// The observer's default value sits in the header declaration, so the one-argument calls below run
// without a caller's observer. The array's routine type takes no parameters, so code that wants to
// watch the rows has to call this function directly.
void RunSystemTable(int target, const RowObserver& observer) {
  // A target without a table is a normal outcome: the lookup gives null, nothing is registered,
  // the observer hears nothing and no error is raised. The target is passed on beside the table
  // because the interpreter registers the rows meant for that target.
  if (const PredefinedTable* table = FindTable(TableFamily::kSystem, target)) RunTable(*table, target, observer);
}

// The empty body still gives target 0 a callable entry, so SystemTableOf(0) returns a real routine
// and null stays reserved for numbers out of range. A non-null result therefore does not promise
// that anything gets registered.
void CreateSystemBP7() {}  // no System unit identifiers
void CreateSystemD1() { RunSystemTable(1); }
void CreateSystemD2() { RunSystemTable(2); }
void CreateSystemD3() { RunSystemTable(3); }
void CreateSystemD4() { RunSystemTable(4); }
void CreateSystemD5() { RunSystemTable(5); }
void CreateSystemD6() { RunSystemTable(6); }
void CreateSystemD7() { RunSystemTable(7); }
// Target 8 goes through the routine of target 10, so both the table lookup and the row selection
// see 10. RunSystemTable(8) would look up 8 itself and is not interchangeable with this routine.
void CreateSystemD8NET() { CreateSystemD9NET(); }
void CreateSystemD9Win() { RunSystemTable(9); }
void CreateSystemD9NET() { RunSystemTable(10); }
// D10Win, D10NET, D11Win and D11NET are targets 11 to 14, the 2006 and 2007 products. The similar
// names D10Win32 (54) and D11Win32 (96) further down belong to Delphi 10 and Delphi 11, so check
// the number as well as the name when editing.
void CreateSystemD10Win() { RunSystemTable(11); }
void CreateSystemD10NET() { RunSystemTable(12); }
void CreateSystemD11Win() { RunSystemTable(13); }
// Target 14 shares the table of target 12 in the same way, so a change to what CreateSystemD10NET
// runs changes both targets.
void CreateSystemD11NET() { CreateSystemD10NET(); }
void CreateSystemD12Win() { RunSystemTable(15); }
void CreateSystemD14Win() { RunSystemTable(16); }
void CreateSystemDXEWin32() { RunSystemTable(17); }
void CreateSystemDXE2Win32() { RunSystemTable(18); }
void CreateSystemDXE2Win64() { RunSystemTable(19); }
void CreateSystemDXE2OSX() { RunSystemTable(20); }
void CreateSystemDXE3Win32() { RunSystemTable(21); }
void CreateSystemDXE3Win64() { RunSystemTable(22); }
void CreateSystemDXE3OSX() { RunSystemTable(23); }
void CreateSystemDXE4Win32() { RunSystemTable(24); }
void CreateSystemDXE4Win64() { RunSystemTable(25); }
void CreateSystemDXE4OSX() { RunSystemTable(26); }
void CreateSystemDXE4iOSDev() { RunSystemTable(27); }
void CreateSystemDXE4iOSSim() { RunSystemTable(28); }
void CreateSystemDXE5Win32() { RunSystemTable(29); }
void CreateSystemDXE5Win64() { RunSystemTable(30); }
void CreateSystemDXE5OSX() { RunSystemTable(31); }
void CreateSystemDXE5iOSDev() { RunSystemTable(32); }
void CreateSystemDXE5iOSSim() { RunSystemTable(33); }
void CreateSystemDXE5Android() { RunSystemTable(34); }
void CreateSystemDXE6Win32() { RunSystemTable(35); }
void CreateSystemDXE6Win64() { RunSystemTable(36); }
void CreateSystemDXE6OSX() { RunSystemTable(37); }
void CreateSystemDXE6iOSDev() { RunSystemTable(38); }
void CreateSystemDXE6iOSSim() { RunSystemTable(39); }
void CreateSystemDXE6Android() { RunSystemTable(40); }
void CreateSystemDXE7Win32() { RunSystemTable(41); }
void CreateSystemDXE7Win64() { RunSystemTable(42); }
void CreateSystemDXE7OSX() { RunSystemTable(43); }
void CreateSystemDXE7iOSDev() { RunSystemTable(44); }
void CreateSystemDXE7iOSSim() { RunSystemTable(45); }
void CreateSystemDXE7Android() { RunSystemTable(46); }
void CreateSystemDXE8Win32() { RunSystemTable(47); }
void CreateSystemDXE8Win64() { RunSystemTable(48); }
void CreateSystemDXE8OSX() { RunSystemTable(49); }
void CreateSystemDXE8iOSDev() { RunSystemTable(50); }
// The 64-bit device target is inserted before the simulator, which shifts the platforms after it.
// The simulator is four past Win32 in XE7 (41 to 45) but five past it in XE8 (47 to 52), so a
// target number cannot be computed from a release base plus a fixed platform offset.
void CreateSystemDXE8iOSDev64() { RunSystemTable(51); }
void CreateSystemDXE8iOSSim() { RunSystemTable(52); }
void CreateSystemDXE8Android() { RunSystemTable(53); }
void CreateSystemD10Win32() { RunSystemTable(54); }
void CreateSystemD10Win64() { RunSystemTable(55); }
void CreateSystemD10OSX() { RunSystemTable(56); }
void CreateSystemD10iOSDev() { RunSystemTable(57); }
void CreateSystemD10iOSDev64() { RunSystemTable(58); }
void CreateSystemD10iOSSim() { RunSystemTable(59); }
void CreateSystemD10Android() { RunSystemTable(60); }
void CreateSystemD101Win32() { RunSystemTable(61); }
void CreateSystemD101Win64() { RunSystemTable(62); }
void CreateSystemD101OSX() { RunSystemTable(63); }
void CreateSystemD101iOSDev() { RunSystemTable(64); }
void CreateSystemD101iOSDev64() { RunSystemTable(65); }
void CreateSystemD101iOSSim() { RunSystemTable(66); }
void CreateSystemD101Android() { RunSystemTable(67); }
void CreateSystemD102Win32() { RunSystemTable(68); }
void CreateSystemD102Win64() { RunSystemTable(69); }
void CreateSystemD102OSX() { RunSystemTable(70); }
void CreateSystemD102iOSDev() { RunSystemTable(71); }
void CreateSystemD102iOSDev64() { RunSystemTable(72); }
void CreateSystemD102iOSSim() { RunSystemTable(73); }
void CreateSystemD102Android() { RunSystemTable(74); }
void CreateSystemD102Linux64() { RunSystemTable(75); }
void CreateSystemD103Win32() { RunSystemTable(76); }
void CreateSystemD103Win64() { RunSystemTable(77); }
void CreateSystemD103OSX() { RunSystemTable(78); }
void CreateSystemD103iOSDev() { RunSystemTable(79); }
void CreateSystemD103iOSDev64() { RunSystemTable(80); }
void CreateSystemD103iOSSim() { RunSystemTable(81); }
void CreateSystemD103Android() { RunSystemTable(82); }
void CreateSystemD103Android64() { RunSystemTable(83); }
void CreateSystemD103Linux64() { RunSystemTable(84); }
void CreateSystemD103OSX64() { RunSystemTable(85); }
void CreateSystemD104Win32() { RunSystemTable(86); }
void CreateSystemD104Win64() { RunSystemTable(87); }
void CreateSystemD104OSX() { RunSystemTable(88); }
void CreateSystemD104iOSDev() { RunSystemTable(89); }
void CreateSystemD104iOSDev64() { RunSystemTable(90); }
void CreateSystemD104iOSSim() { RunSystemTable(91); }
void CreateSystemD104Android() { RunSystemTable(92); }
void CreateSystemD104Android64() { RunSystemTable(93); }
void CreateSystemD104Linux64() { RunSystemTable(94); }
void CreateSystemD104OSX64() { RunSystemTable(95); }
void CreateSystemD11Win32() { RunSystemTable(96); }
void CreateSystemD11Win64() { RunSystemTable(97); }
void CreateSystemD11OSX() { RunSystemTable(98); }
void CreateSystemD11iOSDev() { RunSystemTable(99); }
void CreateSystemD11iOSDev64() { RunSystemTable(100); }
void CreateSystemD11iOSSim() { RunSystemTable(101); }
void CreateSystemD11Android() { RunSystemTable(102); }
void CreateSystemD11Android64() { RunSystemTable(103); }
void CreateSystemD11Linux64() { RunSystemTable(104); }
void CreateSystemD11OSX64() { RunSystemTable(105); }
// 106 is the last target. Another one needs a routine here, its declaration in the header, an
// entry at the matching position of the array and a larger kCompilerTargetCount. If only the count
// grows, the array still compiles and its trailing entries are null.
void CreateSystemD11OSXARM64() { RunSystemTable(106); }

namespace {

// Indexed by compiler target.
constexpr std::array<SystemTableRoutine, kCompilerTargetCount> kSystemTables = {
    CreateSystemBP7,
    CreateSystemD1,
    CreateSystemD2,
    CreateSystemD3,
    CreateSystemD4,
    CreateSystemD5,
    CreateSystemD6,
    CreateSystemD7,
    CreateSystemD8NET,
    CreateSystemD9Win,
    CreateSystemD9NET,
    CreateSystemD10Win,
    CreateSystemD10NET,
    CreateSystemD11Win,
    CreateSystemD11NET,
    CreateSystemD12Win,
    CreateSystemD14Win,
    CreateSystemDXEWin32,
    CreateSystemDXE2Win32,
    CreateSystemDXE2Win64,
    CreateSystemDXE2OSX,
    CreateSystemDXE3Win32,
    CreateSystemDXE3Win64,
    CreateSystemDXE3OSX,
    CreateSystemDXE4Win32,
    CreateSystemDXE4Win64,
    CreateSystemDXE4OSX,
    CreateSystemDXE4iOSDev,
    CreateSystemDXE4iOSSim,
    CreateSystemDXE5Win32,
    CreateSystemDXE5Win64,
    CreateSystemDXE5OSX,
    CreateSystemDXE5iOSDev,
    CreateSystemDXE5iOSSim,
    CreateSystemDXE5Android,
    CreateSystemDXE6Win32,
    CreateSystemDXE6Win64,
    CreateSystemDXE6OSX,
    CreateSystemDXE6iOSDev,
    CreateSystemDXE6iOSSim,
    CreateSystemDXE6Android,
    CreateSystemDXE7Win32,
    CreateSystemDXE7Win64,
    CreateSystemDXE7OSX,
    CreateSystemDXE7iOSDev,
    CreateSystemDXE7iOSSim,
    CreateSystemDXE7Android,
    CreateSystemDXE8Win32,
    CreateSystemDXE8Win64,
    CreateSystemDXE8OSX,
    CreateSystemDXE8iOSDev,
    CreateSystemDXE8iOSDev64,
    CreateSystemDXE8iOSSim,
    CreateSystemDXE8Android,
    CreateSystemD10Win32,
    CreateSystemD10Win64,
    CreateSystemD10OSX,
    CreateSystemD10iOSDev,
    CreateSystemD10iOSDev64,
    CreateSystemD10iOSSim,
    CreateSystemD10Android,
    CreateSystemD101Win32,
    CreateSystemD101Win64,
    CreateSystemD101OSX,
    CreateSystemD101iOSDev,
    CreateSystemD101iOSDev64,
    CreateSystemD101iOSSim,
    CreateSystemD101Android,
    CreateSystemD102Win32,
    CreateSystemD102Win64,
    CreateSystemD102OSX,
    CreateSystemD102iOSDev,
    CreateSystemD102iOSDev64,
    CreateSystemD102iOSSim,
    CreateSystemD102Android,
    CreateSystemD102Linux64,
    CreateSystemD103Win32,
    CreateSystemD103Win64,
    CreateSystemD103OSX,
    CreateSystemD103iOSDev,
    CreateSystemD103iOSDev64,
    CreateSystemD103iOSSim,
    CreateSystemD103Android,
    CreateSystemD103Android64,
    CreateSystemD103Linux64,
    CreateSystemD103OSX64,
    CreateSystemD104Win32,
    CreateSystemD104Win64,
    CreateSystemD104OSX,
    CreateSystemD104iOSDev,
    CreateSystemD104iOSDev64,
    CreateSystemD104iOSSim,
    CreateSystemD104Android,
    CreateSystemD104Android64,
    CreateSystemD104Linux64,
    CreateSystemD104OSX64,
    CreateSystemD11Win32,
    CreateSystemD11Win64,
    CreateSystemD11OSX,
    CreateSystemD11iOSDev,
    CreateSystemD11iOSDev64,
    CreateSystemD11iOSSim,
    CreateSystemD11Android,
    CreateSystemD11Android64,
    CreateSystemD11Linux64,
    CreateSystemD11OSX64,
    CreateSystemD11OSXARM64,
};

}  // namespace

// Only selects the routine; nothing is registered until the caller invokes the pointer. The array
// is matched purely by position, and all routines have the same type, so two swapped entries would
// compile and quietly load the wrong target's identifiers.
SystemTableRoutine SystemTableOf(int target) {
  // Both bounds matter because std::array does not check its index: -1 would convert to a huge
  // unsigned value, and 107 would read just past the last entry. Either one yields null here, so a
  // caller with an unchecked target must test the result before calling it.
  if (target < 0 || target >= kCompilerTargetCount) return nullptr;
  // For example, 9 selects CreateSystemD9Win, which runs table 9, while 8 selects
  // CreateSystemD8NET, which ends up running table 10.
  return kSystemTables[target];
}

}  // namespace predefined
