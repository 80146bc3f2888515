// Comparison passes: which pairs are similar, which are listed, the result
// lines, and that threads and speed-ups change nothing.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

#include "analysis/bounded_edit_distance.h"
#include "clone_corpus.h"
#include "foundation/edit_distance.h"
#include "foundation/exceptions.h"

namespace analysis::testing {
namespace {

const char* const kBody5[] = {"a := 1;", "b := 2;", "c := a + b;", "d := c * 2;", "e := d - 1;"};

class AnalysisCloneComparison : public AnalysisTest {
 protected:
  // A module of procedures each with the given statement lines.
  struct Proc {
    std::string name;
    std::vector<std::string> statements;
  };
  std::vector<model::TAbsSubprog*> AddModule(int module, const std::string& name, const std::vector<Proc>& procs,
                                             const std::function<model::TAbsSubprog*(const Proc&, int line)>& make = {}) {
    model::CreateModuleFromPool(name, At(module, 0), 15);
    std::string text = "unit " + name + ";\ninterface\nimplementation\n";
    std::int32_t line = 3;
    std::vector<TCorpusSub> subs;
    std::vector<model::TAbsSubprog*> made;
    for (const Proc& p : procs) {
      model::TAbsSubprog* sub = make ? make(p, line) : model::CreateProcFromPool(p.name, At(module, line), 21);
      text += "procedure " + p.name + ";\nbegin\n";
      const std::int32_t begin = line + 1;
      line += 2;
      for (const std::string& s : p.statements) text += "  " + s + "\n", ++line;
      text += "end;\n";
      sub->SetBody(begin, line);
      subs.push_back({sub, begin, line});
      made.push_back(sub);
      ++line;
    }
    source_.SetModule(module, name, text);
    FeedModule(clones_, module, text, subs, elements_);
    return made;
  }
  std::vector<std::string> Lines() {
    foundation::TAutoStringList lines;
    clones_.AddResultLines(lines, source_);
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetCount(); ++i) out.push_back(lines.GetString(i));
    return out;
  }
  static std::vector<std::string> Body(int n) { return {kBody5, kBody5 + n}; }

  TFakeSource source_;
  TCloneCodeManager clones_;
  std::map<std::string, model::TAbsBaseElement*> elements_;
};

TEST_F(AnalysisCloneComparison, TwoIdenticalProceduresOfSevenLinesAreOneClone) {
  AddModule(0, "U", {{"P1", Body(5)}, {"P2", Body(5)}});
  EXPECT_EQ(1, clones_.ProcessSubsIntraModules(source_));
  const auto lines = Lines();
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("0.0% U.P1 (6-10) U.P2 (14-18)", lines[0]);
  EXPECT_EQ("...\r\n6       a := 1;\r\n7       b := 2;\r\n8       c := a + b;\r\n9       d := c * 2;\r\n10      e := d - 1;\r\n...",
            lines[1]);
  EXPECT_NE(std::string::npos, lines[2].find("14      a := 1;"));
  // One module: nothing across modules.
  EXPECT_EQ(0, clones_.ProcessSubsInterModules(source_));
  EXPECT_TRUE(clones_.Results().empty());
}

// The Clone report frees the tokens when done: a later pass must say so,
// not list nothing as if no subprogram were alike.
TEST_F(AnalysisCloneComparison, APassAfterTheReleaseIsAnError) {
  AddModule(0, "U", {{"P1", Body(5)}, {"P2", Body(5)}});
  ASSERT_EQ(1, clones_.ProcessSubsIntraModules(source_));
  clones_.ReleaseCollection();
  EXPECT_TRUE(clones_.Released());
  EXPECT_TRUE(clones_.Results().empty() && clones_.Modules().empty() && clones_.Tokens().empty());
  EXPECT_THROW(clones_.ProcessSubsIntraModules(source_), std::logic_error);
  EXPECT_THROW(clones_.ProcessSubsInterModules(source_), std::logic_error);
}

// Leaving out the subprograms no pass compares moves the others' tokens
// down over theirs: every kept statement keeps its codes, and the pairs
// are found as before.
TEST_F(AnalysisCloneComparison, LeavingOutShortSubprogramsKeepsTheOthersCodes) {
  AddModule(0, "U", {{"S1", {"x := 1;"}}, {"P1", Body(5)}, {"S2", {"y := 2;", "x := y;"}}, {"P2", Body(5)}});
  AddModule(1, "V", {{"S3", {"z := 3;"}}, {"P3", Body(5)}, {"S4", {"z := 4;"}}});
  auto statement_codes = [this] {
    std::map<std::string, std::vector<std::vector<TCloneCode>>> out;
    for (const TCloneModule& m : clones_.Modules())
      for (const TCloneSub& s : m.Subs)
        for (std::size_t k = 0; k < s.Statements.size(); ++k) {
          const TCloneStatement& st = s.Statements[k];
          // The last statement fed is closed by the removal.
          const std::int32_t last = s.StatementLast(k) >= st.FirstToken ? s.StatementLast(k) : clones_.TokenCount() - 1;
          std::vector<TCloneCode>& codes = out[s.Subprogram->GetName()].emplace_back();
          for (std::int32_t t = st.FirstToken; t <= last; ++t) codes.push_back(clones_.Code(t));
        }
    return out;
  };
  auto before = statement_codes();
  const int count_before = clones_.TokenCount();
  clones_.RemoveShortSubs(source_);
  const auto after = statement_codes();
  EXPECT_LT(clones_.TokenCount(), count_before);
  ASSERT_EQ(3u, after.size());
  for (const auto& [name, statements] : after) {
    SCOPED_TRACE(name);
    EXPECT_EQ(before[name], statements);
  }
  EXPECT_EQ(1, clones_.ProcessSubsIntraModules(source_));
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(0u, Lines()[0].rfind("0.0% U.P1 (", 0));
  EXPECT_EQ(2, clones_.ProcessSubsInterModules(source_));
}

class AnalysisCloneTypes : public AnalysisCloneComparison {
 protected:
  // As in a run, end_collection leaves out the short subprograms and ends
  // the collection before the pass: the identity codes are numbered anew
  // (Char, met only in the short S0, leaves no gap) and held in 16 bits,
  // and the same pair is found.
  void ExpectVariablesOfTheSameTypesMatch(bool end_collection) {
    auto* other = model::CreateTypeFromPool("Char", At(1, 0), 19, 10);
    auto* integer = model::CreateTypeFromPool("Integer", At(1, 0), 19, 17);
    auto* text = model::CreateTypeFromPool("string", At(1, 0), 19, 10);
    for (const char* name : {"a", "b", "c", "d"}) {
      auto* v = model::CreateVarFromPool(name, At(0, 0), 22);
      v->SetTypeElement(integer);
      elements_[name] = v;
    }
    for (const char* name : {"s", "t"}) {
      auto* v = model::CreateVarFromPool(name, At(0, 0), 22);
      v->SetTypeElement(text);
      elements_[name] = v;
    }
    auto* u = model::CreateVarFromPool("u", At(0, 0), 22);
    u->SetTypeElement(other);
    elements_["u"] = u;
    const std::vector<std::string> ab = {"a := b;", "b := a;", "a := b;", "b := a;", "a := b;"};
    const std::vector<std::string> cd = {"c := d;", "d := c;", "c := d;", "d := c;", "c := d;"};
    const std::vector<std::string> st = {"s := t;", "t := s;", "s := t;", "t := s;", "s := t;"};
    AddModule(0, "U", {{"S0", {"u := u;"}}, {"P1", ab}, {"P2", cd}, {"P3", st}});
    if (end_collection) {
      clones_.RemoveShortSubs(source_);
      clones_.EndCollection();
      ASSERT_TRUE(clones_.Narrowed());
      TCloneCode highest = 0;
      for (int k = 0; k < clones_.TokenCount(); ++k) highest = std::max(highest, clones_.Code(k));
      EXPECT_EQ(kFirstIdentityCode + 1, highest);  // Integer and string only
    }
    EXPECT_EQ(1, clones_.ProcessSubsIntraModules(source_));
    ASSERT_EQ(1u, clones_.Results().size());
    EXPECT_EQ("P2", clones_.Results()[0].Subprogram2->GetName());
    EXPECT_EQ(0.0, clones_.Results()[0].Percentage);
  }
};

TEST_F(AnalysisCloneTypes, VariablesOfTheSameTypesMatchWhateverTheirNames) { ExpectVariablesOfTheSameTypesMatch(false); }

TEST_F(AnalysisCloneTypes, VariablesOfTheSameTypesMatchAfterTheCollectionEnds) {
  ExpectVariablesOfTheSameTypesMatch(true);
}

TEST_F(AnalysisCloneComparison, SixCodeLinesAreNeverCompared) {
  AddModule(0, "U", {{"P1", Body(4)}, {"P2", Body(4)}});
  EXPECT_EQ(0, clones_.ProcessSubsIntraModules(source_));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalysisCloneComparison, OverloadSiblingsAreNotCompared) {
  AddModule(0, "U", {{"P", Body(5)}, {"P", Body(5)}}, [](const Proc& p, int line) {
    auto* s = model::CreateProcFromPool(p.name, At(0, line), 21);
    s->AddDirective(model::Code(model::TElementDirective::kOverload));
    return s;
  });
  EXPECT_EQ(0, clones_.ProcessSubsIntraModules(source_));
}

TEST_F(AnalysisCloneComparison, SameNamedMethodsOfTwoClassesAreCompared) {
  auto* t1 = model::CreateTypeFromPool("TA", At(0, 1), 20, 6);
  auto* t2 = model::CreateTypeFromPool("TB", At(0, 2), 20, 6);
  int n = 0;
  AddModule(0, "U", {{"Save", Body(5)}, {"Save", Body(5)}}, [&](const Proc& p, int line) {
    auto* s = model::CreateStrucProcFromPool(p.name, At(0, line), 21, false, 25);
    s->AddDirective(model::Code(model::TElementDirective::kOverload));
    s->SetOwnerLink(n++ == 0 ? t1 : t2);
    return s;
  });
  EXPECT_EQ(1, clones_.ProcessSubsIntraModules(source_));
  EXPECT_EQ("0.0% U.TA.Save (6-10) U.TB.Save (14-18)", Lines()[0]);
}

TEST_F(AnalysisCloneComparison, ACoveredSubprogramIsCountedButNotListedAgain) {
  AddModule(0, "U", {{"A", Body(5)}, {"B", Body(5)}, {"C", Body(5)}});
  EXPECT_EQ(3, clones_.ProcessSubsIntraModules(source_));  // A-B, A-C, B-C
  ASSERT_EQ(1u, clones_.Results().size());
  EXPECT_EQ("A", clones_.Results()[0].Subprogram1->GetName());
  EXPECT_EQ("B", clones_.Results()[0].Subprogram2->GetName());
  // A second pass starts from fresh marks.
  EXPECT_EQ(3, clones_.ProcessSubsIntraModules(source_));
  EXPECT_EQ(1u, clones_.Results().size());
}

TEST_F(AnalysisCloneComparison, AcrossModulesAndDifferentNames) {
  AddModule(0, "U1", {{"Load", Body(5)}});
  AddModule(2, "U2", {{"Read", Body(5)}, {"Other", {"if x then y := 1;", "z := 0;", "w := 2;", "q := 3;", "v := 5;"}}});
  EXPECT_EQ(0, clones_.ProcessSubsIntraModules(source_));
  EXPECT_EQ(1, clones_.ProcessSubsInterModules(source_));
  EXPECT_EQ("0.0% U1.Load (6-10) U2.Read (6-10)", Lines()[0]);
}

TEST_F(AnalysisCloneComparison, SubprogramWithoutStatementsIsNeverSimilar) {
  // Such an entry has no statement lines to report: reading them
  // would go out of range, so the pair is neither counted nor listed.
  model::CreateModuleFromPool("U", At(0, 0), 15);
  std::string text;
  for (int l = 0; l < 20; ++l) text += "code;\n";
  source_.SetModule(0, "U", text);
  for (int k = 0; k < 2; ++k) {
    auto* s = model::CreateProcFromPool(k ? "B" : "A", At(0, k * 10), 21);
    s->SetBody(k * 10, k * 10 + 8);
    for (int i = 0; i < 8; ++i) clones_.AddToken(0, k * 10 + 1, s, 2, 0);  // no statement requested
  }
  EXPECT_EQ(0, clones_.ProcessSubsIntraModules(source_));
}

// Identical routines, a near miss of them (one statement two tokens
// longer: 2 of 23 tokens, 8.7 %), one unlike them all, and two overload
// siblings: the totals count every similar pair, the listing takes each
// routine once, in pair order, and leaves the siblings apart. The grouped
// form and the pairwise form must agree on all of it.
class AnalysisCloneGrouping : public AnalysisCloneComparison, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::vector<std::string> Summaries() const {
    std::vector<std::string> out;
    for (const TBlockResult& r : clones_.Results()) out.push_back(TCloneCodeManager::ResultSummary(r, source_));
    return out;
  }
};

TEST_P(AnalysisCloneGrouping, IdenticalRoutinesAndNearMissesInAndAcrossModules) {
  const std::vector<std::string> near = {"a := 1;", "b := 2;", "c := a + b;", "d := c * 2;", "e := d - 1 + 1;"};
  const std::vector<std::string> other = {"if a > b then Exit;", "while a < b do a := a + 1;", "x := f(a, b, c);",
                                          "y := x * 2 - z;", "s := 'text' + t;"};
  clones_.SetSpeedups(GetParam());
  AddModule(0, "U", {{"A", Body(5)}, {"B", Body(5)}, {"N", near}, {"C", Body(5)}, {"D", other}, {"E", Body(5)}});
  AddModule(2, "U2", {{"F", Body(5)}, {"G", near}, {"Same", Body(5)}, {"Same", Body(5)}}, [](const Proc& p, int line) {
    auto* s = model::CreateProcFromPool(p.name, At(2, line), 21);
    if (p.name == "Same") s->AddDirective(model::Code(model::TElementDirective::kOverload));
    return s;
  });
  // U: the six pairs of A, B, C, E and N with each of them; U2: F, G and
  // the two siblings, less the siblings' own pair.
  EXPECT_EQ(10 + 5, clones_.ProcessSubsIntraModules(source_));
  EXPECT_EQ((std::vector<std::string>{"0.0% U.A (6-10) U.B (14-18)", "8.7% U.N (22-26) U.C (30-34)",
                                      "8.7% U2.F (6-10) U2.G (14-18)"}),
            Summaries());
  // Across: the four of U's class with F and both siblings, and with G;
  // N with those three, and with G.
  EXPECT_EQ(12 + 4 + 3 + 1, clones_.ProcessSubsInterModules(source_));
  EXPECT_EQ((std::vector<std::string>{"0.0% U.A (6-10) U2.F (6-10)", "0.0% U.C (30-34) U2.Same (30-34)",
                                      "8.7% U.B (14-18) U2.G (14-18)", "8.7% U.N (22-26) U2.Same (22-26)"}),
            Summaries());
}

// Grouped into classes of identical routines, and every pair compared.
INSTANTIATE_TEST_SUITE_P(GroupedAndPairwise, AnalysisCloneGrouping,
                         ::testing::Values(TCloneCodeManager::kAllSpeedups,
                                           TCloneCodeManager::kLengthBound | TCloneCodeManager::kBandedDistance));

// Routines that differ in one term each (all of them similar): the eight
// routines before A in U0 take the eight partners in U1, so A has to go
// to U2 for one, past a class it does not keep near at hand, and not to
// the later copy in U3.
TEST_P(AnalysisCloneGrouping, APartnerBeyondTheNearestClassesIsFound) {
  clones_.SetSpeedups(GetParam());
  auto variant = [](int k) {
    std::vector<std::string> body;
    for (int j = 0; j < 12; ++j) body.push_back("v" + std::to_string(j) + " := a + " + (j + 1 == k ? "1;" : "b;"));
    return body;
  };
  std::vector<Proc> first, second;
  for (int k = 1; k <= 8; ++k) {
    first.push_back({"X" + std::to_string(k), variant(k)});
    second.push_back({"C" + std::to_string(k), variant(k)});
  }
  first.push_back({"A", variant(0)});
  AddModule(0, "U0", first);
  AddModule(1, "U1", second);
  AddModule(2, "U2", {{"C9", variant(9)}});
  AddModule(3, "U3", {{"Again", variant(1)}});
  clones_.ProcessSubsInterModules(source_);
  std::vector<std::string> pairs;
  for (const TBlockResult& r : clones_.Results())
    pairs.push_back(r.Subprogram1->GetName() + "-" + r.Subprogram2->GetName());
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ((std::vector<std::string>{"A-C9", "X1-C1", "X2-C2", "X3-C3", "X4-C4", "X5-C5", "X6-C6", "X7-C7",
                                      "X8-C8"}),
            pairs);
}

// Direct CompareSubs cases on hand-made token runs.
class AnalysisCompareSubs : public AnalysisTest {
 protected:
  // One subprogram whose statements have the given codes ("i" identifier, "n" number).
  TCloneSub Sub(const std::vector<std::string>& statements) {
    auto* s = model::CreateProcFromPool("P", At(0, 0), 21);
    clones_.MarkBlockStart();
    for (const std::string& st : statements) {
      clones_.AddToken(0, 0, s, 16, 0);  // ";" before each statement
      clones_.SetNewStatement(true);
      for (char c : st) clones_.AddToken(0, 1, s, c == 'i' ? 2 : 5, 0);
    }
    clones_.AddToken(0, 0, s, 16, 0);
    TCloneSub copy = clones_.Modules().back().Subs.back();
    copy.CloseAt(clones_.TokenCount() - 1);
    return copy;
  }
  TCloneCodeManager clones_;
};

TEST_F(AnalysisCompareSubs, LimitAndFinalTest) {
  for (bool speedups : {true, false}) {
    SCOPED_TRACE(speedups);
    clones_.SetSpeedups(speedups ? TCloneCodeManager::kAllSpeedups : 0);
    TBlockResult r;
    // Longer 12: limit 2; a sum of 2 is 16.7 %.
    TCloneSub a = Sub({"iiiiiiiiiiii"}), b = Sub({"iiiiiiiiiinn"});
    ASSERT_TRUE(clones_.CompareSubs(a, b, r));
    EXPECT_NEAR(16.67, r.Percentage, 0.01);
    // Longer 13: limit 3; a sum of 3 passes the bound but 23 % fails.
    TCloneSub c = Sub({"iiiiiiiiiiiii"}), d = Sub({"iiiiiiiiiinnn"});
    EXPECT_FALSE(clones_.CompareSubs(c, d, r));
    // Three statements against two: the third one's tokens count whole.
    TCloneSub e = Sub({"iiiii", "nnnnn", "i"}), f = Sub({"iiiii", "nnnnn"});
    ASSERT_TRUE(clones_.CompareSubs(e, f, r));
    EXPECT_NEAR(100.0 / 11, r.Percentage, 0.01);
  }
}

TEST(AnalysisBoundedEditDistance, AgreesWithTheFullTable) {
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::vector<int> a(rng() % 12), b(rng() % 12);
    for (int& x : a) x = static_cast<int>(rng() % 3);
    for (int& x : b) x = static_cast<int>(rng() % 3);
    const int full = foundation::EditDistance(a, b);
    const int bound = static_cast<int>(rng() % 8);
    const int got = BoundedEditDistance(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), bound);
    if (full <= bound)
      ASSERT_EQ(full, got);
    else
      ASSERT_EQ(bound + 1, got);
  }
}

class AnalysisCloneRun : public AnalysisTest {};

TEST_F(AnalysisCloneRun, OneAndEightThreadsAndSpeedupsAgree) {
  std::vector<std::string> reference;
  for (int threads : {1, 8}) {
    for (unsigned speedups : {7u, 3u, 0u, 1u, 2u, 4u, 15u}) {
      // With the collection ended (as in a run) the passes read 16-bit codes.
      const bool ended = speedups == 15u;
      SCOPED_TRACE(std::to_string(threads) + " threads, speed-ups " + std::to_string(speedups));
      SetUp();
      TCloneCorpus corpus;
      corpus.Build(12, 10, 42);
      if (ended) {
        corpus.clones.EndCollection();
        ASSERT_TRUE(corpus.clones.Narrowed());
      }
      corpus.clones.SetThreadCount(threads);
      corpus.clones.SetSpeedups(speedups);
      const std::vector<std::string> lines = corpus.BothPassesLines();
      if (reference.empty()) {
        reference = lines;
        ASSERT_GT(reference.size(), 20u);  // the corpus has listed pairs in both passes
      } else {
        EXPECT_EQ(reference, lines);
      }
    }
  }
}

// The size the speed-ups are measured at: 2,000 routines in 40 modules.
// The plain pairwise form (every pair, full edit distances, one thread)
// is the oracle for the pruned, banded, parallel form the report runs.
TEST_F(AnalysisCloneRun, TwoThousandRoutinesListWhatThePlainPairwiseFormLists) {
  std::vector<std::string> plain;
  for (unsigned speedups : {0u, TCloneCodeManager::kAllSpeedups}) {
    SCOPED_TRACE(speedups);
    SetUp();
    TCloneCorpus corpus;
    corpus.Build(40, 50, 2026);
    corpus.clones.SetSpeedups(speedups);
    corpus.clones.SetThreadCount(speedups == 0 ? 1 : 0);
    const std::vector<std::string> lines = corpus.BothPassesLines();
    if (plain.empty()) {
      plain = lines;
      ASSERT_GT(plain.size(), 100u);
    } else {
      EXPECT_EQ(plain, lines);
    }
  }
}

// Families copied without changes (so classes of many identical routines
// within and across modules) and overload siblings among them: the classes
// list and count what every pair compared lists and counts, on one thread
// and on eight.
TEST_F(AnalysisCloneRun, ClassesOfIdenticalRoutinesListWhatEveryPairLists) {
  struct Round {
    int mutation_percent, overload_every;
    unsigned speedups;
    int threads;
  };
  const Round kRounds[] = {{0, 0, 0, 1}, {0, 0, 7, 1}, {0, 0, 7, 8}, {0, 3, 0, 1}, {0, 3, 7, 1}, {0, 3, 7, 8},
                           {5, 4, 0, 1}, {5, 4, 7, 1}, {5, 4, 7, 8}};
  std::vector<std::string> plain;
  for (const Round& round : kRounds) {
    SCOPED_TRACE(std::to_string(round.mutation_percent) + "% changed, overload every " +
                 std::to_string(round.overload_every) + ", speed-ups " + std::to_string(round.speedups) + ", " +
                 std::to_string(round.threads) + " threads");
    SetUp();
    TCloneCorpus corpus;
    corpus.Build(9, 30, 11, round.mutation_percent, round.overload_every);
    corpus.clones.SetSpeedups(round.speedups);
    corpus.clones.SetThreadCount(round.threads);
    const std::vector<std::string> lines = corpus.BothPassesLines();
    if (round.speedups == 0) {
      plain = lines;
      ASSERT_GT(plain.size(), 100u);
    } else {
      EXPECT_EQ(plain, lines);
    }
  }
}

// Copies of one routine in twelve variants (a variant adds a term to the
// last statement; near variants are similar) spread over several modules
// and ordered so that a class has more similar classes than it keeps near
// at hand: what is listed across modules must still be what the pairwise
// walk lists.
TEST_F(AnalysisCloneRun, ManySimilarVariantsAcrossModulesListWhatEveryPairLists) {
  std::vector<std::string> plain;
  for (const auto& [speedups, threads] : {std::pair{0u, 1}, {7u, 1}, {7u, 8}}) {
    SCOPED_TRACE("speed-ups " + std::to_string(speedups) + ", " + std::to_string(threads) + " threads");
    SetUp();
    TCloneCorpus corpus;
    corpus.BuildCopies(7, 26, 12);
    corpus.clones.SetSpeedups(speedups);
    corpus.clones.SetThreadCount(threads);
    const std::vector<std::string> lines = corpus.BothPassesLines();
    if (speedups == 0) {
      plain = lines;
      ASSERT_GT(plain.size(), 100u);
    } else {
      EXPECT_EQ(plain, lines);
    }
  }
}

// Copies of a project whose types are the copy's own (so copies of a
// routine are alike but not identical): grouped by shape, by class, and
// pairwise, on one thread and on eight, the counts and listed pairs agree;
// also when copies share types, when some copies use a shared type where
// the others use their own, and with random changes.
// All speed-ups, and all but the shapes.
constexpr unsigned kAll = TCloneCodeManager::kAllSpeedups;
constexpr unsigned kClassesOnly = kAll & ~TCloneCodeManager::kShapes;

TEST_F(AnalysisCloneRun, CopiesWithTypesOfTheirOwnListWhatEveryPairLists) {
  struct Case {
    int copies, units, subs, share, mixed, mutation_percent;
  };
  const Case kCases[] = {{3, 2, 6, 1, 0, 0},   {10, 2, 6, 1, 0, 0},  {40, 2, 5, 1, 0, 0}, {12, 2, 6, 3, 0, 0},
                         {12, 2, 6, 1, 4, 0},  {20, 2, 6, 2, 5, 10}, {16, 3, 7, 1, 0, 20}, {9, 1, 12, 1, 3, 5}};
  for (unsigned seed : {7u, 21u}) {
    for (const Case& c : kCases) {
      std::vector<std::string> plain;
      for (const auto& [speedups, threads] : {std::pair{0u, 1}, {kClassesOnly, 8}, {kAll, 1}, {kAll, 8}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.copies) + " copies, share " +
                     std::to_string(c.share) + ", mixed " + std::to_string(c.mixed) + ", " +
                     std::to_string(c.mutation_percent) + "% changed, speed-ups " + std::to_string(speedups) + ", " +
                     std::to_string(threads) + " threads");
        SetUp();
        TCloneCorpus corpus;
        corpus.BuildTypedCopies(c.copies, c.units, c.subs, seed, c.share, c.mixed, c.mutation_percent);
        corpus.clones.SetSpeedups(speedups);
        corpus.clones.SetThreadCount(threads);
        const std::vector<std::string> lines = corpus.BothPassesLines();
        if (speedups == 0) {
          plain = lines;
          ASSERT_GT(plain.size(), 10u);
        } else {
          EXPECT_EQ(plain, lines);
        }
      }
    }
  }
}

// The random corpora with shapes on and off.
TEST_F(AnalysisCloneRun, ShapesChangeNothingOnRandomCorpora) {
  for (unsigned seed : {3u, 17u, 99u}) {
    std::vector<std::string> reference;
    for (const auto& [speedups, threads] : {std::pair{kClassesOnly, 1}, {kAll, 1}, {kAll, 8}}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", speed-ups " + std::to_string(speedups) + ", " +
                   std::to_string(threads) + " threads");
      SetUp();
      TCloneCorpus corpus;
      corpus.Build(10, 20, seed, seed % 2 ? 0 : 10, seed % 3 ? 4 : 0);
      corpus.clones.SetSpeedups(speedups);
      corpus.clones.SetThreadCount(threads);
      const std::vector<std::string> lines = corpus.BothPassesLines();
      if (reference.empty()) reference = lines;
      else EXPECT_EQ(reference, lines);
    }
  }
}

TEST_F(AnalysisCloneRun, CancelStopsThePass) {
  TCloneCorpus corpus;
  corpus.Build(4, 5, 1);
  std::atomic<bool> cancel{true};
  corpus.clones.SetCancelFlag(&cancel);
  EXPECT_THROW(corpus.clones.ProcessSubsInterModules(corpus.source), foundation::ECancelled);
  cancel = false;
  EXPECT_NO_THROW(corpus.clones.ProcessSubsInterModules(corpus.source));
}

}  // namespace
}  // namespace analysis::testing
