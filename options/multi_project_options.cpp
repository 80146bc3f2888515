/*
 * Binds the multi-project record to its INI sections and supplies its defaults. One visitor names
 * the keys, and the layout hands it either a reader or a writer, so loading, saving and comparing
 * follow the same list. TOptionFileHandler does the file work through that layout.
 */
#include "options/multi_project_options.h"

#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "options/option_io.h"
#include "options/shared_option_keys.h"

namespace options {
namespace {

constexpr std::string_view kGeneral = "MultiGeneral", kReports = "MultiReports", kFormat = "MultiFormat",
                           kHits = "MultiHits", kModules = "MultiModules";

// The one list of the multi-project keys (hit counts apart).
template <class IO, class O>
void VisitMultiProjectOptions(O& o, const IO& io) {
  // A field without a key in this list is not saved, and MultiProjectOptionsDiffer does not see a
  // change in it.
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

// The lambdas capture nothing, which lets them convert to the layout's plain function pointers.
constexpr TOptionFileLayout<TMultiProjectOptions> kMultiProjectFile{
    .hits_section = kHits,
    .modules_section = kModules,
    .stored_kinds = {kFirstMultiReportKind, kReportKindCount},
    .summed_kinds = {kFirstMultiReportKind, kReportKindCount},
    .answered_kinds = {kFirstMultiReportKind, kReportKindCount},
    .read_keys = [](TMultiProjectOptions& o, const TOptionReader& io) { VisitMultiProjectOptions(o, io); },
    .write_keys = [](const TMultiProjectOptions& o, const TOptionWriter& io) { VisitMultiProjectOptions(o, io); },
};

}  // namespace

TMultiProjectOptions::TMultiProjectOptions() {
  for (int kind = kFirstMultiReportKind; kind <= kReportKindCount; ++kind) {
    // Both arrays are indexed by the kind itself, so the slots below kFirstMultiReportKind exist
    // but stay off.
    ReportOn[kind] = true;
    SectionSets[kind] = DefaultSectionSet(kind);
  }
  ReportDir = foundation::ExcludeTrailingPathDelimiter(foundation::GetProgramFolder());
}

void CopyMultiProjectOptions(const TMultiProjectOptions& source, TMultiProjectOptions& dest) { dest = source; }

// Compares the INI text, hit counts included, so two separate path lists with equal entries do not
// count as a difference.
bool MultiProjectOptionsDiffer(const TMultiProjectOptions& a, const TMultiProjectOptions& b) {
  return OptionFilesDiffer(kMultiProjectFile, a, b);
}

TMultiProjectOptionsHandler::TMultiProjectOptionsHandler() : TOptionFileHandler(kMultiProjectFile) {}

void TMultiProjectOptionsHandler::SetDefaultReportSelection(TMultiProjectOptions& Options) {
  for (int kind = kFirstMultiReportKind; kind <= kReportKindCount; ++kind) Options.ReportOn[kind] = true;
  // Assigning through the base reference replaces the display fields alone; the rest of the record
  // is untouched.
  static_cast<TDisplayOptions&>(Options) = TDisplayOptions();
  Options.SectionSets[54] = DefaultSectionSet(54);
  Options.SectionSets[56] = DefaultSectionSet(56);
  Options.SectionSets[57] = DefaultSectionSet(57);
}

}  // namespace options
