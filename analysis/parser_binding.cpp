// The code parser of the tree as the parser factory of a run: the run's
// settings for the parsers, and the adapters that feed the clone manager
// and the expression manager.
#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "analysis/analysis_source.h"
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
//
// With threads to spare the manager is fed on a thread of its own: the
// parsing thread notes each call in order (what the manager would read of
// an element is read here), and that thread makes the calls in the same
// order. Nothing else touches the manager until the parse ends, when Finish
// waits for the last of them.
class TCloneFeed final : public parser::ICloneTokenSink, public model::IParserContextListener {
 public:
  TCloneFeed(TCloneCodeManager* manager, const source::TSourceModuleList* modules, bool own_thread)
      : manager_(manager), modules_(modules) {
    if (!own_thread) return;
    try {
      thread_ = std::thread([this] { Apply(); });
    } catch (const std::system_error&) {
      // No thread: the calls go to the manager directly.
    }
  }
  TCloneFeed(const TCloneFeed&) = delete;
  TCloneFeed& operator=(const TCloneFeed&) = delete;
  ~TCloneFeed() { Finish(); }

  void AddToken(int module_index, std::int32_t line, model::TAbsBaseElement* subprogram, int lexical_kind,
                int keyword_code) override {
    model::TAbsSubprog* sub = model::AsSubprog(subprogram);
    if (!sub) return;
    if (sub != last_seen_) {
      seen_.push_back(sub);
      last_seen_ = sub;
    }
    if (module_index != last_module_) {
      if (std::find(open_modules_.begin(), open_modules_.end(), module_index) == open_modules_.end())
        open_modules_.push_back(module_index);
      last_module_ = module_index;
    }
    if (!thread_.joinable()) {
      manager_->AddToken(static_cast<std::int16_t>(module_index), line, sub, lexical_kind, keyword_code);
      return;
    }
    Note({TCall::kToken, static_cast<std::uint8_t>(lexical_kind), static_cast<std::int16_t>(keyword_code),
          static_cast<std::int16_t>(module_index), line, sub});
  }
  void OnNewStatement() override {
    if (!thread_.joinable()) manager_->SetNewStatement(true);
    else Note({TCall::kNewStatement, 0, 0, 0, 0, nullptr});
  }
  void OnResolvedElement(model::TAbsBaseElement* element) override {
    if (!element) return;
    if (!thread_.joinable()) manager_->ReplaceIdentifierCode(element, current_module_);
    else Note({TCall::kResolved, 0, 0, static_cast<std::int16_t>(current_module_), 0,
               TCloneCodeManager::IdentityOf(element)});
  }
  void SetCurrentModule(int module_index) { current_module_ = module_index; }
  // A module's statements are all parsed. Once every module with tokens
  // since the last close is, the manager closes them: the verdicts on the
  // subprograms it leaves out read the model, so they are made here.
  void ModuleFinished(int module_index) {
    std::erase(open_modules_, module_index);
    if (!open_modules_.empty() || seen_.empty()) return;
    std::sort(seen_.begin(), seen_.end());
    seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    const TModuleListSource lines(*modules_);
    for (model::TAbsSubprog* sub : seen_) {
      if (!TCloneCodeManager::IsLeftOut(sub, lines)) continue;
      if (!thread_.joinable()) manager_->NoteLeftOut(sub);
      else Note({TCall::kLeftOut, 0, 0, 0, 0, sub});
    }
    if (!thread_.joinable()) manager_->CloseOpenStretch();
    else Note({TCall::kClose, 0, 0, 0, 0, nullptr});
    seen_.clear();
    last_seen_ = nullptr;
    last_module_ = -1;
  }
  // Hands on what is noted and waits until the manager has it all; the
  // calls after it go to the manager directly. What a call on the thread
  // threw (memory running out) comes back here, or at the next batch.
  std::exception_ptr Finish() {
    if (!thread_.joinable()) return nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!noting_.empty()) waiting_.push_back(std::move(noting_));
      noting_ = {};
      ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
    return error_;
  }

 private:
  struct TCall {
    enum TKind : std::uint8_t { kToken, kNewStatement, kResolved, kLeftOut, kClose } kind;
    std::uint8_t lexical_kind;
    std::int16_t keyword;
    std::int16_t module;
    std::int32_t line;
    const void* element;  // the subprogram of a token or left out, the identity of a resolution
  };
  // Calls go over in batches: one lock a batch, not a call.
  static constexpr std::size_t kBatch = 4096;
  // Batches waiting at most: the thread keeps well ahead of the parse, and
  // if it ever did not, the parse would wait rather than the notes grow.
  static constexpr std::size_t kMaxWaiting = 16;

  void Note(const TCall& call) {
    if (noting_.empty()) noting_.reserve(kBatch);
    noting_.push_back(call);
    if (noting_.size() == kBatch) Hand();
  }
  void Hand() {
    if (noting_.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
    // The parse stops as it would have, had the call failed on its thread.
    if (error_) std::rethrow_exception(error_);
    waiting_.push_back(std::move(noting_));
    noting_ = {};
    lock.unlock();
    changed_.notify_all();
  }
  void Apply() {
    std::vector<TCall> batch;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // ending, and all applied
        batch = std::move(waiting_.front());
        waiting_.pop_front();
      }
      changed_.notify_all();
      try {
        if (!failed_) ApplyBatch(batch);
      } catch (...) {
        // The calls after a failed one are left: the run fails.
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = std::current_exception();
        failed_ = true;
      }
    }
  }
  void ApplyBatch(const std::vector<TCall>& batch) {
    for (const TCall& c : batch) {
      switch (c.kind) {
        case TCall::kToken:
          manager_->AddToken(c.module, c.line, static_cast<model::TAbsSubprog*>(const_cast<void*>(c.element)),
                             c.lexical_kind, c.keyword);
          break;
        case TCall::kNewStatement:
          manager_->SetNewStatement(true);
          break;
        case TCall::kResolved:
          manager_->ReplaceIdentifierCodeBy(static_cast<const model::TAbsElement*>(c.element), c.module);
          break;
        case TCall::kLeftOut:
          manager_->NoteLeftOut(static_cast<const model::TAbsSubprog*>(c.element));
          break;
        case TCall::kClose:
          manager_->CloseOpenStretch();
          break;
      }
    }
  }

  TCloneCodeManager* manager_;
  const source::TSourceModuleList* modules_;
  int current_module_ = -1;
  // The parsing thread's view of the open stretch: its subprograms and the
  // modules not finished yet.
  std::vector<model::TAbsSubprog*> seen_;
  model::TAbsSubprog* last_seen_ = nullptr;
  std::vector<int> open_modules_;
  int last_module_ = -1;
  std::vector<TCall> noting_;  // the parsing thread's batch
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<TCall>> waiting_;  // guarded by mutex_
  bool ending_ = false;                     // guarded by mutex_
  std::exception_ptr error_;                // guarded by mutex_
  bool failed_ = false;                     // the thread's own
  std::thread thread_;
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
    if (feed_) feed_->ModuleFinished(module_.GetModuleIndex());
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
      // A thread of its own once the run has one to spare beside the parse
      // and its two loading workers.
      feed_ = std::make_unique<TCloneFeed>(g.CloneManager.get(), g.SourceModules.get(), g.LoadThreads >= 4);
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
  void ParseEnded() override {
    settings_.overloads.Release();
    const std::exception_ptr error = feed_ ? feed_->Finish() : nullptr;
    // Not while a failed parse unwinds: its own error is the one told.
    if (error && std::uncaught_exceptions() == 0) std::rethrow_exception(error);
  }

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
