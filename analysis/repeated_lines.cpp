#include "analysis/repeated_lines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/parallel_loop.h"
#include "foundation/auto_lists.h"
#include "foundation/string_utils.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace analysis {

namespace {

bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first identifier of a text, letter case folded; empty when none leads.
std::string LeadingName(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsIdentChar(text[end])) ++end;
  return foundation::LowerCase(text.substr(0, end));
}

bool HasWord(std::string_view text, const std::string& folded_word) {
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (IsIdentChar(c)) {
      word += c;
      continue;
    }
    if (!word.empty() && foundation::LowerCase(word) == folded_word) return true;
    word.clear();
  }
  return false;
}

bool IsCode(source::TCodeLineStatus status) {
  using S = source::TCodeLineStatus;
  return status == S::stCode || status == S::stCodeSuppressed || status == S::stPartCodeSuppressed ||
         status == S::stPartComment;
}

// The line's code without a comment after it, trimmed; empty for a line
// with a string, where a comment start may be text. A view into the line:
// most lines are compared and dropped, so none is copied.
std::string_view CodePart(std::string_view line) {
  if (line.find('\'') != std::string_view::npos) return {};
  std::size_t end = std::min({line.find("//"), line.find('{'), line.find("(*"), line.size()});
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };  // as foundation::Trim
  std::size_t begin = 0;
  while (begin < end && blank(line[begin])) ++begin;
  while (end > begin && blank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// The code part of a line that may hold a repeatable assignment, empty for
// any other: a line without ":=" holds none, nor does a line equal to it.
std::string_view CandidatePart(std::string_view line) {
  return line.find(":=") == std::string_view::npos ? std::string_view{} : CodePart(line);
}

}  // namespace

bool IsRepeatableAssignment(std::string_view text) {
  const std::size_t assign = text.find(":=");
  if (assign == std::string_view::npos || text.find(":=", assign + 2) != std::string_view::npos) return false;
  // One statement: a ";" may only end the line.
  const std::size_t semicolon = text.find(';');
  if (semicolon != std::string_view::npos && semicolon + 1 != text.size()) return false;
  const std::string_view value = text.substr(assign + 2);
  if (value.find('(') != std::string_view::npos || value.find('\'') != std::string_view::npos) return false;
  const std::string target = LeadingName(text);
  return !target.empty() && !HasWord(value, target);
}

namespace {

// The repeated lines of one module, in line order.
void CollectModuleLines(const source::TSourceModuleList& modules, int index, std::vector<std::string>& out) {
  const source::TSourceModule* module = modules.GetModule(index);
  if (!module || !module->IsSourceLoaded() || !module->IsIncludedInReports()) return;
  const std::string name = modules.GetModuleName(index);
  // What is known of the line before: most lines are looked at twice, as
  // the line and as the line before the next.
  struct LineFacts {
    bool own_code;  // a code line of the module's own file
    int real_line;  // set for an own code line only
  };
  auto facts_of = [module](int line) {
    // The status first: it is the cheaper question, and a blank or comment
    // line needs no other.
    const bool own_code = IsCode(module->GetLineStatus(line)) && module->GetLineFileIndex(line) == 0;
    return LineFacts{own_code, own_code ? module->GetRealLine(line) : -1};
  };
  if (module->GetLineCount() < 2) return;
  LineFacts before_facts = facts_of(0);
  // The candidate part of the line before, when already taken.
  int previous_line = -1;
  std::string_view previous;
  for (int line = 1; line < module->GetLineCount(); ++line) {
    const LineFacts facts = facts_of(line);
    const LineFacts last = before_facts;
    before_facts = facts;
    // Code lines of the module's own file only, next to each other in it.
    if (!facts.own_code || !last.own_code || facts.real_line != last.real_line + 1) continue;
    const std::string_view text = CandidatePart(module->GetLineText(line));
    const bool before_known = previous_line == line - 1;
    const std::string_view known_before = previous;
    previous_line = line;
    previous = text;
    if (text.empty()) continue;
    const std::string_view before = before_known ? known_before : CandidatePart(module->GetLineText(line - 1));
    if (text != before || !IsRepeatableAssignment(text)) continue;
    out.push_back(name + ";" + std::to_string(facts.real_line - 1) + ";" + std::string(text));
  }
}

// Modules a piece of the parallel search: enough lines a piece to outweigh
// handing it out.
constexpr int kModulesPerPiece = 16;

}  // namespace

void CollectRepeatedLines(const source::TSourceModuleList& modules, foundation::TAutoStringList& lines, int threads) {
  // The modules only read their lines; each piece keeps its finds, which go
  // into the list in module order as a walk on one thread adds them.
  const int count = modules.GetCount();
  const int pieces = (count + kModulesPerPiece - 1) / kModulesPerPiece;
  std::vector<std::vector<std::string>> found(static_cast<std::size_t>(std::max(pieces, 0)));
  ParallelFor(pieces, threads, [&](int piece, TLoopState&) {
    const int end = std::min(count, (piece + 1) * kModulesPerPiece);
    for (int index = piece * kModulesPerPiece; index < end; ++index)
      CollectModuleLines(modules, index, found[static_cast<std::size_t>(piece)]);
  });
  for (const std::vector<std::string>& piece : found)
    for (const std::string& line : piece) lines.Add(line);
}

}  // namespace analysis
