// Declarations: forward and pointer fix-ups, enumerations, properties,
// generic instances, parameters and the bodies of forward headings.
#include "parser_fixture.h"

#include "model/symbol_finder.h"
#include "parser/code_parser.h"

namespace parser_test {
namespace {

class DeclarationsTest : public ParserTest {
 protected:
  // Looks a type up by the id of its name, so letter case does not matter. A generic type is asked
  // for with empty brackets, as in "TList<>".
  model::TPascalType* Type(std::string_view name) const {
    return model::AsType(Find(name, model::TIdListIndex::kTypes));
  }
  // Counts elements rather than finding one, so a declaration that was wrongly given two elements
  // shows up as 2. Null entries and elements not declared in the project are left out.
  int CountDeclared(model::TIdListIndex list, std::string_view name) const {
    int n = 0;
    for (model::TAbsElement* e : run_->Lists().Get(list))
      if (e && e->IsDeclaredInProject() && foundation::FindStringId(name) == e->GetNameId()) ++n;
    return n;
  }
};

TEST_F(DeclarationsTest, AForwardClassCompletedLaterIsOneElement) {
  ParseUnit("unit U;\ninterface\ntype\n  TFoo = class;\n  TBar = class\n    F: TFoo;\n  end;\n"
            "  TFoo = class(TObject)\n    X: Integer;\n  end;\nimplementation\nend.");
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kTypes, "TFoo"), 1);
  model::TPascalType* foo = Type("TFoo");
  ASSERT_NE(foo, nullptr);
  EXPECT_EQ(foo->GetTypeKind(), 6);
  // The element takes the position of the completion on row 8, not that of the forward declaration
  // on row 4.
  EXPECT_EQ(foo->GetLocation().Line + 1, 8);
  EXPECT_NE(foo->FindMember(foundation::FindStringId("X")), nullptr);
  model::TPascalType* bar = Type("TBar");
  ASSERT_NE(bar, nullptr);
  // F was read while TFoo was only a forward declaration. It must still point at the element that
  // the completion filled in, which is why the completion may not create a new one.
  EXPECT_EQ(bar->FindMember(foundation::FindStringId("F"))->GetTypeElement(), foo);
}

// Forward classes are completed in any order within their section, a name
// forwarded twice by two completions, and a later section completes none.
TEST_F(DeclarationsTest, ForwardClassesPairWithTheirCompletions) {
  // The third case has two type sections: TB is completed within the first, but TA is declared
  // again in the second and so counts twice. In the last case "class of TB" stands between the
  // forward declaration of TB and its completion without disturbing the pair.
  struct Case {
    const char* types;  // type sections of the interface
    const char* counts;  // "name:elements" of TA, TB and TC
  } const kCases[] = {
      {"type TA = class; TB = class; TC = class;\n  TC = class end;\n  TA = class end;\n  TB = class end;\n",
       "TA:1 TB:1 TC:1"},
      {"type TA = class; TA = class;\n  TA = class end;\n  TA = class end;\n", "TA:2 TB:0 TC:0"},
      {"type TA = class; TB = class;\n  TB = class end;\ntype\n  TA = class end;\n", "TA:2 TB:1 TC:0"},
      {"type TB = class; TA = class of TB; TC = class end;\n  TB = class end;\n", "TA:1 TB:1 TC:1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.types);
    ParseUnit(std::string("unit U;\ninterface\n") + c.types + "implementation\nend.");
    // Joins the three counts into one string such as "TA:2 TB:1 TC:0", so a failure shows all of
    // them at once. The names must be taken in the order used in the table.
    std::string counts;
    for (const char* name : {"TA", "TB", "TC"})
      counts += std::string(counts.empty() ? "" : " ") + name + ":" +
                std::to_string(CountDeclared(model::TIdListIndex::kTypes, name));
    EXPECT_EQ(c.counts, counts);
  }
}

TEST_F(DeclarationsTest, APointerDeclaredBeforeItsTargetResolves) {
  ParseUnit("unit U;\ninterface\ntype\n  PFoo = ^TFoo;\n  TFoo = record\n    A: Integer;\n  end;\n"
            "implementation\nend.");
  // A count of 1 shows that using the name on row 4 left no second TFoo behind once the record on
  // row 5 was read.
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kTypes, "TFoo"), 1);
  model::TPascalType* p = Type("PFoo");
  model::TPascalType* foo = Type("TFoo");
  ASSERT_TRUE(p && foo);
  EXPECT_EQ(p->GetTypeKind(), 28);
  EXPECT_EQ(p->GetTypeElement(), foo);
  // Refs gives a letter and a row for each reference. The use in "^TFoo" on row 4 must be credited
  // to the record itself, although the record was declared after it.
  EXPECT_EQ(Refs(foo), "R4");
}

TEST_F(DeclarationsTest, EnumerationConstantsJoinTheirType) {
  ParseUnit("unit U;\ninterface\ntype\n  TColor = (clRed, clGreen, clBlue);\nimplementation\nend.");
  model::TPascalType* t = Type("TColor");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTypeKind(), 11);
  // Guards the size check below, which goes through this pointer.
  ASSERT_NE(t->GetEnumConstants(), nullptr);
  EXPECT_EQ(t->GetEnumConstants()->size(), 3u);
}

TEST_F(DeclarationsTest, VariantPartsDeclareTheTagAndEveryVariantsFields) {
  ParseUnit("unit U;\ninterface\ntype\n  TKind = (kA, kB);\n  TRec = packed record\n    Name: string;\n"
            "    case Tag: Integer of\n      0: (A: Integer);\n      1, 2: (B, C: Double;\n        case TKind of\n"
            "          kA: (D: Byte);\n          kB: (E: Word));\n  end;\nvar R: TRec;\nimplementation\n"
            "procedure P;\nbegin\n  R.E := 1;\nend;\nend.");
  model::TPascalType* rec = Type("TRec");
  ASSERT_NE(rec, nullptr);
  // The fields of each variant, including D and E two levels down, are direct members of the
  // record. The inner "case TKind of" names a type but no tag, so it adds no field of its own.
  for (const char* name : {"Name", "Tag", "A", "B", "C", "D", "E"})
    EXPECT_NE(rec->FindMember(foundation::FindStringId(name)), nullptr) << name;
  EXPECT_EQ(rec->FindMember(foundation::FindStringId("Tag"))->GetTypeKind(), 19);
  // The assignment "R.E := 1" is on row 18 and gives an S reference, which shows that a field of
  // the nested variant can also be reached from code.
  EXPECT_EQ(Refs(rec->FindMember(foundation::FindStringId("E"))), "S18");
}

TEST_F(DeclarationsTest, StringTypesFollowTheTarget) {
  struct Case {
    int target;
    const char* decl;
    int kind;
  };
  // Plain string changes its kind with the target: 35 for target 15, 33 for target 14 and 34 for
  // target 1. With a written length the kind is 34 for both targets tried.
  const Case cases[] = {{15, "string", 35}, {14, "string", 33}, {1, "string", 34}, {15, "string[10]", 34},
                        {87, "string[10]", 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + c.decl);
    ParseUnit(std::string("unit U;\ninterface\nvar S: ") + c.decl + ";\nimplementation\nend.", c.target);
    ASSERT_NE(Var("S"), nullptr);
    EXPECT_EQ(Var("S")->GetTypeKind(), c.kind);
  }
}

TEST_F(DeclarationsTest, AReadAccessorNamesTheOwnersField) {
  // The unit variable and the private field share the name FValue on purpose, and the variable is
  // declared first. The accessor must be looked up in the class before the unit.
  ParseUnit("unit U;\ninterface\nvar FValue: Integer;\ntype\n  TFoo = class\n  private\n    FValue: Integer;\n"
            "  public\n    property Value: Integer read FValue write FValue;\n  end;\nimplementation\nend.");
  model::TPascalType* foo = Type("TFoo");
  ASSERT_NE(foo, nullptr);
  auto* field = foo->FindMember(foundation::FindStringId("FValue"));
  auto* prop = dynamic_cast<model::TPascalProperty*>(foo->FindMember(foundation::FindStringId("Value")));
  ASSERT_TRUE(field && prop);
  EXPECT_EQ(prop->GetReadAccessor(), field);
  EXPECT_EQ(prop->GetTypeElement()->GetNameId(), foundation::FindStringId("Integer"));
  // An empty result means that neither the read nor the write accessor was credited to the unit
  // variable.
  EXPECT_EQ(Refs(Var("FValue")), "");
}

TEST_F(DeclarationsTest, ArrayDefaultAndRedeclaredProperties) {
  ParseUnit("unit U;\ninterface\ntype\n  TItem = class end;\n  TBase = class\n    function GetItem(Index: Integer): TItem;\n"
            "    function GetCaption: string;\n    property Caption: string read GetCaption;\n"
            "    property Items[Index: Integer]: TItem read GetItem; default;\n  end;\n"
            "  TDerived = class(TBase)\n  published\n    property Caption;\n  end;\nimplementation\nend.");
  model::TPascalType* base = Type("TBase");
  ASSERT_NE(base, nullptr);
  auto* items = dynamic_cast<model::TPascalProperty*>(base->FindMember(foundation::FindStringId("Items")));
  // The cast gives null when the member is missing or is not a property, so this one check covers
  // both before the pointer is used.
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetTypeKind(), 1);
  EXPECT_EQ(items->GetTypeElement(), Type("TItem"));
  // After the semicolon "default" is a directive without a value. It marks the property and also
  // makes it the one that the class returns from GetDefaultProperty.
  EXPECT_TRUE(items->HasDirective(model::TElementDirective::kDefault));
  EXPECT_EQ(base->GetDefaultProperty(), items);
  model::TAbsBaseElement* get_item = base->FindMember(foundation::FindStringId("GetItem"));
  // The count must be above 0 because the next check reads the last reference, at index count - 1.
  // That reference comes from "read GetItem" and has to carry the mark of an accessor that was
  // found.
  ASSERT_TRUE(get_item && get_item->GetReferenceCount() > 0);
  EXPECT_TRUE(get_item->GetReferences()->GetReference(get_item->GetReferenceCount() - 1)
                  .Has(source::TCodeReferenceKind::kAccessorFound));
  model::TPascalType* derived = Type("TDerived");
  ASSERT_NE(derived, nullptr);
  model::TAbsBaseElement* caption = derived->FindMember(foundation::FindStringId("Caption"));
  ASSERT_NE(caption, nullptr);
  // TDerived writes "property Caption;" with no type, so the kind has to come from the property it
  // redeclares in TBase. It is the same 35 that a plain string variable gets for target 15 in
  // StringTypesFollowTheTarget.
  EXPECT_EQ(caption->GetTypeKind(), 35);
}

TEST_F(DeclarationsTest, NestedSectionsEndAtStrictVisibilityAndMembersMayBeNamedOn) {
  // The nested type section has no end word of its own, so "strict private" must close it, and the
  // next "strict" must close the const section. The properties are followed by hint directives
  // after their semicolon, which belong to the property just read and do not start a new member.
  ParseUnit("unit U;\ninterface\ntype\n  TOuter = class\n  strict private\n    type\n      TInner = class\n"
            "        X: Integer;\n      end;\n  strict private\n    const C = 1;\n  strict protected\n    on: Boolean;\n"
            "    property P: Integer read C; deprecated 'use Q';\n    property Q: Integer read C; platform;\n  end;\n"
            "implementation\nend.");
  model::TPascalType* outer = Type("TOuter");
  ASSERT_NE(outer, nullptr);
  // Finding "on" here shows that the word is accepted as a field name inside a class.
  for (const char* name : {"C", "on", "P", "Q"})
    EXPECT_NE(outer->FindMember(foundation::FindStringId(name)), nullptr) << name;
  EXPECT_TRUE(outer->FindMember(foundation::FindStringId("P"))->HasDirective(model::TElementDirective::kDeprecated));
}

TEST_F(DeclarationsTest, SameNamedNestedTypesStayApart) {
  // Both classes declare a TEnum with a MoveNext, so a body can be matched only by its full path.
  // Looking up just "TEnum.MoveNext" could give both bodies to one class.
  ParseUnit("unit U;\ninterface\ntype\n  TA = class\n  public type\n    TEnum = class\n      function MoveNext: Boolean;\n"
            "    end;\n  end;\n  TB = class\n  public type\n    TEnum = class\n      function MoveNext: Boolean;\n"
            "    end;\n  end;\nimplementation\nfunction TA.TEnum.MoveNext: Boolean;\nbegin\n  Result := False;\nend;\n"
            "function TB.TEnum.MoveNext: Boolean;\nbegin\n  Result := True;\nend;\nend.");
  model::TPascalType* a = Type("TA");
  model::TPascalType* b = Type("TB");
  ASSERT_TRUE(a && b);
  auto* a_enum = model::AsType(a->FindMember(foundation::FindStringId("TEnum")));
  auto* b_enum = model::AsType(b->FindMember(foundation::FindStringId("TEnum")));
  ASSERT_TRUE(a_enum && b_enum);
  // The two nested types have the same name and therefore the same name id, so only the elements
  // themselves can tell them apart.
  EXPECT_NE(a_enum, b_enum);
  // A nested type is marked as one: it cannot be declared apart from its class.
  EXPECT_TRUE(a_enum->HasFlag(model::TElementFlag::kNestedType));
  EXPECT_FALSE(a->HasFlag(model::TElementFlag::kNestedType));
  auto* a_next = model::AsSubprog(a_enum->FindMember(foundation::FindStringId("MoveNext")));
  auto* b_next = model::AsSubprog(b_enum->FindMember(foundation::FindStringId("MoveNext")));
  ASSERT_TRUE(a_next && b_next);
  EXPECT_TRUE(a_next->IsImplemented());
  EXPECT_TRUE(b_next->IsImplemented());
  // Each heading must hold the row of its own body: TA.TEnum.MoveNext starts on row 17 and
  // TB.TEnum.MoveNext on row 21. Stored lines count from 0, hence the 1 that is added.
  EXPECT_EQ(a_next->GetImplementationLine() + 1, 17);
  EXPECT_EQ(b_next->GetImplementationLine() + 1, 21);
}

TEST_F(DeclarationsTest, PropertyErrors) {
  // The prefix "Syntax error type #" has 19 characters, so three digits and " (" make the 24 that
  // are compared here. The second text compares 23, because it stops at the space after the
  // number.
  EXPECT_EQ(ParseError({{"U.pas", "unit U;\ninterface\ntype\n  I = dispinterface\n    property P: Integer index 3;\n"
                                  "  end;\nimplementation\nend."}}).substr(0, 24),
            "Syntax error type #193 (");
  EXPECT_EQ(ParseError({{"U.pas", "unit U;\ninterface\ntype\n  T = class\n    property P: Integer read"}}).substr(0, 23),
            "Syntax error type #197 ");
}

TEST_F(DeclarationsTest, AGenericInstanceUsedTwiceIsOneInstance) {
  // A and B spell the argument as "Integer" and "integer". Both must lead to the same instance, so
  // the arguments are compared without regard to letter case.
  ParseUnit("unit U;\ninterface\ntype\n  TList<T> = class\n    procedure Add(const Item: T);\n  end;\n"
            "  TInts = class(TList<Integer>)\n  end;\nvar\n  A: TList<Integer>;\n  B: TList<integer>;\nimplementation\n"
            "procedure TList<T>.Add(const Item: T);\nbegin\nend;\nend.");
  model::TAbsBaseElement* a = Var("A");
  model::TAbsBaseElement* b = Var("B");
  ASSERT_TRUE(a && b);
  ASSERT_NE(a->GetTypeElement(), nullptr);
  EXPECT_EQ(a->GetTypeElement(), b->GetTypeElement());
  model::TPascalType* instance = a->GetTypeElement();
  EXPECT_EQ(instance->GetName(), "TList<Integer>");
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kTypes, "TList<Integer>"), 1);
  // The instance offers the members of its generic, so a use of A.Add could be resolved on the
  // instance.
  EXPECT_NE(instance->FindMember(foundation::FindStringId("Add")), nullptr);
  // A heritage list names the generic itself.
  model::TPascalType* ints = Type("TInts");
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(ints->GetOwnerLink(), Type("TList<>"));
  // The body is headed "TList<T>.Add", and it is joined to the heading in the generic type rather
  // than to one in the instance.
  auto* add = model::AsSubprog(Type("TList<>")->FindMember(foundation::FindStringId("Add")));
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->IsImplemented());
}

TEST_F(DeclarationsTest, GenericParametersAndTheirConstraints) {
  ParseUnit("unit U;\ninterface\nuses Classes;\ntype\n  TComponent = class end;\n  TPair<TKey, TValue> = record\n    Key: TKey;\n  end;\n"
            "  TBox<T: class, constructor; U> = class end;\n  THolder<T: TComponent> = class end;\nimplementation\nend.");
  // Generic types are found under their name with empty brackets, however many parameters they
  // have, while GetName gives the parameters as declared.
  model::TPascalType* pair = Type("TPair<>");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->GetGenericParamCount(), 2);
  ASSERT_EQ(pair->GetGenericParamElementCount(), 2);
  EXPECT_EQ(pair->GetGenericParam(0)->GetTypeKind(), 0);
  model::TPascalType* box = Type("TBox<>");
  ASSERT_NE(box, nullptr);
  // Constraints are not counted as parameters: "T: class, constructor; U" has a comma inside the
  // constraint, but only T and U count.
  EXPECT_EQ(box->GetGenericParamCount(), 2);
  model::TPascalType* holder = Type("THolder<>");
  ASSERT_TRUE(holder && holder->GetGenericParamElementCount() == 1);
  EXPECT_EQ(holder->GetGenericParam(0)->GetName(), "T");
  // The name lists parameter names alone, joined by a comma with no space. "T: TComponent" becomes
  // THolder<T> and "T: class, constructor; U" becomes TBox<T,U>.
  EXPECT_EQ(holder->GetName(), "THolder<T>");
  EXPECT_EQ(box->GetName(), "TBox<T,U>");
  // For target 13 the same kind of heading is a syntax error, so generic types depend on the
  // target.
  EXPECT_EQ(ParseError({{"U.pas", "unit U;\ninterface\ntype\n  TBox<T> = class end;\nimplementation\nend."}}, 13)
                .substr(0, 22),
            "Syntax error type #5 (");
}

// "helper (TBase) for T": a helper may extend another helper of its kind; a
// class whose first field is named "helper" is no helper.
TEST_F(DeclarationsTest, HelpersWithAndWithoutAnAncestorHelper) {
  struct Case {
    const char* decl;     // declares TH
    const char* helped;   // "" when TH helps no type
    const char* ancestor; // the ancestor helper, nullptr when none
  };
  const Case cases[] = {
      {"TH = class helper for TC end;", "TC", nullptr},
      {"TH = class helper (TBaseH) for TC end;", "TC", "TBaseH"},
      {"TH = record helper for TR end;", "TR", nullptr},
      {"TH = record helper(TBaseRH) for TR\n function Two: Integer;\n end;", "TR", "TBaseRH"},
      {"TH = class helper: Integer; end;", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decl);
    // Every case is parsed with the same four types in front of it. TBaseH and TBaseRH already
    // help TC and TR, so each helped type has at least one helper before TH is added.
    ParseUnit(std::string("unit U;\ninterface\ntype\n  TC = class end;\n  TR = record X: Integer; end;\n"
                          "  TBaseH = class helper for TC end;\n  TBaseRH = record helper for TR end;\n  ") +
              c.decl + "\nimplementation\nend.", 106);
    model::TPascalType* helper = Type("TH");
    ASSERT_NE(helper, nullptr);
    const model::TAbsBaseElement* ancestor = helper->GetOwnerLink();
    // With an ancestor helper, the owner link must name it. Without one the link may be null or
    // lead elsewhere, and the check is only that it does not lead to one of the two base helpers.
    if (c.ancestor) {
      ASSERT_NE(ancestor, nullptr);
      EXPECT_EQ(ancestor->GetName(), c.ancestor);
    } else if (ancestor) {
      EXPECT_EQ(ancestor->GetName().find("TBase"), std::string::npos);
    }
    // This is the row "class helper: Integer; end", where the word is a field. There is no helped
    // type to look up, so the loop goes on once the field has been found.
    if (!*c.helped) {
      EXPECT_NE(helper->FindMember(foundation::FindStringId("helper")), nullptr);
      continue;
    }
    // The whole list is searched, since TH need not be the only helper of the type: TC also has
    // TBaseH, and TR also has TBaseRH. The list pointer can be null, in which case the result
    // stays false.
    bool helps = false;
    if (const auto* helpers = Type(c.helped)->GetHelpers())
      for (const model::TPascalType* h : *helpers) helps = helps || h == helper;
    EXPECT_TRUE(helps);
  }
}

TEST_F(DeclarationsTest, TargetDependentDeclarationErrors) {
  struct Case {
    int target;
    const char* decls;  // a type section's declarations
    int error;          // 0: none
  };
  // Many rows come in pairs that differ in one thing, to pin down where a rule starts or what
  // satisfies it. The same enumeration raises 4 for target 5 and nothing for target 6. For one
  // target, "abstract" alone raises 42, but is accepted after "virtual" or "dynamic".
  const Case cases[] = {
      {5, "TE = (a = 1, b);", 4},
      {6, "TE = (a = 1, b);", 0},
      {8, "TH = record helper for TPoint end;", 205},
      {9, "TH = record helper for TPoint end;", 0},
      {8, "TC = class strict private F: Integer; end;", 0},
      {8, "TC = class strict public F: Integer; end;", 50},
      {7, "TC = class strict: Integer; end;", 0},  // before 8 "strict" is a name
      {87, "TOb = object published F: Integer; end;", 51},
      {87, "TOb = object automated F: Integer; end;", 52},
      {87, "TC = class procedure P; abstract; end;", 42},
      {87, "TC = class procedure P; virtual; abstract; end;", 0},
      {87, "TC = class procedure P; dynamic; abstract; end;", 0},
      {87, "TR = record procedure P; dynamic; end;", 33},
      {87, "TC = class procedure P; virtual; reintroduce; end;", 40},
      {87, "TC = class property P: Integer readonly; end;", 67},
      {87, "TD = dispinterface property P: Integer readonly; end;", 0},
      {87, "TD = dispinterface property P: Integer read F; end;", 65},
      {8, "TF = file of Integer;", 136},
      {9, "TF = file of Integer;", 0},
      {87, "TA = array[, ] of Integer;", 5},
      {10, "TA = array[, ] of Integer;", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + c.decls);
    // TPoint is declared in front of every case, so the rows for record helpers have a type to
    // help and can fail only because of the target.
    const std::string error =
        ParseError({{"U.pas", std::string("unit U;\ninterface\ntype\n  TPoint = record X: Integer; end;\n  ") + c.decls +
                                  "\nimplementation\nend."}},
                   c.target);
    // An accepted text must give an empty message. Otherwise the compared length follows the
    // number: 19 characters for the prefix, its digits, and 2 for " (". Error 205 compares 24
    // characters and error 4 compares 22.
    if (c.error == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_EQ(error.substr(0, 21 + std::to_string(c.error).size()),
                "Syntax error type #" + std::to_string(c.error) + " (");
  }
}

TEST_F(DeclarationsTest, ExternalInlineAndEmptyParameterLists) {
  ParseUnit("unit U;\ninterface\nfunction GetTickCount(): Cardinal; stdcall; external 'kernel32.dll' name 'GetTickCount';\n"
            "function Twice(A: Integer): Integer; inline;\nimplementation\nfunction Twice(A: Integer): Integer;\n"
            "begin\n  Result := A * 2;\nend;\nend.");
  auto* tick = model::AsSubprog(Find("GetTickCount", model::TIdListIndex::kFunctions));
  ASSERT_NE(tick, nullptr);
  EXPECT_TRUE(tick->HasDirective(model::TElementDirective::kExternal));
  // An external routine has no body in the unit, yet it counts as implemented, so it is not taken
  // for a heading whose body is absent.
  EXPECT_TRUE(tick->IsImplemented());
  // Only the "()" of GetTickCount on row 3 is listed, as Twice has a parameter.
  EXPECT_EQ(Lines(S().EmptyParameterLists), "3");
  auto* twice = model::AsSubprog(Find("Twice", model::TIdListIndex::kFunctions));
  ASSERT_NE(twice, nullptr);
  // The directive is written on the interface heading alone, and the body on row 5 repeats the
  // heading without it. The element keeps it after the two are joined.
  EXPECT_TRUE(twice->HasDirective(model::TElementDirective::kInline));
  EXPECT_EQ(ParseError({{"U.pas", "unit U;\ninterface\nprocedure P; inline;\nimplementation\nend."}}, 5).substr(0, 24),
            "Syntax error type #182 (");
  // Before target 2 the inline machine code is the body.
  ParseUnit("unit U;\ninterface\nimplementation\nprocedure P; inline($90/$90);\nprocedure Q;\nbegin\n  P;\nend;\nend.", 1);
  // The call on row 7 reaches P only if "inline($90/$90)" ended that routine. If a body were still
  // expected, Q would be read as a routine inside P.
  EXPECT_EQ(Refs(Find("P", model::TIdListIndex::kProcedures)), "R7");
}

TEST_F(DeclarationsTest, TypeKindsOfDefinitions) {
  // The bounds of a subrange may be numbers, enumeration constants or calls. TSub, TNames and
  // TCalls cover the three forms and must all get the same kind, although the last two start with
  // a name, as a plain type alias would.
  ParseUnit("unit U;\ninterface\ntype\n  TDyn = array of Integer;\n  TStat = array[0..3] of Integer;\n"
            "  TF = file;\n  TTyped = file of Integer;\n  TS = set of Byte;\n  TRef = class of TObject;\n"
            "  TP = procedure(A: Integer);\n  TR = reference to procedure;\n  TSub = 1..10;\n"
            "  TE = (e1, e2, e3);\n  TNames = e1..e3;\n  TCalls = Low(TE)..Pred(e3);\n"
            "var V: record A: Integer; end;\nimplementation\nend.");
  const std::pair<const char*, int> kinds[] = {{"TDyn", 2}, {"TStat", 1},  {"TF", 13}, {"TTyped", 12}, {"TS", 32},
                                               {"TRef", 7}, {"TP", 29}, {"TR", 29}, {"TSub", 38},
                                               {"TCalls", 38}, {"TNames", 38}};
  for (const auto& [name, kind] : kinds) {
    ASSERT_NE(Type(name), nullptr) << name;
    EXPECT_EQ(Type(name)->GetTypeKind(), kind) << name;
  }
  ASSERT_NE(Var("V"), nullptr);
  ASSERT_NE(Var("V")->GetTypeElement(), nullptr);
  // A record written directly in a variable declaration still gets a type element, under a made-up
  // name that starts with "@T". Only the start is compared, so the test does not depend on the
  // rest of the name.
  EXPECT_EQ(Var("V")->GetTypeElement()->GetName().substr(0, 2), "@T");
  EXPECT_EQ(Var("V")->GetTypeKind(), 30);
}

TEST_F(DeclarationsTest, TheRunRemembersTListOfClassesOnly) {
  Parse({{"Classes.pas", "unit Classes;\ninterface\ntype\n  TList = class end;\n  TStringList = class end;\n"
                         "implementation\nend."}});
  // The remembered types are looked up anew through a function that takes no run, so they are
  // shared state. They must be checked right after the parse that they belong to.
  EXPECT_EQ(model::RememberedTypes().TList, Type("TList"));
  EXPECT_EQ(model::RememberedTypes().TStringList, Type("TStringList"));
  Parse({{"Other.pas", "unit Other;\ninterface\ntype\n  TList = class end;\nimplementation\nend."}});
  // The second parse declares a TList in a unit called Other. A null here shows two things: the
  // unit name decides what is remembered, and nothing is left over from the first parse.
  EXPECT_EQ(model::RememberedTypes().TList, nullptr);
}

TEST_F(DeclarationsTest, EachParameterIsListedOnce) {
  ParseUnit("unit U;\ninterface\nprocedure P(A, B: Integer);\nimplementation\nprocedure P(A, B: Integer);\n"
            "begin\nend;\nend.");
  // The heading and the body both write A and B. The body has to reuse the parameters of the
  // heading, or each count would be 2.
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kParameters, "A"), 1);
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kParameters, "B"), 1);
}

TEST_F(DeclarationsTest, ParameterGroupsAroundAProceduralTypeKeepTheirOwnNames) {
  // The procedural type's own parameter list is read while the names of
  // the group it types are still waiting for their parameters.
  ParseUnit("unit U;\ninterface\nimplementation\n"
            "procedure P(First, Second: Integer; Callback: procedure(X, Y: string; var Z); var Untyped;"
            " Last: Boolean);\nbegin\nend;\nend.");
  auto* p = model::AsSubprog(Find("P", model::TIdListIndex::kProcedures));
  ASSERT_NE(p, nullptr);
  struct Param {
    const char* name;
    model::TParamKind kind;
  };
  const Param expected[] = {{"First", model::TParamKind::kVal},
                            {"Second", model::TParamKind::kVal},
                            {"Callback", model::TParamKind::kVal},
                            {"Untyped", model::TParamKind::kUntypedVar},
                            {"Last", model::TParamKind::kVal}};
  // Five parameters are expected because X, Y and Z belong to the type of Callback and not to P.
  // The check is fatal, as the loop below uses the count to index the table.
  ASSERT_EQ(p->GetParamCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < p->GetParamCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p->GetParam(i)->GetName(), expected[i].name);
    // "var Untyped" has no type and gets a kind of its own. Callback stays kVal, so the "var Z"
    // inside its type does not leak out to the group it types.
    EXPECT_EQ(p->GetParam(i)->GetParamKind(), model::Code(expected[i].kind));
  }
  // Names of one group share a single type element, here that of "First, Second: Integer". Last is
  // Boolean, so a type kept over from an earlier group would make the second comparison fail.
  EXPECT_EQ(p->GetParam(0)->GetTypeElement(), p->GetParam(1)->GetTypeElement());
  EXPECT_NE(p->GetParam(0)->GetTypeElement(), p->GetParam(4)->GetTypeElement());
  // X is a parameter of the procedural type only, and such names do not enter the list of
  // parameters.
  EXPECT_EQ(CountDeclared(model::TIdListIndex::kParameters, "X"), 0);
}

TEST_F(DeclarationsTest, EachOverloadBodyJoinsTheHeadingItMatches) {
  // The bodies come in the opposite order to the headings, so pairing them by position would swap
  // them. The body for the string version also leaves out "= 0" and "overload", which must not
  // prevent the match.
  ParseUnit("unit U;\ninterface\nprocedure F(A: Integer); overload;\nprocedure F(A: string; B: Integer = 0); overload;\n"
            "implementation\nprocedure F(A: string; B: Integer);\nbegin\n  A := '';\nend;\n"
            "procedure F(A: Integer);\nbegin\n  A := 1;\nend;\nend.");
  std::vector<model::TAbsSubprog*> fs;
  for (model::TAbsElement* e : run_->Lists().Procedures())
    if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("F")) fs.push_back(model::AsSubprog(e));
  // Two elements, not four, means that each body was joined to a heading. The list keeps the order
  // of declaration, so fs[0] takes the Integer and fs[1] the string.
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_TRUE(fs[0]->IsImplemented() && fs[1]->IsImplemented());
  // Each body assigns to its own A, so the row of the assignment shows which body a heading
  // received: "A := 1" is on row 12 and "A := ''" on row 8.
  EXPECT_EQ(Refs(fs[0]->GetParam(0)), "S12");
  EXPECT_EQ(Refs(fs[1]->GetParam(0)), "S8");
}

TEST_F(DeclarationsTest, ACallOfAnOverloadedRoutineReferencesTheSelectedOverload) {
  // The parser has a constant that tells whether overloaded calls are resolved. While it is false
  // the checks below cannot hold, so the test is skipped and does not fail.
  if (!parser::TCodeParser::kResolveOverloadedCalls) GTEST_SKIP() << "overloaded calls are not yet deferred";
  ParseUnit("unit U;\ninterface\nprocedure F(A: Integer); overload;\nprocedure F(A: string); overload;\n"
            "implementation\nprocedure F(A: Integer);\nbegin\nend;\nprocedure F(A: string);\nbegin\nend;\n"
            "procedure Run;\nbegin\n  F('ab');\n  F(5);\nend;\nend.");
  std::vector<model::TAbsSubprog*> fs;
  for (model::TAbsElement* e : run_->Lists().Procedures())
    if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("F")) fs.push_back(model::AsSubprog(e));
  ASSERT_EQ(fs.size(), 2u);
  // The literal decides the overload: F(5) on row 15 goes to the Integer version, and F('ab') on
  // row 14 to the string version. Each must have just the one reference.
  EXPECT_EQ(Refs(fs[0]), "R15");
  EXPECT_EQ(Refs(fs[1]), "R14");
}

}  // namespace
}  // namespace parser_test

namespace parser_test {
namespace {

// $IF in a unit reads the declarations of the units loaded before it; each
// lookup must see them, however many came before (earlier texts are kept
// indexed, not scanned again).
TEST_F(DeclarationsTest, IfConditionsReadTheDeclarationsOfEarlierUnits) {
  // Each condition guards a variable, so whether that variable exists afterwards tells how the
  // condition was decided. Level and TA are declared only in unit A. The fifth line asks for both
  // again, after earlier lookups have already read the same text.
  const std::string b_body =
      "{$IF Declared(Level)} var HasLevel: Integer; {$IFEND}\n"
      "{$IF Level = 2} var Two: Integer; {$IFEND}\n"
      "{$IF Declared(TA)} var SeesTA: Integer; {$IFEND}\n"
      "{$IF Level > 5} var Big: Integer; {$IFEND}\n"
      "{$IF Declared(TA) and (Level = 2)} var Again: Integer; {$IFEND}\n"
      "{$IF Declared(Missing)} var Ghost: Integer; {$IFEND}\n";
  // The uses clause loads A, then B, then C, and each unit may rely on those before it. C tests
  // SeesTA, which B declares only under a condition that held, so the result of one $IF feeds
  // another.
  Parse({{"P.dpr", "program P;\nuses A, B, C;\nbegin\nend.\n"},
         {"A.pas", "unit A;\ninterface\nconst Level = 2;\ntype TA = Integer;\nimplementation\nend.\n"},
         {"B.pas", "unit B;\ninterface\n" + b_body + "implementation\nend.\n"},
         {"C.pas", "unit C;\ninterface\n{$IF Declared(SeesTA)} var FromB: Integer; {$IFEND}\n"
                   "{$IF Level = 2} var Two2: Integer; {$IFEND}\nimplementation\nend.\n"}});
  for (const char* name : {"HasLevel", "Two", "SeesTA", "Again", "FromB", "Two2"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(nullptr, Var(name));
  }
  // Level is 2, so "Level > 5" is false, and no unit declares Missing. These two show that
  // conditions are really evaluated and not simply taken as true.
  for (const char* name : {"Big", "Ghost"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(nullptr, Var(name));
  }
}

// Every kind of declaration keeps its name as written, found under the id of
// its text in any letter case; a generic one under the id of name + "<>".
TEST_F(DeclarationsTest, DeclaredNamesKeepTheirSpellingAndId) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TShape = class\n"
      "  public\n"
      "    FWidth, fHEIGHT: Integer;\n"
      "    &Type: Integer;\n"
      "    constructor CreateNew;\n"
      "    destructor DestroyAll;\n"
      "    function AREA: Integer;\n"
      "    procedure draw_It;\n"
      "    function Map<T>(X: T): T;\n"
      "    property Width: Integer read FWidth;\n"
      "  public const\n"
      "    MaxSize = 10;\n"
      "  end;\n"
      "  TColour = (clRed, clGREEN);\n"
      "  TBox<T> = record Item: T; end;\n"
      "  TVariant = record case KIND: Integer of 0: (A: Integer); end;\n"
      "const LIMIT = 5;\n"
      "function MakeShape: TShape;\n"
      "procedure freeShape;\n"
      "implementation\n"
      "function MakeShape: TShape; begin Result := nil; end;\n"
      "procedure freeShape; begin end;\n"
      "procedure Helper; begin end;\n"
      "function Twice(N: Integer): Integer; begin Result := N * 2; end;\n"
      "end.");
  using L = model::TIdListIndex;
  // The lookup text differs from the expected name in letter case in nearly every row, so the id
  // must ignore case while the element keeps the spelling of its declaration.
  struct Case {
    L list;
    const char* lookup;  // any letter case
    const char* name;
  };
  // The less plain rows are "type", declared as &Type and named without the ampersand; "kind", the
  // tag of a variant part; and "map<>" and "tbox<>", where the name that comes back shows the
  // parameter, as in Map<T>.
  const Case kCases[] = {
      {L::kFields, "fwidth", "FWidth"},         {L::kFields, "FHEIGHT", "fHEIGHT"},
      {L::kFields, "type", "Type"},             {L::kFields, "kind", "KIND"},
      {L::kConstructors, "createnew", "CreateNew"}, {L::kDestructors, "DESTROYALL", "DestroyAll"},
      {L::kMethodFunctions, "area", "AREA"},    {L::kMethodProcedures, "Draw_it", "draw_It"},
      {L::kMethodFunctions, "map<>", "Map<T>"}, {L::kProperties, "WIDTH", "Width"},
      {L::kConstants, "maxsize", "MaxSize"},    {L::kConstants, "CLGREEN", "clGREEN"},
      {L::kConstants, "limit", "LIMIT"},        {L::kTypes, "tshape", "TShape"},
      {L::kTypes, "tbox<>", "TBox<T>"},         {L::kFunctions, "makeshape", "MakeShape"},
      {L::kProcedures, "FREESHAPE", "freeShape"}, {L::kProcedures, "helper", "Helper"},
      {L::kFunctions, "twice", "Twice"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lookup);
    const model::TAbsBaseElement* e = Find(c.lookup, c.list);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), c.name);
  }
  // A function's Result is named so, under the id of its text.
  const auto* twice = model::AsSubprog(Find("twice", L::kFunctions));
  ASSERT_NE(twice, nullptr);
  // Result is not written in the heading of Twice, so the parser has to make this element itself.
  ASSERT_NE(twice->GetResultElement(), nullptr);
  EXPECT_EQ(twice->GetResultElement()->GetName(), "Result");
  EXPECT_EQ(twice->GetResultElement()->GetNameId(), foundation::FindStringId("result"));
}

// A type name that names no type is made a type once and found as that on
// its next use; a name declared as something else stays no type at all.
TEST_F(DeclarationsTest, AnUnknownTypeNameIsMadeOnceAndANonTypeNameIsNone) {
  // A and B use the same unknown name, C uses the name of a constant, and D uses a name missing
  // from a known class. These are the three ways in which a type name can fail to lead to a
  // declared type.
  ParseUnit(
      "unit U;\ninterface\nconst CValue = 1;\ntype\n  TOuter = class end;\n  TRec = record\n"
      "    A: TUnknown;\n    B: TUnknown;\n    C: CValue;\n    D: TOuter.TMissing;\n  end;\n"
      "implementation\nend.");
  // Unlike CountDeclared, this does not ask whether an element is declared in the project, because
  // the elements for TUnknown and TMissing are made from their use and have no declaration.
  auto types_named = [&](std::string_view name) {
    int n = 0;
    for (model::TAbsElement* e : run_->Lists().Types())
      if (e && e->GetNameId() == foundation::FindStringId(name)) ++n;
    return n;
  };
  EXPECT_EQ(1, types_named("TUnknown"));
  EXPECT_EQ(1, types_named("TMissing"));
  EXPECT_EQ(0, types_named("CValue"));
  model::TPascalType* rec = Type("TRec");
  ASSERT_NE(rec, nullptr);
  // Gives the type element of a field of TRec, or null if there is no such field or it has no
  // type.
  auto field_type = [&](const char* field) {
    model::TAbsBaseElement* f = rec->FindMember(foundation::FindStringId(field));
    return f ? f->GetTypeElement() : nullptr;
  };
  // Checked first so that the next comparison cannot succeed on two null pointers.
  ASSERT_NE(field_type("a"), nullptr);
  EXPECT_EQ(field_type("a"), field_type("b"));
  EXPECT_EQ(field_type("c"), nullptr);
  ASSERT_NE(field_type("d"), nullptr);
  // For the qualified name TOuter.TMissing the type that is made carries the last part alone as
  // its name.
  EXPECT_EQ(field_type("d")->GetNameId(), foundation::FindStringId("tmissing"));
}

}  // namespace
}  // namespace parser_test
