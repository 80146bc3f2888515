#include "options/multi_project_options.h"

#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "options/option_io.h"
#include "options/shared_option_keys.h"

namespace options {
namespace {

constexpr std::string_view kGeneral = "MultiGeneral", kReports = "MultiReports", kFormat = "MultiFormat",
                           kHits = "MultiHits", kModules = "MultiModules";

bool IsMultiKind(int kind) { return kind >= kFirstMultiReportKind && kind <= kReportKindCount; }

// The one list of the multi-project keys (hit counts apart).
template <class IO, class O>
void VisitMultiProjectOptions(O& o, const IO& io) {
  io.List(kGeneral, "ProjectPaths", o.ProjectPaths);
  io.Str(kGeneral, "Description", o.Description);
  io.Str(kGeneral, "ReportDir", o.ReportDir);
  io.Str(kGeneral, "ExcludeDirs", o.ExcludeDirs);
  VisitOutputKeys(o, io, kGeneral);
  VisitHeaderKeys(o, io, kReports);
  for (int kind = kFirstMultiReportKind; kind <= kReportKindCount; ++kind) VisitReportSwitch(o, io, kReports, kind);
  VisitDisplayKeys(o, io, kReports);
  VisitFormatKeys(o, io, kFormat);
}

std::string OptionsText(const TMultiProjectOptions& o) {
  foundation::TExtendedIniFile ini;
  VisitMultiProjectOptions(o, TOptionWriter(ini));
  o.Hits.WriteTo(ini, kHits, kFirstMultiReportKind, kReportKindCount);
  return ini.GetText();
}

}  // namespace

TMultiProjectOptions::TMultiProjectOptions() {
  for (int kind = kFirstMultiReportKind; kind <= kReportKindCount; ++kind) {
    ReportOn[kind] = true;
    SectionSets[kind] = DefaultSectionSet(kind);
  }
  ReportDir = foundation::ExcludeTrailingPathDelimiter(foundation::GetProgramFolder());
}

void CopyMultiProjectOptions(const TMultiProjectOptions& source, TMultiProjectOptions& dest) { dest = source; }

bool MultiProjectOptionsDiffer(const TMultiProjectOptions& a, const TMultiProjectOptions& b) {
  return OptionsText(a) != OptionsText(b);
}

void TMultiProjectOptionsHandler::ReadFromIni(const foundation::TExtendedIniFile& ini) {
  TMultiProjectOptions fresh;
  TOptionReader reader(ini, ini.FileName());
  VisitMultiProjectOptions(fresh, reader);
  fresh.Hits.ReadFrom(reader, kHits, kFirstMultiReportKind, kReportKindCount);
  options_ = fresh;
}

void TMultiProjectOptionsHandler::WriteToIni(foundation::TExtendedIniFile& ini) const {
  VisitMultiProjectOptions(options_, TOptionWriter(ini));
  options_.Hits.WriteTo(ini, kHits, kFirstMultiReportKind, kReportKindCount);
}

void TMultiProjectOptionsHandler::ReadProjectFile(const std::string& file) {
  const foundation::TExtendedIniFile ini = OpenOptionFile(file);
  ReadFromIni(ini);
}

void TMultiProjectOptionsHandler::WriteProjectFile(const std::string& file) const {
  foundation::TExtendedIniFile ini;
  WriteToIni(ini);
  foundation::TAutoStringList names, paths;
  ReadModuleList(file, names, paths);
  WriteModuleSection(ini, kModules, names, paths);
  WriteIniIfChanged(ini, file);
}

void TMultiProjectOptionsHandler::ReadModuleList(const std::string& file, foundation::TAutoStringList& names,
                                                 foundation::TAutoStringList& paths) const {
  ReadModuleSection(file, kModules, names, paths);
}

void TMultiProjectOptionsHandler::WriteModuleList(const std::string& file, const foundation::TAutoStringList& names,
                                                  const foundation::TAutoStringList& paths) const {
  UpdateModuleSection(file, kModules, names, paths);
}

bool TMultiProjectOptionsHandler::UsesHtmlFrames() const {
  return options_.ReportFormat == 1 && options_.UseFrames && options_.MultipleReportFiles;
}

int TMultiProjectOptionsHandler::GetReportHits(int Kind, int Section) const {
  return IsMultiKind(Kind) ? options_.Hits.Get(Kind, Section) : 0;
}

int TMultiProjectOptionsHandler::GetOldReportHits(int Kind, int Section) const {
  return IsMultiKind(Kind) ? options_.Hits.GetOld(Kind, Section) : 0;
}

// The Uses report (57) counts like the other three.
void TMultiProjectOptionsHandler::SetReportHits(int Kind, int Section, int Count) {
  if (IsMultiKind(Kind)) options_.Hits.Set(Kind, Section, Count, in_report_run_);
}

int TMultiProjectOptionsHandler::GetReportTotalHits(int Kind) const {
  return IsMultiKind(Kind) ? options_.Hits.Total(Kind) : 0;
}

int TMultiProjectOptionsHandler::GetOldReportTotalHits(int Kind) const {
  return IsMultiKind(Kind) ? options_.Hits.OldTotal(Kind) : 0;
}

int TMultiProjectOptionsHandler::GetTotalHits() const {
  return options_.Hits.Sum(options_.ReportOn, kFirstMultiReportKind, kReportKindCount, -1, false);
}

int TMultiProjectOptionsHandler::GetOldTotalHits() const {
  return options_.Hits.Sum(options_.ReportOn, kFirstMultiReportKind, kReportKindCount, -1, true);
}

void TMultiProjectOptionsHandler::BeginReportRun() {
  options_.Hits.BeginRun();
  in_report_run_ = true;
}

void TMultiProjectOptionsHandler::EndReportRun() { in_report_run_ = false; }

void TMultiProjectOptionsHandler::SetDefaultReportSelection(TMultiProjectOptions& Options) {
  for (int kind = kFirstMultiReportKind; kind <= kReportKindCount; ++kind) Options.ReportOn[kind] = true;
  Options.ShowConstants = Options.ShowClassFields = Options.ShowRecFields = Options.ShowLabels = true;
  Options.ShowParameters = Options.ShowProps = Options.ShowSubprograms = Options.ShowTypes = true;
  Options.ShowVariables = Options.ShowLocalIds = true;
  Options.SortMode = 0;
  Options.SectionSets[54] = DefaultSectionSet(54);
  Options.SectionSets[56] = DefaultSectionSet(56);
  Options.SectionSets[57] = DefaultSectionSet(57);
}

}  // namespace options
