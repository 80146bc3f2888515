/*
 * Answers the questions of the clone and expression analyses from the module list of a parsed run.
 * Calls that need a module object go through ModuleAt and give a neutral answer when there is
 * none. The others hand their arguments straight to the list. Nothing is stored here besides the
 * reference to that list.
 */
#include "analysis/analysis_source.h"

#include "source/source_module.h"
#include "source/source_module_list.h"

namespace analysis {

namespace {
const source::TSourceModule* ModuleAt(const source::TSourceModuleList& list, int index) {
  if (index < 0 || index >= list.GetCount()) return nullptr;
  return list.GetModule(index);
}
}  // namespace

// Lines count from 0 here: a module of 10 lines answers for 0 to 9, and other numbers give no
// text, which differs from an empty line.
std::optional<std::string> TModuleListSource::LineText(int module_index, std::int32_t line) const {
  const source::TSourceModule* m = ModuleAt(modules_, module_index);
  if (!m || line < 0 || line >= m->GetLineCount()) return std::nullopt;
  return std::string(m->GetLineText(line));
}

std::int32_t TModuleListSource::FileLineNumber(int module_index, std::int32_t line) const {
  return modules_.Line2RealLine(line, module_index);
}

model::TLineInfo TModuleListSource::GetLineInfo(int module_index, std::int32_t line) const {
  model::TLineInfo info;
  const source::TSourceModule* m = ModuleAt(modules_, module_index);
  if (!m || line < 0 || line >= m->GetLineCount()) return info;
  using S = source::TCodeLineStatus;
  // Suppression does not change the kind: suppressed code still counts as code, and a suppressed
  // line with a comment as code with comment. Statuses not named here count as blank.
  switch (m->GetLineStatus(line)) {
    case S::stCode: case S::stCodeSuppressed: info.kind = model::TLineKind::kCode; break;
    case S::stPartComment: case S::stPartCodeSuppressed: info.kind = model::TLineKind::kCodeWithComment; break;
    case S::stComment: info.kind = model::TLineKind::kComment; break;
    default: info.kind = model::TLineKind::kBlank; break;
  }
  return info;
}

std::string TModuleListSource::CodeString(source::TCodeLocation location) const {
  return modules_.GetCodeString(location, true);
}

std::string TModuleListSource::LineSourceName(source::TCodeLocation location) const {
  const source::TSourceModule* m = ModuleAt(modules_, location.Module);
  return m ? m->GetLineSourceName(location.Line) : std::string();
}

std::int32_t TModuleListSource::RealLine(source::TCodeLocation location) const {
  return modules_.Loc2RealLine(location);
}

bool TModuleListSource::LocIsSuppressed(source::TCodeLocation location, int report_kind, int section) const {
  return modules_.LocIsSuppressed(location, report_kind, section);
}

std::int32_t TModuleListSource::ImplementationLine(int module_index) const {
  const source::TSourceModule* m = ModuleAt(modules_, module_index);
  return m ? m->ImplementationLine : -1;
}

}  // namespace analysis
