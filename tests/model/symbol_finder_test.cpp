// Name resolution order: with scopes, locals, class members, the module,
// used units (last named first), System.
#include "foundation/dynamic_arrays.h"
#include "model/object_handler.h"
#include "model/parser_context.h"
#include "model/symbol_finder.h"
#include "model/text_util.h"
#include "model/with_stack.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

// A run with System, a used unit UnitB (module 3) and the module being
// parsed, UnitA (module 2), which declares class TFoo with field X.
class ModelSymbolFinderTest : public ModelTest {
 protected:
  // Builds the state the tests share. X is declared in System, UnitB and UnitC, so which X a
  // lookup returns shows which layer won. UnitB and UnitC are created here but stay out of
  // unqualified lookups until a test passes them to AddUsedUnits.
  void SetUp() override {
    ModelTest::SetUp();
    lists_.Create();
    predefined_ = std::make_unique<foundation::TDynPointerArray<TAbsElement>>(1024, false, 1024);
    system_x_ = Predefined(CreateVarFromPool("X", kSystem, 19));
    Predefined(CreateVarFromPool("OnlyInSystem", kSystem, 19));

    unit_b_ = CreateModuleFromPool("UnitB", At(3, 0), 15);
    unit_c_ = CreateModuleFromPool("UnitC", At(4, 0), 15);
    b_x_ = CreateVarFromPool("X", At(3, 5), 20);
    // True puts the declaration where other modules can see it; the unit-qualified test below adds
    // one with false and cannot find it from outside.
    unit_b_->AddDeclaration(b_x_, true);
    c_x_ = CreateVarFromPool("X", At(4, 5), 20);
    unit_c_->AddDeclaration(c_x_, true);
    TPascalVariable* b_only = CreateVarFromPool("OnlyInB", At(3, 6), 20);
    unit_b_->AddDeclaration(b_only, true);

    unit_a_ = CreateModuleFromPool("UnitA", At(2, 0), 15);
    // The context, the finder and the position of UnitA must agree on module 2, since declarations
    // made through DeclareVar are placed in that module too.
    context_.SetModuleIndex(2);
    context_.CurrentModule = unit_a_;
    finder_.SetCurrentModule(2);
    // The reset comes after both Predefined calls, so the finder starts from an array that already
    // holds the System names.
    finder_.ResetToPredefined(*predefined_);
    handler_ = std::make_unique<TObjectHandler>(context_, unit_a_, nullptr, lists_);
  }
  // Registers a System element under its name id. The array has one slot per id, so a second
  // predefined element with the same name would take the place of the first.
  TAbsBaseElement* Predefined(TAbsBaseElement* e) {
    e->SetPredefined(true);
    predefined_->SetItem(e->GetNameId(), e);
    return e;
  }
  // Looks a name up without a unit qualifier, which is what the module argument -1 means. The
  // member flag starts as false on each call and is copied out even when nothing is found, so a
  // true from an earlier call cannot leak into the next check.
  TAbsBaseElement* Find(const char* name, const TWithStack* with = nullptr, bool* as_member = nullptr) {
    bool member = false;
    TAbsBaseElement* e = finder_.FindSymbol(FindLowerId(name), member, false, -1, with);
    if (as_member) *as_member = member;
    return e;
  }
  // AddVariable receives only a position. The name comes from the identifier text in the context,
  // which therefore has to be set first, and tests choose the scope with SetScope before calling
  // this.
  TPascalVariable* DeclareVar(const char* name, int line) {
    context_.SetIdentifierText(name);
    return handler_->AddVariable(At(2, line));
  }

  // The order of these fields matters: finder_ is built from context_ and lists_, so both must be
  // declared before it. Destruction runs in reverse, so handler_ and finder_ go before the objects
  // they were given.
  TIdentifierLists lists_;
  std::unique_ptr<foundation::TDynPointerArray<TAbsElement>> predefined_;
  TParserContext context_;
  TSymbolFinder finder_{context_, &lists_};
  std::unique_ptr<TObjectHandler> handler_;
  TModule *unit_a_ = nullptr, *unit_b_ = nullptr, *unit_c_ = nullptr;
  TAbsBaseElement *system_x_ = nullptr, *b_x_ = nullptr, *c_x_ = nullptr;
};

// Adds one inner layer at a time for the same name and expects each new layer to win, then leaves
// the method and expects the unit-level X again.
TEST_F(ModelSymbolFinderTest, LocalBeatsFieldBeatsUnitLevelBeatsSystem) {
  EXPECT_EQ(system_x_, Find("x"));
  finder_.AddUsedUnits({unit_b_});
  EXPECT_EQ(b_x_, Find("x"));  // a used unit beats System

  context_.SetScope(20);
  TPascalVariable* unit_x = DeclareVar("X", 10);
  EXPECT_EQ(unit_x, Find("X"));  // the module beats its used units

  TPascalType* foo = handler_->AddType("TFoo", At(2, 12), 6);
  TPascalField* field_x = static_cast<TPascalField*>(
      handler_->AddMember(TMemberKind::kField, foo, "X", 20, At(2, 13), 23, false));
  TAbsBaseElement* method = handler_->AddMember(TMemberKind::kMethodProcedure, foo, "Run", 20, At(2, 14), 27, false);

  // Inside TFoo.Run the field shadows the unit-level X.
  context_.SetScope(22);
  // The class in the context and the local scope are set separately; the test sets both before it
  // expects a member to be found.
  context_.SetCurrentClass(foo);
  finder_.EnterLocalScope(method);
  bool as_member = false;
  EXPECT_EQ(field_x, Find("x", nullptr, &as_member));
  EXPECT_TRUE(as_member);

  TPascalVariable* local_x = DeclareVar("x", 30);
  // A new local is committed before the lookup that expects it, as in the nested scope test below.
  finder_.CommitLocals();
  EXPECT_EQ(local_x, Find("X", nullptr, &as_member));
  EXPECT_FALSE(as_member);

  // Entering the method changed three things, so all three are undone: the local scope, the
  // current class and the scope number.
  finder_.LeaveLocalScope();
  context_.SetCurrentClass(nullptr);
  context_.SetScope(21);
  EXPECT_EQ(unit_x, Find("x"));
  // Shadowing must leave the predefined array alone. Four other declarations of X have been
  // entered by now, and the slot still holds the System one.
  EXPECT_EQ(system_x_, AsBase(predefined_->GetItem(FindLowerId("x"))));
}

TEST_F(ModelSymbolFinderTest, UsedUnitsLastNamedWins) {
  finder_.AddUsedUnits({unit_b_, unit_c_});
  EXPECT_EQ(c_x_, Find("x"));
  // UnitC has no OnlyInB, so the search must go on past the last named unit to UnitB, and for
  // OnlyInSystem past both units.
  EXPECT_NE(nullptr, Find("OnlyInB"));
  EXPECT_NE(nullptr, Find("OnlyInSystem"));
  EXPECT_EQ(nullptr, Find("Nowhere"));
  bool member = false;
  // A name id of -1 is accepted and finds nothing.
  EXPECT_EQ(nullptr, finder_.FindSymbol(-1, member));
}

TEST_F(ModelSymbolFinderTest, UnitQualifiedLookupSearchesOneModule) {
  finder_.AddUsedUnits({unit_b_, unit_c_});
  bool member = false;
  const int x = FindLowerId("x");
  // Without a qualifier UnitC's X would win, as in the test above. Module 3 picks UnitB's X and
  // module 1 the System one, so the order of the used units plays no part here.
  EXPECT_EQ(b_x_, finder_.FindSymbol(x, member, false, 3));
  EXPECT_EQ(system_x_, finder_.FindSymbol(x, member, false, 1));
  // The lookup runs from module 2, so naming UnitB explicitly still does not reach a declaration
  // that is outside its interface.
  TPascalVariable* hidden = CreateVarFromPool("Hidden", At(3, 40), 21);
  unit_b_->AddDeclaration(hidden, false);  // implementation part of UnitB
  EXPECT_EQ(nullptr, finder_.FindSymbol(FindLowerId("hidden"), member, false, 3));
}

TEST_F(ModelSymbolFinderTest, WithMembersShadowOuterNames) {
  context_.SetScope(21);
  TPascalVariable* unit_x = DeclareVar("X", 10);
  TPascalType* rec = handler_->AddType("TPoint", At(2, 11), 30);
  TAbsBaseElement* rec_x = handler_->AddMember(TMemberKind::kField, rec, "X", 21, At(2, 12), 27, false);
  TPascalType* outer = handler_->AddType("TOuter", At(2, 13), 30);
  TAbsBaseElement* outer_x = handler_->AddMember(TMemberKind::kField, outer, "X", 21, At(2, 14), 27, false);
  TAbsBaseElement* outer_y = handler_->AddMember(TMemberKind::kField, outer, "Y", 21, At(2, 15), 27, false);

  TWithStack with;
  // The last argument is the nesting depth, by which PopDepth later removes entries. The two types
  // share one position but have depths 1 and 2, so they can be popped one by one.
  with.Push(nullptr, outer, At(2, 20), false, 0, 1);
  with.Push(nullptr, rec, At(2, 20), false, 0, 2);  // with A, B do: B is innermost
  bool as_member = false;
  EXPECT_EQ(rec_x, Find("x", &with, &as_member));
  EXPECT_TRUE(as_member);
  // TPoint has no Y, so the search moves outwards to the entry at depth 1.
  EXPECT_EQ(outer_y, Find("y", &with));
  with.PopDepth(2);
  EXPECT_EQ(outer_x, Find("x", &with));
  with.PopDepth(1);
  // An empty with stack behaves like no stack at all: the search falls through to the unit level.
  EXPECT_EQ(unit_x, Find("x", &with));
}

TEST_F(ModelSymbolFinderTest, WithStackOverflowIsAClearError) {
  TWithStack with;
  // Fills the stack exactly to its capacity. These pushes stand outside the try block, so an error
  // thrown too early fails the test instead of passing as the expected one.
  for (int i = 0; i < TWithStack::kCapacity; ++i) with.Push(nullptr, nullptr, At(2, i), false, 0, i);
  try {
    with.Push(nullptr, nullptr, At(2, 0), false, 0, 999);
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("nested too deeply"));
  }
}

TEST_F(ModelSymbolFinderTest, NestedScopesRestoreOuterLocals) {
  context_.SetScope(22);
  TPascalProcedure* outer = handler_->AddProcedure("Outer", At(2, 1));
  finder_.EnterLocalScope(outer);
  TPascalVariable* a1 = DeclareVar("A", 2);
  finder_.CommitLocals();
  // Inner is itself a local of Outer, so it is declared and committed in Outer's scope before its
  // own scope is entered.
  TPascalProcedure* inner = handler_->AddProcedure("Inner", At(2, 3));
  finder_.CommitLocals();
  finder_.EnterLocalScope(inner);
  TPascalVariable* a2 = DeclareVar("A", 4);
  finder_.CommitLocals();
  EXPECT_EQ(a2, Find("a"));
  finder_.LeaveLocalScope();
  EXPECT_EQ(a1, Find("a"));
  // Inner's scope has been left, but the procedure can still be found through Outer, which owns
  // it.
  EXPECT_EQ(inner, finder_.FindLocalProcedure(FindLowerId("inner"), outer));
  finder_.LeaveLocalScope();
  // No A exists at unit level, so once the outer scope is left the name must resolve to nothing.
  EXPECT_EQ(nullptr, Find("a"));
}

TEST_F(ModelSymbolFinderTest, ContextStatesAtTheStartOfAStatement) {
  context_.PushStatementState(TStatementState::kWithList);
  context_.PushStatementState(TStatementState::kAssignmentTarget);
  context_.PushStatementState(TStatementState::kAfterRaise);
  // Starting the statement part treats the three pushed states differently: the assignment target
  // is dropped, the with list is converted and the raise state is kept.
  context_.BeginModulePart(TParseMode::kStatements);
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kAssignmentTarget));
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kWithList));
  EXPECT_TRUE(context_.HasStatementState(TStatementState::kWithStatement));  // the with list became a with statement
  EXPECT_TRUE(context_.HasStatementState(TStatementState::kAfterRaise));
  context_.PopStatementState(TStatementState::kWithStatement);
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kWithStatement));
  // A state pushed twice stays until its second pop; popping an absent one changes nothing.
  context_.PushStatementState(TStatementState::kExpression);
  context_.PushStatementState(TStatementState::kExpression);
  context_.PopStatementState(TStatementState::kExpression);
  EXPECT_TRUE(context_.HasStatementState(TStatementState::kExpression));
  context_.PopStatementState(TStatementState::kExpression);
  context_.PopStatementState(TStatementState::kExpression);
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kExpression));
  // Two pushes were followed by three pops. Had the extra pop taken the count to -1, this push
  // would only bring it back to 0 and the state would seem absent.
  context_.PushStatementState(TStatementState::kExpression);
  EXPECT_TRUE(context_.HasStatementState(TStatementState::kExpression));
  // Reset also clears the raise state, which BeginModulePart had left in place.
  context_.Reset();
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kExpression));
  EXPECT_FALSE(context_.HasStatementState(TStatementState::kAfterRaise));
  context_.PushDeclState(TDeclState::kReadAccessor);
  EXPECT_TRUE(context_.InPropertyDeclaration());
  context_.PopDeclState(TDeclState::kReadAccessor);
  context_.PopDeclState(TDeclState::kReadAccessor);  // absent: nothing happens
  EXPECT_FALSE(context_.InPropertyDeclaration());
  // The expression type stack is bounded: five pushes raise no error and leave at most three
  // entries, unlike TWithStack, which throws when full.
  for (int i = 0; i < 5; ++i) context_.PushExpressionType(nullptr);
  EXPECT_LE(context_.GetExpressionTypeCount(), 3);
}

}  // namespace
}  // namespace model::testing

namespace model::testing {
namespace {

TEST_F(ModelSymbolFinderTest, GenericInstancesLiveForOneRun) {
  TPascalType* list = CreateTypeFromPool("TList", At(3, 1), 20, 6);
  list->SetGenericParamCount(1);
  TPascalType* instance = CreateTypeFromPool("TList<Integer>", At(2, 5), 21, 6);
  finder_.AddGenericInstance(list, instance);
  const int id = FindLowerId("TList<Integer>");
  EXPECT_EQ(instance, finder_.FindGenericInstance(list, id));
  // An instance is filed under its generic type as well as its name id, so the right id with
  // another type finds nothing.
  EXPECT_EQ(nullptr, finder_.FindGenericInstance(instance, id));
  // The finder itself is not told to forget anything here, yet after the pools are cleared it must
  // no longer return the instance.
  ClearPools();
  EXPECT_EQ(nullptr, finder_.FindGenericInstance(list, id));
}

TEST_F(ModelSymbolFinderTest, MethodsAndSubprogramsByModule) {
  TPascalType* foo = handler_->AddType("TFoo", At(2, 12), 6);
  TAbsBaseElement* make =
      handler_->AddMember(TMemberKind::kMethodFunction, foo, "Make", 20, At(2, 13), 27, true);
  TAbsBaseElement* get = handler_->AddMember(TMemberKind::kMethodFunction, foo, "Get", 20, At(2, 14), 27, false);
  // The count is set after the member was added, and FindMethod must still go by it: asking for 1
  // parameter finds Get, asking for 0 does not.
  static_cast<TAbsSubprog*>(get)->SetGenericParamCount(1);
  EXPECT_EQ(make, finder_.FindMethod(FindLowerId("make"), foo, true, 0));
  EXPECT_EQ(get, finder_.FindMethod(FindLowerId("get"), foo, false, 1));
  EXPECT_EQ(nullptr, finder_.FindMethod(FindLowerId("get"), foo, false, 0));
  context_.SetScope(20);
  TPascalProcedure* run = handler_->AddProcedure("Run", At(2, 20));
  EXPECT_EQ(run, finder_.FindSubprogram(FindLowerId("run"), 2));
  // The module index is binding: Run exists in module 2, and a search in module 3 does not fall
  // back to it.
  EXPECT_EQ(nullptr, finder_.FindSubprogram(FindLowerId("run"), 3));
  EXPECT_EQ(run, unit_a_->FindInterfaceDeclaration(FindLowerId("run")));
  // Make and Get were added as members, so only Run counts in the list of procedures.
  EXPECT_EQ(1, lists_.Procedures().GetCount());
  EXPECT_EQ(foo, finder_.FindType(FindLowerId("tfoo")));
}

TEST_F(ModelSymbolFinderTest, EachDeclarationJoinsItsRunListOnce) {
  context_.SetScope(21);
  TPascalProcedure* proc = handler_->AddProcedure("Run", At(2, 10));
  // AddParameter is not given an owner. The checks at the end require that the parameter is
  // attached to this procedure.
  finder_.EnterLocalScope(proc);
  context_.SetScope(22);
  context_.SetIdentifierText("Count");
  TPascalParameter* param = handler_->AddParameter(At(2, 10), 40);
  TPascalVariable* var = DeclareVar("Total", 11);
  TPascalType* type = handler_->AddType("TLocal", At(2, 12), 6);
  finder_.LeaveLocalScope();
  const std::pair<TIdList*, TAbsBaseElement*> kLists[] = {{&lists_.Procedures(), proc},
                                                          {&lists_.Parameters(), param},
                                                          {&lists_.Variables(), var},
                                                          {&lists_.Types(), type}};
  // A count of exactly 1 catches both a missing entry and a double one, and the assertion stops
  // the test before GetItem(0) could read an empty list.
  for (const auto& [list, element] : kLists) {
    SCOPED_TRACE(element->GetName());
    ASSERT_EQ(1, list->GetCount());
    EXPECT_EQ(element, list->GetItem(0));
  }
  EXPECT_EQ(1, proc->GetParamCount());
  EXPECT_EQ(proc, param->GetEnclosing());
}

}  // namespace
}  // namespace model::testing
