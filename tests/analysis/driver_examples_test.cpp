// The bundled example project, and a small class hierarchy, parsed by the
// code parser and prepared for the reports end to end.
#include "analysis/code_handler.h"
#include "driver_fixture.h"
#include "analysis/clone_manager.h"
#include "analysis/expression_manager.h"
#include "foundation/path_utils.h"

namespace analysis::testing {
namespace {

bool HasElementNamed(const model::TIdList& list, const std::string& name) {
  for (const model::TAbsElement* e : list)
    if (e && e->GetName() == name) return true;
  return false;
}

TEST(DriverExamples, InventoryParsesAndIsPrepared) {
  const std::string main = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
  TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
  std::string config;
  options::TParserOptions po = OptionsFor(main);
  handler.Setup("", config, "CVXOFF", true, true, po);
  try {
    handler.ParseProject();
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ("", handler.ErrorText);
  const source::TSourceModuleList& modules = *handler.Globals().SourceModules;
  for (const char* unit : {"StockItem", "StockStorage", "StockReport", "MainForm"}) {
    SCOPED_TRACE(unit);
    const int i = modules.IndexOf(unit);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(modules.IsModuleLoaded(i));
  }
  // The include file is one of the main module's source files.
  bool include_seen = false;
  const source::TSourceModule& inventory = *modules.GetModule(0);
  for (int f = 0; f < inventory.GetSourceFileCount(); ++f)
    include_seen = include_seen || foundation::ExtractFileName(inventory.GetSourceFileName(f)) == "Inventory.inc";
  EXPECT_TRUE(include_seen);
  EXPECT_TRUE(handler.HasFormFiles());
  const auto& lists = handler.Globals().IdentifierLists;
  EXPECT_TRUE(HasElementNamed(lists.Types(), "TFormMain"));
  // The form's objects are in the run (FormMain and its controls).
  EXPECT_TRUE(HasElementNamed(lists.DfmObjects(), "FormMain"));
  EXPECT_GT(handler.GetParsedLineCount(), 0);
  EXPECT_EQ(0u, handler.ParseSummary.find("Parsed "));
  // The statement tokens of the reported modules reached the clone manager.
  EXPECT_GT(handler.Globals().CloneManager->TokenCount(), 0);
  // Only reported elements are left.
  for (const model::TAbsElement* e : lists.Types()) {
    ASSERT_NE(nullptr, e);
    EXPECT_FALSE(e->IsPredefined());
  }
}

// Nothing of one run (interned ids, pools, unit paths, explicit unit files)
// leaks into the next.
TEST(DriverExamples, ASecondRunGivesTheSameModel) {
  const std::string main = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
  std::vector<std::vector<int>> counts;
  for (int run = 0; run < 2; ++run) {
    TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
    std::string config;
    handler.Setup("", config, "CVXOFF", true, true, OptionsFor(main));
    handler.ParseProject();
    std::vector<int> c{handler.Globals().SourceModules->GetCount()};
    int references = 0;
    for (const model::IIdList& list : handler.Globals().IdentifierLists.Lists) {
      c.push_back(list->GetCount());
      for (const model::TAbsElement* e : *list) references += e ? e->GetReferenceCount() : 0;
    }
    c.push_back(references);
    counts.push_back(c);
  }
  EXPECT_EQ(counts[0], counts[1]);
}

// The run hands the examined expressions of the reported modules to the
// expression manager only when an analysis switch asks for them.
TEST(DriverExamples, ExpressionsAreCollectedWhenAnAnalysisAsks) {
  const std::string main = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
  for (const std::uint16_t switches : {std::uint16_t{0}, sw::kConstantCondition}) {
    SCOPED_TRACE(switches);
    TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
    std::string config;
    handler.Setup("", config, "CVXOFF", true, true, OptionsFor(main));
    handler.SetAnalysisSwitches(switches);
    handler.ParseProject();
    ASSERT_TRUE(handler.Globals().ExprManager);
    const auto& expressions = handler.Globals().ExprManager->GetExpressions();
    if (switches == 0) {
      EXPECT_TRUE(expressions.empty());
      continue;
    }
    ASSERT_FALSE(expressions.empty());
    const source::TSourceModuleList& modules = *handler.Globals().SourceModules;
    for (const auto& e : expressions) {
      ASSERT_GE(e->Location.Module, 0);
      EXPECT_TRUE(modules.GetModule(e->Location.Module)->Reported);
    }
    EXPECT_EQ(static_cast<int>(expressions.size()), handler.Globals().ExprManager->ProcessedCount());
  }
}

// Each method of the hierarchy as "Owner.Name U lines": U when marked used,
// then the lines of its references, in their order.
std::string DescribeMethods(const model::TIdentifierLists& lists) {
  std::string text;
  for (const model::TIdList* list : {&lists.MethodProcedures(), &lists.MethodFunctions()})
    for (const model::TAbsElement* e : *list) {
      const model::TAbsBaseElement* b = model::AsBase(e);
      if (!b || !b->GetOwnerType()) continue;
      text += b->GetFullName() + (b->HasFlag(model::TElementFlag::kMarkedUsed) ? " U" : " -");
      if (b->GetReferences())
        for (const auto& r : *b->GetReferences()) text += " " + std::to_string(r.Location.Line);
      text += ";";
    }
  return text;
}

// A read through a class reference reaches the same-named methods of the
// descendants (a private one only in its own unit); a virtual method read
// inside another method of its class reaches the overrides; an overriding
// method of a virtual one is marked used.
TEST(DriverExamples, ClassReferencesAndOverridesSpreadAlongTheHierarchy) {
  TTempProject dir;
  dir.Write("Shapes.pas",
            "unit Shapes;\n"
            "interface\n"
            "type\n"
            "  TShape = class\n"
            "    class procedure Make; virtual;\n"
            "    procedure Draw; virtual;\n"
            "    procedure Paint;\n"
            "  end;\n"
            "  TShapeClass = class of TShape;\n"
            "  TCircle = class(TShape)\n"
            "    class procedure Make; override;\n"
            "    procedure Draw; override;\n"
            "  end;\n"
            "  TSquare = class(TShape)\n"
            "  private\n"
            "    class procedure Make; override;\n"
            "  end;\n"
            "implementation\n"
            "class procedure TShape.Make; begin end;\n"
            "procedure TShape.Draw; begin end;\n"
            "procedure TShape.Paint; begin Draw; end;\n"  // line 20
            "class procedure TCircle.Make; begin end;\n"
            "procedure TCircle.Draw; begin end;\n"
            "class procedure TSquare.Make; begin end;\n"
            "end.\n");
  const std::string main = dir.Write("Hier.dpr",
                                     "program Hier;\n"
                                     "uses Shapes;\n"
                                     "var C: TShapeClass; S: TShape;\n"
                                     "begin\n"
                                     "  C := TCircle;\n"
                                     "  C.Make;\n"  // line 5
                                     "  S := TShape.Create;\n"
                                     "  S.Paint;\n"
                                     "end.\n");
  TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
  std::string config;
  options::TParserOptions po = OptionsFor(main);
  handler.Setup("", config, "CVXOFF", true, true, po);
  ASSERT_NO_THROW(handler.ParseProject());
  EXPECT_EQ("", handler.ErrorText);
  EXPECT_EQ(
      "TShape.Make - 5;TShape.Draw - 20;TShape.Paint - 7;"
      "TCircle.Make U 5;TCircle.Draw U 20;"
      "TSquare.Make U;",  // private: the read in the program does not reach it
      DescribeMethods(handler.Globals().IdentifierLists));
}

}  // namespace
}  // namespace analysis::testing
