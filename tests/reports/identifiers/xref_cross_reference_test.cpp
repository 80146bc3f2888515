// The Brief cross-reference and Cross-reference reports on a small project:
// their entry lines, the codes and keywords of reference kinds, the line
// lookups, and the links of their HTML pages.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/reports/expected_findings.h"
#include "foundation/text_file.h"
#include "reports/identifiers/brief_cross_reference_report.h"
#include "reports/identifiers/cross_reference_report.h"
#include "reports/framework/html_writer.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

constexpr int kBrief = 29;
constexpr int kFull = 30;
constexpr int kStrong = 3, kReduction = 7, kHierarchy = 42;

std::vector<std::string> Lines(const std::string& bytes) { return foundation::SplitLines(bytes); }

// The lines after the first one that starts with heading, up to the next empty line.
std::vector<std::string> EntryAfter(const std::string& bytes, const std::string& heading) {
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<std::string> entry;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(heading, 0) != 0) continue;
    for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j) entry.push_back(lines[j]);
    break;
  }
  return entry;
}

// The place lines of every entry whose heading starts with heading, in order.
std::vector<std::vector<std::string>> EntriesAfter(const std::string& bytes, const std::string& heading) {
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<std::vector<std::string>> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(heading, 0) != 0) continue;
    std::vector<std::string>& entry = entries.emplace_back();
    for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j) entry.push_back(lines[j]);
  }
  return entries;
}

std::string Pad(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// The entries write escaped text and rows into their bytes themselves: what
// they append must be what the HTML writer gives, after what is there.
TEST(CrossReference, HtmlPiecesAreTheHtmlWritersOwn) {
  using namespace std::string_literals;
  const std::string kTexts[] = {"", "Unit1\\TForm1\\Save (12)", "TList<T>", "a&b \"c\" <d>", "cut\0here<"s, "<&>\""};
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    std::string escaped = "pre";
    reports::AppendHtmlEscaped(escaped, text);
    EXPECT_EQ("pre" + reports::framework::HtmlEscape(text), escaped);
    for (const std::string& other : kTexts) {
      std::string row = "pre<tr>";
      reports::AppendHtmlCell(row, "idname", text);
      reports::AppendHtmlCell(row, "", other);
      reports::AppendHtmlCell(row, "idloc", other);
      row += "</tr>";
      EXPECT_EQ("pre" + reports::framework::HtmlTableRow({text, other, other}, {"idname", "", "idloc"}, {}, {}, {}, 0,
                                                          false, false, true),
                row);
    }
    for (std::string_view font_class : {"", "idloc"}) {
      for (int columns : {2, 3, 12}) {
        std::string row = "pre";
        reports::AppendHtmlColspanRow(row, text, font_class, columns);
        EXPECT_EQ("pre" + reports::framework::HtmlTableRowColspan(text, font_class, columns, 0, true), row);
      }
    }
  }
}

TEST(CrossReference, BriefEntriesGroupCodesByFile) {
  TReportFixture run("xref", "XRef.dpr");
  run.Kinds({kBrief}).Format(0).Run();
  const std::string text = run.ReportBytes(kBrief);
  // The read, the set and the var argument of X.
  EXPECT_EQ(std::vector<std::string>{"  " + Pad("U1", 20) + "   8r 12s 13v"}, EntryAfter(text, "X : Integer"));
  const std::vector<std::string> p = EntryAfter(text, "P   ");
  ASSERT_EQ(1u, p.size());
  EXPECT_EQ("  " + Pad("U1", 20) + "   6i 13r", p[0]);
  // Lines of an include file form a group of their own, under its name.
  const std::vector<std::string> total = EntryAfter(text, "Total : Integer");
  ASSERT_EQ(3u, total.size()) << text;
  EXPECT_EQ("  " + Pad("Part.inc", 20) + "   3r 3s", total[0]);
  EXPECT_EQ("  " + Pad("U2", 20) + "   13s", total[1]);
  EXPECT_EQ("  " + Pad("XRef", 20) + "   39r 39s", total[2]);
  // 61 codes of one variable: a line breaks before it would pass 76
  // characters; continuation lines start with 25 blanks.
  const std::vector<std::string> hits = EntryAfter(text, "Hits : Integer");
  ASSERT_GT(hits.size(), 2u);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(hits[i]);
    EXPECT_LE(hits[i].size(), 77u);
    if (i > 0) {
      EXPECT_EQ(std::string(25, ' '), hits[i].substr(0, 25));
      EXPECT_NE(' ', hits[i][25]);
    }
  }
  EXPECT_NE(std::string::npos, text.find("Abbreviations: c=Created co=ConstParam f=Freed i=Implemented o=OutParam"));
}

TEST(CrossReference, FullEntriesListEveryPlace) {
  TReportFixture run("xref", "XRef.dpr");
  run.Kinds({kFull}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const std::vector<std::string> x = EntryAfter(text, "X : Integer");
  const std::vector<std::string> expected_x = {"  dec  U1 (3)", "  ref  U1\\P (8)", "  set  U1\\Q (12)",
                                               "  var  U1\\Q (13)"};
  EXPECT_EQ(expected_x, x) << text;
  const std::vector<std::string> p = EntryAfter(text, "P   ");
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ("  imp  U1 (6)", p[1]);
  // The include file's lines are named by their file and their own line.
  const std::vector<std::string> total = EntryAfter(text, "Total : Integer");
  EXPECT_NE(total.end(), std::find(total.begin(), total.end(), "  ref  U2\\Bump (3)")) << text;
}

// TPair<T, U> and TPair<T> share a name but not their numbers of type
// parameters: each is found where it is written with its own number, its
// members are its own, and TPair<T> descends from TPair<T, U>. A constant
// of an include file that two units include is one entry.
TEST(CrossReference, GenericTypesOfOneNameAndIncludeFileConstants) {
  TReportFixture run("xref_arity", "Arity.dpr");
  run.Kinds({kFull, kStrong, kReduction, kHierarchy}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const std::vector<std::string> two = {"  dec  Pairs (8)", "  ref  Pairs (18)", "  ref  Arity (8)",
                                        "  ref  Arity\\Arity (12)"};
  EXPECT_EQ(two, EntryAfter(text, "TPair<T,U> = Class")) << text;
  const std::vector<std::string> one = {"  dec  Pairs (18)", "  ref  Arity (9)", "  ref  Arity\\Arity (13)"};
  EXPECT_EQ(one, EntryAfter(text, "TPair<T> = Class")) << text;
  const std::vector<std::string> first = {"  dec  Pairs\\TPair<T,U> (10)", "  set  Pairs\\TPair<T,U>\\Create (32)",
                                          "  ref  Pairs\\TPair<T,U>\\First (38)"};
  EXPECT_EQ(first, EntryAfter(text, "FFirst : T")) << text;
  const std::vector<std::string> size = {"  dec  Sizes.inc (2)", "  ref  Other\\Kilos (13)", "  ref  Arity\\Arity (14)"};
  EXPECT_EQ(size, EntryAfter(text, "SIZE_KB ")) << text;
  // The methods of both generics, each with its declaration, its body and
  // its calls: through an instance (P.First), through a descendant's
  // instance (Q.First) and by inherited. Named without parentheses as
  // WriteLn's arguments they are called (their results, T seen as Integer
  // or string, are no routines): read, not handed on.
  struct Method {
    const char* heading;
    std::vector<std::vector<std::string>> entries;
  };
  const Method kMethods[] = {
      {"Create   ",
       {{"  dec  Pairs\\TPair<T,U> (13)", "  imp  Pairs (30)", "  ref  Pairs\\TPair<T>\\Create (48)",
         "  ref  Arity\\Arity (12)"},
        {"  dec  Pairs\\TPair<T> (22)", "  imp  Pairs (46)", "  ref  Arity\\Arity (13)"}}},
      {"First   ", {{"  dec  Pairs\\TPair<T,U> (14)", "  imp  Pairs (36)", "  ref  Arity\\Arity (14)",
                      "  ref  Arity\\Arity (14)"}}},
      {"Second   ", {{"  dec  Pairs\\TPair<T,U> (15)", "  imp  Pairs (41)", "  ref  Arity\\Arity (14)"}}},
      {"Count   ", {{"  dec  Pairs\\TPair<T> (23)", "  imp  Pairs (52)", "  ref  Arity\\Arity (14)"}}},
  };
  for (const Method& m : kMethods) EXPECT_EQ(m.entries, EntriesAfter(text, m.heading)) << m.heading << text;
  const std::string tree = run.ReportBytes(kHierarchy);
  EXPECT_NE(std::string::npos, tree.find("TPair<T,U> in Pairs (8)\r\n  TPair<T> in Pairs (18)\r\n")) << tree;
  // Nothing is never used, and the include file's copies are one declaration.
  EXPECT_EQ(0, run.Hits(kReduction, 1));
  EXPECT_EQ(0, run.Hits(kStrong, 2));
}

// Uses that no statement makes are places: the types of a procedural
// type's parameters, the constants of property specifiers' values, and a
// republished property's uses, which are the inherited property's too.
TEST(CrossReference, UsesInDeclarations) {
  TReportFixture run("reduction_implicit_uses", "Main.dpr");
  run.Kinds({kFull}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const struct {
    const char* heading;
    std::vector<std::string> places;
  } kEntries[] = {
      {"TTicks = Integer", {"  dec  Shapes (9)", "  ref  Shapes (15)"}},
      {"TSpan = Word", {"  dec  Shapes (11)", "  ref  Shapes (17)"}},
      {"cDefWidth ", {"  dec  Shapes (21)", "  ref  Shapes (40)"}},
      {"cStoreIt ", {"  dec  Shapes (24)", "  ref  Shapes (40)"}},
      {"sdTop : TSide", {"  dec  Shapes (13)", "  ref  Shapes (43)"}},
  };
  for (const auto& e : kEntries) EXPECT_EQ(e.places, EntryAfter(text, e.heading)) << e.heading << text;
  const std::vector<std::vector<std::string>> on_dbl = {
      {"  dec  Shapes\\TBase (36)", "  set  Main\\Main (22)", "  ref  Main\\Main (23)"},
      {"  dec  Shapes\\TChild (48)", "  set  Main\\Main (22)", "  ref  Main\\Main (23)"}};
  EXPECT_EQ(on_dbl, EntriesAfter(text, "OnDbl : TEvent")) << text;
}

// The methods of a generic type are listed like those of a plain one: in
// both cross-references, the identifiers and the class index.
TEST(CrossReference, MethodsOfGenericTypes) {
  constexpr int kIdentifiers = 17, kClassIndex = 40;
  TReportFixture run("xref_arity", "Fx.dpr");
  run.Kinds({kBrief, kFull, kIdentifiers, kClassIndex, kReduction}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const std::vector<std::string> conv = {"  dec  Fx.dpr\\TBox<T,U> (7)", "  imp  Fx (22)",
                                         "  ref  Fx\\TBox<T,U>\\Create (30)", "  ref  Fx\\TBox<T,U>\\Get (35)"};
  EXPECT_EQ(conv, EntryAfter(text, "Conv   ")) << text;
  const std::vector<std::string> create = {"  dec  Fx.dpr\\TBox<T,U> (9)", "  imp  Fx (27)",
                                           "  ref  Fx\\TBox<T>\\Create (41)", "  ref  Fx\\Fx (53)"};
  EXPECT_EQ(create, EntryAfter(text, "Create   ")) << text;
  // B.Get calls the generic's Get, as TPlain's P.Get calls TPlain's.
  const std::vector<std::vector<std::string>> get = {
      {"  dec  Fx.dpr\\TBox<T,U> (10)", "  imp  Fx (33)", "  ref  Fx\\Fx (54)"},
      {"  dec  Fx.dpr\\TPlain (19)", "  imp  Fx (44)", "  ref  Fx\\Fx (56)"}};
  EXPECT_EQ(get, EntriesAfter(text, "Get   ")) << text;
  const std::string brief = run.ReportBytes(kBrief);
  EXPECT_EQ(std::vector<std::string>{"  " + Pad("Fx", 20) + "   22i 30r 35r"}, EntryAfter(brief, "Conv   "))
      << brief;
  const std::string identifiers = run.ReportBytes(kIdentifiers);
  for (const char* line : {"Conv                           Func, Method            Fx.dpr\\TBox<T,U> (7)",
                           "Create                         Constructor             Fx.dpr\\TBox<T> (15)",
                           "Get                            Func, Method            Fx.dpr\\TBox<T,U> (10)"})
    EXPECT_NE(std::string::npos, identifiers.find(line)) << line << identifiers;
  const std::string index = run.ReportBytes(kClassIndex);
  EXPECT_NE(std::string::npos, index.find(" Conv    Function    Private          Static    TBox<T,U> -        Fx.dpr (7)"))
      << index;
  // Only TBox<T> itself is never used: its constructor overrides one that is.
  EXPECT_EQ(1, run.Hits(kReduction, 1));
}

// Through a class reference a constructor its class inherits is bound when
// compiled (TNode.Create is read, no other Create is), a virtual one
// reaches its overrides; "Create;" and Keep(TDict.Create) call the
// parameterless overloads. TStore's and TBranch's constructors get none.
TEST(CrossReference, ConstructorsCalledThroughClassReferences) {
  TReportFixture run("reduction_constructors", "Main.dpr");
  run.Kinds({kBrief}).Format(0).Run();
  const std::string brief = run.ReportBytes(kBrief);
  auto places = [](const char* codes) { return std::vector<std::string>{"  " + Pad("Main", 20) + "   " + codes}; };
  const std::vector<std::vector<std::string>> expected = {
      places("87i 94r 149r"),    // TNode
      places("102i 109r 154rc"),  // TPlugin
      places("107i 154rc"),       // TAudioPlugin
      places("117i 125r"),        // TRegistry, parameterless
      places("123i 172r"),        // TRegistry(const AName: string)
      places("129i 174r 175r"),   // TDict, parameterless
  };
  EXPECT_EQ(expected, EntriesAfter(brief, "Create   ")) << brief;
}

// Each way of calling a generic's method reaches the generic's own element,
// so none of them is never used.
TEST(CrossReference, CallsOfMethodsOfGenericTypes) {
  TReportFixture run("xref_arity", "Calls.dpr");
  run.Kinds({kFull, kReduction}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  struct Case {
    const char* heading;
    std::vector<std::string> places;
  };
  const Case kCases[] = {
      {"Twice   ", {"  dec  Calls.dpr\\TBox<T> (14)", "  imp  Calls (51)", "  ref  Calls\\Calls (94)"}},
      {"Show   ", {"  dec  Calls.dpr\\TBox<T> (15)", "  imp  Calls (56)", "  ref  Calls\\Calls (97)"}},
      {"Make   ", {"  dec  Calls.dpr\\TBox<T> (16)", "  imp  Calls (60)", "  ref  Calls\\Calls (90)"}},
      {"Map<R>   ", {"  dec  Calls.dpr\\TBox<T> (17)", "  imp  Calls (65)", "  ref  Calls\\Calls (99)"}},
      {"GetVal   ", {"  dec  Calls.dpr\\TBox<T> (10)", "  imp  Calls (41)", "  ref  Calls (18)"}},
      {"ToText   ", {"  dec  Calls.dpr\\TPair<K,V> (29)", "  imp  Calls (75)", "  ref  Calls\\Calls (98)"}},
      {"Create   ",
       {"  dec  Calls.dpr\\TBox<T> (13)", "  imp  Calls (36)", "  ref  Calls\\TBox<T>\\Make (62)",
        "  ref  Calls\\Calls (96)", "  ref  Calls\\Calls (100)"}},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.places, EntryAfter(text, c.heading)) << c.heading << text;
  EXPECT_EQ(0, run.Hits(kReduction, 1)) << run.ReportBytes(kReduction);
}

// A call that a plain overload takes is that overload's alone, not also
// the generic one's whose type argument would be inferred; the generic one
// has the calls that name their type argument or that no other takes.
TEST(CrossReference, CallsOfAPlainAndAGenericOverload) {
  TReportFixture run("xref_generic_overloads", "Main.dpr");
  run.Kinds({kFull}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const std::vector<std::vector<std::string>> plain = {
      {"  dec  Main.dpr\\Check (8)", "  imp  Main (13)", "  ref  Main\\Main (35)", "  ref  Main\\Main (36)"},
      {"  dec  Main.dpr\\Check (9)", "  imp  Main (19)", "  ref  Main\\Main (37)"}};
  EXPECT_EQ(plain, EntriesAfter(text, "AreEqual   ")) << text;
  const std::vector<std::string> generic = {"  dec  Main.dpr\\Check (10)", "  imp  Main (25)",
                                            "  ref  Main\\Main (38)", "  ref  Main\\Main (40)"};
  EXPECT_EQ(generic, EntryAfter(text, "AreEqual<T>   ")) << text;
}

TEST(CrossReference, NoReferencedIdentifierWritesOnlyTheNoneLine) {
  for (int kind : {kBrief, kFull}) {
    SCOPED_TRACE(kind);
    TReportFixture run("xref_empty", "Empty.dpr");
    run.Kinds({kind}).Format(0).Run();
    const std::string text = run.ReportBytes(kind);
    EXPECT_NE(std::string::npos, text.find("\r\n            (none)\r\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("Abbreviations")) << text;
  }
}

TEST(CrossReference, KindsOfReferences) {
  using R = source::TCodeReferenceKind;
  struct Case {
    source::TCodeReferenceKinds kinds;
    const char* letter;
    const char* keyword;
  };
  const Case kCases[] = {
      {{R::kRead}, "r", "ref"},
      {{R::kSet}, "s", "set"},
      {{R::kRead, R::kViaClassReference}, "rc", "rcr"},
      {{R::kSet, R::kViaClassReference}, "sc", "scr"},
      {{R::kSet, R::kCreate}, "c", "cre"},
      {{R::kRead, R::kFree}, "f", "fre"},
      {{R::kVarArgument, R::kRead, R::kSet}, "v", "var"},
      {{R::kOutArgument, R::kSet}, "o", "out"},
      {{R::kUnknownParamArgument, R::kRead}, "u", "unk"},
      // A const argument that is read: "co" first in the brief report, the read first in the full one.
      {{R::kConstArgument, R::kRead}, "co", "ref"},
      {{R::kConstArgument}, "co", "con"},
      // Read and created: no brief code; created in the full report.
      {{R::kRead, R::kCreate}, "", "cre"},
      // None of the listed kinds: no brief code, "set" in the full report.
      {{R::kLoopVariable}, "", "set"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(c.letter, reports::CrossRefKindLetter(reports::BriefCrossRefKind(c.kinds)));
    EXPECT_EQ(c.keyword, reports::CrossRefKeyword(c.kinds));
  }
}

// An argument of a routine the run does not know: a name passed whole is
// "unk" (a variable, a field passed whole, a record whose field is passed);
// a name that is an operand of the argument's expression is read.
TEST(CrossReference, OperandsOfUnknownArgumentsAreRead) {
  TReportFixture run("warnings_operands", "Main.dpr");
  run.Kinds({kFull}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const struct {
    const char* heading;
    std::vector<std::string> places;
  } kCases[] = {
      {"Path : ", {"  dec  Main.dpr\\Operands (26)", "  set  Main\\Operands (37)", "  ref  Main\\Operands (38)"}},
      {"Base : ", {"  dec  Main.dpr\\Operands (27)", "  ref  Main\\Operands (39)"}},
      {"Scale : ", {"  dec  Main.dpr\\Operands (28)", "  set  Main\\Operands (40)", "  ref  Main\\Operands (41)",
                    "  ref  Main\\Operands (42)", "  ref  Main\\Operands (57)", "  ref  Main\\Operands (59)",
                    "  ref  Main\\Operands (59)", "  ref  Main\\Operands (60)"}},
      {"Flag : ", {"  dec  Main.dpr\\Operands (35)", "  set  Main\\Operands (57)", "  ref  Main\\Operands (58)",
                   "  ref  Main\\Operands (59)", "  ref  Main\\Operands (60)"}},
      {"Items : ", {"  dec  Main.dpr\\Operands (30)", "  unk  Main\\Operands (46)", "  ref  Main\\Operands (47)"}},
      {"Code : ", {"  dec  Main.dpr\\TResponse (12)", "  unk  Main\\Operands (44)"}},
      {"Pair : ", {"  dec  Main.dpr\\Operands (34)", "  ref  Main\\Operands (54)", "  unk  Main\\Operands (55)",
                   "  ref  Main\\Operands (56)"}},
      {"Count : ", {"  dec  Main.dpr\\Step (64)", "  ref  Main\\Step (66)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(c.places, EntryAfter(text, c.heading)) << text;
  }
}

// Through a member inside an argument of a routine the run does not know:
// a variable reached for a property or a method, or one of a type never
// seen, is read; one whose field is handed over, or handed whole to a member
// call of a type never seen, is "unk". So through an item: one reached
// through a reference is read, a static array's item is a part handed over.
TEST(CrossReference, MembersOfUnknownArgumentsAreRead) {
  TReportFixture run("warnings_member_arguments", "Main.dpr");
  run.Kinds({kFull}).Format(0).Run();
  const std::string text = run.ReportBytes(kFull);
  const struct {
    const char* heading;
    std::vector<std::string> places;
  } kCases[] = {
      {"Tup : ", {"  dec  Main.dpr\\Members (61)", "  set  Main\\Members (72)", "  ref  Main\\Members (73)"}},
      {"Boxed : TValue                 Variable",
       {"  dec  Main.dpr\\Members (59)", "  set  Main\\Members (68)", "  ref  Main\\Members (69)",
        "  ref  Main\\Members (70)"}},
      {"Boxed : TValue                 Parameter", {"  dec  Main.dpr\\Params (90)", "  ref  Main\\Params (93)"}},
      {"Plain : TPlain                 Parameter", {"  dec  Main.dpr\\Params (90)", "  ref  Main\\Params (92)"}},
      {"Nested : ", {"  dec  Main.dpr\\Members (64)", "  set  Main\\Members (78)", "  ref  Main\\Members (79)"}},
      {"Through : ", {"  dec  Main.dpr\\Members (65)", "  set  Main\\Members (80)", "  ref  Main\\Members (81)"}},
      {"Part : TOuter                  Variable",
       {"  dec  Main.dpr\\Members (66)", "  set  Main\\Members (82)", "  unk  Main\\Members (83)"}},
      {"Got : ", {"  dec  Main.dpr\\Members (60)", "  unk  Main\\Members (70)", "  unk  Main\\Members (71)"}},
      // Through an item: Arr[I].Value, List[I].Count and Dyn[I].Left read;
      // Field[I].Left and Whole[I] hand over a part of a static array.
      {"Arr : TPlains                  Variable",
       {"  dec  Main.dpr\\Chains (167)", "  set  Main\\Chains (182)", "  ref  Main\\Chains (195)"}},
      {"List : THolders                Variable",
       {"  dec  Main.dpr\\Chains (169)", "  set  Main\\Chains (184)", "  ref  Main\\Chains (197)"}},
      {"Dyn : Array (dynamic)          Variable",
       {"  dec  Main.dpr\\Chains (173)", "  var  Main\\Chains (188)", "  ref  Main\\Chains (201)"}},
      {"Field : TOuters                Variable",
       {"  dec  Main.dpr\\Chains (177)", "  set  Main\\Chains (192)", "  unk  Main\\Chains (206)"}},
      {"Whole : TOuters                Parameter",
       {"  dec  Main.dpr\\ItemParams (220)", "  unk  Main\\ItemParams (224)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(c.places, EntryAfter(text, c.heading)) << text;
  }
}

TEST(CrossReference, LineLookups) {
  const reports::TCompactCrossRefReport lookup(reports::framework::TReportFormat::kText);
  const std::string group = "  U1                     8r 12s 13v 12co";
  struct Case {
    int column;
    int line;
  };
  const Case kCases[] = {{26, 7}, {29, 11}, {33, 12}, {38, 11}, {3, -1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(c.line, lookup.FindSourceLineAt(group, c.column));
  }
  EXPECT_EQ(4, lookup.FindSourceLine("5r"));
  EXPECT_EQ(11, lookup.FindSourceLine("12c"));
  EXPECT_EQ(2, lookup.FindSourceLine("  dec  U1 (3)"));
  EXPECT_EQ("U1", lookup.FindIdentifierName(group, 3));
  EXPECT_EQ("", lookup.FindIdentifierName("                         8r 12s", 26));
}

// The HTML entries are the tables the text shows, with no anchors and no
// links of their own: a heading's type is plain text in the name cell.
TEST(CrossReference, HtmlHasNoEntryAnchorsOrLinks) {
  for (int kind : {kBrief, kFull}) {
    SCOPED_TRACE(kind);
    TReportFixture run("xref", "XRef.dpr");
    run.Kinds({kind}).Format(1).Run();
    const std::string html = run.ReportBytes(kind);
    EXPECT_EQ(std::string::npos, html.find("<a name=\"E")) << html;
    EXPECT_EQ(std::string::npos, html.find("href=\"#E")) << html;
    EXPECT_NE(std::string::npos, html.find("<td class=\"IdN\">Shape : TShape</td>")) << html;
  }
}

// The two reports share one sorted entry list that the first of them to
// run makes: each writes the same bytes alone as with the other, whichever
// made the list and on however many threads (the HTML anchors and the name
// column come with the list).
TEST(CrossReference, SharedEntriesWriteWhatEachMakesAlone) {
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    std::string alone[2];
    for (int k = 0; k < 2; ++k) {
      TReportFixture run("xref", "XRef.dpr");
      run.Kinds({k == 0 ? kBrief : kFull}).Format(format).Threads(1).Run();
      alone[k] = run.PortableReport(k == 0 ? kBrief : kFull);
    }
    for (int threads : {1, 2, 4}) {
      SCOPED_TRACE(threads);
      TReportFixture run("xref", "XRef.dpr");
      run.Kinds({kBrief, kFull}).Format(format).Threads(threads).Run();
      EXPECT_EQ(alone[0], run.PortableReport(kBrief));
      EXPECT_EQ(alone[1], run.PortableReport(kFull));
    }
  }
}

// A program of many variables, each set and read once: entries enough for
// a page of a few thousand rows.
void WriteManyVariables(test_support::TempDir& dir, int count) {
  std::string declared, used;
  for (int i = 0; i < count; ++i) {
    const std::string name = "V" + std::to_string(10000 + i);
    declared += "  " + name + ": Integer;\n";
    used += "  " + name + " := 1;\n  if " + name + " > 0 then Exit;\n";
  }
  dir.Write("Many.dpr", "program Many;\nvar\n" + declared + "begin\n" + used + "end.\n");
}

// The tables of the report's section, each as the rows between its tags,
// and whether it stands in a part block of its own.
struct TTablePart {
  std::vector<std::string> Rows;
  bool InBlock = false;
};

std::vector<TTablePart> SectionTables(const std::string& html, const std::string& heading) {
  const std::size_t begin = html.find(heading), end = html.rfind("</table>");
  std::vector<TTablePart> parts;
  if (begin == std::string::npos || end == std::string::npos || end < begin) return parts;
  for (const std::string& line : Lines(html.substr(begin, end - begin))) {
    if (line.find("<table") != std::string::npos)
      parts.push_back({{}, line.rfind("<div style=\"content-visibility: auto;", 0) == 0});
    else if (!parts.empty() && line.rfind("<tr>", 0) == 0)
      parts.back().Rows.push_back(line);
  }
  return parts;
}

// A long table costs a browser half a minute and gigabytes when it is one
// table: it comes in parts of whole entries, after the first each in a
// block the browser lays out only in view, and together they hold every
// entry once, in order.
TEST(CrossReference, LongHtmlTablesComeInPartsOfWholeEntries) {
  constexpr int kVariables = 500;
  test_support::TempDir dir;
  WriteManyVariables(dir, kVariables);
  const std::size_t part_rows = reports::framework::THtmlTableParts::kPartRows;
  struct Case {
    int kind;
    const char* heading;
  };
  for (const Case& c : {Case{kBrief, "Brief Cross-reference:"}, Case{kFull, "Cross-reference:</font>"}}) {
    SCOPED_TRACE(c.heading);
    TReportFixture run("xref", "Many.dpr");
    run.InFolder(dir.Path()).Kinds({c.kind}).Format(1).Run();
    const std::string html = run.ReportBytes(c.kind);
    const std::vector<TTablePart> parts = SectionTables(html, c.heading);
    ASSERT_GE(parts.size(), 2u) << html.substr(0, 4000);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(i);
      const TTablePart& part = parts[i];
      EXPECT_EQ(i > 0, part.InBlock);
      ASSERT_FALSE(part.Rows.empty());
      // A part starts with an entry's heading row and ends with its blank row.
      EXPECT_EQ(0u, part.Rows.front().find("<tr><td class=\"IdN\">")) << part.Rows.front();
      EXPECT_NE(std::string::npos, part.Rows.back().find("&nbsp;")) << part.Rows.back();
      if (i + 1 < parts.size()) {
        EXPECT_GE(part.Rows.size(), part_rows);
        EXPECT_LT(part.Rows.size(), part_rows + 10);  // at most one entry more
      }
      for (const std::string& row : part.Rows)
        if (row.find("class=\"IdN\">V") != std::string::npos) names.push_back(row.substr(row.find(">V") + 1, 6));
    }
    ASSERT_EQ(static_cast<std::size_t>(kVariables), names.size());
    for (int i = 0; i < kVariables; ++i) EXPECT_EQ("V" + std::to_string(10000 + i), names[static_cast<std::size_t>(i)]);
  }
}

}  // namespace
}  // namespace reports_test
