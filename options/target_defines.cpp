/*
 * Turns the embedded table of compiler targets into rows that are looked up by target id.
 * ParseTargetDefines reads the text line by line and stops with an exception at the first row that
 * breaks a rule. Because it insists that ids count up from 0 and that the number of rows is right,
 * GetTargetDefines can use the id as an index without a search.
 */
#include "options/target_defines.h"

#include <charconv>

#include "embedded/OptionsData.h"
#include "options/compiler_targets.h"
#include "options/options_error.h"
#include "foundation/string_utils.h"

namespace options {
namespace {

constexpr std::string_view kDefinesFile = "target_defines.txt";

// Only the space character separates words, and runs of spaces give no empty words: " ver150
// mswindows " becomes VER150 and MSWINDOWS.
std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(foundation::UpperCase(text.substr(start, i - start)));
  }
  return words;
}

// The number must fill the whole trimmed field: "18.5" passes, while "18.5x" stops from_chars
// before the x and fails. Empty and negative fields fail too; 0 passes and means that the constant
// does not exist.
bool ParseVersion(std::string_view text, double& value) {
  const std::string t = foundation::Trim(text);
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return !t.empty() && ec == std::errc() && ptr == t.data() + t.size() && value >= 0;
}

[[noreturn]] void BadRow(std::string_view file_name, int line, const std::string& what) {
  throw OwnError(std::string(file_name) + "(" + std::to_string(line) + "): " + what);
}

}  // namespace

bool TargetDefines::Defines(std::string_view symbol) const {
  for (const std::string& s : symbols)
    if (foundation::SameText(s, symbol)) return true;
  return false;
}

std::vector<TargetDefines> ParseTargetDefines(std::string_view text, std::string_view file_name) {
  std::vector<TargetDefines> rows;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a line feed ends with the text; pos then lands beyond the size and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines have been counted already, so error messages show the line as an editor does.
    // A "#" marks a comment only in the first column.
    if (foundation::Trim(line).empty() || line.front() == '#') continue;

    const std::vector<std::string> fields = foundation::SplitTheString(line, '|');
    if (fields.size() != 6) BadRow(file_name, line_no, "expected 6 fields separated by \"|\"");

    TargetDefines row;
    const std::string id_text = foundation::Trim(fields[0]);
    auto [ptr, ec] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), row.target);
    if (ec != std::errc() || ptr != id_text.data() + id_text.size())
      BadRow(file_name, line_no, "target id \"" + id_text + "\" is not a number");
    // One comparison catches gaps, duplicates and wrong order: after rows 0, 1 and 2, a second row
    // 2 gives "expected target 3, found 2".
    if (row.target != static_cast<int>(rows.size()))
      BadRow(file_name, line_no, "expected target " + std::to_string(rows.size()) + ", found " + id_text);
    if (!IsValidCompilerTarget(row.target))
      BadRow(file_name, line_no, "target " + id_text + " is outside 0..106");
    if (foundation::Trim(fields[1]) != GetCompilerTargetName(row.target))
      BadRow(file_name, line_no, "name \"" + foundation::Trim(fields[1]) + "\" is not the name of target " + id_text);
    row.symbols = SplitBlanks(fields[2]);
    if (row.symbols.empty()) BadRow(file_name, line_no, "no VER symbol");
    if (!ParseVersion(fields[3], row.compiler_version))
      BadRow(file_name, line_no, "CompilerVersion \"" + fields[3] + "\" is not a number");
    if (!ParseVersion(fields[4], row.rtl_version))
      BadRow(file_name, line_no, "RTLVersion \"" + fields[4] + "\" is not a number");
    // Appended last to keep the VER symbols in front. Unlike that field, this one may be empty.
    for (std::string& sym : SplitBlanks(fields[5])) row.symbols.push_back(std::move(sym));
    rows.push_back(std::move(row));
  }
  if (rows.size() != static_cast<std::size_t>(kCompilerTargetCount))
    BadRow(file_name, line_no, "expected " + std::to_string(kCompilerTargetCount) + " targets, found " +
                                   std::to_string(rows.size()));
  return rows;
}

const TargetDefines& GetTargetDefines(int target) {
  // Initialised by the first call. If the parse throws, the table stays uninitialised and the next
  // call tries again.
  static const std::vector<TargetDefines> table =
      ParseTargetDefines(OptionsDataFind(kDefinesFile), kDefinesFile);
  static const TargetDefines none;
  return IsValidCompilerTarget(target) ? table[static_cast<std::size_t>(target)] : none;
}

}  // namespace options
