// What the clone and expression analyses read of the source modules: line
// texts and kinds, real line numbers, the source name of a line, the
// implementation line of a module and the suppression markers. The run
// gives a TModuleListSource over its module list; tests give a small fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/code_elements.h"
#include "model/run_queries.h"
#include "source/code_location.h"

namespace source {
class TSourceModuleList;
}

namespace analysis {

class TAnalysisSource : public model::ILineTextSource, public model::ILineStatusSource {
 public:
  // The trimmed source text of the location's line; a line holding only
  // else or begin gives the following line.
  virtual std::string CodeString(source::TCodeLocation location) const = 0;
  // The module name for a line of the module's own file, the include file's
  // path for an included line.
  virtual std::string LineSourceName(source::TCodeLocation location) const = 0;
  // 1-based line in the file the line comes from.
  virtual std::int32_t RealLine(source::TCodeLocation location) const = 0;
  virtual bool LocIsSuppressed(source::TCodeLocation location, int report_kind, int section) const = 0;
  // Expanded line of the module's implementation keyword, -1 when none.
  virtual std::int32_t ImplementationLine(int module_index) const = 0;
};

// The source of a parsed run. The list must outlive this object.
class TModuleListSource final : public TAnalysisSource {
 public:
  explicit TModuleListSource(const source::TSourceModuleList& modules) : modules_(modules) {}
  std::optional<std::string> LineText(int module_index, std::int32_t line) const override;
  std::int32_t FileLineNumber(int module_index, std::int32_t line) const override;
  model::TLineInfo GetLineInfo(int module_index, std::int32_t line) const override;
  std::string CodeString(source::TCodeLocation location) const override;
  std::string LineSourceName(source::TCodeLocation location) const override;
  std::int32_t RealLine(source::TCodeLocation location) const override;
  bool LocIsSuppressed(source::TCodeLocation location, int report_kind, int section) const override;
  std::int32_t ImplementationLine(int module_index) const override;

 private:
  const source::TSourceModuleList& modules_;
};

}  // namespace analysis
