#pragma once

// Helpers the metrics reports share: the run's source modules and element
// lists as a report sees them, the line metrics of subprogram bodies, and the
// padding and number texts of their tables.

#include <string>
#include <string_view>

#include "model/subprograms.h"

namespace source {
class TSourceModuleList;
}
namespace model {
struct TIdentifierLists;
}

namespace reports {
namespace framework {
class TProjectHandler;
}

// nullptr without a run or a parse.
const source::TSourceModuleList* RunSourceModules(const framework::TProjectHandler* project);
// nullptr without a run or when the lists were never made.
const model::TIdentifierLists* RunLists(const framework::TProjectHandler* project);

// Line kinds and character counts of the expanded lines of the run's modules.
class TModuleLineStatus : public model::ILineStatusSource {
 public:
  explicit TModuleLineStatus(const source::TSourceModuleList* modules) : modules_(modules) {}
  model::TLineInfo GetLineInfo(int module_index, std::int32_t line) const override;

 private:
  const source::TSourceModuleList* modules_;  // not owned; may be null
};

// Blanks after (PadRight) or before (PadLeft) up to width; longer text unchanged.
std::string PadRight(std::string_view text, std::size_t width);
std::string PadLeft(std::string_view text, std::size_t width);
// Fixed point with two decimals ("0.25"), independent of the process locale.
std::string FixedTwo(double value);
// Rounds to the nearest integer, halves to the even neighbour.
long long RoundHalfEven(double value);

}  // namespace reports
