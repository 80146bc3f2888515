/*
 * Writes the status report: program version, timings, the project's options and file lists,
 * reports that were not written, and any error. WriteBody comes first in every respect: it sets
 * target_ and loads ide_lines_, which Expand and ExpandFolders need, and then chooses between the
 * multi-project and the single-project lines. The folder lists pass through expansion and then
 * through helpers that add notes on unset variables and missing folders. Each writing method
 * branches on Format_, as text pads its labels, HTML fills a table and XML writes elements.
 */
#include "reports/status_report.h"

#include "foundation/app_version.h"
#include "foundation/path_utils.h"
#include "foundation/registry.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "options/delphi_environment.h"
#include "model/run_queries.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/multi_project_handler.h"

namespace reports {

using namespace framework;

namespace {

// Column at which the values start in the text format; the wrapped description is given the same
// width so that it lines up.
constexpr int kLabelWidth = 30;

std::string Pad(std::string_view text) {
  std::string out(text);
  // Only ever lengthens: "Error:" gets 24 spaces, while a label of 30 characters or more stays
  // whole and its value follows with no space between.
  if (out.size() < kLabelWidth) out.resize(kLabelWidth, ' ');
  return out;
}

// Puts the count inside the label: "Search folders" with 3 gives "Search folders (3):".
std::string Counted(std::string_view label, std::size_t count) {
  return std::string(label) + " (" + std::to_string(count) + "):";
}

std::string FirstWord(std::string_view text) {
  // Without a space, find returns npos and substr then yields the whole text, so a bare number
  // comes through unchanged.
  return std::string(text.substr(0, text.find(' ')));
}

// An entry that still names a variable after the expansion names one that
// is not set: it says so, rather than pass for a folder of that name.
std::string WithUnsetNote(std::string entry) {
  // Names are kept in the order found, and one that occurs twice is listed twice. "$(A)\$(B)"
  // becomes "$(A)\$(B) ($(A) and $(B) are not set)"; three names are joined as "$(A), $(B) and
  // $(C)".
  std::vector<std::string> names;
  for (std::size_t at = entry.find("$("); at != std::string::npos; at = entry.find("$(", at + 2)) {
    const std::size_t end = entry.find(')', at);
    // A "$(" that is never closed names no variable, so the scan ends there and keeps what it has
    // found so far.
    if (end == std::string::npos) break;
    names.push_back(entry.substr(at, end + 1 - at));
  }
  if (names.empty()) return entry;
  std::string note;
  for (std::size_t i = 0; i < names.size(); ++i)
    note += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return entry + " (" + note + (names.size() == 1 ? " is" : " are") + " not set)";
}

// The names "$(NAME)" that the entries of a ";" list still hold, each once,
// added to names in the order they come.
void CollectUnsetNames(std::string_view list, std::vector<std::string>& names) {
  for (std::size_t at = list.find("$("); at != std::string::npos; at = list.find("$(", at + 2)) {
    const std::size_t end = list.find(')', at);
    if (end == std::string::npos) break;
    const std::string name(list.substr(at, end + 1 - at));
    bool known = false;
    // The lists may already carry the notes of WithUnsetNote, which repeat each name, so one unset
    // variable can turn up several times. The first spelling met is the one kept.
    for (const std::string& n : names) known = known || foundation::SameText(n, name);
    if (!known) names.push_back(name);
  }
}

// A search folder that does not exist finds nothing: said beside it, since a
// misspelt folder is otherwise taken without a word. A relative entry is
// taken from base; one that names a variable not set says so already.
// The list starts with main_folder, which is one entry whatever ";" its
// name holds (the search reads it as the folder it is).
std::vector<std::string> WithMissingFolderNotes(std::string_view list, const std::string& base,
                                                std::string_view main_folder) {
  std::vector<std::string> entries;
  // The main folder must be followed by the end of the list or a ";", or else "C:\App" would also
  // match the start of "C:\Apps". With main folder "C:\a;b" and list "C:\a;b;C:\lib", the first
  // entry is "C:\a;b" and "C:\lib" is left to split.
  if (!main_folder.empty() && list.starts_with(main_folder) &&
      (list.size() == main_folder.size() || list[main_folder.size()] == ';')) {
    entries.emplace_back(main_folder);
    // Removes the separator as well; the minimum covers a list that consists of the main folder
    // alone and has no separator to remove.
    list.remove_prefix(std::min(list.size(), main_folder.size() + 1));
  }
  for (std::string& entry : SplitSemicolonItems(list))
    if (!entry.empty()) entries.push_back(std::move(entry));
  std::vector<std::string> out;
  for (const std::string& entry : entries) {
    out.push_back(entry);
    if (entry.find("$(") != std::string::npos) continue;
    std::string folder = entry;
    // The mark is part of the entry and not of the folder's name, so it is cut from the copy that
    // is tested, while the entry is written with it.
    if (foundation::EndsText(options::kSubfolderMark, folder))
      folder.resize(folder.size() - options::kSubfolderMark.size());
    folder = foundation::NormalizePath(folder);
    // With an empty base, a relative folder is tested as it stands.
    if (!foundation::IsAbsolutePath(folder) && !base.empty()) folder = foundation::CombinePathCanonical(base, folder);
    if (!foundation::DirectoryExists(folder)) out.back() += " (not found)";
  }
  return out;
}

}  // namespace

// Reads target_ and ide_lines_, so it gives the right result only after WriteBody has set them.
std::string TStatusReport::Expand(std::string_view text) const {
  std::string result;
  options::ExpandIdeVariables(text, target_, &ide_lines_, result, nullptr);
  return result;
}

// Expands a ";" list and adds the note to each entry that still holds a variable. With X unset,
// "$(X)\a;C:\b" becomes "$(X)\a ($(X) is not set);C:\b". Entries are cut at ";" before they are
// noted, so no note can contain one, and the result splits into the same number of entries as
// before.
std::string TStatusReport::ExpandFolders(std::string_view text) const {
  const std::string expanded = Expand(text);
  if (expanded.find("$(") == std::string::npos) return expanded;
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = expanded.find(';', start);
    // Empty entries are passed through too, which keeps the separators as they were.
    out += WithUnsetNote(expanded.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) break;
    out += ';';
    start = sep + 1;
  }
  return out;
}

// xml_tag is used in the XML format alone. Callers that pass an empty tag must therefore be
// reached only for text and HTML, as those in WriteBody and WriteParseSpeed are.
void TStatusReport::WriteLine(std::string_view label, std::string_view value,
                              std::string_view xml_tag) {
  switch (Format_) {
    case TReportFormat::kText: WriteTextLine(Pad(label) + std::string(value)); break;
    case TReportFormat::kHtml: WriteLabelRow(label, value, true); break;
    case TReportFormat::kXml: Xml_->WriteElement(xml_tag, value); break;
  }
}

// XML gets nothing here, since spacing has no meaning there. WriteTextBreak is for places where
// the HTML table should not get an extra row either.
void TStatusReport::WriteBreak() {
  if (Format_ == TReportFormat::kText)
    Output_->Add("");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
}

void TStatusReport::WriteTextBreak() {
  if (Format_ == TReportFormat::kText) Output_->Add("");
}

// Writes plain lines in HTML, not table rows, so WriteBody calls it after closing the table.
void TStatusReport::WriteErrorBlock() {
  const std::string rule(BannerWidth_, '=');
  WriteLineBreak();
  if (Format_ == TReportFormat::kText) {
    Output_->Add(rule);
    // The message's lines (the source lines it quotes) each a line of the
    // report: a line of a text report holds no line break.
    const std::vector<std::string> lines = foundation::SplitLines(ErrorText_);
    // The first line of the message shares the line of the label; an empty message leaves the
    // padded label alone.
    Output_->Add(Pad("Error:") + (lines.empty() ? std::string() : lines[0]));
    for (std::size_t i = 1; i < lines.size(); ++i) Output_->Add(lines[i]);
    Output_->Add(rule);
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(rule + "<br>");
    Output_->Add("Error: " + HtmlEscape(ErrorText_) + "<br>");
    Output_->Add(rule + "<br>");
  } else {
    Xml_->WriteElement("error", ErrorText_);
  }
  WriteLineBreak();
}

// Needs a Project, and target_ and ide_lines_ already set. In HTML it writes rows, so the table
// must be open.
void TStatusReport::WriteProjectLines() {
  const options::TProjectOptions& o = Project->ProjectOptions().Options();
  const TRunFacts& facts = Project->RunFacts();
  WriteLine("Project:", Project->GetProjectFile(), "project");
  WriteTextBreak();
  const std::string description = Project->GetDescription();
  if (Format_ == TReportFormat::kText)
    WriteLabelledText(description, "Description:", 80, kLabelWidth);
  else
    WriteLine("Description:", description, "description");
  WriteTextBreak();
  // The main file as the user wrote it, with IDE variables expanded and made
  // absolute against the project file's folder.
  std::string main_file = foundation::NormalizePath(Expand(MainFile_));
  if (!main_file.empty() && !foundation::IsAbsolutePath(main_file)) {
    const std::string base = foundation::ExtractFileDir(
        Project->GetProjectFile().empty() ? main_file : Project->GetProjectFile());
    main_file = foundation::CombinePathCanonical(base, main_file);
  }
  WriteLine("Main file:", main_file, "main_file");
  WriteLine("Output folder:", OutputFolder_, "outout_folder");
  WriteLine("Compiler:", options::GetCompilerTargetName(target_), "compiler");
  if (!Project->GetConfigName().empty())
    WriteLine("Project configuration:", Project->GetConfigName(), "projectconfiguration");
  // A run without the IDE's folders and defines finds other units: said
  // where the reader of its results looks.
  if (!facts.IdeOptionsFileError.empty())
    WriteLine("IDE project file not read:", facts.IdeOptionsFileError, "ide_project_file_not_read");
  WriteLine("File types parsed:",
            o.Parser.FilesParsedMode == Code(options::TFilesParsedMode::kSourceAndForms)
                ? "Both source and form files"
                : "Only source files",
            "filetypes_parsed");
  using options::TFilesParsed;
  const int files_parsed = o.Parser.FilesParsed;
  // A value other than the two tested here is written as "All files".
  WriteLine("Files parsed:",
            files_parsed == Code(TFilesParsed::kMainAndDirect) ? "Main file and directly used"
            : files_parsed == Code(TFilesParsed::kMainOnly)    ? "Only main file"
                                                               : "All files",
            "files_parsed");
  WriteBreak();

  WriteLabelledWrappedList(Counted("Env. variables", facts.VariableLog.size()), facts.VariableLog,
                           false);
  const std::string project_file = Project->GetProjectFile();
  // The folders are prepared here but written further down, because the list of unset variables
  // comes before them and needs their text. Relative entries are taken from the project file's
  // folder or, without a project file, from the main file's folder.
  const std::vector<std::string> search_folders =
      WithMissingFolderNotes(ExpandFolders(facts.LibraryPath),
                             foundation::ExtractFileDir(project_file.empty() ? main_file : project_file),
                             facts.LibraryPathMainFolder);
  std::string search;
  for (const std::string& folder : search_folders) search += (search.empty() ? "" : ";") + folder;
  foundation::TAutoStringList excluded_dirs;
  for (const std::string& dir : facts.ExcludedSearchDirs) excluded_dirs.Add(dir);
  // Expands the entries in place, which is why the folders are first copied into a list of their
  // own. The notes are added later, just before writing.
  options::ExpandIdeVariablesInList(excluded_dirs, target_, &ide_lines_, nullptr);
  const std::string excluded_files = ExpandFolders(facts.ExcludedFiles);
  const std::string excluded_reports = ExpandFolders(facts.ExcludedForReports);
  // All four lists go in together, so that a variable used in several of them is reported once.
  WriteUnsetVariables({search, foundation::SL2SemicolonStr(excluded_dirs), excluded_files, excluded_reports});
  WriteLabelledLines(Counted("Search folders", search_folders.size()), search_folders);
  std::vector<std::string> excluded;
  for (const std::string& dir : excluded_dirs) excluded.push_back(WithUnsetNote(dir));
  WriteLabelledWrappedList(Counted("Excluded search folders", excluded.size()), excluded, false);
  WriteLabelledSplitText(Counted("Excluded files", SemicolonItemCount(excluded_files)),
                         excluded_files, true);
  // An entry that names no file excludes nothing: most often a misspelt
  // name or a folder given from the wrong place.
  if (!facts.ExcludedFilesNotFound.empty())
    WriteLabelledLines(Format_ == TReportFormat::kXml
                           ? "Excluded files not found:"
                           : Counted("Excluded files not found", facts.ExcludedFilesNotFound.size()),
                       facts.ExcludedFilesNotFound);
  WriteLineBreak();
  // Unit aliases came with Delphi 2.
  if (target_ >= options::kDelphi2) {
    WriteLabelledSplitText(Counted("Unit aliases", SemicolonItemCount(facts.UnitAliases)),
                           facts.UnitAliases, true);
  }
  // In XML the label goes without its count, so that its text is the same whatever the number of
  // entries.
  if (Format_ == TReportFormat::kXml)
    WriteLabelledWrappedList("Predefined:", facts.PredefinedSymbols, false);
  else
    WriteLabelledWrappedList(Counted("Predefined", facts.PredefinedSymbols.size()),
                             facts.PredefinedSymbols, false);
  WriteLabelledSplitText(Counted("Conditional defines", SemicolonItemCount(facts.Defines)),
                         facts.Defines, true);
  WriteLabelledSplitText(Counted("Excluded for reports", SemicolonItemCount(excluded_reports)),
                         excluded_reports, true);
  // The .NET targets are named one by one, as they get this block whatever their place in the
  // order of targets, and under the label "Namespaces".
  const bool dotnet = target_ == options::kDelphi8Net || target_ == options::kDelphi2005Net ||
                      target_ == options::kDelphi2006Net || target_ == options::kDelphi2007Net;
  // Unit scopes came with Delphi XE2.
  if (dotnet || target_ >= options::kDelphiXE2) {
    // Empty entries are left out of the count: "System;;Vcl" counts as 2.
    std::size_t names = 0;
    for (const std::string& n : SplitSemicolonItems(facts.Namespaces))
      if (!n.empty()) ++names;
    WriteLabelledSplitText(Counted(dotnet ? "Namespaces" : "Unit scopes", names), facts.Namespaces,
                           false);
    if (!facts.DefaultNamespace.empty())
      WriteLine("Default namespace:", facts.DefaultNamespace, "default_namespace");
  }
  if (Format_ == TReportFormat::kXml)
    WriteLabelledWrappedList("Global switches:", facts.GlobalSwitches, false);
  else
    WriteLabelledWrappedList(Counted("Global switches", facts.GlobalSwitches.size()),
                             facts.GlobalSwitches, false);
  const bool xml = Format_ == TReportFormat::kXml;
  WriteLabelledLines(xml ? "Loaded files:" : Counted("Loaded files", Project->GetLoadedFiles().size()),
                     Project->GetLoadedFiles());
  WriteLabelledLines(
      xml ? "Not found files:" : Counted("Not found files", Project->GetNotFoundFiles().size()),
      Project->GetNotFoundFiles());
}

void TStatusReport::WriteUnsetVariables(const std::vector<std::string>& lists) {
  std::vector<std::string> names;
  for (const std::string& list : lists) CollectUnsetNames(list, names);
  if (names.empty()) return;
  // What to set, so that the reader need not know where installations are read.
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    // Cuts "$(" from the front and ")" from the end: "$(BDS)" has 6 characters, so 3 are taken
    // from position 2, giving "BDS". Each collected name has both ends, so the length cannot go
    // below zero.
    const std::string where = options::WhereToSetIdeVariable(target_, name.substr(2, name.size() - 3));
    lines.push_back(name + (where.empty() ? ": the compiler target has no installation to read"
                                          : ": set " + where + " of " + foundation::RegistryFileName()));
  }
  WriteLabelledLines(Format_ == TReportFormat::kXml ? "Variables not set:" : Counted("Variables not set", names.size()),
                     lines);
}

// The figures arrive as finished text. An empty rate drops the bracket in text and HTML, while XML
// still writes its element: 12000, 3 and 4000 give "12000 lines in 3 seconds (4000 lines/sec)".
void TStatusReport::WriteParseSpeed(const std::string& lines, const std::string& seconds,
                                    const std::string& rate) {
  if (Format_ == TReportFormat::kXml) {
    Xml_->OpenElement("parse_speed");
    Xml_->WriteElement("sourcelines", lines);
    Xml_->WriteElement("seconds", seconds);
    Xml_->WriteElement("lines_per_second", rate);
    Xml_->CloseElement();
    return;
  }
  std::string speed = lines + " lines in " + seconds + " seconds";
  if (!rate.empty()) speed += " (" + rate + " lines/sec)";
  WriteLine("Parse speed:", speed, "");
}

void TStatusReport::WriteMultiProjectLines(const framework::TMultiProjectHandler& multi) {
  WriteLine("Multi-project:", multi.GetProjectFile(), "multiproject");
  WriteBreak();
  std::string members;
  // Each project is followed by a ";", the last one too, so the count in the label is taken from
  // the list itself and not from this text.
  for (const std::string& member : multi.GetParsedProjects()) members += member + ";";
  const bool xml = Format_ == TReportFormat::kXml;
  WriteLabelledSplitText(xml ? "Parsed projects:" : Counted("Parsed projects", multi.GetParsedProjects().size()),
                         members, false);
  std::vector<std::string> folders;
  for (const std::string& dir : SplitSemicolonItems(multi.MultiOptions().Options().ExcludeDirs))
    if (!dir.empty()) folders.push_back(dir);
  WriteLabelledSplitText("Excluded for reports:", model::FixExcludeDirs(folders), true);
}

void TStatusReport::WriteNotWrittenReports() {
  if (!Project) return;
  std::vector<std::string> names;
  // Without such reports nothing at all is written, not even the break, so a complete run shows no
  // trace of this block.
  for (int kind : Project->NotWrittenReports())
    names.push_back(std::string(options::ReportNameOfKind(kind)) + " Report");
  if (names.empty()) return;
  WriteBreak();
  // A failed or skipped report does not touch its file from an earlier run.
  WriteLine("Not written by this run:",
            Project->ProjectOptions().Options().MultipleReportFiles
                ? "Their files in the output folder, if any, are from an earlier run"
                : "Their sections are missing from this file",
            "not_written");
  WriteLabelledWrappedList(
      Format_ == TReportFormat::kXml ? "Reports not written:" : Counted("Reports not written", names.size()), names,
      false);
}

void TStatusReport::WriteBody() {
  // Started before the registry and the variables file are read, so that the time used includes
  // them.
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // Without a project there is no compiler option to read, so a fixed target stands in for it.
  target_ = Project ? Project->ProjectOptions().Options().Parser.Compiler : options::kBorlandPascal7;
  const std::string key = options::GetDelphiVersionKey(target_);
  if (!key.empty()) {
    // Trailing separators are removed before the path is handed on: "C:\BDS\" becomes "C:\BDS". A
    // missing value, or one made of separators alone, ends up empty and loads nothing.
    std::string root =
        foundation::ReadRegistryString(foundation::kHKeyCurrentUser, key, options::kRootDirValueName);
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    if (!root.empty()) options::LoadRsvarsFile(root, ide_lines_);
  }

  BeginSection(Code(options::TReportKind::kStatus), 1, "Overview");
  if (Format_ == TReportFormat::kHtml) Output_->Add(HtmlTableOn(ClassTableBorder, {}));
  // The pointer size tells how this program itself was built and says nothing about the compiler
  // target of the project.
  const std::string bits = sizeof(void*) == 8 ? " (64-bits) version " : " (32-bits) version ";
  const std::string version = foundation::GetAppVersionText();
  if (Format_ == TReportFormat::kXml) {
    Xml_->WriteElement("analyzed_by", "CVX - Corvexa");
    Xml_->WriteElement("version", version);
  } else {
    WriteLine("Analyzed by:", "CVX - Corvexa" + bits + version, "");
  }
  // Tested before the plain project, because a multi-project handler is a non-null Project too and
  // would otherwise take the other branch. A null Project casts to null and skips both.
  const auto* multi = dynamic_cast<const framework::TMultiProjectHandler*>(Project);
  if (multi) {
    // After an error the parse figures are left out; the error block at the end takes their place.
    if (ErrorText_.empty())
      WriteParseSpeed(std::to_string(multi->GetTotalLines()), multi->GetTotalSeconds(),
                      multi->GetTotalLinesPerSecond());
    WriteBreak();
    WriteMultiProjectLines(*multi);
  } else if (Project) {
    const TRunFacts& facts = Project->RunFacts();
    if (ErrorText_.empty())
      WriteParseSpeed(std::to_string(facts.ParsedLines), facts.ParseSeconds, facts.ParseRate);
    if (Format_ == TReportFormat::kXml) {
      Xml_->OpenElement("time_for_reports");
      // The time line holds words as well as the number, and the element is for the number alone:
      // "2.5 seconds" gives "2.5".
      Xml_->WriteElement("seconds", FirstWord(Project->GetReportTimeLine()));
      Xml_->CloseElement();
      Xml_->OpenElement("total_time");
      Xml_->WriteElement("seconds", Project->GetRunSeconds());
      Xml_->CloseElement();
    } else {
      WriteLine("Time for reports:", Project->GetReportTimeLine(), "");
      WriteLine("Total time:", Project->GetRunSeconds() + " seconds", "");
    }
    WriteBreak();
    WriteProjectLines();
  }
  WriteNotWrittenReports();
  // Everything up to here may add table rows, so the table is closed only now, before the error
  // block and the time used.
  if (Format_ == TReportFormat::kHtml) Output_->Add(HtmlTableOff(0));
  if (!ErrorText_.empty()) WriteErrorBlock();
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
}

}  // namespace reports
