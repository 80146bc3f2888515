// A small run for the expression tests: one module of source lines, a
// subprogram whose body covers them, the code-structure record and an
// expression manager fed word by word.
#pragma once

#include <map>
#include <sstream>

#include "analysis/expression_manager.h"
#include "analysis_fixture.h"
#include "model/identifier_lists.h"

namespace analysis::testing {

class ExpressionTest : public AnalysisTest {
 public:
  void SetUp() override {
    AnalysisTest::SetUp();
    lists_.Create();
    integer_ = model::CreateTypeFromPool("Integer", At(1, -2147483647), 19, 17);
    std::string text;
    for (int l = 0; l < 100; ++l) text += "line " + std::to_string(l + 1) + "\n";
    source_.SetModule(0, "U", text);
    Body(0, 0, 99);
    manager_.SetSource(&source_);
    manager_.SetStatusCallback({}, false);
  }
  void TearDown() override { AnalysisTest::TearDown(); }
  // A procedure whose body covers the lines of a module.
  model::TAbsSubprog* Body(int module, int begin, int end) {
    auto* sub = model::CreateProcFromPool("P" + std::to_string(module) + "_" + std::to_string(begin),
                                          At(module, begin), 21);
    sub->SetBody(begin, end);
    lists_.Procedures().Add(sub);
    return sub;
  }
  model::TPascalVariable* IntVar(const std::string& name) {
    auto* v = model::CreateVarFromPool(name, At(0, 0), 22);
    v->SetTypeElement(integer_);
    return v;
  }
  model::TAbsSubprog* Predefined(const std::string& name) {
    auto* f = model::CreateFuncFromPool(name, At(1, -2147483647), 19);
    f->SetPredefined(true);
    return f;
  }
  // Hands the blank-separated words to the manager; a word named in
  // elements_ resolves to that element.
  void Feed(const std::string& words) {
    std::istringstream in(words);
    std::string w;
    while (in >> w) {
      manager_.AddToken(w);
      auto it = elements_.find(w);
      if (it != elements_.end()) manager_.AttachElement(it->second);
    }
  }
  TExpression* Expr(const std::string& words, int line, int context, model::TStructure* structure = nullptr,
                    int module = 0) {
    Feed(words);
    return manager_.NewExpression(At(module, line), nullptr, 0, context, structure);
  }
  // A value expression of the words (evaluated at once).
  TExpression* Value(const std::string& words, int line = 0) {
    Feed(words);
    TExpression* v = manager_.MakeValueExpression(At(0, line));
    manager_.DiscardTokens();
    return v;
  }
  void Run(std::uint16_t switches, int threads = 0, bool release_items = false) {
    structures_.BuildIndexes(&lists_);
    manager_.SetSwitches(switches);
    manager_.SetThreadCount(threads);
    manager_.ProcessAll(structures_, release_items);
  }
  // "kind@line see-also" per finding, kinds 1..7 in turn.
  std::vector<std::string> Findings() const {
    std::vector<std::string> out;
    for (int kind = 1; kind <= 7; ++kind)
      for (const TExprComment& c : manager_.GetCommentLists().GetList(kind)->Snapshot())
        out.push_back(std::to_string(kind) + "@" + std::to_string(c.Location.Line + 1) +
                      (c.SeeAlso.empty() ? "" : " " + c.SeeAlso));
    return out;
  }

  model::TIdentifierLists lists_;
  model::TCodeStructures structures_;
  model::TPascalType* integer_ = nullptr;
  TFakeSource source_;
  TExprManager manager_;
  std::map<std::string, model::TAbsElement*> elements_;
};

}  // namespace analysis::testing
