// Helpers for the parser tests: projects written to a temporary folder and
// parsed by a fresh run, and short text forms of what the parse recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "foundation/exceptions.h"
#include "model/code_elements.h"
#include "parser/parse_run.h"
#include "tests/support/temp_dir.h"

namespace parser_test {

using test_support::TempDir;

using Files = std::vector<std::pair<std::string, std::string>>;

// A run over files written to a temporary folder; the first file is the main file.
class ParserTest : public ::testing::Test {
 protected:
  void Parse(const Files& files, int target = 87) {
    run_ = std::make_unique<parser::TProjectParse>(target);
    std::string main;
    for (const auto& [name, text] : files) {
      const std::string path = dir_.Write(name, text);
      if (main.empty()) main = path;
    }
    run_->ParseProject(main);
  }
  // The message of the syntax error the files raise ("" when none).
  std::string ParseError(const Files& files, int target = 87) {
    try {
      Parse(files, target);
    } catch (const foundation::EOwnHandledError& e) {
      return e.what();
    }
    return "";
  }
  // A unit text parsed on its own, reported.
  void ParseUnit(std::string_view text, int target = 87) { Parse({{"U.pas", std::string(text)}}, target); }
  void ParseProgram(std::string_view body, int target = 87) { Parse({{"P.dpr", std::string(body)}}, target); }

  // The first element of that name in the run's lists (declared in a parsed module).
  model::TAbsBaseElement* Find(std::string_view name, model::TIdListIndex list) const {
    for (model::TAbsElement* e : run_->Lists().Get(list))
      if (e && e->IsDeclaredInProject() && foundation::FindStringId(name) == e->GetNameId()) return model::AsBase(e);
    return nullptr;
  }
  model::TAbsBaseElement* Var(std::string_view name) const { return Find(name, model::TIdListIndex::kVariables); }
  // "R5 S6": the kinds read (R) and set (S) of each reference, with 1-based lines.
  static std::string Refs(const model::TAbsBaseElement* e) {
    std::string out;
    if (!e || !e->GetReferences()) return out;
    for (const auto& r : *e->GetReferences()) {
      if (!out.empty()) out += ' ';
      if (r.Has(source::TCodeReferenceKind::kRead)) out += 'R';
      if (r.Has(source::TCodeReferenceKind::kSet)) out += 'S';
      if (r.Has(source::TCodeReferenceKind::kFree)) out += 'F';
      out += std::to_string(r.Location.Line + 1);
    }
    return out;
  }
  static std::string Lines(const source::ICodeLocationList& list) {
    std::string out;
    for (const auto& l : list->Items()) out += (out.empty() ? "" : " ") + std::to_string(l.Line + 1);
    return out;
  }
  model::TCodeStructures& S() { return run_->Structures(); }

  TempDir dir_;
  std::unique_ptr<parser::TProjectParse> run_;
};

}  // namespace parser_test
