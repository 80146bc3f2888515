// Clone detection fed by the real code parser: two procedures that do the
// same with differently named Integer variables are one clone.
#include <gtest/gtest.h>

#include "analysis/clone_manager.h"
#include "parser/parse_run.h"
#include "tests/analysis/module_source_fixture.h"
#include "source/source_module.h"

namespace analysis {
namespace {

// Forwards the parser's clone feed to the manager (as the run does).
class TFeed final : public parser::ICloneTokenSink, public model::IParserContextListener {
 public:
  explicit TFeed(TCloneCodeManager& m) : m_(m) {}
  void AddToken(int module, std::int32_t line, model::TAbsBaseElement* sub, int kind, int keyword) override {
    if (model::TAbsSubprog* s = model::AsSubprog(sub))
      m_.AddToken(static_cast<std::int16_t>(module), line, s, kind, keyword);
  }
  void OnNewStatement() override { m_.SetNewStatement(true); }
  void OnResolvedElement(model::TAbsBaseElement* e) override { m_.ReplaceIdentifierCode(e, 0); }

 private:
  TCloneCodeManager& m_;
};

const char* const kUnit = R"(unit Twins;
interface
implementation
procedure First;
var a, b: Integer;
begin
  a := 1;
  b := a + 2;
  if a > b then
    a := b;
  b := a * 2;
end;
procedure Second;
var x, y: Integer;
begin
  x := 1;
  y := x + 2;
  if x > y then
    x := y;
  y := x * 2;
end;
end.
)";

TEST(AnalysisCloneParse, TwinProceduresFromTheParser) {
  parser::TProjectParse run;
  TCloneCodeManager clones;
  TFeed feed(clones);
  run.Settings().clone_sink = &feed;
  run.Settings().listener = &feed;
  run.ParseText(kUnit, "Twins", source::TModuleFileKind::kUnit);
  ASSERT_GT(clones.TokenCount(), 0) << "the parser fed no statement tokens";
  TModuleSource lines(*run.SingleModule());
  EXPECT_EQ(1, clones.ProcessSubsIntraModules(lines));
  foundation::TAutoStringList out;
  clones.AddResultLines(out, lines);
  ASSERT_EQ(3, out.GetCount());
  EXPECT_EQ("0.0% Twins.First (7-11) Twins.Second (16-20)", out.GetString(0));
}

}  // namespace
}  // namespace analysis
