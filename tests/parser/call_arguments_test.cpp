// The arguments of calls of overloaded routines select the overload that is
// referenced: element arguments by their type, literals by their kind and
// value (a leading minus counts), calls without parentheses by arity.
#include <string>
#include <vector>

#include "parser_fixture.h"

namespace parser_test {
namespace {

class CallArgumentsTest : public ParserTest {
 protected:
  // "Name(types): refs" of every declared routine named name, in list order.
  std::vector<std::string> Overloads(model::TIdListIndex list, const char* name) {
    std::vector<std::string> out;
    for (model::TAbsElement* e : run_->Lists().Get(list)) {
      model::TAbsSubprog* s = model::AsSubprog(e);
      if (!s || !s->IsDeclaredInProject() || s->GetNameId() != foundation::FindStringId(name)) continue;
      std::string types;
      for (int i = 0; i < s->GetParamCount(); ++i)
        types += (i ? "," : "") + (s->GetParam(i)->GetTypeElement() ? s->GetParam(i)->GetTypeElement()->GetName()
                                                                     : std::string("?"));
      out.push_back(s->GetName() + "(" + types + "): " + Refs(s));
    }
    return out;
  }
};

TEST_F(CallArgumentsTest, TheArgumentsSelectTheReferencedOverload) {
  ParseUnit(R"(unit U;
interface
procedure F(A: Integer); overload;
procedure F(A: string); overload;
procedure G(A: Byte); overload;
procedure G(A: ShortInt); overload;
function H: Integer; overload;
function H(A: Integer): Integer; overload;
implementation
procedure F(A: Integer); begin end;
procedure F(A: string); begin end;
procedure G(A: Byte); begin end;
procedure G(A: ShortInt); begin end;
function H: Integer; begin Result := 0; end;
function H(A: Integer): Integer; begin Result := A; end;
procedure Run;
var
  S: string;
  N: Integer;
begin
  F(S);
  F(N);
  G(-1);
  G(200);
  N := H;
  N := H(N) + H(1);
end;
end.
)");
  EXPECT_EQ((std::vector<std::string>{"F(Integer): R22", "F(UnicodeString): R21"}),
            Overloads(model::TIdListIndex::kProcedures, "F"));
  EXPECT_EQ((std::vector<std::string>{"G(Byte): R24", "G(ShortInt): R23"}),
            Overloads(model::TIdListIndex::kProcedures, "G"));
  EXPECT_EQ((std::vector<std::string>{"H(): R25", "H(Integer): R26 R26"}),
            Overloads(model::TIdListIndex::kFunctions, "H"));
}

}  // namespace
}  // namespace parser_test
