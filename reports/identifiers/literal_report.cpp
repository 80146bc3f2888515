/*
 * Writes five sections of literals: resource strings, string constants, string literals, the
 * string literals whose text also occurs in the first two lists, and numbers. WriteBody copies
 * each list into entries just before its section and hands them to WriteLiteralSection, which
 * records the count, sorts if asked and passes the entries that are not suppressed to WriteEntry.
 * The order matters: the texts of the first two lists must be gathered before the fourth section's
 * entries can be picked.
 */
#include "reports/identifiers/literal_report.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_structures.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::TReportFormat;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kLiteralStrings);
// Counted in bytes, without the quotes. The longest quoted text is 1 + 60 + 3 = 64 bytes, which
// fits the 70 byte column of the text format.
constexpr std::size_t kCutLength = 60;

std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

std::string TLiteralReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// Gives an empty name when there is no location table or the module is negative; the system module
// is named without the table.
std::string TLiteralReport::ModuleText(source::TCodeLocation location) const {
  if (location.Module == source::kSystemModule) return "System";
  const framework::TLocationSource* locations = Locations();
  if (!locations || location.Module < 0) return {};
  return locations->LineFileNameOf(location);
}

void TLiteralReport::WriteBody() {
  SectionWritten = false;
  if (IsCancelled()) return;
  const model::TCodeStructures* structures = Structures();
  auto entries_of = [](const source::IStringLocArray& list) {
    std::vector<TEntry> entries;
    // A null list gives no entries, so its section is handled as an empty one.
    if (list) {
      entries.reserve(static_cast<std::size_t>(list->GetCount()));
      for (int i = 0; i < list->GetCount(); ++i) entries.push_back({list->GetText(i), list->GetLocation(i)});
    }
    return entries;
  };
  // Each list's entries are made when its section is written, not all at
  // once; the declared texts are taken as they go by.
  auto section_entries = [&](const source::IStringLocArray model::TCodeStructures::*list) {
    return structures ? entries_of(structures->*list) : std::vector<TEntry>();
  };
  using S = model::TCodeStructures;
  // Exact texts: a literal that differs in letter case is another text.
  std::unordered_set<std::string_view> declared;
  // Read even when section 1 is not written, since these texts still count as declared for section
  // 4. The set holds views, not copies, so the characters behind them must stay alive until that
  // section's entries are picked.
  std::vector<TEntry> r = section_entries(&S::ResourceStrings);
  for (const TEntry& e : r) declared.insert(e.Text);
  // Resourcestrings came with Delphi 3.
  if (CompilerTarget < options::kDelphi3) {
    if (Project) Project->SetReportHits(kKind, 1, options::THitCounts::kNotWritten);
  } else {
    WriteLiteralSection(1, std::move(r), true);
  }
  // When section 1 was skipped, r still holds its entries; the swap frees them before the next
  // list is loaded.
  std::vector<TEntry>().swap(r);
  std::vector<TEntry> k = section_entries(&S::StringConstants);
  for (const TEntry& e : k) declared.insert(e.Text);
  WriteLiteralSection(2, std::move(k), true);
  std::vector<TEntry> s = section_entries(&S::LiteralStrings);
  // Has to be filled before s is moved into section 3. Repeats are kept: a declared text used in
  // two literals gives two entries here.
  std::vector<TEntry> p;
  for (const TEntry& e : s)
    if (declared.count(e.Text)) p.push_back(e);
  std::unordered_set<std::string_view>().swap(declared);
  // Unsorted, so the literals stay in the order of their list.
  WriteLiteralSection(3, std::move(s), false);
  WriteLiteralSection(4, std::move(p), true);
  WriteLiteralSection(5, section_entries(&S::LiteralNumbers), true);
  WriteNoneWhenNothingWritten();
}

// Records a hit count even when nothing is written: kNotWritten for a section that is not
// selected, 0 for an empty one hidden by HideZeroItems. After a cancel it returns without
// recording one.
void TLiteralReport::WriteLiteralSection(int section, std::vector<TEntry> entries, bool sorted) {
  if (IsCancelled()) return;
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
    return;
  }
  // Suppressed entries count: a marker only hides them.
  if (Project) Project->SetReportHits(kKind, section, static_cast<int>(entries.size()));
  if (entries.empty() && HideZeroItems) return;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, section, GetSectionTitle(section));
  SectionWritten = true;
  if (entries.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  } else {
    if (sorted) {
      using options::TSortMode;
      // In these modes the text is compared first and the location settles ties; in the others the
      // location alone decides.
      const bool by_text = SortMode == Code(TSortMode::kNameModuleKind) ||
                           SortMode == Code(TSortMode::kNameKindModule) ||
                           SortMode == Code(TSortMode::kKindNameModule);
      // Each entry's location key is made once, not twice per comparison.
      std::vector<std::string> keys(entries.size());
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        // The key stays empty, as by_location places entries without a module before it looks at
        // keys.
        if (e.Location.Module < 0) continue;
        char line[16];
        // Zero padding makes a text comparison order the lines by number: 000000000009 comes
        // before 000000000010, while plain "10" would come before "9".
        std::snprintf(line, sizeof line, "%012d", e.Location.Line);
        keys[i] = ModuleText(e.Location) + ";" + line;
      }
      // Entries without a module come first and tie with each other. The module number separates
      // two modules whose name and line compare equal.
      auto by_location = [&](std::size_t a, std::size_t b) {
        const source::TCodeLocation& x = entries[a].Location;
        const source::TCodeLocation& y = entries[b].Location;
        if ((x.Module < 0) != (y.Module < 0)) return x.Module < 0;
        if (x.Module < 0) return false;
        const int c = foundation::CompareText(keys[a], keys[b]);
        return c != 0 ? c < 0 : x.Module < y.Module;
      };
      // Indexes are sorted instead of entries, so keys[i] keeps belonging to entries[i]
      // throughout. The stable sort leaves full ties in list order.
      std::vector<std::size_t> order(entries.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (by_text) {
          const int c = foundation::CompareText(entries[a].Text, entries[b].Text);
          if (c != 0) return c < 0;
        }
        return by_location(a, b);
      });
      std::vector<std::string>().swap(keys);
      std::vector<TEntry> sorted_entries;
      sorted_entries.reserve(entries.size());
      for (std::size_t i : order) sorted_entries.push_back(entries[i]);
      entries = std::move(sorted_entries);
    }
    const framework::TLocationSource* locations = Locations();
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    // Entries without a module or a location table cannot be suppressed. If all entries are
    // suppressed, the section still has its header.
    for (const TEntry& entry : entries)
      if (!locations || entry.Location.Module < 0 || !locations->IsSuppressed(entry.Location, kKind, section))
        WriteEntry(entry);
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TLiteralReport::WriteEntry(const TEntry& entry) {
  SpillWrittenLines();
  // The parse keeps a string literal with its quotes.
  std::string_view cut = entry.Text;
  // The size test keeps a lone quote from matching as both ends, which would make size - 2 wrap
  // around. Quotes inside the text stay as they are.
  if (cut.size() >= 2 && cut.front() == '\'' && cut.back() == '\'') cut = cut.substr(1, cut.size() - 2);
  bool shortened = false;
  if (cut.size() > kCutLength) {
    // Never in the middle of a UTF-8 character.
    std::size_t at = kCutLength;
    while (at > 0 && (static_cast<unsigned char>(cut[at]) & 0xC0) == 0x80) --at;
    cut = cut.substr(0, at);
    shortened = true;
  }
  // Quotes are put around every entry, numbers included, and two dots before the closing one show
  // that the text was cut.
  std::string quoted = "'";
  quoted += cut;
  quoted += shortened ? "..'" : "'";
  const std::string module = ModuleText(entry.Location);
  const framework::TLocationSource* locations = Locations();
  const std::string line =
      locations && entry.Location.Module >= 0 ? std::to_string(locations->RealLineOf(entry.Location)) : "0";
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(PadTo(quoted, 70) + " " + module + " (" + line + ")"); break;
    case TReportFormat::kHtml:
      Output_->Add(framework::HtmlTableRow({quoted, module + " (" + line + ")"}, {{}, ClassIdLocation}, {}, {}, {}, 0,
                                           false, true, true));
      break;
    case TReportFormat::kXml:
      Xml_->OpenElement("item");
      Xml_->WriteElement("string", quoted);
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      Xml_->CloseElement();
      break;
  }
}

}  // namespace reports
