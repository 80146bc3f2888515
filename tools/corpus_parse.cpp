// Parses Pascal files one by one, each on its own, and prints one line per
// file ("ok" or "FAIL" with the error) and the totals. Used to try the parser
// on large bodies of real code:
//   cvx_corpus_parse [-t target] [-n] [-l list-file] file...
// Unless -n is given, the body lines the parser recorded for each routine of a
// parsed file are checked against a plain token scan of the same text (the
// module's parse text: includes expanded, code of false conditionals blanked),
// and each routine where the two differ is printed as a "DIFF" line; a
// misread construct that raised no error still shows up here.
// The time the parses and the checks took goes to stderr, so that the
// output stays the same from run to run.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/exceptions.h"
#include "foundation/text_file.h"
#include "model/subprograms.h"
#include "options/compiler_targets.h"
#include "parser/parse_run.h"
#include "tools/body_scan.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitParseFailed = 1;  // some file did not parse
constexpr int kExitUsage = 2;        // bad arguments
constexpr int kExitBodiesDiffer = 3; // all parsed, some body lines differ from the scan

constexpr int kMaxIncludeDepth = 4;  // a file that only includes its text, as FPC's csdl2pas.pp

std::optional<source::TModuleFileKind> HeadingKind(std::string_view text, const std::string& path, int depth);

bool StartsLower(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The kind of the file a "{$I name}" or "{$INCLUDE name}" names, if it is one.
std::optional<source::TModuleFileKind> IncludedKind(const std::string& path, std::string_view directive, int depth) {
  std::size_t name_at = 0;
  if (StartsLower(directive, "$include ")) name_at = 9;
  else if (StartsLower(directive, "$i ")) name_at = 3;
  if (name_at == 0 || depth >= kMaxIncludeDepth) return std::nullopt;
  std::string_view name = directive.substr(name_at);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  const std::string included = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + std::string(name);
  std::string bytes;
  try {
    bytes = foundation::ReadFileBytes(included);
  } catch (const foundation::EOwnHandledError&) {
    return std::nullopt;  // no such file here: its words give no kind
  }
  return HeadingKind(bytes, included, depth + 1);
}

// A file that starts with "unit" is a unit and one that starts with "package"
// a package; any other is a program: "program", "library", or a program
// without heading, which starts with its uses clause, declarations or "begin".
// A file whose first word comes from an include file has that file's kind;
// nullopt when the file has no word at all (an include of directives only).
std::optional<source::TModuleFileKind> HeadingKind(std::string_view text, const std::string& path, int depth) {
  std::string word;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const char c = text[i++];
    if (c == '{') {
      const std::size_t close = std::min(text.find('}', i), n);
      const std::string_view directive = text.substr(i, close - i);
      i = close + 1;
      if (auto kind = IncludedKind(path, directive, depth)) return *kind;
      continue;
    }
    if (c == '(' && i < n && text[i] == '*') {
      ++i;
      for (char prev = 0; i < n;) {
        const char d = text[i++];
        if (prev == '*' && d == ')') break;
        prev = d;
      }
      continue;
    }
    if (c == '/' && i < n && text[i] == '/') {
      i = std::min(text.find('\n', i), n - 1) + 1;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      break;
    }
  }
  if (word.empty()) return std::nullopt;
  if (word == "unit") return source::TModuleFileKind::kUnit;
  if (word == "package") return source::TModuleFileKind::kPackage;
  return source::TModuleFileKind::kProgram;
}

source::TModuleFileKind KindOf(std::string_view text, const std::string& path) {
  return HeadingKind(text, path, 0).value_or(source::TModuleFileKind::kProgram);
}

// A routine body by its 0-based expanded begin and end lines.
struct TBody {
  std::string name;
  std::int32_t begin_line;
  std::int32_t end_line;
  bool operator<(const TBody& o) const {
    return begin_line != o.begin_line ? begin_line < o.begin_line : end_line < o.end_line;
  }
};

// The bodies the parser recorded: begin bodies on their subprograms, asm
// bodies in the module's asm lists. Module blocks are no routines.
std::vector<TBody> ModelBodies(const source::TSourceModule& module) {
  std::vector<TBody> out;
  for (void* p : module.GetSubprograms()) {
    const model::TAbsSubprog* sub = model::AsSubprog(static_cast<model::TAbsBaseElement*>(p));
    if (!sub || sub->GetClass() == model::TElementClass::kModuleBlock) continue;
    out.push_back({sub->GetFullName(), sub->GetBodyLocation().Line, sub->GetBodyEndLocation().Line});
  }
  for (std::size_t i = 0; i < module.AsmSubprograms.size(); ++i) {
    const auto* sub = static_cast<model::TAbsBaseElement*>(module.AsmSubprograms[i]);
    out.push_back({sub->GetFullName(), module.AsmStartLines[i], module.AsmEndLines[i]});
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct TCheckCounts {
  int routines = 0;     // routines the scan or the model has
  int end_differs = 0;  // same begin line, other end line
  int scan_only = 0;    // a body the model did not record there
  int model_only = 0;   // a recorded body the scan did not find there
  int Differences() const { return end_differs + scan_only + model_only; }
};

// "12-40" as 1-based lines of the files the lines come from, "-" when absent.
std::string Lines(const source::TSourceModule& module, const TBody* b) {
  if (!b) return "-";
  const auto real = [&](std::int32_t line) { return line < 0 ? std::string("?") : std::to_string(module.GetRealLine(line)); };
  return real(b->begin_line) + "-" + real(b->end_line);
}

std::string Difference(const source::TSourceModule& module, const TBody* scan, const TBody* model) {
  const TBody& any = scan ? *scan : *model;
  return "DIFF " + module.GetLineFilePath(any.begin_line) + ":" + std::to_string(module.GetRealLine(any.begin_line)) +
         " " + any.name + ": scan " + Lines(module, scan) + ", model " + Lines(module, model) + "\n";
}

// Both lists are sorted by begin line: one merge pairs the bodies that start
// on the same line. Returns the DIFF lines.
std::string CrossCheckBodies(const source::TSourceModule& module, TCheckCounts& counts) {
  std::string out;
  std::vector<TBody> scan;
  for (const tools::TScannedBody& b : tools::ScanRoutineBodies(module.GetParseText()))
    scan.push_back({b.name, b.begin_line, b.end_line});
  std::sort(scan.begin(), scan.end());
  const std::vector<TBody> model = ModelBodies(module);
  std::size_t i = 0, j = 0;
  while (i < scan.size() || j < model.size()) {
    ++counts.routines;
    if (i < scan.size() && j < model.size() && scan[i].begin_line == model[j].begin_line) {
      if (scan[i].end_line != model[j].end_line) {
        ++counts.end_differs;
        out += Difference(module, &scan[i], &model[j]);
      }
      ++i, ++j;
    } else if (j == model.size() || (i < scan.size() && scan[i].begin_line < model[j].begin_line)) {
      ++counts.scan_only;
      out += Difference(module, &scan[i++], nullptr);
    } else {
      ++counts.model_only;
      out += Difference(module, nullptr, &model[j++]);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int target = options::kDefaultCompilerTarget;
  bool check_bodies = true;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-t" && i + 1 < argc) {
      try {
        target = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "bad target %s\n", argv[i]);
        return kExitUsage;
      }
      if (target < 0 || target >= options::kCompilerTargetCount) {
        std::fprintf(stderr, "bad target %d\n", target);
        return kExitUsage;
      }
    } else if (a == "-n") {
      check_bodies = false;
    } else if (a == "-l" && i + 1 < argc) {
      std::ifstream list(argv[++i]);
      if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return kExitUsage;
      }
      for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.push_back(line);
    } else {
      files.push_back(a);
    }
  }
  int ok = 0, failed = 0;
  TCheckCounts counts;
  // One run serves every file: each parse goes back to the predefined set-up
  // instead of loading the target's tables again (a fresh load costs more
  // than the parse of a typical file), and sets up afresh only when a parse
  // left a change the rewind cannot undo.
  parser::TProjectParse run(target);
  run.ReuseSetUp();
  // The files of one folder mostly include the same files: they are read
  // once for the folder's files, and let go when the next folder starts.
  const auto includes = std::make_shared<source::TIncludeFileCache>();
  run.SetIncludeCache(includes);
  std::string folder;
  using TClock = std::chrono::steady_clock;
  TClock::duration parse_time{}, check_time{};
  std::int64_t lines = 0;  // expanded lines of the files loaded
  for (const std::string& f : files) {
    std::string error, differences;
    if (const std::string here = f.substr(0, f.rfind('/') + 1); here != folder) {
      includes->Clear();
      folder = here;
    }
    const TClock::time_point start = TClock::now();
    TClock::time_point parsed = start;
    try {
      // One read serves the heading's kind and the parse.
      std::string bytes = foundation::ReadFileBytes(f);
      const source::TModuleFileKind kind = KindOf(bytes, f);
      run.ParseFile(f, std::move(bytes), kind);
      parsed = TClock::now();
      if (check_bodies && run.SingleModule()) differences = CrossCheckBodies(*run.SingleModule(), counts);
    } catch (const foundation::EOwnHandledError& e) {
      error = e.what();
    } catch (const std::exception& e) {
      error = std::string("internal error: ") + e.what();
    }
    const TClock::time_point end = TClock::now();
    if (parsed == start) parsed = end;  // failed: all of it was the parse
    parse_time += parsed - start;
    check_time += end - parsed;
    if (run.SingleModule()) lines += run.SingleModule()->GetLineCount();
    if (error.empty()) {
      ++ok;
      std::printf("ok   %s\n%s", f.c_str(), differences.c_str());
    } else {
      ++failed;
      std::printf("FAIL %s: %s\n", f.c_str(), error.c_str());
    }
    std::fflush(stdout);
  }
  std::printf("# parsed %d of %d, failed %d\n", ok, ok + failed, failed);
  if (check_bodies)
    std::printf("# bodies: %d routines compared, %d differ (%d end elsewhere, %d only by the scan, %d only by the model)\n",
                counts.routines, counts.Differences(), counts.end_differs, counts.scan_only, counts.model_only);
  const double parse_seconds = std::chrono::duration<double>(parse_time).count();
  std::fflush(stdout);  // the totals first where both streams go to one place
  std::fprintf(stderr, "# %" PRId64 " lines read and parsed in %.2f s (%.0f lines/s), bodies checked in %.2f s\n",
               lines, parse_seconds, parse_seconds > 0 ? static_cast<double>(lines) / parse_seconds : 0.0,
               std::chrono::duration<double>(check_time).count());
  if (failed > 0) return kExitParseFailed;
  return counts.Differences() == 0 ? kExitOk : kExitBodiesDiffer;
}
