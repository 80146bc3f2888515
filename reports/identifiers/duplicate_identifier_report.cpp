/*
 * Finds identifiers that share a name and writes them in two sections: all duplicates, and those
 * whose scopes overlap. The candidates are collected and sorted once, then marked anew for each
 * section, so that equal names stand together and a change of name starts a new group. Lines are
 * made in pieces, possibly on several threads, and written in list order. The written_ bits tell
 * FillSectionIndex which sections exist, so the index has to be filled after WriteBody has run.
 */
#include "reports/identifiers/duplicate_identifier_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/identifiers/duplicate_marks.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/project_handler.h"
#include "reports/identifiers/identifier_report.h"
#include "reports/identifiers/ordered_pieces.h"

namespace reports {

using framework::TReportFormat;
using model::TElementClass;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kDuplicateIdentifiers);

// A null type, or one without an interface list, lists nothing. Just the type's own list is
// searched, not those of its ancestors.
bool ListsInterface(const model::TPascalType* type, const model::TPascalType* intf) {
  const std::vector<model::TPascalType*>* interfaces = type ? type->GetInterfaces() : nullptr;
  return interfaces && std::find(interfaces->begin(), interfaces->end(), intf) != interfaces->end();
}

// One owner type lists the other among the interfaces it implements.
bool InInterfaceRelation(const model::TAbsBaseElement* a, const model::TAbsBaseElement* b) {
  // An element without an owner type, such as a global routine, is in no interface relation.
  const model::TPascalType* owner_a = a ? a->GetOwnerType() : nullptr;
  const model::TPascalType* owner_b = b ? b->GetOwnerType() : nullptr;
  if (!owner_a || !owner_b) return false;
  return ListsInterface(owner_a, owner_b) || ListsInterface(owner_b, owner_a);
}

// An element that is not a base element carries no generic parameters and counts as plain.
bool PlainName(const model::TAbsElement* e) {
  const model::TAbsBaseElement* base = model::AsBase(e);
  return !base || base->GetGenericParamElementCount() == 0;
}

// Whether two names read alike, letter case aside. One name id is one text
// up to case, unless a name carries its generic parameters' names.
bool SameNameText(const model::TAbsElement* a, const model::TAbsElement* b) {
  // A fast path that spares building and comparing the texts. With generic parameters an equal id
  // is not enough, so such names go on to the full comparison.
  if (a->GetNameId() == b->GetNameId() && PlainName(a) && PlainName(b)) return true;
  return foundation::CompareText(a->GetName(), b->GetName()) == 0;
}

// Functions and operators form one group here, so a function in one type can be matched with an
// operator in the other.
bool IsMethodFunctionClass(const model::TAbsElement* e) {
  return e->GetClass() == TElementClass::kStrucFunction || e->GetClass() == TElementClass::kOperator;
}

}  // namespace

std::string TDuplicateIdentifierReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// Decides whether two elements already known to share a name count as a pair. A method that
// implements an interface method must repeat its name, so such pairs are turned down, and so are
// the parameters of such methods. The scope is tested last, and for the second section alone.
bool TDuplicateIdentifierReport::IsValidDuplicate(const model::TAbsElement* a, const model::TAbsElement* b,
                                                  bool overlapping) {
  const model::TAbsBaseElement* base_a = model::AsBase(a);
  const model::TAbsBaseElement* base_b = model::AsBase(b);
  // A module is not an identifier with a scope: it is a duplicate of any
  // same-named identifier in both sections.
  if (!base_a || !base_b || base_a->IsModule() || base_b->IsModule()) return true;
  // A different number of generic parameters makes different identifiers: TList and TList<T> are
  // no pair.
  if (base_a->GetGenericParamCount() != base_b->GetGenericParamCount()) return false;
  if (a->GetClass() == TElementClass::kStrucProcedure && b->GetClass() == TElementClass::kStrucProcedure &&
      InInterfaceRelation(base_a, base_b))
    return false;
  if (IsMethodFunctionClass(a) && IsMethodFunctionClass(b) && InInterfaceRelation(base_a, base_b)) return false;
  if (base_a->IsParameter() && base_b->IsParameter()) {
    // Parameters are judged by their routines: both must be of the same class, procedure or
    // function, and their owner types related through an interface.
    const model::TAbsBaseElement* routine_a = base_a->GetEnclosing();
    const model::TAbsBaseElement* routine_b = base_b->GetEnclosing();
    if (routine_a && routine_b && routine_a->GetClass() == routine_b->GetClass() &&
        (routine_a->GetClass() == TElementClass::kStrucProcedure ||
         routine_a->GetClass() == TElementClass::kStrucFunction) &&
        InInterfaceRelation(routine_a, routine_b))
      return false;
  }
  return !overlapping || model::InOverlappingScope(base_a, base_b);
}

// Narrows SectionSet to the written sections for the length of the call and then restores it. With
// both sections selected (3) and just the first written (1), the index lists section 1.
void TDuplicateIdentifierReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  const options::TSectionSet all = SectionSet;
  SectionSet = all & written_;
  FillSectionIndexOfKind(lines, kKind);
  SectionSet = all;
}

void TDuplicateIdentifierReport::WriteBody() {
  SectionWritten = false;
  // Results of an earlier run are dropped here, so the same object can write its body again.
  written_ = 0;
  collected_ = false;
  for (int section = 1; section <= kSectionCount; ++section) {
    // A section the run did not look at has no count, as in every report.
    if (IsCancelled() || !options::SectionInSet(SectionSet, section)) {
      if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
      continue;
    }
    WriteDuplicates(section == 2);
  }
  // Swapping with an empty vector gives the memory back, which clear() would not do. The list is
  // not needed once both sections are done.
  std::vector<const model::TAbsElement*>().swap(elements_);
  WriteNoneWhenNothingWritten();
}

std::vector<char> TDuplicateIdentifierReport::MarkDuplicates(bool overlapping) const {
  return MarkDuplicatePairs(elements_, overlapping, [this] { return ReportPieceThreads(Project); });
}

void TDuplicateIdentifierReport::WriteDuplicates(bool overlapping) {
  const int section = overlapping ? 2 : 1;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // Both sections list the same items: collected and sorted once.
  if (!collected_) elements_ = CollectSortedElements(IdentifierKindSet(), TElementKeys::kDefault);
  // A flag of its own, since an empty list is also a valid result and must not lead to a second
  // collection.
  collected_ = true;
  WriteNotReportedKinds();
  std::vector<char> marks;
  // Fewer than two elements cannot form a pair; marks then stays empty and the count below is 0.
  if (elements_.size() >= 2) marks = MarkDuplicates(overlapping);
  const int hits = static_cast<int>(std::count(marks.begin(), marks.end(), 1));
  // The count is stored also when nothing is written: a count left from the
  // previous run would pass for this run's.
  if (Project) Project->SetReportHits(kKind, section, hits);
  // With fewer than two elements the section is left out even when empty sections are to be shown.
  // The timer is dropped so that it does not run on into the next section.
  if (elements_.size() < 2 || (hits == 0 && HideZeroItems)) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, section, GetSectionTitle(section));
  SectionWritten = true;
  // Bit section - 1 stands for a section, as in SectionSet: section 2 sets the value 2.
  written_ |= options::TSectionSet{1} << (section - 1);
  if (hits == 0) {
    if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
  } else {
    WriteMarkedItems(section, marks);
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Fills one line record without writing anything, so records can be made in any order. previous is
// the marked element before this one, or null for the first, which therefore never starts a new
// group.
void TDuplicateIdentifierReport::MakeLine(const model::TAbsElement* element, const model::TAbsElement* previous,
                                          TMadeIdentifierLine& line) const {
  line.NewGroup = previous && !SameNameText(previous, element);
  const framework::TLocationSource* locations = Locations();
  // Without locations Made stays false, and the writer falls back to WriteIdentifierItem for this
  // element.
  if (!locations) return;
  line.Made = true;
  if (Format_ == TReportFormat::kXml)
    line.Rec = framework::IdentifierTexts(element, ShowImplLineNumber, *locations);
  else
    AppendIdentifierLine(line.Text, element, 0, *locations);
}

void TDuplicateIdentifierReport::WriteMarkedItems(int section, const std::vector<char>& marks) {
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  // The marked elements' places; a pointer list would be twice the size.
  std::vector<std::uint32_t> marked;
  marked.reserve(static_cast<std::size_t>(std::count(marks.begin(), marks.end(), 1)));
  // marks must be as long as elements_, one mark per element in the same order. The list index is
  // kept, so k - 1 below finds the previous marked element.
  for (std::size_t i = 0; i < elements_.size(); ++i)
    if (marks[i]) marked.push_back(static_cast<std::uint32_t>(i));
  // Made text and HTML lines go out in blocks.
  TMadeLinesWriter made_lines(*this);
  const std::string group_line = html ? framework::HtmlTableRowColspan({}, {}, 3, 0, true) : std::string();
  MakeInPiecesOnIdleThreads<TMadeIdentifierLine>(
      Project, marked.size(), kLinesPerPiece,
      [&](std::size_t k, TMadeIdentifierLine& line) {
        // The neighbour is read from the element list and not from its finished line, which
        // another thread may still be making.
        MakeLine(elements_[marked[k]], k > 0 ? elements_[marked[k - 1]] : nullptr, line);
      },
      [&](std::size_t k, TMadeIdentifierLine& line) {
        const model::TAbsElement* element = elements_[marked[k]];
        SpillWrittenLines();
        const bool in_block = line.Made && Format_ != TReportFormat::kXml;
        // Lines held back have to go out before anything is written directly, or the direct line
        // would overtake them.
        if (!in_block) made_lines.Flush();
        // XML has no separator line between groups; text gets an empty line and HTML an empty row
        // across three columns.
        if (line.NewGroup && Format_ != TReportFormat::kXml) {
          if (in_block)
            made_lines.AddLine(group_line);
          else
            Output_->Add(group_line);
        }
        if (!line.Made)
          WriteIdentifierItem({element->GetName(), element, element->GetLocation().Line}, 0);
        else if (Format_ == TReportFormat::kXml)
          WriteIdentifierLine(line.Rec, 0);
        else
          made_lines.AddLine(line.Text);
        // Called after the element's line has been handed over and in list order, so a listener
        // sees the items in the order of the report.
        if (Project && Project->OnItemWritten)
          Project->OnItemWritten(kKind, section, {{}, element, element->GetLocation().Line});
      });
  made_lines.Flush();
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

}  // namespace reports
