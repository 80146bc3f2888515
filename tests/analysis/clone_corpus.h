// Synthetic projects for the clone comparison: modules of subprograms whose
// statement parts are drawn from a few families with random changes, so
// that similar, overlapping and dissimilar pairs all occur. Shared by the
// tests and the benchmark.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "analysis_fixture.h"

namespace analysis::testing {

struct TCorpusSub {
  model::TAbsSubprog* sub;
  std::int32_t begin_line, end_line;
};

// Feeds the bodies of the module's subprograms as the parser does:
// MarkBlockStart after each begin, every token, a new statement after each
// ";". Identifiers named (lower case) in elements resolve to them.
inline void FeedModule(TCloneCodeManager& clones, int module, const std::string& text,
                       const std::vector<TCorpusSub>& subs,
                       const std::map<std::string, model::TAbsBaseElement*>& elements = {}) {
  auto tokenizer = source::CreateTokenizer();
  tokenizer->Reset(text);
  std::size_t current = 0;
  bool started = false;
  for (;;) {
    source::TToken t = tokenizer->Next();
    if (t.Kind == source::TLexKind::kEof) break;
    while (current < subs.size() && t.Line >= subs[current].end_line) ++current, started = false;
    if (current >= subs.size()) break;
    const TCorpusSub& s = subs[current];
    if (t.Line <= s.begin_line) continue;
    if (!started) clones.MarkBlockStart(), started = true;
    clones.AddToken(static_cast<std::int16_t>(module), t.Line, s.sub, static_cast<int>(t.Kind), t.Keyword);
    if (t.Kind == source::TLexKind::kIdentifier) {
      auto it = elements.find(foundation::LowerCase(std::string(t.Text)));
      if (it != elements.end()) clones.ReplaceIdentifierCode(it->second, module);
    }
    if (t.Kind == source::TLexKind::kSemicolon) clones.SetNewStatement(true);
  }
}

class TCloneCorpus {
 public:
  TFakeSource source;
  TCloneCodeManager clones;

  // mutation_percent: the share of statements replaced at random (0 makes
  // every member of a family identical); overload_every: every so many
  // subprograms one is an overload of "Same" (overload siblings).
  void Build(int modules, int subs_per_module, unsigned seed, int mutation_percent = 15, int overload_every = 0) {
    static const char* const kTemplates[] = {
        "a := b + 1;", "if a > b then c := d;", "for i := 0 to n do s := s + i;", "x := f(a, b);",
        "while a < b do a := a + 1;", "y := x * 2 - z;", "Inc(k);", "s := 'text' + t;",
        "if not Done then Exit;", "List.Add(Item);", "r := Round(v * 100) div 3;", "case k of 1: m := 2; end;",
    };
    constexpr int kTemplateCount = static_cast<int>(sizeof kTemplates / sizeof kTemplates[0]);
    std::mt19937 rng(seed);
    const int families = std::max(1, modules * subs_per_module / 4);
    std::vector<std::vector<int>> family(static_cast<std::size_t>(families));
    for (auto& f : family) {
      const int n = 5 + static_cast<int>(rng() % 8);
      for (int i = 0; i < n; ++i) f.push_back(static_cast<int>(rng() % kTemplateCount));
    }
    for (int m = 0; m < modules; ++m) {
      const std::string name = "Unit" + std::to_string(m);
      model::CreateModuleFromPool(name, At(m, 0), 15);
      std::string text = "unit " + name + ";\ninterface\nimplementation\n";
      std::int32_t line = 3;
      std::vector<TCorpusSub> subs;
      for (int s = 0; s < subs_per_module; ++s) {
        const bool overload = overload_every > 0 && s % overload_every == 0;
        const std::string sub_name = overload ? "Same" : "Proc" + std::to_string(s);
        auto* sub = model::CreateProcFromPool(sub_name, At(m, line), 21);
        if (overload) sub->AddDirective(model::Code(model::TElementDirective::kOverload));
        text += "procedure " + sub_name + ";\nbegin\n";
        const std::int32_t begin_line = line + 1;
        line += 2;
        for (int stmt : family[rng() % family.size()]) {
          if (static_cast<int>(rng() % 100) < mutation_percent) stmt = static_cast<int>(rng() % kTemplateCount);
          text += std::string("  ") + kTemplates[stmt] + "\n";
          ++line;
        }
        text += "end;\n";
        sub->SetBody(begin_line, line);
        subs.push_back({sub, begin_line, line});
        ++line;
      }
      text += "end.\n";
      source.SetModule(m, name, text);
      FeedModule(clones, m, text, subs);
    }
  }

  // Modules of the same ten-statement routine, copied; with variants > 1
  // the last statement of copy k gets k % variants extra terms, so that
  // the copies fall into that many similar groups.
  void BuildCopies(int modules, int copies_per_module, int variants) {
    for (int m = 0; m < modules; ++m) {
      const std::string name = "Unit" + std::to_string(m);
      model::CreateModuleFromPool(name, At(m, 0), 15);
      std::string text = "unit " + name + ";\ninterface\nimplementation\n";
      std::int32_t line = 3;
      std::vector<TCorpusSub> subs;
      for (int s = 0; s < copies_per_module; ++s) {
        const std::string sub_name = "Copy" + std::to_string(s);
        auto* sub = model::CreateProcFromPool(sub_name, At(m, line), 21);
        text += "procedure " + sub_name + ";\nbegin\n";
        const std::int32_t begin_line = line + 1;
        line += 2;
        for (const char* stmt : {"i := 0;", "j := 1;", "k := a[i] + a[j];", "if k > 10 then", "k := k - 10;",
                                 "for i := 0 to 9 do", "a[i] := a[i] + k;", "j := j * 2;", "a[j] := k;"}) {
          text += std::string("  ") + stmt + "\n";
          ++line;
        }
        std::string last = "  m := k";
        for (int v = 0; v < s % std::max(1, variants); ++v) last += " + 1";
        text += last + ";\nend;\n";
        ++line;
        sub->SetBody(begin_line, line);
        subs.push_back({sub, begin_line, line});
        ++line;
      }
      text += "end.\n";
      source.SetModule(m, name, text);
      FeedModule(clones, m, text, subs);
    }
  }

  std::vector<std::string> Lines() const {
    foundation::TAutoStringList lines;
    clones.AddResultLines(lines, source);
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetCount(); ++i) out.push_back(lines.GetString(i));
    return out;
  }
};

}  // namespace analysis::testing
