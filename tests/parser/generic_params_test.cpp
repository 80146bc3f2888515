// Generic instances: members reached through an instance see its type
// arguments in place of the generic's parameters, while their references
// stay on the generic's own member elements.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Fixture for programs with generics. The lookups use two spellings: a generic is found under its
// name with empty brackets, such as "TBox<>", while an instance is found under its written
// arguments, such as "TBox<TFoo>". The name that GetName gives for the generic is a third form,
// "TBox<T>", and is not the one passed to these lookups.
class GenericParamsTest : public ParserTest {
 protected:
  model::TPascalType* Type(std::string_view name) const {
    return model::AsType(Find(name, model::TIdListIndex::kTypes));
  }
  // The names of the run's instances of a generic, in the order they were made.
  std::vector<std::string> InstancesOf(std::string_view generic) const {
    // An instance is recognised by its origin, not by its name, so instances whose argument is
    // itself a placeholder, such as "TList<T>", are listed too. Pass the generic under its "<>"
    // spelling. The result keeps the order of the run's type list, and tests compare it as a whole
    // vector, so a second instance for the same arguments would show up as an extra entry.
    std::vector<std::string> names;
    for (model::TAbsElement* e : run_->Lists().Types())
      if (e && model::AsType(e)->GetGenericOrigin() == Type(generic)) names.push_back(e->GetName());
    return names;
  }
  // Looks a member up through its type, which is needed where several types declare the same
  // member name. A generic method has to be asked for as "Make<>", while a plain one of the same
  // name is a separate entry without the brackets. An unknown type gives null here instead of a
  // dereference.
  model::TAbsBaseElement* Member(std::string_view type, std::string_view member) const {
    model::TPascalType* t = Type(type);
    return t ? t->FindMember(foundation::FindStringId(member)) : nullptr;
  }
  // The references of each method function of that name (as "Name<>" for a
  // generic one), in declaration order: "R20 | | R21".
  std::string OverloadRefs(std::string_view name) const {
    std::string out;
    // Walks the whole method list because a lookup by name yields one element, while overloads
    // share one name id. "Impl" and "Impl<>" have different ids, so plain and generic overloads
    // are reported by separate calls. Methods that are not declared in the project are left out,
    // so same-named ones from elsewhere cannot add entries to the expected string.
    for (model::TAbsElement* e : run_->Lists().MethodFunctions()) {
      if (!e || !e->IsDeclaredInProject() || e->GetNameId() != foundation::FindStringId(name)) continue;
      if (!out.empty()) out += " | ";
      out += Refs(model::AsBase(e));
    }
    return out;
  }
};

// Reads T through a field, a function, a function with an argument, a property and a freshly
// created instance. Two instances with different arguments are used side by side, so an argument
// leaking from one to the other would put a reference on the wrong class.
TEST_F(GenericParamsTest, MembersSeenThroughAnInstanceTakeItsArgument) {
  // The number after each literal is the line in the parsed program, and a reference on that line
  // is reported as "R" plus the number: A.FItem.Bar stands on 17 and gives "R17". Adding or
  // removing a line in the program shifts the expected strings below it, so the trailing numbers
  // and the expectations have to be changed together.
  ParseProgram(
      "program P;\n"                                            // 1
      "type\n"                                                  // 2
      "  TBox<T> = class\n"                                     // 3
      "    FItem: T;\n"                                         // 4
      "    function Get: T;\n"                                  // 5
      "    function GetAt(I: Integer): T;\n"                    // 6
      "    property Item: T read FItem;\n"                      // 7
      "  end;\n"                                                // 8
      "  TFoo = class procedure Bar; end;\n"                    // 9
      "  TBaz = class procedure Qux; end;\n"                    // 10
      "var A: TBox<TFoo>; B: TBox<TBaz>; C: TBox<TFoo>;\n"      // 11
      "procedure TFoo.Bar; begin end;\n"                        // 12
      "procedure TBaz.Qux; begin end;\n"                        // 13
      "function TBox<T>.Get: T; begin Result := FItem; end;\n"  // 14
      "function TBox<T>.GetAt(I: Integer): T; begin end;\n"     // 15
      "begin\n"                                                 // 16
      "  A.FItem.Bar;\n"                                        // 17
      "  A.Get.Bar;\n"                                          // 18
      "  A.Item.Bar;\n"                                         // 19
      "  B.Item.Qux;\n"                                         // 20
      "  A.GetAt(1).Bar;\n"                                     // 21
      "  B.Get.Bar;\n"                                          // 22
      "  TBox<TFoo>.Create.Item.Bar;\n"                         // 23
      "end.");
  // R22 is absent on purpose. B is TBox<TBaz>, so B.Get yields a TBaz, which has no Bar. If T were
  // resolved to the wrong instance's argument, R22 would appear here.
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R17 R18 R19 R21 R23");
  EXPECT_EQ(Refs(Member("TBaz", "Qux")), "R20");

  // The references land on the generic's members, which keep the placeholder.
  model::TAbsBaseElement* item = Member("TBox<>", "Item");
  // Both lookups go to the generic, not to an instance, since references made through A and B are
  // expected to gather on the same elements.
  model::TAbsBaseElement* field = Member("TBox<>", "FItem");
  ASSERT_TRUE(item && field);
  // R19 and R23 come through TBox<TFoo> and R20 through TBox<TBaz>, yet they end up on one
  // element. A copy of the property for each instance would split this list.
  EXPECT_EQ(Refs(item), "R19 R20 R23");
  // Searches for R17 instead of comparing the whole string, because the field is also named in the
  // property's read clause and in the body of Get.
  EXPECT_NE(Refs(field).find("R17"), std::string::npos);
  ASSERT_NE(field->GetTypeElement(), nullptr);
  // Resolving A.FItem to TFoo must not write TFoo into the shared field. If it did, the next
  // instance to read the field would see the wrong type.
  EXPECT_EQ(field->GetTypeElement()->GetName(), "T");
  // R22 is present here although Bar is not found on that line: Get itself resolves, and the
  // failure of the next name in the chain does not take the reference back.
  EXPECT_EQ(Refs(Member("TBox<>", "Get")), "R18 R22");

  // One instance per argument list; it has arguments, no generic parameters.
  model::TPascalType* foo_box = Var("A")->GetTypeElement();
  model::TPascalType* baz_box = Var("B")->GetTypeElement();
  ASSERT_TRUE(foo_box && baz_box);
  EXPECT_NE(foo_box, baz_box);
  // A and C write the same argument list in separate declarations. The pointers are compared, not
  // the names, so two equal-looking instances would fail.
  EXPECT_EQ(Var("C")->GetTypeElement(), foo_box);
  EXPECT_EQ(foo_box->GetName(), "TBox<TFoo>");
  EXPECT_FALSE(foo_box->IsGeneric());
  EXPECT_EQ(foo_box->GetGenericParamElementCount(), 0);
  // The null check comes first in the condition, and the size is asserted because the next line
  // indexes element 0.
  ASSERT_TRUE(foo_box->GetTypeArguments() && foo_box->GetTypeArguments()->size() == 1);
  EXPECT_EQ((*foo_box->GetTypeArguments())[0], Type("TFoo"));
  EXPECT_EQ(foo_box->GetGenericOrigin(), Type("TBox<>"));
  // Asking the instance for a member hands back the generic's own element. The substitution of T
  // is therefore not visible on the element found; it belongs to how the expression sees the
  // element's type.
  EXPECT_EQ(foo_box->FindMember(foundation::FindStringId("Item")), item);
  EXPECT_EQ(Type("TBox<>")->GetName(), "TBox<T>");
}

// Covers substitution in more than one step. In A.FList.First, First returns E, E stands for the T
// of the field's TList<T>, and T stands for TFoo because A is TBox<TFoo>. The same is asked of
// indexing through a default property, inline and generic arrays, inline and generic pointers, and
// names found by a with statement.
TEST_F(GenericParamsTest, NestedInstancesArraysAndDefaultPropertiesSubstituteToo) {
  // V[0].Bar is the case without a generic and shows that plain array indexing works by itself. L
  // goes one level deeper: L[0] is a TBox<TFoo>, its List is a TList<TFoo>, and First is then a
  // TFoo. L.First.FArr[1] takes the same outer step through a function and then an array.
  ParseProgram(
      "program P;\n"                                                   // 1
      "type\n"                                                         // 2
      "  TList<E> = class\n"                                           // 3
      "    function GetItem(I: Integer): E;\n"                         // 4
      "    function First: E;\n"                                       // 5
      "    property Items[I: Integer]: E read GetItem; default;\n"     // 6
      "  end;\n"                                                       // 7
      "  TArr<V> = array of V; TPtr<V> = ^V;\n"                       // 8
      "  TBox<T> = class\n"                                            // 9
      "    FList: TList<T>;\n"                                         // 10
      "    FArr: array of T;\n"                                        // 11
      "    FGenArr: TArr<T>;\n"                                        // 12
      "    FPtr: ^T; FGenPtr: TPtr<T>;\n"                              // 13
      "    property List: TList<T> read FList;\n"                      // 14
      "  end;\n"                                                       // 15
      "  TFoo = class procedure Bar; end;\n"                           // 16
      "var A: TBox<TFoo>; V: array of TFoo; L: TList<TBox<TFoo>>;\n"   // 17
      "procedure TFoo.Bar; begin end;\n"                               // 18
      "function TList<E>.GetItem(I: Integer): E; begin end;\n"         // 19
      "function TList<E>.First: E; begin end;\n"                       // 20
      "begin\n"                                                        // 21
      "  A.FList.First.Bar;\n"                                         // 22
      "  A.FList[0].Bar;\n"                                            // 23
      "  A.List.Items[1].Bar;\n"                                       // 24
      "  A.FArr[0].Bar;\n"                                             // 25
      "  A.FGenArr[0].Bar;\n"                                          // 26
      "  A.FPtr^.Bar;\n"                                               // 27
      "  A.List.GetItem(2).Bar;\n"                                     // 28
      "  V[0].Bar;\n"                                                  // 29
      "  with A do FList.First.Bar;\n"                                 // 30
      "  with A.FList do First.Bar;\n"                                 // 31
      "  A.FGenPtr^.Bar;\n"                                            // 32
      "  L[0].List.First.Bar;\n"                                       // 33
      "  L.First.FArr[1].Bar;\n"                                       // 34
      "end.");
  // Each access path has its own line in the program, so a number missing from this list tells
  // which path stopped resolving. Keep one path to a line when adding more.
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R22 R23 R24 R25 R26 R27 R28 R29 R30 R31 R32 R33 R34");
  // A nested argument list: the outer instance lists the generic TBox itself.
  model::TPascalType* nested = Var("L")->GetTypeElement();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetName(), "TList<TBox<TFoo>>");
  ASSERT_TRUE(nested->GetTypeArguments() && nested->GetTypeArguments()->size() == 1);
  // This pointer leads to the generic and says nothing of TFoo, which remains visible in the
  // instance's name. Code that needs the inner argument cannot rely on this element alone:
  // L[0].List.First.Bar still has to arrive at TFoo, as R33 above checks.
  EXPECT_EQ((*nested->GetTypeArguments())[0], Type("TBox<>"));
  // TList<T> seen through TBox<TFoo> is the instance for TFoo, made once.
  model::TPascalType* list = Type("TList<TFoo>");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetGenericOrigin(), Type("TList<>"));
  // Counts in the raw type list because Type() returns one element and would hide a duplicate.
  // Several expressions pass through TList<TFoo>, among them A.FList.First and A.List.GetItem(2),
  // so a missing reuse check would add an instance for each of them.
  int instances = 0;
  for (model::TAbsElement* e : run_->Lists().Get(model::TIdListIndex::kTypes))
    if (e && e->GetNameId() == foundation::FindStringId("TList<TFoo>")) ++instances;
  EXPECT_EQ(instances, 1);
  // The generic's own members are untouched.
  model::TAbsBaseElement* first = Member("TList<>", "First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTypeElement()->GetName(), "E");
  // Lists the lines that name First, whichever instance they come through: R34 is reached through
  // TList<TBox<TFoo>> and the others through TList<TFoo>. Lines that go through Items or GetItem
  // do not belong here.
  EXPECT_EQ(Refs(first), "R22 R30 R31 R33 R34");
}

// Uses two parameters so that the position of an argument matters: K is TKey and T is TButton. If
// the two were swapped, neither Click nor Hash would be found. Click is declared on TButton and
// not on the constraint TComponent, so reading T as its constraint would lose R14.
TEST_F(GenericParamsTest, AConstrainedParameterStillMapsItsPlaceholder) {
  ParseProgram(
      "program P;\n"                                                   // 1
      "type\n"                                                         // 2
      "  TComponent = class end;\n"                                    // 3
      "  TButton = class(TComponent) procedure Click; end;\n"          // 4
      "  TOwner<K, T: TComponent> = class\n"                           // 5
      "    FKey: K;\n"                                                 // 6
      "    FItem: T;\n"                                                // 7
      "  end;\n"                                                       // 8
      "  TKey = class procedure Hash; end;\n"                          // 9
      "var O: TOwner<TKey, TButton>;\n"                                // 10
      "procedure TButton.Click; begin end;\n"                          // 11
      "procedure TKey.Hash; begin end;\n"                              // 12
      "begin\n"                                                        // 13
      "  O.FItem.Click;\n"                                             // 14
      "  O.FKey.Hash;\n"                                               // 15
      "end.");
  model::TPascalType* owner = Type("TOwner<>");
  // The count is asserted before the parameter at index 1 is read. It also shows that the
  // constraint after the colon is not counted as a third parameter.
  ASSERT_TRUE(owner && owner->GetGenericParamElementCount() == 2);
  // The parameter is T itself; its constraint is only referenced.
  EXPECT_EQ(owner->GetGenericParam(1), (*owner->GetGenericPlaceholders())[1]);
  // Names are built with a bare comma, without the space written in the source. A lookup or
  // comparison by full name has to use this form, for instances as well: "TOwner<TKey,TButton>".
  EXPECT_EQ(owner->GetName(), "TOwner<K,T>");
  // R4 is the heritage list of TButton and R5 is the constraint.
  EXPECT_EQ(Refs(Type("TComponent")), "R4 R5");
  EXPECT_EQ(Refs(Member("TButton", "Click")), "R14");
  EXPECT_EQ(Refs(Member("TKey", "Hash")), "R15");
  EXPECT_EQ(Var("O")->GetTypeElement()->GetName(), "TOwner<TKey,TButton>");
}

// A constraint follows the parameter's name and names no parameter of its
// own: the generic is shown by its parameters' names, never as if it were
// an instance of the constraints.
TEST_F(GenericParamsTest, AConstrainedGenericIsNamedByItsParameters) {
  // After a colon a comma goes on with the constraints, and a semicolon starts the next parameter.
  // "T: IFoo, TFoo; U" therefore has two parameters, T and U; splitting at each comma would make
  // TFoo a parameter. In "K, V: TFoo" no colon has been read yet, so that comma does separate
  // parameters. The words class, constructor and record are constraints that name no type.
  ParseProgram(
      "program P;\n"                                                   // 1
      "type\n"                                                         // 2
      "  TMember = class end;\n"                                       // 3
      "  TFoo = class end;\n"                                          // 4
      "  IFoo = interface end;\n"                                      // 5
      "  TSpec<T> = class end;\n"                                      // 6
      "  TFilter<T: TMember> = class(TSpec<T>) end;\n"                 // 7
      "  TBox<T: class, constructor> = class end;\n"                   // 8
      "  TCell<T: record> = class end;\n"                              // 9
      "  TMap<K, V: TFoo> = class end;\n"                              // 10
      "  TDuo<T: IFoo, TFoo; U> = class end;\n"                        // 11
      "  TFinder = class\n"                                            // 12
      "    function Find<T: TFoo>: T;\n"                               // 13
      "    procedure Put<K; V: IFoo>(const v: V);\n"                   // 14
      "  end;\n"                                                       // 15
      "function TFinder.Find<T>: T; begin Result := nil; end;\n"       // 16
      "procedure TFinder.Put<K, V>(const v: V); begin end;\n"          // 17
      "var F: TFilter<TMember>;\n"                                     // 18
      "begin\n"                                                        // 19
      "end.");
  struct Case {
    std::string_view generic, name;
  };
  // The first string of a case is the lookup key, the second the name to be shown. TFilter is the
  // critical one: taking the constraint for an argument would name it "TFilter<TMember>", the name
  // of the real instance that F uses.
  for (const Case& c : {Case{"TFilter<>", "TFilter<T>"}, Case{"TBox<>", "TBox<T>"}, Case{"TCell<>", "TCell<T>"},
                        Case{"TMap<>", "TMap<K,V>"}, Case{"TDuo<>", "TDuo<T,U>"}}) {
    model::TPascalType* type = Type(c.generic);
    ASSERT_NE(type, nullptr) << c.generic;
    EXPECT_EQ(type->GetName(), c.name);
  }
  // Generic methods follow the same rule as types. They are looked up in TFinder, and their names
  // come from the declarations, which carry constraints, while the bodies repeat just the
  // parameter names.
  for (const Case& c : {Case{"Find<>", "Find<T>"}, Case{"Put<>", "Put<K,V>"}}) {
    model::TAbsBaseElement* method = Member("TFinder", c.generic);
    ASSERT_NE(method, nullptr) << c.generic;
    EXPECT_EQ(method->GetName(), c.name);
  }
  // Here the argument really is TMember, so this name is right for the instance and would be wrong
  // for the generic.
  EXPECT_EQ(Var("F")->GetTypeElement()->GetName(), "TFilter<TMember>");
  // Each constraint is still a reference to its type.
  EXPECT_EQ(Refs(Type("TMember")), "R7 R18");
  // One reference each from TMap, TDuo and Find. In TDuo it is the second constraint of T, so
  // reading must not stop after IFoo.
  EXPECT_EQ(Refs(Type("TFoo")), "R10 R11 R13");
  EXPECT_EQ(Refs(Type("IFoo")), "R11 R14");
}

// "PNode = THelper<K, V>.PNode": the alias names the nested type of the
// generic, which knows the type it is declared in.
TEST_F(GenericParamsTest, AnAliasOfANestedTypeOfAGenericNamesItThroughItsOuterType) {
  // Two types called PNode are declared, each nested in a different generic. The alias must end at
  // the one in THelper, although its own name is the same and is being declared at that moment.
  ParseProgram(
      "program P;\n"                                                   // 1
      "type\n"                                                         // 2
      "  TNodeOf<K, V> = record Key: K; end;\n"                        // 3
      "  THelper<K, V> = record\n"                                     // 4
      "  type\n"                                                       // 5
      "    TNode = TNodeOf<K, V>;\n"                                   // 6
      "    PNode = ^TNode;\n"                                          // 7
      "  end;\n"                                                       // 8
      "  TTree<K, V> = class\n"                                        // 9
      "  type\n"                                                       // 10
      "    PNode = THelper<K, V>.PNode;\n"                             // 11
      "  end;\n"                                                       // 12
      "begin\n"                                                        // 13
      "end.");
  model::TPascalType* helper = Type("THelper<>");
  model::TPascalType* tree = Type("TTree<>");
  ASSERT_TRUE(helper && tree);
  // Both are fetched through their outer type because the plain name PNode would not say which of
  // the two is meant.
  auto* nested = model::AsType(helper->FindMember(foundation::FindStringId("PNode")));
  auto* alias = model::AsType(tree->FindMember(foundation::FindStringId("PNode")));
  ASSERT_TRUE(nested && alias);
  EXPECT_EQ(nested->GetOuterType(), helper);
  // The alias keeps its own place in TTree and points to the other type through GetNamedType.
  // Merging the two elements would lose one of the outer types.
  EXPECT_EQ(alias->GetOuterType(), tree);
  EXPECT_EQ(alias->GetNamedType(), nested);
  // A type declared at the top level has no outer type, so callers of GetOuterType have to expect
  // null.
  EXPECT_EQ(Type("THelper<>")->GetOuterType(), nullptr);
}

// Inside a generic a value of a constrained parameter has the constraint's
// members, its ancestors' and its helpers'; the T of a generic without a
// constraint (the same name elsewhere) has none.
TEST_F(GenericParamsTest, AValueOfAConstrainedParameterHasTheConstraintsMembers) {
  ParseProgram(
      "program P;\n"                                                    // 1
      "type\n"                                                          // 2
      "  TComponent = class procedure Free2; end;\n"                    // 3
      "  TButton = class(TComponent) procedure Click; end;\n"           // 4
      "  TButtonHelper = class helper for TButton procedure Tap; end;\n"  // 5
      "  IRun = interface procedure Run; end;\n"                        // 6
      "  TUse<T: TButton; R: IRun> = class\n"                           // 7
      "    procedure Go(const V: T; const W: R);\n"                     // 8
      "  end;\n"                                                        // 9
      "  TPlain<T> = class procedure Go(const V: T); end;\n"            // 10
      "procedure TComponent.Free2; begin end;\n"                        // 11
      "procedure TButton.Click; begin end;\n"                           // 12
      "procedure TButtonHelper.Tap; begin end;\n"                       // 13
      "procedure TUse<T, R>.Go(const V: T; const W: R);\n"              // 14
      "begin\n"                                                         // 15
      "  V.Click; V.Free2; V.Tap;\n"                                    // 16
      "  W.Run;\n"                                                      // 17
      "end;\n"                                                          // 18
      "procedure TPlain<T>.Go(const V: T);\n"                           // 19
      "begin\n"                                                         // 20
      "  V.Click;\n"                                                    // 21
      "end;\n"                                                          // 22
      "begin\n"                                                         // 23
      "end.");
  // V.Click in TPlain<T>.Go must not add R21. That T has the same name as the T of TUse but no
  // constraint, so a constraint remembered by the parameter's name alone would show up here.
  EXPECT_EQ(Refs(Member("TButton", "Click")), "R16");
  EXPECT_EQ(Refs(Member("TComponent", "Free2")), "R16");
  EXPECT_EQ(Refs(Member("TButtonHelper", "Tap")), "R16");
  EXPECT_EQ(Refs(Member("IRun", "Run")), "R17");
}

// The field Next uses TNode<T> while TNode is still being declared, before Value and Walk have
// been read. An instance that took over the member list at that moment would lack both, so members
// have to be looked up in the generic when they are used.
TEST_F(GenericParamsTest, AnInstanceUsedInsideItsGenericFindsTheLaterMembers) {
  ParseProgram(
      "program P;\n"                                                   // 1
      "type\n"                                                         // 2
      "  TFoo = class procedure Bar; end;\n"                           // 3
      "  TNode<T> = class\n"                                           // 4
      "    Next: TNode<T>;\n"                                          // 5
      "    Value: T;\n"                                                // 6
      "    procedure Walk;\n"                                          // 7
      "  end;\n"                                                       // 8
      "var N: TNode<TFoo>;\n"                                          // 9
      "procedure TFoo.Bar; begin end;\n"                               // 10
      "procedure TNode<T>.Walk;\n"                                     // 11
      "begin\n"                                                        // 12
      "  Next.Walk;\n"                                                 // 13
      "end;\n"                                                         // 14
      "begin\n"                                                        // 15
      "  N.Next.Value.Bar;\n"                                          // 16
      "end.");
  // Inside the generic's own body, Next is an instance whose argument is the placeholder T itself.
  // No concrete type is involved, and Walk must still be found.
  EXPECT_EQ(Refs(Member("TNode<>", "Walk")), "R13");
  EXPECT_EQ(Refs(Member("TNode<>", "Value")), "R16");
  // N.Next.Value is resolved in steps: N is TNode<TFoo>, Next is TNode<T> with T read as TFoo, and
  // Value is then a TFoo, which has Bar.
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R16");
}

// Arguments must survive an alias of an instance, an alias of an alias, a descendant and a
// descendant of a descendant. TSub<TFoo> needs two replacements: FItem has the type T, the
// heritage TBox<U> makes T into U, and the instance makes U into TFoo.
TEST_F(GenericParamsTest, AliasesAndDescendantsOfAnInstanceSeeItsArguments) {
  ParseProgram(
      "program P;\n"                                                    // 1
      "type\n"                                                          // 2
      "  TBox<T> = class\n"                                             // 3
      "    FItem: T;\n"                                                 // 4
      "    function Get: T;\n"                                          // 5
      "    property Item: T read FItem;\n"                              // 6
      "    property Items[I: Integer]: T read Get; default;\n"          // 7
      "  end;\n"                                                        // 8
      "  TFoo = class procedure Bar; constructor Create; end;\n"        // 9
      "  TAliasFoo = TFoo;\n"                                           // 10
      "  TAlias2 = TAliasFoo;\n"                                        // 11
      "  TFooBox = TBox<TFoo>;\n"                                       // 12
      "  TFooBoxes = class(TBox<TFoo>) end;\n"                          // 13
      "  TMore = class(TFooBoxes) end;\n"                               // 14
      "  TSub<U> = class(TBox<U>) end;\n"                               // 15
      "var A: TAlias2; B: TFooBox; C: TFooBoxes; D: TMore; E: TSub<TFoo>;\n"  // 16
      "procedure TFoo.Bar; begin end;\n"                                // 17
      "constructor TFoo.Create; begin end;\n"                           // 18
      "function TBox<T>.Get: T; begin Result := FItem; end;\n"          // 19
      "begin\n"                                                         // 20
      "  A.Bar;\n"                                                      // 21
      "  B.Item.Bar;\n"                                                 // 22
      "  B[0].Bar;\n"                                                   // 23
      "  C.Get.Bar;\n"                                                  // 24
      "  D.Item.Bar;\n"                                                 // 25
      "  E.FItem.Bar;\n"                                                // 26
      "  with B do Item.Bar;\n"                                         // 27
      "  A := TAliasFoo.Create;\n"                                      // 28
      "end.");
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R21 R22 R23 R24 R25 R26 R27");
  // An alias finds the members the named type declares, not its root's.
  EXPECT_EQ(Refs(Member("TFoo", "Create")), "R28");
  // R23, R24 and R26 are missing here because those lines use the default property Items, the
  // function Get and the field FItem.
  EXPECT_EQ(Refs(Member("TBox<>", "Item")), "R22 R25 R27");
  // A heritage list makes no instance: TFooBoxes's ancestor is the generic.
  EXPECT_EQ(Type("TFooBoxes")->GetAncestor(), Type("TBox<>"));
  EXPECT_EQ(InstancesOf("TBox<>").size(), 1u);  // TBox<TFoo>, of the alias
}

// The argument here is the built-in string type and not a class of the program. L writes
// TList<string> itself, and H.FList arrives at the same type by substitution. Both must end in one
// instance; otherwise the list compared at the end would have a third entry.
TEST_F(GenericParamsTest, AStringArgumentSeenThroughAnInstanceIsTheWrittenInstance) {
  ParseProgram(
      "program P;\n"
      "type\n"
      "  TList<E> = class function First: E; end;\n"
      "  THolder<T> = class FList: TList<T>; end;\n"
      "var H: THolder<string>; L: TList<string>;\n"
      "function TList<E>.First: E; begin end;\n"
      "begin\n"
      "  H.FList.First;\n"
      "end.");
  // TList<T> of the field and TList<string>, which H.FList is seen as too.
  EXPECT_EQ(InstancesOf("TList<>"), (std::vector<std::string>{"TList<T>", "TList<string>"}));
}

// Take(B.Get) has an argument whose declared type is T. It must be seen as TFoo before the
// overloads are compared, since neither overload accepts a T as such. The TBar overload is
// declared first, so simply falling back to the first candidate would be noticed.
TEST_F(GenericParamsTest, AnArgumentSeenThroughAnInstanceSelectsTheOverloadOfItsArgumentType) {
  ParseProgram(
      "program P;\n"                                       // 1
      "type\n"                                             // 2
      "  TBox<T> = class FItem: T; function Get: T; end;\n"  // 3
      "  TFoo = class end;\n"                              // 4
      "  TBar = class end;\n"                              // 5
      "procedure Take(X: TBar); overload; begin end;\n"    // 6
      "procedure Take(X: TFoo); overload; begin end;\n"    // 7
      "function TBox<T>.Get: T; begin end;\n"              // 8
      "var B: TBox<TFoo>;\n"                               // 9
      "begin\n"                                            // 10
      "  Take(B.Get);\n"                                   // 11
      "  Take(B.FItem);\n"                                 // 12
      "end.");
  // Collected from the list in declaration order, since both procedures have the same name id.
  // Index 0 is the TBar overload and index 1 the TFoo overload.
  std::vector<model::TAbsBaseElement*> take;
  for (model::TAbsElement* e : run_->Lists().Procedures())
    if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("Take"))
      take.push_back(model::AsBase(e));
  // Must stop the test on a mismatch, as both elements are indexed next.
  ASSERT_EQ(take.size(), 2u);
  EXPECT_EQ(Refs(take[0]), "");
  EXPECT_EQ(Refs(take[1]), "R11 R12");
}

// Three ways to find the item type. TList here is an empty class, so X can get TFoo just from the
// type argument. For Y the way goes through GetEnumerator to TEnum<T> and its Current, with T
// replaced at both steps. Z takes the element type of an array.
TEST_F(GenericParamsTest, AForInLoopVariableTakesTheTypeOfTheCollectionsItems) {
  ParseProgram(
      "program P;\n"                                                         // 1
      "type\n"                                                               // 2
      "  TFoo = class procedure Bar; end;\n"                                 // 3
      "  TList<T> = class end;\n"                                            // 4
      "  TEnum<T> = class function GetCurrent: T; property Current: T read GetCurrent; end;\n"  // 5
      "  TBag<T> = class function GetEnumerator: TEnum<T>; end;\n"           // 6
      "  TFoos = array of TFoo;\n"                                           // 7
      "procedure TFoo.Bar; begin end;\n"                                     // 8
      "function TEnum<T>.GetCurrent: T; begin end;\n"                        // 9
      "function TBag<T>.GetEnumerator: TEnum<T>; begin end;\n"               // 10
      "var L: TList<TFoo>; B: TBag<TFoo>; A: TFoos;\n"                       // 11
      "begin\n"                                                              // 12
      "  for var X in L do X.Bar;\n"                                         // 13
      "  for var Y in B do Y.Bar;\n"                                         // 14
      "  for var Z in A do Z.Bar;\n"                                         // 15
      "end.",
      87);
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R13 R14 R15");
}

// Make has no value parameters, so its result can be known just from the written <TFoo>. Pick
// mixes two levels: T belongs to the class and is Integer, U belongs to the method and is TFoo,
// and the result must follow U. In "B.Get < 2" the "<" is a comparison and must not be taken for
// the start of a type argument list.
TEST_F(GenericParamsTest, ACallOfAGenericMethodWithArgumentsSeesThemForItsParameters) {
  ParseProgram(
      "program P;\n"                                                                    // 1
      "type\n"                                                                          // 2
      "  TFoo = class procedure Bar; end;\n"                                            // 3
      "  TUtil = class\n"                                                               // 4
      "    class function Make<T: class, constructor>: T;\n"                            // 5
      "    class function Id<T>(const X: T): T;\n"                                      // 6
      "  end;\n"                                                                        // 7
      "  TBox<T> = class function Pick<U>(const A: T; const B: U): U; function Get: T; end;\n"  // 8
      "procedure TFoo.Bar; begin end;\n"                                                // 9
      "class function TUtil.Make<T>: T; begin Result := T.Create; end;\n"               // 10
      "class function TUtil.Id<T>(const X: T): T; begin Result := X; end;\n"            // 11
      "function TBox<T>.Pick<U>(const A: T; const B: U): U; begin Result := B; end;\n"  // 12
      "function TBox<T>.Get: T; begin end;\n"                                           // 13
      "var F: TFoo; B: TBox<Integer>;\n"                                                // 14
      "begin\n"                                                                         // 15
      "  TUtil.Make<TFoo>.Bar;\n"                                                       // 16
      "  TUtil.Id<TFoo>(F).Bar;\n"                                                      // 17
      "  B.Pick<TFoo>(1, F).Bar;\n"                                                     // 18
      "  if B.Get < 2 then ;\n"                                                         // 19
      "end.");
  // R18 would be lost if the arguments of the method were matched with the parameters of the
  // class, since T is Integer there and has no Bar.
  EXPECT_EQ(Refs(Member("TFoo", "Bar")), "R16 R17 R18");
  // The calls reference the generic methods themselves.
  EXPECT_EQ(Refs(Member("TUtil", "Make<>")), "R16");
  EXPECT_EQ(Refs(Member("TUtil", "Id<>")), "R17");
  // Shows that the comparison was read as one: Get keeps its reference although a "<" follows it.
  EXPECT_EQ(Refs(Member("TBox<>", "Get")), "R19");
}

// F is declared with TFoo and A with the alias, and both must find Baz. Registering the helper
// under the alias alone would lose R9.
TEST_F(GenericParamsTest, AHelperForAnAliasHelpsTheNamedType) {
  ParseProgram(
      "program P;\n"                                                      // 1
      "type\n"                                                            // 2
      "  TFoo = class end;\n"                                             // 3
      "  TAliasFoo = TFoo;\n"                                             // 4
      "  TFooHelper = class helper for TAliasFoo procedure Baz; end;\n"   // 5
      "procedure TFooHelper.Baz; begin end;\n"                            // 6
      "var F: TFoo; A: TAliasFoo;\n"                                      // 7
      "begin\n"                                                           // 8
      "  F.Baz;\n"                                                        // 9
      "  A.Baz;\n"                                                        // 10
      "end.");
  EXPECT_EQ(Refs(Member("TFooHelper", "Baz")), "R9 R10");
}

// Tuple.Create(A, B, C) calls the generic Create<T1, T2, T3>: the type
// arguments are inferred and the overload is chosen by the arguments, as
// for any other name; the constructor TObject.Create takes none of them.
TEST_F(GenericParamsTest, AGenericClassFunctionNamedCreateIsCalledWithInferredTypeArguments) {
  // The declaration of the second overload is split over two literals but is one program line, as
  // just the second literal ends with a newline. The calls differ in their number of arguments:
  // two for TPair, three for TTrip. The cast Integer(42) counts as one argument.
  ParseProgram(
      "program P;\n"                                                                              // 1
      "type\n"                                                                                    // 2
      "  TPair<T1, T2> = record A: T1; B: T2; end;\n"                                             // 3
      "  TTrip<T1, T2, T3> = record A: T1; B: T2; C: T3; end;\n"                                  // 4
      "  Tuple = class\n"                                                                         // 5
      "    class function Create<T1, T2>(const a: T1; const b: T2): TPair<T1, T2>; overload; static;\n"  // 6
      "    class function Create<T1, T2, T3>(const a: T1; const b: T2; const c: T3): TTrip<T1, T2, T3>;"
      " overload; static;\n"                                                                      // 7
      "  end;\n"                                                                                  // 8
      "class function Tuple.Create<T1, T2>(const a: T1; const b: T2): TPair<T1, T2>;\n"           // 9
      "begin end;\n"                                                                              // 10
      "class function Tuple.Create<T1, T2, T3>(const a: T1; const b: T2; const c: T3): TTrip<T1, T2, T3>;\n"  // 11
      "begin end;\n"                                                                              // 12
      "var t: TTrip<Integer, string, Boolean>; p: TPair<Integer, string>; o: TObject;\n"         // 13
      "begin\n"                                                                                   // 14
      "  t := Tuple.Create(Integer(42), 'foo', True);\n"                                          // 15
      "  p := Tuple.Create(1, 'x');\n"                                                            // 16
      "  WriteLn(Tuple.Create(1, 'x', 2).A);\n"                                                   // 17
      "  o := Tuple.Create;\n"                                                                    // 18
      "end.");
  // The overload with two parameters comes first, as declared. R18 is in neither part:
  // "Tuple.Create" without arguments fits none of the generic overloads.
  EXPECT_EQ(OverloadRefs("Create<>"), "R16 | R15 R17");
}

// A generic method declared without "overload" hides the same name of the
// ancestor: TDer.Create(5) calls Create<T>, not TBase's constructor. With
// "overload" both stay: the argument that fits a plain overload exactly
// calls that one.
TEST_F(GenericParamsTest, AGenericMethodBesideAPlainOneOfItsNameHidesOrOverloadsIt) {
  // TDer.Create(5) is a real choice, because TBase.Create(X: Integer) would fit 5 exactly; hiding
  // has to be applied before the arguments are compared. In B.Put(S) the string fits both
  // overloads, as T could be string, and the plain one must win. B.Put(7) does not fit a string
  // and is left to the generic one.
  ParseProgram(
      "program P;\n"                                                                      // 1
      "type\n"                                                                            // 2
      "  TBase = class constructor Create(X: Integer); end;\n"                            // 3
      "  TDer = class(TBase) class function Create<T>(const A: T): TDer; static; end;\n"  // 4
      "  TBoth = class\n"                                                                 // 5
      "    procedure Put(const S: string); overload;\n"                                   // 6
      "    function Put<T>(const A: T): Integer; overload;\n"                             // 7
      "  end;\n"                                                                          // 8
      "constructor TBase.Create(X: Integer); begin end;\n"                                // 9
      "class function TDer.Create<T>(const A: T): TDer; begin end;\n"                     // 10
      "procedure TBoth.Put(const S: string); begin end;\n"                                // 11
      "function TBoth.Put<T>(const A: T): Integer; begin end;\n"                          // 12
      "var D: TDer; B: TBoth; S: string;\n"                                               // 13
      "begin\n"                                                                           // 14
      "  D := TDer.Create(5);\n"                                                          // 15
      "  D := TDer(TBase.Create(6));\n"                                                   // 16
      "  B.Put(S);\n"                                                                     // 17
      "  B.Put(7);\n"                                                                     // 18
      "end.");
  EXPECT_EQ(Refs(Member("TDer", "Create<>")), "R15");
  // Naming TBase directly still reaches its constructor, so the hiding applies to lookups that
  // start at TDer and leaves the element itself in place.
  EXPECT_EQ(Refs(Member("TBase", "Create")), "R16");
  EXPECT_EQ(Refs(Member("TBoth", "Put")), "R17");
  EXPECT_EQ(Refs(Member("TBoth", "Put<>")), "R18");
}

// X.Impl<Byte>.Inject([nil]): explicit type arguments make only the generic
// overloads of that many type parameters candidates, no argument list the
// one without parameters, and its result carries the chain on.
TEST_F(GenericParamsTest, AGenericMethodNamedWithTypeArgumentsAndNoArgumentsGoesOnInTheChain) {
  // The first chain is spread over three program lines so that each link has its own number; a
  // reference counts on the line of the name, not on the line where the statement starts. The
  // chain goes on just if each result is known: Reg<Integer> gives TReg<C> with C as Integer, and
  // each Impl gives TReg<T> again.
  ParseProgram(
      "program P;\n"                                                      // 1
      "type\n"                                                            // 2
      "  TReg<T> = class\n"                                               // 3
      "    function Impl(p: Pointer): TReg<T>; overload;\n"               // 4
      "    function Impl(p: Pointer; const n: string): TReg<T>; overload;\n"  // 5
      "    function Impl<S>: TReg<T>; overload;\n"                        // 6
      "    function Impl<S>(const n: string): TReg<T>; overload;\n"       // 7
      "    function Inject: TReg<T>; overload;\n"                         // 8
      "    function Inject(const a: array of Pointer): TReg<T>; overload;\n"  // 9
      "  end;\n"                                                          // 10
      "  TCont = class function Reg<C>: TReg<C>; end;\n"                  // 11
      "function TReg<T>.Impl(p: Pointer): TReg<T>; begin end;\n"          // 12
      "function TReg<T>.Impl(p: Pointer; const n: string): TReg<T>; begin end;\n"  // 13
      "function TReg<T>.Impl<S>: TReg<T>; begin end;\n"                   // 14
      "function TReg<T>.Impl<S>(const n: string): TReg<T>; begin end;\n"  // 15
      "function TReg<T>.Inject: TReg<T>; begin end;\n"                    // 16
      "function TReg<T>.Inject(const a: array of Pointer): TReg<T>; begin end;\n"  // 17
      "function TCont.Reg<C>: TReg<C>; begin end;\n"                      // 18
      "var c: TCont; r: TReg<Integer>;\n"                                 // 19
      "begin\n"                                                           // 20
      "  c.Reg<Integer>\n"                                                // 21
      "    .Impl<Byte>\n"                                                 // 22
      "    .Inject([nil]);\n"                                             // 23
      "  c.Reg<Integer>.Impl(nil).Impl(nil, 'x').Impl<Byte>('y').Inject;\n"  // 24
      "  r.Impl<Byte>.Inject([nil]);\n"                                   // 25
      "  r := r.Impl<Byte>;\n"                                            // 26
      "end.");
  // Both come from the single long chain: Impl(nil) takes the overload with one parameter and
  // Impl(nil, 'x') the one with two.
  EXPECT_EQ(OverloadRefs("Impl"), "R24 | R24");
  // Without an argument list Impl<Byte> takes the overload without parameters, also where the
  // result is assigned, as in R26. Impl<Byte>('y') takes the string one. None of these may land on
  // the plain Impl overloads, which have no type parameters.
  EXPECT_EQ(OverloadRefs("Impl<>"), "R22 R25 R26 | R24");
  // Inject at the end of the long chain has no arguments and takes the first overload; [nil] is
  // matched with the open array of the second. R23 and R25 depend on the Impl<Byte> before them
  // having a known result.
  EXPECT_EQ(OverloadRefs("Inject"), "R24 | R23 R25");
}

}  // namespace
}  // namespace parser_test
