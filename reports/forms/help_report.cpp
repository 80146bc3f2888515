/*
 * Lists the help contexts set in the form files and compares them both ways with the topics of a
 * help include file. WriteBody must run CollectHelpContexts before WriteTopicSections, which reads
 * the HelpLines and HelpValues it fills. The include file is parsed into HelpTopics, and two set
 * lookups then give the unused topics and the undefined contexts. If the file is not set or cannot
 * be loaded, the two comparison sections state that reason and the rest of the report still
 * appears.
 */
#include "reports/forms/help_report.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "model/form_object.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kHelp);

// The cast is needed because the character functions of the C library are undefined for negative
// values, which a plain char above 127 can have.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Moves s past the identifier it returns. If s does not start with one, the result is empty and s
// stays as it was.
std::string_view TakeIdent(std::string_view& s) {
  std::size_t n = 0;
  if (!s.empty() && IsIdentStart(s[0]))
    while (n < s.size() && IsIdentChar(s[n])) ++n;
  const std::string_view ident = s.substr(0, n);
  s.remove_prefix(n);
  return ident;
}

// A decimal number (a help context is never negative).
std::optional<std::int64_t> TakeNumber(std::string_view& s) {
  // At most 18 digits are read, which always fit into 64 bits. A 19th digit counts as an
  // identifier character in the test below, so a longer number is refused, not cut. The same test
  // refuses "42abc" and "0x10". On failure s is left unchanged.
  std::size_t n = 0;
  std::int64_t value = 0;
  while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n])) && n < 18) value = value * 10 + (s[n++] - '0');
  if (n == 0 || (n < s.size() && IsIdentChar(s[n]))) return std::nullopt;
  s.remove_prefix(n);
  return value;
}

}  // namespace

// Both "#define TOPIC_A 42" and "TOPIC_A = 42;" give the topic TOPIC_A with context 42. What
// follows the number, such as a semicolon, a carriage return or a comment after a blank, is not
// looked at. Lines of another shape are skipped without an error.
std::vector<THelpTopic> ParseHelpTopics(std::string_view text) {
  std::vector<THelpTopic> topics;
  for (const std::string& raw : foundation::SplitTheString(text, '\n')) {
    std::string_view s = SkipBlanks(raw);
    if (!s.empty() && s.front() == '#') {
      s.remove_prefix(1);
      s = SkipBlanks(s);
      // Other directives, such as #ifdef, end here; the word must be "define" in lower case.
      if (TakeIdent(s) != "define") continue;
      s = SkipBlanks(s);
      const std::string_view name = TakeIdent(s);
      s = SkipBlanks(s);
      const auto value = TakeNumber(s);
      if (!name.empty() && value) topics.push_back({std::string(name), *value});
      continue;
    }
    const std::string_view name = TakeIdent(s);
    s = SkipBlanks(s);
    if (name.empty() || s.empty() || s.front() != '=') continue;
    s = SkipBlanks(s.substr(1));
    const auto value = TakeNumber(s);
    if (value) topics.push_back({std::string(name), *value});
  }
  return topics;
}

void THelpReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  if (forms_.HasFormFiles()) FillSectionIndexOfKind(lines, kKind);
}

std::string THelpReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void THelpReport::CollectHelpContexts() {
  HelpLines.clear();
  HelpValues.clear();
  for (const TDfmObject* o : forms_.All()) {
    // A context of 0 counts as not set.
    if (o->HelpContext == 0 || !forms_.IsInReportedModule(o)) continue;
    const std::string module = forms_.ModuleName(o);
    const std::string name = ObjectName(o);
    const std::string context = std::to_string(o->HelpContext);
    // The third sort field must stay the bare number, because WriteTopicSections turns
    // SortFields[2] back into an integer.
    HelpLines.push_back({module,
                         module + "." + name + ".HelpContext = " + context,
                         {{"name", name}, {"helpcontext", context}},
                         {module, name, context}});
    HelpValues.push_back(o->HelpContext);
  }
  SortUniqueLines(HelpLines);
}

void THelpReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kKind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  StartSectionTime();
  CollectHelpContexts();
  WriteFormLinesSection(*this, Project, 1, GetSectionTitle(1), HelpLines, HideZeroItems, false, SectionTimeLine());
  if (!HelpLines.empty() || (!HideZeroItems && options::SectionInSet(SectionSet, 1))) SectionWritten = true;
  WriteTopicSections();
  WriteNoneWhenNothingWritten();
}

// Writes the heading and the reason in place of a table. The hits are recorded as kNotWritten, not
// 0, so that an unexamined section does not pass for one without findings.
void THelpReport::WriteTopicSectionNotExamined(int section, int reason) {
  if (IsCancelled() || !options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kKind, section, -1);
    return;
  }
  if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
  BeginSection(kKind, section, GetSectionTitle(section));
  WriteNotExamined(reason);
  SectionWritten = true;
  EndSection();
}

void THelpReport::WriteTopicSections() {
  // The include file is read only if section 2 or 3 is selected. Otherwise reason stays 0,
  // HelpTopics stays empty and the loop at the end still runs for both sections.
  const bool wanted = options::SectionInSet(SectionSet, 2) || options::SectionInSet(SectionSet, 3);
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const std::string path = opts ? opts->Options().HelpReportIncludePath : std::string();
  int reason = 0;
  // Cleared before the attempt, so topics of an earlier run do not survive a failed load.
  HelpTopics.clear();
  if (wanted && path.empty()) {
    reason = Code(framework::TNotExaminedReason::kHelpFileNotSet);
  } else if (wanted) {
    // A relative path is the project's: next to its main file.
    const std::string full = foundation::CombinePathCanonical(foundation::ExtractFileDir(MainFile_),
                                                              foundation::NormalizePath(path));
    const std::optional<std::string> found = foundation::FindFileCaseInsensitive(full);
    try {
      // Thrown so that a file that is not found takes the same way out as one whose reading fails
      // with this exception.
      if (!found) throw foundation::EOwnHandledError("Cannot open file " + full);
      HelpTopics = ParseHelpTopics(foundation::ReadTextFile(*found).text);
    } catch (const foundation::EOwnHandledError&) {
      // The sections say why they were not examined; the report goes on.
      reason = Code(framework::TNotExaminedReason::kHelpFileNotLoaded);
    }
  }
  if (reason != 0) {
    WriteTopicSectionNotExamined(2, reason);
    WriteTopicSectionNotExamined(3, reason);
    return;
  }
  // Section 2: topics of the include file that no form file uses.
  std::unordered_set<std::int64_t> used(HelpValues.begin(), HelpValues.end());
  // If the file defines A = 1 and B = 2 and the forms use 2 and 3, this section lists A = 1 and
  // section 3 lists the objects with context 3. These lines have no module and no sort fields, and
  // they keep the order of the file.
  std::vector<TFormLine> unused;
  for (const THelpTopic& t : HelpTopics)
    if (!used.count(t.Context))
      unused.push_back({"", t.Name + " = " + std::to_string(t.Context),
                        {{"topic", t.Name}, {"helpcontext", std::to_string(t.Context)}},
                        {}});
  // Section 3: contexts the form files use that the include file does not define.
  std::unordered_set<std::int64_t> defined;
  for (const THelpTopic& t : HelpTopics) defined.insert(t.Context);
  // Copied from HelpLines in order, so these lines are already sorted and free of duplicates.
  std::vector<TFormLine> missing;
  for (const TFormLine& line : HelpLines)
    if (!defined.count(std::stoll(line.SortFields[2]))) missing.push_back(line);
  // The pairs hold pointers, so the line vectors are not copied into the list.
  for (auto [section, lines] : {std::pair{2, &unused}, std::pair{3, &missing}}) {
    StartSectionTime();
    WriteFormLinesSection(*this, Project, section, GetSectionTitle(section), *lines, HideZeroItems, false,
                          SectionTimeLine());
    if (options::SectionInSet(SectionSet, section) && (!lines->empty() || !HideZeroItems)) SectionWritten = true;
  }
}

}  // namespace reports
