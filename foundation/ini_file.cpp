#include "foundation/ini_file.h"

#include <algorithm>
#include <cstddef>

#include "foundation/auto_lists.h"
#include "foundation/file_replace.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_hash.h"

namespace foundation {

TExtendedIniFile::TExtendedIniFile() = default;

TExtendedIniFile::TExtendedIniFile(std::string file_name) : file_name_(std::move(file_name)) {
  if (FileExists(file_name_)) {
    TDecodedText text = ReadTextFile(file_name_);
    SetText(text.text);
    encoding_ = text.encoding;
  }
  modified_ = false;
}

namespace {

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
  const std::size_t first_end = text.find_first_of("\r\n");
  line_end_ = first_end == std::string_view::npos ? "\n"
              : text[first_end] == '\n'           ? "\n"
              : text.substr(first_end, 2) == "\r\n" ? "\r\n"
                                                   : "\r";
  TSection* current = nullptr;
  int line_no = 0;
  // What the program does not read stays as the user wrote it.
  const auto add_read = [this](std::string_view name) -> TSection& {
    TSection& section = AddSection(name);
    section.read = true;
    return section;
  };
  const auto keep = [&](std::string_view raw) {
    if (!current) current = &add_read("");
    current->AppendVerbatim(raw);
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view raw = NextLine(text, pos);
    ++line_no;
    const std::string_view line = TrimView(raw);
    if (line.empty() || line[0] == ';') {
      keep(raw);
      continue;
    }
    if (line[0] == '[' && line.back() == ']') {
      const std::string_view name = TrimView(line.substr(1, line.size() - 2));
      if (FindSection(name)) {
        // Read once, as Delphi reads it (the first of the name counts); kept
        // in its place, outside the index.
        sections_.emplace_back().name = std::string(name);
        current = &sections_.back();
        current->read = true;
        current->repeat = true;
      } else {
        current = &add_read(name);
      }
      current->header = std::string(raw);
      continue;
    }
    const std::size_t eq = raw.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : TrimView(raw.substr(0, eq));
    if (key.empty()) {
      malformed_lines_.push_back(line_no);
      keep(raw);
      continue;
    }
    if (!current) current = &add_read("");
    // A key repeated in a section: the first one counts, as Delphi reads it.
    if (!current->Find(key))
      current->Append(key, raw.substr(eq + 1));
    else
      current->AppendVerbatim(raw);
  }
  modified_ = true;
}

std::string TExtendedIniFile::GetText(std::string_view line_end) const {
  std::size_t size = 0;
  for (const TSection& s : sections_) {
    size += s.name.size() + 2 + 2 * line_end.size();
    size += s.key_text.size();
    for (const TLine& l : s.lines) size += l.value.size() + 1 + line_end.size();
  }
  std::string r;
  r.reserve(size);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const TSection& s = sections_[i];
    if (s.name.empty() && s.lines.empty()) continue;
    if (!s.header.empty()) r.append(s.header).append(line_end);
    else if (!s.name.empty() || i != 0) r.append("[").append(s.name).append("]").append(line_end);
    for (const TLine& l : s.lines) {
      if (!l.verbatim) r.append(s.Key(l)).append("=");
      r.append(l.value).append(line_end);
    }
    // A blank line ends each section the program made, and comes before
    // one it made; a file's own sections stay as they were read.
    const bool before_new = i + 1 < sections_.size() && !sections_[i + 1].read;
    if (!s.EndsInBlankLine() && (!s.read || before_new)) r.append(line_end);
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

void TExtendedIniFile::TSection::AppendVerbatim(std::string_view text) {
  MakeRoom(lines, 1, 16);
  lines.push_back({0, 0, std::string(text), true});
}

bool TExtendedIniFile::TSection::EndsInBlankLine() const {
  return !lines.empty() && lines.back().verbatim && TrimView(lines.back().value).empty();
}

// A new key goes before the blank lines that end the section, so that it
// stays with the keys above them. REQUIRES: no line of the section holds
// key (ignoring letter case).
void TExtendedIniFile::TSection::Append(std::string_view key, std::string_view value) {
  std::size_t at = lines.size();
  while (at > 0 && lines[at - 1].verbatim && TrimView(lines[at - 1].value).empty()) --at;
  keys.Add(key, at);
  MakeRoom(lines, 1, 16);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               TLine{static_cast<std::uint32_t>(key_text.size()), static_cast<std::uint32_t>(key.size()),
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
    if (l.verbatim) continue;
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
  sections_.emplace_back().name = std::string(name);
  return sections_.back();
}

void TExtendedIniFile::ReindexSections() {
  section_index_.Clear();
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (!sections_[i].repeat) section_index_.Add(sections_[i].name, i);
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
      if (!l.verbatim) keys.emplace_back(s->Key(l));
  return keys;
}

void TExtendedIniFile::ReadSection(std::string_view section, TAutoStringList& keys) const {
  keys.Clear();
  for (const std::string& k : ReadSection(section)) keys.Add(k);
}

std::vector<std::string> TExtendedIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const TSection& s : sections_)
    if (!s.name.empty() && !s.repeat) names.push_back(s.name);
  return names;
}

std::vector<std::string> TExtendedIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> lines;
  if (const TSection* s = FindSection(section))
    for (const TLine& l : s->lines)
      if (!l.verbatim) lines.push_back(std::string(s->Key(l)) + "=" + l.value);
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

void TExtendedIniFile::DeleteKeys(std::string_view section, const std::vector<std::string>& idents) {
  TSection* s = FindSection(section);
  if (!s || idents.empty()) return;
  std::vector<bool> gone(s->lines.size());
  bool any = false;
  for (const std::string& ident : idents)
    if (const TLine* l = s->Find(ident)) {
      gone[static_cast<std::size_t>(l - s->lines.data())] = true;
      any = true;
    }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s->lines.size(); ++i) {
    if (gone[i]) continue;
    if (kept != i) s->lines[kept] = std::move(s->lines[i]);
    ++kept;
  }
  s->lines.resize(kept);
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
  ReplaceFileContents(file_name_, EncodeText(GetText(line_end_), encoding_));
  modified_ = false;
}

}  // namespace foundation
