// Identifier items: name texts, locations with their owner chains, sort keys
// and the identifier line in the three formats, on a small hand-built model.

#include <gtest/gtest.h>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "source/code_reference.h"
#include "model/element_pools.h"
#include "report_fixture.h"
#include "reports/framework/identifier_items.h"

namespace reports_test {
namespace {

using source::MakeLocation;

// 31 is the width of the name column when the names are short. resize would also cut a longer
// text, so pass only texts of at most 31 characters.
std::string PadTo31(std::string text) {
  text.resize(31, ' ');
  return text;
}

// Module 3 is Unit1; line indexes are 0-based, shown lines 1-based.
class TStubLocations : public TLocationSource {
 public:
  // The result is a reference, so the names are statics that outlive the call; returning a
  // temporary string here would leave the caller with a dangling reference.
  const std::string& ModuleNameOf(source::TCodeLocation loc) const override {
    static const std::string kSystem = "System", kUnit1 = "Unit1", kOther = "?";
    return loc.Module == 1 ? kSystem : loc.Module == 3 ? kUnit1 : kOther;
  }
  int RealLineOf(source::TCodeLocation loc) const override { return loc.Line + 1; }
  bool IsLocationReported(source::TCodeLocation loc) const override { return loc.Module == 3; }
  // Module 3 is spread over two files: lines below 100 come from the unit itself and lines from
  // 100 on from an include file. The upper-case extension is there to test that ".pas" is
  // recognised in any letter case.
  std::string LineSourceNameOf(source::TCodeLocation loc) const override {
    return loc.Line >= 100 ? "C:/P/Unit1.inc" : "C:/P/Unit1.PAS";
  }
  bool IsSuppressed(source::TCodeLocation loc, int kind, int section) const override {
    return loc.Line == 50 && kind == 7 && section == 1;
  }
};

// A small model shared by the tests: variable X and parameter P sit in method Bar, which belongs
// to TFoo in Unit1. The pools own the elements, so the pointers are good only until TearDown, and
// the tests must not delete them.
class ReportsItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pools must exist before the first Create call below, since each element is taken from
    // them.
    model::CreatePools();
    unit = model::CreateModuleFromPool("Unit1", MakeLocation(3, 0), 15);
    // The only element in module 1, which the stub does not report. It has line -1, as it stands
    // nowhere in the source.
    integer = model::CreateTypeFromPool("Integer", MakeLocation(1, -1), 19, 19);
    integer->SetPredefined(true);
    count = model::CreateTypeFromPool("TCount", MakeLocation(3, 3), 20, 19);
    count->SetTypeElement(integer);
    foo = model::CreateTypeFromPool("TFoo", MakeLocation(3, 4), 20, 25);  // an object type
    bar = model::CreateStrucProcFromPool("Bar", MakeLocation(3, 6), 20, false, 26);
    // A method is tied to its type by the owner link, while X and P are tied to the method by
    // SetEnclosing. Location texts follow both kinds of link.
    bar->SetOwnerLink(foo);
    local = model::CreateVarFromPool("X", MakeLocation(3, 11), 22);
    local->SetEnclosing(bar);
    local->SetTypeElement(count);
    param = model::CreateParamFromPool("P", MakeLocation(3, 6), 22, 40);
    param->SetEnclosing(bar);
    // P gets a type kind but no type element, so its text has to fall back on the wording for the
    // kind: "P : Signed 32-bit Integer".
    param->SetTypeKind(19);
    // Created without a name, which makes its sort key depend on the module name instead.
    block = model::CreateModuleBlockFromPool("", MakeLocation(3, 30), 17);
  }
  void TearDown() override { model::ClearPools(); }

  TStubLocations locations;
  model::TModule* unit = nullptr;
  model::TPascalType *integer = nullptr, *count = nullptr, *foo = nullptr;
  model::TPascalStrucProcedure* bar = nullptr;
  model::TPascalVariable* local = nullptr;
  model::TPascalParameter* param = nullptr;
  model::TModuleBlock* block = nullptr;
};

// The separator depends on the element: " = " before the type of a type, " : " before the type of
// a variable or parameter, and nothing after a routine's name.
TEST_F(ReportsItems, NameTexts) {
  EXPECT_EQ("TCount = Integer", GetIdentifierText(count));
  EXPECT_EQ("X : TCount", GetIdentifierText(local));
  EXPECT_EQ("P : Signed 32-bit Integer", GetIdentifierText(param));
  EXPECT_EQ("Bar", GetIdentifierText(bar));
}

// An alias of a type declared in another type's body names it as it is
// written outside that body; a pointer to it or a variable of it does not.
TEST_F(ReportsItems, AnAliasOfANestedTypeShowsItsOuterTypes) {
  // The name is stored with empty angle brackets, and the parameters added next are filled in when
  // it is shown: THelper<K,V>.
  model::TPascalType* helper = model::CreateTypeFromPool("THelper<>", MakeLocation(3, 20), 20, 30);
  helper->AddGenericParam(model::CreateTypeFromPool("K", MakeLocation(3, 20), 22, 0));
  helper->AddGenericParam(model::CreateTypeFromPool("V", MakeLocation(3, 20), 22, 0));
  model::TPascalType* node = model::CreateTypeFromPool("TNode", MakeLocation(3, 21), 20, 30);
  node->SetOuterType(helper);
  model::TPascalType* inner = model::CreateTypeFromPool("PNode", MakeLocation(3, 22), 20, 26);
  inner->SetTypeElement(node);
  inner->SetOuterType(helper);
  // Two levels deep, TLeaf in TNode in THelper, so that the outer types must be followed to the
  // end and not just one step.
  model::TPascalType* deeper = model::CreateTypeFromPool("TLeaf", MakeLocation(3, 23), 20, 30);
  deeper->SetOuterType(node);
  // An alias sets the same type twice. The named type is what marks it as an alias and brings in
  // the outer types; with the type element alone, as for TOwnNode below, the text shows just the
  // plain name.
  auto alias_of = [](model::TPascalType* target, std::string_view name, int line) {
    model::TPascalType* alias = model::CreateTypeFromPool(name, MakeLocation(3, line), 20, 0);
    alias->SetNamedType(target);
    alias->SetTypeElement(target);
    return alias;
  };
  model::TPascalType* distinct = model::CreateTypeFromPool("TOwnNode", MakeLocation(3, 27), 20, 0);
  distinct->SetTypeElement(node);  // "= type THelper<K,V>.TNode" names no type
  model::TPascalVariable* var = model::CreateVarFromPool("Root", MakeLocation(3, 28), 22);
  var->SetTypeElement(inner);
  struct Case {
    const model::TAbsElement* element;
    std::string_view text;
  };
  for (const Case& c : {Case{alias_of(inner, "PNode", 24), "PNode = THelper<K,V>.PNode"},
                        Case{alias_of(deeper, "TLeaf", 25), "TLeaf = THelper<K,V>.TNode.TLeaf"},
                        Case{alias_of(count, "TNumber", 26), "TNumber = TCount"},
                        Case{inner, "PNode = TNode"}, Case{distinct, "TOwnNode = TNode"},
                        Case{var, "Root : PNode"}}) {
    EXPECT_EQ(GetIdentifierText(c.element), c.text);
    // The scratch string starts out filled, so a size that counted its old content would be one
    // too large.
    std::string scratch = "x";
    EXPECT_EQ(c.text.size(), IdentifierTextSize(c.element, scratch)) << c.text;
  }
}

TEST_F(ReportsItems, LocationsWithOwnerChains) {
  EXPECT_EQ("Unit1\\TFoo\\Bar (12)", GetLocationText(local, true, false, locations));
  EXPECT_EQ("Unit1\\TFoo (7)", GetLocationText(bar, true, false, locations));
  EXPECT_EQ("Unit1 (5)", GetLocationText(foo, true, false, locations)) << "an object type has no chain";
  EXPECT_EQ("Unit1", GetLocationText(count, false, false, locations));
  EXPECT_EQ("[System]", GetLocationText(integer, true, false, locations));
  // The body line is set only now, after the checks of the declaration lines. From here on the
  // second flag makes a difference: 40 is shown as 41.
  bar->SetImplemented(true);
  bar->SetImplementationLine(40);
  EXPECT_EQ("Unit1\\TFoo (41)", GetLocationText(bar, true, true, locations)) << "the body line";
  EXPECT_EQ("Unit1\\TFoo\\Bar (41)", GetLocationText(param, true, true, locations));
  // Having a body does not change the answer when the flag is off; the declaration line is still
  // used.
  EXPECT_EQ("Unit1\\TFoo (7)", GetLocationText(bar, true, false, locations));
}

// Routines nested deeper than a handful: every link shows, outermost first.
TEST_F(ReportsItems, LocationOfADeeplyNestedVariable) {
  // The depths include one step below and above the change from 8 to 9 links, and the short and
  // long ends. Links run from the inner routine outwards, while the text reads from the outermost
  // inwards, so a link lost or put in the wrong order shows in the text.
  for (const int depth : {1, 8, 9, 12}) {
    model::TAbsBaseElement* enclosing = nullptr;
    std::string expected = "Unit1";
    for (int d = 0; d < depth; ++d) {
      const std::string name = "P" + std::to_string(d);
      model::TPascalProcedure* proc = model::CreateProcFromPool(name, MakeLocation(3, 60 + d), 20);
      // The outermost routine has nothing around it, which is where the chain ends.
      if (enclosing) proc->SetEnclosing(enclosing);
      enclosing = proc;
      expected += "\\" + name;
    }
    model::TPascalVariable* v = model::CreateVarFromPool("V", MakeLocation(3, 80), 22);
    v->SetEnclosing(enclosing);
    EXPECT_EQ(expected + " (81)", GetLocationText(v, true, false, locations)) << depth;
  }
}

// The file a line comes from, as reference lines name it: no folder, no
// ".pas" in any letter case, other extensions kept.
TEST_F(ReportsItems, LineFileNames) {
  const struct {
    source::TCodeLocation at;
    const char* name;
  } cases[] = {
      {MakeLocation(3, 5), "Unit1"},
      {MakeLocation(3, 100), "Unit1.inc"},
      {MakeLocation(1, 5), "System"},
  };
  // Three rules in three rows: a ".PAS" file gives Unit1, an include file keeps its extension, and
  // the line in module 1 gives System although the stub would answer Unit1.PAS for it.
  for (const auto& c : cases) EXPECT_EQ(c.name, locations.LineFileNameOf(c.at)) << c.at.Module << " " << c.at.Line;
}

// The mode sets the order of the parts: mode 0 puts name, module, kind and mode 3 puts module,
// kind, name. The separator keeps the parts apart, so the expected keys are built from the
// constant and not from its characters.
TEST_F(ReportsItems, SortKeys) {
  const std::string sep(kSortKeySeparator);
  EXPECT_EQ("X" + sep + "Unit1" + sep + "Variable", MakeSortKey(local, 0, locations));
  EXPECT_EQ("Unit1" + sep + "Variable" + sep + "X", MakeSortKey(local, 3, locations));
  // The nameless block gets a key of its own form, three underscores and the module name, with no
  // separator and no kind.
  EXPECT_EQ("___Unit1", MakeSortKey(block, 4, locations));
}

TEST_F(ReportsItems, IdentifierLineInTheThreeFormats) {
  ReportFixture f;
  auto text = f.Make(TReportFormat::kText, 17);
  // Sets the width to which the lines below pad the name. "X : TCount" needs only 10 characters,
  // but the column does not go below 31.
  text->MeasureNameColumn({GetIdentifierText(local)});
  text->WriteIdentifierLine(IdentifierTexts(local, false, locations), 2);
  text->WriteIdentifierLine(IdentifierTexts(unit, false, locations), 2);
  // After the indent of 2 come a name column of 31 and a kind column of 24, here "Variable" and 16
  // blanks, then the location.
  EXPECT_EQ("  " + PadTo31("X : TCount") + "Variable" + std::string(16, ' ') + "Unit1\\TFoo\\Bar (12)",
            text->Output()->GetString(0));
  // With no location to follow, the kind is not padded, so the line ends without trailing blanks.
  EXPECT_EQ("  " + PadTo31("Unit1") + "Unit", text->Output()->GetString(1)) << "module: kind trimmed";

  auto html = f.Make(TReportFormat::kHtml, 17);
  html->WriteIdentifierLine(IdentifierTexts(local, false, locations), 0);
  EXPECT_EQ("<tr><td class=\"IdN\">X : TCount</td><td class=\"IdT\">Variable</td>"
            "<td class=\"IdL\">Unit1\\TFoo\\Bar (12)</td></tr>",
            html->Output()->GetString(0));

  auto xml = f.Make(TReportFormat::kXml, 17);
  xml->WriteIdentifierLine(IdentifierTexts(unit, false, locations), 0);
  // The item stands indented inside an element the report opened, so the test looks for the
  // fragment and does not compare the whole document.
  EXPECT_NE(std::string(xml->Xml()->Text()).find("  <item>\r\n    <id>Unit1</id>\r\n    <kind>Unit</kind>\r\n  </item>\r\n"),
            std::string::npos)
      << "a module has no locmod";
}

// Lines, names and locations made in place: appended after what the text
// holds (blanks at either end stay), the same as the three texts make, and the
// name's measured size is its text's, for plain and generic names, a
// type's kind standing for an anonymous type, a module, a module block and
// a predefined element.
TEST_F(ReportsItems, ElementLinesAreMadeInPlace) {
  model::TPascalType* list = model::CreateTypeFromPool("TList<>", MakeLocation(3, 8), 20, 6);
  list->AddGenericParam(model::CreateTypeFromPool("T", MakeLocation(3, 8), 22, 0));
  model::TPascalVariable* items = model::CreateVarFromPool("Items", MakeLocation(3, 9), 22);
  items->SetTypeElement(list);
  model::TPascalVariable* raw = model::CreateVarFromPool("Raw", MakeLocation(3, 10), 22);
  // Stands for an array type without a name in the source. Its internal name must not reach the
  // report; the wording for kind 12 is used in its place.
  raw->SetTypeElement(model::CreateTypeFromPool("@arr1", MakeLocation(3, 10), 20, 12));
  // The text is 49 characters, 40 plus " : TCount", and so runs past the 31-wide name column set
  // below; the padding code must cope with a name longer than its column.
  model::TPascalVariable* long_one = model::CreateVarFromPool(std::string(40, 'W'), MakeLocation(3, 12), 22);
  long_one->SetTypeElement(count);
  const model::TAbsElement* const elements[] = {local, param, bar, count, foo, integer, unit, block,
                                                list, items, raw, long_one};
  const std::string prefix = "  kept  ";
  ReportFixture f;
  for (const TReportFormat format : {TReportFormat::kText, TReportFormat::kHtml}) {
    auto report = f.Make(format, 17);
    // Nothing is measured or collected in this test, so the width is fixed by hand before lines
    // are made.
    report->NameColumnWidth = 31;
    for (const model::TAbsElement* e : elements) {
      const std::string name = GetIdentifierText(e);
      SCOPED_TRACE(name);
      std::string scratch = "x";
      EXPECT_EQ(name.size(), IdentifierTextSize(e, scratch));
      std::string text = prefix;
      AppendIdentifierText(text, e);
      EXPECT_EQ(prefix + name, text);
      // Each text is built twice, by appending in place and as a string of its own, and the two
      // must agree. A change to the format therefore has to be made on both paths.
      for (const bool with_line : {false, true}) {
        text = prefix;
        AppendLocationText(text, e, with_line, false, locations);
        EXPECT_EQ(prefix + GetLocationText(e, with_line, false, locations), text);
      }
      for (const int indent : {0, 3}) {
        text = prefix;
        report->AppendIdentifierLine(text, e, indent, locations);
        EXPECT_EQ(prefix + report->IdentifierLineText(IdentifierTexts(e, false, locations), indent), text)
            << indent;
      }
    }
  }
  EXPECT_EQ("Items : TList<T>", GetIdentifierText(items));
}

// The compiler target decides which kinds exist and the show options which are wanted; both are
// applied before an element reaches the adder. Elements are added as X, P, TCount, Add, Size and
// must come back sorted by name: Add, P, Size, TCount, X.
TEST_F(ReportsItems, CollectElementsFollowsTheTargetAndTheShowOptions) {
  model::TIdentifierLists lists;
  lists.Create();
  lists.Variables().Add(local);
  lists.Parameters().Add(param);
  lists.Types().Add(count);
  lists.Types().Add(integer);  // predefined: CollectAll skips it
  model::TPascalOperator* op = model::CreateOperatorFromPool("Add", MakeLocation(3, 8), 20, 26);
  op->SetOwnerLink(foo);
  lists.Operators().Add(op);
  model::TPascalProperty* prop = model::CreatePropertyFromPool("Size", MakeLocation(3, 9), 20, 26, false);
  prop->SetOwnerLink(foo);
  lists.Properties().Add(prop);
  TStubRun::TScript script;
  // The script keeps addresses, so the lists and the locations must outlive every fixture built
  // from it.
  script.Lists = &lists;
  script.Locations = &locations;
  struct Case {
    int target;
    std::vector<std::string> names;
  };
  const Case kCases[] = {
      {87, {"Add", "P", "Size", "TCount", "X"}},
      {9, {"P", "Size", "TCount", "X"}},  // Delphi 2005 Win32 has no operators
      {0, {"P", "TCount", "X"}},          // Borland Pascal 7 has no properties
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.target);
    ReportFixture f("C:/P/App.dpr", script);
    f.handler->ProjectOptions().Options().Parser.Compiler = static_cast<options::TCompilerTarget>(c.target);
    auto report = f.Make(TReportFormat::kText, 17);
    report->CollectElements(IdKinds({16, 24, 25, 26, 29}),
                            [&](const model::TIdList& list) { report->CollectAll(list); });
    std::vector<std::string> names;
    for (const TReportItem& item : report->Items) names.push_back(item.Element->GetName());
    EXPECT_EQ(c.names, names);
  }
  ReportFixture f("C:/P/App.dpr", script);
  f.handler->ProjectOptions().Options().ShowVariables = false;
  auto report = f.Make(TReportFormat::kText, 17);
  // The collector is handed over and run by WriteSection, which also records the number of hits
  // under report 17, section 1. The check below reads that count back.
  report->WriteSection(17, 1, 0, true, "Variables", report->ElementCollector(IdKinds({26, 25}), [&](const model::TIdList& l) {
    report->CollectAll(l);
  }));
  EXPECT_EQ(1, f.handler->ProjectOptions().GetReportHits(17, 1)) << "ShowVariables off: only the type";
  EXPECT_EQ(PadTo31("TCount = Integer") + "Type" + std::string(20, ' ') + "Unit1 (4)", report->Output()->GetString(3));
}

// The name column fits the longest name text wherever it lies in a long
// list, on one thread and on several.
TEST_F(ReportsItems, NameColumnFitsTheLongestNameOfALongList) {
  const std::string long_name(60, 'L');
  // This local hides the fixture's TCount, which is why the type is written as this->count further
  // down.
  const std::size_t count = 10000;
  for (const int threads : {1, 4}) {
    // First, last and the two neighbours around 4096, so a maximum lost at an edge between parts
    // of the list would show.
    for (const std::size_t at : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, count - 1}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, long name at " + std::to_string(at));
      // Each round has its own lists, but the elements stay in the pools until TearDown: eight
      // rounds leave 80000 variables behind.
      model::TIdentifierLists lists;
      lists.Create();
      for (std::size_t i = 0; i < count; ++i) {
        model::TPascalVariable* v = model::CreateVarFromPool(i == at ? long_name : "V" + std::to_string(i),
                                                             MakeLocation(3, static_cast<int>(i)), 22);
        v->SetTypeElement(this->count);
        lists.Variables().Add(v);
      }
      TStubRun::TScript script;
      script.Lists = &lists;
      script.Locations = &locations;
      ReportFixture f("C:/P/App.dpr", script);
      f.app.Options().NumReportThreads = threads;
      auto report = f.Make(TReportFormat::kText, 17);
      report->CollectElements(IdKinds({26}), [&](const model::TIdList& list) { report->CollectAll(list); });
      ASSERT_EQ(count, report->Items.size());
      // The longest text is 60 + 9 = 69 characters, and the column is one wider to leave a blank
      // before the kind: 70.
      EXPECT_EQ(static_cast<int>((long_name + " : TCount").size()) + 1, report->NameColumnWidth);
    }
  }
}

// A report that needs only the elements gets them, without key texts, in
// the order CollectElements gives the items of the same adder, with the
// groups their keys start: every sort mode, names that differ only in letter case or in a trailing "_", one
// name on several lines, a module block (keyed by its module), a predefined
// type, a name that no report lists, and a filter.
TEST_F(ReportsItems, SortedElementsComeInTheOrderOfTheItems) {
  model::TIdentifierLists lists;
  lists.Create();
  const std::pair<const char*, int> kVariables[] = {{"x", 40}, {"X", 12}, {"x_", 13}, {"Xa", 14},
                                                    {"x", 15}, {"@tmp", 16}, {"Width", 17}, {"x", 12}};
  for (const auto& [name, line] : kVariables) {
    model::TPascalVariable* v = model::CreateVarFromPool(name, MakeLocation(3, line), 22);
    v->SetTypeElement(count);
    lists.Variables().Add(v);
  }
  lists.Types().Add(count);
  lists.Types().Add(integer);
  lists.Types().Add(foo);
  lists.ModuleBlocks().Add(model::CreateModuleBlockFromPool("Main", MakeLocation(3, 31), 17));
  lists.Parameters().Add(param);
  TStubRun::TScript script;
  script.Lists = &lists;
  script.Locations = &locations;
  const TIdentifierKindSet kinds = IdKinds({2, 24, 25, 26});
  using TKeys = TAbsCodeReport::TElementKeys;
  for (int mode = 0; mode <= 5; ++mode) {
    for (const TKeys keys : {TKeys::kSortMode, TKeys::kDefault}) {
      for (const bool filtered : {false, true}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + (keys == TKeys::kDefault ? " default keys" : "") +
                     (filtered ? " filtered" : ""));
        // Only odd lines pass the filter.
        auto keep = [](const model::TAbsElement* e) { return e->GetLocation().Line % 2 == 1; };
        ReportFixture f("C:/P/App.dpr", script);
        auto items = f.Make(TReportFormat::kText, 17);
        items->SortMode = mode;
        // The yardstick: items with full keys, made by the adder that matches the key choice. The
        // filter is applied inside the adder here, while the other report receives it as an
        // argument.
        items->CollectElements(kinds, [&](const model::TIdList& list) {
          for (const model::TAbsElement* e : list) {
            if (filtered && !keep(e)) continue;
            if (keys == TKeys::kDefault)
              items->AddDefaultItem(e);
            else
              items->AddElementItem(e);
          }
        });
        auto elements = f.Make(TReportFormat::kText, 17);
        elements->SortMode = mode;
        // Zeroed so that the equal width checked at the end has to come from the collecting itself
        // and not from a starting value.
        elements->NameColumnWidth = 0;
        std::vector<char> got_starts;
        const std::vector<const model::TAbsElement*> got = elements->CollectSortedElements(
            kinds, keys, filtered ? TAbsCodeReport::TElementFilter(keep) : nullptr, &got_starts);
        std::vector<const model::TAbsElement*> want;
        std::vector<char> want_starts;
        // Default keys ignore the report's sort mode and use the form of mode 0, so the groups
        // must be judged by mode 0 too.
        const int key_mode = keys == TKeys::kDefault ? 0 : mode;
        for (std::size_t k = 0; k < items->Items.size(); ++k) {
          want.push_back(items->Items[k].Element);
          // The first element has no predecessor and is flagged as not starting a group; the k > 0
          // test also guards the access to k - 1.
          want_starts.push_back(k > 0 && StartsNewGroup(key_mode, items->Items[k - 1].Key, items->Items[k].Key));
        }
        // Two empty lists would be equal and prove nothing, so a least number of elements is
        // required first.
        ASSERT_GE(want.size(), filtered ? 4u : 9u);
        EXPECT_EQ(want, got);
        EXPECT_EQ(want_starts, got_starts) << "the groups the keys would start";
        EXPECT_EQ(items->NameColumnWidth, elements->NameColumnWidth);
      }
    }
  }
}

// The keys CollectElementsByKey keeps come back whole and in the elements'
// order, whatever their length: empty ones, ones that fill a key block to
// its end or just miss it, and ones longer than a block, mixed with short ones.
TEST_F(ReportsItems, SortedKeysKeepEveryKeyWhole) {
  // The filler added to the name in each key, indexed by the element's line.
  const std::size_t kLengths[] = {0, 1, 40000, 25536, 65536, 65535, 1, 70000, 3, 131073, 65536, 0, 200, 65000};
  model::TIdentifierLists lists;
  lists.Create();
  const std::size_t count = std::size(kLengths);
  // The names run from V114 down to V101. Adding 100 gives every number three digits, so text
  // order and number order agree.
  for (std::size_t i = 0; i < count; ++i) {
    // Collected in the reverse of their key order.
    model::TPascalVariable* v = model::CreateVarFromPool("V" + std::to_string(100 + count - i),
                                                         MakeLocation(3, static_cast<int>(i)), 22);
    v->SetTypeElement(this->count);
    lists.Variables().Add(v);
  }
  auto key_of = [&](const model::TAbsElement* e) {
    const auto line = static_cast<std::size_t>(e->GetLocation().Line);
    return e->GetName() + std::string(kLengths[line], static_cast<char>('a' + line % 26));
  };
  TStubRun::TScript script;
  script.Lists = &lists;
  script.Locations = &locations;
  ReportFixture f("C:/P/App.dpr", script);
  auto report = f.Make(TReportFormat::kText, 17);
  TAbsCodeReport::TSortedKeys keys;
  const std::vector<const model::TAbsElement*> got =
      report->CollectElementsByKey(IdKinds({26}), [](const model::TAbsElement*) { return true; }, key_of, &keys);
  ASSERT_EQ(count, got.size());
  // Both sizes must be settled before the loop, which indexes the elements and the keys side by
  // side.
  ASSERT_EQ(count, keys.Size());
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<int>(count - 1 - i), got[i]->GetLocation().Line) << "sorted by key";
    EXPECT_EQ(key_of(got[i]), std::string(keys.At(i))) << "the element's own key, whole";
  }
}

TEST_F(ReportsItems, NameLocationAndReferenceLines) {
  TStubRun::TScript script;
  script.Locations = &locations;
  ReportFixture f("C:/P/App.dpr", script);
  auto text = f.Make(TReportFormat::kText, 7);
  // One character of name, 54 dots and a blank make 56, so the location follows in column 57.
  text->WriteNameLocationItem("X", "", local, "");
  EXPECT_EQ("X" + std::string(54, '.') + " Unit1\\TFoo\\Bar (12) ", text->Output()->GetString(0));
  EXPECT_EQ(56u, text->Output()->GetString(0).find("Unit1")) << "the location starts in column 57";
  text->WriteReferenceLine("X", "read", 2, source::TCodeReference{MakeLocation(3, 120), {}, nullptr});
  EXPECT_EQ("  " + PadTo31("X") + "read" + std::string(20, ' ') + "Unit1.inc (121)     ", text->Output()->GetString(1));
  EXPECT_EQ("X in Unit1", text->GetQualifiedName(local));

  source::TCodeReferenceList refs(4);
  refs.Add({MakeLocation(3, 9), {}, nullptr});
  // The suppressed entry: it shows in neither form of the output below, and
  // RemoveSuppressedReferences then takes it out of the list, leaving one.
  refs.Add({MakeLocation(3, 50), {}, nullptr});
  auto html = f.Make(TReportFormat::kHtml, 7);
  // A line of its own, or a row of the item table.
  html->WriteReferenceLocations(refs, 7, 1);
  html->WriteReferenceLocations(refs, 7, 1, 0, true);
  EXPECT_EQ((std::vector<std::string>{"Unit1 (10)<br>",
                                      R"(<tr><td>&nbsp;</td><td>&nbsp;</td><td class="IdL">Unit1 (10)</td></tr>)"}),
            std::vector<std::string>(html->Output()->begin(), html->Output()->end()));
  html->RemoveSuppressedReferences(refs, 7, 1);
  EXPECT_EQ(1, refs.GetCount());

  auto xml = f.Make(TReportFormat::kXml, 7);
  xml->WriteNameLocationItem("X", "value", local, "3");
  // This location arrives as one text and is split at the semicolon into locmod and locline,
  // unlike the item above, whose locmod holds the owner chain and the line together.
  TAbsCodeReport::WriteXmlNamedLocation(*xml->Xml(), "caller", true, "Unit1;12", "Bar");
  EXPECT_NE(std::string(xml->Xml()->Text()).find("  <item>\r\n    <id>X</id>\r\n    <value>3</value>\r\n"
                                                 "    <locmod>Unit1\\TFoo\\Bar (12)</locmod>\r\n  </item>\r\n"
                                                 "  <caller>\r\n    <name>Bar</name>\r\n    <locmod>Unit1</locmod>\r\n"
                                                 "    <locline>12</locline>\r\n  </caller>\r\n"),
            std::string::npos)
      << xml->Xml()->Text();
}

}  // namespace
}  // namespace reports_test
