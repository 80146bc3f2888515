#include "cmdline/limit_checker.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "foundation/exceptions.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"

namespace cmdline {

namespace {

// Strict decimal: an optional sign and digits, blanks around allowed.
bool ParseLimit(std::string_view text, int& value) {
  const std::string trimmed = foundation::Trim(text);
  std::string_view digits = trimmed;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A name counts only as a section code of a kind that keeps hit counts
// (Contents and Status count nothing): any other name would never be checked.
bool IsCheckedSectionCode(std::string_view name) {
  const std::optional<options::SectionRef> ref = options::ParseReportSectionCode(name);
  return ref && ref->section != options::kWholeReport && ref->kind > options::Code(options::TReportKind::kStatus);
}

// A section whose count is no number of findings (the Totals figures, the
// Complexity table) is never compared with a limit.
bool CountsFindings(std::string_view name) {
  const std::optional<options::SectionRef> ref = options::ParseReportSectionCode(name);
  return ref && options::HitsUsed(ref->kind, ref->section);
}

// A line without "=" that begins with a section code and then a number
// ("WARN5 0", "WARN5: 0") is a limit written wrongly, not a comment: taken
// as a comment it would let a build gate pass whatever the section finds.
// Any report code with a number counts, so that a section number out of
// range is told too. Returns the code, or "" for a comment.
std::string LimitWithoutEquals(std::string_view line) {
  const std::string text = foundation::Trim(line);
  const auto digit_at = [&text](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  constexpr std::size_t kCodeLetters = 4;
  if (text.size() <= kCodeLetters || !options::ReportCodeToKind(std::string_view(text).substr(0, kCodeLetters)) ||
      !digit_at(kCodeLetters))
    return {};
  std::size_t at = kCodeLetters;
  while (digit_at(at)) ++at;
  if (at < text.size() && (std::isalpha(static_cast<unsigned char>(text[at])) || text[at] == '_')) return {};
  const std::string code = text.substr(0, at);
  // Blanks and punctuation may stand between the code and the number.
  while (at < text.size() && !std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
  return digit_at(at) ? code : std::string();
}

std::string WhereText(const std::string& file_name, std::size_t line) {
  return " in line " + std::to_string(line) + " of \"" + file_name + "\"";
}

}  // namespace

void TLimitChecker::LoadFromFile(const std::string& path) {
  file_name_ = path;
  LoadFromText(foundation::ReadTextFile(path).text, path);
}

void TLimitChecker::LoadFromText(std::string_view text, const std::string& file_name) {
  const std::vector<std::string> lines = foundation::SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      if (const std::string code = LimitWithoutEquals(line); !code.empty())
        throw foundation::EOwnHandledError("Limit without \"=\"" + WhereText(file_name, i + 1) + ": \"" +
                                           foundation::Trim(line) + "\"; write it as " + code +
                                           "=n (a comment line must not begin with a section code and a number)");
      continue;
    }
    // Blanks around "=" are no part of the name, as in any INI file.
    const std::string name = foundation::Trim(std::string_view(line).substr(0, eq));
    if (!IsCheckedSectionCode(name))
      throw foundation::EOwnHandledError("Unknown report section \"" + name + "\"" + WhereText(file_name, i + 1) +
                                         ": expected a section code such as WARN5");
    if (!CountsFindings(name))
      throw foundation::EOwnHandledError("Limit on \"" + name + "\"" + WhereText(file_name, i + 1) +
                                         ": that section counts no findings, so the limit could never fail");
    int limit = 0;
    if (!ParseLimit(std::string_view(line).substr(eq + 1), limit))
      throw foundation::EOwnHandledError("Invalid limit \"" + line.substr(eq + 1) + "\" of \"" + name + "\"" +
                                         WhereText(file_name, i + 1) + ": expected a whole number");
    if (limit < 0)
      throw foundation::EOwnHandledError("Invalid limit \"" + line.substr(eq + 1) + "\" of \"" + name + "\"" +
                                         WhereText(file_name, i + 1) + ": expected 0 or more");
    if (limits_.ContainsKey(name)) {
      std::string first;
      for (const TEntry& entry : entries_)
        if (foundation::CompareText(entry.name, name) == 0) first = " (given before" + WhereText(entry.file, entry.line) + ")";
      throw foundation::EOwnHandledError("Duplicate node added to hash table: \"" + name + "\"" +
                                         WhereText(file_name, i + 1) + first);
    }
    limits_.Add(name, limit);
    entries_.push_back({name, file_name, i + 1});
    loaded_ = true;
  }
}

bool TLimitChecker::FindLimit(std::string_view code, int& limit) {
  const int* found = limits_.Find(code);
  if (!found) return false;
  limit = *found;
  return true;
}

std::string CheckLimits(TLimitChecker& limits, const TLimitCheckSource& run) {
  std::string error_text;
  if (!limits.Loaded()) return error_text;
  // Contents and Status count nothing: the counting kinds start after them.
  for (int kind = options::Code(options::TReportKind::kStatus) + 1; kind <= options::kReportKindCount; ++kind) {
    const options::TSectionSet set = run.SectionSet(kind);
    const int sections = options::SectionCountOfKind(kind);
    for (int s = 1; s <= sections && s <= options::kMaxSections; ++s) {
      if (!options::SectionInSet(set, s)) continue;
      const std::string code = options::GetReportSectionCode(kind, s);
      int limit = 0;
      if (!limits.FindLimit(code, limit)) continue;
      if (run.NotExamined)
        if (const std::string why = run.NotExamined(kind, s); !why.empty()) {
          error_text += "\n" + code + ": limit " + std::to_string(limit) + " not checked, the section was " + why;
          continue;
        }
      const int hits = run.Hits(kind, s);
      if (hits < 0 || hits <= limit) continue;
      error_text += "\n" + code + ": max " + std::to_string(limit) + " expected, was " + std::to_string(hits);
    }
  }
  return error_text;
}

void CheckLimitsExamined(const TLimitChecker& limits,
                         const std::function<options::TSectionSet(int kind)>& section_set,
                         const std::function<std::string(int kind, int section)>& not_examined) {
  for (const TLimitChecker::TEntry& entry : limits.Entries()) {
    const std::optional<options::SectionRef> ref = options::ParseReportSectionCode(entry.name);
    if (!ref) continue;
    std::string why;
    if (!options::SectionInSet(section_set(ref->kind), ref->section))
      why = "the " + options::ReportNameOfKind(ref->kind) + " report or the section is switched off";
    else if (not_examined)
      if (const std::string reason = not_examined(ref->kind, ref->section); !reason.empty())
        why = "not examined " + reason;
    if (why.empty()) continue;
    throw foundation::EOwnHandledError("Limit on \"" + entry.name + "\"" + WhereText(entry.file, entry.line) +
                                       ": this run does not examine that section (" + why +
                                       "), so the limit could never fail");
  }
}

}  // namespace cmdline
