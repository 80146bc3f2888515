// What the code parser of a run leaves for the reports beside the model.
// Only in builds with the code parser.
#pragma once

#include "analysis/code_handler.h"
#include "parser/dfm_run_data.h"

namespace analysis {

// The form-object values of the run's last parse (modal results, shortcuts,
// ancestor objects); nullptr before a parse or with another parser factory.
const parser::TDfmRunData* GetFormRunData(const TCodeHandler& handler);

}  // namespace analysis
