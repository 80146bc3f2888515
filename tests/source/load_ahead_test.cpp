// Units loaded ahead on worker threads: the work queue, and the parse of
// small projects with one load thread and with several, whose every
// observable result must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/path_utils.h"
#include "source/keywords.h"
#include "source/source_module_list.h"
#include "source/tokenizer.h"
#include "source/work_queue.h"
#include "source_fixture.h"

namespace source {
namespace {

using source_test::SearchIn;
using source_test::TempDir;

TEST(WorkQueue, ClaimTakesBackATaskNoWorkerStartedAndWaitsForOneRunning) {
  // The tasks capture these flags by reference, so the flags are declared outside the block and
  // outlive the queue.
  std::atomic<bool> release{false}, first_started{false}, second_ran{false};
  {
    // A single worker makes the outcome certain: while first spins on release, nothing can start
    // second.
    TWorkQueue queue(1);
    auto first = queue.Post([&] {
      first_started = true;
      while (!release) std::this_thread::yield();
    });
    auto second = queue.Post([&] { second_ran = true; });
    while (!first_started) std::this_thread::yield();
    EXPECT_FALSE(queue.Claim(second));  // the one worker is busy: second is the caller's now
    EXPECT_FALSE(queue.Claim(second));  // and stays so
    // This has to come before the claim of first. Claim waits for a running task, and first runs
    // until release is set, so the other order would hang.
    release = true;
    EXPECT_TRUE(queue.Claim(first));
    EXPECT_EQ(nullptr, first->Error());
  }
  // Read after the queue is destroyed, which shows that a task taken back is not run during the
  // shutdown either.
  EXPECT_FALSE(second_ran);
  EXPECT_EQ(0, TWorkQueue::LiveWorkerCount());
}

TEST(WorkQueue, AnExceptionStaysWithItsTaskAndTheWorkerGoesOn) {
  TWorkQueue queue(1);
  std::atomic<bool> started{false};
  auto failing = queue.Post([&] {
    started = true;
    throw std::runtime_error("Include file \"x.inc\" not found");
  });
  std::atomic<int> after{0};
  // Posted behind the failing task on the same single worker, so it can run there only if the
  // worker survives the exception.
  auto next = queue.Post([&] { ++after; });
  while (!started) std::this_thread::yield();
  // The wait for started makes this claim certain to return true. Without it the worker might not
  // have begun, and Claim would hand the task back unrun, with no error to look at.
  ASSERT_TRUE(queue.Claim(failing));
  ASSERT_NE(nullptr, failing->Error());
  try {
    // The stored exception is raised again here, on the claiming thread, with its type and message
    // intact.
    std::rethrow_exception(failing->Error());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("Include file \"x.inc\" not found", e.what());
  }
  // Either answer is right, depending on whether the worker got to next first. True means the task
  // has finished, so the counter must be 1; false means it was taken back, and there is nothing to
  // check.
  if (queue.Claim(next)) {
    EXPECT_EQ(1, after.load());
  }
}

TEST(WorkQueue, NoWorkerOutlivesTheQueue) {
  std::atomic<bool> release{false}, started{false}, finished{false};
  std::atomic<int> others_started{0}, others_finished{0};
  auto queue = std::make_unique<TWorkQueue>(3);
  // The returned handle is dropped on purpose: a posted task must run without its poster holding
  // on to it.
  queue->Post([&] {
    started = true;
    while (!release) std::this_thread::yield();
    finished = true;
  });
  // Twenty short tasks for the two workers left over, so that the shutdown may meet tasks that are
  // finished, running or still waiting.
  for (int i = 0; i < 20; ++i)
    queue->Post([&] {
      ++others_started;
      ++others_finished;
    });
  while (!started) std::this_thread::yield();
  EXPECT_GE(TWorkQueue::LiveWorkerCount(), 1);
  // The queue is destroyed on another thread because its end waits for the spinning task, which in
  // turn waits for release. Resetting it here before setting release would block for good.
  std::thread end([&] { queue.reset(); });
  release = true;
  end.join();
  // Whatever had started ran to its end before the queue was gone.
  EXPECT_TRUE(finished);
  // Compares started with finished, not with 20: tasks still waiting when the queue ends may be
  // dropped, but one that has begun must not be cut off.
  EXPECT_EQ(others_started.load(), others_finished.load());
  EXPECT_EQ(0, TWorkQueue::LiveWorkerCount());
}

// Reads headings and uses clauses only, and logs every call.
class LoggingParser : public IModuleParser {
 public:
  // Both references are kept, so the module and the factory's log must outlive the parser.
  LoggingParser(TSourceModule& m, std::vector<std::string>& log) : m_(m), log_(log) {}
  // Called in two ways. With interface_scan it fills IntfUses from the first uses clause before
  // implementation; without it, it passes over everything up to implementation and fills ImplUses
  // from the clause after that. Either way it stops after one clause.
  void ParseHeader(std::string_view stream, bool interface_scan, bool, bool) override {
    log_.push_back(m_.GetName() + (interface_scan ? ":header" : ":implheader"));
    TUTF8Tokenizer t;
    t.Reset(stream);
    bool in_implementation = false;
    for (TToken tok = t.Next(); tok.Kind != TLexKind::kEof; tok = t.Next()) {
      if (tok.Keyword == kw::kImplementation) {
        // Without this return, a unit with no uses clause in its interface would have its
        // implementation's units entered as interface units.
        if (interface_scan) return;
        in_implementation = true;
      }
      if (tok.Keyword != kw::kUses || (!interface_scan && !in_implementation)) continue;
      TUsesClause& units = interface_scan ? m_.IntfUses : m_.ImplUses;
      std::vector<int>& status = interface_scan ? m_.IntfUsesStatus : m_.ImplUsesStatus;
      std::string last;  // the unit an "in 'file'" names
      // The list ends at the first token that is no name, comma or string, normally the semicolon.
      // For "A in 'x/A.pas', B" the steps are: add A, skip in, register the file for A, skip the
      // comma, add B.
      for (tok = t.Next(); tok.Kind == TLexKind::kIdentifier || tok.Kind == TLexKind::kComma ||
                           tok.Kind == TLexKind::kString;
           tok = t.Next()) {
        if (tok.Kind == TLexKind::kString) {
          // The token still has its quotes: 'x/A.pas' is 9 characters long, and substr(1, 7)
          // leaves x/A.pas. The path is taken relative to the folder of the unit that names it,
          // not the project's folder.
          AddExplicitUnitFile(last, tok.Text.substr(1, tok.Text.size() - 2),
                              foundation::ExtractFileDir(m_.GetSourceFileName(0)));
          continue;
        }
        if (tok.Kind != TLexKind::kIdentifier || tok.Keyword == kw::kIn) continue;
        last = std::string(tok.Text);
        units.Add(tok.Text, tok.Line);
        // The status list runs parallel to the clause, one entry for each unit added, so the two
        // must grow together.
        status.push_back(0);
      }
      return;
    }
  }
  void ParseInterfacePart(std::string_view) override { log_.push_back(m_.GetName() + ":interface"); }
  void ParseImplementationPart(std::string_view) override { log_.push_back(m_.GetName() + ":implementation"); }
  void FreeStatementBuffer() override {}
  int32_t GetImplementationLine() const override { return -1; }
  // The start of the text and its number of line breaks go into the log, so a form text that
  // differs in either between runs shows up in the comparison.
  void ParseFormFile(std::string_view text) override {
    log_.push_back(m_.GetName() + ":form " + std::string(text.substr(0, 40)) + " ... " +
                   std::to_string(std::count(text.begin(), text.end(), '\n')) + " lines");
  }

 private:
  TSourceModule& m_;
  std::vector<std::string>& log_;
};

class LoggingFactory : public IParserFactory {
 public:
  std::unique_ptr<IModuleParser> CreateParser(TSourceModule& module) override {
    return std::make_unique<LoggingParser>(module, log);
  }
  // All parsers of a run append here, so the order of entries is the order of the parser calls.
  // Nothing locks it: the calls have to come one at a time, whatever number of load threads is
  // set.
  std::vector<std::string> log;
};

// Everything a run shows of its loading, as one text.
struct TRunResult {
  std::string text;
  // Kept apart from text because they depend on thread timing and would make equal runs compare as
  // different.
  int taken_ahead = 0, loaded_again = 0;
};

// Loads and parses the project at main_file with the given load threads;
// the progress callback raises on its call number stop_at (0: never).
TRunResult LoadProject(const std::string& main_file, int threads, bool break_on_missing_include, int stop_at) {
  // Found paths and explicit unit files are kept outside the module list. Left over from the run
  // before, they could hide a difference in how this run searches.
  ClearUnitPathCache();
  ClearExplicitUnitFiles();
  auto redundant_defines = std::make_shared<TStringLocArray>();
  auto redundant_ifdefs = std::make_shared<TStringLocArray>();
  auto defined = foundation::TAutoStringList::Create(), undefined = foundation::TAutoStringList::Create(),
       true_conditions = foundation::TAutoStringList::Create(),
       false_conditions = foundation::TAutoStringList::Create();
  TDirectiveHandler handler("PROJECTDEF", redundant_defines, redundant_ifdefs, defined, undefined, true_conditions,
                            false_conditions, "", nullptr, 87);
  // Makes TargetThing the one predefined identifier, for the case where a unit also declares a
  // constant of that name.
  handler.SetPredefinedLookup([](std::string_view name) { return name == "TargetThing"; });
  std::string out;
  int calls = 0;
  TSourceLoadSettings load;
  load.load_threads = threads;
  load.break_on_missing_include = break_on_missing_include;
  load.suppressed_lines = true;
  // A new cache for each run, so that the run with several threads cannot live off includes the
  // one-thread run has read.
  load.include_cache = std::make_shared<TIncludeFileCache>();
  // Logs the line count together with the current parse line, so not just the number of progress
  // calls but the moment of each must agree between runs. The entry is written before the
  // exception: with stop_at 4 the text holds four progress lines and then the error. As calls is
  // raised before the comparison, 0 matches no call.
  load.progress = [&](int lines, int) {
    out += "progress " + std::to_string(lines) + " at line " + std::to_string(GetParseLineNumber()) + "\n";
    if (++calls == stop_at) throw std::runtime_error("stopped");
  };
  TSourceModuleList list(&handler, load, SearchIn(foundation::ExtractFileDir(main_file)));
  list.CreateMainModule(main_file);
  LoggingFactory factory;
  // An error becomes part of the text and the report goes on, so runs that stop are also compared
  // by what they had loaded up to then.
  try {
    list.LoadAndParse(factory);
  } catch (const std::exception& e) {
    out += std::string("error: ") + e.what() + "\n";
  }
  // Taken while the list still exists, so the workers are counted at the end of LoadAndParse, also
  // when an exception ended it, and not after the list's own clean-up.
  out += "live workers " + std::to_string(TWorkQueue::LiveWorkerCount()) + "\n";
  for (const std::string& entry : factory.log) out += entry + "\n";
  for (int i = 0; i < list.GetCount(); ++i) {
    const TSourceModule& m = *list.GetModule(i);
    out += "module " + std::to_string(i) + " " + m.GetName() + " index " + std::to_string(m.GetModuleIndex()) + "\n";
    // A run stopped while a unit loads leaves that unit unloaded, however
    // far its lines were read.
    if (!m.IsSourceLoaded()) continue;
    out += "  lines " + std::to_string(m.GetLineCount()) + " code " + std::to_string(m.GetCodeLineCount()) +
           " comments " + std::to_string(m.GetCommentLineCount()) + "\n";
    for (int f = 0; f < m.GetSourceFileCount(); ++f) out += "  file " + m.GetSourceFileName(f) + "\n";
    for (const std::string& missing : m.FilesNotFound()) out += "  not found " + missing + "\n";
    for (const std::string& extra : m.ExtraFiles) out += "  extra " + extra + "\n";
    if (!m.NamesFormFile().empty())
      out += "  form " + m.NamesFormFile() + " " + m.FormFilePath() + (m.FormIsBinary() ? " binary " : " text ") +
             std::to_string(m.GetFormLineCount()) + " lines, " + std::to_string(m.FormFileSize()) + " bytes" +
             (m.FormLoaded ? " parsed" : "") + "\n";
    // One entry for each line with includes expanded, giving its own file and line number. An
    // include put in at the wrong place or numbered wrongly changes the text even if the total of
    // lines is right.
    for (int line = 0; line < m.GetLineCount(); ++line) {
      out += "  " + std::to_string(static_cast<int>(m.GetLineStatus(line))) + " " +
             std::to_string(m.GetRealLine(line)) + " " + m.GetLineFilePath(line) + ": " +
             std::string(m.GetLineText(line)) + (m.LineWhollySuppressed(line) ? " [suppressed]" : "") +
             (m.TypeInfoOnAt(line) ? " [type info]" : "") + "\n";
    }
    out += "  parse text: " + std::string(m.GetParseText()) + "\n";
  }
  for (const auto* l : {defined.get(), undefined.get(), true_conditions.get(), false_conditions.get()}) {
    out += "list:";
    for (int i = 0; i < l->GetCount(); ++i) out += " " + l->GetString(i);
    out += "\n";
  }
  for (const auto* a : {redundant_defines.get(), redundant_ifdefs.get()}) {
    out += "redundant:";
    for (int i = 0; i < a->GetCount(); ++i)
      out += " " + std::string(a->GetText(i)) + "@" + std::to_string(a->GetLocation(i).Module) + ":" +
             std::to_string(a->GetLocation(i).Line);
    out += "\n";
  }
  return {out, list.TakenAheadCount(), list.LoadedAgainCount()};
}

// The two texts are put in without separators, so each must be empty or end with a line break;
// otherwise its last line would run into the next keyword.
std::string Unit(const std::string& name, const std::string& interface_text, const std::string& implementation_text = "") {
  return "unit " + name + ";\ninterface\n" + interface_text + "implementation\n" + implementation_text + "end.\n";
}

std::string BinaryForm() {
  // Binary mode keeps the bytes free of line-end translation. If the file cannot be opened the
  // result is an empty string, not an error.
  std::ifstream in(std::string(CVX_TEST_DATA_DIR) + "/parser/form_fuzz/binary_form.dfm", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A long body, so that the progress falls between directives.
std::string Filler(int lines) {
  std::string text;
  // Filler(2) gives "const C0 = 0;" and "const C1 = 1;" on a line each. Filler(0) is empty, which
  // Unit accepts.
  for (int i = 0; i < lines; ++i) text += "const C" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  return text;
}

// A program using 150 units, each using the next two: more loads than may
// wait at once, and clauses that name units loading or loaded already.
std::vector<std::pair<std::string, std::string>> ManyUnits() {
  std::vector<std::pair<std::string, std::string>> files;
  std::string uses;
  // Builds "U1, U2, ..., U150": the separator goes before every name but the first.
  for (int i = 1; i <= 150; ++i) uses += (i > 1 ? ", U" : "U") + std::to_string(i);
  files.emplace_back("P.dpr", "program P;\nuses " + uses + ";\nbegin end.\n");
  for (int i = 1; i <= 150; ++i) {
    // Stops at 148, whose next two are U149 and U150. U149 would already need a U151 that does not
    // exist, so the last two units use nothing.
    std::string next = i < 149 ? "uses U" + std::to_string(i + 1) + ", U" + std::to_string(i + 2) + ";\n" : "";
    // The bodies are 0 to 6 lines long, so that neighbouring units differ in length and a mix-up
    // between them shows in the text.
    files.emplace_back("U" + std::to_string(i) + ".pas",
                       Unit("U" + std::to_string(i), next + "{$DEFINE D" + std::to_string(i) + "}\n", Filler(i % 7)));
  }
  return files;
}

TEST(LoadAhead, EveryResultIsTheSameAsWithOneThread) {
  struct Case {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;  // the first is the main file
    bool break_on_missing_include;
    int stop_at;            // the progress call that raises, 0 none
    int min_posted;        // units loaded ahead, taken over or not, with several threads
    int min_loaded_again;  // of them loaded anew by the parsing thread, at least
    const char* error = nullptr;  // how the run ends, when it stops
  };
  // Gives each of the handler's result lists something to record: a repeated define, a condition
  // nested in itself, an undefine, and conditions that are true and false. PROJECTDEF comes from
  // the handler, so OnProject is the branch taken.
  const std::string kDirectives =
      "{$DEFINE LOCAL}{$DEFINE LOCAL}\n{$IFDEF PROJECTDEF}\nconst OnProject = 1;\n{$ELSE}\nconst Off = 0;\n{$ENDIF}\n"
      "{$IFDEF LOCAL}{$IFDEF LOCAL} const Twice = 2; {$ENDIF}{$ENDIF}\n{$UNDEF NEVER}\n"
      "{$M+}\nconst Typed = 1;\n{$TYPEINFO OFF}\n";
  // Cases with min_loaded_again 1 hold a unit that cannot simply be taken over: its load fails, it
  // asks $IF about declared names or constants, or it tests a define that an earlier unit sets.
  // The first case must stay first, since the loop below picks it out by its address.
  const Case kCases[] = {
      {"a diamond of units with includes, defines and suppression markers",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "uses C;\n" + kDirectives + "{$I shared.inc}\n", Filler(250) + "// CVXOFF\n")},
        {"B.pas", Unit("B", "uses C, A;\n{$I shared.inc}\n" + kDirectives, "{$R *.dfm}\n{$R extra.res}\n")},
        {"C.pas", Unit("C", Filler(420) + kDirectives + "{$I 'sub/deeper.inc'}\n")},
        {"shared.inc", "{$IFNDEF SHARED}{$DEFINE SHARED}const Shared = 1;{$ENDIF}\n"},
        {"sub/deeper.inc", "{$DEFINE DEEP}\n{$IFDEF DEEP} const Deep = 1; {$ENDIF}\n"}},
       true, 0, 3, 0},
      {"more units than may wait loaded at once", ManyUnits(), true, 0, 150, 0},
      {"a unit named twice and in two clauses, and units not found",
       {{"P.dpr", "program P;\nuses A, A, Missing, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "uses Missing, B;\n")},
        {"B.pas", Unit("B", "", "uses A, Missing2;\n")}},
       true, 0, 2, 0},
      {"a missing include that does not stop the run",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "{$I nowhere.inc}\nconst X = 1;\n")},
        {"B.pas", Unit("B", "{$I nowhere.inc}{$I nowhere2.inc}\n")}},
       false, 0, 2, 0},
      {"a missing include that stops the run in the second unit",
       {{"P.dpr", "program P;\nuses A, B, C;\nbegin end.\n"},
        {"A.pas", Unit("A", Filler(150))},
        {"B.pas", Unit("B", "const Y = 1;\n{$I nowhere.inc}\n")},
        {"C.pas", Unit("C", Filler(150))}},
       true, 0, 1, 1, "Include file \"nowhere.inc\" not found in module B ("},
      {"a conditional left open stops the run",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "{$IFDEF PROJECTDEF}\nconst X = 1;\n")},
        {"B.pas", Unit("B", "")}},
       true, 0, 0, 1, "Missing {$ENDIF} in "},
      {"$IF Declared of a constant in a unit loaded before",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "const FromA = 3;\n")},
        {"B.pas", Unit("B", "{$IF Declared(FromA)}\nconst SeesA = 1;\n{$IFEND}\n{$IF FromA > 2}\nconst Big = 1;\n{$IFEND}\n"
                               "const Own = 5;\n{$IF Own = 5}\nconst OwnSeen = 1;\n{$IFEND}\n")}},
       true, 0, 1, 1},
      {"$IF Declared of a predefined identifier the unit declares too, then a constant's value",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "")},
        {"B.pas", Unit("B", "const TargetThing = 1;\n{$IF Declared(TargetThing)}\nconst Seen = 1;\n{$IFEND}\n"
                               "const V = 7;\n{$IF V = 7}\nconst Seven = 1;\n{$IFEND}\n")}},
       true, 0, 1, 1},
      {"$APPTYPE CONSOLE in a unit defines CONSOLE for the units after it",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "{$APPTYPE CONSOLE}\n")},
        {"B.pas", Unit("B", "{$IFDEF CONSOLE}\nconst OnConsole = 1;\n{$ELSE}\nconst NoConsole = 1;\n{$ENDIF}\n")}},
       true, 0, 1, 1},
      {"units of one name in two folders, each searched for from the folder of the unit that uses it",
       // B's ninth unit is loaded ahead from B's folder while B1, from
       // another folder, is parsed and names the same unit first.
       {{"P.dpr", "program P;\nuses A in 'x/A.pas', B in 'y/B.pas';\nbegin end.\n"},
        {"x/A.pas", Unit("A", "uses D;\n")},
        {"y/B.pas", Unit("B", "uses B1 in '../x/B1.pas', F2, F3, F4, F5, F6, F7, F8, C, D;\n")},
        {"x/B1.pas", Unit("B1", "uses C;\n")},
        {"x/C.pas", Unit("C", Filler(3))},
        {"y/C.pas", Unit("C", Filler(5))},
        {"y/D.pas", Unit("D", Filler(2))},
        {"y/F2.pas", Unit("F2", "")}, {"y/F3.pas", Unit("F3", "")}, {"y/F4.pas", Unit("F4", "")},
        {"y/F5.pas", Unit("F5", "")}, {"y/F6.pas", Unit("F6", "")}, {"y/F7.pas", Unit("F7", "")},
        {"y/F8.pas", Unit("F8", "")}},
       true, 0, 9, 0},
      {"form files: text, binary, missing, and one named by a unit that is not loaded ahead",
       {{"P.dpr", "program P;\nuses A, B, C, D;\n{$R *.dfm}\nbegin end.\n"},
        {"P.dfm", "object P: TP\nend\n"},
        {"A.pas", Unit("A", "", "{$R *.dfm}\n")},
        {"A.dfm", "object A: TA\n  Caption = 'A'\nend\n"},
        {"C.pas", Unit("C", "", "{$R *.DFM}\n")},
        {"C.dfm", BinaryForm()},
        {"D.pas", Unit("D", "", "{$R NoSuchForm.dfm}\n{$R *.dfm}\n")}},
       true, 0, 3, 0},
      {"a malformed binary form stops the run once its unit is parsed",
       {{"P.dpr", "program P;\nuses A, B;\nbegin end.\n"},
        {"A.pas", Unit("A", "", "{$R *.dfm}\n")},
        {"A.dfm", std::string("TPF0\x06TFormA\x05FormA\x10", 19)},
        {"B.pas", Unit("B", "")}},
       true, 0, 1, 0, "Invalid binary form file "},
      {"the progress raising in the middle of a unit loaded ahead stops the run",
       {{"P.dpr", "program P;\nuses A, B, C;\nbegin end.\n"},
        {"A.pas", Unit("A", Filler(120))},
        {"B.pas", Unit("B", kDirectives + Filler(230) + kDirectives)},
        {"C.pas", Unit("C", Filler(500))}},
       true, 4, 1, 0, "stopped"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    // Written for every case, though just the first has a unit B with a form directive; elsewhere
    // the file lies unused and must not change anything.
    dir.Write("B.dfm", "object B: TB\nend\n");
    const std::string main_file = dir.File(c.files[0].first);
    // The one-thread run is the reference, and both later runs read the same folder. Its text
    // holds full paths, so texts from different folders could not be compared.
    const TRunResult one = LoadProject(main_file, 1, c.break_on_missing_include, c.stop_at);
    EXPECT_EQ(0, one.taken_ahead);
    // {$M+} holds from its line to the {$TYPEINFO OFF}.
    if (&c == &kCases[0]) {
      EXPECT_NE(std::string::npos, one.text.find("const Typed = 1; [type info]")) << one.text;
    }
    if (c.error) {
      // The expected error is only the beginning of the message, as what follows may hold the
      // temporary folder's path.
      EXPECT_NE(std::string::npos, one.text.find(std::string("error: ") + c.error)) << one.text.substr(0, 300);
    }
    else EXPECT_EQ(std::string::npos, one.text.find("error: ")) << one.text.substr(0, 300);
    for (int threads : {2, 4}) {
      SCOPED_TRACE(threads);
      const TRunResult several = LoadProject(main_file, threads, c.break_on_missing_include, c.stop_at);
      // The whole report must match, including module order, progress calls and any error. Loading
      // ahead may change when a file is read but nothing that can be observed.
      EXPECT_EQ(one.text, several.text);
      // Whether a worker had started a load when the parse reached it is
      // up to the threads' timing; that a load ahead stood for it is not.
      EXPECT_GE(several.taken_ahead + several.loaded_again, c.min_posted);
      // Checked apart from the sum above, which would also hold if a unit that has to be loaded
      // anew had wrongly been taken over.
      EXPECT_GE(several.loaded_again, c.min_loaded_again);
    }
  }
}

}  // namespace
}  // namespace source
