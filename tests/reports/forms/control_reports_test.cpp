// The form and control reports on a fixture of forms written for them
// (tests/data/reports/forms): the lines each report writes, its hit counts,
// its options, a binary copy of a form, a project without form files and the
// example project.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"
#include "form_project_writer.h"
#include "model/form_object.h"
#include "model/form_queries.h"
#include "options/report_kinds.h"
#include "reports/forms/control_report_base.h"
#include "reports/framework/code_handler_run.h"
#include "tests/reports/run_fixture.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;

constexpr int kHelp = 37, kIndex = 44, kAlign = 45, kSize = 46, kTabs = 47, kWarn = 48, kValue = 49,
              kMissing = 50, kForm = 51, kEvents = 52;
const std::vector<int> kFormKinds = {kHelp, kIndex, kAlign, kSize, kTabs, kWarn, kValue, kMissing, kForm, kEvents};

// The lines of a text report, CR LF ends removed.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void TickChecks(options::TProjectOptions& o) {
  o.TypeAndPropCheck->Clear();
  o.TypeAndPropCheck->Add("TCustomLabel;Caption1");
  o.TypeAndPropCheck->Add("TButton;Caption0");  // not ticked
  o.TypeAndMissingPropCheck->Clear();
  o.TypeAndMissingPropCheck->Add("TCustomLabel;Caption1");
  o.TypeAndMissingPropCheck->Add("TLabel;Caption1");
  o.TypeAndMissingPropCheck->Add("TButton;OnClick1");
}

struct LineCase {
  int kind;
  const char* line;
  bool present;
};

const LineCase kLineCases[] = {
    // A misaligned third button; the first comparison of a group never reports.
    {kAlign, "Module: Unit1 Parent: Panel1", true},
    {kAlign, "   ButtonC (Top = 104) misaligned relative ButtonA (Top = 100)", true},
    {kAlign, "   ButtonB (Top = 100) misaligned relative ButtonA (Top = 100)", false},
    // Two edits of near widths in one column; labels and check boxes size themselves.
    {kSize, "   EditBottom (Width = 121) different size relative EditTop (Width = 100)", true},
    {kSize, "   Label2 (Width = 60) different size relative Label1 (Width = 50)", false},
    {kSize, "   Check2 (Width = 120) different size relative Check1 (Width = 97)", false},
    // A swapped tab order; TabStop = False ends the chain.
    {kTabs, "  Edit3 (TabOrder=1) tabs left to Edit2 (TabOrder=2)", true},
    {kTabs, "  EditTop (TabOrder=0) tabs downwards and right to EditBottom (TabOrder=1)", true},
    {kTabs, "  Edit2 (TabOrder=2) tabs upwards and left to Edit4 (TabOrder=3)", false},
    // An inherited form's controls take the values their file leaves out from the ancestor form.
    {kTabs, "Module: Unit2 Parent: Panel3", true},
    {kTabs, "  Edit3 (TabOrder=1) tabs upwards and right to Edit2 (TabOrder=2)", true},
    // A control of a class the run does not know keeps its place in the chain.
    {kTabs, "  EditX (TabOrder=0) tabs upwards and right to EditY (TabOrder=2)", false},
    // Every object, nested by depth; the data module too.
    {kIndex, "  Form1 : TForm1", true},
    {kIndex, "      ButtonA : TButton", true},
    {kIndex, "  Data : TData", true},
    {kIndex, "    Table1 : TDataSet", true},
    {kIndex, "  Form2 : TForm2", true},
    // Dialog border with minimize; the inherited form takes all from its ancestor.
    {kForm, "Unit1       Sys+Min*         bsDialog     fsNormal    poScreenCenter     Tahoma", true},
    {kForm, "Unit2       Sys+Min*         bsDialog     fsNormal    poScreenCenter     Tahoma", true},
    {kForm, "Unit3       Sys+Min+Max      bsSingle     fsNormal    poDefaultPosOnly   MS Sans Serif", true},
    {kForm, "*Some combinations of the BorderIcons and BorderStyle properties are mutually exclusive.", true},
    {kForm, "For instance, BorderIcons biMax, biMin are not shown when BorderStyle is bsDialog.", true},
    // Crossing edits; a bevel behind them, identical rectangles.
    {kWarn, "EditA (TEdit) overlaps EditB (TEdit) in Unit1", true},
    {kWarn, "Bevel1 (TBevel) overlaps EditA (TEdit) in Unit1", false},
    {kWarn, "EditSame1 (TEdit) overlaps EditSame2 (TEdit) in Unit1", false},
    {kWarn, "LabelNoColon (TLabel) Caption = 'Name' in Unit3", true},
    {kWarn, "ButtonSearch (TButton) '&Search' has the accelerator S of ButtonSave '&Save' in Unit3", true},
    {kWarn, "LabelAccel (TLabel) Caption = '&Town' in Unit3", true},
    // A page of a page control shows alone: its accelerators are its own.
    {kWarn, "ButtonSheet (TButton) '&Send' has the accelerator S of ButtonSave '&Save' in Unit3", false},
    {kWarn, "MenuOpen2 (TMenuItem) has the shortcut Ctrl+O of MenuOpen in Unit3", true},
    {kWarn, "MenuOpen (TMenuItem) has the shortcut Ctrl+O of PopupOpen in Unit3", false},  // another menu
    {kWarn, "ButtonC (TButton) in Unit1", true},
    {kWarn, "ButtonB (TButton) in Unit1", false},  // its ModalResult closes the dialog
    {kWarn, "MenuOpen2 (TMenuItem) in Unit3", true},
    {kWarn, "MenuFile (TMenuItem) in Unit3", true},
    {kWarn, "MenuSep (TMenuItem) in Unit3", false},
    {kWarn, "ButtonSave (TButton) in Unit3", true},
    {kWarn, "EditName (TEdit) in Unit3", false},  // ShowHint = True
    // A check on TCustomLabel covers TLabel; as a missing-property check only TCustomLabel itself.
    {kValue, "Label1.Caption = 'Name <first> & last'", true},
    {kValue, "LabelColon.Caption = '&Code:'", true},
    {kValue, "ButtonA.Caption = 'A'", false},
    {kMissing, "Label2.Caption (TLabel)", true},
    {kMissing, "Label2.Caption (TCustomLabel)", false},
    {kMissing, "ButtonC.OnClick (TButton)", true},
    {kMissing, "ButtonB.OnClick (TButton)", false},
    // Both ways round; After/Before only with a method taking Sender.
    {kEvents, "Module: Unit1", true},
    {kEvents, "ButtonA.OnClick = ButtonAClick", true},
    {kEvents, "ButtonAClick = ButtonA.OnClick", true},
    {kEvents, "Table1.BeforeOpen = DoOpen", true},
    {kEvents, "Table1.AfterClose = NoSender", false},
    {kEvents, "Table1.AfterPost = Missing", false},
    {kHelp, "Unit1.EditTop.HelpContext = 42", true},
    {kHelp, "Unit3.MenuOpen.HelpContext = 7", true},
    {kHelp, "            (not examined because help context include file not set)", true},
};

TEST(ControlReports, LinesOfEachReport) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds(kFormKinds).Format(0).Configure(TickChecks).Run();
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + c.line);
    EXPECT_EQ(c.present, Has(Lines(run.ReportBytes(c.kind)), c.line));
  }
}

// Without the VCL: an action lends its caption and takes no Alt+key of its
// own; code that sets OnClick, fills a submenu or hands an object to other
// code may give it its click.
TEST(ControlReports, ActionsAndObjectsTheCodeWires) {
  TReportFixture run("forms_code", "Main.dpr");
  run.Kinds({kWarn}).Format(0).Run();
  const std::vector<std::string> lines = Lines(run.ReportBytes(kWarn));
  const std::pair<const char*, bool> kCases[] = {
      {"ButtonOver (TButton) '&Over' has the accelerator O of ButtonOpen '&Open' in Recent", true},
      {"ActOpenAgain (TAction) '&Open again' has the accelerator O of ButtonOpen '&Open' in Recent", false},
      {"ActOutline (TOwnAction) '&Outline' has the accelerator O of ButtonOpen '&Open' in Recent", false},
      {"ButtonNone (TButton) in Recent", true},
      {"MenuDead (TMenuItem) in Recent", true},
      {"ButtonLate (TButton) in Recent", false},   // ButtonLate.OnClick := ...
      {"MenuRecent (TMenuItem) in Recent", false},  // MenuRecent.Add(Item)
      {"MenuHistory (TMenuItem) in Recent", false},  // FillMenu(MenuHistory)
  };
  for (const auto& [line, present] : kCases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(present, Has(lines, line));
  }
  EXPECT_EQ(1, run.Hits(kWarn, 3));
  EXPECT_EQ(2, run.Hits(kWarn, 6));
  // TAction(Sender).Enabled := True sets the action, a class the run knows
  // only by its name in the form file: Sender stays unset.
  constexpr int kWarnings = 4;
  TReportFixture code("forms_code", "Main.dpr");
  code.Kinds({kWarnings}).Run();
  code.ExpectMarkedFindings({"WARN11"});
}

TEST(ControlReports, HitCounts) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds(kFormKinds).Format(2).Configure(TickChecks).Run();
  struct Case {
    int kind, section, hits;
  };
  const Case cases[] = {
      {kIndex, 1, 51}, {kAlign, 1, 1}, {kTabs, 1, 1}, {kTabs, 2, 3}, {kWarn, 1, 1}, {kWarn, 5, 1},
      {kWarn, 6, 3},   {kValue, 1, 4}, {kMissing, 1, 3}, {kEvents, 1, 6}, {kEvents, 2, 6}, {kHelp, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(options::GetReportSectionCode(c.kind, c.section));
    EXPECT_EQ(c.hits, run.Hits(c.kind, c.section));
  }
}

TEST(ControlReports, WithoutFormFilesOnlyTheNotExaminedLine) {
  for (int format : {0, 1, 2}) {
    TReportFixture run("forms_none", "NoForms.dpr");
    run.Kinds(kFormKinds).Format(format).Configure(TickChecks).Run();
    for (int kind : kFormKinds) {
      SCOPED_TRACE(std::to_string(kind) + " format " + std::to_string(format));
      const std::string bytes = run.ReportBytes(kind);
      if (format == 2) {
        EXPECT_EQ(std::string::npos, bytes.find("<section")) << bytes;
        continue;
      }
      const std::string expected = format == 0 ? "            (not examined because no form files were found)"
                                               : "(not examined because no form files were found)<br>";
      EXPECT_TRUE(Has(Lines(bytes), expected)) << bytes;
      EXPECT_EQ(std::string::npos, bytes.find("(none)"));
      EXPECT_EQ(std::string::npos, bytes.find("----------\r\n\r\n"));  // no section header
    }
  }
}

TEST(ControlReports, RightEdges) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds({kAlign}).Format(0).Configure([](options::TProjectOptions& o) { o.ControlALignmentReportLeft = false; }).Run();
  const std::vector<std::string> align = Lines(run.ReportBytes(kAlign));
  EXPECT_TRUE(Has(align, "Vertical alignment right (max allowed space is 10 pixels) (0, was unknown):"));
  EXPECT_FALSE(Has(align, "   Label2 (Left = 154) misaligned relative Label1 (Left = 150)"));
}

TEST(ControlReports, OptionsAndSectionSets) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds(kFormKinds).Format(0).Configure([](options::TProjectOptions& o) {
    o.HideZeroItems = true;
    o.SectionSets[kTabs] = options::AllSectionsUpTo(1);  // COTA2 off
    // No property value check, and the one missing-property check is off
    // (a new project's defaults are on).
    o.TypeAndMissingPropCheck->Clear();
    o.TypeAndMissingPropCheck->Add("TLabel;Caption0");
  }).Run();
  // A disabled section: -1 and no output.
  EXPECT_EQ(-1, run.Hits(kTabs, 2));
  EXPECT_EQ(std::string::npos, run.ReportBytes(kTabs).find("possibly wrong"));
  // An empty hidden section records 0, not the count of an earlier run.
  EXPECT_EQ(0, run.Hits(kSize, 2));
  EXPECT_EQ(std::string::npos, run.ReportBytes(kSize).find("Vertical size"));
  // Without ticked checks nothing was examined: never "(none)".
  for (int kind : {kValue, kMissing}) {
    const std::string bytes = run.ReportBytes(kind);
    EXPECT_NE(std::string::npos, bytes.find("(not examined because no property checks defined)")) << kind;
    EXPECT_EQ(std::string::npos, bytes.find("(none)")) << kind;
  }
}

// A new project's five missing-property checks are on: the report examines them.
TEST(ControlReports, ANewProjectsMissingPropertyDefaultsAreExamined) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds({kMissing}).Format(0).Run();
  const std::string bytes = run.ReportBytes(kMissing);
  EXPECT_EQ(std::string::npos, bytes.find("not examined")) << bytes;
  EXPECT_GE(run.Hits(kMissing, 1), 0);
}

TEST(ControlReports, EveryWrittenSectionShowsItsTime) {
  TReportFixture run("forms", "Main.dpr");
  run.Kinds(kFormKinds).Format(0).Configure([](options::TProjectOptions& o) {
    TickChecks(o);
    o.ShowReportTime = true;
  }).Run();
  for (int kind : kFormKinds) {
    const std::vector<std::string> lines = Lines(run.ReportBytes(kind));
    const auto count = [&](std::string_view prefix) {
      return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    // Every section header has its rule of dashes below it.
    EXPECT_EQ(count("-------"), count("Time used (secs):") + (kind == kForm ? 1 : 0) + (kind == kHelp ? 2 : 0))
        << kind;  // the Form table has a second rule; the not-examined help sections have no time
  }
}

TEST(ControlReports, HelpIncludeFile) {
  const test_support::TempDir temp;  // its own folder: other test runs may run at once
  const std::string dir = temp.Path() + "/cvx_help_include";
  fs::create_directories(dir);
  std::ofstream(dir + "/help.h") << "// topics\n#define IDH_Edit 42\n#define IDH_Unused 99\nIDH_Pascal = 5;\n";
  struct Case {
    std::string path;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {dir + "/help.h", {"IDH_Unused = 99", "IDH_Pascal = 5", "Unit3.MenuOpen.HelpContext = 7"}},
      {dir + "/missing.h",
       {"            (not examined because could not load help context include file " + dir + "/missing.h)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TReportFixture run("forms", "Main.dpr");
    run.Kinds({kHelp}).Format(0).Configure([&](options::TProjectOptions& o) { o.HelpReportIncludePath = c.path; }).Run();
    const std::vector<std::string> lines = Lines(run.ReportBytes(kHelp));
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << l;
    EXPECT_FALSE(Has(lines, "IDH_Edit = 42"));
  }
}

// The report body below the header: the header names the project's folder.
std::string BodyOf(const std::string& bytes) {
  const std::size_t rule = bytes.find("****\r\n", bytes.find("****\r\n") + 6);
  return rule == std::string::npos ? bytes : bytes.substr(rule);
}

TEST(ControlReports, BinaryFormReadsAsItsTextForm) {
  const test_support::TempDir temp;  // its own folder: other test runs may run at once
  const std::string dir = temp.Path() + "/cvx_binary_forms";
  fs::remove_all(dir);
  fs::copy(FixtureFolder("forms"), dir);
  const std::string text = ReadFile(dir + "/Unit1.dfm");
  const std::string binary = TextFormToBinary(text);
  ASSERT_EQ("TPF0", binary.substr(0, 4));
  std::ofstream(dir + "/Unit1.dfm", std::ios::binary | std::ios::trunc) << binary;
  TReportFixture text_run("forms", "Main.dpr");
  text_run.Kinds(kFormKinds).Format(0).Configure(TickChecks).Run();
  TReportFixture binary_run("forms", "Main.dpr");
  binary_run.Kinds(kFormKinds).Format(0).Configure([&](options::TProjectOptions& o) {
    TickChecks(o);
    o.Parser.Path = dir + "/Main.dpr";
  }).Run();
  for (int kind : kFormKinds) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(BodyOf(text_run.ReportBytes(kind)), BodyOf(binary_run.ReportBytes(kind)));
  }
}

TEST(ControlReports, ExampleFormInEachReport) {
  TReportFixture run("../../../examples", "Inventory.dpr");
  run.Kinds(kFormKinds).Format(0).Configure([](options::TProjectOptions& o) {
    o.TypeAndPropCheck->Add("TLabel;Caption1");
    o.TypeAndMissingPropCheck->Clear();
    o.TypeAndMissingPropCheck->Add("TEdit;Hint1");
  }).Run();
  const LineCase cases[] = {
      {kIndex, "  FormMain : TFormMain", true},
      {kSize, "Module: MainForm Parent: FormMain", true},
      {kAlign, "Horizontal alignment (max allowed space is 10 pixels) (0, was unknown):", true},
      {kTabs, "TabOrder probably wrong (0, was unknown):", true},
      {kForm, "MainForm    Sys+Min+Max      bsSingle     fsNormal    poScreenCenter     Segoe UI", true},
      {kEvents, "ButtonAdd.OnClick = ButtonAddClick", true},
      {kValue, "LabelCode.Caption = '&Code:'", true},
      {kMissing, "EditCode.Hint (TEdit)", true},
      {kWarn, "Controls that overlap visually (0, was unknown):", true},
      {kHelp, "All help context values (0, was unknown):", true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + c.line);
    EXPECT_EQ(c.present, Has(Lines(run.ReportBytes(c.kind)), c.line));
  }
}

TEST(ControlReports, TwoHundredGeneratedForms) {
  const test_support::TempDir temp;  // its own folder: other test runs may run at once
  const std::string dir = temp.Path() + "/cvx_many_forms";
  fs::remove_all(dir);
  const int objects = WriteGeneratedFormProject(dir, 200);
  TReportFixture run("forms", "Main.dpr");
  run.Kinds(kFormKinds).Format(2).Configure([&](options::TProjectOptions& o) {
    o.Parser.Path = dir + "/Main.dpr";
  }).Run();
  EXPECT_EQ(objects, run.Hits(kIndex, 1));
  // 150 forms of their own, each with three panels of four edits that have a
  // help context and an OnChange link; the inherited forms add a button.
  EXPECT_EQ(1800, run.Hits(kHelp, 1));
  EXPECT_EQ(1800, run.Hits(kEvents, 1));
  EXPECT_EQ(0, run.Handler().GetFailedReportCount());
}

// The reports' indexed check of a missing property answers for every object
// as the model's search over all the run's objects: inherited forms (the
// ancestor's same-named object), same-named objects of other forms, TButton
// and TBitBtn OnClick. Checked while the run's model is still there.
TEST(ControlReports, IndexedMissingPropertyAnswersAsTheSearchOverEveryObject) {
  const test_support::TempDir temp;
  const std::string dir = temp.Path() + "/cvx_many_forms";
  fs::remove_all(dir);
  WriteGeneratedFormProject(dir, 40);
  for (const std::string& main : {FixtureFolder("forms") + "/Main.dpr",
                                 dir + "/Main.dpr"}) {
    RunFixture f;
    TProjectHandler handler("", true, CodeHandlerRunFactory(), f.table, f.app);
    auto& o = handler.ProjectOptions().Options();
    o.Parser.Path = main;
    o.ReportDir = f.out;
    o.ReportOn.fill(false);
    o.ReportOn[kIndex] = true;
    int missing = 0, present = 0, differing = 0;
    handler.CheckReportRun = [&] {
      const reports::TFormObjectsOfRun forms(&handler);
      for (const model::TDfmObject* object : forms.All())
        for (const char* property : {"OnClick", "Action", "ModalResult", "Kind", "Caption", "Left", "HelpContext",
                                     "OnChange", "TabOrder"}) {
          const bool expected = model::MissingProperty(*object, property, forms.All());
          if (expected != forms.MissingProperty(*object, property)) {
            ADD_FAILURE() << object->GetName() << "." << property << " in " << main;
            ++differing;
          }
          ++(expected ? missing : present);
        }
      return std::string();
    };
    handler.AnalyzeAndReport();
    ASSERT_EQ("", handler.GetErrorText()) << main;
    EXPECT_EQ(0, differing);
    EXPECT_GT(missing, 0) << main;
    EXPECT_GT(present, 0) << main;
  }
}

}  // namespace
}  // namespace reports_test
