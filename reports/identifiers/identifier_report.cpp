/*
 * Writes three sections with one loop, each described by a row holding a kind set and an optional
 * scope. For each row the elements are collected and sorted, with IsListed as the filter, and a
 * parallel array notes where groups start. WriteElementsInPieces then makes the lines on several
 * threads and writes them in element order. Making a line touches nothing but its own record,
 * while output and counting belong to the writing step.
 */
#include "reports/identifiers/identifier_report.h"

#include <string_view>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/identifiers/ordered_pieces.h"

namespace reports {

using framework::IdKindRange;
using framework::IdKinds;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kIdentifiers);
// Turns off the scope test in IsListed, so the first section takes identifiers of every scope.
constexpr int kAnyScope = -1;

}  // namespace

// The two ranges run over enumerator codes, so a kind added between their end points joins the set
// by itself, and reordering the enumerators changes what is listed.
framework::TIdentifierKindSet IdentifierKindSet() {
  return IdKinds({Code(TIdentKind::kModule)}) |
         IdKindRange(Code(TIdentKind::kFunction), Code(TIdentKind::kMethodProcedure)) |
         IdKindRange(Code(TIdentKind::kDfmObject), Code(TIdentKind::kDispInterfaceProperty));
}

std::string TIdentifierReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TIdentifierReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  const framework::TIdentifierKindSet variables = IdKinds({Code(TIdentKind::kVariable)});
  struct TSection {
    framework::TIdentifierKindSet kinds;
    int scope_code;
  };
  // Row s - 1 describes section s, so the row order has to follow the section numbers.
  const TSection sections[kSectionCount] = {
      {IdentifierKindSet(), kAnyScope},
      {variables, Code(model::TScopeCode::kInterfaced)},
      {variables, Code(model::TScopeCode::kGlobal)},
  };
  for (int s = 1; s <= kSectionCount; ++s) {
    const TSection& section = sections[s - 1];
    // Filled while the elements are collected and read while they are written, with one entry per
    // element. It is declared inside the loop so that no section sees the marks of the one before.
    std::vector<char> group_starts;
    WriteElementSection(
        kKind, s, GetSectionTitle(s),
        [&] {
          return CollectSortedElements(
              section.kinds, TElementKeys::kSortMode,
              [this, s, scope = section.scope_code](const model::TAbsElement* element) {
                return IsListed(element, s, scope);
              },
              &group_starts);
        },
        [&](const std::vector<const model::TAbsElement*>& elements) {
          WriteElementsInPieces(s, elements, group_starts);
        });
  }
  WriteNoneWhenNothingWritten();
}

void TIdentifierReport::WriteElementsInPieces(int section, const std::vector<const model::TAbsElement*>& elements,
                                              const std::vector<char>& group_starts) {
  const framework::TLocationSource* locations = Locations();
  // Lines cannot be made without locations, so that case reads like an empty section. XML gets no
  // placeholder.
  if (elements.empty() || !locations) {
    if (Format_ == framework::TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == framework::TReportFormat::kHtml)
      Output_->Add("(none)<br>");
    return;
  }
  ItemCount = 0;
  const bool html = Format_ == framework::TReportFormat::kHtml;
  const bool xml = Format_ == framework::TReportFormat::kXml;
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  // The first callback may run on several threads at once and so fills only its own line. The
  // second gets the lines in order, which is why Output_ and ItemCount are touched there alone.
  MakeInPiecesOnIdleThreads<TMadeIdentifierLine>(
      Project, elements.size(), kLinesPerPiece,
      [&](std::size_t k, TMadeIdentifierLine& line) {
        line.NewGroup = group_starts[k] != 0;
        line.Made = true;
        if (xml)
          line.Rec = framework::IdentifierTexts(elements[k], ShowImplLineNumber, *locations);
        else
          AppendIdentifierLine(line.Text, elements[k], 0, *locations);
      },
      [&](std::size_t k, TMadeIdentifierLine& line) {
        // A group is set off by an empty row across three columns in HTML and by a blank line in
        // text; XML has no separator.
        if (line.NewGroup) {
          if (html)
            Output_->Add(framework::HtmlTableRowColspan({}, {}, 3, 0, true));
          else if (!xml)
            Output_->Add("");
        }
        ++ItemCount;
        if (xml) {
          WriteIdentifierLine(line.Rec, 0);
        } else {
          SpillWrittenLines();
          Output_->Add(line.Text);
        }
        NoteItemWritten(section, {{}, elements[k], elements[k]->GetLocation().Line});
      });
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

bool TIdentifierReport::IsListed(const model::TAbsElement* element, int section, int scope_code) const {
  const model::TAbsBaseElement* base = model::AsBase(element);
  // Modules are selected with the identifiers but are no identifiers of their own.
  if (!base || base->IsModule() || (scope_code != kAnyScope && base->GetScopeCode() != scope_code)) return false;
  return !DeclIsSuppressed(element, kKind, section);
}

}  // namespace reports
