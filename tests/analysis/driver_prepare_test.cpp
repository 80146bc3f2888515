// Preparing the parsed model for the reports: third-party elements, the
// spreading of references along class hierarchies, the cleaning of finding
// lists and the reported-elements pass.
#include <algorithm>
#include <map>

#include "analysis/prepare_reports.h"
#include "foundation/string_table.h"
#include "driver_fixture.h"
#include "model/identifier_lists.h"
#include "model/element_codes.h"

namespace analysis::testing {
namespace {

using model::TElementFlag;
using source::TCodeLocation;
using source::TCodeReferenceKind;
using source::TCodeReferenceKinds;

constexpr TCodeReferenceKinds kRead{TCodeReferenceKind::kRead};
constexpr TCodeReferenceKinds kClassRead{TCodeReferenceKind::kRead, TCodeReferenceKind::kViaClassReference};
constexpr TCodeReferenceKinds kSet{TCodeReferenceKind::kSet};

// One project in a temporary folder, parsed with the stub parser; build(m)
// makes the elements of the module named m.
class TPreparedProject {
 public:
  using TBuild = std::function<void(source::TSourceModule&, TCodeHandler&)>;

  TCodeHandler handler{false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr};
  TTempProject dir;
  // Keyed by module name and looked up during the parse. A module without an entry, such as the
  // main program, gets no elements from the stub.
  std::map<std::string, TBuild> builders;
  options::TParserOptions options;

  explicit TPreparedProject(const std::string& main_text = "program p;\nuses u1, u2;\nbegin\nend.\n") {
    options = OptionsFor(dir.Write("app/p.dpr", main_text));
  }
  // Files, builders and options have to be in place before this call. The function given to the
  // handler points back to this object, so the object must stay where it is while the handler can
  // call it.
  void Parse(bool third_party_by_subfolders = false, bool local_ids = true) {
    handler.ThirdPartyBySubfolders = third_party_by_subfolders;
    UseStubParser(handler, [this](source::TSourceModule& m, TCodeHandler& h) {
      auto it = builders.find(m.GetName());
      if (it != builders.end()) it->second(m, h);
    });
    SetupFor(handler, options, dir.Path("app/p.cvp"), local_ids);
    handler.ParseProject();
  }
  model::TIdentifierLists& Lists() { return handler.Globals().IdentifierLists; }
};

// Lines count from 0 here: in the text with the CVXOFF mark, Hidden is declared on the fourth line
// and made with At(m, 3).
TCodeLocation At(const source::TSourceModule& m, int line) { return source::MakeLocation(m.GetModuleIndex(), line); }

// The line with index i, from 2 to lines - 1, reads x := i, so a location made with At falls on
// real text. The default of 20 gives 22 lines with the closing two. As each number differs, no two
// neighbouring lines repeat.
std::string Unit(const std::string& name, int lines = 20) {
  std::string text = "unit " + name + ";\ninterface\n";
  for (int i = 2; i < lines; ++i) text += "  x := " + std::to_string(i) + ";\n";
  return text + "implementation\nend.\n";
}

// Looks for the very object, not for an equal name, so a different element of the same name does
// not count as found.
bool InList(const model::TIdList& list, const model::TAbsElement* e) {
  for (const model::TAbsElement* x : list)
    if (x == e) return true;
  return false;
}

TEST(DriverPrepare, ThirdPartyFollowsTheProjectFolder) {
  struct Case {
    bool by_subfolders;
    std::map<std::string, bool> third_party;  // unit -> expected
  };
  const Case cases[] = {
      {false, {{"inapp", false}, {"insub", true}, {"sibling", true}, {"other", true}}},
      // With subfolders only folders below /app: /app2 stays outside.
      {true, {{"inapp", false}, {"insub", false}, {"sibling", true}, {"other", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by_subfolders);
    // The name app2 begins with the same letters as app, so a test on the bare start of the path
    // would take sibling for a unit inside the project.
    TPreparedProject p("program p;\nuses inapp, insub, sibling, other;\nbegin\nend.\n");
    p.dir.Write("app/inapp.pas", Unit("inapp"));
    p.dir.Write("app/sub/insub.pas", Unit("insub"));
    p.dir.Write("app2/sibling.pas", Unit("sibling"));
    p.dir.Write("other/other.pas", Unit("other"));
    p.options.SearchDirs = "sub;../app2;../other";
    std::map<std::string, model::TAbsElement*> made;
    for (const auto& [unit, expected] : c.third_party) {
      // C++17 does not let a lambda capture a structured binding, hence the plain variable. The
      // copy also outlives this turn of the loop, which matters because the builders run later, in
      // Parse.
      std::string name = unit;
      p.builders[unit] = [&made, name](source::TSourceModule& m, TCodeHandler& h) {
        auto* e = model::CreateConstFromPool("C" + name, At(m, 3), 20, 19);
        h.Globals().IdentifierLists.Constants().Add(e);
        made[name] = e;
      };
    }
    p.Parse(c.by_subfolders);
    for (const auto& [unit, expected] : c.third_party) {
      SCOPED_TRACE(unit);
      // Proves that the builder ran. Otherwise made[unit] would insert a null pointer, InList
      // would find nothing, and a case that expects false would pass for the wrong reason.
      ASSERT_TRUE(made.count(unit));
      EXPECT_EQ(expected, InList(p.Lists().ThirdPartyElements(), made[unit]));
      EXPECT_TRUE(InList(p.Lists().Constants(), made[unit]));  // stays in its own list too
    }
  }
}

// TBase (u1) declares M; TDesc (u2) descends from it and declares M again.
struct THierarchy {
  model::TPascalType *base = nullptr, *desc = nullptr;
  model::TPascalStrucProcedure *base_m = nullptr, *desc_m = nullptr, *desc_strict = nullptr;
};

TEST(DriverPrepare, ClassReferenceCallsReachDescendantsByVisibility) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", Unit("u1"));
  p.dir.Write("app/u2.pas", Unit("u2"));
  THierarchy h;
  p.builders["u1"] = [&h](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    h.base = model::CreateTypeFromPool("TBase", At(m, 3), 20, 6);
    lists.Types().Add(h.base);
    h.base_m = model::CreateStrucProcFromPool("M", At(m, 4), 20, true, 27);
    h.base_m->SetOwnerLink(h.base);
    h.base_m->AddReference(At(m, 10), kClassRead);
    lists.MethodProcedures().Add(h.base_m);
  };
  // Uses h.base and h.base_m from the first builder, so u1 must be parsed before u2, which is
  // their order in the uses clause.
  p.builders["u2"] = [&h](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    h.desc = model::CreateTypeFromPool("TDesc", At(m, 3), 20, 6);
    h.desc->SetOwnerLink(h.base);
    lists.Types().Add(h.desc);
    h.desc_m = model::CreateStrucProcFromPool("M", At(m, 4), 20, true, 23);  // private
    h.desc_m->SetOwnerLink(h.desc);
    lists.MethodProcedures().Add(h.desc_m);
    h.base_m->AddReference(At(m, 12), kClassRead);
  };
  p.Parse();
  // The private method takes only the call made in its own module.
  ASSERT_NE(nullptr, h.desc_m->GetReferences());
  ASSERT_EQ(1, h.desc_m->GetReferenceCount());
  EXPECT_EQ(h.desc_m->GetLocation().Module, h.desc_m->GetReferences()->GetReference(0).Location.Module);
  EXPECT_TRUE(h.desc_m->HasFlag(TElementFlag::kMarkedUsed));  // a descendant's member used through the class
}

TEST(DriverPrepare, OverridesAbstractMethodsAndThreadExecute) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", Unit("u1", 40));
  model::TPascalStrucProcedure *virt = nullptr, *over = nullptr, *abstract_m = nullptr, *execute = nullptr,
                               *caller = nullptr;
  p.builders["u1"] = [&](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    auto* base = model::CreateTypeFromPool("TBase", At(m, 3), 20, 6);
    auto* desc = model::CreateTypeFromPool("TDesc", At(m, 4), 20, 6);
    desc->SetOwnerLink(base);
    auto* thread = model::CreateTypeFromPool("TThread", At(m, 5), 20, 6);
    auto* mine = model::CreateTypeFromPool("TMine", At(m, 6), 20, 6);
    mine->SetOwnerLink(thread);
    for (auto* t : {base, desc, thread, mine}) lists.Types().Add(t);
    // A negative directive leaves the method without any, as for Paint.
    auto method = [&](const char* name, model::TPascalType* owner, int line, int directive) {
      auto* s = model::CreateStrucProcFromPool(name, At(m, line), 20, false, 27);
      s->SetOwnerLink(owner);
      if (directive >= 0) s->AddDirective(directive);
      lists.MethodProcedures().Add(s);
      return s;
    };
    virt = method("Draw", base, 7, 57);                 // virtual
    caller = method("Paint", base, 8, -1);
    caller->SetBody(20, 25);
    abstract_m = method("Shape", base, 9, 57);
    abstract_m->AddDirective(2);                        // abstract
    over = method("Draw", desc, 10, 37);                // override
    execute = method("Execute", mine, 11, 37);
    virt->AddReference(At(m, 22), kRead);  // called inside TBase.Paint
    virt->AddReference(At(m, 30), kRead);  // called elsewhere
    abstract_m->AddReference(At(m, 23), kRead);
  };
  p.Parse();
  // Only the call at 22 is handed to the override. Code within TBase may be running on a TDesc
  // object, so its call of Draw can end up in TDesc.Draw.
  ASSERT_EQ(1, over->GetReferenceCount());
  EXPECT_EQ(22, over->GetReferences()->GetReference(0).Location.Line);
  EXPECT_EQ(nullptr, abstract_m->GetReferences());
  // The lists hold no virtual Execute, so the override rule cannot give this mark. It comes from
  // descending from TThread, whose own code calls Execute without a call in the project's source.
  EXPECT_TRUE(execute->HasFlag(TElementFlag::kMarkedUsed));
  EXPECT_TRUE(over->HasFlag(TElementFlag::kMarkedUsed));  // overrides a virtual method
  EXPECT_FALSE(caller->HasFlag(TElementFlag::kMarkedUsed));
}

TEST(DriverPrepare, ExitsThatEndTheirBlockOrCanBeJumpedOverAreDropped) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", Unit("u1", 60));
  std::map<std::string, TCodeLocation> at;
  p.builders["u1"] = [&](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    auto* proc = model::CreateProcFromPool("P", At(m, 3), 21);
    proc->SetBody(5, 40);
    lists.Procedures().Add(proc);
    auto* other = model::CreateProcFromPool("Q", At(m, 41), 21);
    other->SetBody(42, 50);
    lists.Procedures().Add(other);
    auto* label = model::CreateLabelFromPool("L1", At(m, 42), 22);
    label->AddReference(At(m, 48), kRead);  // placed late in Q
    lists.Labels().Add(label);
    auto* t = handler.Structures.Make<model::TTryStructure>(At(m, 10), nullptr);
    t->SetEndLine(20);
    t->ExceptLine = 15;
    handler.Structures.TryStructures.push_back(t);
    at = {{"in except part", At(m, 16)},   {"last in try", At(m, 19)},  {"last in body", At(m, 39)},
          {"before a label", At(m, 45)},   {"in the middle", At(m, 30)}, {"in try, not last", At(m, 12)}};
    for (const auto& [name, loc] : at) handler.Structures.UnconditionalExits->Add(loc);
  };
  p.Parse();
  // Line numbers are enough to tell the exits apart, since all of them are in u1, and sorting
  // frees the check from the order of the list.
  std::vector<int> kept;
  for (TCodeLocation loc : p.handler.Structures.UnconditionalExits->Items()) kept.push_back(loc.Line);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ((std::vector<int>{12, 30}), kept);
}

// In X := X + 1 the set comes first in the text although the read happens first. The swap restores
// that sequence for two neighbouring references on one line.
TEST(DriverPrepare, CheckRefsPutsTheReadOfAnAssignmentFirst) {
  const TCodeReferenceKinds kSetKind9{TCodeReferenceKind::kSet, TCodeReferenceKind::kLoopVariable};
  struct Case {
    const char* name;
    std::vector<std::pair<int, TCodeReferenceKinds>> refs;
    std::vector<int> expected_lines;  // line of each reference afterwards, 1 = set, 0 = other
    std::vector<bool> expected_set;
  };
  const Case cases[] = {
      {"set then read on one line", {{3, kSet}, {3, kRead}}, {3, 3}, {false, true}},
      {"walk stops at the first pair", {{1, kSet}, {5, kRead}, {9, kSet}, {9, kRead}}, {1, 5, 9, 9},
       {true, false, true, false}},
      {"loop variable set stays", {{4, kSetKind9}, {4, kRead}}, {4, 4}, {true, false}},
      {"reads are passed over", {{2, kRead}, {4, kSet}, {4, kRead}}, {2, 4, 4}, {false, false, true}},
  };
  model::ClearPools();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* v = model::CreateVarFromPool("V", source::MakeLocation(0, 0), 21);
    for (const auto& [line, kinds] : c.refs) v->AddReference(source::MakeLocation(0, line), kinds);
    CheckRefs(*v);
    for (int i = 0; i < v->GetReferenceCount(); ++i) {
      EXPECT_EQ(c.expected_lines[static_cast<std::size_t>(i)], v->GetReferences()->GetReference(i).Location.Line);
      EXPECT_EQ(c.expected_set[static_cast<std::size_t>(i)], v->GetReferences()->GetReference(i).IsSet());
    }
  }
}

TEST(DriverPrepare, ReportedElementsAndPredefinedNames) {
  for (bool local_ids : {false, true}) {
    SCOPED_TRACE(local_ids);
    TPreparedProject p;
    p.dir.Write("app/u1.pas", "unit u1;\ninterface\nvar\n  Hidden: Integer; // CVXOFF\n  Shown: Integer;\nimplementation\nend.\n");
    model::TAbsElement *hidden = nullptr, *shown = nullptr, *local = nullptr, *t = nullptr;
    p.builders["u1"] = [&](source::TSourceModule& m, TCodeHandler& handler) {
      auto& lists = handler.Globals().IdentifierLists;
      hidden = model::CreateVarFromPool("Hidden", At(m, 3), 20);
      shown = model::CreateVarFromPool("Shown", At(m, 4), 20);
      local = model::CreateVarFromPool("Loc", At(m, 4), 22);
      for (auto* e : {hidden, shown, local}) lists.Variables().Add(e);
      // Put straight into the type list with the predefined flag. The preparation has to take it
      // out again, and its name must not turn up among the predefined identifiers, where Integer
      // does.
      t = model::CreateTypeFromPool("T", source::MakeLocation(1, -1), 19, 0);
      t->SetPredefined(true);
      lists.Types().Add(t);
    };
    p.Parse(false, local_ids);
    EXPECT_FALSE(InList(p.Lists().Variables(), hidden));  // wholly suppressed declaration
    EXPECT_TRUE(InList(p.Lists().Variables(), shown));
    EXPECT_EQ(local_ids, InList(p.Lists().Variables(), local));
    EXPECT_FALSE(InList(p.Lists().Types(), t));
    EXPECT_FALSE(p.handler.PredefinedIdentifiers.ContainsKey("T"));
    EXPECT_TRUE(p.handler.PredefinedIdentifiers.ContainsKey("Integer"));
    for (const model::TAbsElement* e : p.Lists().Types()) EXPECT_FALSE(e->IsPredefined());
  }
}

TEST(DriverPrepare, RepeatedLinesOfDirectivesAndBlankLinesAreDropped) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", "unit u1;\ninterface\n{$IF True}\n  x := 1;\n{$ifend}\n// note\n\nimplementation\nend.\n");
  p.builders["u1"] = [](source::TSourceModule&, TCodeHandler& handler) {
    auto& lines = *handler.Globals().RepeatedLines;
    for (const char* entry : {"u1;3;x := 1;", "u1;4;{$ifend}", "u1;6;y", "u1;5;// note", "nope;3;x := 1;"})
      lines.Add(entry);
  };
  p.Parse();
  const auto& lines = *p.handler.Globals().RepeatedLines;
  ASSERT_EQ(1, lines.GetCount());
  EXPECT_EQ("u1;3;x := 1;", lines.GetString(0));
}

TEST(DriverPrepare, RepeatedAssignmentsAreComparedWithoutTheirCommentsAndBlanks) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas",
              "unit u1;\ninterface\nimplementation\nprocedure P;\nbegin\n"
              "  A := B; // first\n"       // 6: the same code as the next line
              "\tA := B;   { second }\n"
              "  C := D (* x *);\n"        // 8: the same code as the next line
              "  C := D(* y *)\n"
              "  E := F;\n"                // 10: the next line holds a string
              "  E := F; // 'x'\n"
              "  G := H/I;\n"              // 12: a division is no comment
              "  G := H/I;\n"
              "end;\nend.\n");
  p.Parse();
  const auto& lines = *p.handler.Globals().RepeatedLines;
  std::vector<std::string> found;
  for (int i = 0; i < lines.GetCount(); ++i) found.push_back(lines.GetString(i));
  // The list is sorted; each entry names the first line of the pair.
  EXPECT_EQ((std::vector<std::string>{"u1;12;G := H/I;", "u1;6;A := B;", "u1;8;C := D"}), found);
}

// The modules are searched in pieces on several threads: every module of
// every piece, the first and the last included, gives its lines.
TEST(DriverPrepare, RepeatedLinesOfEveryModuleAreFoundWhateverThePieces) {
  constexpr int kUnits = 37;  // more than two pieces, the last one short
  std::string uses;
  for (int u = 1; u <= kUnits; ++u) uses += (u > 1 ? ", u" : "u") + std::to_string(u);
  TPreparedProject p("program p;\nuses " + uses + ";\nbegin\nend.\n");
  std::vector<std::string> expected;
  for (int u = 1; u <= kUnits; ++u) {
    const std::string name = "u" + std::to_string(u);
    std::string text = "unit " + name + ";\ninterface\nimplementation\nprocedure P;\nbegin\n";
    // For u5 the Y lines stand at 6 and 7 and the X pair at 8 and 9, which gives u5;8;X := 5; and
    // u5;6;Y := 1;. For u3 there is no Y line and the pair starts at 6. The value of X ties the
    // entry to its own module.
    for (int k = 0; k < u % 3; ++k) text += "  Y := 1;\n";  // two make a pair of their own
    text += "  X := " + std::to_string(u) + ";\n  X := " + std::to_string(u) + ";\nend;\nend.\n";
    p.dir.Write("app/" + name + ".pas", text);
    const int first = 6 + u % 3;  // the 1-based line of the pair's first
    expected.push_back(name + ";" + std::to_string(first) + ";X := " + std::to_string(u) + ";");
    // This holds for 12 of the 37 units, so 49 entries are expected in all.
    if (u % 3 == 2) expected.push_back(name + ";6;Y := 1;");
  }
  p.Parse();
  const auto& lines = *p.handler.Globals().RepeatedLines;
  std::vector<std::string> found;
  for (int i = 0; i < lines.GetCount(); ++i) found.push_back(lines.GetString(i));
  // Sorting both sides leaves the order out of the comparison, while a lost or doubled entry still
  // shows.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, found);
}

// A generic's methods stay listed: an instance shares them, so they have
// their declarations, bodies and calls like any method.
TEST(DriverPrepare, GenericTypesTakeTheirParametersIntoTheirNameAndKeepTheirMethods) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", Unit("u1"));
  model::TPascalType* list = nullptr;
  model::TAbsElement* add = nullptr;
  p.builders["u1"] = [&](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    list = model::CreateTypeFromPool("TBox", At(m, 3), 20, 6);
    auto* param = model::CreateTypeFromPool("T", At(m, 3), 22, 0);
    list->SetGenericParamCount(1);
    list->AddGenericParam(param);
    lists.Types().Add(list);
    auto* m_add = model::CreateStrucProcFromPool("Add", At(m, 4), 20, false, 27);
    m_add->SetOwnerLink(list);
    lists.MethodProcedures().Add(m_add);
    add = m_add;
  };
  p.Parse();
  EXPECT_EQ("TBox<T>", list->GetName());
  // The id has to follow the new name, since searches for the same name compare ids. It is looked
  // up by the lower-case spelling.
  EXPECT_EQ(foundation::FindStringId("tbox<t>"), list->GetNameId());
  EXPECT_TRUE(InList(p.Lists().MethodProcedures(), add));
}

TEST(DriverPrepare, FieldInstanceReferencesReachTheirOwner) {
  TPreparedProject p;
  p.dir.Write("app/u1.pas", Unit("u1"));
  model::TPascalVariable* owner = nullptr;
  p.builders["u1"] = [&](source::TSourceModule& m, TCodeHandler& handler) {
    auto& lists = handler.Globals().IdentifierLists;
    auto* rec = model::CreateTypeFromPool("TRec", At(m, 3), 20, 30);
    // TRec has this one field, so setting A alone counts as setting the whole record.
    auto* field = model::CreateFieldFromPool("A", At(m, 4), 20, 27, false);
    field->SetOwnerLink(rec);
    lists.Fields().Add(field);
    lists.Types().Add(rec);
    owner = model::CreateVarFromPool("R", At(m, 5), 20);
    owner->SetTypeElement(rec);
    owner->AddReference(At(m, 9), kRead);
    lists.Variables().Add(owner);
    auto* instance = model::CreateFieldInstanceFromPool(field, At(m, 5));
    // The instance belongs to the variable R, not to TRec, so R is the owner its references go to.
    instance->SetOwnerLink(owner);
    instance->AddReference(At(m, 9), kSet);   // R.A := ... where R is read: no new reference
    instance->AddReference(At(m, 12), kRead); // a line R has no reference on: copied
    lists.FieldInstances().Add(instance);
  };
  p.Parse();
  ASSERT_EQ(2, owner->GetReferenceCount());
  EXPECT_EQ(9, owner->GetReferences()->GetReference(0).Location.Line);
  // All fields of the record are set at line 9: the read becomes a set.
  EXPECT_TRUE(owner->GetReferences()->GetReference(0).IsSet());
  EXPECT_FALSE(owner->GetReferences()->GetReference(0).IsRead());
  EXPECT_EQ(12, owner->GetReferences()->GetReference(1).Location.Line);
}

}  // namespace
}  // namespace analysis::testing
