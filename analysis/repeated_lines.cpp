#include "analysis/repeated_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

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

// The line's code without a comment after it, trimmed as Delphi's Trim
// does; empty for a line with a string, where a comment start may be text.
std::string_view CodePart(std::string_view line) {
  if (line.find('\'') != std::string_view::npos) return {};
  std::string_view code = line.substr(0, std::min({line.find("//"), line.find('{'), line.find("(*")}));
  while (!code.empty() && static_cast<unsigned char>(code.front()) <= ' ') code.remove_prefix(1);
  while (!code.empty() && static_cast<unsigned char>(code.back()) <= ' ') code.remove_suffix(1);
  return code;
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

void CollectRepeatedLines(const source::TSourceModuleList& modules, foundation::TAutoStringList& lines) {
  for (int index = 0; index < modules.GetCount(); ++index) {
    const source::TSourceModule* module = modules.GetModule(index);
    if (!module || !module->IsSourceLoaded() || !module->IsIncludedInReports()) continue;
    const std::string name = modules.GetModuleName(index);
    // The code part of the line before, empty unless it is a code line of
    // the own file; each line is read once.
    std::string_view before;
    for (int line = 0; line < module->GetLineCount(); ++line) {
      const bool own_code = module->GetLineFileIndex(line) == 0 && IsCode(module->GetLineStatus(line));
      const std::string_view text = own_code ? CodePart(module->GetLineText(line)) : std::string_view();
      // Lines of the module's own file only, next to each other in it.
      const bool repeated = !text.empty() && text == before &&
                            module->GetRealLine(line) == module->GetRealLine(line - 1) + 1 &&
                            IsRepeatableAssignment(text);
      if (repeated) lines.Add(name + ";" + std::to_string(module->GetRealLine(line) - 1) + ";" + std::string(text));
      before = text;
    }
  }
}

}  // namespace analysis
