#include "reports/calls/map_file_report.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/report_base.h"
#include "reports/framework/xml_writer.h"

namespace reports {

using framework::TNotExaminedReason;

namespace {
// A detailed map of a large program runs to tens of megabytes.
constexpr std::int64_t kMaxMapFileBytes = std::int64_t{256} << 20;
}  // namespace
using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kMapFile);
constexpr int kByName = 1, kBySize = 2;
constexpr std::string_view kHeading = "Detailed map of segments";

// Position of needle in text with ASCII letter case ignored; npos when absent.
std::size_t FindText(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i)
    if (foundation::SameText(text.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

// The module name of a segment line: after "M=", before "ALIGN=" or "ACBP=".
std::string SegmentModule(std::string_view line) {
  const std::size_t at = FindText(line, "M=");
  if (at == std::string_view::npos) return {};
  std::string_view name = line.substr(at + 2);
  for (std::string_view tag : {std::string_view("ALIGN="), std::string_view("ACBP=")}) {
    const std::size_t cut = FindText(name, tag);
    if (cut != std::string_view::npos) name = name.substr(0, cut);
  }
  return foundation::Trim(name);
}

// The second blank-separated field as a hexadecimal length; nullopt when it is not one.
std::optional<std::uint64_t> SegmentLength(std::string_view line) {
  std::string_view field = line;
  const std::size_t blank = line.find(' ');
  if (blank != std::string_view::npos) {
    field = line.substr(blank + 1);
    field = field.substr(0, field.find(' '));
  }
  if (field.empty() || field.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : field) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::string SizeLine(const TMapFileReport::TModuleSize& m) { return m.Name + " (" + std::to_string(m.Size) + ")"; }
}  // namespace

// Section 2 has a title of its own: with one title for both, the page's
// section index would lead both entries to section 1.
std::string TMapFileReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TMapFileReport::FillSectionIndex(foundation::TAutoStringList& lines) { FillSectionIndexOfKind(lines, kKind); }

int TMapFileReport::FindSourceLine(std::string_view, int) const { return 0; }

std::string TMapFileReport::FindIdentifierName(std::string_view line_text, int) const {
  return foundation::Trim(line_text.substr(0, line_text.find('(')));
}

std::optional<std::vector<TMapFileReport::TModuleSize>> TMapFileReport::ParseMapFile(
    const std::vector<std::string>& lines) {
  std::size_t i = 0;
  while (i + 2 < lines.size() && !foundation::SameText(foundation::Trim(lines[i]), kHeading)) ++i;
  if (i + 2 >= lines.size()) return std::nullopt;
  std::vector<TModuleSize> modules;
  std::unordered_map<std::string, std::size_t> index;  // folded name -> position in modules
  for (std::size_t l = i + 2; l < lines.size(); ++l) {
    const std::string line = foundation::Trim(lines[l]);
    if (line.empty()) {
      std::stable_sort(modules.begin(), modules.end(), [](const TModuleSize& a, const TModuleSize& b) {
        return foundation::CompareText(a.Name, b.Name) < 0;
      });
      return modules;
    }
    const std::optional<std::uint64_t> length = SegmentLength(line);
    if (!length) return std::nullopt;
    std::string name = SegmentModule(line);
    auto [at, added] = index.try_emplace(foundation::UpperCase(name), modules.size());
    if (added) modules.push_back({std::move(name), 0});
    modules[at->second].Size += *length;
  }
  return std::nullopt;  // the segment lines reach the end of the file
}

bool TMapFileReport::ReadMapFile() {
  if (loaded_) return true;
  if (load_failed_) return false;
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (!opts) return false;
  std::string path = foundation::NormalizePath(opts->Options().MapReportIncludePath);
  // A relative path is taken from the project file's folder, as every path
  // of a project file is; without one, from the main file's.
  if (!foundation::IsAbsolutePath(path)) {
    const std::string project_file = Project ? Project->GetProjectFile() : std::string();
    const std::string base = project_file.empty() ? foundation::NormalizePath(opts->Options().Parser.Path) : project_file;
    path = foundation::CombinePathCanonical(foundation::ExtractFileDir(base), path);
  }
  const std::optional<std::string> found = foundation::FindFileCaseInsensitive(path);
  if (!found) return false;
  std::vector<std::string> lines;
  try {
    // A linker's map runs to some megabytes; a pipe or a device named
    // instead would block the run or never end.
    const std::string text = foundation::ReadBoundedTextFile(*found, kMaxMapFileBytes, "The map file").text;
    // Lines as a string list reads them: a final line break ends the last line.
    std::size_t start = 0;
    while (start < text.size()) {
      if ((lines.size() & 0xFFFF) == 0xFFFF && IsCancelled()) return false;
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      start = end + 1;
    }
  } catch (const foundation::EOwnHandledError& e) {
    // Unreadable: the section says so, the console why.
    SendStatus(e.what());
    load_failed_ = true;
    return false;
  }
  std::optional<std::vector<TModuleSize>> modules = ParseMapFile(lines);
  if (!modules) return false;
  modules_ = std::move(*modules);
  loaded_ = true;
  return true;
}

void TMapFileReport::WriteModules(const std::vector<TModuleSize>& modules) {
  for (const TModuleSize& m : modules) {
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(SizeLine(m)); break;
      case TReportFormat::kHtml: Output_->Add(framework::HtmlEscape(SizeLine(m)) + "<br>"); break;
      case TReportFormat::kXml:
        Xml_->OpenElement("item");
        Xml_->WriteElement("module", m.Name);
        Xml_->WriteElement("size", std::to_string(m.Size));
        Xml_->CloseElement();
        break;
    }
  }
}

void TMapFileReport::WriteSectionOf(int section) {
  if (!options::SectionInSet(SectionSet, section) || IsCancelled()) {
    if (Project) Project->SetReportHits(kKind, section, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  const bool read = ReadMapFile();
  // A map that cannot be read leaves the section unexamined: no count.
  if (Project)
    Project->SetReportHits(kKind, section, read ? static_cast<int>(modules_.size()) : options::THitCounts::kNotWritten);
  // Written whatever the count: the contents page links every enabled section.
  BeginSection(kKind, section, GetSectionTitle(section));
  SectionWritten = true;
  if (!read) {
    WriteNotExamined(Code(TNotExaminedReason::kMapFileNotLoaded));
  } else if (section == kByName) {
    WriteModules(modules_);
  } else {
    // Largest first; equal sizes by name.
    std::vector<TModuleSize> by_size = modules_;
    std::stable_sort(by_size.begin(), by_size.end(),
                     [](const TModuleSize& a, const TModuleSize& b) { return a.Size > b.Size; });
    WriteModules(by_size);
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TMapFileReport::WriteBody() {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (!opts || opts->Options().MapReportIncludePath.empty()) {
    // Nothing to examine: the reason alone, without section headers,
    // whichever sections are on; nothing is counted, so the page's section
    // index lists no section either. The help's contents still name each
    // enabled section: in HTML its anchor leads to the reason.
    if (Format_ == TReportFormat::kHtml)
      for (int section : {kByName, kBySize})
        if (options::SectionInSet(SectionSet, section))
          Output_->Add(framework::HtmlAnchor(framework::AnchorOfTitle(GetSectionTitle(section)), 0));
    WriteNotExamined(Code(TNotExaminedReason::kMapFileNotSet));
    return;
  }
  // With both sections off the report holds nothing, not even "(none)".
  WriteSectionOf(kByName);
  WriteSectionOf(kBySize);
}

}  // namespace reports
