/*
 * Carries a report from its construction to its saved sections: the constructor copies the run's
 * display options, Execute writes header, body and footer, and the body reaches the section
 * writers here. WriteSection and WriteElementSection both go through WriteCountedSection, which
 * fills the content first, records its count with the project handler and only then writes the
 * header, since BeginSection reads the count back from there. The section set, the hit counts and
 * the begun section are shared state, so sections are written one after another, never nested.
 * Without a project handler the methods fall back to default options and drop status texts and hit
 * counts.
 */
#include "reports/framework/code_report.h"
#include "reports/framework/report_columns.h"

#include <algorithm>
#include <stdexcept>
#include <limits>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <thread>
#include <functional>

#include "foundation/error_log.h"
#include "foundation/app_version.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "model/code_elements.h"
#include "model/decl_suppression.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/run_queries.h"
#include "model/run_registers.h"
#include "model/text_util.h"
#include "source/code_reference.h"
#include "reports/framework/project_handler.h"

namespace reports::framework {

using foundation::TAutoStringList;

// The "for project" tail is added only with a handler, so a report built without one still gets a
// usable message of version and cause.
std::string ReportExceptionMessage(const TProjectHandler* project, std::string_view what) {
  const std::array<int, 4> v = foundation::GetAppVersionNumbers();
  std::string message = "Exception in report (" + std::to_string(v[0]) + "." +
                        std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                        std::to_string(v[3]) + "): " + std::string(what);
  if (project) {
    message += " for project " + project->GetProjectFile() + " Target: " +
               project->GetCompilerName() + " Mode: " + project->GetParseModeText();
  }
  return message;
}

// Copies the options once, so a later change to them does not reach this report's copies. A null
// handler leaves the defaults of the class declaration: every kind shown, zero-hit sections kept.
// Project has to be set before the status lines, because SendBuildingStatus tests it.
TAbsCodeReport::TAbsCodeReport(const TReportPropertyBag& bag, int kind)
    : TAbstractReport(bag), kind_(kind) {
  Project = bag.Handler;
  if (Project) {
    ErrorText_ = Project->GetErrorText();
    const options::TProjectOptions& o = Project->ProjectOptions().Options();
    ShowConstants = o.ShowConstants;
    ShowClassFields = o.ShowClassFields;
    ShowRecFields = o.ShowRecFields;
    ShowLabels = o.ShowLabels;
    ShowParameters = o.ShowParameters;
    ShowSubprograms = o.ShowSubprograms;
    ShowTypes = o.ShowTypes;
    ShowVariables = o.ShowVariables;
    ShowLocalIds = o.ShowLocalIds;
    // Must be read before the properties switch that follows, which depends on the target.
    CompilerTarget = o.Parser.Compiler;
    // Borland Pascal 7 has no properties: never listed as not reported.
    ShowProps = o.ShowProps || CompilerTarget == options::kBorlandPascal7;
    SortMode = o.SortMode;
    HideZeroItems = o.HideZeroItems;
    // The Status report is announced without the "(done/total reports)" counter that the other
    // kinds show.
    if (kind == Code(options::TReportKind::kStatus)) {
      SendBuildingStatus("Building " + Title_);
    } else {
      SendBuildingStatus("Building " + Title_ + " (" + std::to_string(Project->GetDoneReportCount()) + "/" +
                 std::to_string(Project->GetReportCount()) + " reports)");
    }
    // Style class names matter only in HTML. An option that is off leaves its name empty, so
    // writers can pass the member on without asking the option again.
    if (Format_ == TReportFormat::kHtml) {
      auto pick = [](bool on, const char* name) { return on ? std::string(name) : std::string(); };
      ClassAttention = pick(o.UseClassAttention, "Attention");
      ClassIdName = pick(o.UseClassIDName, "IdN");
      ClassIdType = pick(o.UseClassIDType, "IdT");
      ClassIdLocation = pick(o.UseClassIDLocation, "IdL");
      ClassContents = pick(o.UseClassContents, "Contents");
      ClassLabel = pick(o.UseClassLabel, "Label");
      ClassLegend = pick(o.UseClassLegend, "Legend");
      ClassNumeric = pick(o.UseClassNumeric, "Numeric");
      ClassMainHeader = pick(o.UseClassMainHeader, "MainHeader");
      ClassReportHeader = pick(o.UseClassReportHeader, "ReportHeader");
      ClassSectionHeader = pick(o.UseClassSectionHeader, "SectionHeader");
      ClassTableBorder = pick(o.UseClassTableBorder, "TableBorder");
      ClassTableLegend = pick(o.UseClassTableLegend, "TableLegend");
    }
  }
}

options::TProjectOptionsHandler* TAbsCodeReport::ProjectOptions() const {
  return Project ? &Project->ProjectOptions() : nullptr;
}

void TAbsCodeReport::SendStatus(const std::string& text) const {
  if (Project) Project->SendStatus(text);
}

// A run over several projects stays silent here, while SendStatus still passes its text on.
void TAbsCodeReport::SendBuildingStatus(const std::string& text) const {
  if (Project && !Project->IsMultiProject()) Project->SendStatus(text);
}

// An exception ends this report only: it is logged and not thrown on, so the caller can go on with
// the next report. Only std::exception and its descendants are caught; anything else leaves the
// method.
void TAbsCodeReport::Execute() {
  try {
    WriteReportHeader();
    WriteBody();
    WriteReportFooter();
  } catch (const std::exception& e) {
    // An exception that arrives after a cancel request counts as part of the cancelling: the
    // report is neither marked failed nor logged.
    if (IsCancelled()) return;
    // The header and sections written so far are saved as they are.
    MarkFailed();
    // With a handler the failure goes to its log under this report's kind; without one it goes to
    // the exception log file.
    if (Project)
      Project->LogFailedReport(kind_, ReportFailureText(e), false);
    else
      foundation::ReportException(foundation::ExceptionLogFileName(), ReportExceptionMessage(Project, e.what()));
  }
}

// Builds folder, title and extension into one path. A title "Status Report" has 13 characters,
// loses the last 7 and gives "Status".
std::string TAbsCodeReport::GetFileName() const {
  std::string name = Title_;
  // Only the length is tested, not the ending, so a title of 7 or more characters must end in "
  // Report" or it loses other text.
  if (name.size() >= 7) name.resize(name.size() - 7);  // " Report"
  return foundation::IncludeTrailingPathDelimiter(OutputFolder_) + name + "." +
         std::string(FormatExtension(Format_));
}

void TAbsCodeReport::FillSectionIndex(TAutoStringList& lines) { FillSectionIndexOfKind(lines, kind_); }

// Collects into Items, sorts them and takes their number as the hit count. Without a collector the
// count is 0, so with HideZeroItems set the section is left out even when a writer is given.
// Without a writer the items are written grouped, at indent 0.
void TAbsCodeReport::WriteSection(int kind, int section, int reason, bool examined,
                                  std::string_view title, const TCollector& collector,
                                  const TWriter& writer) {
  WriteCountedSection(
      kind, section, reason, examined, title,
      [&] {
        // Items is shared by all sections of the report; without the clearing, the finds of the
        // section before would be counted and written again.
        Items.clear();
        if (collector) collector(Items);
        SortItems(Items);
        return Items.size();
      },
      writer ? writer : [this] { WriteItems(0, true); });
}

// The local vector carries the elements from the fill step to the write step, which works because
// both run before this method returns. Items is neither read nor changed, and the elements keep
// the order collect gave them.
void TAbsCodeReport::WriteElementSection(int kind, int section, std::string_view title,
                                         const TElementSource& collect, const TElementWriter& writer) {
  std::vector<const model::TAbsElement*> elements;
  WriteCountedSection(
      kind, section, 0, true, title,
      [&] {
        elements = collect();
        return elements.size();
      },
      [&] { writer(elements); });
}

void TAbsCodeReport::WriteCountedSection(int kind, int section, int reason, bool examined,
                                         std::string_view title, const std::function<std::size_t()>& fill,
                                         const TWriter& writer) {
  // After a cancel request nothing is recorded either, so the section's count stays as it was.
  if (IsCancelled()) return;
  // A section that is switched off still records -1, which keeps it distinct from one that was
  // examined and found 0.
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kind, section, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // A section the run does not examine finds nothing: what a collector
  // would find there is no finding of this run's code.
  const int hits = examined ? static_cast<int>(fill()) : options::THitCounts::kNotWritten;
  // Has to come before BeginSection, which fetches this count from the handler for the header
  // text.
  if (Project) Project->SetReportHits(kind, section, hits);
  // An unexamined section has -1 here, not 0, so HideZeroItems never hides it and its reason is
  // still written. With 0 hits and the option set, no header appears and SectionWritten stays as
  // it was.
  if (hits == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kind, section, title);
  // Set only while the content is written, so that an item can be told to the listener with its
  // section; 0 means no section.
  writing_section_ = section;
  if (!examined)
    WriteNotExamined(reason);
  else
    writer();
  writing_section_ = 0;
  SectionWritten = true;
  // The time line belongs inside the section, so it is written before EndSection closes the XML
  // element.
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Every BeginSection needs exactly one call of this: in XML it closes the element the header
// opened, and a missing or extra call would upset the nesting of all that follows.
void TAbsCodeReport::EndSection() {
  begun_section_ = 0;
  if (Format_ == TReportFormat::kXml) {
    Xml_->CloseElement();
  } else {
    WriteLineBreak();
    WriteLineBreak();
  }
  SpillWrittenLines();
}

void TAbsCodeReport::BeginSection(int kind, int section, std::string_view title) {
  // Remembered for WriteNotExamined, which gets only a reason and must tell the handler which
  // section it concerns.
  begun_kind_ = kind;
  begun_section_ = section;
  const std::string code = options::GetReportSectionCode(kind, section);
  // A kind with a single section gets no anchor, as FillSectionIndexOfKind writes no index for it.
  const bool with_anchor = options::SectionCountOfKind(kind) > 1;
  const bool hits_used = options::HitsUsed(kind, section);
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  int hits = options::THitCounts::kNotWritten, old_hits = options::THitCounts::kNotWritten;
  std::string mask = "%H";
  if (opts) {
    // Sections that do not use hits keep both counts at "not written" and take the mask without
    // hits, so the header does not show a number that means nothing.
    if (hits_used) {
      hits = Project->GetReportHits(kind, section);
      old_hits = Project->GetOldReportHits(kind, section);
      mask = opts->Options().SectionHeaderMask;
    } else {
      mask = opts->Options().SectionHeaderMaskNoHits;
    }
  }
  WriteSectionHeader(title, hits, mask, code, old_hits, with_anchor, hits_used);
  if (kind != Code(options::TReportKind::kStatus) && Project) {
    SendBuildingStatus("Building " + Title_ + " - " + CurrentSectionTitle + " (" +
               std::to_string(Project->GetDoneReportCount()) + "/" +
               std::to_string(Project->GetReportCount()) + " reports)");
  }
}

// Writes the linked list of sections in HTML, reading the counts the section writer recorded; the
// current counts are therefore there only once the sections have been written.
void TAbsCodeReport::FillSectionIndexOfKind(TAutoStringList& lines, int kind) {
  const int count = options::SectionCountOfKind(kind);
  if (count <= 1) return;
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  lines.Add(HtmlText("Sections", ClassSectionHeader, 0, true) + "<BR>");
  lines.Add(HtmlBulletListOn({}, 0));
  for (int s = 1; s <= count; ++s) {
    if (!options::SectionInSet(SectionSet, s)) continue;
    int hits = options::THitCounts::kNotWritten, old_hits = options::THitCounts::kNotWritten;
    std::string mask = "%H";
    if (opts && options::HitsUsed(kind, s)) {
      hits = Project->GetReportHits(kind, s);
      // Mirrors the section writer's choice: a section hidden for 0 hits has no header to link to.
      // One recorded as not examined stays listed, because its header is written.
      if (hits == options::THitCounts::kNever || (hits == 0 && HideZeroItems)) continue;
      old_hits = Project->GetOldReportHits(kind, s);
      mask = opts->Options().SectionHeaderMask;
    } else if (opts) {
      mask = opts->Options().SectionHeaderMaskNoHits;
    }
    // The link target is made from the title after the word replacement but before the counts are
    // put in, so a changed hit count does not change the anchor.
    const std::string title = ReplaceSubprogramWord(GetSectionTitle(s));
    const std::string text = FormatHeader(title, hits, options::GetReportSectionCode(kind, s), mask,
                                          old_hits, false, true);
    // The item is closed so that the page stays well-formed.
    lines.Add(HtmlListItem(HtmlHRef("#" + AnchorOfTitle(title), text, true), "DISC", 0) +
              "<BR></li>");
  }
  lines.Add(HtmlBulletListOff(0));
}

// The cases supply only the middle of the sentence; the frame is added at the end. Reason
// kHelpFileNotSet, for example, gives "(not examined because help context include file not set)".
std::string TAbsCodeReport::NotExaminedText(int reason) const {
  const options::TProjectOptions* o = Project ? &Project->ProjectOptions().Options() : nullptr;
  std::string text;
  using R = TNotExaminedReason;
  using options::TFilesParsed;
  switch (static_cast<R>(reason)) {
    case R::kCompilerTarget: text = "for " + options::GetCompilerTargetName(CompilerTarget); break;
    case R::kFilesParsed: {
      // Without a handler the mode counts as all files. A mode that is neither of the two
      // restricted ones also gets the text for all files.
      const int mode = o ? o->Parser.FilesParsed : Code(TFilesParsed::kAll);
      text = mode == Code(TFilesParsed::kMainAndDirect) ? "when only main file and directly used are parsed"
             : mode == Code(TFilesParsed::kMainOnly)    ? "when only main file is parsed"
                                                        : "when all files are parsed";
      break;
    }
    case R::kNoFormFiles: text = "because no form files were found"; break;
    case R::kNotProjectFile: text = "because main file is not a project file"; break;
    case R::kNoPropertyChecks:
    case R::kNoMissingPropertyChecks: text = "because no property checks defined"; break;
    case R::kHelpFileNotLoaded:
      text = "because could not load help context include file " +
             (o ? o->HelpReportIncludePath : std::string());
      break;
    case R::kHelpFileNotSet: text = "because help context include file not set"; break;
    case R::kMapFileNotLoaded:
      text = "because could not load map file " + (o ? o->MapReportIncludePath : std::string());
      break;
    case R::kMapFileNotSet: text = "because map file not set"; break;
    case R::kNoSearchStrings: text = "because no search strings set"; break;
    // Returns at once, since the common ending would leave a blank before the closing bracket.
    // kNone and unknown codes come here.
    default: return "(not examined)";
  }
  return "(not examined " + text + ")";
}

// Tells the handler as well as the page, but only between BeginSection and EndSection, where
// begun_section_ is above 0. The brackets are cut off for the handler: "(not examined)" is passed
// on as "not examined".
void TAbsCodeReport::WriteNotExamined(int reason) {
  const std::string line = NotExaminedText(reason);
  // A limit on the section could never fail: the console run says so.
  if (Project && begun_section_ > 0 && line.size() > 2)
    Project->NoteSectionNotExamined(begun_kind_, begun_section_, line.substr(1, line.size() - 2));
  if (Format_ == TReportFormat::kHtml)
    Output_->Add(line + "<br>");
  else if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + line);
}

// Lists the identifier kinds whose Show option is off, and writes nothing when all are on.
void TAbsCodeReport::WriteNotReportedKinds() {
  const std::pair<bool, const char*> kinds[] = {
      {ShowConstants, "Constants"},   {ShowClassFields, "ClassFields"},
      {ShowRecFields, "RecFields"},   {ShowLabels, "Labels"},
      {ShowParameters, "Parameters"}, {ShowProps, "Properties"},
      {ShowSubprograms, "Subprograms"}, {ShowTypes, "Types"},
      {ShowVariables, "Variables"},   {ShowLocalIds, "Local identifiers"},
  };
  bool first = true;
  for (const auto& [shown, name] : kinds) {
    if (shown) continue;
    if (Format_ == TReportFormat::kXml) {
      Xml_->WriteElement("not_reported", name);
    } else if (first) {
      WriteTextLine(std::string("  Not reported: ") + name);
    } else {
      // The 16 blanks match the length of "  Not reported: ", so in text the further names line up
      // under the first.
      WriteTextLine((Format_ == TReportFormat::kText ? std::string(16, ' ') : std::string()) + name);
    }
    first = false;
  }
  // first is still true when no kind was left out, and then no blank line is added.
  if (!first) WriteLineBreak();
}

// Covers first to last, both included. The count is recorded before the section set is asked, so
// disabled sections get it too; HideZeroItems plays no part here.
void TAbsCodeReport::WriteSectionsNotBuilt(int kind, int first, int last) {
  for (int section = first; section <= last; ++section) {
    if (IsCancelled()) return;
    if (Project) Project->SetReportHits(kind, section, options::THitCounts::kNotWritten);
    if (!options::SectionInSet(SectionSet, section)) continue;
    BeginSection(kind, section, GetSectionTitle(section));
    WriteNotExamined(Code(TNotExaminedReason::kNone));
    SectionWritten = true;
    EndSection();
  }
}

void TAbsCodeReport::WriteNoneWhenNothingWritten() {
  if (SectionWritten) return;
  if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("(none)<br>");
}

// Leaves the item open for its location lines; EndItemWithLocations must follow them.
void TAbsCodeReport::BeginItemWithLocations(const TReportItem& item, int indent) {
  const TLocationSource* locations = Locations();
  if (!item.Element || !locations) {
    // The qualified name bypasses virtual dispatch. An override of WriteIdentifierItem that calls
    // this method would otherwise be called again from here without end.
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  if (Format_ == TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name", item.Element->GetName());
  } else {
    WriteElementLine(item.Element, indent, *locations);
  }
}

void TAbsCodeReport::EndItemWithLocations() {
  switch (Format_) {
    case TReportFormat::kXml: Xml_->CloseElement(); break;
    case TReportFormat::kHtml: Output_->Add(HtmlTableRowColspan({}, {}, 3, 0, true)); break;
    case TReportFormat::kText: Output_->Add(""); break;
  }
}

void TAbsCodeReport::WriteAbbreviations() {
  static const char* const kLines[4][2] = {
      {"Abbreviations:", "C=Constructor  D=Destructor  F=Function"},
      {"", "FM=Function (method)  MB=Program main block"},
      {"", "P=Procedure  PM=Procedure (method)"},
      {"", "UF=Unit finalization  UI=Unit initialization"},
  };
  if (Format_ == TReportFormat::kText) {
    // The first column is 15 wide, one more than "Abbreviations:", and the rows with an empty
    // label are padded to the same width, so the explanations align.
    for (const auto& row : kLines) Output_->Add(PadTo(row[0], 15) + row[1]);
    Output_->Add("");
    Output_->Add("");
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(HtmlTableOn({}, -1, 0, 1, 1, 0));
    for (const auto& row : kLines)
      Output_->Add(HtmlTableRow({row[0], row[1]}, {ClassLegend, ClassLegend}, {}, {}, {}, 0, false,
                                true, true));
    Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(HtmlTableOff(0));
  }
}

// Null when there is no handler, no analysis run or no locations in it, so callers have to test
// it. The pointer is asked for at each call and not kept in the report.
const TLocationSource* TAbsCodeReport::Locations() const {
  return Project && Project->CodeHandler() ? Project->CodeHandler()->GetLocations() : nullptr;
}

const model::TCodeStructures* TAbsCodeReport::Structures() const {
  return Project && Project->CodeHandler() ? Project->CodeHandler()->GetCodeStructures() : nullptr;
}

// Without locations no suppression can be looked up, and the answer is true: a caller that skips
// suppressed declarations then reports none, not all of them.
bool TAbsCodeReport::DeclIsSuppressed(const model::TAbsElement* element, int kind, int section) const {
  const TLocationSource* locations = Locations();
  if (!locations) return true;
  return model::DeclIsSuppressedBy(element, [&](source::TCodeLocation location) {
    return locations->IsDeclSuppressed(location, kind, section);
  });
}


// Guards rules that call an interfaced declaration unused: with a unit as main file, or only some
// files parsed, a user could exist that the run never saw.
bool TAbsCodeReport::AllUsersOfInterfacesSeen() const {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (opts && opts->Options().Parser.FilesParsed != options::Code(options::TFilesParsed::kAll)) return false;
  const model::TModule* main = model::ModuleOfIndex(source::kMainModule);
  // With no main module found the answer is true; only a main module known to be a unit makes it
  // false.
  return !main || main->GetKind() != model::Code(model::TModuleKind::kUnit);
}

}  // namespace reports::framework
