/*
 * Checks a report run in two ways: by pairing the items its sections write with the marks in the
 * fixture's comments, and by comparing report bytes with a golden file. The chained setters mostly
 * store choices that Run turns into handler options; Run then collects findings through a callback
 * while the reports are written. Run must come before the hit counts, report bytes and mark
 * comparison are asked for, since these rest on the handler, files and findings it leaves behind.
 * Mismatches are raised as test failures, not returned.
 */
#include "expected_findings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "foundation/path_utils.h"
#include "model/element.h"
#include "options/report_kinds.h"
#include "reports/framework/code_handler_run.h"
#include "reports/framework/code_report.h"

namespace reports_test {

namespace fs = std::filesystem;

std::string ToString(const TFinding& f) {
  return f.File + "(" + std::to_string(f.Line) + "): " + f.Code + (f.Name.empty() ? "" : " " + f.Name);
}

// The name is joined in as it stands, so a relative one can climb out: "../../../examples" reaches
// the examples folder of the source tree.
std::string FixtureFolder(const std::string& name) {
  return std::string(CVX_SOURCE_DIR) + "/tests/data/reports/" + name;
}

std::vector<std::string> LinesOf(const std::string& report, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    // Position 0 limits the search to the line's start, and the added blank keeps "Edit" from
    // taking lines of "EditTop". Indented lines do not match.
    if (line.rfind(name + " ", 0) != 0) continue;
    std::istringstream words(line);
    std::string word, collapsed;
    while (words >> word) collapsed += (collapsed.empty() ? "" : " ") + word;
    lines.push_back(collapsed);
  }
  return lines;
}

namespace {

// A section code, or the bare code of a report kind without sections (CLOF).
bool IsSectionCode(const std::string& word) {
  static const std::regex code("[A-Z]{4}[0-9]+");
  if (std::regex_match(word, code)) return true;
  // Only four-character words are looked up, so an element whose name equals the code of a kind
  // without sections is read as a code, not as a name.
  const auto kind = word.size() == 4 ? options::ReportCodeToKind(word) : std::nullopt;
  return kind && options::SectionCountOfKind(*kind) == 0;
}

bool IsPascalFile(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".pas" || ext == ".dpr" || ext == ".dpk" || ext == ".inc" || ext == ".pp" || ext == ".lpr";
}

// The marks of one line: "expect" inside a "//", "{" or "(*" comment.
void ReadMarks(const std::string& line, const std::string& file, int line_number,
               std::vector<TFinding>& marks) {
  // The word must directly follow the comment opener, and the captured text ends at the first "}"
  // or "*", even after "//". Only the first such comment of a line is read. From "// expect REDU1
  // X, REDU1 Y" the capture is "REDU1 X, REDU1 Y", which gives two marks.
  static const std::regex mark(R"((?://|\{|\(\*)\s*expect\s+([^}*]*))");
  std::smatch m;
  if (!std::regex_search(line, m, mark)) return;
  std::string words = m[1].str();
  std::replace(words.begin(), words.end(), ',', ' ');
  std::istringstream in(words);
  std::string word;
  while (in >> word) {
    if (IsSectionCode(word)) {
      marks.push_back({word, "", file, line_number});
    } else {
      // The list also holds marks of earlier lines and files, so the last one may take the name
      // only if it belongs to this line and is still unnamed. In "REDU1 A B" the word B therefore
      // fails the test.
      if (marks.empty() || marks.back().File != file || marks.back().Line != line_number ||
          !marks.back().Name.empty())
        ADD_FAILURE() << file << "(" << line_number << "): \"" << word << "\" follows no section code";
      else
        marks.back().Name = word;
    }
  }
}

// A code is selected exactly ("WARN6" is not WARN60); "WARN*" selects a
// whole family.
bool Selected(const std::string& code, const std::vector<std::string>& codes) {
  if (codes.empty()) return true;
  return std::any_of(codes.begin(), codes.end(), [&](const std::string& c) {
    // "WARN*" is cut to "WARN" and compared as a prefix, so it selects both WARN1 and WARN60; "*"
    // alone selects every code.
    if (!c.empty() && c.back() == '*') return code.rfind(c.substr(0, c.size() - 1), 0) == 0;
    return code == c;
  });
}

// The file name without a Pascal extension: a module's lines are named by
// the module, an include file's by its path.
std::string SourceStem(const std::string& name) {
  // Only a Pascal extension is cut: "Utils.pas" becomes "Utils", while a dotted name such as
  // "Unit.Sub" stays whole. Files that differ only in such an extension compare as equal.
  std::string file = fs::path(name).filename().string();
  const std::size_t dot = file.rfind('.');
  if (dot != std::string::npos && IsPascalFile(fs::path(file))) file.resize(dot);
  return file;
}

bool Matches(const TFinding& mark, const TFinding& found) {
  return mark.Code == found.Code && SourceStem(mark.File) == SourceStem(found.File) && mark.Line == found.Line &&
         (mark.Name.empty() || mark.Name == found.Name);
}

}  // namespace

std::vector<TFinding> ReadExpectedFindings(const std::string& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && IsPascalFile(entry.path())) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the order of the marks the same on
  // every machine.
  std::sort(files.begin(), files.end());
  std::vector<TFinding> marks;
  for (const fs::path& path : files) {
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) ReadMarks(line, path.filename().string(), ++number, marks);
  }
  return marks;
}

TReportFixture::TReportFixture(std::string fixture, std::string main_file)
    : folder_(FixtureFolder(fixture)), main_file_(std::move(main_file)) {}

// The folder set here is also where the marks are read from and the text PortableReport looks for.
TReportFixture& TReportFixture::InFolder(std::string absolute_folder) {
  folder_ = std::move(absolute_folder);
  return *this;
}

TReportFixture& TReportFixture::Kinds(std::vector<int> kinds) {
  kinds_ = std::move(kinds);
  return *this;
}
TReportFixture& TReportFixture::Target(int compiler_target) {
  target_ = compiler_target;
  return *this;
}
TReportFixture& TReportFixture::Format(int report_format) {
  format_ = report_format;
  return *this;
}
TReportFixture& TReportFixture::Threads(int report_threads) {
  f_.app.Options().NumReportThreads = report_threads;
  return *this;
}
TReportFixture& TReportFixture::Configure(std::function<void(options::TProjectOptions&)> change) {
  change_ = std::move(change);
  return *this;
}

// Findings add up over calls, so use a new fixture object for each run.
void TReportFixture::Run() {
  handler_ = std::make_unique<TProjectHandler>("", true, CodeHandlerRunFactory(), f_.table, f_.app);
  auto& o = handler_->ProjectOptions().Options();
  o.Parser.Path = folder_ + "/" + main_file_;
  o.Parser.Compiler = static_cast<options::TCompilerTarget>(target_);
  o.ReportDir = f_.out;
  o.ReportFormat = format_;
  o.ReportOn.fill(false);
  for (int kind : kinds_) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
  }
  // Runs after the settings above so that it can override them, for example to switch a section
  // off. A changed Parser.Path does not change folder_, so marks still come from the fixture's own
  // folder.
  if (change_) change_(o);
  // A constant instead of the clock, because a varying time in a report would break the byte
  // comparison with golden files.
  handler_->FixedRunTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
  handler_->OnItemWritten = [this](int kind, int section, const TReportItem& item) {
    if (!item.Element && item.Location.Module < 0) return;
    const TLocationSource* locations = handler_->CodeHandler()->GetLocations();
    const source::TCodeLocation at = item.Element ? item.Element->GetLocation() : item.Location;
    TFinding found{options::GetReportSectionCode(kind, section), item.Element ? item.Element->GetName() : item.Key,
                   fs::path(locations->LineSourceNameOf(at)).filename().string(), locations->RealLineOf(at)};
    // Reports may be written on several threads, so adding to the shared list needs the lock; the
    // finding itself is built before it is taken.
    std::lock_guard<std::mutex> lock(findings_lock_);
    findings_.push_back(std::move(found));
  };
  handler_->AnalyzeAndReport();
  // A failed assertion leaves only Run; the calling test goes on.
  ASSERT_EQ("", handler_->GetErrorText()) << main_file_;
  EXPECT_EQ(0, handler_->GetFailedReportCount()) << "a report failed; see the exception log";
  std::vector<std::string> written;
  for (int kind : kinds_) written.push_back(fs::path(ReportFileName(kind)).filename().string());
  f_.ExpectWellFormed(written, format_);
}

std::string TReportFixture::ReportFileName(int kind) const {
  // Indexed by format_, which must be 0, 1 or 2.
  const char* ext[] = {"txt", "htm", "xml"};
  return f_.Out(options::ReportNameOfKind(kind) + "." + ext[format_]);
}

std::string TReportFixture::OutputPath(const std::string& file_name) const { return f_.Out(file_name); }

std::string TReportFixture::ReportBytes(int kind) const { return ReadFile(ReportFileName(kind)); }

std::string TReportFixture::PortableReport(int kind) const {
  std::istringstream in(ReportBytes(kind));
  std::string line, out;
  while (std::getline(in, line, '\n')) {
    if (line.find(folder_) != std::string::npos) line = "[a line naming the fixture folder]";
    out += line;
    out += '\n';
  }
  return out;
}

// Gives -1 for a section that was switched off, and 0 for one that ran and found nothing.
int TReportFixture::Hits(int kind, int section) const { return handler_->GetReportHits(kind, section); }

void TReportFixture::ExpectMarkedFindings(const std::vector<std::string>& codes) const {
  std::vector<TFinding> marks;
  for (const TFinding& mark : ReadExpectedFindings(folder_))
    if (Selected(mark.Code, codes)) marks.push_back(mark);
  std::vector<TFinding> found;
  for (const TFinding& finding : findings_)
    if (Selected(finding.Code, codes)) found.push_back(finding);
  // Each finding can satisfy one mark only, so two equal findings need two marks. Marks take the
  // first free match in order: with findings X and Y on one line, write "REDU1 X, REDU1", because
  // a leading unnamed REDU1 would take X.
  std::vector<bool> used(found.size(), false);
  for (const TFinding& mark : marks) {
    bool hit = false;
    for (std::size_t i = 0; i < found.size() && !hit; ++i)
      if (!used[i] && Matches(mark, found[i])) used[i] = hit = true;
    if (!hit) ADD_FAILURE() << "expected, not reported: " << ToString(mark);
  }
  for (std::size_t i = 0; i < found.size(); ++i)
    if (!used[i]) ADD_FAILURE() << "reported, not expected: " << ToString(found[i]);
  // A section's hit count is the number of items it wrote.
  std::map<std::string, int> counts;
  for (const TFinding& finding : found) ++counts[finding.Code];
  for (const auto& [code, count] : counts) {
    // Only codes with at least one finding get here, and a code that stands for a whole report has
    // no section count to compare.
    const auto ref = options::ParseReportSectionCode(code);
    if (ref && ref->section != options::kWholeReport) {
      EXPECT_EQ(count, Hits(ref->kind, ref->section)) << code << " hit count";
    }
  }
}

void ExpectGolden(const std::string& bytes, const std::string& golden_name) {
  const std::string path = std::string(CVX_SOURCE_DIR) + "/tests/data/reports/golden/" + golden_name;
  const char* update = std::getenv("CVX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps the line ends as the report wrote them. Nothing is compared in this mode.
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  const std::string golden = ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "no golden file " << path << " (CVX_UPDATE_GOLDEN=1 writes it)";
  if (golden == bytes) return;
  // The first differing line, so the failure says where.
  std::istringstream a(golden), b(bytes);
  std::string la, lb;
  int line = 0;
  while (true) {
    // Both streams are read before either result is tested, so the two stay in step. The flags are
    // needed because a read past the end can leave the previous line's text in the string.
    const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      ADD_FAILURE() << golden_name << " differs at line " << line << ":\n  golden:  " << (ga ? la : "<end>")
                    << "\n  written: " << (gb ? lb : "<end>") << "\n(CVX_UPDATE_GOLDEN=1 rewrites it)";
      return;
    }
  }
  ADD_FAILURE() << golden_name << " differs (line ends or a byte-order mark)";
}

}  // namespace reports_test
