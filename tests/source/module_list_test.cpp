/*
 * Tests how units are found on disk, in which order they are loaded and parsed, and how expanded
 * line numbers lead back to files. A stub parser reads the uses clauses, which drive the loading,
 * and logs its calls, so an expected log is the parse order itself. In the lists, the main module
 * has index 0 and System, which the stub adds, index 1. Found paths and explicit unit files
 * outlive a list, so the tests clear the path cache before they build one.
 */
#include "source/source_module_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/path_utils.h"
#include "source/keywords.h"
#include "source/tokenizer.h"
#include "source_fixture.h"

namespace source {
namespace {

using source_test::DataDir;
using source_test::SearchIn;
using source_test::TempDir;

// Reads only headings and uses clauses, and logs every call.
class StubParser : public IModuleParser {
 public:
  // The parser stores references to the module and the factory's log and owns neither, so both
  // must outlive it.
  StubParser(TSourceModule& m, std::vector<std::string>& log) : m_(m), log_(log) {}
  // The interface scan fills IntfUses and ends at implementation; the other scan ignores
  // everything before implementation and fills ImplUses. In both, the first uses clause met ends
  // the work.
  void ParseHeader(std::string_view stream, bool interface_scan, bool, bool) override {
    log_.push_back(m_.GetName() + (interface_scan ? ":header" : ":implheader"));
    TUTF8Tokenizer t;
    t.Reset(stream);
    bool in_implementation = false;
    // Added before any token is read, so System is entry 0 of IntfUses even in a unit without a
    // uses clause. This is why the tests find the units a file names from position 1 on, and
    // System as module 1. The line is -1 because no source line names it.
    if (interface_scan) Append(m_.IntfUses, m_.IntfUsesStatus, "System", -1);
    for (TToken tok = t.Next(); tok.Kind != TLexKind::kEof; tok = t.Next()) {
      if (tok.Keyword == kw::kImplementation) {
        if (interface_scan) return;
        in_implementation = true;
      }
      if (tok.Keyword != kw::kUses || (!interface_scan && !in_implementation)) continue;
      // The first token that is neither a name nor a comma ends the clause. A string does so too,
      // so an "in 'file'" part would cut the list short.
      for (tok = t.Next(); tok.Kind == TLexKind::kIdentifier || tok.Kind == TLexKind::kComma; tok = t.Next()) {
        if (tok.Kind != TLexKind::kIdentifier) continue;
        if (interface_scan) Append(m_.IntfUses, m_.IntfUsesStatus, tok.Text, tok.Line);
        else Append(m_.ImplUses, m_.ImplUsesStatus, tok.Text, tok.Line);
      }
      return;
    }
  }
  void ParseInterfacePart(std::string_view) override { log_.push_back(m_.GetName() + ":interface"); }
  void ParseImplementationPart(std::string_view) override { log_.push_back(m_.GetName() + ":implementation"); }
  void FreeStatementBuffer() override {}
  int32_t GetImplementationLine() const override { return -1; }
  // Logs the line breaks of the text it is given.
  void ParseFormFile(std::string_view text) override {
    // For "object B: TB", "end" and their line breaks this logs "form 2".
    log_.push_back(m_.GetName() + ":form " + std::to_string(std::count(text.begin(), text.end(), '\n')));
  }

 private:
  static void Append(TUsesClause& units, std::vector<int>& status, std::string_view name, int line) {
    // The name and its status are added together, so that both lists keep the same length and
    // position i means the same unit in each.
    units.Add(name, line);
    status.push_back(0);
  }
  TSourceModule& m_;
  std::vector<std::string>& log_;
};

class StubFactory : public IParserFactory {
 public:
  std::unique_ptr<IModuleParser> CreateParser(TSourceModule& module) override {
    return std::make_unique<StubParser>(module, log);
  }
  // Held by the factory and not by the parsers, so it can be read after LoadAndParse whatever has
  // become of them.
  std::vector<std::string> log;
};

// Passes null for the lists of defines and conditions, so these tests collect none. The caller
// must keep the handler alive as long as the module list, which is given its address; the tests
// declare it first for that reason.
TDirectiveHandler MakeHandler() {
  return TDirectiveHandler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
}

TEST(UnitSearch, CaseInsensitiveNamesAndBackslashSearchPath) {
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  TDirectiveHandler handler = MakeHandler();
  TUnitSearchSettings search;
  search.main_folder = DataDir() + "/search/proj";
  // The path is relative and taken from the main folder: search/proj with ..\src leads to
  // search/src, with the backslash read as a delimiter on every platform.
  search.search_path = {"..\\src"};
  TSourceModuleList list(&handler, {}, search);
  auto found = list.FindUnitFile("MyUnit", search.main_folder);
  ASSERT_TRUE(found.has_value());
  // The result has the spelling of the file on disk, not that of the name asked for.
  EXPECT_TRUE(found->ends_with("/search/src/myunit.PAS")) << *found;
  EXPECT_FALSE(list.FindUnitFile("NoSuchUnit", search.main_folder).has_value());
  // One name was found and one was not, yet the cache counts a single entry.
  EXPECT_EQ(1, UnitPathCacheCount());
}

TEST(UnitSearch, ScopesExclusionsAndExplicitFiles) {
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  TempDir dir;
  dir.Write("proj/Main.dpr", "program Main;\n");
  dir.Write("lib/System.SysUtils.pas", "unit System.SysUtils;\n");
  dir.Write("excluded/Hidden.pas", "unit Hidden;\n");
  dir.Write("other/Special.pas", "unit Special;\n");
  TDirectiveHandler handler = MakeHandler();
  TUnitSearchSettings search;
  search.main_folder = dir.Path() + "/proj";
  // The excluded folder is also on the search path, so Hidden can stay unfound only because the
  // exclusion wins.
  search.search_path = {dir.Path() + "/lib", dir.Path() + "/excluded"};
  search.unit_scopes = {"Winapi", "System"};
  search.excluded_folders = {{dir.Path() + "/excluded", false}};
  TSourceModuleList list(&handler, {}, search);
  // No file is called SysUtils.pas. The name is found with a scope put before it: Winapi.SysUtils
  // does not exist, System.SysUtils does.
  auto sysutils = list.FindUnitFile("SysUtils", search.main_folder);
  ASSERT_TRUE(sysutils.has_value());
  EXPECT_TRUE(sysutils->ends_with("System.SysUtils.pas"));
  EXPECT_FALSE(list.FindUnitFile("Hidden", search.main_folder).has_value());
  // The other folder is not on the search path, so Special is reachable through this entry alone.
  // The path differs from the file in delimiters and letter case, and the result must still come
  // back as other/Special.pas.
  AddExplicitUnitFile("Special", "..\\other\\special.pas");
  auto special = list.FindUnitFile("Special", search.main_folder);
  ASSERT_TRUE(special.has_value());
  EXPECT_TRUE(special->ends_with("other/Special.pas"));
  // The entries outlive this test's list; a later test that clears just the path cache would
  // otherwise still see Special.
  ClearExplicitUnitFiles();
}

// A search folder written with "." and ".." parts, doubled and trailing
// delimiters still gives the file's plain path.
TEST(UnitSearch, FoundPathIsCanonical) {
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  TempDir dir;
  dir.Write("proj/Main.dpr", "program Main;\n");
  dir.Write("lib/Deep.pas", "unit Deep;\n");
  TDirectiveHandler handler = MakeHandler();
  TUnitSearchSettings search;
  search.main_folder = dir.Path() + "/proj";
  // From proj, the first entry goes up, into x, back out and into lib. No folder x exists, so the
  // parts have to be resolved in the text of the path; asking the file system for it as written
  // could fail.
  search.search_path = {"./../x/..//lib/", dir.Path() + "/proj/../lib"};
  // No file carries this scope, so the plain name must be found although scopes are set.
  search.unit_scopes = {"Vcl"};
  TSourceModuleList list(&handler, {}, search);
  auto found = list.FindUnitFile("Deep", search.main_folder);
  ASSERT_TRUE(found.has_value());
  // Compares the full path, not just its end, so a left-over "..", "." or doubled delimiter fails
  // the test.
  EXPECT_EQ(dir.Path() + "/lib/Deep.pas", *found);
}

TEST(LoadAndParse, DepthFirstOverTheUsesLists) {
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  TDirectiveHandler handler = MakeHandler();
  TUnitSearchSettings search;
  search.main_folder = DataDir() + "/search/proj";
  search.search_path = {"..\\src"};
  TSourceModuleList list(&handler, {}, search);
  TSourceModule& main = list.CreateMainModule(search.main_folder + "/Main.dpr");
  EXPECT_EQ(TModuleFileKind::kProgram, main.GetKind());
  StubFactory factory;
  list.LoadAndParse(factory);
  // Going down comes first: MyUnit's header leads to Other, whose interface is complete before
  // MyUnit's interface is parsed. Other's implementation waits until MyUnit's interface is done.
  // Third, met in MyUnit's implementation clause, is parsed whole between MyUnit:implheader and
  // MyUnit:implementation. The program has no implementation part, so Main ends with its
  // interface.
  EXPECT_EQ((std::vector<std::string>{"Main:header", "MyUnit:header", "Other:header", "Other:interface",
                                      "MyUnit:interface", "Other:implheader", "Other:implementation",
                                      "MyUnit:implheader", "Third:header", "Third:interface", "Third:implheader",
                                      "Third:implementation", "MyUnit:implementation", "Main:interface"}),
            factory.log);
  ASSERT_EQ(5, list.GetCount());
  EXPECT_EQ("System", list.GetModuleName(1));
  EXPECT_TRUE(list.GetModule(1)->IsSystemUnit());
  // System is listed because clauses name it, but it has no loaded source: being in the list does
  // not mean being loaded.
  EXPECT_FALSE(list.IsModuleLoaded(1));
  // The lookup ignores letter case. An index above 1 is expected as 0 and 1 belong to the main
  // module and System.
  int my = list.IndexOf("myunit");
  ASSERT_GT(my, 1);
  EXPECT_TRUE(list.IsModuleLoaded(my));
  EXPECT_EQ("myunit", list.GetModule(my)->GetQualifiedName());  // the file's own spelling
  // The uses lists carry the module indexes and the qualified names.
  const auto& uses = main.IntfUses;
  ASSERT_EQ(3, uses.GetCount());
  EXPECT_EQ(1, uses.GetModule(0));
  EXPECT_EQ(my, uses.GetModule(1));
  EXPECT_EQ("myunit", list.QualifiedUsesName(uses, 1));
  // One status for each of the three entries, the added System included.
  EXPECT_EQ(3u, main.GetIntfUsesStatus().size());
  // Gives module indexes in name order and leaves the modules where they are; the indexes stored
  // in the uses clauses depend on that.
  std::vector<int> sorted = list.IndexesSortedByName();
  EXPECT_EQ("Main", list.GetModuleName(sorted[0]));
  EXPECT_EQ("Third", list.GetModuleName(sorted[4]));
}

TEST(LoadAndParse, UnitsNotFoundStayUnloaded) {
  ClearUnitPathCache();
  TempDir dir;
  std::string main_file = dir.Write("P.dpr", "program P;\nuses Missing, Present;\nbegin end.\n");
  dir.Write("Present.pas", "unit Present;\ninterface\nimplementation\nuses Missing;\nend.\n");
  TDirectiveHandler handler = MakeHandler();
  TUnitSearchSettings search;
  search.main_folder = dir.Path();
  TSourceModuleList list(&handler, {}, search);
  list.CreateMainModule(main_file);
  StubFactory factory;
  list.LoadAndParse(factory);
  int missing = list.IndexOf("MISSING");
  ASSERT_GE(missing, 0);
  EXPECT_FALSE(list.IsModuleLoaded(missing));
  EXPECT_TRUE(list.IsModuleLoaded(list.IndexOf("Present")));
  // P, System, Missing and Present. Missing is named by two clauses but gets one entry, even
  // though no file was found for it.
  EXPECT_EQ(4, list.GetCount());
  // Position 0 is right here because System is added to interface clauses only. The clause points
  // at the shared entry although that unit is not loaded.
  EXPECT_EQ(missing, list.GetModule(list.IndexOf("Present"))->ImplUses.GetModule(0));
}

// "Main file and directly used": every unit the main file names loads, also
// when a unit it names before meets that unit first; their own units do not.
TEST(LoadAndParse, MainFileAndItsOwnUnitsWhoeverNamesThemFirst) {
  // The cases vary who meets B first. The trap is A naming B before the main file's own turn
  // comes: the refusal given to A must not be remembered as the final answer for B.
  const struct {
    const char* title;
    const char* main_name;
    const char* main;
    const char* a;  // A names B in its interface or implementation
    const char* loaded;
  } kCases[] = {
      {"B after A", "P.dpr", "program P;\nuses A, B;\nbegin end.\n", "unit A;\ninterface\nuses B;\nimplementation\nend.\n", "A B"},
      {"B before A", "P.dpr", "program P;\nuses B, A;\nbegin end.\n", "unit A;\ninterface\nuses B;\nimplementation\nend.\n", "A B"},
      {"A's implementation", "P.dpr", "program P;\nuses A, B;\nbegin end.\n",
       "unit A;\ninterface\nimplementation\nuses B;\nend.\n", "A B"},
      // B is named by the main unit's implementation, after A's interface met it.
      {"main unit's implementation", "M.pas", "unit M;\ninterface\nuses A;\nimplementation\nuses B;\nend.\n",
       "unit A;\ninterface\nuses B;\nimplementation\nend.\n", "A B"},
      {"not named by the main file", "P.dpr", "program P;\nuses A;\nbegin end.\n",
       "unit A;\ninterface\nuses B;\nimplementation\nend.\n", "A"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    ClearUnitPathCache();
    ClearExplicitUnitFiles();
    TempDir dir;
    const std::string main_file = dir.Write(c.main_name, c.main);
    dir.Write("A.pas", c.a);
    dir.Write("B.pas", "unit B;\ninterface\nuses C;\nimplementation\nend.\n");
    dir.Write("C.pas", "unit C;\ninterface\nimplementation\nend.\n");
    TDirectiveHandler handler = MakeHandler();
    TUnitSearchSettings search = SearchIn(dir.Path());
    // Decides by the unit that names another, not by the one named: level 0 is the main module. B
    // is refused when A asks and accepted when the main file asks.
    search.should_load = [](const TSourceModule& user, std::string_view) { return user.GetLevel() == 0; };
    TSourceModuleList list(&handler, {}, search);
    list.CreateMainModule(main_file);
    StubFactory factory;
    list.LoadAndParse(factory);
    std::string loaded;
    // Goes through the names in a fixed order, so the text tells which units are loaded and not
    // when. C is used by B alone, never by the main file, and must be missing from every result.
    for (const char* name : {"A", "B", "C"})
      if (list.IndexOf(name) >= 0 && list.IsModuleLoaded(list.IndexOf(name)))
        loaded += (loaded.empty() ? "" : " ") + std::string(name);
    EXPECT_EQ(c.loaded, loaded);
    // Each unit has one entry, and every clause naming B points at it.
    const int b = list.IndexOf("B");
    // Holds in the last case too, where B is not loaded: naming a unit is enough to give it an
    // entry.
    ASSERT_GE(b, 0);
    const TSourceModule& a = *list.GetModule(list.IndexOf("A"));
    for (const TUsesClause* clause : {&a.IntfUses, &a.ImplUses})
      for (int i = 0; i < clause->GetCount(); ++i)
        if (clause->GetName(i) == "B") {
          // An entry made anew when the main file asks for B again would leave A's clause pointing
          // at the old one.
          EXPECT_EQ(b, clause->GetModule(i));
        }
  }
}

// Main.dpr uses Form1 (project folder, with a form file) and Lib (an
// unreported folder; its implementation uses Deep).
TEST(LoadAndParse, FormsAndUnreportedImplementationsFollowTheSettings) {
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  TempDir dir;
  std::string main_file = dir.Write("proj/Main.dpr", "program Main;\nuses Form1, Lib;\nbegin end.\n");
  dir.Write("proj/Form1.pas", "unit Form1;\ninterface\nimplementation\n{$R *.dfm}\nend.\n");
  dir.Write("proj/Form1.dfm", "object Form1: TForm1\nend\n");
  dir.Write("lib/Lib.pas", "unit Lib;\ninterface\nimplementation\nuses Deep;\nend.\n");
  dir.Write("lib/Deep.pas", "unit Deep;\ninterface\nimplementation\nend.\n");
  const std::vector<std::string> kForm1 = {"Form1:header", "Form1:interface", "Form1:implheader",
                                           "Form1:implementation"};
  // With unreported implementations switched off, Lib stops after its interface. Its
  // implementation clause is not even read, so Deep does not come into the list.
  const std::vector<std::string> kLibInterface = {"Lib:header", "Lib:interface"};
  const std::vector<std::string> kLibWhole = {"Lib:header", "Lib:interface", "Lib:implheader", "Deep:header",
                                              "Deep:interface", "Deep:implheader", "Deep:implementation",
                                              "Lib:implementation"};
  struct Case {
    bool load_forms, unreported_implementations;
    bool form_loaded;
    int module_count;  // Deep is reached only through Lib's implementation
    bool keep_form_texts;
  };
  // The counts are Main, System, Form1, Lib and Deep, 5 in all, or 4 without Deep. The last case
  // loads the form but does not keep its text, which separates the two settings.
  const Case kCases[] = {
      {true, true, true, 5, true}, {false, true, false, 5, false}, {true, false, true, 4, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.load_forms) + std::to_string(c.unreported_implementations));
    TDirectiveHandler handler = MakeHandler();
    TUnitSearchSettings search;
    search.main_folder = dir.Path() + "/proj";
    search.search_path = {dir.Path() + "/lib"};
    // Lib's folder is both searched and unreported: its units are found and used but treated as
    // foreign code.
    search.unreported_folders = {{dir.Path() + "/lib", false}};
    TSourceLoadSettings load;
    load.load_forms = c.load_forms;
    load.parse_unreported_implementations = c.unreported_implementations;
    load.keep_form_texts = c.keep_form_texts;
    TSourceModuleList list(&handler, load, search);
    list.CreateMainModule(main_file);
    StubFactory factory;
    list.LoadAndParse(factory);
    std::vector<std::string> expected = {"Main:header"};
    expected.insert(expected.end(), kForm1.begin(), kForm1.end());
    // The form comes right after the implementation of its own unit and before Lib, not at the end
    // of the run.
    if (c.form_loaded) expected.push_back("Form1:form 2");  // the whole text, before any release
    const auto& lib = c.unreported_implementations ? kLibWhole : kLibInterface;
    expected.insert(expected.end(), lib.begin(), lib.end());
    expected.push_back("Main:interface");
    EXPECT_EQ(expected, factory.log);
    EXPECT_EQ(c.module_count, list.GetCount());
    const TSourceModule* form1 = list.GetModule(list.IndexOf("Form1"));
    ASSERT_NE(nullptr, form1);
    EXPECT_EQ(c.form_loaded, form1->FormLoaded);
    EXPECT_EQ(c.form_loaded, list.HasFormFiles());
    // A released text leaves the line count the reports give.
    EXPECT_EQ(c.form_loaded ? 2 : 0, form1->GetFormLineCount());
    // The text needs both settings, while the line count above needs just the loading: in the last
    // case the count is 2 and the text is empty.
    EXPECT_EQ(c.form_loaded && c.keep_form_texts, !form1->GetFormText().empty());
    EXPECT_EQ(c.form_loaded && c.keep_form_texts, !form1->GetFormLine(1).empty());
    // Lib stays unreported even when its implementation is parsed; that setting changes the
    // parsing, not the reporting.
    EXPECT_FALSE(list.GetModule(list.IndexOf("Lib"))->Reported);
  }
}

// Units that use each other: an implementation part, with the units its
// uses clause loads, waits until no interface is open.
TEST(LoadAndParse, ImplementationPartsWaitForTheInterfacesTheyUse) {
  struct Unit {
    std::string name, interface_uses, implementation_uses;
  };
  struct Case {
    const char* title;
    std::vector<Unit> units;  // the first is the one P uses
    std::vector<std::string> log;
  };
  // Implementation parts that had to wait run in the order in which their interfaces were
  // finished. In the ring of three these close as C, B, A, and the implementations follow as C, B,
  // A. D is loaded by C's implementation when no interface is open any more, so it is parsed whole
  // at once.
  const Case kCases[] = {
      {"B's implementation uses A, whose interface uses B",
       {{"A", "B", ""}, {"B", "", "A"}},
       {"P:header", "A:header", "B:header", "B:interface", "A:interface", "B:implheader", "B:implementation",
        "B:form 2", "A:implheader", "A:implementation", "P:interface"}},
      {"a ring of three; C's implementation loads D once A's interface is complete",
       {{"A", "B", ""}, {"B", "C", ""}, {"C", "", "A, B, D, A"}, {"D", "", "C"}},
       {"P:header", "A:header", "B:header", "C:header", "C:interface", "B:interface", "A:interface",
        "C:implheader", "D:header", "D:interface", "D:implheader", "D:implementation", "C:implementation",
        "B:implheader", "B:implementation", "B:form 2", "A:implheader", "A:implementation", "P:interface"}},
      {"two implementations use each other: nothing waits",
       {{"A", "", "B"}, {"B", "", "A"}},
       {"P:header", "A:header", "A:interface", "A:implheader", "B:header", "B:interface", "B:implheader",
        "B:implementation", "B:form 2", "A:implementation", "P:interface"}},
      {"M's implementation loads F, whose interface uses G, whose interface uses M: F waits for G",
       {{"G", "M", ""}, {"M", "", "F"}, {"F", "G", ""}},
       {"P:header", "G:header", "M:header", "M:interface", "G:interface", "M:implheader", "F:header",
        "F:interface", "F:implheader", "F:implementation", "M:implementation", "G:implheader", "G:implementation",
        "P:interface"}},
      {"two units wait for one interface",
       {{"A", "B, C", ""}, {"B", "", "A"}, {"C", "", "A"}},
       {"P:header", "A:header", "B:header", "B:interface", "C:header", "C:interface", "A:interface",
        "B:implheader", "B:implementation", "B:form 2", "C:implheader", "C:implementation", "A:implheader",
        "A:implementation", "P:interface"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    ClearUnitPathCache();
    ClearExplicitUnitFiles();
    TempDir dir;
    const std::string main_file = dir.Write("P.dpr", "program P;\nuses " + c.units[0].name + ";\nbegin end.\n");
    for (const Unit& u : c.units) {
      // An empty list must give no clause at all, since "uses ;" is not a valid one.
      auto uses = [](const std::string& names) { return names.empty() ? std::string() : "uses " + names + ";\n"; };
      // B names a form file: it is parsed once B's implementation is.
      const std::string form = u.name == "B" ? "{$R *.dfm}\n" : "";
      dir.Write(u.name + ".pas", "unit " + u.name + ";\ninterface\n" + uses(u.interface_uses) + "implementation\n" +
                                     uses(u.implementation_uses) + form + "end.\n");
    }
    // Two line breaks, hence the "B:form 2" in the logs. The case without a unit B ignores the
    // file.
    dir.Write("B.dfm", "object B: TB\nend\n");
    TDirectiveHandler handler = MakeHandler();
    TSourceModuleList list(&handler, {}, SearchIn(dir.Path()));
    list.CreateMainModule(main_file);
    StubFactory factory;
    list.LoadAndParse(factory);
    EXPECT_EQ(c.log, factory.log);
    // Starts after P and System. A part that waited and was then forgotten would leave its unit in
    // another state than kDone.
    for (int i = 2; i < list.GetCount(); ++i)
      EXPECT_EQ(TModuleParseState::kDone, list.GetModule(i)->ParseState) << list.GetModuleName(i);
  }
}

TEST(LocationQueries, OverTheModuleList) {
  ClearUnitPathCache();
  TempDir dir;
  // With the include expanded the lines are, counted from 0: unit, interface, the directive, the
  // constant from Part.INC, implementation, end. The locations below use these numbers.
  std::string main_file = dir.Write("M.pas", "unit M;\ninterface\n{$I part.inc}\nimplementation // CVXOFF\nend.\n");
  dir.Write("Part.INC", "const A = 1; // CVXOFF WARN5\n");
  TDirectiveHandler handler = MakeHandler();
  TSourceLoadSettings load;
  load.suppressed_lines = true;
  TSourceModuleList list(&handler, load, source_test::SearchIn(dir.Path()));
  TSourceModule& m = list.CreateMainModule(main_file);
  StubFactory factory;
  list.LoadAndParse(factory);
  ASSERT_TRUE(m.IsSourceLoaded());
  auto inc_line = MakeLocation(0, 3);
  EXPECT_EQ(1, list.Loc2RealLine(inc_line));
  // A line from an include goes by the include's name, in the spelling on disk and not the
  // "part.inc" of the directive; a line of the unit's own file goes by the module name.
  EXPECT_EQ("Part.INC", list.Loc2SrcModuleName(inc_line));
  EXPECT_EQ("M", list.Loc2SrcModuleName(MakeLocation(0, 0)));
  EXPECT_EQ("System", list.Loc2SrcModuleName(MakeLocation(1, kPredefinedLine)));
  EXPECT_TRUE(list.Loc2ModuleAlwaysPath(inc_line).ends_with("Part.INC"));
  // The marker carries the number 5, so it covers 5 and not 6 on the same line.
  EXPECT_TRUE(list.LocIsSuppressed(inc_line, 4, 5));
  EXPECT_FALSE(list.LocIsSuppressed(inc_line, 4, 6));
  // A location without a module, index -1, counts as suppressed whatever numbers are asked for.
  EXPECT_TRUE(list.LocIsSuppressed(MakeLocation(-1, 3), 4, 6));
  EXPECT_TRUE(list.LocIsReported(inc_line));
  EXPECT_FALSE(list.LocIsReported(MakeLocation(0, 4)));  // wholly suppressed
  EXPECT_FALSE(list.LocIsReported(MakeLocation(1, 0)));  // System
  // For a declaration in System the numbers do not matter, unlike for the include line, where 4
  // and 5 match the marker and 0 and 0 do not.
  EXPECT_TRUE(list.DeclLocationIsSuppressed(MakeLocation(1, 0), 0, 0));
  EXPECT_TRUE(list.DeclLocationIsSuppressed(inc_line, 4, 5));
  EXPECT_FALSE(list.DeclLocationIsSuppressed(inc_line, 0, 0));
  EXPECT_TRUE(list.LocIsBlankOrCommentLine(MakeLocation(0, 2)));  // the directive line
  EXPECT_EQ(4, list.Line2ExpandedLine(3, 0));
  EXPECT_EQ(0, list.Name2ModuleIndex("m"));
  EXPECT_EQ("const A = 1; // CVXOFF WARN5", list.GetCodeString(inc_line, false));
  m.SubprogStartLines = {0, 2};
  m.SubprogEndLines = {4, 3};
  EXPECT_TRUE(list.SameSubprog(MakeLocation(0, 2), MakeLocation(0, 3)));
  EXPECT_FALSE(list.SameSubprog(MakeLocation(0, 1), MakeLocation(0, 3)));
}

}  // namespace
}  // namespace source
