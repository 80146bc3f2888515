/*
 * Gives the metrics reports null-tolerant access to a run's source modules and identifier lists,
 * classifies single source lines and formats table cells. The two Run functions step from the
 * project to its code handler and give nullptr where a step is missing. FixedTwo rounds through
 * RoundHalfEven and builds its digits without printf.
 */
#include "reports/metrics_common.h"

#include <cmath>

#include "model/identifier_lists.h"
#include "reports/framework/project_handler.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

const source::TSourceModuleList* RunSourceModules(const framework::TProjectHandler* project) {
  return project && project->CodeHandler() ? project->CodeHandler()->GetSourceModules() : nullptr;
}

const model::TIdentifierLists* RunLists(const framework::TProjectHandler* project) {
  const model::TIdentifierLists* lists =
      project && project->CodeHandler() ? project->CodeHandler()->GetIdentifierLists() : nullptr;
  // Lists that exist but were not created count as absent, so a caller needs only the null test.
  return lists && lists->IsCreated() ? lists : nullptr;
}

model::TLineInfo TModuleLineStatus::GetLineInfo(int module_index, std::int32_t line) const {
  model::TLineInfo info;
  const source::TSourceModule* module = modules_ ? modules_->GetModule(module_index) : nullptr;
  if (!module) return info;
  const std::uint8_t kinds = module->GetLineKinds(line);
  const bool code = kinds & source::TSourceModule::kLineHasCode;
  const bool comment = kinds & source::TSourceModule::kLineHasComment;
  using K = model::TLineKind;
  info.kind = code && comment ? K::kCodeWithComment : code ? K::kCode : comment ? K::kComment : K::kBlank;
  info.code_chars = module->GetLineCodeChars(line);
  info.comment_chars = module->GetLineCommentChars(line);
  return info;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  std::string out(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::string FixedTwo(double value) {
  // Hundredths as an integer, so no locale can change the separator; the
  // digits are placed from the end (printf costs more than all the rest).
  const long long hundredths = RoundHalfEven(value * 100.0);
  // Negating in unsigned arithmetic keeps the smallest long long defined. The sign comes from the
  // rounded value, so -0.004 becomes 0 hundredths and gives "0.00" without a minus.
  unsigned long long magnitude =
      hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  const auto digit = [](unsigned long long d) { return static_cast<char>('0' + d); };
  *--p = digit(magnitude % 10);
  *--p = digit(magnitude / 10 % 10);
  *--p = '.';
  magnitude /= 100;
  // Runs at least once, so 0.25 (25 hundredths) gets its leading zero: 5, 2, the point, then 0.
  do {
    *--p = digit(magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (hundredths < 0) *--p = '-';
  return std::string(p, end);
}

// nearbyint follows the current rounding mode; the default one turns 2.5 into 2 and 3.5 into 4.
long long RoundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

}  // namespace reports
