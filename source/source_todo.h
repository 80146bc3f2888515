// To-do items: the TODO and DONE comments of the reported modules, in the
// IDE's form { TODO [n] [-oOwner] [-cCategory] : text } (also // and (* *)),
// and the items of the project's ".todo" file (each block between braces one
// item, without module).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace source {

class TSourceModuleList;

struct TSourceTodoItem {
  bool Done = false;
  int ModuleIndex = -1;  // -1: from the .todo file
  int Line = -1;         // 0-based expanded line (in the .todo file: its 0-based line)
  int Priority = 0;      // 0 none, else 1..5
  std::string Owner, Category, Text;
};

// Reads one comment's inner text ("TODO 2 -oAnn : text"); nullopt when it is
// no to-do comment.
std::optional<TSourceTodoItem> ParseTodoText(std::string_view text, bool capitalise);

class TSourceTodoHandler {
 public:
  // todo_base_file: the file whose name with ".todo" holds extra items.
  TSourceTodoHandler(const std::string& todo_base_file, bool capitalise, const TSourceModuleList* modules);

  // By module name ("-" for none, letter case ignored), then priority
  // (higher first), then category (letter case ignored); stable.
  void Sort();
  int GetCount() const { return static_cast<int>(items_.size()); }
  const TSourceTodoItem& GetItem(int index) const { return items_[static_cast<std::size_t>(index)]; }
  int CountOpen() const;
  int CountDone() const;

 private:
  void LoadTodoFile(const std::string& path);
  void ScanModule(int module_index);

  bool capitalise_;
  const TSourceModuleList* modules_;
  std::vector<TSourceTodoItem> items_;
};

// One result of the searched-strings pass.
struct TSearchedStringHit {
  std::string Text;  // the search string
  std::string File;
  int Line = -1;     // 0-based line in the file; -1 in a not-found entry
  bool operator==(const TSearchedStringHit&) const = default;
};

struct TSearchedStringsResult {
  std::vector<TSearchedStringHit> Found, NotFound;  // sorted, no duplicates
};

// For each reported source file and each search string: one found entry per
// line that holds the string (letter case ignored, comments included), or
// one not-found entry.
TSearchedStringsResult SearchSourceStrings(const TSourceModuleList& modules,
                                           const std::vector<std::string>& search_strings);
// "text;file;line" with ";" and "\" in the parts escaped by "\".
std::string JoinSearchedStringHit(const TSearchedStringHit& hit);

}  // namespace source
