// The bundled example project parses from its main file without error.
#include "parser_fixture.h"

namespace parser_test {
namespace {

TEST(ExamplesTest, InventoryProjectParses) {
  parser::TProjectParse run(87);
  ASSERT_NO_THROW(run.ParseProject(std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr"));
  // The main file and the four project units were read from source.
  int loaded = 0;
  for (int i = 0; i < run.Modules()->GetCount(); ++i)
    if (run.Modules()->IsModuleLoaded(i)) ++loaded;
  EXPECT_EQ(loaded, 5);
  EXPECT_GT(run.Structures().TryStructures.size(), 3u);
  EXPECT_GT(run.Lists().MethodProcedures().GetCount(), 5);
  // Names resolve across units: the form class from the program file, the
  // exception class of StockItem from StockStorage.
  auto used_elsewhere = [&](std::string_view name) {
    for (model::TAbsElement* e : run.Lists().Types())
      if (e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId(name))
        return model::AsBase(e)->IsUsedOutsideModule();
    return false;
  };
  EXPECT_TRUE(used_elsewhere("TFormMain"));
  EXPECT_TRUE(used_elsewhere("EStockError"));
  EXPECT_TRUE(used_elsewhere("TStockItem"));
}

}  // namespace
}  // namespace parser_test
