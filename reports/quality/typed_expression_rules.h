#pragma once

// The rules read from the run's typed expressions (model/expression_types.h):
// bad and omittable typecasts, FreeAndNil of what is no object, constant
// indexes outside a static array. Each gives the places it finds with a
// short detail; the rule sheets in docs/reports/ state them for users.

#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TCodeStructures;
}

namespace reports::typed_rules {

// T(X) of an object X whose class is neither T nor descends from T.
std::vector<framework::TFoundAt> BadClassCasts(const model::TCodeStructures& structures);
// T(X) where X is of type T already.
std::vector<framework::TFoundAt> OmittableCasts(const model::TCodeStructures& structures);
// FreeAndNil(X) where X's type is no class.
std::vector<framework::TFoundAt> FreeAndNilOfNonObjects(const model::TCodeStructures& structures);
std::vector<framework::TFoundAt> ConstantIndexErrors(const model::TCodeStructures& structures);

}  // namespace reports::typed_rules
