/*
 * Lists the symbols and conditions found by the project's code handler, one section per kind of
 * fact. WriteBody takes one set of facts, derives the never tested symbols from it, and hands each
 * list on to a writer for plain names or for entries with a place. Both writers settle their final
 * list first, pass its size to OpenSection, and go on to CloseSection when that returns true. The
 * section timer and the SectionWritten flag are the state shared between these steps.
 */
#include "reports/identifiers/cond_symbols_report.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "foundation/string_utils.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::TDirectiveFacts;
using framework::TReportFormat;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kConditionalSymbols);

// The cast matters: std::isalnum is undefined for a negative value, which a plain char above 127
// can be.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The sort ignores case, so spellings of one name become neighbours, which std::unique needs.
// Being stable, it keeps the spelling that came first in the input: "Debug", "DEBUG" leaves
// "Debug".
void SortUnique(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return foundation::CompareText(a, b) < 0; });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return foundation::SameText(a, b); }),
              names.end());
}

}  // namespace

// Splits each condition into runs of letters, digits and underscores and keeps the runs in upper
// case, so the later lookup ignores case. "Defined(Foo) or BAR" gives DEFINED, FOO, OR and BAR;
// operator words are kept like symbols. A defined or undefined symbol missing from that set is
// returned in its own spelling, sorted and once, even if it is in both lists.
std::vector<std::string> SymbolsNeverTested(const TDirectiveFacts& facts) {
  std::unordered_set<std::string> tested;
  for (const auto* list : {&facts.TrueConditions, &facts.FalseConditions})
    for (const std::string& condition : *list)
      for (std::size_t i = 0; i < condition.size();) {
        if (!IsIdentChar(condition[i])) {
          ++i;
          continue;
        }
        const std::size_t start = i;
        while (i < condition.size() && IsIdentChar(condition[i])) ++i;
        tested.insert(foundation::UpperCase(condition.substr(start, i - start)));
      }
  std::vector<std::string> result;
  for (const auto* list : {&facts.DefinedSymbols, &facts.UndefinedSymbols})
    for (const std::string& symbol : *list)
      if (!tested.count(foundation::UpperCase(symbol))) result.push_back(symbol);
  SortUnique(result);
  return result;
}

std::string TCondSymbolsReport::GetSectionTitle(int section) const {
  // Sections 3 and 4 name the conditional directives the target has.
  return options::SectionTitle(kKind, section, {.compiler_target = CompilerTarget});
}

void TCondSymbolsReport::WriteBody() {
  SectionWritten = false;
  TDirectiveFacts facts = Project && Project->CodeHandler() ? Project->CodeHandler()->GetDirectiveFacts()
                                                            : TDirectiveFacts{};
  // Has to come before the calls below, since they move the lists out of facts that this one
  // reads.
  std::vector<std::string> never_tested = SymbolsNeverTested(facts);
  WriteNameSection(1, std::move(facts.DefinedSymbols));
  WriteNameSection(2, std::move(facts.UndefinedSymbols));
  WriteNameSection(3, std::move(facts.TrueConditions));
  WriteNameSection(4, std::move(facts.FalseConditions));
  WriteLocatedSection(5, std::move(facts.RedundantDefines));
  WriteLocatedSection(6, std::move(facts.RedundantIfdefs));
  WriteNameSection(7, std::move(never_tested));
  WriteNoneWhenNothingWritten();
}

// Returns true when the section has been begun, and the caller must then call CloseSection. On
// false nothing was begun. A section that is not selected gets the kNotWritten mark instead of a
// count; a cancelled run stores nothing here.
bool TCondSymbolsReport::OpenSection(int section, int hits) {
  if (IsCancelled()) return false;
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
    return false;
  }
  // Stored before the test for hidden empty sections, so that a section left out for having no
  // hits still reports its 0.
  if (Project) Project->SetReportHits(kKind, section, hits);
  if (hits == 0 && HideZeroItems) return false;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, section, GetSectionTitle(section));
  SectionWritten = true;
  // In XML an empty section stays an empty element; the text and HTML formats say "(none)".
  if (hits == 0) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  }
  return true;
}

void TCondSymbolsReport::CloseSection() {
  // The time line belongs to the section, so it is written before EndSection; the timer is dropped
  // last because this line still needs it.
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TCondSymbolsReport::WriteNameSection(int section, std::vector<std::string> names) {
  // Duplicates go before the size is taken, so the stored hit count equals the number of names
  // listed.
  SortUnique(names);
  if (!OpenSection(section, static_cast<int>(names.size()))) return;
  // Conditions hold "<" and ">": the line writer leaves HTML text as it is.
  if (Format_ == TReportFormat::kHtml)
    for (std::string& name : names) name = framework::HtmlEscape(name);
  if (!names.empty()) WriteStringList(names);
  CloseSection();
}

void TCondSymbolsReport::WriteLocatedSection(int section, std::vector<TDirectiveFacts::TLocated> entries) {
  const framework::TLocationSource* locations = Locations();
  // Markers hide an entry; the place tells which directive it is.
  if (locations)
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const TDirectiveFacts::TLocated& e) {
                                   // An entry with a negative module index has no module to look
                                   // up and is kept without asking for suppression.
                                   return e.Location.Module >= 0 && locations->IsSuppressed(e.Location, kKind, section);
                                 }),
                  entries.end());
  // Orders by symbol without regard to case, then by module index and line. The same symbol may
  // appear several times here, as each entry stands for a directive of its own.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const int c = foundation::CompareText(a.Symbol, b.Symbol);
    if (c != 0) return c < 0;
    if (a.Location.Module != b.Location.Module) return a.Location.Module < b.Location.Module;
    return a.Location.Line < b.Location.Line;
  });
  // The count is taken after the suppressed entries are gone, so hits and written rows agree.
  if (!OpenSection(section, static_cast<int>(entries.size()))) return;
  if (!entries.empty()) {
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    for (const auto& e : entries) {
      const std::string module = locations ? locations->ModuleNameOf(e.Location) : std::string();
      const std::string line = locations ? std::to_string(locations->RealLineOf(e.Location)) : "0";
      switch (Format_) {
        case TReportFormat::kText: {
          std::string text = e.Symbol;
          // Pads short names only: resize would cut a longer one, which is written whole instead.
          if (text.size() < static_cast<std::size_t>(NameColumnWidth)) text.resize(NameColumnWidth, ' ');
          Output_->Add(text + module + " (" + line + ")");
          break;
        }
        case TReportFormat::kHtml:
          Output_->Add(framework::HtmlTableRow({e.Symbol, module + " (" + line + ")"}, {ClassIdName, ClassIdLocation},
                                               {}, {}, {}, 0, false, true, true));
          break;
        case TReportFormat::kXml:
          Xml_->OpenElement("item");
          Xml_->WriteElement("id", e.Symbol);
          Xml_->WriteElement("locmod", module);
          Xml_->WriteElement("locline", line);
          Xml_->CloseElement();
          break;
      }
    }
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  }
  CloseSection();
}

}  // namespace reports
