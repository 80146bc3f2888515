/*
 * Reports the files a project consists of: a table of modules with their include, extra and form
 * files, then the latest file, all distinct files, the missing ones and the binary forms.
 * WriteBody first gathers everything, building the rows while CheckSizes widens the columns and
 * tracks the latest date, and only then writes, because the text layout needs the final widths.
 * Rows and file lists hold views of names and paths rather than copies, so the strings they point
 * into must stay unchanged until the last section is written.
 */
#include "reports/metrics/modules_report.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "reports/metrics_common.h"
#include "source/source_file.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::THtmlAlign;
using framework::TReportFormat;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kModules);

// The file's change time and size as the file system gives them now; -1 each
// when it does not exist.
void StatFile(const std::string& path, std::int64_t& date, std::int64_t& size) {
  struct stat info {};
  // Both values become -1 on failure. WriteBody takes a date of -1 as a missing extra file, and
  // WriteInfo prints a dash for such dates and sizes.
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    date = size = -1;
    return;
  }
  date = static_cast<std::int64_t>(info.st_mtime);
  size = static_cast<std::int64_t>(info.st_size);
}

std::string TimeText(std::int64_t seconds, const char* format) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // Dates and times are shown in the local time zone of the machine that makes the report, so the
  // same file can show another hour elsewhere.
  localtime_r(&t, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, format, &parts);
  return buffer;
}

// The file name of a path, as a view of it.
std::string_view FileNameOf(std::string_view path) {
  // Relies on the file name being the tail of the path: "/src/Main.pas" has 13 characters and its
  // name 8, so the view starts at 5. A view of ExtractFileName's own result could outlive that
  // result.
  return path.substr(path.size() - foundation::ExtractFileName(path).size());
}

// Texts equal when equal with letters folded to lower case.
struct TFoldedHash {
  std::size_t operator()(std::string_view text) const {
    std::size_t h = 14695981039346656037ull;
    for (char c : text) {
      // Folding before hashing keeps the hash in step with TFoldedEqual: a hash set finds a
      // duplicate only when equal keys also hash equally, so "Main.pas" and "MAIN.PAS" must give
      // one value.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
  }
};
struct TFoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const { return foundation::CompareText(a, b) == 0; }
};

// Whether a module has an initialization and a finalization part; both stay false for a module
// without such blocks.
struct TModuleBlocks {
  bool init = false, final = false;
};

}  // namespace

std::string FileDateText(std::int64_t seconds) { return TimeText(seconds, "%Y-%m-%d"); }
std::string FileTimeText(std::int64_t seconds) { return TimeText(seconds, "%H:%M:%S"); }

std::string TModulesReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

std::string TModulesReport::FindIdentifierName(std::string_view line_text, int) const {
  std::vector<std::string> words;
  std::string word;
  for (char c : line_text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // collected.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  // A line of the module table has at least eight words, as missing values are printed as dashes
  // and only the encoding can be blank; its first word is the name. A line with fewer words is
  // taken as a path when it starts with a slash. The latest file's line, with name, date and time,
  // gives an empty result.
  if (words.size() > 6) return words.front();
  // On Linux a full path starts at the root folder.
  const std::string trimmed = foundation::Trim(line_text);
  if (!trimmed.empty() && trimmed[0] == '/') return trimmed;
  return {};
}

// Must see each file that gets a row with measured values, before anything is written. A file
// without a date still widens the name, lines, size and path columns, but cannot become the latest
// file.
void TModulesReport::CheckSizes(const TFileRow& file) {
  name_width_ = std::max(name_width_, file.Name.size());
  lines_width_ = std::max(lines_width_, std::to_string(file.Lines).size());
  size_width_ = std::max(size_width_, std::to_string(file.Size).size());
  if (file.Date > 0) {
    date_width_ = std::max(date_width_, FileDateText(file.Date).size());
    time_width_ = std::max(time_width_, FileTimeText(file.Date).size());
  }
  path_width_ = std::max(path_width_, file.Path.size());
  // Strictly later: of equal dates the first met stays.
  if (file.Date > 0 && file.Date > latest_date_) {
    latest_date_ = file.Date;
    latest_file_ = foundation::ExtractFileName(file.Path);
  }
}

void TModulesReport::WriteInfo(const TRow& row) {
  const std::string lines = row.Lines == 0 ? "-" : std::to_string(row.Lines);
  const std::string size = row.Size > 0 ? std::to_string(row.Size) : "-";
  const bool dated = row.Date > 0;
  const std::string date = dated ? FileDateText(row.Date) : "-";
  const std::string time = dated ? FileTimeText(row.Date) : "-";
  // The path is tied to the date: a file that could not be read from the file system shows a dash
  // here, although its row holds the path.
  const std::string path(dated ? row.Path : "-");
  const std::string name(row.Name);
  const std::string encoding = row.Module ? row.Module->GetEncoding() : std::string();
  const std::string init(row.Init), final(row.Final);
  switch (Format_) {
    case TReportFormat::kText: {
      // The indent is taken out of the name column so that the later columns line up: with a width
      // of 20, a row indented by 2 pads its name to 18. The comparison keeps the unsigned
      // subtraction from wrapping around.
      const std::size_t name_width = name_width_ > static_cast<std::size_t>(row.Indent)
                                         ? name_width_ - static_cast<std::size_t>(row.Indent) : 0;
      Output_->Add(foundation::TrimRight(
          std::string(static_cast<std::size_t>(row.Indent), ' ') + PadRight(name, name_width) + " " +
          PadLeft(lines, lines_width_) + " " + PadLeft(size, size_width_) + " " + PadRight(date, date_width_) + " " +
          PadRight(time, time_width_) + " " + PadRight(path, path_width_) + " " + PadRight(encoding, 14) + " " +
          PadRight(init, 5) + " " + final));
      break;
    }
    case TReportFormat::kHtml: {
      // An empty text, such as the encoding of a row without a module, becomes a non-breaking
      // space so that the cell is not empty.
      auto cell = [](const std::string& text) { return text.empty() ? std::string("&nbsp;") : framework::HtmlEscape(text); };
      const framework::THtmlAlignArray aligns = {THtmlAlign::haNone,  THtmlAlign::haRight, THtmlAlign::haRight,
                                                 THtmlAlign::haRight, THtmlAlign::haRight, THtmlAlign::haNone,
                                                 THtmlAlign::haNone,  THtmlAlign::haNone,  THtmlAlign::haNone};
      Output_->Add(framework::HtmlTableRow(
          {cell(name), cell(lines), cell(size), cell(date), cell(time), cell(path), cell(encoding), cell(init),
           cell(final)},
          {ClassIdName, ClassNumeric, ClassNumeric, ClassNumeric, ClassNumeric, ClassIdLocation, ClassIdName,
           ClassIdName, ClassIdName},
          aligns, {}, {}, 0, false, false, true));
      break;
    }
    case TReportFormat::kXml: {
      // An id of -1, as form rows have, leaves the attribute out.
      Xml_->OpenElement(std::string(row.Tag), row.Id >= 0 ? "id=\"" + std::to_string(row.Id) + "\"" : std::string());
      auto child = [&](const char* tag, const std::string& text) {
        // An empty text writes no element at all, while a dash writes an empty one, so XML tells a
        // value that does not apply from one that is unknown or absent.
        if (text.empty()) return;
        Xml_->WriteIndent();
        if (text == "-") Xml_->WriteLine("<" + std::string(tag) + "/>");
        else Xml_->WriteLine("<" + std::string(tag) + ">" + framework::XmlEscape(text) + "</" + tag + ">");
      };
      child("name", name);
      child("lines", lines);
      child("size", size);
      child("date", date);
      child("time", time);
      child("path", path);
      child("encoding", encoding);
      child("initialization", init);
      child("finalization", final);
      // A module row with nested files stays open here, and WriteModuleInformation closes it after
      // those rows.
      if (row.Close) Xml_->CloseElement();
      break;
    }
  }
}

void TModulesReport::WriteModuleInformation(const std::vector<std::vector<TRow>>& rows, int module_count) {
  if (IsCancelled() || !options::SectionInSet(SectionSet, 1)) {
    // A hit count of -1 marks the section as not written, as distinct from 0 for an empty one.
    if (Project) Project->SetReportHits(kKind, 1, -1);
    return;
  }
  if (Project) Project->SetReportHits(kKind, 1, module_count);
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, GetSectionTitle(1));
  if (Format_ == TReportFormat::kText) {
    const std::string header = PadRight("Module", name_width_) + " " + PadRight("Lines", lines_width_) + " " +
                               PadRight("Size", size_width_) + " " + PadRight("Date", date_width_) + " " +
                               PadRight("Time", time_width_) + " " + PadRight("Path", path_width_) + " " +
                               PadRight("Encoding", 22) + " Init Final";
    Output_->Add(header);
    Output_->Add(std::string(header.size(), '-'));
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    const std::string legend = ClassTableLegend;
    Output_->Add(framework::HtmlTableRow({"Module", "Lines", "Size", "Date", "Time", "Path", "Encoding", "Init", "Final"},
                                         {legend, legend, legend, legend, legend, legend, legend, legend, legend}, {},
                                         {}, {}, 0, false, true, true));
    Output_->Add(framework::HtmlTableRowColspan({}, {}, 10, 0, true));
  }
  for (const std::vector<TRow>& module_rows : rows) {
    // Set while a module's XML element is open. It is tracked in every format, but only XML closes
    // anything: before the form row, or after the last row when there is no form.
    bool nested_open = false;
    for (const TRow& row : module_rows) {
      // The form row follows the module's element, after its nested rows.
      if (row.Tag == "form" && nested_open) {
        if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
        nested_open = false;
      }
      WriteInfo(row);
      if (row.Tag == "module" && !row.Close) nested_open = true;
    }
    if (nested_open && Format_ == TReportFormat::kXml) Xml_->CloseElement();
  }
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
  SectionWritten = true;
}

// Depends on the gathering in WriteBody: latest_file_ stays empty when no file had a date above 0.
void TModulesReport::WriteLatestFile() {
  WriteSection(kKind, 2, 0, true, GetSectionTitle(2), {}, [this] {
    if (latest_file_.empty()) {
      WriteItems(0, false);
      return;
    }
    const std::string date = FileDateText(latest_date_), time = FileTimeText(latest_date_);
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(latest_file_ + "  " + date + " " + time); break;
      case TReportFormat::kHtml:
        Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
        Output_->Add(framework::HtmlTableRow({latest_file_, date, time}, {ClassIdName, ClassNumeric, ClassNumeric},
                                             {}, {}, {}, 0, false, true, true));
        Output_->Add(framework::HtmlTableOff(0));
        break;
      case TReportFormat::kXml:
        Xml_->OpenElement("file");
        Xml_->WriteElement("name", latest_file_);
        Xml_->WriteElement("date", date);
        Xml_->WriteElement("time", time);
        Xml_->CloseElement();
        break;
    }
  });
}

// The list may be a temporary, as in the calls that pass distinct(...); it lives until this call
// returns. Each view is copied into a string for its item.
void TModulesReport::WriteFileList(int section, const std::vector<std::string_view>& files) {
  WriteSection(
      kKind, section, 0, true, GetSectionTitle(section),
      [&files](std::vector<framework::TReportItem>& items) {
        for (const std::string_view file : files) items.push_back({std::string(file), nullptr, 0});
      },
      [this] { WriteItems(0, false); });
}

void TModulesReport::WriteBody() {
  // Everything gathered is cleared first, so that a second run on the same object does not keep
  // old widths, dates or views.
  name_width_ = lines_width_ = size_width_ = date_width_ = time_width_ = path_width_ = 0;
  latest_date_ = 0;
  latest_file_.clear();
  unique_.clear();
  missing_.clear();
  binary_forms_.clear();
  made_paths_.clear();
  const model::TIdentifierLists* lists = RunLists(Project);
  const source::TSourceModuleList* modules = RunSourceModules(Project);
  // The module list, by display name: the module elements, then the units
  // the run named but has no source of (not found, or not parsed in this
  // mode), whose elements the preparation for the reports has dropped.
  struct TListedModule {
    std::string name;
    const model::TAbsElement* element;  // nullptr for a unit without source
    int index;                          // its source module, -1 for none
  };
  // Owns the names that rows, unique_ and missing_ later view. It must not be changed after the
  // sort, and must live until the last WriteFileList.
  std::vector<TListedModule> module_list;
  // One mark per source module that already has an element in the list. It is empty without a
  // module list, so the loop over it never uses a null modules.
  std::vector<char> listed(modules ? static_cast<std::size_t>(modules->GetCount()) : 0u, 0);
  if (lists && lists->IsCreated())
    for (const model::TAbsElement* e : lists->Modules()) {
      if (!e) continue;
      const int idx = e->GetModuleIndex();
      module_list.push_back({e->GetName(), e, idx});
      if (idx >= 0 && static_cast<std::size_t>(idx) < listed.size()) listed[static_cast<std::size_t>(idx)] = 1;
    }
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const source::TSourceModule* s = modules->GetModule(static_cast<int>(i));
    // Only units without loaded source are added, and neither system units nor alias entries, so
    // these do not show up as missing.
    if (listed[i] || !s || s->IsSourceLoaded() || s->IsSystemUnit() || s->IsAliasEntry()) continue;
    module_list.push_back({s->GetName(), nullptr, static_cast<int>(i)});
  }
  // Sorted before any view of a name is taken, since sorting moves the strings. Being stable, it
  // keeps a module element ahead of a unit without source when their names compare equal.
  std::stable_sort(module_list.begin(), module_list.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareText(a.name, b.name) < 0; });
  // Initialization and finalization parts by module index, in one walk.
  std::unordered_map<int, TModuleBlocks> blocks;
  if (lists && lists->IsCreated())
    for (const model::TAbsElement* e : lists->ModuleBlocks()) {
      if (!e) continue;
      TModuleBlocks& b = blocks[e->GetModuleIndex()];
      // Combined with "or" because a module can have one block element for each part, and the
      // second must not reset what the first set.
      b.init = b.init || e->HasFlag(model::TElementFlag::kInitializationBlock);
      b.final = b.final || e->HasFlag(model::TElementFlag::kFinalizationBlock);
    }
  const options::TProjectOptions* opts = ProjectOptions() ? &ProjectOptions()->Options() : nullptr;
  const bool forms_parsed = opts && opts->Parser.FilesParsedMode == Code(options::TFilesParsedMode::kSourceAndForms);

  std::vector<std::vector<TRow>> rows;
  rows.reserve(module_list.size());
  int position = 0;
  for (const auto& [name, element, idx] : module_list) {
    // Counts from 1 through the sorted list, rows without source included, and becomes the id of
    // the module's XML element.
    ++position;
    const source::TSourceModule* s = idx != -1 && modules ? modules->GetModule(idx) : nullptr;
    const bool parsed = element && element->IsDeclaredInProject();
    std::vector<TRow>& out = rows.emplace_back();
    // Only a module declared in the project, with a source file and not an alias, is measured. Any
    // other gets a row of dashes whose name must widen the column here, as CheckSizes is not
    // called for it.
    if (parsed && s && !s->IsAliasEntry() && s->GetSourceFileCount() > 0) {
      const std::string& own_path = s->GetSourceFile(0)->Path();
      TFileRow own{modules->GetModuleName(idx), own_path, s->GetSourceFile(0)->LineCount()};
      StatFile(own.Path, own.Date, own.Size);
      CheckSizes(own);
      unique_.push_back(own_path);
      const TModuleBlocks b = blocks[idx];
      // Include and extra files go inside the module's XML element, so it must stay open for them.
      // A form alone does not count, because its row follows the closed element.
      const bool nested = s->GetSourceFileCount() > 1 || !s->ExtraFiles.empty();
      out.push_back({name, own_path, b.init ? "Yes" : "No", b.final ? "Yes" : "No", "module", s, own.Lines, position, 0,
                     own.Size, own.Date, !nested});
    } else {
      name_width_ = std::max(name_width_, name.size());
      // An alias entry keeps its row, but is listed neither as a missing file nor among the
      // distinct ones.
      if (!(s && s->IsAliasEntry())) {
        missing_.push_back(name);
        unique_.push_back(name);
      }
      out.push_back({name, "-", "-", "-", "module", nullptr, 0, position, 0, 0, 0, true});
    }
    if (!s) continue;
    // A form the module names but that was not loaded counts as missing only when forms were to be
    // parsed and the target is not Borland Pascal 7. Without a known path one is put together:
    // folder "/src", name "Main" and suffix ".dfm" give "/src/Main.dfm".
    if (CompilerTarget != options::kBorlandPascal7 && forms_parsed && !s->NamesFormFile().empty() && !s->FormLoaded) {
      const std::string path = !s->FormFilePath().empty()
                                   ? s->FormFilePath()
                                   : foundation::IncludeTrailingPathDelimiter(s->GetFolder()) + s->GetName() +
                                         s->NamesFormFile();
      // missing_ takes only a view, so the composed path is stored in made_paths_, which outlives
      // this block.
      missing_.push_back(made_paths_.emplace_back(path));
    }
    TRow form_row;
    const bool has_form = s->FormLoaded;
    if (has_form) {
      const std::string& form_path = s->FormFilePath();
      TFileRow form{s->GetFormFileName(), form_path, s->GetFormLineCount()};
      StatFile(form.Path, form.Date, form.Size);
      CheckSizes(form);
      // Viewed from form_path and not from form, which goes out of scope before the rows are
      // written.
      const std::string_view form_name = FileNameOf(form_path);
      if (s->FormIsBinary()) binary_forms_.push_back(form_name);
      unique_.push_back(form_path);
      // Only prepared here and added after the include and extra rows, because
      // WriteModuleInformation closes the module's element when it meets the form.
      form_row = {form_name, form_path, "-", "-", "form", nullptr, form.Lines, -1, 0, form.Size, form.Date, true};
    }
    if (parsed && !s->IsAliasEntry())
      for (int j = 1; j < s->GetSourceFileCount(); ++j) {
        const source::TSourceFile* file = s->GetSourceFile(j);
        TFileRow inc{foundation::ExtractFileName(file->Path()), file->Path(), file->LineCount()};
        StatFile(inc.Path, inc.Date, inc.Size);
        // The two blanks of the row's indent are the two the name width
        // gets after the gathering.
        CheckSizes(inc);
        unique_.push_back(file->Path());
        out.push_back({FileNameOf(file->Path()), file->Path(), "-", "-", "includes", nullptr, inc.Lines, j, 2, inc.Size,
                       inc.Date, true});
      }
    for (std::size_t j = 0; j < s->ExtraFiles.size(); ++j) {
      // The line count of an extra file is not taken; the 0 prints as a dash.
      TFileRow extra{foundation::ExtractFileName(s->ExtraFiles[j]), s->ExtraFiles[j], 0};
      StatFile(extra.Path, extra.Date, extra.Size);
      CheckSizes(extra);
      const std::string& extra_path = s->ExtraFiles[j];
      // A missing extra file is listed in both sections, and its row still appears with dashes.
      if (extra.Date == -1) missing_.push_back(extra_path);
      unique_.push_back(extra_path);
      out.push_back({FileNameOf(extra_path), extra_path, "-", "-", "extras", nullptr, 0, static_cast<int>(j) + 1, 2,
                     extra.Size, extra.Date, true});
    }
    if (has_form) out.push_back(form_row);
  }
  if (Project)
    for (const std::string& file : Project->GetNotFoundFiles()) {
      missing_.push_back(file);
      unique_.push_back(file);
    }
  // Room for the two-blank indent of nested rows, added once after all names are measured. The
  // minimum widths below fit the headings "Lines" and "Size".
  name_width_ += 2;
  lines_width_ = std::max<std::size_t>(lines_width_, 5);
  size_width_ = std::max<std::size_t>(size_width_, 4);

  WriteModuleInformation(rows, static_cast<int>(module_list.size()));
  WriteLatestFile();
  // Each distinct entry once, letter case ignored, in the order of the first met.
  auto distinct = [](const std::vector<std::string_view>& list) {
    std::vector<std::string_view> out;
    // Keeps views of the entries, compared without letter case: "/a/Main.pas" followed by
    // "/A/main.pas" leaves the first, in its own spelling.
    std::unordered_set<std::string_view, TFoldedHash, TFoldedEqual> seen;
    seen.reserve(list.size());
    for (const std::string_view entry : list)
      if (seen.insert(entry).second) out.push_back(entry);
    return out;
  };
  WriteFileList(3, distinct(unique_));
  WriteFileList(4, distinct(missing_));
  // Passed as gathered, without removing duplicates.
  WriteFileList(5, binary_forms_);
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
