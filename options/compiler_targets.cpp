/*
 * Answers questions about the supported compiler targets from one constant table that is checked
 * at compile time. A target number is both the id of a row and its index, so FindCompilerTarget
 * reaches a row directly, and the name, registry key and platform getters are built on it, giving
 * an empty string for an unknown number. The command line goes the other way: CompilerCodeToTarget
 * scans the rows for a code, and WriteCompilerSwitchHelp prints the codes it accepts. The file
 * type list and the search path value name come from comparing target numbers, which works because
 * the numbers rise with the releases.
 */
#include "options/compiler_targets.h"

#include <array>
#include <ostream>

#include "options/options_error.h"
#include "foundation/string_utils.h"

namespace options {
namespace {

using enum TokenizerFamily;

// Library keys carry the platform from Delphi XE2 on; the .NET targets of
// 2005 to 2007 keep their paths under "Library .NET". The "/C" code is the
// target's table suffix, except Borland Pascal's short "BP".
constexpr std::array<CompilerTargetInfo, kCompilerTargetCount> kTargets = {{
    {0, "Borland Pascal 7 and earlier", "BP7", "BP7", "BP", "", "", "", "", "", kAnsi, false},
    {1, "Delphi 1", "D1", "D1", "D1", "", "", "", "", ".opt", kAnsi, false},
    {2, "Delphi 2", "D2", "D2", "D2", "", "Software\\Borland\\Delphi\\2.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {3, "Delphi 3", "D3", "D3", "D3", "", "Software\\Borland\\Delphi\\3.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {4, "Delphi 4", "D4", "D4", "D4", "", "Software\\Borland\\Delphi\\4.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {5, "Delphi 5", "D5", "D5", "D5", "", "Software\\Borland\\Delphi\\5.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {6, "Delphi 6", "D6", "D6", "D6", "Software\\Borland\\Delphi\\6.0", "Software\\Borland\\Delphi\\6.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {7, "Delphi 7", "D7", "D7", "D7", "Software\\Borland\\Delphi\\7.0", "Software\\Borland\\Delphi\\7.0\\Library", "", "Win32", ".dof", kAnsi, false},
    {8, "Delphi 8 (.NET)", "D8NET", "D8NET", "D8NET", "Software\\Borland\\BDS\\2.0", "Software\\Borland\\BDS\\2.0\\Library", "", "", ".bdsproj", kAnsi, true},
    {9, "Delphi 2005 (Win32)", "D2005Win", "D9Win", "D2005Win", "Software\\Borland\\BDS\\3.0", "Software\\Borland\\BDS\\3.0\\Library", "", "Win32", ".bdsproj", kUtf8, false},
    {10, "Delphi 2005 (.NET)", "D2005NET", "D9NET", "D2005NET", "Software\\Borland\\BDS\\3.0", "Software\\Borland\\BDS\\3.0\\Library .NET", "", "", ".bdsproj", kUtf8, true},
    {11, "Delphi 2006 (Win32)", "D2006Win", "D10Win", "D2006Win", "Software\\Borland\\BDS\\4.0", "Software\\Borland\\BDS\\4.0\\Library", "", "Win32", ".bdsproj", kUtf8, false},
    {12, "Delphi 2006 (.NET)", "D2006NET", "D10NET", "D2006NET", "Software\\Borland\\BDS\\4.0", "Software\\Borland\\BDS\\4.0\\Library .NET", "", "", ".bdsproj", kUtf8, true},
    {13, "Delphi 2007 (Win32)", "D2007Win", "D11Win", "D2007Win", "Software\\Borland\\BDS\\5.0", "Software\\Borland\\BDS\\5.0\\Library", "", "Win32", ".dproj", kUtf8, false},
    {14, "Delphi 2007 (.NET)", "D2007NET", "D11NET", "D2007NET", "Software\\Borland\\BDS\\5.0", "Software\\Borland\\BDS\\5.0\\Library .NET", "", "", ".dproj", kUtf8, true},
    {15, "Delphi 2009 (Win32)", "D2009Win", "D12Win", "D2009Win", "Software\\CodeGear\\BDS\\6.0", "Software\\CodeGear\\BDS\\6.0\\Library", "", "Win32", ".dproj", kUtf8, false},
    {16, "Delphi 2010 (Win32)", "D2010Win", "D14Win", "D2010Win", "Software\\CodeGear\\BDS\\7.0", "Software\\CodeGear\\BDS\\7.0\\Library", "", "Win32", ".dproj", kUtf8, false},
    {17, "Delphi XE (Win32)", "DXEWin", "DXEWin32", "DXEWin", "Software\\Embarcadero\\BDS\\8.0", "Software\\Embarcadero\\BDS\\8.0\\Library", "", "Win32", ".dproj", kUtf8, false},
    {18, "Delphi XE2 (Win32)", "DXE2Win32", "DXE2Win32", "DXE2Win32", "Software\\Embarcadero\\BDS\\9.0", "Software\\Embarcadero\\BDS\\9.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {19, "Delphi XE2 (Win64)", "DXE2Win64", "DXE2Win64", "DXE2Win64", "Software\\Embarcadero\\BDS\\9.0", "Software\\Embarcadero\\BDS\\9.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {20, "Delphi XE2 (OSX)", "DXE2OSX", "DXE2OSX", "DXE2OSX", "Software\\Embarcadero\\BDS\\9.0", "Software\\Embarcadero\\BDS\\9.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {21, "Delphi XE3 (Win32)", "DXE3Win32", "DXE3Win32", "DXE3Win32", "Software\\Embarcadero\\BDS\\10.0", "Software\\Embarcadero\\BDS\\10.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {22, "Delphi XE3 (Win64)", "DXE3Win64", "DXE3Win64", "DXE3Win64", "Software\\Embarcadero\\BDS\\10.0", "Software\\Embarcadero\\BDS\\10.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {23, "Delphi XE3 (OSX)", "DXE3OSX", "DXE3OSX", "DXE3OSX", "Software\\Embarcadero\\BDS\\10.0", "Software\\Embarcadero\\BDS\\10.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {24, "Delphi XE4 (Win32)", "DXE4Win32", "DXE4Win32", "DXE4Win32", "Software\\Embarcadero\\BDS\\11.0", "Software\\Embarcadero\\BDS\\11.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {25, "Delphi XE4 (Win64)", "DXE4Win64", "DXE4Win64", "DXE4Win64", "Software\\Embarcadero\\BDS\\11.0", "Software\\Embarcadero\\BDS\\11.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {26, "Delphi XE4 (OSX)", "DXE4OSX", "DXE4OSX", "DXE4OSX", "Software\\Embarcadero\\BDS\\11.0", "Software\\Embarcadero\\BDS\\11.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {27, "Delphi XE4 (iOS Device)", "DXE4iOSDev", "DXE4iOSDev", "DXE4iOSDev", "Software\\Embarcadero\\BDS\\11.0", "Software\\Embarcadero\\BDS\\11.0\\Library\\iOSDevice", "iOSDevice", "iOSDevice", ".dproj", kUtf8, false},
    {28, "Delphi XE4 (iOS Simulator)", "DXE4iOSSim", "DXE4iOSSim", "DXE4iOSSim", "Software\\Embarcadero\\BDS\\11.0", "Software\\Embarcadero\\BDS\\11.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {29, "Delphi XE5 (Win32)", "DXE5Win32", "DXE5Win32", "DXE5Win32", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {30, "Delphi XE5 (Win64)", "DXE5Win64", "DXE5Win64", "DXE5Win64", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {31, "Delphi XE5 (OSX)", "DXE5OSX", "DXE5OSX", "DXE5OSX", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {32, "Delphi XE5 (iOS Device)", "DXE5iOSDev", "DXE5iOSDev", "DXE5iOSDev", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\iOSDevice", "iOSDevice", "iOSDevice", ".dproj", kUtf8, false},
    {33, "Delphi XE5 (iOS Simulator)", "DXE5iOSSim", "DXE5iOSSim", "DXE5iOSSim", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {34, "Delphi XE5 (Android)", "DXE5Android", "DXE5Android", "DXE5Android", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\12.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {35, "Delphi XE6 (Win32)", "DXE6Win32", "DXE6Win32", "DXE6Win32", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {36, "Delphi XE6 (Win64)", "DXE6Win64", "DXE6Win64", "DXE6Win64", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {37, "Delphi XE6 (OSX)", "DXE6OSX", "DXE6OSX", "DXE6OSX", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {38, "Delphi XE6 (iOS Device)", "DXE6iOSDev", "DXE6iOSDev", "DXE6iOSDev", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\iOSDevice", "iOSDevice", "iOSDevice", ".dproj", kUtf8, false},
    {39, "Delphi XE6 (iOS Simulator)", "DXE6iOSSim", "DXE6iOSSim", "DXE6iOSSim", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {40, "Delphi XE6 (Android)", "DXE6Android", "DXE6Android", "DXE6Android", "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\14.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {41, "Delphi XE7 (Win32)", "DXE7Win32", "DXE7Win32", "DXE7Win32", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {42, "Delphi XE7 (Win64)", "DXE7Win64", "DXE7Win64", "DXE7Win64", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {43, "Delphi XE7 (OSX)", "DXE7OSX", "DXE7OSX", "DXE7OSX", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {44, "Delphi XE7 (iOS Device)", "DXE7iOSDev", "DXE7iOSDev", "DXE7iOSDev", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\iOSDevice", "iOSDevice", "iOSDevice", ".dproj", kUtf8, false},
    {45, "Delphi XE7 (iOS Simulator)", "DXE7iOSSim", "DXE7iOSSim", "DXE7iOSSim", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {46, "Delphi XE7 (Android)", "DXE7Android", "DXE7Android", "DXE7Android", "Software\\Embarcadero\\BDS\\15.0", "Software\\Embarcadero\\BDS\\15.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {47, "Delphi XE8 (Win32)", "DXE8Win32", "DXE8Win32", "DXE8Win32", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {48, "Delphi XE8 (Win64)", "DXE8Win64", "DXE8Win64", "DXE8Win64", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {49, "Delphi XE8 (OSX)", "DXE8OSX", "DXE8OSX", "DXE8OSX", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {50, "Delphi XE8 (iOS Device 32-bits)", "DXE8iOSDev", "DXE8iOSDev", "DXE8iOSDev", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {51, "Delphi XE8 (iOS Device 64-bits)", "DXE8iOSDev64", "DXE8iOSDev64", "DXE8iOSDev64", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {52, "Delphi XE8 (iOS Simulator)", "DXE8iOSSim", "DXE8iOSSim", "DXE8iOSSim", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {53, "Delphi XE8 (Android)", "DXE8Android", "DXE8Android", "DXE8Android", "Software\\Embarcadero\\BDS\\16.0", "Software\\Embarcadero\\BDS\\16.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {54, "Delphi 10 (Win32)", "D10Win32", "D10Win32", "D10Win32", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {55, "Delphi 10 (Win64)", "D10Win64", "D10Win64", "D10Win64", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {56, "Delphi 10 (OSX)", "D10OSX", "D10OSX", "D10OSX", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {57, "Delphi 10 (iOS Device 32-bits)", "D10iOSDev", "D10iOSDev", "D10iOSDev", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {58, "Delphi 10 (iOS Device 64-bits)", "D10iOSDev64", "D10iOSDev64", "D10iOSDev64", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {59, "Delphi 10 (iOS Simulator)", "D10iOSSim", "D10iOSSim", "D10iOSSim", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {60, "Delphi 10 (Android)", "D10Android", "D10Android", "D10Android", "Software\\Embarcadero\\BDS\\17.0", "Software\\Embarcadero\\BDS\\17.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {61, "Delphi 10.1 (Win32)", "D101Win32", "D101Win32", "D101Win32", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {62, "Delphi 10.1 (Win64)", "D101Win64", "D101Win64", "D101Win64", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {63, "Delphi 10.1 (OSX)", "D101OSX", "D101OSX", "D101OSX", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {64, "Delphi 10.1 (iOS Device 32-bits)", "D101iOSDev", "D101iOSDev", "D101iOSDev", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {65, "Delphi 10.1 (iOS Device 64-bits)", "D101iOSDev64", "D101iOSDev64", "D101iOSDev64", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {66, "Delphi 10.1 (iOS Simulator)", "D101iOSSim", "D101iOSSim", "D101iOSSim", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {67, "Delphi 10.1 (Android)", "D101Android", "D101Android", "D101Android", "Software\\Embarcadero\\BDS\\18.0", "Software\\Embarcadero\\BDS\\18.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {68, "Delphi 10.2 (Win32)", "D102Win32", "D102Win32", "D102Win32", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {69, "Delphi 10.2 (Win64)", "D102Win64", "D102Win64", "D102Win64", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {70, "Delphi 10.2 (OSX)", "D102OSX", "D102OSX", "D102OSX", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {71, "Delphi 10.2 (iOS Device 32-bits)", "D102iOSDev", "D102iOSDev", "D102iOSDev", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {72, "Delphi 10.2 (iOS Device 64-bits)", "D102iOSDev64", "D102iOSDev64", "D102iOSDev64", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {73, "Delphi 10.2 (iOS Simulator)", "D102iOSSim", "D102iOSSim", "D102iOSSim", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {74, "Delphi 10.2 (Android)", "D102Android", "D102Android", "D102Android", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {75, "Delphi 10.2 (Linux64)", "D102Linux64", "D102Linux64", "D102Linux64", "Software\\Embarcadero\\BDS\\19.0", "Software\\Embarcadero\\BDS\\19.0\\Library\\Linux64", "Linux64", "Linux64", ".dproj", kUtf8, false},
    {76, "Delphi 10.3 (Win32)", "D103Win32", "D103Win32", "D103Win32", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {77, "Delphi 10.3 (Win64)", "D103Win64", "D103Win64", "D103Win64", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {78, "Delphi 10.3 (OSX)", "D103OSX", "D103OSX", "D103OSX", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {79, "Delphi 10.3 (iOS Device 32-bits)", "D103iOSDev", "D103iOSDev", "D103iOSDev", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {80, "Delphi 10.3 (iOS Device 64-bits)", "D103iOSDev64", "D103iOSDev64", "D103iOSDev64", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {81, "Delphi 10.3 (iOS Simulator)", "D103iOSSim", "D103iOSSim", "D103iOSSim", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {82, "Delphi 10.3 (Android 32-bits)", "D103Android", "D103Android", "D103Android", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {83, "Delphi 10.3 (Android 64-bits)", "D103Android64", "D103Android64", "D103Android64", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\Android64", "Android64", "Android64", ".dproj", kUtf8, false},
    {84, "Delphi 10.3 (Linux64)", "D103Linux64", "D103Linux64", "D103Linux64", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\Linux64", "Linux64", "Linux64", ".dproj", kUtf8, false},
    {85, "Delphi 10.3 (OSX 64-bits)", "D103OSX64", "D103OSX64", "D103OSX64", "Software\\Embarcadero\\BDS\\20.0", "Software\\Embarcadero\\BDS\\20.0\\Library\\OSX64", "OSX64", "OSX64", ".dproj", kUtf8, false},
    {86, "Delphi 10.4 (Win32)", "D104Win32", "D104Win32", "D104Win32", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {87, "Delphi 10.4 (Win64)", "D104Win64", "D104Win64", "D104Win64", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {88, "Delphi 10.4 (OSX)", "D104OSX", "D104OSX", "D104OSX", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {89, "Delphi 10.4 (iOS Device 32-bits)", "D104iOSDev", "D104iOSDev", "D104iOSDev", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {90, "Delphi 10.4 (iOS Device 64-bits)", "D104iOSDev64", "D104iOSDev64", "D104iOSDev64", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {91, "Delphi 10.4 (iOS Simulator)", "D104iOSSim", "D104iOSSim", "D104iOSSim", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {92, "Delphi 10.4 (Android 32-bits)", "D104Android", "D104Android", "D104Android", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {93, "Delphi 10.4 (Android 64-bits)", "D104Android64", "D104Android64", "D104Android64", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\Android64", "Android64", "Android64", ".dproj", kUtf8, false},
    {94, "Delphi 10.4 (Linux64)", "D104Linux64", "D104Linux64", "D104Linux64", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\Linux64", "Linux64", "Linux64", ".dproj", kUtf8, false},
    {95, "Delphi 10.4 (OSX 64-bits)", "D104OSX64", "D104OSX64", "D104OSX64", "Software\\Embarcadero\\BDS\\21.0", "Software\\Embarcadero\\BDS\\21.0\\Library\\OSX64", "OSX64", "OSX64", ".dproj", kUtf8, false},
    {96, "Delphi 11 (Win32)", "D11Win32", "D11Win32", "D11Win32", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\Win32", "Win32", "Win32", ".dproj", kUtf8, false},
    {97, "Delphi 11 (Win64)", "D11Win64", "D11Win64", "D11Win64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\Win64", "Win64", "Win64", ".dproj", kUtf8, false},
    {98, "Delphi 11 (OSX)", "D11OSX", "D11OSX", "D11OSX", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\OSX32", "OSX32", "OSX32", ".dproj", kUtf8, false},
    {99, "Delphi 11 (iOS Device 32-bits)", "D11iOSDev", "D11iOSDev", "D11iOSDev", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\iOSDevice32", "iOSDevice32", "iOSDevice32", ".dproj", kUtf8, false},
    {100, "Delphi 11 (iOS Device 64-bits)", "D11iOSDev64", "D11iOSDev64", "D11iOSDev64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\iOSDevice64", "iOSDevice64", "iOSDevice64", ".dproj", kUtf8, false},
    {101, "Delphi 11 (iOS Simulator)", "D11iOSSim", "D11iOSSim", "D11iOSSim", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\iOSSimulator", "iOSSimulator", "iOSSimulator", ".dproj", kUtf8, false},
    {102, "Delphi 11 (Android 32-bits)", "D11Android", "D11Android", "D11Android", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\Android32", "Android32", "Android", ".dproj", kUtf8, false},
    {103, "Delphi 11 (Android 64-bits)", "D11Android64", "D11Android64", "D11Android64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\Android64", "Android64", "Android64", ".dproj", kUtf8, false},
    {104, "Delphi 11 (Linux64)", "D11Linux64", "D11Linux64", "D11Linux64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\Linux64", "Linux64", "Linux64", ".dproj", kUtf8, false},
    {105, "Delphi 11 (OSX 64-bits)", "D11OSX64", "D11OSX64", "D11OSX64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\OSX64", "OSX64", "OSX64", ".dproj", kUtf8, false},
    {106, "Delphi 11 (OSX ARM 64-bits)", "D11OSXARM64", "D11OSXARM64", "D11OSXARM64", "Software\\Embarcadero\\BDS\\22.0", "Software\\Embarcadero\\BDS\\22.0\\Library\\OSXARM64", "OSXARM64", "OSXARM64", ".dproj", kUtf8, false},
}};

// Checks that each row's id equals its position, which is what lets a target number serve as an
// index. Swapping rows 9 and 10, for example, would make the loop find id 10 at position 9 and
// return false.
constexpr bool TableIsInIdOrder() {
  // The loop runs to kCompilerTargetCount, not to the last row written. If the count is raised
  // without adding a row, the array ends in a value-initialised element whose id does not match
  // its index, so a forgotten row is caught as well.
  for (int i = 0; i < kCompilerTargetCount; ++i)
    if (kTargets[i].id != i) return false;
  return true;
}
// Stops the build when the order is broken, so no run-time check is needed. A new target goes at
// the end with the next number, and kCompilerTargetCount has to grow with it; surplus rows do not
// fit the array and fail to compile on their own.
static_assert(TableIsInIdOrder());

}  // namespace

// The span refers to the table itself, without a copy. It stays valid for the whole run, and
// element 7 is target 7, so callers may use position and target number interchangeably.
std::span<const CompilerTargetInfo> AllCompilerTargets() { return kTargets; }

// The common lookup behind the string getters below. The pointer leads into the constant table, so
// it never goes stale and the caller does not own it. An unknown number gives nullptr, which has
// to be tested before use.
const CompilerTargetInfo* FindCompilerTarget(int target) {
  // The validity test must come first, as the array index is not checked. It relies on
  // IsValidCompilerTarget accepting only 0 up to kCompilerTargetCount - 1.
  return IsValidCompilerTarget(target) ? &kTargets[target] : nullptr;
}

// Gives the display name with its platform, for example "Delphi XE2 (Win32)" for 18. Every row has
// a name, so an empty result means that the number is unknown.
std::string GetCompilerTargetName(int target) {
  const CompilerTargetInfo* info = FindCompilerTarget(target);
  return info ? std::string(info->name) : std::string();
}

// Turns the text after "/C" into a target by a linear scan; the first matching row wins. Each row
// offers its switch code and its table suffix. The two differ only for the first row, so both "BP"
// and "BP7" select target 0, while "D2006Win" selects 11 by either field.
TCompilerTarget CompilerCodeToTarget(std::string_view code) {
  // Whole codes are compared, not beginnings: "D1" selects Delphi 1 and is not mistaken for the
  // start of "D10Win32". A bare "D10" matches no row, because from Delphi 2005 on the code
  // includes the platform.
  for (const CompilerTargetInfo& info : kTargets)
    if (foundation::SameText(code, info.switch_code) || foundation::SameText(code, info.table_suffix))
      return static_cast<TCompilerTarget>(info.id);
  // Reached when no row matches, which includes an empty code, since no row has an empty one.
  // There is no fallback target, so the caller has to handle the exception.
  throw OwnError("Invalid switch /C");
}

// Writes one line per target in table order: the indent, "/C" with the code, padding, then the
// name. With an indent of 2 and a column width of 14, target 7 becomes two spaces, "/CD7", twelve
// spaces and "Delphi 7". The width counts the code alone, not the "/C" before it, so names start
// at column indent + 2 + column_width, counted from 0.
void WriteCompilerSwitchHelp(std::ostream& out, int indent, int column_width) {
  for (const CompilerTargetInfo& info : kTargets) {
    // A negative indent is treated as 0; converted directly to size_t it would become a huge
    // length.
    std::string line(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
    line += "/C";
    line += info.switch_code;
    // The size is compared as a signed int, so a zero or negative width simply means no padding,
    // and the subtraction below cannot wrap around. A code that fills the width gets no space
    // before the name. The longest codes, such as "D104Android64", have 13 characters, so a width
    // of at least 14 keeps every name apart from its code.
    if (static_cast<int>(info.switch_code.size()) < column_width)
      line.append(static_cast<std::size_t>(column_width) - info.switch_code.size(), ' ');
    // The help list words the oldest target its own way.
    line += info.id == kBorlandPascal7 ? std::string_view("Borland Pascal 7 (or earlier)") : info.name;
    // Each line is built completely before it is written, and a plain newline is used, so the
    // stream is not flushed for every target.
    out << line << '\n';
  }
}

// Builds a new list of file type names and patterns and changes nothing, despite its name. The
// combined entry comes first, followed by one entry for each kind of file. Delphi 7, for example,
// gets four entries: all Delphi files, units, project sources and package sources. The number is
// not validated: a negative one gets the list of the earliest Delphi versions, and one past the
// end gets the newest list.
std::vector<SourceFileType> SetSourceFileTypes(int target) {
  // Has to be handled before the comparisons below, because this target also lies under kDelphi3
  // and would otherwise be offered "*.dpr" project files.
  if (target == kBorlandPascal7) return {{"Pascal files", "*.pas"}};
  std::vector<SourceFileType> types;
  // The combined pattern grows with the release: Delphi 1 and 2 have units and projects, Delphi 3
  // adds packages, and Delphi 2007 adds "*.dproj". The upper limits are exclusive, so Delphi 3
  // itself already gets "*.dpk" and Delphi 2007 already gets "*.dproj".
  if (target < kDelphi3)
    types.push_back({"Delphi files", "*.pas;*.dpr"});
  else if (target < kDelphi2007)
    types.push_back({"Delphi files", "*.pas;*.dpr;*.dpk"});
  else
    types.push_back({"Delphi files", "*.pas;*.dpr;*.dpk;*.dproj"});
  // These two entries apply to every Delphi target, so they are added without a condition.
  types.push_back({"Unit files", "*.pas"});
  types.push_back({"Project source files", "*.dpr"});
  // Uses the same limit as the combined pattern above. The two have to change together, or a file
  // type would be listed in one place and missing in the other.
  if (target >= kDelphi3) types.push_back({"Package source files", "*.dpk"});
  // Also tied to the combined pattern. Delphi 2007 and later thus end with five entries, against
  // three for Delphi 1 and 2.
  if (target >= kDelphi2007) types.push_back({"Project files", "*.dproj"});
  return types;
}

// Gives the registry key of the installed version, without a root key, so the caller has to supply
// the root. Target 7 gives "Software\Borland\Delphi\7.0". An empty result has two meanings: the
// number is unknown, or the row has no such key, as for targets 0 to 5.
std::string GetDelphiVersionKey(int target) {
  const CompilerTargetInfo* info = FindCompilerTarget(target);
  // The key is read from the row and not computed, since its number follows no formula: XE5 has
  // 12.0 and XE6 has 14.0, and the vendor part changes at targets 15 and 17.
  return info ? std::string(info->version_key) : std::string();
}

// Gives the key that holds the library paths, again without a root. Targets 2 to 5 have one
// although their version key is empty, so an empty version key does not mean that there are no
// library paths. Targets sharing a version key can differ here: 9 ends in "Library" and 10 in
// "Library .NET", and 18 ends in "Library\Win32" and 19 in "Library\Win64". Only targets 0 and 1
// have none.
std::string GetDelphiLibraryKey(int target) {
  const CompilerTargetInfo* info = FindCompilerTarget(target);
  return info ? std::string(info->library_key) : std::string();
}

// Names the value that holds the search path, meant to be used together with the key from
// GetDelphiLibraryKey. The name is worked out from the number and not stored in the table.
std::string GetSearchPathValueName(int target) {
  // These two releases write the name as one word, while later ones have a space in it. The
  // spelling matters, as a registry lookup with the other form finds nothing.
  if (target == kDelphi2 || target == kDelphi3) return "SearchPath";
  // The upper bound keeps numbers past the table from getting a name, so a target added at the end
  // is covered as soon as the count grows.
  if (target >= kDelphi4 && target < kCompilerTargetCount) return "Search Path";
  // Left for targets 0 and 1, which have no library key either, and for numbers outside the table.
  return {};
}

// Gives the platform of a target, for example "Win64" for 19 and "Linux64" for 75. It is empty for
// an unknown number, but also for known targets without a platform: 0, 1 and the .NET targets 8,
// 10, 12 and 14. A caller that must tell these cases apart should ask FindCompilerTarget.
std::string GetPlatformName(int target) {
  const CompilerTargetInfo* info = FindCompilerTarget(target);
  return info ? std::string(info->platform_name) : std::string();
}

}  // namespace options
