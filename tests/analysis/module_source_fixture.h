// A test's analysis source over the one module it parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/analysis_source.h"
#include "source/source_module.h"

namespace analysis {

// The lines of the one parsed module; no line is suppressed.
class TModuleSource final : public TAnalysisSource {
 public:
  // Keeps a reference and no copy, so the module must outlive this source.
  explicit TModuleSource(const source::TSourceModule& m) : m_(m) {}
  std::optional<std::string> LineText(int, std::int32_t line) const override {
    // Lines count from 0, so the line count itself is already outside and gives nullopt. The
    // unnamed first parameter is ignored, as there is one module.
    if (line < 0 || line >= m_.GetLineCount()) return std::nullopt;
    return std::string(m_.GetLineText(line));
  }
  // Passes the line on as it is, without the range check of LineText.
  std::int32_t FileLineNumber(int, std::int32_t line) const override { return m_.GetRealLine(line); }
  model::TLineInfo GetLineInfo(int, std::int32_t line) const override {
    model::TLineInfo info;
    // Every status other than stCode leaves the kind that a new TLineInfo starts with.
    if (m_.GetLineStatus(line) == source::TCodeLineStatus::stCode) info.kind = model::TLineKind::kCode;
    return info;
  }
  // Only the line of the location is used.
  std::string CodeString(source::TCodeLocation loc) const override { return m_.GetCodeString(loc.Line, true); }
  std::string LineSourceName(source::TCodeLocation loc) const override { return m_.GetLineSourceName(loc.Line); }
  std::int32_t RealLine(source::TCodeLocation loc) const override { return m_.GetRealLine(loc.Line); }
  bool LocIsSuppressed(source::TCodeLocation, int, int) const override { return false; }
  std::int32_t ImplementationLine(int) const override { return m_.ImplementationLine; }

 private:
  const source::TSourceModule& m_;
};

}  // namespace analysis
