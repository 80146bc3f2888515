// Hands the parser's examined expressions to an expression manager, as a
// run does; tests and benchmarks feed a manager the same way.
#pragma once

#include <string_view>

#include "analysis/expression_manager.h"
#include "parser/expression_sink.h"

namespace analysis {

class TExpressionFeed final : public parser::IExpressionSink {
 public:
  explicit TExpressionFeed(TExprManager* manager) : manager_(manager) {}
  void AddToken(std::string_view text) override { manager_->AddToken(text); }
  void DeleteLastToken() override { manager_->DeleteLastToken(); }
  void AttachElement(model::TAbsElement* element) override { manager_->AttachElement(element); }
  void NoteStatement(std::string_view target_text, model::TStructure* enclosing) override {
    manager_->NoteStatement(target_text, enclosing);
  }
  void NewExpression(model::TCodeLocation location, model::TAbsElement* owner, int level, int context,
                     model::TStructure* structure) override {
    manager_->NewExpression(location, owner, level, context, structure);
  }
  void* MakeValueExpression(model::TCodeLocation location) override {
    return manager_->MakeValueExpression(location);
  }
  void DiscardTokens() override { manager_->DiscardTokens(); }

 private:
  TExprManager* manager_;
};

}  // namespace analysis
