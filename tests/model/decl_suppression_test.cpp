// Which declarations the reports leave out, over a small project parsed by
// the real parser with suppression markers honoured: the element's own line,
// the line of its owner or ancestor, System and unreported modules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/string_table.h"
#include "foundation/path_utils.h"
#include "model/decl_suppression.h"
#include "model/element_pools.h"
#include "model/symbol_finder.h"
#include "parser/parse_run.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"
#include "source/source_module_list.h"

namespace model {
namespace {

constexpr int kTarget = 87;
// Report kinds the markers name below.
constexpr int kStwa = 3;
constexpr int kWarn = 4;
constexpr int kOpti = 5;

constexpr std::string_view kProgram = R"(program P;
uses UA, ULib;
begin
end.
)";

constexpr std::string_view kUnitA = R"(unit UA;
interface
uses ULib;
type
  TQuiet = class // cvxoff
    FQuiet: Integer;
    procedure QuietMethod;
  end;
  TWarned = class // CVXOFF WARN1
    FWarned: Integer;
  end;
  TAllWarn = class // CVXOFF WARN
    FAllWarn: Integer;
  end;
  TChild = class(TQuiet)
    FChild: Integer;
  end;
  TFromLib = class(TLib)
  end;
  TFromSystem = class(TObject)
  end;
  TPlain = class
    FOwnLine: Integer; // CVXOFF
    FOpti: Integer; // CVXOFF OPTI2
    FFree: Integer;
  end;
var
  GlobalFree: Integer;
  GlobalStwa: Integer; // CVXOFF STWA1, WARN3
implementation
procedure TQuiet.QuietMethod;
begin
end;
end.
)";

constexpr std::string_view kLib = R"(unit ULib;
interface
type
  TLib = class
    FLib: Integer;
  end;
implementation
end.
)";

// One parse of the project: fresh pools, the target's predefined
// identifiers, markers honoured, ULib's folder not reported.
class ModelDeclSuppressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("cvx_decl_suppression_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(root_ / "lib");
    const std::string main = Write("P.dpr", kProgram);
    Write("UA.pas", kUnitA);
    Write("lib/ULib.pas", kLib);

    ClearPools();
    foundation::ResetStringTable();
    foundation::ResetStringTableCS();
    CreatePools();
    ClearGenericInstances();
    source::ClearExplicitUnitFiles();
    source::ClearUnitPathCache();
    foundation::ClearFileLookupCache();
    source::PrepareSpecialWords(kTarget);
    settings_.compiler_target = kTarget;
    settings_.lists.Create();
    predefined::AddPredefinedElements(settings_.lists, kTarget);
    structures_.CreateLists();
    settings_.structures = &structures_;
    settings_.namespaces = &namespaces_;
    directives_ = std::make_unique<source::TDirectiveHandler>("", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, "", nullptr, kTarget);
    source::TSourceLoadSettings load;
    load.suppressed_lines = true;
    source::TUnitSearchSettings search;
    search.main_folder = foundation::ExtractFilePath(main);
    search.search_path = {(root_ / "lib").string()};
    search.unreported_folders = {{(root_ / "lib").string(), false}};
    modules_ = std::make_unique<source::TSourceModuleList>(directives_.get(), load, search);
    settings_.modules = modules_.get();
    modules_->CreateMainModule(main);
    parser::TCodeParserFactory factory(settings_);
    modules_->LoadAndParse(factory);
  }
  void TearDown() override {
    modules_.reset();  // parsers refer to the settings
    ClearPools();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string Write(const std::string& relative, std::string_view text) const {
    const std::filesystem::path path = root_ / relative;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The first element of that name in the run's lists; predefined ones only
  // when asked for.
  const TAbsElement* Find(std::string_view name, bool predefined = false) const {
    const int id = foundation::FindStringId(name);
    for (const IIdList& list : settings_.lists.Lists)
      for (const TAbsElement* e : *list)
        if (e && e->GetNameId() == id && e->IsPredefined() == predefined) return e;
    return nullptr;
  }

  std::filesystem::path root_;
  TCodeStructures structures_;
  TNamespaceHandler namespaces_;
  parser::TParserRunSettings settings_;
  std::unique_ptr<source::TDirectiveHandler> directives_;
  std::unique_ptr<source::TSourceModuleList> modules_;
};

struct Case {
  std::string_view element;
  int kind;
  int section;
  bool suppressed;
};

const Case kCases[] = {
    // A marker alone silences the line for every report, kind 0 included.
    {"TQuiet", 0, 0, true},
    {"TQuiet", kWarn, 1, true},
    {"FOwnLine", 0, 0, true},
    // Members and methods of a silenced class, through their owner.
    {"FQuiet", 0, 0, true},
    {"FQuiet", kOpti, 1, true},
    {"QuietMethod", 0, 0, true},
    // A type through its ancestor, also when the ancestor's module is not reported.
    {"TChild", 0, 0, true},
    {"TFromLib", 0, 0, true},
    {"TLib", 0, 0, true},
    {"FLib", kWarn, 1, true},
    // A predefined ancestor is not asked.
    {"TFromSystem", 0, 0, false},
    {"TFromSystem", kWarn, 1, false},
    // A marker naming a section: that kind and section only; kind 0 ignores it.
    {"TWarned", kWarn, 1, true},
    {"TWarned", kWarn, 2, false},
    {"TWarned", kStwa, 1, false},
    {"TWarned", 0, 0, false},
    {"FWarned", kWarn, 1, true},
    {"FWarned", kWarn, 2, false},
    {"FWarned", 0, 0, false},
    // A kind without a section: every section of it.
    {"FAllWarn", kWarn, 1, true},
    {"FAllWarn", kWarn, 7, true},
    {"FAllWarn", kOpti, 1, false},
    {"FOpti", kOpti, 2, true},
    {"FOpti", kOpti, 1, false},
    {"FOpti", kOpti, 0, false},
    // Several codes on one marker.
    {"GlobalStwa", kStwa, 1, true},
    {"GlobalStwa", kWarn, 3, true},
    {"GlobalStwa", kWarn, 1, false},
    // Nothing marks these.
    {"FFree", 0, 0, false},
    {"FFree", kWarn, 1, false},
    {"TPlain", kOpti, 2, false},
    {"GlobalFree", 0, 0, false},
    {"FChild", kWarn, 1, false},
};

TEST_F(ModelDeclSuppressionTest, DeclarationsAndTheirOwners) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.element) + " kind " + std::to_string(c.kind) + " section " +
                 std::to_string(c.section));
    const TAbsElement* element = Find(c.element);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(c.suppressed, DeclIsSuppressed(*modules_, element, c.kind, c.section));
  }
}

TEST_F(ModelDeclSuppressionTest, PredefinedAndMissingElementsAreNeverReported) {
  const TAbsElement* tobject = Find("TObject", true);
  ASSERT_NE(nullptr, tobject);
  EXPECT_TRUE(DeclIsSuppressed(*modules_, tobject, 0, 0));
  EXPECT_TRUE(DeclIsSuppressed(*modules_, nullptr, 0, 0));
}

// The step to the owner is the one the report framework's own location test
// goes through as well.
TEST_F(ModelDeclSuppressionTest, TheOwnerStepOverAnotherLocationTest) {
  const TAbsElement* child = Find("FChild");
  ASSERT_NE(nullptr, child);
  const TAbsBaseElement* owner = DeclSuppressionLink(child);
  ASSERT_NE(nullptr, owner);
  EXPECT_EQ("TChild", owner->GetName());
  EXPECT_EQ(nullptr, DeclSuppressionLink(Find("TFromSystem")));
  std::vector<int> lines;
  EXPECT_FALSE(DeclIsSuppressedBy(child, [&](TCodeLocation location) {
    lines.push_back(location.Line);
    return false;
  }));
  EXPECT_EQ((std::vector<int>{child->GetLocation().Line, owner->GetLocation().Line}), lines);
}

}  // namespace
}  // namespace model
