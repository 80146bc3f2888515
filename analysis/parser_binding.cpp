// The code parser of the tree as the parser factory of a run: the run's
// settings for the parsers, and the adapters that feed the clone manager
// and the expression manager.
#include <cassert>
#include <memory>

#include "analysis/clone_manager.h"
#include "analysis/expression_feed.h"
#include "analysis/expression_manager.h"
#include "analysis/code_handler.h"
#include "analysis/parser_binding.h"
#include "model/element_pools.h"
#include "parser/parse_run.h"

namespace analysis {
namespace {

// Feeds the clone manager. The module whose pass runs is set by the module
// parser wrapper below (passes of different modules never nest).
class TCloneFeed final : public parser::ICloneTokenSink, public model::IParserContextListener {
 public:
  explicit TCloneFeed(TCloneCodeManager* manager) : manager_(manager) {}
  void AddToken(int module_index, std::int32_t line, model::TAbsBaseElement* subprogram, int lexical_kind,
                int keyword_code) override {
    if (model::TAbsSubprog* sub = model::AsSubprog(subprogram))
      manager_->AddToken(static_cast<std::int16_t>(module_index), line, sub, lexical_kind, keyword_code);
  }
  void OnNewStatement() override { manager_->SetNewStatement(true); }
  void OnResolvedElement(model::TAbsBaseElement* element) override {
    if (element) manager_->ReplaceIdentifierCode(element, current_module_);
  }
  void SetCurrentModule(int module_index) { current_module_ = module_index; }

 private:
  TCloneCodeManager* manager_;
  int current_module_ = -1;
};

// The parser's context codes are the expression analysis' own.
static_assert(parser::expr_context::kOther == ctx::kOther && parser::expr_context::kCaseSelector == ctx::kCaseSelector &&
              parser::expr_context::kAssignedValue == ctx::kAssignedValue &&
              parser::expr_context::kForStart == ctx::kForStart &&
              parser::expr_context::kIfCondition == ctx::kIfCondition && parser::expr_context::kForEnd == ctx::kForEnd &&
              parser::expr_context::kWhileCondition == ctx::kWhileCondition &&
              parser::expr_context::kUntilCondition == ctx::kUntilCondition);

// Wraps a module's parser: tells the feed which module parses, leaves form
// files out when only source files are parsed, and lets the parser go once
// the module is done (after its statement buffer, or after its form when
// one is named): a parser's tables grow with the run's names, so keeping
// every parser to the end would cost memory in the square of the modules.
class TModuleParserWrapper final : public source::IModuleParser {
 public:
  TModuleParserWrapper(std::unique_ptr<source::IModuleParser> inner, TCloneFeed* feed,
                       const source::TSourceModule& module, bool parse_forms)
      : inner_(std::move(inner)), feed_(feed), module_(module), parse_forms_(parse_forms) {}
  void ParseHeader(std::string_view stream, bool interface_scan, bool package_file, bool program_file) override {
    Inner().ParseHeader(stream, interface_scan, package_file, program_file);
  }
  void ParseInterfacePart(std::string_view stream) override { Inner().ParseInterfacePart(stream); }
  void ParseImplementationPart(std::string_view stream) override { Inner().ParseImplementationPart(stream); }
  void FreeStatementBuffer() override {
    if (!inner_) return;
    inner_->FreeStatementBuffer();
    model::ShrinkNewReferenceLists();
    implementation_line_ = inner_->GetImplementationLine();
    if (module_.NamesFormFile().empty() || !parse_forms_) inner_.reset();
  }
  std::int32_t GetImplementationLine() const override {
    return inner_ ? inner_->GetImplementationLine() : implementation_line_;
  }
  void ParseFormFile(std::string_view form_text) override {
    if (!inner_) return;
    if (parse_forms_) Inner().ParseFormFile(form_text);
    inner_.reset();
  }

 private:
  source::IModuleParser& Inner() {
    // REQUIRES: the module's passes are not over (the driver never calls a
    // pass after the form file).
    assert(inner_);
    if (feed_) feed_->SetCurrentModule(module_.GetModuleIndex());
    return *inner_;
  }
  std::unique_ptr<source::IModuleParser> inner_;
  TCloneFeed* feed_;
  const source::TSourceModule& module_;
  bool parse_forms_;
  std::int32_t implementation_line_ = -1;
};

class TRunParserFactory final : public source::IParserFactory, public IParseEndListener {
 public:
  explicit TRunParserFactory(TCodeHandler& handler) : factory_(settings_) {
    TAnalysisGlobals& g = handler.Globals();
    settings_.compiler_target = g.CompilerTarget;
    settings_.lists = g.IdentifierLists;
    settings_.structures = &handler.Structures;
    settings_.modules = g.SourceModules.get();
    settings_.namespaces = g.Namespaces.get();
    for (int i = 0; i < g.UnitAliasNames->GetCount() && i < g.UnitAliasTargets->GetCount(); ++i)
      settings_.unit_aliases.emplace_back(g.UnitAliasNames->GetString(i), g.UnitAliasTargets->GetString(i));
    TAnalysisGlobals* globals = &g;
    settings_.progress = [globals](int value1, int value2) { globals->ProgressCallback(value1, value2); };
    if (g.CloneManager) {
      feed_ = std::make_unique<TCloneFeed>(g.CloneManager.get());
      settings_.clone_sink = feed_.get();
      settings_.listener = feed_.get();
    }
    // Expressions are collected only when an analysis will read them.
    if (g.ExprManager && handler.AnalysisSwitches != 0) {
      expression_feed_ = std::make_unique<TExpressionFeed>(g.ExprManager.get());
      settings_.expression_sink = expression_feed_.get();
    }
    settings_.source_objects = handler.SourceObjects.get();
    settings_.forms = &forms_;
    parse_forms_ = g.FilesParsedMode == TFilesParsedMode::kSourceAndForms;
  }
  const parser::TDfmRunData& Forms() const { return forms_; }
  // Only the parse finds overloads through the index.
  void ParseEnded() override { settings_.overloads.Release(); }

  std::unique_ptr<source::IModuleParser> CreateParser(source::TSourceModule& module) override {
    return std::make_unique<TModuleParserWrapper>(factory_.CreateParser(module), feed_.get(), module, parse_forms_);
  }

 private:
  parser::TParserRunSettings settings_;
  parser::TDfmRunData forms_;  // read by the form reports: lives with the model
  parser::TCodeParserFactory factory_;
  std::unique_ptr<TCloneFeed> feed_;
  std::unique_ptr<TExpressionFeed> expression_feed_;
  bool parse_forms_ = true;
};

}  // namespace

const parser::TDfmRunData* GetFormRunData(const TCodeHandler& handler) {
  const auto* factory = dynamic_cast<const TRunParserFactory*>(handler.ParserFactory());
  return factory ? &factory->Forms() : nullptr;
}

TParserFactoryMaker DefaultParserFactoryMaker() {
  return [](TCodeHandler& handler) -> std::unique_ptr<source::IParserFactory> {
    return std::make_unique<TRunParserFactory>(handler);
  };
}

}  // namespace analysis
