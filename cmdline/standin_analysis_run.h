#pragma once
// A stand-in analysis run for builds without the code handler: it finds and
// reads the main file, so that a console run goes from the command line to
// the written Contents and Status reports, and fails as the real run does on
// a missing main file. The code handler takes its place once it is linked.

#include <memory>

#include "reports/framework/ZMuMan.h"

namespace cmdline {

// Serves as a plain run and as a member run of a multi-project (no modules).
std::unique_ptr<reports::framework::IMultiMemberRun> MakeStandInAnalysisRun();

}  // namespace cmdline
