// Typed reading and writing of option keys in an INI file. Each option record
// lists its keys once, in a Visit function over an IO object; the reader,
// the writer (and, through the written text, the comparison of two records)
// all use that one list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/auto_lists.h"
#include "foundation/ini_file.h"

namespace options {

// Reads keys into fields. A missing key (or an empty number or flag) leaves
// the field as it is (its default). A value of the wrong form raises EOwnHandledError naming the
// file, the section and the key.
class TOptionReader {
 public:
  TOptionReader(const foundation::TExtendedIniFile& ini, std::string file_name)
      : ini_(ini), file_name_(std::move(file_name)) {}

  void Bool(std::string_view section, std::string_view key, bool& field) const;
  void Int(std::string_view section, std::string_view key, int& field, int min, int max) const;
  void Byte(std::string_view section, std::string_view key, std::uint8_t& field, int min, int max) const;
  void Set(std::string_view section, std::string_view key, std::uint64_t& field) const;
  void Str(std::string_view section, std::string_view key, std::string& field) const;
  // key1, key2 ... up to the first missing key (or, with stop_at_empty, the
  // first empty value). The list is cleared first.
  void List(std::string_view section, std::string_view key, foundation::TAutoStringList& list,
            bool stop_at_empty = false) const;
  void List(std::string_view section, std::string_view key, foundation::IAutoStringList& list) const {
    List(section, key, *list);
  }
  // A list whose default is not empty: without key1 the list keeps what it
  // holds (a hand-written file that leaves it out gets the defaults); a
  // single empty key1 is the empty list.
  void DefaultedList(std::string_view section, std::string_view key, foundation::IAutoStringList& list) const;
  // The compiler target: 0..106, anything else is an error naming the value.
  void Target(std::string_view section, std::string_view key, std::uint8_t& field) const;

  [[noreturn]] void Fail(std::string_view section, std::string_view key, std::string_view value,
                         std::string_view expected) const;
  const foundation::TExtendedIniFile& Ini() const { return ini_; }
  const std::string& FileName() const { return file_name_; }

 private:
  std::string_view Value(std::string_view section, std::string_view key) const;
  const foundation::TExtendedIniFile& ini_;
  std::string file_name_;
};

// Writes fields as keys: booleans "1"/"0", integers and sets in decimal, and
// every entry of a list (no cap).
class TOptionWriter {
 public:
  explicit TOptionWriter(foundation::TExtendedIniFile& ini) : ini_(ini) {}

  void Bool(std::string_view section, std::string_view key, const bool& field) const;
  void Int(std::string_view section, std::string_view key, const int& field, int, int) const;
  void Byte(std::string_view section, std::string_view key, const std::uint8_t& field, int, int) const;
  void Set(std::string_view section, std::string_view key, const std::uint64_t& field) const;
  void Str(std::string_view section, std::string_view key, const std::string& field) const;
  void List(std::string_view section, std::string_view key, const foundation::TAutoStringList& list,
            bool = false) const;
  void List(std::string_view section, std::string_view key, const foundation::IAutoStringList& list) const {
    List(section, key, *list);
  }
  // An empty list is written as an empty key1, which tells it from a list
  // left out (see TOptionReader::DefaultedList).
  void DefaultedList(std::string_view section, std::string_view key, const foundation::IAutoStringList& list) const;
  void Target(std::string_view section, std::string_view key, const std::uint8_t& field) const;

 private:
  foundation::TExtendedIniFile& ini_;
};

// Opens an existing option file for reading: a missing file is an error
// ("Cannot find ..."), an unreadable one too.
foundation::TExtendedIniFile OpenOptionFile(const std::string& file);

// Writes ini's text to `file` through a temporary file, but only when it
// differs from what the file holds now (compared as INI text).
void WriteIniIfChanged(const foundation::TExtendedIniFile& ini, const std::string& file);

// A module list: ModuleName<n> and ModulePath<n> from 1 in one section.
// Reading a missing file gives empty lists; the path list is made as long as
// the name list.
void ReadModuleSection(const std::string& file, std::string_view section, foundation::TAutoStringList& names,
                       foundation::TAutoStringList& paths);
void WriteModuleSection(foundation::TExtendedIniFile& ini, std::string_view section,
                        const foundation::TAutoStringList& names, const foundation::TAutoStringList& paths);
// Replaces the section in the file (created when missing), writing only
// when the file changes.
void UpdateModuleSection(const std::string& file, std::string_view section, const foundation::TAutoStringList& names,
                         const foundation::TAutoStringList& paths);

}  // namespace options
