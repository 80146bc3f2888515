/*
 * Moves typed option fields to and from an INI file and rewrites such files while keeping their
 * other content. TOptionReader rejects malformed values with an error naming the key, section and
 * file, and TOptionWriter offers calls of the same names, so one visitor can drive either. Lists
 * are numbered keys from 1, read up to the first gap, so entries left behind by a longer list
 * would be read as part of a shorter one unless deleted. An update takes the INI from
 * OptionFileToRewrite, changes it and passes it to WriteIniIfChanged.
 */
#include "options/option_io.h"

#include <algorithm>
#include <charconv>

#include "foundation/file_replace.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "options/compiler_targets.h"
#include "options/options_error.h"

namespace options {
namespace {

// Any nonzero integer is true, so "2" reads as true; besides numbers only the two words are
// accepted. value stays unchanged on failure.
bool ParseBool(std::string_view text, bool& value) {
  const std::string t = foundation::Trim(text);
  std::int64_t n = 0;
  if (foundation::TryStrToInt64(t, n)) {
    value = n != 0;
    return true;
  }
  if (!foundation::SameText(t, "true") && !foundation::SameText(t, "false")) return false;
  value = foundation::SameText(t, "true");
  return true;
}

// A leading "$" marks hexadecimal: "$1F" gives 31, and "$" alone is refused. from_chars reports
// overflow through ec, and ptr == e rejects trailing text. For "12x" value already holds 12 when
// false is returned, so use it only on success.
bool ParseUnsigned64(std::string_view text, std::uint64_t& value) {
  const std::string t = foundation::Trim(text);
  if (t.empty()) return false;
  const bool hex = t[0] == '$';
  const char* b = t.data() + (hex ? 1 : 0);
  const char* e = t.data() + t.size();
  if (b == e) return false;
  auto [ptr, ec] = std::from_chars(b, e, value, hex ? 16 : 10);
  return ec == std::errc() && ptr == e;
}

// all_of is true for an empty range, so an empty value counts as blank.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

// A missing key reads as "": both leave the field as it is.
std::string_view TOptionReader::Value(std::string_view section, std::string_view key) const {
  // The returned view points at the string found in ini_, so ini_ must not change while the view
  // is in use.
  const std::string* v = ini_.FindValue(section, key);
  return v ? std::string_view(*v) : std::string_view();
}

void TOptionReader::Fail(std::string_view section, std::string_view key, std::string_view value,
                         std::string_view expected) const {
  throw OwnError("Invalid value \"" + std::string(value) + "\" of key \"" + std::string(key) +
                 "\" in section [" + std::string(section) + "] of \"" + file_name_ + "\": expected " +
                 std::string(expected));
}

void TOptionReader::Bool(std::string_view section, std::string_view key, bool& field) const {
  const std::string_view v = Value(section, key);
  if (IsBlank(v)) return;  // absent or empty: the default
  if (!ParseBool(v, field)) Fail(section, key, v, "0 or 1");
}

void TOptionReader::Int(std::string_view section, std::string_view key, int& field, int min,
                        int max) const {
  const std::string_view v = Value(section, key);
  if (IsBlank(v)) return;
  int n = 0;
  // Parsed into a local first, so field keeps its old value when Fail throws.
  if (!foundation::TryStrToInt(v, n) || n < min || n > max)
    Fail(section, key, v, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
  field = n;
}

void TOptionReader::Byte(std::string_view section, std::string_view key, std::uint8_t& field, int min,
                         int max) const {
  // Starts from the present value, so a blank key writes the same number back. The caller's range
  // must lie within 0 to 255, or the cast would wrap: 256 would become 0.
  int n = field;
  Int(section, key, n, min, max);
  field = static_cast<std::uint8_t>(n);
}

void TOptionReader::Target(std::string_view section, std::string_view key, std::uint8_t& field) const {
  const std::string_view v = Value(section, key);
  if (IsBlank(v)) return;
  int n = 0;
  if (!foundation::TryStrToInt(v, n) || !IsValidCompilerTarget(n))
    throw OwnError("Invalid compiler target \"" + foundation::Trim(v) + "\" (key \"" + std::string(key) +
                   "\" in section [" + std::string(section) + "]) in \"" + file_name_ +
                   "\": targets are 0 to 106");
  field = static_cast<std::uint8_t>(n);
}

void TOptionReader::Set(std::string_view section, std::string_view key, std::uint64_t& field) const {
  const std::string_view v = Value(section, key);
  if (IsBlank(v)) return;
  // A negative number (-1) is every section: the way a user asks for all
  // without writing 18446744073709551615.
  const std::string t = foundation::Trim(v);
  // Any minus sign with digits counts, "-7" as well as "-1". The size test matters because all_of
  // is true for an empty range, and a lone "-" would otherwise select every section; it goes on to
  // ParseUnsigned64 and fails there.
  if (t.size() > 1 && t[0] == '-' &&
      std::all_of(t.begin() + 1, t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    field = ~std::uint64_t{0};
    return;
  }
  if (!ParseUnsigned64(v, field)) Fail(section, key, v, "a 64-bit section set or -1 for every section");
}

// Unlike the numeric readers, this takes over an empty value if the key is present, so a text with
// a default can be stored as empty.
void TOptionReader::Str(std::string_view section, std::string_view key, std::string& field) const {
  if (const std::string* v = ini_.FindValue(section, key)) field = *v;
}

// Clears first, so an absent list comes back empty. The first missing number ends the reading:
// with keys 1, 2 and 4 present, 4 is never reached.
void TOptionReader::List(std::string_view section, std::string_view key, foundation::TAutoStringList& list,
                         bool stop_at_empty) const {
  list.Clear();
  for (int i = 1;; ++i) {
    const std::string k = std::string(key) + std::to_string(i);
    const std::string* v = ini_.FindValue(section, k);
    if (!v || (stop_at_empty && v->empty())) return;
    list.Add(*v);
  }
}

// Tells a list that was never stored from one stored as empty. Without key 1 the defaults stay; a
// lone empty key 1 stands for no entries, so a list of a single empty string also reads back as
// empty.
void TOptionReader::DefaultedList(std::string_view section, std::string_view key,
                                  foundation::IAutoStringList& list) const {
  const std::string* first = ini_.FindValue(section, std::string(key) + "1");
  if (!first) return;
  List(section, key, *list);
  if (list->GetCount() == 1 && list->GetString(0).empty()) list->Clear();
}

void TOptionWriter::DefaultedList(std::string_view section, std::string_view key,
                                  const foundation::IAutoStringList& list) const {
  if (list->GetCount() == 0)
    ini_.WriteString(section, std::string(key) + "1", "");
  else
    List(section, key, *list);
}

void TOptionWriter::Bool(std::string_view section, std::string_view key, const bool& field) const {
  ini_.WriteBool(section, key, field);
}
// The two unnamed parameters match the reader's min and max, so that a visitor can call either
// class; no range is checked on writing.
void TOptionWriter::Int(std::string_view section, std::string_view key, const int& field, int, int) const {
  ini_.WriteInteger(section, key, field);
}
void TOptionWriter::Byte(std::string_view section, std::string_view key, const std::uint8_t& field, int,
                         int) const {
  ini_.WriteInteger(section, key, field);
}
void TOptionWriter::Target(std::string_view section, std::string_view key, const std::uint8_t& field) const {
  ini_.WriteInteger(section, key, field);
}
// Written as unsigned decimal, so a set read from "-1" is stored as 18446744073709551615.
void TOptionWriter::Set(std::string_view section, std::string_view key, const std::uint64_t& field) const {
  ini_.WriteString(section, key, std::to_string(field));
}
void TOptionWriter::Str(std::string_view section, std::string_view key, const std::string& field) const {
  ini_.WriteString(section, key, field);
}
void TOptionWriter::List(std::string_view section, std::string_view key, const foundation::TAutoStringList& list,
                         bool) const {
  for (int i = 0; i < list.GetCount(); ++i)
    ini_.WriteString(section, std::string(key) + std::to_string(i + 1), list.GetString(i));
  // When five stored entries shrink to two, keys 1 and 2 are overwritten and this removes 3 to 5.
  DeleteNumberedKeysFrom(ini_, section, key, list.GetCount() + 1);
}

void DeleteNumberedKeysFrom(foundation::TExtendedIniFile& ini, std::string_view section, std::string_view key,
                            int first) {
  // The entries a longer list left behind: as far as a reader would take them.
  std::vector<std::string> stale;
  // A gap ends the search: with first 3 and keys 3, 4 and 6 present, 6 stays.
  for (int i = first;; ++i) {
    std::string k = std::string(key) + std::to_string(i);
    if (!ini.ValueExists(section, k)) break;
    stale.push_back(std::move(k));
  }
  ini.DeleteKeys(section, stale);
}

foundation::TExtendedIniFile OpenOptionFile(const std::string& file) {
  if (file.empty()) throw OwnError("No options file is named");
  // Absent keys mean defaults, so a missing file has to be refused here rather than pass for a
  // file without keys.
  if (const std::string why = foundation::NoFileReason(file, file); !why.empty()) throw OwnError(why);
  return foundation::TExtendedIniFile(file);
}

// A file that does not exist yet starts as an empty INI, where OpenOptionFile would throw.
foundation::TExtendedIniFile OptionFileToRewrite(const std::string& file) {
  if (!foundation::FileExists(file)) return foundation::TExtendedIniFile();
  foundation::TExtendedIniFile ini(file);
  ini.SetFileName(std::string());
  return ini;
}

void WriteIniIfChanged(const foundation::TExtendedIniFile& ini, const std::string& file) {
  // Each text is built with its own line ends, so a difference in line ends alone also causes a
  // write. The encoding is compared separately because equal text can be stored in different
  // bytes.
  const std::string text = ini.GetText(ini.LineEnd());
  if (foundation::FileExists(file)) {
    foundation::TExtendedIniFile old(file);
    if (old.GetText(old.LineEnd()) == text && old.Encoding() == ini.Encoding()) return;
  }
  // In the encoding the file was read in, byte-order mark and all.
  foundation::ReplaceFileContents(file, foundation::EncodeText(text, ini.Encoding()));
}

void ReadModuleSection(const std::string& file, std::string_view section, foundation::TAutoStringList& names,
                       foundation::TAutoStringList& paths) {
  names.Clear();
  paths.Clear();
  if (!foundation::FileExists(file)) return;
  const foundation::TExtendedIniFile ini(file);
  TOptionReader reader(ini, file);
  reader.List(section, "ModuleName", names);
  foundation::TAutoStringList all_paths;
  reader.List(section, "ModulePath", all_paths);
  // The names decide the length: paths is padded with "" or cut, so that one index means the same
  // module in both lists.
  for (int i = 0; i < names.GetCount(); ++i) paths.Add(i < all_paths.GetCount() ? all_paths.GetString(i) : "");
}

void WriteModuleSection(foundation::TExtendedIniFile& ini, std::string_view section,
                        const foundation::TAutoStringList& names, const foundation::TAutoStringList& paths) {
  for (int i = 0; i < names.GetCount(); ++i) {
    ini.WriteString(section, "ModuleName" + std::to_string(i + 1), names.GetString(i));
    ini.WriteString(section, "ModulePath" + std::to_string(i + 1),
                    i < paths.GetCount() ? paths.GetString(i) : std::string());
  }
}

void UpdateModuleSection(const std::string& file, std::string_view section, const foundation::TAutoStringList& names,
                         const foundation::TAutoStringList& paths) {
  foundation::TExtendedIniFile ini = OptionFileToRewrite(file);
  WriteModuleSection(ini, section, names, paths);
  DeleteNumberedKeysFrom(ini, section, "ModuleName", names.GetCount() + 1);
  // Counts from the names, not the paths, because every name was given a path key. With three
  // names and one path, starting at 2 would delete the ModulePath2 and ModulePath3 just written.
  DeleteNumberedKeysFrom(ini, section, "ModulePath", names.GetCount() + 1);
  WriteIniIfChanged(ini, file);
}

}  // namespace options
