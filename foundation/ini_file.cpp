#include "foundation/ini_file.h"

#include <algorithm>
#include <cstddef>

#include "foundation/auto_lists.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_hash.h"

namespace foundation {

TExtendedIniFile::TExtendedIniFile() = default;

TExtendedIniFile::TExtendedIniFile(std::string file_name) : file_name_(std::move(file_name)) {
  if (FileExists(file_name_)) SetText(ReadTextFile(file_name_).text);
  modified_ = false;
}

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Trim's cut, as a view into text.
std::string_view Trimmed(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  return text.substr(i, n - i);
}

// The next line of text from pos (line ends "\r\n", "\n" or "\r"); pos moves
// past its end. REQUIRES: pos < text.size().
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  pos = end;
  if (pos < text.size()) pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
  return text.substr(start, end - start);
}

}  // namespace

template <class NameOf>
std::size_t TExtendedIniFile::TNameIndex::Find(std::string_view name, const NameOf& name_of) const {
  if (slots_.empty()) return kAbsent;
  const auto hash = static_cast<std::uint32_t>(HashTextFolded(name));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position_plus_one == 0) return kAbsent;
    if (slot.hash == hash && EqualsFolded(name_of(slot.position_plus_one - 1), name))
      return slot.position_plus_one - 1;
  }
}

void TExtendedIniFile::TNameIndex::Add(std::string_view name, std::size_t position) {
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old(std::max<std::size_t>(32, 4 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.position_plus_one != 0) Insert(slot);
  }
  Insert({static_cast<std::uint32_t>(position + 1), static_cast<std::uint32_t>(HashTextFolded(name))});
  ++count_;
}

void TExtendedIniFile::TNameIndex::Insert(Slot slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slot.hash & mask;
  while (slots_[i].position_plus_one != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

void TExtendedIniFile::TNameIndex::Clear() {
  slots_.clear();
  count_ = 0;
}

void TExtendedIniFile::SetText(std::string_view text) {
  sections_.clear();
  section_index_.Clear();
  malformed_lines_.clear();
  TSection* current = nullptr;
  int line_no = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view raw = NextLine(text, pos);
    ++line_no;
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    if (line[0] == ';') {
      if (!current) current = &AddSection("");
      current->AppendComment(line);
      continue;
    }
    if (line[0] == '[' && line.back() == ']') {
      const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
      current = FindSection(name);
      if (!current) current = &AddSection(name);
      continue;
    }
    const std::size_t eq = raw.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trimmed(raw.substr(0, eq));
    if (key.empty()) {
      malformed_lines_.push_back(line_no);
      continue;
    }
    if (!current) current = &AddSection("");
    // A key repeated in a section: the first one counts, as Delphi reads it.
    if (!current->Find(key)) current->Append(key, raw.substr(eq + 1));
  }
  modified_ = true;
}

std::string TExtendedIniFile::GetText() const {
  std::size_t size = 0;
  for (const TSection& s : sections_) {
    size += s.name.size() + 4;
    size += s.key_text.size();
    for (const TLine& l : s.lines) size += l.value.size() + 2;
  }
  std::string r;
  r.reserve(size);
  for (const TSection& s : sections_) {
    if (s.name.empty() && s.lines.empty()) continue;
    if (!s.name.empty() || &s != &sections_.front()) r.append("[").append(s.name).append("]\n");
    for (const TLine& l : s.lines) {
      if (!l.comment) r.append(s.Key(l)).append("=");
      r.append(l.value).append("\n");
    }
    r += '\n';
  }
  return r;
}

TExtendedIniFile::TLine* TExtendedIniFile::TSection::Find(std::string_view ident) {
  const std::size_t i = keys.Find(ident, [this](std::size_t at) { return Key(lines[at]); });
  return i == TNameIndex::kAbsent ? nullptr : &lines[i];
}

const TExtendedIniFile::TLine* TExtendedIniFile::TSection::Find(std::string_view ident) const {
  const std::size_t i = keys.Find(ident, [this](std::size_t at) { return Key(lines[at]); });
  return i == TNameIndex::kAbsent ? nullptr : &lines[i];
}

namespace {

// Room for more elements. Files are read and written key by key, hundreds
// of keys at a time: growing four times over, from a useful start, takes a
// third of the reallocations of doubling.
template <class TBuffer>
void MakeRoom(TBuffer& buffer, std::size_t more, std::size_t first_capacity) {
  if (buffer.size() + more > buffer.capacity())
    buffer.reserve(std::max(first_capacity, 4 * (buffer.size() + more)));
}

}  // namespace

void TExtendedIniFile::TSection::AppendComment(std::string_view text) {
  MakeRoom(lines, 1, 16);
  lines.push_back({0, 0, std::string(text), true});
}

// REQUIRES: no line of the section holds key (ignoring letter case).
void TExtendedIniFile::TSection::Append(std::string_view key, std::string_view value) {
  keys.Add(key, lines.size());
  MakeRoom(lines, 1, 16);
  lines.push_back({static_cast<std::uint32_t>(key_text.size()), static_cast<std::uint32_t>(key.size()),
                   std::string(value), false});
  MakeRoom(key_text, key.size(), 256);
  key_text += key;
}

// The text of removed keys goes too.
void TExtendedIniFile::TSection::Reindex() {
  std::string text;
  text.swap(key_text);
  keys.Clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TLine& l = lines[i];
    if (l.comment) continue;
    const std::string_view key = std::string_view(text).substr(l.key_at, l.key_size);
    keys.Add(key, i);
    l.key_at = static_cast<std::uint32_t>(key_text.size());
    key_text += key;
  }
}

const TExtendedIniFile::TSection* TExtendedIniFile::FindSection(std::string_view name) const {
  const std::size_t i =
      section_index_.Find(name, [this](std::size_t at) -> std::string_view { return sections_[at].name; });
  return i == TNameIndex::kAbsent ? nullptr : &sections_[i];
}

TExtendedIniFile::TSection* TExtendedIniFile::FindSection(std::string_view name) {
  const std::size_t i =
      section_index_.Find(name, [this](std::size_t at) -> std::string_view { return sections_[at].name; });
  return i == TNameIndex::kAbsent ? nullptr : &sections_[i];
}

// REQUIRES: no section of that name (ignoring letter case) exists.
TExtendedIniFile::TSection& TExtendedIniFile::AddSection(std::string_view name) {
  section_index_.Add(name, sections_.size());
  sections_.push_back({std::string(name), {}, {}, {}});
  return sections_.back();
}

void TExtendedIniFile::ReindexSections() {
  section_index_.Clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.Add(sections_[i].name, i);
}

const TExtendedIniFile::TLine* TExtendedIniFile::FindKey(std::string_view section,
                                                         std::string_view ident) const {
  const TSection* s = FindSection(section);
  return s ? s->Find(ident) : nullptr;
}

const std::string* TExtendedIniFile::FindValue(std::string_view section, std::string_view ident) const {
  const TLine* l = FindKey(section, ident);
  return l ? &l->value : nullptr;
}

std::string TExtendedIniFile::ReadString(std::string_view section, std::string_view ident,
                                         std::string_view default_value) const {
  const TLine* l = FindKey(section, ident);
  return l ? l->value : std::string(default_value);
}

void TExtendedIniFile::WriteString(std::string_view section, std::string_view ident,
                                   std::string_view value) {
  TSection* s = FindSection(section);
  if (!s) s = &AddSection(section);
  if (TLine* l = s->Find(ident)) {
    if (l->value != value) {
      l->value = value;
      modified_ = true;
    }
    return;
  }
  s->Append(ident, value);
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
      if (!l.comment) keys.emplace_back(s->Key(l));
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
      if (!l.comment) lines.push_back(std::string(s->Key(l)) + "=" + l.value);
  return lines;
}

void TExtendedIniFile::EraseSection(std::string_view section) {
  const TSection* s = FindSection(section);
  if (!s) return;
  sections_.erase(sections_.begin() + (s - sections_.data()));
  ReindexSections();
  modified_ = true;
}

void TExtendedIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  TSection* s = FindSection(section);
  if (!s) return;
  const TLine* l = s->Find(ident);
  if (!l) return;
  s->lines.erase(s->lines.begin() + (l - s->lines.data()));
  s->Reindex();
  modified_ = true;
}

void TExtendedIniFile::Clear() {
  if (sections_.empty()) return;
  sections_.clear();
  section_index_.Clear();
  modified_ = true;
}

void TExtendedIniFile::UpdateFile() {
  if (!modified_) return;
  WriteFileAtomic(file_name_, GetText());
  modified_ = false;
}

}  // namespace foundation
