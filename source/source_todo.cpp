#include "source/source_todo.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "source/source_file.h"
#include "source/source_module_list.h"
#include "source/text_compare.h"
#include "source/tokenizer.h"

namespace source {
namespace {

// Strips control characters as well as spaces. The casts keep UTF-8 bytes from 0x80 up from
// comparing as negative, which would trim them as blanks.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The text inside comment delimiters.
std::string_view CommentInner(std::string_view c) {
  if (c.starts_with("//")) return c.substr(2);
  if (c.starts_with("{")) {
    c.remove_prefix(1);
    // The closing delimiter is optional, so a comment cut off by the end of the text still yields
    // its content.
    if (c.ends_with("}")) c.remove_suffix(1);
    return c;
  }
  if (c.starts_with("(*")) {
    c.remove_prefix(2);
    if (c.ends_with("*)")) c.remove_suffix(2);
  }
  return c;
}

// A word or a "quoted text" after -o / -c.
std::string ReadOptionValue(std::string_view& s) {
  // Advances s past the value, so the caller's option loop carries on right behind it. Blanks
  // between the option letter and its value are allowed.
  s = TrimView(s);
  std::string v;
  if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
    char q = s.front();
    std::size_t end = s.find(q, 1);
    // Without a closing quote the value takes the rest of the text; no colon is then left and
    // ParseTodoText rejects the item.
    if (end == std::string_view::npos) end = s.size();
    v = std::string(s.substr(1, end - 1));
    s.remove_prefix(std::min(end + 1, s.size()));
    return v;
  }
  // An unquoted value stops before a colon, which stays in s to end the options. A value holding
  // blanks or a colon must be quoted.
  std::size_t n = 0;
  while (n < s.size() && static_cast<unsigned char>(s[n]) > ' ' && s[n] != ':') ++n;
  v = std::string(s.substr(0, n));
  s.remove_prefix(n);
  return v;
}

// Turns each run of blanks and line breaks into one space, so a comment over several lines gives a
// one-line text.
std::string OneLine(std::string_view s) {
  std::string r;
  bool blank = false;
  for (char c : TrimView(s)) {
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = true;
      continue;
    }
    if (blank && !r.empty()) r += ' ';
    blank = false;
    r += c;
  }
  return r;
}

}  // namespace

std::optional<TSourceTodoItem> ParseTodoText(std::string_view text, bool capitalise) {
  std::string_view s = TrimView(text);
  if (s.size() < 4) return std::nullopt;
  TSourceTodoItem item;
  if (SameTextAscii(s.substr(0, 4), "TODO")) item.Done = false;
  else if (SameTextAscii(s.substr(0, 4), "DONE")) item.Done = true;
  else return std::nullopt;
  s.remove_prefix(4);
  if (!s.empty() && (std::isalnum(static_cast<unsigned char>(s.front())) || s.front() == '_')) return std::nullopt;
  // Options up to the colon.
  for (;;) {
    s = TrimView(s);
    if (s.empty()) return std::nullopt;  // the colon is required
    if (s.front() == ':') {
      s.remove_prefix(1);
      break;
    }
    if (std::isdigit(static_cast<unsigned char>(s.front()))) {
      int p = s.front() - '0';
      s.remove_prefix(1);
      // Only a single digit from 1 to 5 is a priority: "12" fails here, "0" and "6" at the next
      // check.
      if (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
      if (p < 1 || p > 5) return std::nullopt;
      item.Priority = p;
    } else if (s.size() >= 2 && s[0] == '-' && (s[1] == 'o' || s[1] == 'O')) {
      s.remove_prefix(2);
      item.Owner = ReadOptionValue(s);
    } else if (s.size() >= 2 && s[0] == '-' && (s[1] == 'c' || s[1] == 'C')) {
      s.remove_prefix(2);
      item.Category = ReadOptionValue(s);
    } else {
      return std::nullopt;
    }
  }
  item.Text = OneLine(s);
  // Affects ASCII letters only; a text starting with a multi-byte character stays as it is.
  if (capitalise && !item.Text.empty() && item.Text[0] >= 'a' && item.Text[0] <= 'z')
    item.Text[0] = static_cast<char>(item.Text[0] - 32);
  return item;
}

TSourceTodoHandler::TSourceTodoHandler(const std::string& todo_base_file, bool capitalise,
                                       const TSourceModuleList* modules)
    : capitalise_(capitalise), modules_(modules) {
  // These items are collected before those of the modules, and the stable sort keeps that order
  // among ties. Without a module list they are the only ones.
  if (!todo_base_file.empty()) LoadTodoFile(foundation::ChangeFileExt(todo_base_file, ".todo"));
  if (modules_)
    for (int i = 0; i < modules_->GetCount(); ++i) ScanModule(i);
}

void TSourceTodoHandler::LoadTodoFile(const std::string& path) {
  auto found = foundation::FindFileCaseInsensitive(path);
  if (!found) return;
  ISourceFile file = LoadSourceFile(*found);
  if (!file) return;
  const std::string& text = file->Text();
  int line = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    if (text[i] != '{') continue;
    std::size_t end = text.find('}', i + 1);
    if (end == std::string::npos) end = text.size();
    if (auto item = ParseTodoText(std::string_view(text).substr(i + 1, end - i - 1), capitalise_)) {
      // Zero-based line of the opening brace, also when the entry spans several lines.
      item->Line = line;
      items_.push_back(std::move(*item));
    }
    for (std::size_t k = i; k < end; ++k)
      if (text[k] == '\n') ++line;
    // Resumes behind the closing brace. The line breaks inside the entry were counted just above,
    // since the outer loop never sees them.
    i = end;
  }
}

void TSourceTodoHandler::ScanModule(int module_index) {
  const TSourceModule* m = modules_->GetModule(module_index);
  // Alias entries are skipped because the module they stand for has its own position; scanning
  // both would list its items twice.
  if (!m || m->IsAliasEntry() || !m->IsSourceLoaded() || !m->Reported) return;
  TUTF8Tokenizer tokenizer;
  tokenizer.Reset(m->GetParseText());
  for (TToken t = tokenizer.Next(); t.Kind != TLexKind::kEof; t = tokenizer.Next()) {
    if (t.Kind != TLexKind::kComment && t.Kind != TLexKind::kLineComment) continue;
    if (auto item = ParseTodoText(CommentInner(t.Text), capitalise_)) {
      item->ModuleIndex = m->GetModuleIndex();
      item->Line = t.Line;
      items_.push_back(std::move(*item));
    }
  }
}

void TSourceTodoHandler::Sort() {
  auto module_name = [&](const TSourceTodoItem& it) -> std::string {
    // Items without a module, or a handler without a module list, share the group "-".
    if (it.ModuleIndex < 0 || !modules_) return "-";
    return modules_->GetModuleName(it.ModuleIndex);
  };
  std::stable_sort(items_.begin(), items_.end(), [&](const TSourceTodoItem& a, const TSourceTodoItem& b) {
    int c = CompareTextAscii(module_name(a), module_name(b));
    if (c != 0) return c < 0;
    // Higher numbers come first within a module: 5 before 1.
    if (a.Priority != b.Priority) return a.Priority > b.Priority;
    return CompareTextAscii(a.Category, b.Category) < 0;
  });
}

int TSourceTodoHandler::CountOpen() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& i) { return !i.Done; }));
}

int TSourceTodoHandler::CountDone() const { return GetCount() - CountOpen(); }

TSearchedStringsResult SearchSourceStrings(const TSourceModuleList& modules,
                                           const std::vector<std::string>& search_strings) {
  TSearchedStringsResult result;
  std::set<std::string> seen_files;
  std::vector<const TSourceFile*> files;
  for (int i = 0; i < modules.GetCount(); ++i) {
    const TSourceModule* m = modules.GetModule(i);
    if (!m || m->IsAliasEntry() || !m->IsSourceLoaded() || !m->Reported) continue;
    for (int f = 0; f < m->GetSourceFileCount(); ++f) {
      const TSourceFile* file = m->GetSourceFile(f);
      // An include file used by several modules is searched once, under the first module that has
      // it.
      if (file && seen_files.insert(file->Path()).second) files.push_back(file);
    }
  }
  for (const std::string& raw : search_strings) {
    // An empty search string is ignored and appears in neither list.
    if (raw.empty()) continue;
    for (const TSourceFile* file : files) {
      bool any = false;
      for (int line = 0; line < file->LineCount(); ++line) {
        if (foundation::ContainsText(file->Line(line), raw)) {
          // One hit per line, however often the string occurs in it; line numbers are zero-based.
          result.Found.push_back({raw, file->Path(), line});
          any = true;
        }
      }
      // Recorded per file, not per search: a string found in one of three files gives two entries
      // here, with -1 as the line.
      if (!any) result.NotFound.push_back({raw, file->Path(), -1});
    }
  }
  auto order = [](const TSearchedStringHit& a, const TSearchedStringHit& b) {
    int c = CompareTextAscii(a.Text, b.Text);
    if (c != 0) return c < 0;
    c = CompareTextAscii(a.File, b.File);
    if (c != 0) return c < 0;
    return a.Line < b.Line;
  };
  for (auto* list : {&result.Found, &result.NotFound}) {
    std::stable_sort(list->begin(), list->end(), order);
    // Removes repeats from search strings that differ only in letter case. The sort must come
    // first, as unique compares neighbours only.
    list->erase(std::unique(list->begin(), list->end(),
                            [](const auto& a, const auto& b) {
                              return SameTextAscii(a.Text, b.Text) && a.File == b.File && a.Line == b.Line;
                            }),
                list->end());
  }
  return result;
}

std::string JoinSearchedStringHit(const TSearchedStringHit& hit) {
  auto escape = [](std::string_view s) {
    std::string r;
    for (char c : s) {
      if (c == ';' || c == '\\') r += '\\';
      r += c;
    }
    return r;
  };
  return escape(hit.Text) + ";" + escape(hit.File) + ";" + std::to_string(hit.Line);
}

}  // namespace source
