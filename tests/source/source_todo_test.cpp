#include "source/source_todo.h"

#include <gtest/gtest.h>

#include "source/source_module_list.h"
#include "source_fixture.h"

namespace source {
namespace {

TEST(TodoText, IdeForms) {
  struct Case {
    const char* text;
    bool is_item;
    bool done;
    int priority;
    const char* owner;
    const char* category;
    const char* item_text;
  } const kCases[] = {
      {" TODO 2 -oAnn -cUI : fix the   layout ", true, false, 2, "Ann", "UI", "fix the layout"},
      {"DONE: shipped", true, true, 0, "", "", "shipped"},
      {"todo -o\"Bo Li\" : quoted owner", true, false, 0, "Bo Li", "", "quoted owner"},
      {"TODOs are nice", false, false, 0, "", "", ""},
      {"TODO no colon", false, false, 0, "", "", ""},
      {"TODO 7 : bad priority", false, false, 0, "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    auto item = ParseTodoText(c.text, false);
    ASSERT_EQ(c.is_item, item.has_value());
    if (!item) continue;
    EXPECT_EQ(c.done, item->Done);
    EXPECT_EQ(c.priority, item->Priority);
    EXPECT_EQ(c.owner, item->Owner);
    EXPECT_EQ(c.category, item->Category);
    EXPECT_EQ(c.item_text, item->Text);
  }
  EXPECT_EQ("Capital", ParseTodoText("TODO: capital", true)->Text);
}

TEST(TodoHandler, ModulesAndTodoFile) {
  ClearUnitPathCache();
  source_test::TempDir dir;
  std::string main_file = dir.Write("Prj.dpr",
                                    "program Prj;\n{ TODO 1 -cB : low }\n// TODO 5 -cA: high\n"
                                    "(* DONE 3 : finished *)\n{$IFDEF NOPE} { TODO : removed } {$ENDIF}\nbegin end.\n");
  dir.Write("Prj.todo", "{ TODO 4 -cZ : from the file }\n{ DONE : also }\n");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceModuleList list(&handler, {}, source_test::SearchIn(dir.Path()));
  TSourceModule& m = list.CreateMainModule(main_file);
  m.Load({});
  TSourceTodoHandler todo(main_file, false, &list);
  ASSERT_EQ(5, todo.GetCount());
  EXPECT_EQ(3, todo.CountOpen());
  EXPECT_EQ(2, todo.CountDone());
  todo.Sort();
  EXPECT_EQ("from the file", todo.GetItem(0).Text);  // "-" sorts before "Prj"
  EXPECT_EQ(-1, todo.GetItem(0).ModuleIndex);
  EXPECT_EQ("also", todo.GetItem(1).Text);
  EXPECT_EQ("high", todo.GetItem(2).Text);
  EXPECT_EQ(2, todo.GetItem(2).Line);
  EXPECT_EQ("finished", todo.GetItem(3).Text);
  EXPECT_EQ("low", todo.GetItem(4).Text);
}

TEST(SearchedStrings, FoundAndNotFound) {
  ClearUnitPathCache();
  source_test::TempDir dir;
  std::string main_file = dir.Write("U.pas", "unit U;\n// secret here\nconst S = 'SECRET';\n{$I x.inc}\nend.\n");
  dir.Write("x.inc", "// nothing\n");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceModuleList list(&handler, {}, source_test::SearchIn(dir.Path()));
  list.CreateMainModule(main_file).Load({});
  auto r = SearchSourceStrings(list, {"Secret", "a;b"});
  ASSERT_EQ(2u, r.Found.size());
  EXPECT_EQ(1, r.Found[0].Line);
  EXPECT_EQ(2, r.Found[1].Line);
  ASSERT_EQ(3u, r.NotFound.size());  // "a;b" in both files, "Secret" not in x.inc
  EXPECT_EQ(-1, r.NotFound[0].Line);
  TSearchedStringHit hit{"a;b", "/p/x.inc", -1};
  EXPECT_EQ("a\\;b;/p/x.inc;-1", JoinSearchedStringHit(hit));
}

}  // namespace
}  // namespace source
