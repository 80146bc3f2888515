#include "reports/metrics_common.h"

#include <cmath>
#include <cstdio>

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
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string FixedTwo(double value) {
  // Hundredths as an integer, so no locale can change the separator.
  const long long hundredths = RoundHalfEven(value * 100.0);
  const long long whole = std::llabs(hundredths) / 100, part = std::llabs(hundredths) % 100;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", hundredths < 0 ? "-" : "", whole, part);
  return buffer;
}

long long RoundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

}  // namespace reports
