// Going back to the state after the predefined set-up must leave exactly what
// a fresh set-up gives: unit B parsed after unit A and a rewind has the model
// of B parsed on its own, predefined elements included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/string_table.h"
#include "model/element_pools.h"
#include "parser/parse_run.h"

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
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    parser::TProjectParse fresh;
    fresh.ParseText(c.b, "U", source::TModuleFileKind::kUnit);
    const std::string expected = DescribeRun(fresh);

    parser::TProjectParse run;
    run.ReuseSetUp();
    try {
      run.ParseText(c.a, "U", source::TModuleFileKind::kUnit);
    } catch (const std::exception&) {
    }
    run.ParseText(c.b, "U", source::TModuleFileKind::kUnit);
    EXPECT_EQ(1, run.ReusedSetUps());
    EXPECT_EQ(expected, DescribeRun(run));
  }
}

}  // namespace
