#pragma once
// TExtendedIniFile: an INI file held in memory and written back only when it
// was modified. Sections and keys keep their order and the spelling first
// written; names compare ignoring the letter case of A-Z. A key is the text
// before the first "=" (blanks around it trimmed), the value the text after it
// as written. Every other line (comments starting with ";", blank lines,
// text that is no key, a repeated key) is kept as written, in its place, and
// a rewrite uses the line end the file was read with. Writing goes through a
// temporary file renamed over the old one (in place for a linked file), so a
// failed write never loses the previous file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_file.h"

namespace foundation {

class TAutoStringList;

class TExtendedIniFile {
 public:
  // Reads file_name when it exists (encoding detected); a missing file gives
  // an empty INI. Throws EOwnHandledError when an existing file cannot be read.
  explicit TExtendedIniFile(std::string file_name);
  // An INI file not tied to disk until SetFileName (for tests and copies).
  TExtendedIniFile();

  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }
  bool Modified() const { return modified_; }

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view default_value) const;
  // The value of a key without a copy; nullptr when absent. Valid until the
  // file next changes.
  const std::string* FindValue(std::string_view section, std::string_view ident) const;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  // Decimal or "$hex"; default_value when absent or not a number.
  int ReadInteger(std::string_view section, std::string_view ident, int default_value) const;
  void WriteInteger(std::string_view section, std::string_view ident, int value);
  std::int64_t ReadInt64(std::string_view section, std::string_view ident, std::int64_t default_value) const;
  void WriteInt64(std::string_view section, std::string_view ident, std::int64_t value);
  // An integer other than 0 is true; also "true"/"false".
  bool ReadBool(std::string_view section, std::string_view ident, bool default_value) const;
  void WriteBool(std::string_view section, std::string_view ident, bool value);  // "1" / "0"

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;
  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  void ReadSection(std::string_view section, TAutoStringList& keys) const;
  std::vector<std::string> ReadSections() const;
  // "key=value" lines of a section.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view ident);
  void Clear();

  // The whole file as text, with "\n" or the given line ends, and its
  // replacement.
  std::string GetText(std::string_view line_end = "\n") const;
  void SetText(std::string_view text);
  // The line end of the text read: its first one, "\n" when it has none.
  const std::string& LineEnd() const { return line_end_; }
  // The encoding of the file read (its byte-order mark included), which a
  // rewrite keeps; UTF-8 without a mark for a new file.
  TTextEncoding Encoding() const { return encoding_; }
  // Lines that are neither a section header, a comment nor "key=value"
  // (1-based line numbers); a rewrite keeps them as written.
  const std::vector<int>& MalformedLines() const { return malformed_lines_; }
  // Deletes the keys of a section that are named, all in one pass.
  void DeleteKeys(std::string_view section, const std::vector<std::string>& idents);

  // Writes the file when modified (then clears the flag). Throws
  // EOwnHandledError when it cannot; the old file stays intact.
  void UpdateFile();

 private:
  struct TLine {
    std::uint32_t key_at = 0, key_size = 0;  // in the section's key_text; empty for a verbatim line
    std::string value;                       // or the whole line as read
    bool verbatim = false;                   // a line that is no key of the section
  };
  // Positions of named entries, found by name ignoring the case of A-Z. It
  // holds positions and hashes only, the names stay with their entries, so
  // adding and finding allocate nothing beyond the table's growth: option
  // files are read and written key by key, hundreds of keys at a time.
  class TNameIndex {
   public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    // name_of(position) is the name of the entry at position.
    template <class NameOf>
    std::size_t Find(std::string_view name, const NameOf& name_of) const;
    // REQUIRES: no entry of that name (ignoring letter case) was added.
    void Add(std::string_view name, std::size_t position);
    void Clear();

   private:
    struct Slot {
      std::uint32_t position_plus_one = 0;  // 0: empty
      std::uint32_t hash = 0;
    };
    void Insert(Slot slot);
    std::vector<Slot> slots_;  // open addressing; a power of two, at most half full
    std::size_t count_ = 0;
  };
  // Keys are found through an index, so a section of many keys (a module
  // list of thousands of units) reads and writes in linear time. Their text
  // is kept in one buffer: most keys are too long for a string's own
  // storage, and an allocation per key was most of the cost of reading and
  // writing option files.
  struct TSection {
    std::string name;
    std::vector<TLine> lines;
    std::string key_text;  // the keys of the lines, one after another
    TNameIndex keys;       // the key lines
    bool read = false;     // read from the file's text, not made by a write
    // The header line as read ("[ General ]"), written back as it was; empty
    // for a section a write made.
    std::string header;
    // A header met again further down: its lines stay in their place as
    // read, and only the first section of the name is read or written.
    bool repeat = false;
    std::string_view Key(const TLine& line) const {
      return std::string_view(key_text).substr(line.key_at, line.key_size);
    }
    TLine* Find(std::string_view ident);
    const TLine* Find(std::string_view ident) const;
    void AppendVerbatim(std::string_view text);
    bool EndsInBlankLine() const;
    void Append(std::string_view key, std::string_view value);
    void Reindex();  // after lines were removed
  };
  const TSection* FindSection(std::string_view name) const;
  TSection* FindSection(std::string_view name);
  TSection& AddSection(std::string_view name);
  void ReindexSections();
  const TLine* FindKey(std::string_view section, std::string_view ident) const;

  std::string file_name_;
  std::vector<TSection> sections_;  // section "" holds lines before the first header
  TNameIndex section_index_;  // positions in sections_
  std::vector<int> malformed_lines_;
  std::string line_end_ = "\n";
  TTextEncoding encoding_ = TTextEncoding::kUtf8;
  bool modified_ = false;
};

}  // namespace foundation
