// Run-level queries: kind texts, excerpts, type tests, form objects.
#include <map>
#include <stdexcept>

#include "foundation/string_table.h"
#include "model/form_queries.h"
#include "model/namespace_handler.h"
#include "model/parser_context.h"
#include "model/run_queries.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

using ModelQueriesTest = ModelTest;

// Builds small sets of elements by hand, links them, and compares what the run-level queries
// answer with literal texts, numbers or pointers. The links carry the meaning: SetOwnerLink leads
// from a type to its ancestor or from a member to its class, and SetEnclosing places a local
// inside its routine, so both are set before a query runs. Text excerpts are read through a fake
// line source, and generic parameter counts through a fake token peeker. ModelFormsTest adds form
// objects whose class types are cached by name, so that controls of one class share one type
// element.
TEST_F(ModelQueriesTest, KindAndSubprogramTypeTexts) {
  TModuleBlock* init = CreateModuleBlockFromPool("U", At(2, 1), 17);
  TModuleBlock* main_block = CreateModuleBlockFromPool("P", At(2, 1), 0);
  TPascalField* class_field = CreateFieldFromPool("F", At(2, 1), 21, 27, true);
  struct Case {
    TAbsElement* element;
    const char* kind;
    // Empty for the elements that are not subprograms, here the property and the class field.
    const char* type;
  };
  const Case kCases[] = {
      {CreateStrucFuncFromPool("M", At(2, 1), 21, false, 27), "Func, Method", "FM"},
      {CreateFuncFromPool("F", At(2, 1), 21), "Function", "F"},
      {CreateStrucProcFromPool("M", At(2, 1), 21, false, 27), "Proc, Method", "PM"},
      {CreateProcFromPool("P", At(2, 1), 21), "Procedure", "P"},
      {CreateConstructorFromPool("C", At(2, 1), 21, false, 27), "Constructor", "C"},
      {CreateDestructorFromPool("D", At(2, 1), 21, false, 27), "Destructor", "D"},
      {CreateOperatorFromPool("Add", At(2, 1), 21, 27), "Operator", "FM"},
      {main_block, "Main Block", "MB"},
      {init, "Initialization", "UI"},
      {CreateModuleBlockFromPool("U", At(2, 1), 18), "Finalization", "UF"},
      {CreatePropertyFromPool("P", At(2, 1), 21, 27, false), "Property", ""},
      {class_field, "Class Field", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    // EXPECT_EQ compares the addresses of two char pointers but the text of a string object, so
    // this check relies on the query returning a string object.
    EXPECT_EQ(c.kind, KindStr(c.element));
    EXPECT_EQ(c.type, SubProgTypeStr(c.element));
  }
}

TEST_F(ModelQueriesTest, SubProgLocationStrWalksOutward) {
  // No link leads from the routines to Unit1; what they share with it is the module index 2 of
  // their locations.
  CreateModuleFromPool("Unit1", At(2, 0), 15);
  TPascalType* form = CreateTypeFromPool("TForm1", At(2, 3), 21, 6);
  TPascalStrucProcedure* save = CreateStrucProcFromPool("Save", At(2, 10), 21, false, 27);
  save->SetOwnerLink(form);
  TPascalProcedure* helper = CreateProcFromPool("Check", At(2, 12), 22);
  helper->SetEnclosing(save);
  // Check reaches Save through its enclosing routine, and Save reaches TForm1 through its owner
  // link. The line is added in parentheses; with -1, as in the next check, the path ends without
  // it.
  EXPECT_EQ("Unit1\\TForm1\\Save\\Check (12)", SubProgLocationStr(helper, 12));
  EXPECT_EQ("Unit1\\TForm1\\Save", SubProgLocationStr(save, -1));
}

// In-memory source of lines keyed by index from 0, ignoring the module. A line without an entry
// gives nullopt, while the text "!" makes the read throw, so a missing line and an unreadable one
// can be tried separately.
class MapLines : public ILineTextSource {
 public:
  std::map<int, std::string> lines;
  std::optional<std::string> LineText(int, std::int32_t line) const override {
    auto it = lines.find(line);
    if (it == lines.end()) return std::nullopt;
    if (it->second == "!") throw std::runtime_error("unreadable");
    return it->second;
  }
  // Printed numbers are one above the index, so index 0 shows as 1. Index 3 gets seven digits, one
  // more than the column holds.
  std::int32_t FileLineNumber(int, std::int32_t line) const override { return line == 3 ? 1234567 : line + 1; }
};

TEST_F(ModelQueriesTest, CodeLinesAreNumberedInSixColumns) {
  MapLines src;
  src.lines = {{0, "begin"}, {1, "  x := 1;"}, {2, "end."}, {3, "long"}, {4, "!"}, {5, "after"}};
  // The number is padded to six characters and the line keeps its own indentation: "2", five
  // spaces of padding and two of the text make seven spaces before the x.
  EXPECT_EQ("1     begin\r\n2       x := 1;\r\n", GetCodeLines(src, 2, 0, 1, false));
  // The seven-digit number is printed in full and runs straight into the text. Index 5 has text
  // but is not reached, and the closing dots still appear.
  EXPECT_EQ("...\r\n1234567long\r\n...", GetCodeLines(src, 2, 3, 5, true));  // stops at the unreadable line
  // From 5 to 4 is an empty range: with the last argument true just the two rows of dots remain,
  // with false nothing does.
  EXPECT_EQ("...\r\n...", GetCodeLines(src, 2, 5, 4, true));
  EXPECT_EQ("", GetCodeLines(src, 2, 5, 4, false));
  MapLines many;
  for (int i = 0; i < 20; ++i) many.lines[i] = "l" + std::to_string(i);
  const std::string err = GetErrorLines(many, At(2, 15));
  EXPECT_EQ(0u, err.find("...\r\n6     l5\r\n"));
  EXPECT_NE(std::string::npos, err.find("16    l15\r\n..."));
}

TEST_F(ModelQueriesTest, SmallTextHelpers) {
  EXPECT_EQ("ANSI", MarkerToName(""));
  EXPECT_EQ("UTF8", MarkerToName("\xEF\xBB\xBF"));
  EXPECT_EQ("Little Endian UCS-2", MarkerToName("\xFF\xFE"));
  // The length has to be given because the marker starts with zero bytes; a string built from the
  // bare literal would end before the first of them.
  EXPECT_EQ(std::string("Big Endian UCS-4"), MarkerToName(std::string("\0\0\xFE\xFF", 4)));
  EXPECT_EQ("Unknown (AB CD)", MarkerToName("\xAB\xCD"));
  EXPECT_EQ("/src/lib;/src/vendor (and subfolders)", FixExcludeDirs({"/src/lib", "/src/vendor<+>"}));
  EXPECT_TRUE(IsNamespacedModule("Vcl.Forms"));
  EXPECT_FALSE(IsNamespacedModule("Forms"));
  // The name is cut at its last dot, so two of the three parts remain.
  EXPECT_EQ("System.Generics", NamespaceOfUnitName("System.Generics.Collections"));
  TNamespaceHandler ns;
  ns.Setup("Vcl;System;vcl", "Winapi");
  // A second call adds to the first: System is already there, Data is new, and the empty default
  // leaves Winapi in place.
  ns.Setup("System;Data", "");
  EXPECT_EQ("Vcl;System;Data", ns.GetNamespacesText());
  EXPECT_EQ("Winapi", ns.GetDefaultNamespaceText());
}

TEST_F(ModelQueriesTest, IntegerRanges) {
  struct Case {
    int kind;
    std::int64_t value;
    bool out;
  };
  // Most rows sit on a bound or one step past it: kind 17 takes 127 but not 128, and kind 23 takes
  // 4294967295 but not one more. Kinds 20 and 14 are expected to accept even the very large values
  // given here.
  const Case kCases[] = {{17, 127, false},  {17, 128, true},   {17, -129, true}, {21, -1, true},
                         {21, 255, false},  {22, 65536, true}, {19, 2147483648LL, true},
                         {23, 4294967295LL, false}, {23, 4294967296LL, true}, {24, -1, true},
                         {20, INT64_MIN, false}, {14, 1LL << 60, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
    EXPECT_EQ(c.out, ValueOutOfRange(c.kind, c.value));
  }
  // The target comes first and the source second, so the order matters: 14 accepts 19, but 19 does
  // not accept 14.
  EXPECT_TRUE(IsAssignableTypes(20, 17));
  EXPECT_TRUE(IsAssignableTypes(14, 19));
  EXPECT_FALSE(IsAssignableTypes(19, 14));  // a float does not fit an integer
  EXPECT_FALSE(IsAssignableTypes(3, 19));
  EXPECT_TRUE(IsAssignableTypes(35, 5));
}

TEST_F(ModelQueriesTest, OverridesAndAncestorLists) {
  TPascalType* base = CreateTypeFromPool("TBase", At(2, 1), 21, 6);
  TPascalType* child = CreateTypeFromPool("TChild", At(2, 2), 21, 6);
  child->SetOwnerLink(base);
  TPascalStrucProcedure* v = CreateStrucProcFromPool("Paint", At(2, 3), 21, false, 27);
  v->AddDirective(Code(TElementDirective::kVirtual));
  v->SetOwnerLink(base);
  TPascalStrucProcedure* o = CreateStrucProcFromPool("Paint", At(2, 4), 21, false, 27);
  o->AddDirective(Code(TElementDirective::kOverride));
  o->SetOwnerLink(child);
  // The overriding method comes first and the overridden one second.
  EXPECT_TRUE(MethodIsOverridden(o, v));
  EXPECT_FALSE(MethodIsOverridden(v, o));
  std::vector<const TPascalType*> chain;
  // The list begins with the class itself, so index 0 is TChild and index 1 is TBase. The start
  // index in the searches below counts in this list.
  LoadAncestorClasses(child, chain);
  ASSERT_EQ(2u, chain.size());
  EXPECT_EQ(child, chain[0]);
  const TPascalType* owner = nullptr;
  // The match goes by name: starting at 0, the search for TBase's Paint stops at TChild's Paint
  // and reports TChild as owner. Starting at 1 skips TChild and finds v itself.
  EXPECT_EQ(o, MemberExistsInAncestors(v, chain, 0, owner));
  EXPECT_EQ(child, owner);
  EXPECT_EQ(v, MemberExistsInAncestors(v, chain, 1, owner));
  EXPECT_TRUE(IsDescendant(child, base));
  // The order of adding matters: v gets index 0 and o index 1, and the calls below pass the index
  // of the queried method as their last argument.
  TIdList methods;
  methods.Add(v);
  methods.Add(o);
  std::vector<TAbsBaseElement*> found;
  GetSameNameInAncestors(o, found, methods, 1);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(v, found[0]);
  found.clear();
  GetSameNameInDescendants(v, found, methods, 0);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(o, found[0]);
}

// Fixture for form objects. Controls get serial names, so they stay distinct although they share
// one location.
class ModelFormsTest : public ModelTest {
 protected:
  TDfmObject* Control(const char* cls_name, int left, int top, int width, int height, TDfmObject* parent) {
    TDfmObject* o = CreateDfmObjFromPool("c" + std::to_string(++serial_), At(2, 1));
    o->ObjectClass = Type(cls_name);
    o->Left = left;
    o->Top = top;
    o->Width = width;
    o->Height = height;
    o->ParentObject = parent;
    // A parent without a root is the root itself, so children at any depth point to the outermost
    // object when parents are created first. An object without a parent has no root.
    o->RootObject = parent ? (parent->RootObject ? parent->RootObject : parent) : nullptr;
    return o;
  }
  // Returns the type cached under exactly this name or creates it, so two controls of one class
  // compare equal by their ObjectClass pointer.
  TPascalType* Type(const char* name) {
    for (auto& [n, t] : types_)
      if (n == name) return t;
    TPascalType* t = CreateTypeFromPool(name, kSystem, 19, 6);
    // The inner call goes one level deep, since TGraphicControl does not meet this condition. It
    // may grow types_, which does no harm because t is a plain pointer and not a reference into
    // the vector.
    if (std::string(name) == "TBevel" || std::string(name) == "TEdit") t->SetOwnerLink(Type("TGraphicControl"));
    types_.emplace_back(name, t);
    return t;
  }
  std::vector<std::pair<std::string, TPascalType*>> types_;
  int serial_ = 0;
};

TEST_F(ModelFormsTest, OverlapIsStrictOnBothAxes) {
  TDfmObject* form = Control("TForm", 0, 0, 500, 500, nullptr);
  struct Case {
    int l, t, w, h;
    bool overlap;
  };
  // The first control spans 0..100 by 0..20 in each row. The row 10, 10, 100, 20 spans 10..110 by
  // 10..30 and shares 10..100 by 10..20 with it.
  const Case kCases[] = {
      {10, 10, 100, 20, true},   // shifted inside
      {0, 0, 100, 20, false},    // identical rectangles do not count
      {100, 0, 100, 20, false},  // touching edges
      {50, 5, 100, 20, true},
      {50, 0, 100, 20, false},  // equal bottom edges: no overlap
      {0, 20, 100, 20, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.l) + "," + std::to_string(c.t));
    TDfmObject* a = Control("TEdit", 0, 0, 100, 20, form);
    TDfmObject* b = Control("TEdit", c.l, c.t, c.w, c.h, form);
    EXPECT_EQ(c.overlap, ControlsOverlap(*a, *b));
    std::vector<TDfmObject*> firsts, seconds;
    EXPECT_EQ(c.overlap, FindOverlappingSiblings(*a, {form, a, b}, firsts, seconds));
  }
  // These rectangles share 5..100 by 5..20, so position cannot explain the false result below; the
  // classes must.
  TDfmObject* bevel = Control("TBevel", 5, 5, 100, 20, form);
  TDfmObject* edit = Control("TEdit", 0, 0, 100, 20, form);
  std::vector<TDfmObject*> firsts, seconds;
  EXPECT_FALSE(FindOverlappingSiblings(*edit, {edit, bevel}, firsts, seconds));  // bevel vs non-bevel
}

TEST_F(ModelFormsTest, InheritedFormsTakeTheirAncestorsValues) {
  TPascalType* base_cls = Type("TBaseForm");
  TPascalType* child_cls = CreateTypeFromPool("TChildForm", At(2, 1), 21, 6);
  child_cls->SetOwnerLink(base_cls);
  TDfmObject* base = CreateDfmObjFromPool("BaseForm", At(3, 0));
  base->ObjectClass = base_cls;
  base->FormStyleCode = 4;
  base->FontNameKeyCS = foundation::InternStringCS("Tahoma");
  TDfmObject* child = CreateDfmObjFromPool("ChildForm", At(2, 0));
  child->ObjectClass = child_cls;
  // The flag works together with the owner link between the classes. When it is cleared below, the
  // link still stands, yet the child gives 1 and "MS Sans Serif" instead of the ancestor's 4 and
  // "Tahoma".
  child->SetInherited(true);
  const std::vector<TDfmObject*> forms = {base, child};
  EXPECT_EQ(4, GetRealFormStyle(*child, forms));
  EXPECT_EQ("Tahoma", GetRealFontName(*child, forms));
  EXPECT_EQ(14, GetRealBorderIcons(*child, forms));
  // Neither form sets a position, so a default is expected, and it depends on the last argument: 1
  // for 7 and 3 for 8.
  EXPECT_EQ(1, GetRealFormPosition(*child, forms, 7));
  EXPECT_EQ(3, GetRealFormPosition(*child, forms, 8));
  child->SetInherited(false);
  EXPECT_EQ(1, GetRealFormStyle(*child, forms));
  EXPECT_EQ("MS Sans Serif", GetRealFontName(*child, forms));
  TPascalType* cls = nullptr;
  child->SetInherited(true);
  EXPECT_TRUE(UnitIsInheritedForm(2, forms, cls));
  EXPECT_EQ(child_cls, cls);
}

TEST_F(ModelFormsTest, MissingPropertyRulesForButtons) {
  TDfmObject* form = Control("TForm", 0, 0, 500, 500, nullptr);
  TDfmObject* ok = Control("TButton", 1, 1, 10, 10, form);
  // A ModalResult makes up for a missing OnClick, and so does the Kind of the TBitBtn below. That
  // Kind does not make up for a missing Hint.
  ok->GetProperties().Add("ModalResult", "1");
  TDfmObject* plain = Control("TButton", 1, 1, 10, 10, form);
  TDfmObject* bitbtn = Control("TBitBtn", 1, 1, 10, 10, form);
  bitbtn->GetProperties().Add("Kind", "bkClose");
  const std::vector<TDfmObject*> all = {form, ok, plain, bitbtn};
  EXPECT_FALSE(MissingProperty(*ok, "OnClick", all));
  EXPECT_TRUE(MissingProperty(*plain, "OnClick", all));
  EXPECT_FALSE(MissingProperty(*bitbtn, "OnClick", all));
  EXPECT_TRUE(MissingProperty(*bitbtn, "Hint", all));
  // Property names match in any letter case, so "kind" finds the "Kind" added above.
  EXPECT_FALSE(MissingProperty(*bitbtn, "kind", all));
}

}  // namespace
}  // namespace model::testing

namespace model::testing {
namespace {

TEST_F(ModelQueriesTest, LocalsThatShadowMembersAndOuterNames) {
  TModule* unit = CreateModuleFromPool("Unit1", At(2, 0), 15);
  TPascalVariable* global = CreateVarFromPool("Count", At(2, 2), 21);
  unit->AddDeclaration(global, false);
  TPascalType* base = CreateTypeFromPool("TBase", At(2, 3), 21, 6);
  // TList2 declares no field of its own, so the search has to go on from the method's class to its
  // ancestor.
  CreateFieldFromPool("FItems", At(2, 4), 21, 25, false)->SetOwnerLink(base);
  TPascalType* cls = CreateTypeFromPool("TList2", At(2, 5), 21, 6);
  cls->SetOwnerLink(base);
  TPascalStrucProcedure* method = CreateStrucProcFromPool("Fill", At(2, 10), 21, false, 27);
  method->SetOwnerLink(cls);
  // Differs from FItems in letter case and must still match.
  TPascalVariable* items = CreateVarFromPool("fitems", At(2, 11), 22);
  items->SetEnclosing(method);
  TPascalVariable* count = CreateVarFromPool("Count", At(2, 12), 22);
  count->SetEnclosing(method);
  TPascalVariable* other = CreateVarFromPool("Other", At(2, 13), 22);
  other->SetEnclosing(method);
  EXPECT_TRUE(ShadowsClassMember(items));  // the ancestor's field
  EXPECT_FALSE(ShadowsClassMember(count));
  EXPECT_TRUE(ShadowsOuterIdentifier(count));
  EXPECT_FALSE(ShadowsOuterIdentifier(other));
  EXPECT_FALSE(ShadowsOuterIdentifier(global));  // not a local
  // A global declared below the routine is not visible in it.
  unit->AddDeclaration(CreateVarFromPool("Later", At(2, 20), 21), false);
  TPascalVariable* later = CreateVarFromPool("Later", At(2, 14), 22);
  later->SetEnclosing(method);
  EXPECT_FALSE(ShadowsOuterIdentifier(later));
}

TEST_F(ModelQueriesTest, GenericParameterCountFromThePeekedTokens) {
  struct Case {
    std::vector<std::string> tokens;  // after the current token
    int count;
  };
  // Separators count at the outer level and between parameters: the comma before "constructor"
  // continues the constraint of T, and the one in U<V, W> belongs to the nested list, so both rows
  // give 2.
  const Case kCases[] = {
      {{"<", "T", ">"}, 1},
      {{"<", "K", ",", "V", ">", "="}, 2},
      {{"<", "T", ":", "class", ",", "constructor", ";", "U", ">"}, 2},
      {{"<", "T", ",", "U", "<", "V", ",", "W", ">", ">"}, 2},
      {{"=", "class"}, 0},
      {{"<", "T"}, 0},  // runs out of tokens
  };
  for (const auto& c : kCases) {
    TParserContext context;
    context.SetTokenPeeker([&](int offset, std::string& text) {
      // Offsets start at 1 for the token after the current one. The return value 0 reports that
      // there is no token there, which is how the unfinished list in the last row ends.
      if (offset < 1 || offset > static_cast<int>(c.tokens.size())) return 0;
      text = c.tokens[static_cast<std::size_t>(offset - 1)];
      return 1;
    });
    EXPECT_EQ(c.count, context.CountGenericTypeParams());
  }
  TParserContext context;
  context.SetTokenPeeker([](int offset, std::string& text) {
    text = offset == 1 ? "EXTERNAL" : "";
    return offset == 1 ? 1 : 0;
  });
  EXPECT_TRUE(context.NextTokenIsExternal());
}

}  // namespace
}  // namespace model::testing
