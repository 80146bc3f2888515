#include "foundation/ini_file.h"

#include <algorithm>
#include <cstddef>

#include "foundation/auto_lists.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"

namespace foundation {

TExtendedIniFile::TExtendedIniFile() = default;

TExtendedIniFile::TExtendedIniFile(std::string file_name) : file_name_(std::move(file_name)) {
  if (FileExists(file_name_)) SetText(ReadTextFile(file_name_).text);
  modified_ = false;
}

void TExtendedIniFile::SetText(std::string_view text) {
  sections_.clear();
  section_index_.clear();
  malformed_lines_.clear();
  TSection* current = nullptr;
  int line_no = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++line_no;
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == ';') {
      if (!current) current = &AddSection("");
      current->lines.push_back({"", line, true});
      continue;
    }
    if (line[0] == '[' && line.back() == ']') {
      const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
      current = FindSection(name);
      if (!current) current = &AddSection(name);
      continue;
    }
    const std::size_t eq = raw.find('=');
    if (eq == std::string::npos) {
      malformed_lines_.push_back(line_no);
      continue;
    }
    std::string key = Trim(std::string_view(raw).substr(0, eq));
    if (key.empty()) {
      malformed_lines_.push_back(line_no);
      continue;
    }
    if (!current) current = &AddSection("");
    // A key repeated in a section: the first one counts, as Delphi reads it.
    if (!current->Find(key)) current->Append(std::move(key), raw.substr(eq + 1));
  }
  modified_ = true;
}

std::string TExtendedIniFile::GetText() const {
  std::string r;
  for (const TSection& s : sections_) {
    if (s.name.empty() && s.lines.empty()) continue;
    if (!s.name.empty() || &s != &sections_.front()) r += "[" + s.name + "]\n";
    for (const TLine& l : s.lines) r += l.comment ? l.value + "\n" : l.key + "=" + l.value + "\n";
    r += "\n";
  }
  return r;
}

TExtendedIniFile::TLine* TExtendedIniFile::TSection::Find(std::string_view ident) {
  auto it = keys.find(LowerCase(ident));
  return it == keys.end() ? nullptr : &lines[it->second];
}

const TExtendedIniFile::TLine* TExtendedIniFile::TSection::Find(std::string_view ident) const {
  auto it = keys.find(LowerCase(ident));
  return it == keys.end() ? nullptr : &lines[it->second];
}

// REQUIRES: no line of the section holds key (ignoring letter case).
void TExtendedIniFile::TSection::Append(std::string key, std::string value) {
  keys.emplace(LowerCase(key), lines.size());
  lines.push_back({std::move(key), std::move(value), false});
}

void TExtendedIniFile::TSection::Reindex() {
  keys.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].comment) keys.emplace(LowerCase(lines[i].key), i);
}

const TExtendedIniFile::TSection* TExtendedIniFile::FindSection(std::string_view name) const {
  auto it = section_index_.find(LowerCase(name));
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

TExtendedIniFile::TSection* TExtendedIniFile::FindSection(std::string_view name) {
  auto it = section_index_.find(LowerCase(name));
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

// REQUIRES: no section of that name (ignoring letter case) exists.
TExtendedIniFile::TSection& TExtendedIniFile::AddSection(std::string name) {
  section_index_.emplace(LowerCase(name), sections_.size());
  sections_.push_back({std::move(name), {}, {}});
  return sections_.back();
}

const TExtendedIniFile::TLine* TExtendedIniFile::FindKey(std::string_view section,
                                                         std::string_view ident) const {
  const TSection* s = FindSection(section);
  return s ? s->Find(ident) : nullptr;
}

std::string TExtendedIniFile::ReadString(std::string_view section, std::string_view ident,
                                         std::string_view default_value) const {
  const TLine* l = FindKey(section, ident);
  return l ? l->value : std::string(default_value);
}

void TExtendedIniFile::WriteString(std::string_view section, std::string_view ident,
                                   std::string_view value) {
  TSection* s = FindSection(section);
  if (!s) s = &AddSection(std::string(section));
  if (TLine* l = s->Find(ident)) {
    if (l->value != value) {
      l->value = value;
      modified_ = true;
    }
    return;
  }
  s->Append(std::string(ident), std::string(value));
  modified_ = true;
}

int TExtendedIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                  int default_value) const {
  const TLine* l = FindKey(section, ident);
  int v = 0;
  return l && TryStrToInt(l->value, v) ? v : default_value;
}

void TExtendedIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

std::int64_t TExtendedIniFile::ReadInt64(std::string_view section, std::string_view ident,
                                         std::int64_t default_value) const {
  const TLine* l = FindKey(section, ident);
  std::int64_t v = 0;
  return l && TryStrToInt64(l->value, v) ? v : default_value;
}

void TExtendedIniFile::WriteInt64(std::string_view section, std::string_view ident, std::int64_t value) {
  WriteString(section, ident, std::to_string(value));
}

bool TExtendedIniFile::ReadBool(std::string_view section, std::string_view ident, bool default_value) const {
  const TLine* l = FindKey(section, ident);
  if (!l) return default_value;
  std::int64_t v = 0;
  if (TryStrToInt64(l->value, v)) return v != 0;
  const std::string t = Trim(l->value);
  if (SameText(t, "true")) return true;
  if (SameText(t, "false")) return false;
  return default_value;
}

void TExtendedIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

bool TExtendedIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TExtendedIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  return FindKey(section, ident) != nullptr;
}

std::vector<std::string> TExtendedIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = FindSection(section))
    for (const TLine& l : s->lines)
      if (!l.comment) keys.push_back(l.key);
  return keys;
}

void TExtendedIniFile::ReadSection(std::string_view section, TAutoStringList& keys) const {
  keys.Clear();
  for (const std::string& k : ReadSection(section)) keys.Add(k);
}

std::vector<std::string> TExtendedIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const TSection& s : sections_)
    if (!s.name.empty()) names.push_back(s.name);
  return names;
}

std::vector<std::string> TExtendedIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> lines;
  if (const TSection* s = FindSection(section))
    for (const TLine& l : s->lines)
      if (!l.comment) lines.push_back(l.key + "=" + l.value);
  return lines;
}

void TExtendedIniFile::EraseSection(std::string_view section) {
  auto it = section_index_.find(LowerCase(section));
  if (it == section_index_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  section_index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(LowerCase(sections_[i].name), i);
  modified_ = true;
}

void TExtendedIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  TSection* s = FindSection(section);
  if (!s) return;
  auto it = s->keys.find(LowerCase(ident));
  if (it == s->keys.end()) return;
  s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->Reindex();
  modified_ = true;
}

void TExtendedIniFile::Clear() {
  if (sections_.empty()) return;
  sections_.clear();
  section_index_.clear();
  modified_ = true;
}

void TExtendedIniFile::UpdateFile() {
  if (!modified_) return;
  WriteFileAtomic(file_name_, GetText());
  modified_ = false;
}

}  // namespace foundation
