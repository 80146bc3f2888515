/*
 * Turns the callee and caller lists of the model into sorted blocks, one subprogram after another.
 * WriteBody collects the subprograms with their keys, has Fill build the entries for both
 * directions, and passes the lists that are not empty to WriteBlock. Both Fill calls come before
 * the first block because Fill raises max_len_, which WriteBlock pads to, and because the XML
 * output must know whether the first block exists. In XML the two blocks share one subprog
 * element, which the first block written opens and WriteBody closes.
 */
#include "reports/calls/call_index_report.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/subprograms.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"

namespace reports {

using framework::IdKinds;
using framework::TReportFormat;
using model::TIdentKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kCallIndex);
}  // namespace

// Routine TForm.Click of module Main gives "Main.TForm.Click", an unnamed one just "Main".
// Locations() is used without a null test.
std::string TCallIndexReport::KeyOf(const model::TAbsElement* e) const {
  std::string key = Locations()->ModuleNameOf(e->GetLocation());
  // An anonymous method has no name: like every unnamed subprogram it goes
  // by its module's name alone; its location tells the routine it sits in.
  const std::string full = e->GetFullName();
  if (full.empty()) return key;
  key += '.';
  key += full;
  return key;
}

// Also serves as the null test: it is false for a null pointer and when there are no locations.
// Fill and WriteBody therefore call it before they touch the subprogram.
bool TCallIndexReport::IsReportedSubprog(const model::TAbsSubprog* s) const {
  const framework::TLocationSource* locations = Locations();
  return s && locations && s->IsDeclaredInProject() && !s->IsPredefined() &&
         locations->IsLocationReported(s->GetLocation());
}

// Rebuilds entries from scratch, so WriteBody can use the same two vectors for all subprograms. A
// null list simply leaves them empty.
void TCallIndexReport::Fill(std::vector<TEntry>& entries, const model::TSubprogList* subprogs) {
  entries.clear();
  if (!subprogs) return;
  for (const model::TAbsSubprog* s : *subprogs) {
    if (!IsReportedSubprog(s)) continue;
    TEntry entry{KeyOf(s), s};
    // The length is read here because the key is moved into the vector below.
    max_len_ = std::max(max_len_, entry.Key.size());
    // Before the first equal key: a later duplicate comes first.
    const auto at = std::lower_bound(entries.begin(), entries.end(), entry, [](const TEntry& a, const TEntry& b) {
      return foundation::CompareText(a.Key, b.Key) < 0;
    });
    // Inserting at the place found keeps the vector sorted throughout, which the next search
    // depends on. If two overloads share the key Main.Add and A is met before B, the block lists B
    // first.
    entries.insert(at, std::move(entry));
  }
}

// Writes one direction for one subprogram; word and tag carry the direction into the heading and
// the XML. The flag open_subprog matters for XML alone.
void TCallIndexReport::WriteBlock(std::string_view key, const model::TAbsElement* element,
                                  const std::vector<TEntry>& entries, std::string_view word, std::string_view tag,
                                  bool open_subprog) {
  const framework::TLocationSource& locations = *Locations();
  auto location = [&](const model::TAbsElement* e) {
    return framework::GetLocationText(e, true, ShowImplLineNumber, locations);
  };
  // The word brings its own blanks, so a subprogram with three callees is headed by its key, a
  // comma, its location and " calls 3:".
  const std::string head =
      std::string(key) + ", " + location(element) + std::string(word) + std::to_string(entries.size()) + ":";
  switch (Format_) {
    case TReportFormat::kText:
      Output_->Add(head);
      Output_->Add("");
      for (const TEntry& entry : entries) {
        // One string for the line: a line per call of every subprogram.
        std::string& line = line_;
        line.assign(2, ' ');
        line += entry.Key;
        // Pads to the longest key that Fill has met so far in the report, not just in this block.
        // With a maximum of 20, a key of 12 characters gets 8 spaces and then the separating one.
        if (entry.Key.size() < max_len_) line.append(max_len_ - entry.Key.size(), ' ');
        line += ' ';
        line += location(entry.Subprog);
        Output_->Add(line);
      }
      Output_->Add("");
      break;
    case TReportFormat::kHtml:
      // The head carries source names, so it is escaped like the entries.
      Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(head), ClassMainHeader, 2, 0, true));
      Output_->Add(framework::HtmlTableRowColspan("", "", 2, 0, true));
      for (const TEntry& entry : entries)
        Output_->Add(framework::HtmlTableRow({entry.Key, location(entry.Subprog)}, {ClassIdName, ClassIdLocation},
                                             {}, {}, {}, 0, false, true, true));
      Output_->Add(framework::HtmlTableRowColspan("", "", 2, 0, true));
      break;
    case TReportFormat::kXml:
      // The subprog element stays open here so that the entries, and a second block if there is
      // one, land inside it.
      if (open_subprog) WriteXmlNamedLocation(*Xml_, "subprog", false, foundation::Trim(location(element)), key);
      for (const TEntry& entry : entries)
        WriteXmlNamedLocation(*Xml_, tag, true, foundation::Trim(location(entry.Subprog)), entry.Key);
      break;
  }
}

void TCallIndexReport::WriteBody() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // The sorted elements and their keys end to end in one text: no item is
  // held, and no key made twice.
  framework::TAbsCodeReport::TSortedKeys keys;
  // The keys run parallel to the elements: keys.At(i) belongs to sorted[i], so neither may be
  // reordered alone.
  const std::vector<const model::TAbsElement*> sorted = CollectElementsByKey(
      IdKinds({Code(TIdentKind::kModuleBlock), Code(TIdentKind::kFunction), Code(TIdentKind::kProcedure),
               Code(TIdentKind::kConstructor), Code(TIdentKind::kDestructor), Code(TIdentKind::kMethodFunction),
               Code(TIdentKind::kMethodProcedure), model::kOperatorsSelection}),
      [this](const model::TAbsElement* element) { return !DeclIsSuppressed(element, kKind, 0); },
      [this](const model::TAbsElement* element) { return KeyOf(element); }, &keys);
  BeginSection(kKind, 1, "Call Index");
  bool wrote_block = false;
  if (!sorted.empty() && Locations()) {
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    std::vector<TEntry> callees, callers;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const model::TAbsElement* element = sorted[i];
      const model::TAbsSubprog* s = model::AsSubprog(element);
      // Stands at the head of the loop so that passes which end early in a continue reach it too.
      // The blocks of earlier subprograms are complete by then.
      SpillWrittenLines();
      // Collection applies other tests than this one, so an element may still drop out here. The
      // check also covers a null s before its lists are read.
      if (!IsReportedSubprog(s)) continue;
      Fill(callees, s->GetCallees());
      Fill(callers, s->GetCallers());
      // Nothing may be written for a subprogram without calls either way: no block would open the
      // XML element that the end of the loop closes.
      if (callees.empty() && callers.empty()) continue;
      const std::string_view key = keys.At(i);
      if (!callees.empty()) WriteBlock(key, element, callees, " calls ", "calls", true);
      // Opens the subprog element only if the callee block did not. With callees and callers both
      // present the flag is false, and the called_by entries join the element already open.
      if (!callers.empty()) WriteBlock(key, element, callers, " called by ", "called_by", callees.empty());
      wrote_block = true;
      // The item copies the key into a string, so it is built only when there is a handler to
      // receive it.
      if (Project && Project->OnItemWritten)
        NoteItemWritten(1, framework::TReportItem(std::string(key), element, element->GetLocation().Line));
      if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
    }
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  }
  // Asks whether a block was written, not whether subprograms exist, since all of them may be
  // without reported calls. XML gets no text in that case.
  if (!wrote_block) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  }
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
