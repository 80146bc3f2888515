/*
 * Reports which third-party identifiers the project's own modules reference, and the folders and
 * modules that declare them. WriteBody first turns the candidate elements into Items, then
 * CollectReferenced keeps those with at least one reference from inside the project. That step
 * fills folders_, modules_, kept_ and referencing_, from which the five sections are written. It
 * must therefore run after the last AddItem and before the first section.
 */
#include "reports/calls/third_party_report.h"

#include <algorithm>

#include "analysis/prepare_reports.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/element.h"
#include "model/identifier_lists.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::TReportFormat;
using framework::TReportItem;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kThirdParty);
constexpr int kFolders = 1, kModules = 2, kIdentifiers = 3, kLocations = 4, kTypes = 5;

// Uses the module's first source file. The result is empty when there is no such module or it has
// no files.
std::string ModuleFolder(const source::TSourceModuleList& modules, int module_index) {
  const source::TSourceModule* m = modules.GetModule(module_index);
  if (!m || m->GetSourceFileCount() == 0) return {};
  return foundation::ExtractFileDir(m->GetSourceFileName(0));
}

// An element that is not a base element or not a type is turned down before its type kind is read.
bool IsClassOrInterfaceType(const model::TAbsElement* element) {
  const model::TAbsBaseElement* b = model::AsBase(element);
  if (!b || !b->IsType()) return false;
  const int k = b->GetTypeKind();
  using model::TPasTypeKind;
  return k == Code(TPasTypeKind::kClass) || k == Code(TPasTypeKind::kObject) ||
         k == Code(TPasTypeKind::kDispinterface) || k == Code(TPasTypeKind::kInterface);
}

int WordCount(std::string_view line) {
  int count = 0;
  bool in_word = false;
  for (char c : line) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !in_word) ++count;
    in_word = !blank;
  }
  return count;
}
}  // namespace

// Names that CompareText finds equal count as one entry in a set with this order, and the spelling
// inserted first is the one that stays.
bool TThirdPartyDependencyReport::TTextLess::operator()(const std::string& a, const std::string& b) const {
  return foundation::CompareText(a, b) < 0;
}

std::string TThirdPartyDependencyReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TThirdPartyDependencyReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  FillSectionIndexOfKind(lines, kKind);
}

// A line of one word, such as "Alpha" in a list of names, carries no source position and gives 0.
// Longer lines go to the base class. FindIdentifierName splits the cases by the same test, so the
// two must change together.
int TThirdPartyDependencyReport::FindSourceLine(std::string_view line_text, int column) const {
  if (WordCount(line_text) == 1) return 0;
  return TAbsCodeReport::FindSourceLine(line_text, column);
}

std::string TThirdPartyDependencyReport::FindIdentifierName(std::string_view line_text, int column) const {
  if (WordCount(line_text) == 1) return foundation::Trim(line_text);
  return TAbsCodeReport::FindIdentifierName(line_text, column);
}

// Project and its code handler must exist; WriteBody calls this only after getting the identifier
// lists from them.
void TThirdPartyDependencyReport::AddItem(const model::TAbsElement* element) {
  const framework::TLocationSource* locations = Locations();
  const source::TSourceModuleList* modules = Project->CodeHandler()->GetSourceModules();
  if (!element || !locations || !modules) return;
  std::string key;
  // For a sort mode that puts the module first, the key is built here from the module name, the
  // separator and the element name, so Draw in module Grids sorts under Grids and then Draw. Other
  // modes leave the key to MakeSortKey.
  if (!framework::SortsModuleBeforeName(SortMode))
    key = framework::MakeSortKey(element, SortMode, *locations);
  else
    key = modules->Loc2SrcModuleName(element->GetLocation()) + std::string(framework::kSortKeySeparator) +
          element->GetName();
  Items.push_back({std::move(key), element, element->GetLocation().Line});
}

void TThirdPartyDependencyReport::CollectReferenced() {
  const source::TSourceModuleList* modules = Project->CodeHandler()->GetSourceModules();
  if (!modules) return;
  std::vector<std::string> names;
  names.reserve(Items.size());
  for (const TReportItem& item : Items) names.push_back(item.Element->GetName());
  // The name column is measured over all candidates, including those dropped further down.
  MeasureNameColumn(names);
  // Sorting before the filter lets kept_ take over the order, so the later sections need no sort
  // of their own.
  framework::SortItems(Items);
  // The folder of module 0 stands for the project folder in the tests below.
  const std::string project_folder = ModuleFolder(*modules, 0);
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const bool subfolders = opts && opts->Options().AlsoSubFolders;
  std::unordered_map<int, bool> inside;  // module index -> lies in the project
  auto accepted = [&](int module_index) {
    // The folder test runs once for each module index; later references from the same module find
    // the stored answer. The false put in first is only a placeholder, replaced at once when the
    // entry is new.
    auto [it, added] = inside.try_emplace(module_index, false);
    if (added) it->second = analysis::FolderInProject(ModuleFolder(*modules, module_index), project_folder, subfolders);
    return it->second;
  };
  for (TReportItem& item : Items) {
    const source::TCodeReferenceList* refs = item.Element->GetReferences();
    std::vector<source::TCodeReference> accepted_refs;
    if (refs)
      for (const source::TCodeReference& ref : *refs)
        if (!ref.IsDeleted() && ref.Location.Module != -1 && accepted(ref.Location.Module))
          accepted_refs.push_back(ref);
    // An identifier without an accepted reference drops out here, before it can add its folder or
    // module to the sets.
    if (accepted_refs.empty()) continue;
    // Listed by module, then line, whatever order the parse met them in.
    std::stable_sort(accepted_refs.begin(), accepted_refs.end(),
                     [](const source::TCodeReference& a, const source::TCodeReference& b) {
                       if (a.Location.Module != b.Location.Module) return a.Location.Module < b.Location.Module;
                       return a.Location.Line < b.Location.Line;
                     });
    source::TCodeReferenceList kept(static_cast<int>(accepted_refs.size()));
    for (const source::TCodeReference& ref : accepted_refs) kept.Add(ref);
    const source::TCodeLocation at = item.Element->GetLocation();
    const source::TSourceModule* declaring = modules->GetModule(at.Module);
    // The folder comes from the file that holds the declaring line, which need not be the module's
    // first file that ModuleFolder looks at.
    if (declaring) folders_.insert(foundation::ExtractFileDir(declaring->GetLineFilePath(at.Line)));
    modules_.insert(modules->Loc2SrcModuleName(at));
    // Keyed by the element's address and stored together with the kept_ entry, so each kept item
    // can find its references when the locations are written.
    referencing_.emplace(item.Element, std::move(kept));
    kept_.push_back(item);
  }
}

void TThirdPartyDependencyReport::WriteFolders() { WriteNameList(folders_, "folder"); }

// One line per name; XML: item elements holding the name under tag.
void TThirdPartyDependencyReport::WriteNameList(const TNameSet& names, std::string_view tag) {
  // The empty case returns before the table is opened, so HTML shows the none line without an
  // empty table around it.
  if (names.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
    return;
  }
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  for (const std::string& name : names) {
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(name); break;
      case TReportFormat::kHtml:
        // Folder and module names come from the file system: escaped.
        Output_->Add(framework::HtmlTableRow({name}, {ClassIdName}, {}, {}, {}, 0, false, true, true));
        break;
      case TReportFormat::kXml:
        Xml_->OpenElement("item");
        Xml_->WriteElement(tag, name);
        Xml_->CloseElement();
        break;
    }
  }
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
}

// Each kept identifier, then the project locations that reference it.
void TThirdPartyDependencyReport::WriteWithLocations() {
  if (Items.empty()) {
    WriteItems(0, false);  // the none line
    return;
  }
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  for (const TReportItem& item : Items) {
    BeginItemWithLocations(item, 0);
    // The lookup with at() throws for an unknown element, so Items must hold nothing but entries
    // taken from kept_.
    WriteReferenceLocations(referencing_.at(item.Element), kKind, kLocations, 0, true);
    EndItemWithLocations();
    NoteItemWritten(kLocations, item);
  }
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

void TThirdPartyDependencyReport::WriteBody() {
  SectionWritten = false;
  // Stays null without a project or a code handler. The collecting steps, which use both
  // unchecked, are then skipped and the sets stay empty.
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (lists)
    for (const model::TAbsElement* element : lists->ThirdPartyElements()) AddItem(element);
  if (lists) CollectReferenced();
  // Asked once, so the folder section and the four after it act on the same answer.
  const bool do_write = DoWrite();
  if (options::SectionInSet(SectionSet, kFolders) && !IsCancelled() && do_write) {
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    if (Project) Project->SetReportHits(kKind, kFolders, static_cast<int>(folders_.size()));
    BeginSection(kKind, kFolders, GetSectionTitle(kFolders));
    SectionWritten = true;
    WriteFolders();
    if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
    EndSection();
    SectionTimer.reset();
  } else if (Project) {
    // The value -1 marks a section that was not written, as distinct from 0 for one that was
    // written but found nothing.
    Project->SetReportHits(kKind, kFolders, -1);
  }
  // Marks the remaining sections as not written and leaves before any of their headers appear.
  if (!do_write) {
    for (int section = kModules; section <= kTypes; ++section)
      if (Project) Project->SetReportHits(kKind, section, -1);
    WriteNoneWhenNothingWritten();
    return;
  }
  WriteSection(kKind, kModules, 0, true, GetSectionTitle(kModules),
               [this](std::vector<TReportItem>& items) {
                 // These items carry a name but no element, so the section brings its own writer,
                 // which reads modules_ directly.
                 for (const std::string& m : modules_) items.push_back({m, nullptr, 0});
               },
               [this] { WriteNameList(modules_, "module"); });
  // Hands out a copy, because kept_ is needed again for the following sections.
  auto kept = [this](std::vector<TReportItem>& items) { items = kept_; };
  WriteSection(kKind, kIdentifiers, 0, true, GetSectionTitle(kIdentifiers), kept);
  WriteSection(kKind, kLocations, 0, true, GetSectionTitle(kLocations), kept, [this] { WriteWithLocations(); });
  WriteSection(kKind, kTypes, 0, true, GetSectionTitle(kTypes), [this](std::vector<TReportItem>& items) {
    // Filters kept_ and not Items, so a class counts only if the project references it, and a kept
    // function or constant is passed over.
    for (const TReportItem& item : kept_)
      if (IsClassOrInterfaceType(item.Element)) items.push_back(item);
  });
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
