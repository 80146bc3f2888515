// The class reports (index, summary, hierarchy, field access) on the
// classes fixture: type lines, member notes, trees and outside accesses.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/reports/expected_findings.h"
#include "foundation/text_file.h"
#include "reports/identifiers/class_index_report.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

// Report kind numbers: Kinds takes them to choose what a run writes, and ReportBytes takes the
// same number to fetch that report's output.
constexpr int kClassIndex = 40, kClassSummary = 41, kClassHier = 42, kFieldAccess = 43;

// The report's lines without the CR of each line end.
std::vector<std::string> Lines(const std::string& bytes) { return foundation::SplitLines(bytes); }

// Whether expected appears in lines as consecutive lines.
bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  // Adding on the left avoids an unsigned wrap when expected is longer than lines; the loop then
  // doesn't run and the result is false. With 5 lines and 2 expected, i goes from 0 to 3. Lines
  // must be equal in full, so column spacing counts as well.
  for (std::size_t i = 0; i + expected.size() <= lines.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < expected.size() && all; ++k) all = lines[i + k] == expected[k];
    if (all) return true;
  }
  return false;
}

// Runs one report of the classes fixture in text format and returns its raw bytes, CR included, so
// callers pass the result through Lines. The change callback comes after kind, format and target
// are set and before the run.
std::string TextOf(int kind, std::function<void(options::TProjectOptions&)> change = {},
                   const char* main_file = "Classes.dpr", int target = 87) {
  TReportFixture run("classes", main_file);
  run.Kinds({kind}).Format(0).Target(target);
  // The default change is empty, and calling an empty std::function throws, so Configure is left
  // out then.
  if (change) run.Configure(change);
  run.Run();
  return run.ReportBytes(kind);
}

TEST(ClassIndexReport, TypeLinesMembersAndNotes) {
  const std::vector<std::string> lines = Lines(TextOf(kClassIndex));
  // The what text only labels a failure. The run must hold at least one line, because the failure
  // message takes its front.
  struct Case {
    const char* what;
    std::vector<std::string> run;
  };
  // A member row is followed directly by its notes, so listing the next row or a blank line right
  // after it proves that it has none. Name columns differ in width between types: Create is padded
  // to 9 characters in TDerived, X to 5 in TPoint. The second name under Current/Introduced is the
  // nearest ancestor declaring the member: Run shows TBase in TDerived's row but TDerived in
  // TLeaf's.
  const Case kCases[] = {
      {"a type of the project as ancestor",
       {"TDerived in Shapes (23) inherits from TBase in Shapes (9)"}},
      {"an ancestor neither parsed nor predefined", {"TRemote in Remote (9) inherits from TNowhere (unknown)"}},
      {"a predefined ancestor: no location", {"TBase in Shapes (9) inherits from TObject"}},
      {"a record is a root", {"TPoint in Shapes (50)"}},
      {"a generic with its parameter", {"TBox<T> in Shapes (42) inherits from TObject"}},
      {"a generic of the same name with two: another type", {"TBox<T1,T2> in Shapes (46) inherits from TObject"}},
      {"the header is as wide as the longest name of the chain",
       {" Name      Type        Scope            Directive Current/Introduced Declared",
        " --------- ----------- ---------------- --------- ------------------ --------"}},
      {"a constructor that hides a virtual one",
       {" Create    Constructor Public           Static    TDerived -         Shapes (30)",
        " --> redeclares static method in TBase", " --> constructor without virtual/dynamic/override"}},
      {"a public field", {" FData     Field       Public           Static    TDerived -         Shapes (27)",
                          " --> is public/published and is not a property"}},
      {"an override has no note, its introducer is the ancestor",
       {" Run       Procedure   Public           Override  TDerived TBase     Shapes (31)",
        " Step      Procedure   Public           Static    TDerived -         Shapes (32)"}},
      {"a virtual method over a virtual one",
       {" Hidden    Procedure   Public           Virtual   TLeaf TDerived     Shapes (39)",
        " --> reintroduces virtual method in TDerived, add \"reintroduce\" directive"}},
      {"an override with lower visibility",
       {" Run       Procedure   Private          Override  TLeaf TDerived     Shapes (37)",
        " --> new method has lower visibility (Private/Public)"}},
      {"a write-only property", {" Sink      Property    Public           Static    TBase -            Shapes (20)",
                                 " --> property is write-only"}},
      {"a private property", {" Value   Property    Private          Static    TOther -           Shapes (60)",
                              " --> property is not public"}},
      {"record fields are public by nature: no note",
       {" X     Field       Public           Static    TPoint -           Shapes (51)",
        " Y     Field       Public           Static    TPoint -           Shapes (51)", ""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(HasRun(lines, c.run)) << c.run.front();
  }
  // Each tree depth first: a type's descendants follow it.
  auto at = [&](const std::string& prefix) {
    // A match must start at column 0, which keeps member rows out, as they begin with a blank. The
    // first match wins, and -1 means no such line.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  // TFar is declared in Shapes at 54, after TBase at 9, yet must come before it because it belongs
  // to TRemote's tree. Source order alone would fail here.
  EXPECT_LT(at("TPoint in"), at("TRemote in"));
  EXPECT_LT(at("TRemote in"), at("TFar in"));
  EXPECT_LT(at("TFar in"), at("TBase in"));
  EXPECT_LT(at("TDerived in"), at("TLeaf in"));
  EXPECT_LT(at("TLeaf in"), at("TBox<T> in"));
}

TEST(ClassIndexReport, RepeatedAncestorMembersAndOldTargets) {
  // The option is switched on through the callback, so this run differs from the default index
  // only in the repeated tables.
  const std::vector<std::string> repeated = Lines(TextOf(
      kClassIndex, [](options::TProjectOptions& o) { o.ClassIndexRepeatMembers = true; }));
  // TDerived: TBase's table first, without notes, then its own.
  EXPECT_TRUE(HasRun(repeated, {"TDerived in Shapes (23) inherits from TBase in Shapes (9)", "",
                                " Name      Type        Scope            Directive Current/Introduced Declared",
                                " --------- ----------- ---------------- --------- ------------------ --------", "",
                                " Count     Property    Public           Static    TBase -            Shapes (19)"}));
  // In TBase's own table Sink carries the write-only note. Here a blank line follows its row at
  // once, which proves the note is left out, and the next table's header comes after it.
  EXPECT_TRUE(HasRun(repeated, {" Sink      Property    Public           Static    TBase -            Shapes (20)", "",
                                " Name      Type        Scope            Directive Current/Introduced Declared"}));
}

// A public field named like an object of its unit's form is that object, not
// a field to make a property of; the note goes to the other fields only.
TEST(ClassIndexReport, FormObjectFieldsWithoutThePropertyNote) {
  test_support::TempDir dir;
  // The unit and its form are written to a temporary folder, so the Forms unit they use is copied
  // in beside them.
  dir.Write("Forms.pas", foundation::ReadFileBytes(FixtureFolder("forms") + "/Forms.pas"));
  dir.Write("Main.dpr", "program Main;\nuses\n  Forms,\n  UnitF in 'UnitF.pas';\n\nbegin\nend.\n");
  dir.Write("UnitF.pas",
            "unit UnitF;\n\ninterface\n\nuses\n  Forms;\n\ntype\n  TFormF = class(TForm)\n  public\n"
            "    Button1: TButton;\n    Extra: TButton;\n    Panel9: TPanel;\n  end;\n\nimplementation\n\n"
            "{$R *.dfm}\n\nend.\n");
  // Button1 sits inside Panel9, so the lookup has to reach nested objects and not just the form's
  // direct children. Extra is missing here on purpose: it is the one field that must keep the
  // note.
  dir.Write("UnitF.dfm",
            "object FormF: TFormF\n  object Panel9: TPanel\n    object Button1: TButton\n    end\n  end\nend\n");
  TReportFixture run("forms", "Main.dpr");
  run.InFolder(dir.Path()).Kinds({kClassIndex}).Format(0).Run();
  const std::vector<std::string> lines = Lines(run.ReportBytes(kClassIndex));
  const std::string note = " --> is public/published and is not a property";
  struct Case {
    const char* field;
    bool noted;
  };
  for (const Case& c : {Case{"Button1", false}, Case{"Extra", true}, Case{"Panel9", false}}) {
    SCOPED_TRACE(c.field);
    // The blank after the name stops a longer field name with the same beginning from matching.
    const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(" " + std::string(c.field) + " ", 0) == 0;
    });
    // This has to be an ASSERT: the next check dereferences row, which would be the end iterator
    // if the field had no line.
    ASSERT_NE(lines.end(), row);
    // A note can only be on the line right after the row, so that line is compared, once it is
    // known to exist.
    EXPECT_EQ(c.noted, row + 1 != lines.end() && *(row + 1) == note) << *row;
  }
}

// Delphi 4 brought the reintroduce directive: no note asks for it before.
TEST(ClassIndexReport, ReintroduceNoteFromDelphi4) {
  // 3 and 4 lie on either side of the change, and 87 is the target the other tests use by default.
  for (int target : {3, 4, 87}) {
    SCOPED_TRACE(target);
    TReportFixture run("classes_old", "Old.dpr");
    run.Kinds({kClassIndex}).Format(0).Target(target).Run();
    const std::string text = run.ReportBytes(kClassIndex);
    EXPECT_EQ(target >= 4, text.find(" --> reintroduces virtual method in TShape, add \"reintroduce\" directive") !=
                               std::string::npos)
        << text;
    // A constructor over TObject's static Create is the usual idiom.
    EXPECT_EQ(std::string::npos, text.find("in TObject")) << text;
    // The classes fixture does expect this note, on TDerived.Create over TBase's constructor. Here
    // it must be absent at all three targets.
    EXPECT_EQ(std::string::npos, text.find("constructor without")) << text;
  }
}

TEST(ClassIndexReport, OnlyTheMainFileParsed) {
  // FilesParsed is stored as a small integer, so the enum value goes through Code and a cast.
  const auto main_only = [](options::TProjectOptions& o) {
    o.Parser.FilesParsed = static_cast<std::uint8_t>(options::Code(options::TFilesParsed::kMainOnly));
  };
  const std::vector<std::string> index = Lines(TextOf(kClassIndex, main_only, "Shapes.pas"));
  // With a single file parsed, type lines drop the word "in" before the unit name, so the patterns
  // of the other tests would not match here.
  EXPECT_TRUE(HasRun(index, {"TDerived Shapes (23) inherits from TBase Shapes (9)"}));
  // TRemote is declared in the Remote unit, which this run doesn't parse, so it turns from a
  // located ancestor into an unknown one.
  EXPECT_TRUE(HasRun(index, {"TFar Shapes (54) inherits from TRemote (unknown)"}));
  const std::vector<std::string> tree = Lines(TextOf(kClassHier, main_only, "Shapes.pas"));
  EXPECT_TRUE(HasRun(tree, {"TBase Shapes (9)", "  TDerived Shapes (23)", "    TLeaf Shapes (35)"}));
}

TEST(ClassSummaryReport, InheritedAndNewCounts) {
  // Total is the sum of the two columns before it: TDerived has 1 + 1 = 2 constructors and 3 + 3 =
  // 6 procedures.
  const std::vector<std::string> lines = Lines(TextOf(kClassSummary));
  EXPECT_TRUE(HasRun(lines, {"TDerived in Shapes (23) inherits from TBase in Shapes (9)", "",
                             "                     Inherited    New  Total",
                             "                     ---------    ---  -----",
                             " Constructors                1      1      2",
                             " Destructors                 1      0      1",
                             " Procedures                  3      3      6",
                             " Functions                   0      0      0"}));
  // No ancestor, or only an unknown one: inherited is unknown.
  EXPECT_TRUE(HasRun(lines, {"TPoint in Shapes (50)", "", "                     Inherited    New  Total",
                             "                     ---------    ---  -----",
                             " Constructors                -      0      0"}));
  // TRemote names an ancestor, but nothing is known of TNowhere's members. The dash keeps that
  // apart from a counted zero, as in the Functions row of TDerived.
  EXPECT_TRUE(HasRun(lines, {"TRemote in Remote (9) inherits from TNowhere (unknown)", "",
                             "                     Inherited    New  Total",
                             "                     ---------    ---  -----",
                             " Constructors                -      0      0"}));
}

TEST(ClassHierReport, IndentedTrees) {
  const std::vector<std::string> lines = Lines(TextOf(kClassHier));
  // Each level indents by two blanks, and a blank line parts the trees. TBase inherits from
  // TObject in the index but starts a tree here, as a predefined ancestor gets no line. The two
  // TBox types differ only in their parameters and stay separate roots.
  EXPECT_TRUE(HasRun(lines, {"TPoint in Shapes (50)", "", "TRemote in Remote (9)", "  TFar in Shapes (54)", "",
                             "TBase in Shapes (9)", "  TDerived in Shapes (23)", "    TLeaf in Shapes (35)", "",
                             "TBox<T> in Shapes (42)", "", "TBox<T1,T2> in Shapes (46)", "",
                             "TOther in Shapes (57)"}));
}

TEST(ClassFieldAccessReport, FieldsUsedOutsideTheirClass) {
  TReportFixture run("classes", "Classes.dpr");
  run.Kinds({kFieldAccess}).Run();
  run.ExpectMarkedFindings({"CLOF*"});
  // A second run with the text format, since the layout checked below is that of the text report.
  TReportFixture text("classes", "Classes.dpr");
  text.Kinds({kFieldAccess}).Format(0).Run();
  // Three sets from one routine are one entry; the method of an unrelated class is another.
  const std::vector<std::string> lines = Lines(text.ReportBytes(kFieldAccess));
  // The number in parentheses counts the routines listed, not the accesses: the three sets in
  // Outside and the use in Touch give 2.
  EXPECT_TRUE(HasRun(lines, {"", "FData : Integer                Field                   Shapes\\TDerived (27)", "",
                             "Referenced from these locations (2):", "",
                             "Outside                        Procedure               Shapes (65)",
                             "Touch                          Proc, Method            Shapes\\TOther (62)"}));
}

TEST(ClassReports, NothingToList) {
  // Each kind gets a run of its own, so every report has to write the empty marker itself.
  for (int kind : {kClassIndex, kClassSummary, kClassHier, kFieldAccess}) {
    SCOPED_TRACE(kind);
    TReportFixture run("reduction_unit", "Lone.pas");
    run.Kinds({kind}).Format(0).Run();
    const std::string text = run.ReportBytes(kind);
    // The raw bytes are searched rather than split lines, so the CR LF line end is checked too.
    // The leading line feed ties the indent to the start of a line.
    EXPECT_NE(std::string::npos, text.find("\n            (none)\r\n")) << text;
  }
}

TEST(ClassReports, ModuleOfAClickedTypeLine) {
  // The lookup works on the line text alone, so the report object needs no project and no run.
  reports::TClassIndexReport lookup(reports::framework::TReportFormat::kText);
  const std::string line = "TFoo in Unit1 (12) inherits from TBar in Unit2 (10)";
  // The column decides which module is returned: 3 falls within TFoo, 40 in the part about the
  // ancestor TBar.
  EXPECT_EQ("Unit1", lookup.FindIdentifierName(line, 3));
  EXPECT_EQ("Unit2", lookup.FindIdentifierName(line, 40));
  // Column 40 lies past the end of this 18-character line; with no ancestor part, the type's own
  // module is the answer.
  EXPECT_EQ("Unit1", lookup.FindIdentifierName("TFoo in Unit1 (12)", 40));
  // Without the line number in parentheses the text does not count as a type line, and the result
  // is empty.
  EXPECT_EQ("", lookup.FindIdentifierName("TFoo in Unit1", 2));
}

}  // namespace
}  // namespace reports_test
