/*
 * Holds the help text of the option dialogs as HTML fragments and finds the one that belongs to a
 * help context number. Each fragment is a constant string; DialogHelpPages ties it to its context,
 * file name and title in one table, and DialogHelpPageOf searches that table. The fragments carry
 * no heading, since the title is a column of its own. Nothing here checks the texts against the
 * dialogs, so a renamed field, changed limit or new option has to be carried over by hand.
 */
#include "gui/shell/dialog_help_pages.h"

namespace gui {

namespace {

// The fields of each dialog page, as the dialogs name them.
const char kProjectGeneral[] =
    "<p>Options &gt; Project Properties (F11), page General; for a multi-project, the same page of its dialog.</p>"
    "<dl>"
    "<dt>Description</dt><dd>Free text about the project; the Status report shows it.</dd>"
    "<dt>Main file</dt><dd>The Delphi program (.dpr), package (.dpk) or unit that the analysis starts from; "
    "\"..\" chooses it. Every unit its uses clauses name is read from there.</dd>"
    "<dt>Selected files</dt><dd>Which files are reported: all files (recommended), the main file and the units "
    "it uses directly, or the main file only.</dd>"
    "<dt>Report root folder</dt><dd>Where the reports are written; \"..\" chooses the folder.</dd>"
    "<dt>Display</dt><dd>Which kinds of identifiers the identifier lists of the reports show: constants, "
    "subprograms, labels, parameters, properties, types, variables, class fields, record fields and local "
    "identifiers.</dd>"
    "<dt>Sort mode for report identifier lists</dt><dd>The order of those lists: by name, module and kind in "
    "one of six orders.</dd>"
    "<dt>Create backups of report files</dt><dd>An existing report file is kept as a backup, its extension "
    "starting with \"~\", before it is written again.</dd>"
    "<dt>Suppress lines</dt><dd>With Activate on, a source line that carries the marker comment (default "
    "CVXOFF), optionally followed by section codes, keeps its findings out of the reports.</dd>"
    "</dl>"
    "<p>A multi-project has instead a list of Projects (\"..\" adds project files, Remove takes the selected one "
    "out), the folders whose identifiers are excluded from the reports (\"&lt;+&gt;\" after a folder includes its "
    "subfolders), the report root folder, Display, the sort mode and the backup box.</p>";

// Describes only the rows that have options of their own; plain rows are covered by the opening
// paragraph. The five default pairs of the missing-property list are mentioned again in
// kPropertyChecks, so a change to their number touches both texts. The last paragraph is for the
// multi-project dialog, which has no separate entry in the table.
const char kProjectReports[] =
    "<p>Options &gt; Project Properties, page Reports.</p>"
    "<p>One row per report, in its group: the check box writes the report in the next run; a report name shown "
    "as a link opens the sections dialog, where the report's sections are chosen one by one. Some rows have "
    "options of their own:</p>"
    "<dl>"
    "<dt>Prefix: Edit..</dt><dd>The type;prefix pairs the Prefix report checks identifiers against.</dd>"
    "<dt>Exception, Call Tree, Reverse Call Tree: Indent</dt><dd>The indentation of each level.</dd>"
    "<dt>Call Tree, Reverse Call Tree: All</dt><dd>The whole tree, not only the first branches.</dd>"
    "<dt>Third-party: Also subfolders</dt><dd>Units in subfolders of the third-party folders count as third-party "
    "too.</dd>"
    "<dt>Uses: Only warnings</dt><dd>Only the uses that draw a warning.</dd>"
    "<dt>Help: File...</dt><dd>The help file whose contexts the Help report checks.</dd>"
    "<dt>Searched Strings: Strings...</dt><dd>The texts the Searched Strings report looks for.</dd>"
    "<dt>Map File: File...</dt><dd>The linker map file the Map File report reads.</dd>"
    "<dt>Totals, Module Totals: Details</dt><dd>The detailed counts as well.</dd>"
    "<dt>Complexity</dt><dd>Charts: the bar chart; Max. length identifier: how much of a name is shown; Max. "
    "rated: how many subprograms are rated; Sorting: their order.</dd>"
    "<dt>Class Index: Show ancestors</dt><dd>Inherited members are repeated under each class.</dd>"
    "<dt>Alignment: Align left</dt><dd>Controls are checked for left alignment.</dd>"
    "<dt>Property Value, Missing Property: Edit..</dt><dd>The type;property checks; only ticked entries are "
    "examined. \"Set defaults\" in the missing-property list puts back the five default pairs, ticked.</dd>"
    "</dl>"
    "<p>A multi-project offers four reports here: Warnings, Optimization, Code Reduction and Uses.</p>";

// In the masks %1 and %2 are hit counts, while in kPreferencesSource the same codes mean file and
// line, so neither explanation can be copied to the other page. The codes must reach the reader as
// they stand: passing this text through QString::arg would replace %1 and %2. The CHM entry relies
// on the compiler path that kPreferencesGeneral describes.
const char kProjectFormat[] =
    "<p>Options &gt; Project Properties, page Format.</p>"
    "<dl>"
    "<dt>Report format</dt><dd>Text, HTML or XML files.</dd>"
    "<dt>Create subfolders</dt><dd>The reports go into a subfolder of the report root folder named after the "
    "project.</dd>"
    "<dt>One file for each report</dt><dd>Off: all reports go into one file.</dd>"
    "<dt>Include date-time in report header</dt><dd>Each report says when it was written.</dd>"
    "<dt>Use frames, Use frame borders</dt><dd>HTML: the contents page beside each report in a frameset, with or "
    "without borders.</dd>"
    "<dt>Show sections in tree</dt><dd>The report list shows the sections under each report.</dd>"
    "<dt>Show section index</dt><dd>Kept with the project.</dd>"
    "<dt>Show time for report</dt><dd>Each report says how long it took.</dd>"
    "<dt>Masks</dt><dd>The headers of reports and sections: %H the title, %1 this run's hits, %2 the previous "
    "run's, %C the multi-project report's code; one mask for headers with hits and one for those without.</dd>"
    "<dt>Plus, Minus, Neutral, Selected color</dt><dd>The colours of the report list for more hits, fewer hits, "
    "equal hits and the selected entry.</dd>"
    "<dt>HTML files</dt><dd>A style sheet and header and footer files included in every HTML report, and the "
    "same for the index frame.</dd>"
    "<dt>Generate class tags</dt><dd>Which parts of the HTML reports carry a class for the style sheet.</dd>"
    "<dt>CHM file</dt><dd>Write the help project files for the HTML reports, and compile them with the CHM "
    "compiler named in the preferences.</dd>"
    "</dl>";

// The target version comes first because the other fields depend on it. The meaning of ".." and of
// the mark for subfolders is explained once, after the list, instead of under each folder entry.
// That mark is written with entities because the string is HTML, where a bare angle bracket can be
// read as the start of a tag; new text with angle brackets needs the same.
const char kProjectParser[] =
    "<p>Options &gt; Project Properties, page Parser.</p>"
    "<dl>"
    "<dt>Target version</dt><dd>The compiler and platform whose conditional defines, predeclared identifiers "
    "and language the analysis follows; the other fields follow what that target offers.</dd>"
    "<dt>Files parsed</dt><dd>Both source and form files, or only source files.</dd>"
    "<dt>Form files format</dt><dd>DFM (NFM for the .NET targets) or XFM form files.</dd>"
    "<dt>Include files must exist</dt><dd>A missing include file stops the analysis.</dd>"
    "<dt>Use Delphi project options if found</dt><dd>The .dproj beside the main file supplies search folders, "
    "defines, unit aliases and unit scopes.</dd>"
    "<dt>Parse implementations for non-reported units</dt><dd>Units that are not reported are parsed whole.</dd>"
    "<dt>Search folders</dt><dd>Where units are looked for, in order.</dd>"
    "<dt>Append Delphi library path, browsing path</dt><dd>The Delphi installation's paths are searched too.</dd>"
    "<dt>Excluded search folders, Excluded files</dt><dd>Folders and files never read.</dd>"
    "<dt>Unit aliases</dt><dd>Old=New unit names.</dd>"
    "<dt>Conditional defines</dt><dd>Symbols defined for the whole analysis.</dd>"
    "<dt>Exclude identifiers from these folders in reports</dt><dd>Their units are read but their identifiers "
    "are not reported.</dd>"
    "<dt>Expressions for $IF-directives that evaluate to TRUE</dt><dd>$IF conditions taken as true.</dd>"
    "<dt>Unit scopes (namespaces), Default namespace</dt><dd>Prefixes tried for unit names.</dd>"
    "</dl>"
    "<p>\"..\" beside a list edits it in a list dialog; \"&lt;+&gt;\" after a folder stands for its subfolders too.</p>";

// A single paragraph without a definition list, since the switches are described by group and not
// one by one. Which of them are greyed follows from the target version, a field of the Parser
// page, so this text and kProjectParser belong together.
const char kProjectSwitches[] =
    "<p>Options &gt; Project Properties, page Switches.</p>"
    "<p>The compiler switches ($A to $Z, $YD) in force at the start of every unit, in the groups Code generation, "
    "Syntax options, Runtime errors and Debugging; a switch the target version does not know is greyed. "
    "\"Default switches\" sets the compiler's defaults.</p>";

// One text serves all the list editors and the wizard, under the single context 53. It therefore
// explains only the controls the lists share; what the entries of a particular list mean stands
// with the page whose button opens it, for example the search folders and unit aliases in
// kProjectParser.
const char kListDialogs[] =
    "<p>The list dialogs that \"..\" buttons open (search folders, defines, aliases, excluded files ...), and the "
    "new-project wizard.</p>"
    "<dl>"
    "<dt>The list</dt><dd>The entries in their order; a click copies an entry into the edit below.</dd>"
    "<dt>The edit and \"..\"</dt><dd>The entry being typed; \"..\" chooses a folder.</dd>"
    "<dt>Add, Replace, Delete</dt><dd>Add the edit's text (an entry already there is not added twice), put it in "
    "place of the selected entry, or remove the selected entry.</dd>"
    "<dt>Up, Down</dt><dd>Move the selected entry.</dd>"
    "<dt>Check boxes</dt><dd>Where a list has them, a ticked folder includes its subfolders (written with "
    "\"&lt;+&gt;\").</dd>"
    "<dt>OK, Cancel</dt><dd>Keep the edited list, or leave it as it was.</dd>"
    "</dl>"
    "<p>The wizard asks, page by page, for the main file, the target version, what is parsed and the search "
    "paths, and then runs the analysis.</p>";

// Tells the user which input is lost on OK: "TButton;btn" stays, while ";btn" has no type and
// "TButton;" no prefix, so both are dropped. The limit of 500 lines is plain text here and has to
// be edited together with the dialog's own limit.
const char kPrefixes[] =
    "<p>The Prefix report's list (Reports page, Prefix, Edit..).</p>"
    "<p>One type;prefix pair per line, for example \"TButton;btn\": identifiers of that type should start with "
    "that prefix. Lines without a type or a prefix are dropped on OK; the first 500 lines are kept. "
    "\"Set defaults\" puts back the default pairs.</p>";

// Two lists share this text but not all rules: only for missing properties does it demand both
// halves, so there "TLabel;Caption" is a complete entry and "TLabel;" is not. The limit is 100
// entries, unlike the 500 lines of kPrefixes. The buttons are explained in kListDialogs and only
// named here.
const char kPropertyChecks[] =
    "<p>Select properties to check (Reports page, Property Value or Missing Property, Edit..).</p>"
    "<p>One type;property entry per line, for example \"TLabel;Caption\"; only ticked entries are examined. "
    "Add, Replace, Delete, Up and Down edit the list as in the list dialogs. For missing properties an entry "
    "needs both a type and a property, and \"Set defaults\" puts back the five default pairs, ticked. The first "
    "100 entries are kept.</p>";

// These settings belong to the program, not to one project. Some of them touch fields of the
// project pages: the CHM compiler's path is used by the CHM option in kProjectFormat, and the
// report list display sets how far the same list opens whose sections and colours are chosen
// there.
const char kPreferencesGeneral[] =
    "<p>Options &gt; Preferences (F12), page General.</p>"
    "<dl>"
    "<dt>Startup</dt><dd>Load the latest project, or show the wizard (one or the other); inform about new "
    "versions; show the start page.</dd>"
    "<dt>Project location</dt><dd>The folder new projects are saved in; whether the main file's folder is "
    "suggested for a project file instead.</dd>"
    "<dt>Analyzing</dt><dd>Auto-save the project when analysing; the number of report threads; enable the "
    "report when it is done; show reports in many tabs; reselect the report after a run.</dd>"
    "<dt>Miscellaneous</dt><dd>The word the reports use for \"subprogram\"; implementation line numbers in "
    "reports; the CHM compiler's path.</dd>"
    "<dt>Report list display</dt><dd>How far the report list opens: collapsed, to groups, to reports or fully.</dd>"
    "</dl>";

// The %1 and %2 described here are the ones ExternalProgramArguments fills in. The line it inserts
// is 1-based although it receives a 0-based one, so line0 41 reaches the external program as 42.
// As with kProjectFormat, this text must not go through QString::arg, or the two codes would
// vanish from the explanation.
const char kPreferencesSource[] =
    "<p>Options &gt; Preferences, page Source code.</p>"
    "<dl>"
    "<dt>Double-clicking a line in a report</dt><dd>Does nothing, opens the source in the editor, in the Delphi "
    "IDE, or in an external program.</dd>"
    "<dt>External command</dt><dd>The program (Path) and its parameters (Command): %1 stands for the file, %2 "
    "for the line.</dd>"
    "<dt>Interact with these Delphi IDEs</dt><dd>The IDEs in which the plug-in that opens report lines is "
    "registered; \"Update registry\" writes the choice.</dd>"
    "</dl>";

// The backup named here is the editor's numbered copy of a source file in a folder; it is not the
// "~" copy of a report file that kProjectGeneral describes, so the two entries must not be merged.
// The initial state applies when a file is opened, and the File menu then changes it for one
// document.
const char kPreferencesEditor[] =
    "<p>Options &gt; Preferences, page Editor.</p>"
    "<dl>"
    "<dt>Backup to \"__history\" folder</dt><dd>Each save keeps a numbered copy beside the file.</dd>"
    "<dt>Initial document state</dt><dd>Files open read only, read only if outside the project folder (the "
    "folder of the project's main file), or writable; File &gt; Read Only changes one document.</dd>"
    "<dt>Ask to reload modified files</dt><dd>A file changed by another program is offered for reloading; the "
    "caret stays on its line.</dd>"
    "<dt>Tabs</dt><dd>Use tabs, their width, show them.</dd>"
    "<dt>Display</dt><dd>Highlight the caret's line, line numbers, line ends, whitespace, scroll bars only when "
    "needed, a caret bound to the text, auto indent, keep trailing blanks.</dd>"
    "<dt>Line wrap mode, Wrap ruler width, Show wrap ruler</dt><dd>No wrap, wrap at the ruler or at the "
    "window's edge; where the ruler stands.</dd>"
    "</dl>";

}  // namespace

// The table is built on the first call and kept until the program ends. It is const and never
// grows, so references and pointers to its entries stay valid between calls.
const std::vector<TDialogHelpPage>& DialogHelpPages() {
  // The order is by subject, not by number: project properties, then the list dialogs, then the
  // preferences, which is why 55 stands between 46 and 47. The context number appears twice in a
  // row, alone and inside the file name, and both must be changed together. A new page needs its
  // string above and a row here, with a context that no other row uses.
  static const std::vector<TDialogHelpPage> pages = {
      {45, "Dialog45.htm", "Project properties: General", kProjectGeneral},
      {46, "Dialog46.htm", "Project properties: Reports", kProjectReports},
      {55, "Dialog55.htm", "Project properties: Format", kProjectFormat},
      {47, "Dialog47.htm", "Project properties: Parser", kProjectParser},
      {48, "Dialog48.htm", "Project properties: Switches", kProjectSwitches},
      {53, "Dialog53.htm", "List dialogs and the new-project wizard", kListDialogs},
      {60, "Dialog60.htm", "Prefixes", kPrefixes},
      {61, "Dialog61.htm", "Properties to check", kPropertyChecks},
      {68, "Dialog68.htm", "Preferences: General", kPreferencesGeneral},
      {63, "Dialog63.htm", "Preferences: Source code", kPreferencesSource},
      {84, "Dialog84.htm", "Preferences: Editor", kPreferencesEditor},
  };
  return pages;
}

// Walks the table from the start and returns the first match: context 47 passes 45, 46 and 55 and
// yields the Parser page. With a context entered twice, the later row would never be found. The
// table is short and unsorted, so a plain loop fits where a binary search would fail. The caller
// gets a pointer into the shared table and must not delete it.
const TDialogHelpPage* DialogHelpPageOf(int context) {
  for (const TDialogHelpPage& page : DialogHelpPages())
    if (page.context == context) return &page;
  // A context without a page, such as 54, ends here, so callers have to test the result before
  // using it.
  return nullptr;
}

}  // namespace gui
