/*
 * Builds model elements by hand and checks the TMemberIdentifier record that MemberIdentifierOf or
 * ReadMemberIdentifiers makes of them. The tests create elements in the shared model pools, give
 * them flags, reads and owner links, and then ask for the record, usually through the fixture's
 * Of. A read carries a module and a line: the module decides whether the use is local, and the
 * line leads through callers_ to the calling subprogram. The fixture clears the pools before and
 * after a test, since they are shared state that outlives it.
 */
#include "reports/framework/member_identifiers.h"

#include <gtest/gtest.h>

#include <map>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/element_pools.h"
#include "reports/framework/identifier_items.h"

namespace reports::framework {
namespace {

using model::TElementFlag;
using source::TCodeLocation;
using source::TCodeReferenceKind;

// Modules 1 "System", 2 "Shared", 3 "Other"; module 7 is not reported.
class TStubLocations : public TLocationSource {
 public:
  // The map is static, so the returned reference stays valid after the call. at() throws for a
  // number that is not listed, so a test that needs another module name has to add it here.
  const std::string& ModuleNameOf(TCodeLocation at) const override {
    static const std::map<int, std::string> kNames{{1, "System"}, {2, "Shared"}, {3, "Other"}, {7, "Hidden"}};
    return kNames.at(at.Module);
  }
  int RealLineOf(TCodeLocation at) const override { return at.Line + 1; }
  bool IsLocationReported(TCodeLocation at) const override { return at.Module != 7; }
  std::string LineSourceNameOf(TCodeLocation) const override { return {}; }
  bool IsSuppressed(TCodeLocation, int, int) const override { return false; }
};

class ReportsFrameworkMemberIdentifiers : public ::testing::Test {
 protected:
  // The pools must exist before they can be cleared. facts_ receives pointers to other fixture
  // members, and FindSubprogram looks into callers_ when it is called, so a test may fill lists_
  // and callers_ after this setup.
  void SetUp() override {
    model::CreatePools();
    model::ClearPools();
    lists_.Create();
    facts_.Lists = &lists_;
    facts_.Locations = &locations_;
    facts_.FindSubprogram = [this](TCodeLocation at) -> const model::TAbsSubprog* {
      const auto found = callers_.find(at.Line);
      return found == callers_.end() ? nullptr : found->second;
    };
  }
  void TearDown() override { model::ClearPools(); }

  // Hands back the same pointer with its own type, so creating and marking an element fit in one
  // expression.
  template <typename E>
  E* Declared(E* e) {
    e->Flags().Include(static_cast<int>(TElementFlag::kDeclaredInProject));
    return e;
  }
  // Takes the module first, while TCodeLocation takes the line first: Read(once, 2, 40) makes {40,
  // 2}. The cast is needed because braces do not allow narrowing an int.
  static void Read(model::TAbsElement* e, int module, int line) {
    e->AddReference(TCodeLocation{line, static_cast<std::int16_t>(module)}, {TCodeReferenceKind::kRead});
  }
  // The element is alone in its list at index 0, so no neighbour can affect the record. Tests
  // about overriding need neighbours and call MemberIdentifierOf themselves. A null element is
  // passed on as it is.
  TMemberIdentifier Of(model::TAbsElement* e, std::uint8_t kind) {
    model::TIdList list;
    list.Add(e);
    return MemberIdentifierOf(e, list, 0, kind, facts_);
  }

  model::TIdentifierLists lists_;
  TStubLocations locations_;
  TMemberFacts facts_;
  std::map<int, const model::TAbsSubprog*> callers_;  // reference line -> calling subprogram
};

TEST_F(ReportsFrameworkMemberIdentifiers, WhichElementsCount) {
  auto* predefined = Declared(model::CreateProcFromPool("Halt", TCodeLocation{5, 1}, 19));
  predefined->SetPredefined(true);
  struct Case {
    model::TAbsElement* e;
    bool eligible;
  };
  // "Hidden" carries the project flag just as "Run" does, but lies in module 7, which
  // IsLocationReported refuses.
  const Case kCases[] = {
      {nullptr, false},
      {model::CreateProcFromPool("NoModule", TCodeLocation{5, -1}, 20), false},
      {predefined, false},
      {Declared(model::CreateProcFromPool("Hidden", TCodeLocation{5, 7}, 20)), false},
      {Declared(model::CreateProcFromPool("Run", TCodeLocation{9, 2}, 20)), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.e ? c.e->GetName() : "nullptr");
    EXPECT_EQ(c.eligible, Of(c.e, 4).Eligible);
  }
  const TMemberIdentifier run = Of(kCases[4].e, 4);
  EXPECT_EQ("Run", run.Text);
  EXPECT_EQ("Shared", run.Module);
  EXPECT_EQ(10, run.Line);
}

// CalledOnce depends on the number of reads: one gives true, two give false. ResultNeverUsed needs
// at least one read and no kResultUsed flag, so a function that nobody calls does not have this
// finding.
TEST_F(ReportsFrameworkMemberIdentifiers, CallsAndResults) {
  auto* once = Declared(model::CreateProcFromPool("Once", TCodeLocation{1, 2}, 20));
  Read(once, 2, 40);
  auto* twice = Declared(model::CreateProcFromPool("Twice", TCodeLocation{2, 2}, 20));
  Read(twice, 2, 40);
  Read(twice, 3, 41);
  auto* ignored = Declared(model::CreateFuncFromPool("Ignored", TCodeLocation{3, 2}, 20));
  Read(ignored, 2, 42);
  auto* kept = Declared(model::CreateFuncFromPool("Kept", TCodeLocation{4, 2}, 20));
  Read(kept, 2, 43);
  // A read records the call alone; that the result was used is a separate flag. Without this line
  // "Kept" would look just like "Ignored".
  kept->Flags().Include(static_cast<int>(TElementFlag::kResultUsed));
  auto* unused = Declared(model::CreateFuncFromPool("Unused", TCodeLocation{5, 2}, 20));

  EXPECT_TRUE(Of(once, 4).CalledOnce);
  EXPECT_FALSE(Of(twice, 4).CalledOnce);
  EXPECT_TRUE(Of(ignored, 3).ResultNeverUsed);
  EXPECT_TRUE(Of(ignored, 3).CalledOnce);
  EXPECT_FALSE(Of(kept, 3).ResultNeverUsed);
  EXPECT_FALSE(Of(unused, 3).ResultNeverUsed);  // never read at all
  EXPECT_FALSE(Of(unused, 3).Used);
  EXPECT_TRUE(Of(once, 4).Used);
}

// "Inner" is the base case: declared in module 2 and read there. The next three variables each
// change one thing, namely the reading module, the form file flag or the third creation argument,
// and each change removes the finding.
TEST_F(ReportsFrameworkMemberIdentifiers, UseInsideTheModule) {
  auto* inner = Declared(model::CreateVarFromPool("Inner", TCodeLocation{1, 2}, 20));
  Read(inner, 2, 50);
  auto* outside = Declared(model::CreateVarFromPool("Outside", TCodeLocation{2, 2}, 20));
  Read(outside, 3, 50);
  auto* form = Declared(model::CreateVarFromPool("FormNamed", TCodeLocation{3, 2}, 20));
  Read(form, 2, 50);
  form->Flags().Include(static_cast<int>(TElementFlag::kFormFileReferenced));
  auto* global = Declared(model::CreateVarFromPool("Global", TCodeLocation{4, 2}, 21));
  Read(global, 2, 50);
  // The display text takes its type from the last argument here: 19 becomes "Signed 32-bit
  // Integer" after the name and a colon.
  auto* typed = Declared(model::CreateConstFromPool("Typed", TCodeLocation{5, 2}, 20, 19));
  typed->Flags().Include(static_cast<int>(TElementFlag::kTypedConst));

  EXPECT_TRUE(Of(inner, 26).InterfacedOnlyUsedInModule);
  EXPECT_FALSE(Of(outside, 26).InterfacedOnlyUsedInModule);
  EXPECT_FALSE(Of(form, 26).InterfacedOnlyUsedInModule);
  EXPECT_FALSE(Of(global, 26).InterfacedOnlyUsedInModule);  // not interfaced
  EXPECT_FALSE(Of(inner, 26).PublicOnlyUsedInModule);       // no visibility
  EXPECT_TRUE(Of(typed, 22).IsTypedConst);
  EXPECT_EQ("Typed : Signed 32-bit Integer", Of(typed, 22).Text);
}

TEST_F(ReportsFrameworkMemberIdentifiers, Methods) {
  auto* foo = Declared(model::CreateTypeFromPool("TFoo", TCodeLocation{1, 2}, 20, 6));
  auto* other = Declared(model::CreateTypeFromPool("TOther", TCodeLocation{2, 2}, 20, 6));
  auto* helper = Declared(model::CreateStrucProcFromPool("Helper", TCodeLocation{3, 2}, 20, false, 27));
  helper->SetOwnerLink(foo);
  auto* work = Declared(model::CreateStrucProcFromPool("Work", TCodeLocation{4, 2}, 20, false, 27));
  work->SetOwnerLink(foo);
  auto* stranger = Declared(model::CreateStrucProcFromPool("Stranger", TCodeLocation{5, 2}, 20, false, 27));
  stranger->SetOwnerLink(other);
  Read(helper, 2, 60);  // from TFoo.Work
  callers_[60] = work;
  auto* shared = Declared(model::CreateStrucProcFromPool("Shared", TCodeLocation{6, 2}, 20, false, 27));
  shared->SetOwnerLink(foo);
  Read(shared, 2, 61);  // from TOther.Stranger
  callers_[61] = stranger;

  EXPECT_TRUE(Of(helper, 9).CalledOnceInOwnClass);
  EXPECT_FALSE(Of(shared, 9).CalledOnceInOwnClass);
  EXPECT_FALSE(Of(helper, 9).InterfacedOnlyUsedInModule);  // a class member
  EXPECT_TRUE(Of(helper, 9).PublicOnlyUsedInModule);

  // A virtual method is left alone unless a descendant overrides it.
  auto* bar = Declared(model::CreateTypeFromPool("TBar", TCodeLocation{7, 2}, 20, 6));
  bar->SetOwnerLink(foo);  // TBar = class(TFoo)
  auto* paint = Declared(model::CreateStrucProcFromPool("Paint", TCodeLocation{8, 2}, 20, false, 29));
  paint->SetOwnerLink(foo);
  paint->AddDirective(static_cast<int>(model::TElementDirective::kVirtual));
  // Overriding methods are looked for in the list that is passed in. With "Paint" alone the
  // finding holds; once the override from TBar is added it no longer does. The index has to match
  // the element's place: 0 for paint, 1 for repaint.
  model::TIdList methods;
  methods.Add(paint);
  EXPECT_TRUE(MemberIdentifierOf(paint, methods, 0, 9, facts_).VirtualNotOverridden);
  auto* repaint = Declared(model::CreateStrucProcFromPool("Paint", TCodeLocation{9, 2}, 20, false, 29));
  repaint->SetOwnerLink(bar);
  repaint->AddDirective(static_cast<int>(model::TElementDirective::kOverride));
  methods.Add(repaint);
  EXPECT_FALSE(MemberIdentifierOf(paint, methods, 0, 9, facts_).VirtualNotOverridden);
  // The override has no further override either, but it is not reported for that.
  EXPECT_FALSE(MemberIdentifierOf(repaint, methods, 1, 9, facts_).VirtualNotOverridden);
}

// An element that does not count still gets a record with Eligible false, so records match the
// model list by position: two variables give two records. An empty model list gives an empty
// result.
TEST_F(ReportsFrameworkMemberIdentifiers, ReadsWholeLists) {
  auto* a = Declared(model::CreateVarFromPool("A", TCodeLocation{1, 2}, 20));
  lists_.Variables().Add(a);
  lists_.Variables().Add(model::CreateVarFromPool("B", TCodeLocation{2, -1}, 20));
  const auto records = ReadMemberIdentifiers(facts_, TMergeList::kVariables);
  ASSERT_EQ(2u, records.size());
  EXPECT_TRUE(records[0].Eligible);
  EXPECT_FALSE(records[1].Eligible);
  EXPECT_TRUE(ReadMemberIdentifiers(facts_, TMergeList::kProcedures).empty());
}

}  // namespace
}  // namespace reports::framework
