// Element core: names with their letter case, locations, the flag ranges of
// scope, visibility and parameter kind, directives, report texts.
#include <stdexcept>
#include <string>

#include "model/code_elements.h"
#include "model/element_codes.h"
#include "model/text_util.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

using ModelElementTest = ModelTest;

TEST_F(ModelElementTest, NamePrintsWithDeclaredCaseAtAnyLength) {
  struct Case {
    const char* declared;
    const char* printed;
  };
  const Case kCases[] = {
      {"TMyClass", "TMyClass"},
      {"x", "x"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"},  // exactly 32
      // Past 32 characters too.
      {"AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ"},
      {"_Under_Score9", "_Under_Score9"},
      {"Ab@[Z`z{", "Ab@[Z`z{"},  // the characters around A-Z and a-z
      {"aBcDeFgHiJkLmNoPqRsTuVwXyZaBcDeFgH", "aBcDeFgHiJkLmNoPqRsTuVwXyZaBcDeFgH"},
      // Two spellings of one long name keep theirs.
      {"TVeryLongNameOfAnEnumerationValueHere", "TVeryLongNameOfAnEnumerationValueHere"},
      {"TVERYLONGNAMEOFANENUMERATIONVALUEHERE", "TVERYLONGNAMEOFANENUMERATIONVALUEHERE"},
      {"\xc3\x84rger_Zed", "\xc3\x84rger_Zed"},
      // Either side of each eight-character step.
      {"Q", "Q"},
      {"aBCDEFg", "aBCDEFg"},
      {"aBCDEFgH", "aBCDEFgH"},
      {"aBCDEFgH_iJ", "aBCDEFgH_iJ"},
      {"@Z`z{[09aBCDEFGHIJ", "@Z`z{[09aBCDEFGHIJ"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.declared);
    TPascalVariable* v = CreateVarFromPool(c.declared, At(0, 1), 21);
    EXPECT_EQ(c.printed, v->GetName());
    EXPECT_EQ(foundation::InternString(LowerText(c.declared)), v->GetNameId());
  }
}

// Every position of every length keeps its letter's case, the mask's words
// overlapping at the end of a name or not, names longer than the mask too.
TEST_F(ModelElementTest, EachLetterKeepsItsCaseAtEveryLength) {
  for (std::size_t length = 1; length <= 72; ++length) {
    for (std::size_t upper = 0; upper < length; ++upper) {
      std::string name(length, 'q');
      name[upper] = 'Q';
      name[length - 1 - upper] = 'Z';  // a second one, from the end
      SCOPED_TRACE(name);
      const std::string printed = name;
      TPascalVariable* v = CreateVarFromPool(name, At(0, 1), 21);
      EXPECT_EQ(printed, v->GetName());
      // Appended after a path, the path's letters keep their case.
      std::string appended = "Unit1\\TQ.";
      v->AppendNameTo(appended);
      EXPECT_EQ("Unit1\\TQ." + printed, appended);
      EXPECT_FALSE(v->IsOtherCaseOf(name));
      if (printed != LowerText(printed)) {
        EXPECT_TRUE(v->IsOtherCaseOf(LowerText(name)));
      }
    }
  }
}

// A use written in another letter case than the declaration, as the
// inconsistent-case findings need it, over the whole name however long.
TEST_F(ModelElementTest, OtherCaseOfTheDeclaredSpelling) {
  struct Case {
    const char* declared;
    const char* written;
    bool other_case;
  };
  const Case kCases[] = {
      {"TMyClass", "TMyClass", false},
      {"TMyClass", "tmyclass", true},
      {"TMyClass", "TMyClasS", true},
      {"TMyClass", "TMyClas", false},   // another name
      {"TMyClass", "TMyClassX", false},
      {"TMyClass", "TYourCls", false},  // same length, another name
      {"TMyClass", "TMYCLASS", true},
      {"Count9_", "COUNT9_", true},
      {"Ab@[Z`z{", "Ab@[Z`z{", false},  // the characters around A-Z and a-z
      {"Ab@[Z`z{", "AB@[Z`z{", true},
      {"Ab@[Z`z{", "Ab@[z`z{", true},
      {"\xc3\x84rger_Zed", "\xc3\x84rger_Zed", false},  // a UTF-8 letter has no case bit
      {"\xc3\x84rger_Zed", "\xc3\x84rger_ZED", true},
      {"AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ", false},
      {"AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "AbcdefghijklmnopqrstuvwxyzABCDEFghij", true},  // past 32
      {"AbcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.declared) + " as " + c.written);
    EXPECT_EQ(c.other_case, CreateVarFromPool(c.declared, At(0, 1), 21)->IsOtherCaseOf(c.written));
  }
  // The name table may hold the name in the spelling of an earlier use.
  foundation::InternString("MIXEDcase");
  TPascalVariable* mixed = CreateVarFromPool("MixedCase", At(0, 3), 21);
  EXPECT_FALSE(mixed->IsOtherCaseOf("MixedCase"));
  EXPECT_TRUE(mixed->IsOtherCaseOf("MIXEDcase"));
  EXPECT_TRUE(mixed->IsOtherCaseOf("mixedcase"));
  // A generic's spelling holds its parameters' names.
  TPascalType* list = CreateTypeFromPool("TList<>", At(0, 2), 21, 6);
  list->AddGenericParam(CreateTypeFromPool("T", At(0, 2), 22, 0));
  EXPECT_FALSE(list->IsOtherCaseOf("TList<T>"));
  EXPECT_TRUE(list->IsOtherCaseOf("TLIST<T>"));
  EXPECT_FALSE(list->IsOtherCaseOf("TList"));
}

// Types and routines keep their generic parameter elements beside their
// rarely used data; the name shows them either way, and an element that
// cannot have them says so instead of dropping them.
TEST_F(ModelElementTest, GenericParametersOfTypesAndRoutinesShowInTheirNames) {
  struct Case {
    const char* what;
    TAbsBaseElement* element;
    const char* expected;
  };
  const Case kCases[] = {
      {"type", CreateTypeFromPool("TPair<>", At(0, 2), 21, 6), "TPair<K,V>"},
      {"routine", CreateStrucFuncFromPool("Map<>", At(0, 3), 21, false, 27), "Map<K,V>"},
      {"plain routine", CreateProcFromPool("Swap", At(0, 4), 21), "Swap<K,V>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TPascalType* k = CreateTypeFromPool("K", At(0, 2), 22, 0);
    TPascalType* v = CreateTypeFromPool("V", At(0, 2), 22, 0);
    ASSERT_EQ(0, c.element->GetGenericParamElementCount());
    c.element->AddGenericParam(k);
    c.element->AddGenericParam(v);
    EXPECT_EQ(2, c.element->GetGenericParamElementCount());
    EXPECT_EQ(v, c.element->GetGenericParam(1));
    EXPECT_EQ(c.expected, c.element->GetName());
    // An angle bracket before the appended name is not the name's own.
    std::string appended = "TList<T>.";
    c.element->AppendNameTo(appended);
    EXPECT_EQ(std::string("TList<T>.") + c.expected, appended);
    EXPECT_EQ("K,V", c.element->GetGenericParamsText());
  }
  TPascalVariable* var = CreateVarFromPool("Item", At(0, 5), 21);
  EXPECT_THROW(var->AddGenericParam(CreateTypeFromPool("T", At(0, 5), 22, 0)), std::logic_error);
  EXPECT_EQ(0, var->GetGenericParamElementCount());
  EXPECT_EQ("Item", var->GetName());
}

// Constants and parameters keep value elements; any other typed element
// says so instead of dropping the value.
TEST_F(ModelElementTest, OnlyConstantsAndParametersKeepValueElements) {
  int first = 1, second = 2;
  struct Case {
    const char* what;
    TAbsTypedElement* element;
    bool keeps;
  };
  const Case kCases[] = {
      {"constant", CreateConstFromPool("N", At(0, 1), 21, 17), true},
      {"parameter", CreateParamFromPool("P", At(0, 2), 22, 40), true},
      {"variable", CreateVarFromPool("V", At(0, 3), 21), false},
      {"type", CreateTypeFromPool("T", At(0, 4), 21, 6), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(0, c.element->GetValueElementCount());
    if (!c.keeps) {
      EXPECT_THROW(c.element->AddValueElement(&first), std::logic_error);
      EXPECT_EQ(0, c.element->GetValueElementCount());
      continue;
    }
    c.element->AddValueElement(&first);
    c.element->AddValueElement(&second);
    EXPECT_EQ(2, c.element->GetValueElementCount());
    EXPECT_EQ(&first, c.element->GetValueElement(0));
    EXPECT_EQ(&second, c.element->GetValueElement(1));
  }
}

TEST_F(ModelElementTest, NamesDifferingInCaseShareTheIdAndEmptyNameChangesNothing) {
  TPascalVariable* a = CreateVarFromPool("Counter", At(0, 1), 21);
  TPascalVariable* b = CreateVarFromPool("COUNTER", At(0, 2), 21);
  EXPECT_EQ(a->GetNameId(), b->GetNameId());
  EXPECT_EQ("COUNTER", b->GetName());
  a->SetName("");
  EXPECT_EQ("Counter", a->GetName());
  // The string table keeps the first spelling it met, in any case: the
  // element's own mask alone gives the case of its letters.
  foundation::InternString("OZero");
  EXPECT_EQ("ozero", CreateVarFromPool("ozero", At(0, 3), 21)->GetName());
}

TEST_F(ModelElementTest, InternLowerKeysEveryLengthByItsLowerCaseText) {
  // Lengths on both sides of the eight- and sixteen-byte word limits, with
  // letters next to the bytes just past 'Z' and before 'a', digits and
  // bytes of a UTF-8 sequence, which fold to nothing.
  const char* const names[] = {"A",
                               "Zq",
                               "[Ab]",
                               "@_`{Az",
                               "SevenCh",
                               "EightChr",
                               "NineChars",
                               "Fifteen_Letters",
                               "SixteenLettersXY",
                               "SeventeenLetters_",
                               "A_Rather_Long_Identifier_Of_Forty_Chars_",
                               "\xC3\x84nderungZ\xC3\xA4hler"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string lower = LowerText(name);
    const int id = InternLower(name);
    EXPECT_EQ(id, foundation::InternString(lower));
    EXPECT_EQ(id, InternLower(lower));
    EXPECT_EQ(id, FindLowerId(name));
    EXPECT_EQ(lower, TextOfId(id));
  }
  // A name a character longer or shorter is another name.
  EXPECT_NE(InternLower("EightChr"), InternLower("EightCh"));
  EXPECT_NE(InternLower("SixteenLettersXY"), InternLower("SixteenLettersX"));
}

TEST_F(ModelElementTest, LocationSetsDeclaredInProjectExceptForSystemAndNone) {
  TPascalVariable* v = CreateVarFromPool("v", At(3, 10), 21);
  EXPECT_TRUE(v->IsDeclaredInProject());
  EXPECT_EQ(3, v->GetModuleIndex());
  EXPECT_EQ(10, v->GetEndLine());

  v->SetLocation(kSystem);
  EXPECT_FALSE(v->IsDeclaredInProject());
  EXPECT_EQ(-1, v->GetModuleIndex());
  v->SetPredefined(true);
  EXPECT_EQ(1, v->GetModuleIndex());

  v->SetLocation(At(-1, 0));
  EXPECT_FALSE(v->IsDeclaredInProject());
}

TEST_F(ModelElementTest, ScopeVisibilityAndParamKindKeepOneFlagOfTheirRange) {
  TPascalField* f = CreateFieldFromPool("F", At(0, 1), 20, 27, false);
  EXPECT_EQ(20, f->GetScopeCode());
  f->SetScopeCode(22);
  EXPECT_EQ(22, f->GetScopeCode());
  EXPECT_FALSE(f->Flags().Has(20));
  EXPECT_EQ(27, f->GetVisibilityCode());
  f->SetVisibilityCode(0);
  EXPECT_EQ(0, f->GetVisibilityCode());
  EXPECT_TRUE(f->Flags().Has(0));  // code 0 sets flag 0 only
  EXPECT_EQ("", VisibilityCodeText(f->GetVisibilityCode()));

  TPascalParameter* p = CreateParamFromPool("x", kSystem, 19, 41);
  p->SetParamKind(45);
  EXPECT_EQ(45, p->GetParamKind());
  EXPECT_EQ("OutParam", ParamKindText(p->GetParamKind()));
  EXPECT_FALSE(p->IsUntypedParam());
  p->SetParamKind(46);
  EXPECT_TRUE(p->IsUntypedParam());
}

TEST_F(ModelElementTest, DirectiveBitsFollowTheByteLayout) {
  TElementDirectives d;
  d.Include(36);
  EXPECT_EQ(1u << 4, d.Byte(4));  // code 36: byte 4, bit 4
  d.Include(63);
  EXPECT_TRUE(d.Has(63));
  d.Include(64);  // beyond the set: ignored
  EXPECT_EQ(d, TElementDirectives::FromBits(d.Bits()));

  for (int code : {4, 5, 6}) {
    SCOPED_TRACE(code);
    TPascalProcedure* p = CreateProcFromPool("P", At(0, 1), 21);
    p->AddDirective(code);
    EXPECT_TRUE(p->HasAssemblerCode());
  }
  EXPECT_EQ(36, DirectiveCodeOfWord("OVERLOAD"));
  EXPECT_EQ(-1, DirectiveCodeOfWord("begin"));
}

// The directive numbers are stored in option files: each keeps its word.
TEST_F(ModelElementTest, DirectiveCodesKeepTheirWords) {
  const struct {
    int code;
    const char* word;
  } kCases[] = {
      {1, "absolute"},   {4, "asm"},       {5, "asm"},       {19, "external"}, {26, "inline"},
      {33, "inline"},    {36, "overload"}, {37, "override"}, {44, "read"},     {57, "virtual"},
      {59, "writeonly"}, {3, ""},          {35, ""},         {60, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.word, DirectiveWord(c.code));
  }
  // A word names its modern form: the asm body and the inline directive.
  EXPECT_EQ(5, DirectiveCodeOfWord("asm"));
  EXPECT_EQ(33, DirectiveCodeOfWord("Inline"));
  EXPECT_EQ(19, DirectiveCodeOfWord("external"));
}

TEST_F(ModelElementTest, IntrinsicFalseRaisesAndTrueSetsBothFlags) {
  TPascalConstant* c = CreateConstFromPool("True", kSystem, 19, 3);
  c->SetIntrinsic(true);
  EXPECT_TRUE(c->HasFlag(TElementFlag::kIntrinsic));
  EXPECT_TRUE(c->IsPredefined());
  try {
    c->SetIntrinsic(false);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ("Intrinsic=FALSE set", e.what());
  }
}

TEST_F(ModelElementTest, FunctionLikeElementsOwnAResultOfLocalScope) {
  TPascalType* integer = CreateTypeFromPool("Integer", kSystem, 19, 19);
  TPascalFunction* f = CreateFuncFromPool("F", At(0, 4), 21);
  TPascalStrucFunction* m = CreateStrucFuncFromPool("M", At(0, 5), 21, false, 27);
  TPascalOperator* op = CreateOperatorFromPool("Add", At(0, 6), 21, 27);
  TPascalConstructor* ctor = CreateConstructorFromPool("Create", At(0, 7), 21, false, 27);
  for (TAbsSubprog* s : std::initializer_list<TAbsSubprog*>{f, m, op}) {
    SCOPED_TRACE(s->GetName());
    ASSERT_NE(nullptr, s->GetResultElement());
    EXPECT_EQ("Result", s->GetResultElement()->GetName());
    EXPECT_EQ(22, s->GetResultElement()->GetScopeCode());
    EXPECT_TRUE(source::TCodeLocation::Equal(s->GetLocation(), s->GetResultElement()->GetLocation()));
    EXPECT_TRUE(s->IsFunction());
  }
  EXPECT_EQ(nullptr, ctor->GetResultElement());
  EXPECT_FALSE(ctor->IsFunction());
  f->GetResultElement()->SetTypeElement(integer);
  EXPECT_EQ(integer, f->GetTypeElement());
  EXPECT_EQ(19, f->GetResultElement()->GetTypeKind());
}

TEST_F(ModelElementTest, ReportTextsOfTheCodes) {
  EXPECT_EQ("Class", TypeKindText(6));
  EXPECT_EQ("<Untyped>", TypeKindText(8));
  EXPECT_EQ("<Untyped>", TypeKindText(31));
  EXPECT_EQ("Subrange", TypeKindText(38));
  EXPECT_EQ("<Untyped>", TypeKindText(39));
  EXPECT_EQ("System", ScopeCodeText(19));
  EXPECT_EQ("Unknown scope", ScopeCodeText(0));
  EXPECT_EQ("Public/Published", VisibilityCodeText(30));
  EXPECT_EQ("Unknown param", ParamKindText(47));
}

TEST_F(ModelElementTest, SupportsOnlyFromSysUtils) {
  TModule* sysutils = CreateModuleFromPool("System.SysUtils", At(4, 0), 15);
  TModule* mine = CreateModuleFromPool("MyUnit", At(5, 0), 15);
  (void)sysutils;
  (void)mine;
  EXPECT_TRUE(IsSupportsInSysUtils(CreateFuncFromPool("Supports", At(4, 10), 20)));
  EXPECT_FALSE(IsSupportsInSysUtils(CreateFuncFromPool("Supports", At(5, 10), 20)));
  EXPECT_FALSE(IsSupportsInSysUtils(CreateProcFromPool("Supports", At(4, 11), 20)));
  TPascalFunction* predefined = CreateFuncFromPool("Supports", kSystem, 19);
  predefined->SetPredefined(true);
  EXPECT_FALSE(IsSupportsInSysUtils(predefined));
  EXPECT_FALSE(IsSupportsInSysUtils(nullptr));
}

}  // namespace
}  // namespace model::testing
