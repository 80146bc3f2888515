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
        std::vector<std::string> statements;
        for (int stmt : family[rng() % family.size()]) {
          if (static_cast<int>(rng() % 100) < mutation_percent) stmt = static_cast<int>(rng() % kTemplateCount);
          statements.push_back(kTemplates[stmt]);
        }
        subs.push_back(AddRoutine(m, overload ? "Same" : "Proc" + std::to_string(s), statements, text, line, overload));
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
        std::vector<std::string> statements = {"i := 0;",           "j := 1;",           "k := a[i] + a[j];",
                                               "if k > 10 then",    "k := k - 10;",      "for i := 0 to 9 do",
                                               "a[i] := a[i] + k;", "j := j * 2;",       "a[j] := k;"};
        std::string last = "m := k";
        for (int v = 0; v < s % std::max(1, variants); ++v) last += " + 1";
        statements.push_back(last + ";");
        subs.push_back(AddRoutine(m, "Copy" + std::to_string(s), statements, text, line));
      }
      text += "end.\n";
      source.SetModule(m, name, text);
      FeedModule(clones, m, text, subs);
    }
  }

  // Copies of one project as the scale generator writes them: every copy
  // has units_per_copy units of the same routines, and its own types
  // (item, list, other and num resolve to variables of types of the copy),
  // while n and s are of types all copies share, so that routines of
  // different copies are similar when they use few of the copy's types. Routine r of a unit comes
  // from family r % 5, and a family's routines differ from the next
  // family's in one statement, so routines of different shapes are similar
  // too. share > 1 lets that many neighbouring copies use the same types
  // for item and list (other and num stay their own);
  // every mixed-th copy types num as the shared integer; mutation_percent
  // replaces statements at random. Only equal codes matter: which pairs
  // meet equal tokens is what the comparison must get right.
  void BuildTypedCopies(int copies, int units_per_copy, int subs_per_unit, unsigned seed, int share = 1, int mixed = 0,
                        int mutation_percent = 0) {
    static const char* const kStatements[] = {
        "item := list;", "n := n + 1;", "s := s + 'x';", "if item = nil then Exit;", "list := other;",
        "num := Round(n * 2);", "for n := 0 to 9 do num := num + n;", "item := other;", "other.Add(item, n);",
        "s := item.Name + list.Name;", "if n > num then n := num;", "list.Clear;", "n := n * 2 + 1;",
        "s := s + IntToStr(n);", "while n > 0 do n := n - 1;", "if s = '' then s := 'none';", "Inc(n, Length(s));",
        "n := Ord(s[1]) + n div 3;",
    };
    constexpr int kStatementCount = static_cast<int>(sizeof kStatements / sizeof kStatements[0]);
    constexpr int kFamilies = 5;
    std::mt19937 rng(seed);
    std::vector<std::vector<int>> family(kFamilies);
    for (int i = 0; i < 9; ++i) family[0].push_back(static_cast<int>(rng() % kStatementCount));
    for (int f = 1; f < kFamilies; ++f) {
      family[f] = family[f - 1];
      family[f][rng() % family[f].size()] = static_cast<int>(rng() % kStatementCount);
    }
    auto* integer = model::CreateTypeFromPool("Integer", At(0, 0), 19, 17);
    auto* text = model::CreateTypeFromPool("string", At(0, 0), 19, 10);
    std::map<std::string, model::TAbsBaseElement*> elements;
    int module = 0;
    for (int c = 0; c < copies; ++c) {
      for (const char* name : {"item", "list", "other", "num"}) {
        const bool shared = name[0] == 'i' || name[0] == 'l';
        if (!shared || c % std::max(1, share) == 0) {
          auto* type = model::CreateTypeFromPool(std::string("T") + name + std::to_string(c), At(module, 0), 20, 6);
          auto* v = model::CreateVarFromPool(name, At(module, 0), 22);
          v->SetTypeElement(type);
          elements[name] = v;
        }
      }
      std::map<std::string, model::TAbsBaseElement*> copy_elements = elements;
      for (const char* name : {"n", "s"}) {
        auto* v = model::CreateVarFromPool(name, At(module, 0), 22);
        v->SetTypeElement(name[0] == 'n' ? integer : text);
        copy_elements[name] = v;
      }
      if (mixed > 0 && c % mixed == mixed - 1) copy_elements["num"] = copy_elements["n"];
      for (int u = 0; u < units_per_copy; ++u, ++module) {
        const std::string name = "Unit" + std::to_string(u) + "_" + std::to_string(c);
        model::CreateModuleFromPool(name, At(module, 0), 15);
        std::string unit = "unit " + name + ";\ninterface\nimplementation\n";
        std::int32_t line = 3;
        std::vector<TCorpusSub> subs;
        for (int r = 0; r < subs_per_unit; ++r) {
          std::vector<std::string> statements;
          for (int stmt : family[static_cast<std::size_t>(r % kFamilies)]) {
            if (static_cast<int>(rng() % 100) < mutation_percent) stmt = static_cast<int>(rng() % kStatementCount);
            statements.push_back(kStatements[stmt]);
          }
          subs.push_back(AddRoutine(module, "Routine" + std::to_string(r), statements, unit, line));
        }
        unit += "end.\n";
        source.SetModule(module, name, unit);
        FeedModule(clones, module, unit, subs, copy_elements);
      }
    }
  }

  // Runs the pass within modules, then the pass across them: each pass's
  // count, then the lines it lists.
  std::vector<std::string> BothPassesLines() {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(clones.ProcessSubsIntraModules(source)));
    for (auto& l : Lines()) lines.push_back(l);
    lines.push_back(std::to_string(clones.ProcessSubsInterModules(source)));
    for (auto& l : Lines()) lines.push_back(l);
    return lines;
  }

  // Writes "procedure name" with the statements into a unit's text from
  // line on, and makes its routine element of the module.
  static TCorpusSub AddRoutine(int module, const std::string& name, const std::vector<std::string>& statements,
                               std::string& text, std::int32_t& line, bool overload = false) {
    auto* sub = model::CreateProcFromPool(name, At(module, line), 21);
    if (overload) sub->AddDirective(model::Code(model::TElementDirective::kOverload));
    text += "procedure " + name + ";\nbegin\n";
    const std::int32_t begin_line = line + 1;
    line += 2;
    for (const std::string& stmt : statements) {
      text += "  " + stmt + "\n";
      ++line;
    }
    text += "end;\n";
    sub->SetBody(begin_line, line);
    return {sub, begin_line, line++};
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
