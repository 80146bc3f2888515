#pragma once
// Runs a parsed table for one compiler target: each selected row becomes one
// call of its registration routine, in file order, and a row with a keep
// column stores the element it made in that built-in singleton.

#include <functional>

#include "model/code_elements.h"
#include "predefined/table_data.h"

namespace predefined {

// Told about every row right after its registration, with the element made
// (nullptr when a method row's kind makes none).
using RowObserver = std::function<void(const TableRow& row, model::TAbsBaseElement* element)>;

// REQUIRES: ResetRegistry ran for this run. An owner row that was not
// registered raises EOwnHandledError naming the file and line; registration
// errors pass on, and the rows registered before stay.
void RunTable(const PredefinedTable& table, int target, const RowObserver& observer = {});

}  // namespace predefined
