// Helpers of the analysis-driver tests: a temporary project folder, a stub
// parser that stands in for the code parser (it reads "uses" lines, reports
// every line through the progress callback and lets the test build the
// module's elements), and a registry file of its own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/code_handler.h"
#include "foundation/path_utils.h"
#include "foundation/registry.h"
#include "foundation/string_utils.h"
#include "model/element_pools.h"
#include "options/project_options.h"
#include "source/source_module.h"

namespace analysis::testing {

// A folder under the system's temporary folder, removed at the end.
class TTempProject {
 public:
  TTempProject() {
    static std::atomic<int> serial{0};
    root_ = (std::filesystem::temp_directory_path() /
             ("cvx_driver_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                .string();
    std::filesystem::create_directories(root_);
  }
  ~TTempProject() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string Write(const std::string& relative, const std::string& text) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  std::string root_;
};

// No test reads the registry file of the user running it: without a test
// registry the stand-in reads a file that does not exist (empty).
inline constexpr const char* kNoRegistry = "/nonexistent/cvx_driver_test_registry.ini";
inline const bool kRegistryIsolated = [] { return setenv("CVX_REGISTRY", kNoRegistry, 1) == 0; }();

// Points the registry stand-in at a file of the test's own.
class TTestRegistry {
 public:
  explicit TTestRegistry(const std::string& file) { setenv("CVX_REGISTRY", file.c_str(), 1); }
  ~TTestRegistry() { setenv("CVX_REGISTRY", kNoRegistry, 1); }
  void Set(const std::string& key, const std::string& name, const std::string& value) {
    foundation::WriteRegistryString(foundation::kHKeyCurrentUser, key, name, value);
  }
};

using TModuleBuilder = std::function<void(source::TSourceModule& module, TCodeHandler& handler)>;

// Reads "uses A, B;" (interface part: before "implementation"); reports each
// line as parsed; calls the builder once per module after its interface.
class TStubParser final : public source::IModuleParser {
 public:
  TStubParser(source::TSourceModule& module, TCodeHandler& handler, TModuleBuilder builder)
      : module_(module), handler_(handler), builder_(std::move(builder)) {}

  void ParseHeader(std::string_view stream, bool interface_scan, bool, bool) override {
    std::vector<std::string> lines = foundation::SplitTheString(stream, '\n');
    bool in_impl = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = foundation::Trim(lines[i]);
      if (foundation::SameText(line, "implementation")) {
        in_impl = true;
        impl_line_ = static_cast<int>(i);
      }
      if (in_impl == interface_scan || !foundation::StartsText("uses ", line)) continue;
      std::string names = line.substr(5);
      if (!names.empty() && names.back() == ';') names.pop_back();
      for (const std::string& n : foundation::SplitTheString(names, ',')) {
        auto& uses = interface_scan ? module_.IntfUses : module_.ImplUses;
        uses.Add(foundation::Trim(n), static_cast<int32_t>(i));
      }
    }
  }
  void ParseInterfacePart(std::string_view stream) override {
    const int count = static_cast<int>(foundation::SplitTheString(stream, '\n').size());
    for (int i = 0; i < count; ++i) handler_.Globals().ProgressCallback(i + 1, 1);
    if (builder_) builder_(module_, handler_);
  }
  void ParseImplementationPart(std::string_view) override {}
  void FreeStatementBuffer() override {}
  std::int32_t GetImplementationLine() const override { return impl_line_; }
  void ParseFormFile(std::string_view) override {}

 private:
  source::TSourceModule& module_;
  TCodeHandler& handler_;
  TModuleBuilder builder_;
  int impl_line_ = -1;
};

class TStubParserFactory final : public source::IParserFactory {
 public:
  TStubParserFactory(TCodeHandler& handler, TModuleBuilder builder) : handler_(handler), builder_(std::move(builder)) {}
  std::unique_ptr<source::IModuleParser> CreateParser(source::TSourceModule& module) override {
    return std::make_unique<TStubParser>(module, handler_, builder_);
  }

 private:
  TCodeHandler& handler_;
  TModuleBuilder builder_;
};

inline void UseStubParser(TCodeHandler& handler, TModuleBuilder builder = nullptr) {
  handler.SetParserFactoryMaker([builder](TCodeHandler& h) -> std::unique_ptr<source::IParserFactory> {
    return std::make_unique<TStubParserFactory>(h, builder);
  });
}

// Parser options for a main file, no Delphi installation paths.
inline options::TParserOptions OptionsFor(const std::string& main_file, int target = 87) {
  options::TParserOptions po;
  po.Compiler = static_cast<options::TCompilerTarget>(target);
  po.Path = main_file;
  po.AppendDelphiLibPath = false;
  po.AppendDelphiBrowsingPath = false;
  po.IdExcludeDirs = "";
  return po;
}

inline void SetupFor(TCodeHandler& handler, const options::TParserOptions& po, const std::string& project_file = "",
                     bool local_ids = true) {
  std::string config;
  handler.Setup(project_file, config, " CVXOFF ", true, local_ids, po);
}

}  // namespace analysis::testing
