// "<" after a name: a generic argument list only when what follows up to the
// matching ">" can be one (type names, ",", ".", nested lists); a comparison
// otherwise. And ">=" that closes an argument list before a default value.
#include <deque>

#include "parser/expression_sink.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Keeps the text of each value expression the parser makes, space-separated
// tokens, so a declaration's value element reads as "nil".
class ValueTextSink final : public parser::IExpressionSink {
 public:
  void AddToken(std::string_view text) override { pending_.emplace_back(text); }
  void DeleteLastToken() override {
    if (!pending_.empty()) pending_.pop_back();
  }
  void AttachElement(model::TAbsElement*) override {}
  void NewExpression(model::TCodeLocation, model::TAbsElement*, int, int, model::TStructure*) override {
    pending_.clear();
  }
  void* MakeValueExpression(model::TCodeLocation) override {
    std::string text;
    for (const std::string& t : pending_) text += (text.empty() ? "" : " ") + t;
    return &values_.emplace_back(std::move(text));
  }
  void DiscardTokens() override { pending_.clear(); }

 private:
  std::vector<std::string> pending_;
  std::deque<std::string> values_;  // deque: the pointers handed out stay valid
};

class GenericOrComparisonTest : public ParserTest {
 protected:
  // A unit parsed with its value expressions kept.
  void ParseUnitWithValues(std::string_view text, int target) {
    run_ = std::make_unique<parser::TProjectParse>(target);
    run_->Settings().expression_sink = &values_;
    run_->ParseProject(dir_.Write("U.pas", std::string(text)));
  }
  // The text of the element's first value element ("" when it has none).
  static std::string ValueText(model::TAbsBaseElement* e) {
    const model::TAbsTypedElement* typed = e ? model::AsTyped(e) : nullptr;
    return typed && typed->GetValueElementCount() > 0 ? *static_cast<const std::string*>(typed->GetValueElement(0))
                                                      : "";
  }
  source::TSourceModule& Main() { return *run_->Modules()->GetModule(0); }
  model::TAbsSubprog* Routine(std::string_view name) const {
    if (auto* p = model::AsSubprog(Find(name, model::TIdListIndex::kProcedures))) return p;
    return model::AsSubprog(Find(name, model::TIdListIndex::kFunctions));
  }
  // "Value R8 R9; Limit R8 R9 R10": each parameter of the routine with its references.
  std::string ParamRefs(std::string_view routine) const {
    model::TAbsSubprog* s = Routine(routine);
    if (!s) return "no " + std::string(routine);
    std::string out;
    for (int i = 0; i < s->GetParamCount(); ++i)
      out += (i ? "; " : "") + s->GetParam(i)->GetName() + (Refs(s->GetParam(i)).empty() ? "" : " ") +
             Refs(s->GetParam(i));
    return out;
  }
  // "Name" in any list, or "Type.Member" for a member of a type.
  model::TAbsBaseElement* Named(std::string_view name) const {
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
      model::TPascalType* t = model::AsType(Find(name.substr(0, dot), model::TIdListIndex::kTypes));
      return t ? t->FindMember(foundation::FindStringId(name.substr(dot + 1))) : nullptr;
    }
    for (int list = 0; list < model::kIdListCount; ++list)
      if (model::TAbsBaseElement* e = Find(name, static_cast<model::TIdListIndex>(list))) return e;
    return nullptr;
  }
  // "5-14 16-21": the 1-based first and last lines of each routine body.
  std::string BodyLines() {
    std::string out;
    for (std::size_t i = 0; i < Main().SubprogStartLines.size(); ++i)
      out += (i ? " " : "") + std::to_string(Main().SubprogStartLines[i] + 1) + "-" +
             std::to_string(Main().SubprogEndLines[i] + 1);
    return out;
  }

  ValueTextSink values_;
};

// "A <> B then begin if A > B": the words between "<" and ">" are no type
// names, so neither comparison opens an argument list that would swallow the
// begin. Outside a try the routine was modelled wrongly; inside one the
// finally failed.
TEST_F(GenericOrComparisonTest, ComparisonsBeforeBlockWordsAreNoArgumentLists) {
  for (int target : {87, 106}) {
    SCOPED_TRACE(target);
    ParseUnit(
        "unit U;\n"                                           // 1
        "interface\n"                                         // 2
        "implementation\n"                                    // 3
        "procedure Sort(Low, High: Integer);\n"               // 4
        "begin\n"                                             // 5
        "  if Low < High then begin\n"                        // 6
        "    while High > Low do\n"                           // 7
        "      High := High - 1;\n"                           // 8
        "  end;\n"                                            // 9
        "end;\n"                                              // 10
        "procedure Next;\n"                                   // 11
        "begin\n"                                             // 12
        "end;\n"                                              // 13
        "end.\n",
        target);
    EXPECT_EQ(ParamRefs("Sort"), "Low R6 R7; High R6 R7 S8 R8");
    EXPECT_EQ(BodyLines(), "5-10 12-13");

    ParseUnit(
        "unit U;\n"                                           // 1
        "interface\n"                                         // 2
        "implementation\n"                                    // 3
        "function Clip(Value, Limit: Integer): Integer;\n"    // 4
        "begin\n"                                             // 5
        "  Result := 0;\n"                                    // 6
        "  try\n"                                             // 7
        "    if Value <> Limit then begin\n"                  // 8
        "      if Value > Limit then\n"                       // 9
        "        Result := Limit;\n"                          // 10
        "    end;\n"                                          // 11
        "  finally\n"                                         // 12
        "  end;\n"                                            // 13
        "end;\n"                                              // 14
        "end.\n",
        target);
    EXPECT_EQ(ParamRefs("Clip"), "Value R8 R9; Limit R8 R9 R10");
    EXPECT_EQ(Refs(Routine("Clip")->GetResultElement()), "S6 S10");
    EXPECT_EQ(BodyLines(), "5-14");
  }
}

// One statement on line 12 of a unit that declares generics of its own; the
// references its names get there, and the statement on line 13 after it.
TEST_F(GenericOrComparisonTest, ComparisonsAndArgumentListsInStatements) {
  struct Case {
    const char* statement;
    const char* expected;  // "name refs; ..." for the names asked
    std::vector<const char*> names;
  };
  const Case kCases[] = {
      {"if A < B then X := A;", "A R12 R12; B R12; X S12 S13", {"A", "B", "X"}},
      {"F := A < B;", "F S12; A R12; B R12; X S13", {"F", "A", "B", "X"}},
      {"F := (I < N) and (J > M);", "F S12; I R12; N R12; J R12; M R12; X S13", {"F", "I", "N", "J", "M", "X"}},
      {"while I < N do I := I + 1;", "I R12 S12 R12; N R12; X S13", {"I", "N", "X"}},
      // "<>" and "<=" never open a list, though the words up to ">" could be one.
      {"Flags(A <> B, I > J);", "A R12; B R12; I R12; J R12; X S13", {"A", "B", "I", "J", "X"}},
      {"Flags(A <= B, I > J);", "A R12; B R12; I R12; J R12; X S13", {"A", "B", "I", "J", "X"}},
      {"L := TList<Integer>.Create;", "L S12; TList<>.Create R12; X S13", {"L", "TList<>.Create", "X"}},
      {"D := TDictionary<string, TList<Integer>>.Create;", "D S12; TDictionary<>.Create R12; X S13",
       {"D", "TDictionary<>.Create", "X"}},
      {"X := TOuter.TInner<Integer>.Count;", "X S12 S13; TInner<>.Count R12", {"X", "TInner<>.Count"}},
      {"X := TMath.Max<Integer>(A, B);", "X S12 S13; A R12; B R12; TMath.Max<> R12", {"X", "A", "B", "TMath.Max<>"}},
  };
  for (int target : {87, 106}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(target) + ": " + c.statement);
      ParseUnit(std::string("unit U;\n"                                                            // 1
                            "interface\n"                                                          // 2
                            "type\n"                                                               // 3
                            "  TList<T> = class constructor Create; end;\n"                        // 4
                            "  TDictionary<K, V> = class constructor Create; end;\n"               // 5
                            "  TMath = class class function Max<T>(Left, Right: T): T; end;\n"          // 6
                            "  TOuter = class type TInner<T> = class class var Count: Integer; end; end;\n"  // 7
                            "var A, B, I, J, N, M, X: Integer; F: Boolean; L: TList<Integer>;\n"   // 8
                            "  D: TDictionary<string, TList<Integer>>;\n"                          // 9
                            "procedure Flags(P, Q: Boolean);\n"                                    // 10
                            "implementation\n"                                                     // 11
                            "procedure Flags(P, Q: Boolean); begin  ") +
                    c.statement +
                    "\n"
                    "  X := 0;\n"                                                                  // 13
                    "end;\n"
                    "end.\n",
                target);
      std::string got;
      for (const char* name : c.names) got += (got.empty() ? "" : "; ") + std::string(name) + " " + Refs(Named(name));
      EXPECT_EQ(got, c.expected);
    }
  }
}

// ">=" right after a generic list is its ">" and the "=" of a declaration,
// a default value or an initial value.
TEST_F(GenericOrComparisonTest, GreaterEqualClosesAnArgumentListBeforeAValue) {
  for (int target : {87, 106}) {
    SCOPED_TRACE(target);
    ParseUnitWithValues(
        "unit U;\n"                                                  // 1
        "interface\n"                                                // 2
        "type\n"                                                     // 3
        "  IOptions<T> = interface end;\n"                           // 4
        "  TList<T>=class end;\n"                                    // 5
        "procedure Configure(Options: IOptions<string>=nil);\n"      // 6
        "procedure Fill(Items: TList<TList<Integer>>=nil);\n"        // 7
        "var Magic: TArray<Byte>=[$50, $4B];\n"                      // 8
        "implementation\n"                                           // 9
        "procedure Configure;\n"                                     // 10
        "begin\n"                                                    // 11
        "  if Options = nil then Configure(nil);\n"                  // 12
        "end;\n"                                                     // 13
        "procedure Fill;\n"                                          // 14
        "begin\n"                                                    // 15
        "end;\n"                                                     // 16
        "function Check: Boolean;\n"                                 // 17
        "const Signature: TArray<Byte>=[$50, $4B];\n"                // 18
        "begin\n"                                                    // 19
        "  Result := (Length(Signature) = 2) and (Magic = nil);\n"   // 20
        "end;\n"                                                     // 21
        "end.\n",
        target);
    // "TList<T>=class": the parameter list closes before the declaration's "=".
    model::TAbsBaseElement* list = Find("TList<>", model::TIdListIndex::kTypes);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsClassKind());
    EXPECT_EQ(list->GetName(), "TList<T>");

    model::TAbsSubprog* configure = Routine("Configure");
    ASSERT_TRUE(configure && configure->GetParamCount() == 1);
    model::TAbsBaseElement* options = configure->GetParam(0);
    EXPECT_EQ(ValueText(options), "nil");
    ASSERT_NE(options->GetTypeElement(), nullptr);
    EXPECT_EQ(options->GetTypeElement()->GetName(), "IOptions<string>");
    EXPECT_EQ(Refs(options), "R12");

    model::TAbsSubprog* fill = Routine("Fill");
    ASSERT_TRUE(fill && fill->GetParamCount() == 1);
    EXPECT_EQ(ValueText(fill->GetParam(0)), "nil");
    ASSERT_NE(fill->GetParam(0)->GetTypeElement(), nullptr);
    EXPECT_EQ(fill->GetParam(0)->GetTypeElement()->GetName(), "TList<TList<Integer>>");

    model::TAbsBaseElement* magic = Var("Magic");
    ASSERT_NE(magic, nullptr);
    EXPECT_TRUE(magic->IsVariable());
    ASSERT_NE(magic->GetTypeElement(), nullptr);
    EXPECT_EQ(magic->GetTypeElement()->GetName(), "TArray<Byte>");
    EXPECT_EQ(Refs(magic), "S8 R20");  // the initial value sets it

    model::TAbsBaseElement* signature = Named("Signature");
    ASSERT_NE(signature, nullptr);
    EXPECT_TRUE(signature->IsConstant());
    ASSERT_NE(signature->GetTypeElement(), nullptr);
    EXPECT_EQ(signature->GetTypeElement()->GetName(), "TArray<Byte>");
    EXPECT_EQ(Refs(signature), "R20");
    EXPECT_EQ(ValueText(signature), "[ $50 , $4B ]");
    EXPECT_EQ(BodyLines(), "11-13 15-16 19-21");
  }
}

}  // namespace
}  // namespace parser_test
