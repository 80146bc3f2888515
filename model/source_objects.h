// The source-object index: which element is declared, implemented or used at
// a source position (the editor of the graphical program asks it). The
// command-line program builds it disabled, and then every operation does
// nothing. The per-file browsing indexes (TSourceCodeRefs) and the type lists
// are made on first request, after the parse, and read on the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/code_elements.h"

namespace source {
class TSourceModule;
class TSourceModuleList;
}  // namespace source

namespace model {

// A sorted name list: display name with the element or number it stands for.
template <typename T>
using TNamedList = std::vector<std::pair<std::string, T>>;

// The browsing index of one module's own file. Lines here are 0-based lines
// of that file, except the implementation lines of the subprogram list,
// which are expanded lines of the module (jump targets).
class TSourceCodeRefs {
 public:
  TSourceCodeRefs(const source::TSourceModuleList& modules, int module_index);
  int GetModuleIndex() const { return module_index_; }
  // Builds, once, the per-line index and the two lists. REQUIRES: the
  // entries were all added (the parse has ended).
  void BuildLineIndex(int line_count);
  // The element used or declared on the line whose name equals the word
  // (letter case ignored); nullptr when none.
  TAbsElement* FindElementAtLine(std::string_view word, int line) const;
  // Module index of a used unit of the file (letter case ignored); -1 when
  // the file does not use it or its module was not parsed.
  int FindUsedUnit(std::string_view name) const;
  // Line of the declaration of the subprogram whose body holds the line;
  // -1 when none or when it is declared in another file.
  int GetDeclarationLine(int line) const;
  // Line of the body of the subprogram declared on the line; -1 when none.
  int GetImplementationLine(int line) const;
  const TNamedList<int>& GetSubprogramList() const { return subprograms_; }
  const TNamedList<int>& GetUsedUnitList() const { return used_units_; }

 private:
  friend class TAllSourceObjects;
  // The file line of an expanded line, -1 when it comes from another file.
  int FileLineOf(int expanded_line) const;
  const source::TSourceModuleList* modules_;
  const source::TSourceModule* module_;
  int module_index_;
  bool built_ = false;
  std::vector<std::pair<int, TAbsElement*>> entries_;  // (expanded line, element)
  std::vector<std::vector<TAbsElement*>> by_line_;     // file line -> elements, in entry order
  TNamedList<int> subprograms_, used_units_;
};

class TAllSourceObjects {
 public:
  explicit TAllSourceObjects(bool enabled = false) : enabled_(enabled) {}
  bool IsEnabled() const { return enabled_; }
  void Add(TAbsElement* element, TCodeLocation location);
  // The element entered last at exactly that location, nullptr when none.
  TAbsElement* FindAt(TCodeLocation location) const;
  int GetCount() const { return static_cast<int>(entries_.size()); }
  void Clear();

  // The browsing index of the module whose own file is file_name (the path
  // compared exactly, after lexical normalisation: two files that differ in
  // letter case are two files); nullptr when that file was not indexed.
  TSourceCodeRefs* FindRefs(const source::TSourceModuleList& modules, const std::string& file_name);
  // Once: fills the class and interface lists from every indexed element.
  void PrepareTypeLists();
  // Full names of the class and object types (interface and dispinterface
  // types) declared in parsed modules, sorted ignoring case, no duplicates.
  const TNamedList<TAbsElement*>& GetClassList() const { return classes_; }
  const TNamedList<TAbsElement*>& GetInterfaceList() const { return interfaces_; }

 private:
  struct Entry {
    TCodeLocation location;
    TAbsElement* element;
  };
  bool enabled_;
  bool type_lists_ready_ = false;
  std::vector<Entry> entries_;
  std::map<int, std::unique_ptr<TSourceCodeRefs>> refs_;  // by module index
  TNamedList<TAbsElement*> classes_, interfaces_;
};
using IAllSourceObjects = std::shared_ptr<TAllSourceObjects>;

}  // namespace model
