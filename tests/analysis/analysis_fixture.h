// Shared helpers of the analysis tests: a fresh run (pools and interning
// tables), an in-memory source of module lines, and a feeder that hands the
// statement parts of subprograms to the clone manager (clone_corpus.h).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/clone_manager.h"
#include "analysis/analysis_source.h"
#include "foundation/string_table.h"
#include "foundation/string_utils.h"
#include "model/element_pools.h"
#include "source/tokenizer.h"

namespace analysis::testing {

using source::TCodeLocation;

inline TCodeLocation At(int module, int line) { return source::MakeLocation(module, line); }

// Module texts held in memory; line i of module m is expanded line i.
class TFakeSource final : public TAnalysisSource {
 public:
  void SetModule(int module, const std::string& name, const std::string& text, std::int32_t impl_line = -1) {
    Module& m = modules_[module];
    m.name = name;
    m.lines = foundation::SplitTheString(text, '\n');
    m.impl_line = impl_line;
  }
  void Suppress(TCodeLocation loc) { suppressed_.push_back(loc); }

  std::optional<std::string> LineText(int module, std::int32_t line) const override {
    const Module* m = Find(module);
    // An unknown module and a line outside the text give the same empty result, which the methods
    // built on this one rely on.
    if (!m || line < 0 || line >= static_cast<std::int32_t>(m->lines.size())) return std::nullopt;
    return m->lines[static_cast<std::size_t>(line)];
  }
  std::int32_t FileLineNumber(int, std::int32_t line) const override { return line + 1; }
  model::TLineInfo GetLineInfo(int module, std::int32_t line) const override {
    model::TLineInfo info;
    auto text = LineText(module, line);
    // A line that does not exist counts as blank, just like one holding only whitespace.
    info.kind = text && !foundation::Trim(*text).empty() ? model::TLineKind::kCode : model::TLineKind::kBlank;
    return info;
  }
  std::string CodeString(TCodeLocation loc) const override {
    auto text = LineText(loc.Module, loc.Line);
    return text ? foundation::Trim(*text) : std::string();
  }
  std::string LineSourceName(TCodeLocation loc) const override {
    const Module* m = Find(loc.Module);
    return m ? m->name : std::string();
  }
  std::int32_t RealLine(TCodeLocation loc) const override { return loc.Line + 1; }
  // Matches the exact location and ignores the two numbers, so a suppressed line is suppressed for
  // every kind of query.
  bool LocIsSuppressed(TCodeLocation loc, int, int) const override {
    for (TCodeLocation s : suppressed_)
      if (s == loc) return true;
    return false;
  }
  std::int32_t ImplementationLine(int module) const override {
    const Module* m = Find(module);
    return m ? m->impl_line : -1;
  }

 private:
  struct Module {
    std::string name;
    std::vector<std::string> lines;
    std::int32_t impl_line = -1;
  };
  // Gives null for a module never set. The pointer refers into the map, so a later SetModule for
  // that module changes what it shows.
  const Module* Find(int module) const {
    auto it = modules_.find(module);
    return it == modules_.end() ? nullptr : &it->second;
  }
  std::map<int, Module> modules_;
  std::vector<TCodeLocation> suppressed_;
};

class AnalysisTest : public ::testing::Test {
 protected:
  // Pools are cleared before the string tables are reset and created again after it, so each test
  // begins from the same state. TearDown clears just the pools; the tables wait for the next
  // SetUp.
  void SetUp() override {
    model::ClearPools();
    foundation::ResetStringTable();
    foundation::ResetStringTableCS();
    model::CreatePools();
  }
  void TearDown() override { model::ClearPools(); }
};

}  // namespace analysis::testing
