// Going back to the state after the predefined set-up must leave exactly what
// a fresh set-up gives: unit B parsed after unit A and a rewind has the model
// of B parsed on its own, predefined elements included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/exceptions.h"
#include "foundation/string_table.h"
#include "model/element_pools.h"
#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "parser/parse_run.h"
#include "tests/support/temp_dir.h"

namespace {

template <typename TSet>
std::string Bits(const TSet& set, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    if (set.Has(i)) text += std::to_string(i) + ",";
  return text;
}

std::string NameOf(const model::TAbsElement* e) { return e ? e->GetFullName() : "-"; }

// Every element of the run's lists with its links, flags and references, and
// the sizes of the pools and string tables.
std::string DescribeRun(parser::TProjectParse& run) {
  std::ostringstream out;
  out << "pooled " << model::PooledElementCount() << " strings " << foundation::StringTableCount() << "/"
      << foundation::StringTableCountCS() << "\n";
  for (const auto& list : run.Lists().Lists) {
    out << "list " << list->GetCount() << "\n";
    for (const model::TAbsElement* e : *list) {
      if (!e) {
        out << "nil\n";
        continue;
      }
      out << NameOf(e) << " " << static_cast<int>(e->GetClass()) << " f" << Bits(e->Flags(), 80) << " d"
          << Bits(e->Directives(), 64);
      if (const auto* b = model::AsBase(e))
        out << " o" << NameOf(b->GetOwnerLink()) << " t" << NameOf(b->GetTypeElement()) << " k" << b->GetTypeKind();
      if (const auto* refs = e->GetReferences())
        for (const auto& r : *refs) out << " @" << r.Location.Module << ":" << r.Location.Line << "/" << Bits(r.Kinds, 64);
      out << "\n";
    }
  }
  return out.str();
}

std::string Unit(const std::string& decls, const std::string& body) {
  return "unit U;\ninterface\n" + decls + "\nimplementation\n" + body + "\nend.\n";
}

struct Case {
  const char* name;
  std::string a, b;
};

TEST(SetUpRewindTest, UnitAfterRewindHasTheModelOfAFreshSetUp) {
  const std::string calls_inc = Unit("procedure P;", "procedure P; var i: Integer; begin Inc(i); Inc(i, 2) end;");
  const std::string derives = Unit("type TA = class(TObject) constructor Create; end;",
                                   "constructor TA.Create; begin inherited Create end;");
  const std::string helper = Unit("type TH = record helper for string function Twice: string; end;",
                                  "function TH.Twice: string; begin Result := Self + Self end;");
  const std::string uses_integer = Unit("var N: Integer; S: string;", "initialization N := Length(S); Inc(N);");
  const std::string creates = Unit("function Make: TObject;", "function Make: TObject; begin Result := TObject.Create end;");
  const Case kCases[] = {
      {"inc then class", calls_inc, derives},
      {"class then inc", derives, calls_inc},
      {"helper then uses string", helper, uses_integer},
      {"uses integer then helper", uses_integer, helper},
      {"class then TObject.Create", derives, creates},
      {"broken then creates", "unit U; interface type T = class(TObject) procedure", creates},
      // $APPTYPE CONSOLE defines CONSOLE for the rest of a run, not the next.
      {"console program then ifdef", "program P; {$APPTYPE CONSOLE} begin end.",
       Unit("{$IFDEF CONSOLE} var C: Integer; {$ENDIF}", "")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    parser::TProjectParse fresh;
    fresh.ParseText(c.b, "U", source::TModuleFileKind::kUnit);
    const std::string expected = DescribeRun(fresh);

    // The rewind comes with the next parse, or when the first run is ended.
    for (bool end_run : {false, true}) {
      SCOPED_TRACE(end_run ? "run ended" : "run left open");
      parser::TProjectParse run;
      run.ReuseSetUp();
      try {
        run.ParseText(c.a, "U", source::TModuleFileKind::kUnit);
      } catch (const std::exception&) {
      }
      if (end_run) run.EndReusedRun();
      run.ParseText(c.b, "U", source::TModuleFileKind::kUnit);
      EXPECT_EQ(1, run.ReusedSetUps());
      EXPECT_EQ(expected, DescribeRun(run));
    }
  }
}

// What the module of a file parse holds besides the run's elements: its text
// after conditionals and includes, and the includes it did not find.
std::string DescribeFileRun(parser::TProjectParse& run) {
  std::string text = DescribeRun(run);
  const source::TSourceModule* module = run.SingleModule();
  if (!module) return text + "no module\n";
  text += "text\n" + std::string(module->GetParseText()) + "missing";
  for (const std::string& name : module->FilesNotFound()) text += " " + name;
  return text + "\n";
}

// Files parsed one after another in one process, as the corpus tool does:
// nothing of the first file (its defines, switches, declarations, include
// files) may change what the second gives on its own.
TEST(SetUpRewindTest, FileAfterAnotherFileGivesWhatItGivesAlone) {
  struct FileCase {
    const char* name;
    std::string first;                                   // a/First.pas
    std::vector<std::pair<std::string, std::string>> includes;  // written below the folder
    std::string second;                                  // b/Second.pas
  };
  const std::string second_reads_defines = Unit(
      "{$IFDEF LEAK} var Defined: Integer; {$ENDIF}\n"
      "{$IF DECLARED(TLeak)} var TypeSeen: Integer; {$IFEND}\n"
      "{$IF DECLARED(LeakConst)} var ConstSeen: Integer; {$IFEND}\n"
      "{$IFOPT R+} var RangeOn: Integer; {$ENDIF}\n"
      "var Last: Integer;",
      "");
  const FileCase kCases[] = {
      {"define, switch and declarations",
       "{$DEFINE LEAK} {$R+}\n" + Unit("const LeakConst = 1; type TLeak = class end;", ""), {},
       second_reads_defines},
      {"define in an include file", Unit("{$I defs.inc}", ""), {{"a/defs.inc", "{$DEFINE LEAK} {$R+}"}},
       second_reads_defines},
      {"include of the same name in each folder", Unit("{$I decl.inc}", ""),
       {{"a/decl.inc", "var FromA: Integer;"}, {"b/decl.inc", "var FromB: Integer;"}},
       Unit("{$I decl.inc}", "")},
      {"include only the first folder has", Unit("{$I only_a.inc}", ""), {{"a/only_a.inc", "var FromA: Integer;"}},
       Unit("{$I only_a.inc} var Own: Integer;", "")},
      {"first stops at an open conditional", "{$DEFINE LEAK}\n" + Unit("{$IFDEF LEAK} var V: Integer;", ""), {},
       second_reads_defines},
      {"first stops at a syntax error", Unit("{$DEFINE LEAK} type TLeak = class procedure", ""), {},
       second_reads_defines},
      // What a parse records on predefined elements goes with the rewind.
      {"results of predefined functions left unused",
       Unit("procedure P;", "procedure P; begin IOResult; Concat('a', 'b'); end;"), {},
       Unit("procedure Q;", "procedure Q; begin IOResult; end;")},
      {"helpers for predefined types",
       Unit("type TIntHelper = record helper for Integer end; TStrHelper = type helper for AnsiString end;", ""), {},
       Unit("type TOwnHelper = record helper for Integer end;", "")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string first = dir.Write("a/First.pas", c.first);
    const std::string second = dir.Write("b/Second.pas", c.second);
    for (const auto& [name, text] : c.includes) dir.Write(name, text);
    parser::TProjectParse alone;
    alone.ParseFile(second, source::TModuleFileKind::kUnit);
    const std::string expected = DescribeFileRun(alone);

    parser::TProjectParse run;
    run.ReuseSetUp();
    try {
      run.ParseFile(first, source::TModuleFileKind::kUnit);
    } catch (const foundation::EOwnHandledError&) {
    }
    run.ParseFile(second, source::TModuleFileKind::kUnit);
    EXPECT_EQ(1, run.ReusedSetUps());
    EXPECT_EQ(expected, DescribeFileRun(run));
  }
}

// The first predefined element of the run for which pick gives non-null.
template <typename T, typename Pick>
T* FindPredefined(parser::TProjectParse& run, Pick pick) {
  for (const auto& list : run.Lists().Lists)
    for (model::TAbsElement* e : *list)
      if (e && e->IsPredefined())
        if (T* found = pick(e)) return found;
  return nullptr;
}

// The unit's own variable N: no predefined table holds it.
model::TAbsBaseElement* ParsedN(parser::TProjectParse& run) {
  for (const auto& list : run.Lists().Lists)
    for (model::TAbsElement* e : *list)
      if (e && !e->IsPredefined() && e->GetName() == "N" && model::AsBase(e)) return model::AsBase(e);
  return nullptr;
}

model::TPascalType* TypeWithMembers(model::TAbsElement* e) {
  model::TPascalType* t = model::AsType(e);
  return t && t->GetMembers() && t->GetMembers()->Count() > 0 ? t : nullptr;
}

model::TAbsSubprog* RoutineWithParams(model::TAbsElement* e) {
  model::TAbsSubprog* s = model::AsSubprog(e);
  return s && s->GetParamCount() > 0 ? s : nullptr;
}

// Picks a routine other than the one given.
auto OtherRoutine(const model::TAbsSubprog* not_this) {
  return [not_this](model::TAbsElement* e) {
    model::TAbsSubprog* s = model::AsSubprog(e);
    return s != not_this ? s : nullptr;
  };
}

// A change to what a predefined element already owned at the set-up, which
// no rewind undoes, must make the next parse set up afresh.
TEST(SetUpRewindTest, ChangeToWhatASetUpElementOwnsForcesAFreshSetUp) {
  using Change = void (*)(parser::TProjectParse&);
  struct ChangeCase {
    const char* name;
    Change change;
  };
  const ChangeCase kChanges[] = {
      {"member put in a type's members",
       [](parser::TProjectParse& run) {
         model::TPascalType* type = FindPredefined<model::TPascalType>(run, TypeWithMembers);
         ASSERT_NE(nullptr, type);
         type->AddMember(ParsedN(run));
       }},
      {"member removed from a type's members",
       [](parser::TProjectParse& run) {
         model::TPascalType* type = FindPredefined<model::TPascalType>(run, TypeWithMembers);
         ASSERT_NE(nullptr, type);
         type->GetMembers()->ForEach([&](int id, model::TAbsBaseElement* m) {
           if (type->GetMembers()->Count() > 1) type->RemoveMember(id, m);
         });
       }},
      {"parameter added to a routine",
       [](parser::TProjectParse& run) {
         model::TAbsSubprog* routine = FindPredefined<model::TAbsSubprog>(run, RoutineWithParams);
         ASSERT_NE(nullptr, routine);
         routine->AddParam(routine->GetParam(0));
       }},
      {"members for update",
       [](parser::TProjectParse& run) {
         model::TPascalType* type = FindPredefined<model::TPascalType>(run, TypeWithMembers);
         ASSERT_NE(nullptr, type);
         type->MembersForUpdate().Clear();
       }},
      {"overload linked after a routine",
       [](parser::TProjectParse& run) {
         model::TAbsSubprog* routine = FindPredefined<model::TAbsSubprog>(run, RoutineWithParams);
         model::TAbsSubprog* other = FindPredefined<model::TAbsSubprog>(run, OtherRoutine(routine));
         ASSERT_NE(nullptr, other);
         other->LinkAfterOverload(routine);
       }},
      {"implementing routine added to an interface method",
       [](parser::TProjectParse& run) {
         model::TAbsSubprog* routine = FindPredefined<model::TAbsSubprog>(run, RoutineWithParams);
         model::TAbsSubprog* other = FindPredefined<model::TAbsSubprog>(run, OtherRoutine(routine));
         ASSERT_NE(nullptr, other);
         routine->AddImplementingSubprog(other);
       }},
  };
  const std::string unit = Unit("var N: Integer;", "initialization N := 1;");
  parser::TProjectParse fresh;
  fresh.ParseText(unit, "U", source::TModuleFileKind::kUnit);
  const std::string expected = DescribeRun(fresh);
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    parser::TProjectParse run;
    run.ReuseSetUp();
    run.ParseText(unit, "U", source::TModuleFileKind::kUnit);
    c.change(run);
    run.ParseText(unit, "U", source::TModuleFileKind::kUnit);
    EXPECT_EQ(0, run.ReusedSetUps());
    EXPECT_EQ(expected, DescribeRun(run));
  }
}

}  // namespace
