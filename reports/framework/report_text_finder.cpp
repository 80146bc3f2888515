#include "reports/framework/report_text_finder.h"

#include <array>
#include <utility>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/report_kinds.h"
#include "reports/framework/code_report.h"

namespace reports::framework {

namespace {

constexpr int kStatusKind = options::Code(options::TReportKind::kStatus);

// The Status report's lines that name a file or a folder, by what precedes it.
constexpr std::array<std::string_view, 4> kStatusPrefixes = {"):", "Project:", "Main file:", "Output folder:"};

// A path written out in full: a Windows one ("C:\x") or, as reports written
// here show them, one from the root.
bool IsFullPath(std::string_view name) {
  return name.find(":\\") != std::string_view::npos || (!name.empty() && name.front() == '/');
}

std::optional<TSourcePlace> StatusPlace(std::string_view line_text, int line) {
  std::string_view text = line_text;
  for (std::string_view prefix : kStatusPrefixes) {
    const auto at = line_text.find(prefix);
    if (at == std::string_view::npos) continue;
    text = line_text.substr(at + prefix.size());
    break;
  }
  const std::string name = foundation::Trim(text);
  if (name.empty() || !(foundation::FileExists(name) || foundation::DirectoryExists(name))) return std::nullopt;
  return TSourcePlace{name, line};
}

// "Syntax error type #n (token) at <module or include file> row <row>": the
// place of the error, 0-based; nullopt for any other line.
std::optional<std::pair<std::string, int>> SyntaxErrorPlace(std::string_view line_text) {
  const auto head = line_text.find("Syntax error type #");
  if (head == std::string_view::npos) return std::nullopt;
  const auto row = line_text.rfind(" row ");
  if (row == std::string_view::npos || row < head) return std::nullopt;
  const auto at = line_text.rfind(" at ", row);
  if (at == std::string_view::npos || at < head) return std::nullopt;
  int number = 0;
  if (!foundation::TryStrToInt(foundation::Trim(line_text.substr(row + 5)), number) || number < 1) return std::nullopt;
  return std::make_pair(foundation::Trim(line_text.substr(at + 4, row - at - 4)), number - 1);
}

}  // namespace

TReportTextFinder::TReportTextFinder(const TReportClassTable& classes, TReportFormat format,
                                     const foundation::TAutoStringList& module_paths,
                                     const foundation::TAutoStringList& module_names)
    : classes_(classes), format_(format), module_paths_(module_paths), module_names_(module_names) {}

std::string TReportTextFinder::FindModuleFile(std::string_view raw) const {
  std::string name = foundation::Trim(raw);
  if (name.size() > 1 && (name.back() == ':' || name.back() == ',')) name.pop_back();
  if (IsFullPath(name)) return name;
  if (const auto slash = name.find('\\'); slash != std::string::npos) name.resize(slash);
  for (;;) {
    const int index = module_names_.IndexOf(name);
    if (index >= 0 && index < module_paths_.GetCount()) return module_paths_.GetString(index);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    name.resize(dot);
  }
}

std::optional<TSourcePlace> TReportTextFinder::FindSource(int kind, std::string_view line_text,
                                                          std::string_view element_text, int column,
                                                          int line) const {
  if (kind == kStatusKind) {
    // The error line of a run that stopped at a syntax error names the
    // module and row: that line opens.
    if (const auto error = SyntaxErrorPlace(line_text)) {
      const std::string file = FindModuleFile(error->first);
      if (!file.empty()) return TSourcePlace{file, error->second};
    }
    return StatusPlace(line_text, line);
  }
  if (!element_text.empty())
    if (const auto at = line_text.find(element_text); at != std::string_view::npos) line_text = line_text.substr(at);
  if (foundation::Trim(line_text).empty()) return std::nullopt;
  const TReportClass* cls = classes_.ReportClassOfKind(kind);
  if (!cls || !cls->CreateForLookup) return std::nullopt;
  const std::unique_ptr<TAbsCodeReport> lookup = cls->CreateForLookup(format_);
  const std::string name = lookup->FindIdentifierName(line_text, column);
  if (name.empty()) return std::nullopt;
  TSourcePlace place{FindModuleFile(name), lookup->FindSourceLine(line_text, column)};
  if (place.FileName.empty()) return std::nullopt;
  return place;
}

}  // namespace reports::framework
