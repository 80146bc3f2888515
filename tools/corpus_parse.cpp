// Parses Pascal files one by one, each on its own, and prints one line per
// file ("ok" or "FAIL" with the error) and the totals. Used to try the parser
// on large bodies of real code:
//   cvx_corpus_parse [-t target] [-l list-file] file...
#include <cctype>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/exceptions.h"
#include "options/compiler_targets.h"
#include "parser/parse_run.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitParseFailed = 1;  // some file did not parse
constexpr int kExitUsage = 2;        // bad arguments

// A file that starts with "unit" is a unit and one that starts with "package"
// a package; any other is a program: "program", "library", or a program
// without heading, which starts with its uses clause, declarations or "begin".
source::TModuleFileKind KindOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string word;
  for (char c; in.get(c);) {
    if (c == '{') {
      while (in.get(c) && c != '}') {
      }
      continue;
    }
    if (c == '(' && in.peek() == '*') {
      in.get(c);
      for (char prev = 0; in.get(c) && !(prev == '*' && c == ')'); prev = c) {
      }
      continue;
    }
    if (c == '/' && in.peek() == '/') {
      while (in.get(c) && c != '\n') {
      }
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      break;
    }
  }
  if (word == "unit") return source::TModuleFileKind::kUnit;
  if (word == "package") return source::TModuleFileKind::kPackage;
  return source::TModuleFileKind::kProgram;
}

}  // namespace

int main(int argc, char** argv) {
  int target = options::kCompilerTargetCount - 1;  // the newest target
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
  for (const std::string& f : files) {
    std::string error;
    try {
      parser::TProjectParse run(target);
      run.ParseFile(f, KindOf(f));
    } catch (const foundation::EOwnHandledError& e) {
      error = e.what();
    } catch (const std::exception& e) {
      error = std::string("internal error: ") + e.what();
    }
    if (error.empty()) {
      ++ok;
      std::printf("ok   %s\n", f.c_str());
    } else {
      ++failed;
      std::printf("FAIL %s: %s\n", f.c_str(), error.c_str());
    }
    std::fflush(stdout);
  }
  std::printf("# parsed %d of %d, failed %d\n", ok, ok + failed, failed);
  return failed == 0 ? kExitOk : kExitParseFailed;
}
