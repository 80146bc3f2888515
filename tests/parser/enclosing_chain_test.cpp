// A routine nested in one of the same name is a routine of its own: no
// element ever encloses itself, and the walks along the chain end. These
// inputs hung the parser and the reports; the test's timeout guards them.
#include "parser_fixture.h"

#include <algorithm>

#include "model/pascal_type.h"
#include "model/variables.h"

namespace parser_test {
namespace {

class EnclosingChainTest : public ParserTest {
 protected:
  // The procedures named name, in the order the lists hold them.
  std::vector<model::TAbsBaseElement*> Procedures(std::string_view name) const {
    std::vector<model::TAbsBaseElement*> found;
    for (model::TAbsElement* e : run_->Lists().Get(model::TIdListIndex::kProcedures))
      if (e && e->IsDeclaredInProject() && foundation::FindStringId(name) == e->GetNameId())
        found.push_back(model::AsBase(e));
    return found;
  }
  // How many links the enclosing chain of e has before it ends (-1: it loops).
  static int ChainLength(const model::TAbsBaseElement* e) {
    int n = 0;
    for (const model::TAbsBaseElement* s = e->GetEnclosing(); s; s = s->GetEnclosing())
      if (++n > 100) return -1;
    return n;
  }
};

TEST_F(EnclosingChainTest, NestedRoutineNamedLikeItsEnclosingOneIsARoutineOfItsOwn) {
  const struct {
    const char* name;
    Files files;
  } kCases[] = {
      {"unit", {{"U7.pas", "unit U7;\ninterface\nimplementation\nprocedure A;\n  procedure A;\n  begin\n  end;\n"
                           "begin\n  A;\nend;\nend.\n"}}},
      {"program", {{"P7.dpr", "program P7;\nprocedure A;\n  procedure A;\n  begin\n  end;\nbegin\n  A;\nend;\n"
                              "begin\n  A;\nend.\n"}}},
      // The inner routine calls inherited: the mark went up the chain for ever.
      {"inherited", {{"U10.pas", "unit U10;\ninterface\nimplementation\nprocedure A;\n  procedure A;\n"
                                 "  begin inherited; end;\nbegin\nend;\nend.\n"}}},
      // Declared in the interface, implemented with a nested namesake.
      {"interface", {{"U11.pas", "unit U11;\ninterface\nprocedure A;\nimplementation\nprocedure A;\n"
                                 "  procedure A;\n  begin\n  end;\nbegin\n  A;\nend;\nend.\n"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ParseError(c.files), "");
    const std::vector<model::TAbsBaseElement*> procs = Procedures("A");
    ASSERT_EQ(procs.size(), 2u);
    const model::TAbsBaseElement* outer = procs[0]->GetEnclosing() ? procs[1] : procs[0];
    const model::TAbsBaseElement* inner = outer == procs[0] ? procs[1] : procs[0];
    EXPECT_EQ(ChainLength(outer), 0);
    EXPECT_EQ(inner->GetEnclosing(), outer);
  }
}

TEST_F(EnclosingChainTest, NestedForwardRoutineIsStillImplementedInPlace) {
  ParseUnit(
      "unit U;\ninterface\nimplementation\nprocedure Outer;\n  procedure Inner; forward;\n"
      "  procedure Inner;\n  begin\n  end;\nbegin\n  Inner;\nend;\nend.\n");
  const std::vector<model::TAbsBaseElement*> inner = Procedures("Inner");
  ASSERT_EQ(inner.size(), 1u);
  ASSERT_NE(inner[0]->GetEnclosing(), nullptr);
  EXPECT_EQ(inner[0]->GetEnclosing()->GetName(), "Outer");
}

// A heading is implemented in the declarations it was made in: a routine
// nested in another one never takes the heading of a module-level routine
// of its name, which its own body implements later.
TEST_F(EnclosingChainTest, NestedRoutineNeverImplementsAnOuterHeading) {
  const struct {
    const char* name;
    const char* source;
  } kCases[] = {
      {"interface heading",
       "unit U;\ninterface\nprocedure A;\nimplementation\nprocedure B;\n  procedure A;\n  begin\n  end;\n"
       "begin\n  A;\nend;\nprocedure A;\nbegin\nend;\nend.\n"},
      {"forward heading",
       "unit U;\ninterface\nimplementation\nprocedure A; forward;\nprocedure B;\n  procedure A;\n  begin\n"
       "  end;\nbegin\n  A;\nend;\nprocedure A;\nbegin\nend;\nend.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ParseUnit(c.source);
    std::vector<model::TAbsBaseElement*> procs = Procedures("A");
    ASSERT_EQ(procs.size(), 2u);
    std::sort(procs.begin(), procs.end(),
              [](const auto* x, const auto* y) { return x->GetLocation().Line < y->GetLocation().Line; });
    EXPECT_EQ(procs[0]->GetEnclosing(), nullptr);  // the module-level heading
    ASSERT_NE(procs[1]->GetEnclosing(), nullptr);
    EXPECT_EQ(procs[1]->GetEnclosing()->GetName(), "B");
  }
}

// Namesakes nested deeper than the frames the parser walks: each is a
// routine of its own, enclosed by the one before, methods too (a method
// body inside a body of its own is no Delphi, but must not be taken for the
// heading that an open body already implements).
TEST_F(EnclosingChainTest, DeepNamesakeChainsStayChains) {
  constexpr int kDepth = 20;
  for (const bool method : {false, true}) {
    SCOPED_TRACE(method ? "method" : "procedure");
    const std::string name = method ? "TA.A" : "A";
    std::string text = "unit U;\ninterface\n";
    if (method) text += "type\n  TA = class\n    procedure A;\n  end;\n";
    text += "implementation\n";
    for (int d = 0; d < kDepth; ++d) text += "procedure " + name + ";\n";
    for (int d = 0; d < kDepth; ++d) text += "begin\nend;\n";
    ParseUnit(text + "end.\n");
    int longest = 0;
    std::size_t count = 0;
    for (model::TIdListIndex list : {model::TIdListIndex::kProcedures, model::TIdListIndex::kMethodProcedures})
      for (model::TAbsElement* e : run_->Lists().Get(list))
        if (e && e->IsDeclaredInProject() && foundation::FindStringId("a") == e->GetNameId()) {
          ++count;
          longest = std::max(longest, ChainLength(model::AsBase(e)));
        }
    EXPECT_EQ(count, static_cast<std::size_t>(kDepth));
    // A method is enclosed by its class, whatever body holds it.
    EXPECT_EQ(longest, method ? 1 : kDepth - 1);
  }
}

TEST_F(EnclosingChainTest, ModelRefusesALinkThatClosesACycle) {
  ParseUnit(
      "unit U;\ninterface\nimplementation\nprocedure A;\n  procedure B;\n  begin\n  end;\nbegin\nend;\nend.\n");
  model::TAbsBaseElement* a = Procedures("A").at(0);
  model::TAbsBaseElement* b = Procedures("B").at(0);
  ASSERT_EQ(b->GetEnclosing(), a);
  a->SetEnclosing(a);  // itself
  EXPECT_EQ(a->GetEnclosing(), nullptr);
  a->SetEnclosing(b);  // through the routine it encloses
  EXPECT_EQ(a->GetEnclosing(), nullptr);
  EXPECT_EQ(b->GetEnclosing(), a);
}

TEST_F(EnclosingChainTest, CircularHeritageEndsAndNoTypeIsItsOwnAncestor) {
  ParseUnit(
      "unit U;\ninterface\ntype\n  TA = class;\n  TB = class(TA) end;\n  TA = class(TB) end;\n"
      "  TC = class(TC) end;\nimplementation\nend.\n");
  for (const char* name : {"TA", "TB", "TC"}) {
    SCOPED_TRACE(name);
    const model::TPascalType* t = model::AsType(Find(name, model::TIdListIndex::kTypes));
    if (!t) continue;  // a circular declaration may be refused outright
    int n = 0;
    for (const model::TPascalType* a = t->GetAncestor(); a && n <= 100; a = a->GetAncestor()) {
      EXPECT_NE(a, t);
      ++n;
    }
    EXPECT_LE(n, 100);
  }
}

// Aliases that name each other, includes that include each other and units
// that use each other all end: each chain has its bound or its guard.
TEST_F(EnclosingChainTest, AliasIncludeAndUsesCyclesEnd) {
  ParseUnit("unit U;\ninterface\ntype\n  TA = class;\n  TB = TA;\n  TA = TB;\n  TC = TD;\n  TD = TC;\n"
            "const\n  A = B;\n  B = A;\nimplementation\nend.\n");
  for (const char* name : {"TA", "TB", "TC", "TD"}) {
    SCOPED_TRACE(name);
    if (const model::TPascalType* t = model::AsType(Find(name, model::TIdListIndex::kTypes))) t->AliasTarget();
  }
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    model::TAbsBaseElement* c = Find(name, model::TIdListIndex::kConstants);
    ASSERT_NE(nullptr, c);
    EXPECT_TRUE(c->IsConstant());
    static_cast<const model::TPascalConstant*>(c)->AliasTarget();
  }
  const std::string include = ParseError({{"P.dpr", "program P;\n{$I a.inc}\nbegin\nend.\n"},
                                          {"a.inc", "{$I b.inc}\n"},
                                          {"b.inc", "{$I a.inc}\n"}});
  EXPECT_NE(include.find("includes itself"), std::string::npos) << include;
  // A cycle of interface uses, and one through an implementation part.
  EXPECT_EQ("", ParseError({{"P.dpr", "program P;\nuses A;\nbegin\nend.\n"},
                            {"A.pas", "unit A;\ninterface\nuses B;\nimplementation\nuses P;\nend.\n"},
                            {"B.pas", "unit B;\ninterface\nuses A;\nimplementation\nend.\n"}}));
}

}  // namespace
}  // namespace parser_test
