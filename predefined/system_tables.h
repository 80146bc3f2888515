#pragma once
// The System identifier tables: one entry routine per compiler target, each a
// thin call of the table interpreter for the embedded System file that serves
// its target, and the dispatch table that picks the routine of a run's target.
//
// The routines keep nothing: every element they make belongs to the run's
// pools and lists. They run inside a run's set-up (after ResetRegistry, the
// built-in types and the intrinsic routines), as AddPredefinedElements calls
// them; errors of a table pass on.

#include "predefined/table_runner.h"

namespace predefined {

// Runs the rows the embedded System file serving the target registers for it
// (nothing when no file serves it); the observer hears every row.
// REQUIRES: ResetRegistry ran for this run.
void RunSystemTable(int target, const RowObserver& observer = {});

using SystemTableRoutine = void (*)();

// The entry routine of the target; nullptr outside 0..106.
SystemTableRoutine SystemTableOf(int target);

// Targets 8 and 14 run the table of targets 10 and 12 by calling its routine;
// target 0 has no System unit identifiers.
void CreateSystemBP7();  // 0 "Borland Pascal 7 and earlier"
void CreateSystemD1();  // 1 "Delphi 1"
void CreateSystemD2();  // 2 "Delphi 2"
void CreateSystemD3();  // 3 "Delphi 3"
void CreateSystemD4();  // 4 "Delphi 4"
void CreateSystemD5();  // 5 "Delphi 5"
void CreateSystemD6();  // 6 "Delphi 6"
void CreateSystemD7();  // 7 "Delphi 7"
void CreateSystemD8NET();  // 8 "Delphi 8 (.NET)"
void CreateSystemD9Win();  // 9 "Delphi 2005 (Win32)"
void CreateSystemD9NET();  // 10 "Delphi 2005 (.NET)"
void CreateSystemD10Win();  // 11 "Delphi 2006 (Win32)"
void CreateSystemD10NET();  // 12 "Delphi 2006 (.NET)"
void CreateSystemD11Win();  // 13 "Delphi 2007 (Win32)"
void CreateSystemD11NET();  // 14 "Delphi 2007 (.NET)"
void CreateSystemD12Win();  // 15 "Delphi 2009 (Win32)"
void CreateSystemD14Win();  // 16 "Delphi 2010 (Win32)"
void CreateSystemDXEWin32();  // 17 "Delphi XE (Win32)"
void CreateSystemDXE2Win32();  // 18 "Delphi XE2 (Win32)"
void CreateSystemDXE2Win64();  // 19 "Delphi XE2 (Win64)"
void CreateSystemDXE2OSX();  // 20 "Delphi XE2 (OSX)"
void CreateSystemDXE3Win32();  // 21 "Delphi XE3 (Win32)"
void CreateSystemDXE3Win64();  // 22 "Delphi XE3 (Win64)"
void CreateSystemDXE3OSX();  // 23 "Delphi XE3 (OSX)"
void CreateSystemDXE4Win32();  // 24 "Delphi XE4 (Win32)"
void CreateSystemDXE4Win64();  // 25 "Delphi XE4 (Win64)"
void CreateSystemDXE4OSX();  // 26 "Delphi XE4 (OSX)"
void CreateSystemDXE4iOSDev();  // 27 "Delphi XE4 (iOS Device)"
void CreateSystemDXE4iOSSim();  // 28 "Delphi XE4 (iOS Simulator)"
void CreateSystemDXE5Win32();  // 29 "Delphi XE5 (Win32)"
void CreateSystemDXE5Win64();  // 30 "Delphi XE5 (Win64)"
void CreateSystemDXE5OSX();  // 31 "Delphi XE5 (OSX)"
void CreateSystemDXE5iOSDev();  // 32 "Delphi XE5 (iOS Device)"
void CreateSystemDXE5iOSSim();  // 33 "Delphi XE5 (iOS Simulator)"
void CreateSystemDXE5Android();  // 34 "Delphi XE5 (Android)"
void CreateSystemDXE6Win32();  // 35 "Delphi XE6 (Win32)"
void CreateSystemDXE6Win64();  // 36 "Delphi XE6 (Win64)"
void CreateSystemDXE6OSX();  // 37 "Delphi XE6 (OSX)"
void CreateSystemDXE6iOSDev();  // 38 "Delphi XE6 (iOS Device)"
void CreateSystemDXE6iOSSim();  // 39 "Delphi XE6 (iOS Simulator)"
void CreateSystemDXE6Android();  // 40 "Delphi XE6 (Android)"
void CreateSystemDXE7Win32();  // 41 "Delphi XE7 (Win32)"
void CreateSystemDXE7Win64();  // 42 "Delphi XE7 (Win64)"
void CreateSystemDXE7OSX();  // 43 "Delphi XE7 (OSX)"
void CreateSystemDXE7iOSDev();  // 44 "Delphi XE7 (iOS Device)"
void CreateSystemDXE7iOSSim();  // 45 "Delphi XE7 (iOS Simulator)"
void CreateSystemDXE7Android();  // 46 "Delphi XE7 (Android)"
void CreateSystemDXE8Win32();  // 47 "Delphi XE8 (Win32)"
void CreateSystemDXE8Win64();  // 48 "Delphi XE8 (Win64)"
void CreateSystemDXE8OSX();  // 49 "Delphi XE8 (OSX)"
void CreateSystemDXE8iOSDev();  // 50 "Delphi XE8 (iOS Device 32-bits)"
void CreateSystemDXE8iOSDev64();  // 51 "Delphi XE8 (iOS Device 64-bits)"
void CreateSystemDXE8iOSSim();  // 52 "Delphi XE8 (iOS Simulator)"
void CreateSystemDXE8Android();  // 53 "Delphi XE8 (Android)"
void CreateSystemD10Win32();  // 54 "Delphi 10 (Win32)"
void CreateSystemD10Win64();  // 55 "Delphi 10 (Win64)"
void CreateSystemD10OSX();  // 56 "Delphi 10 (OSX)"
void CreateSystemD10iOSDev();  // 57 "Delphi 10 (iOS Device 32-bits)"
void CreateSystemD10iOSDev64();  // 58 "Delphi 10 (iOS Device 64-bits)"
void CreateSystemD10iOSSim();  // 59 "Delphi 10 (iOS Simulator)"
void CreateSystemD10Android();  // 60 "Delphi 10 (Android)"
void CreateSystemD101Win32();  // 61 "Delphi 10.1 (Win32)"
void CreateSystemD101Win64();  // 62 "Delphi 10.1 (Win64)"
void CreateSystemD101OSX();  // 63 "Delphi 10.1 (OSX)"
void CreateSystemD101iOSDev();  // 64 "Delphi 10.1 (iOS Device 32-bits)"
void CreateSystemD101iOSDev64();  // 65 "Delphi 10.1 (iOS Device 64-bits)"
void CreateSystemD101iOSSim();  // 66 "Delphi 10.1 (iOS Simulator)"
void CreateSystemD101Android();  // 67 "Delphi 10.1 (Android)"
void CreateSystemD102Win32();  // 68 "Delphi 10.2 (Win32)"
void CreateSystemD102Win64();  // 69 "Delphi 10.2 (Win64)"
void CreateSystemD102OSX();  // 70 "Delphi 10.2 (OSX)"
void CreateSystemD102iOSDev();  // 71 "Delphi 10.2 (iOS Device 32-bits)"
void CreateSystemD102iOSDev64();  // 72 "Delphi 10.2 (iOS Device 64-bits)"
void CreateSystemD102iOSSim();  // 73 "Delphi 10.2 (iOS Simulator)"
void CreateSystemD102Android();  // 74 "Delphi 10.2 (Android)"
void CreateSystemD102Linux64();  // 75 "Delphi 10.2 (Linux64)"
void CreateSystemD103Win32();  // 76 "Delphi 10.3 (Win32)"
void CreateSystemD103Win64();  // 77 "Delphi 10.3 (Win64)"
void CreateSystemD103OSX();  // 78 "Delphi 10.3 (OSX)"
void CreateSystemD103iOSDev();  // 79 "Delphi 10.3 (iOS Device 32-bits)"
void CreateSystemD103iOSDev64();  // 80 "Delphi 10.3 (iOS Device 64-bits)"
void CreateSystemD103iOSSim();  // 81 "Delphi 10.3 (iOS Simulator)"
void CreateSystemD103Android();  // 82 "Delphi 10.3 (Android 32-bits)"
void CreateSystemD103Android64();  // 83 "Delphi 10.3 (Android 64-bits)"
void CreateSystemD103Linux64();  // 84 "Delphi 10.3 (Linux64)"
void CreateSystemD103OSX64();  // 85 "Delphi 10.3 (OSX 64-bits)"
void CreateSystemD104Win32();  // 86 "Delphi 10.4 (Win32)"
void CreateSystemD104Win64();  // 87 "Delphi 10.4 (Win64)"
void CreateSystemD104OSX();  // 88 "Delphi 10.4 (OSX)"
void CreateSystemD104iOSDev();  // 89 "Delphi 10.4 (iOS Device 32-bits)"
void CreateSystemD104iOSDev64();  // 90 "Delphi 10.4 (iOS Device 64-bits)"
void CreateSystemD104iOSSim();  // 91 "Delphi 10.4 (iOS Simulator)"
void CreateSystemD104Android();  // 92 "Delphi 10.4 (Android 32-bits)"
void CreateSystemD104Android64();  // 93 "Delphi 10.4 (Android 64-bits)"
void CreateSystemD104Linux64();  // 94 "Delphi 10.4 (Linux64)"
void CreateSystemD104OSX64();  // 95 "Delphi 10.4 (OSX 64-bits)"
void CreateSystemD11Win32();  // 96 "Delphi 11 (Win32)"
void CreateSystemD11Win64();  // 97 "Delphi 11 (Win64)"
void CreateSystemD11OSX();  // 98 "Delphi 11 (OSX)"
void CreateSystemD11iOSDev();  // 99 "Delphi 11 (iOS Device 32-bits)"
void CreateSystemD11iOSDev64();  // 100 "Delphi 11 (iOS Device 64-bits)"
void CreateSystemD11iOSSim();  // 101 "Delphi 11 (iOS Simulator)"
void CreateSystemD11Android();  // 102 "Delphi 11 (Android 32-bits)"
void CreateSystemD11Android64();  // 103 "Delphi 11 (Android 64-bits)"
void CreateSystemD11Linux64();  // 104 "Delphi 11 (Linux64)"
void CreateSystemD11OSX64();  // 105 "Delphi 11 (OSX 64-bits)"
void CreateSystemD11OSXARM64();  // 106 "Delphi 11 (OSX ARM 64-bits)"

}  // namespace predefined
