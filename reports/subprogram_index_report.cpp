/*
 * Writes an index of module blocks and subprograms, each with its type and location, nested under
 * the subprogram that encloses it. WriteBody collects the elements that are not suppressed,
 * ordered by qualified name, and hands them to AddSubprogramTree, which walks them depth first.
 * VisitSubprogram then writes each element in the report's format. Elements are handled by their
 * position in the one collected list, so siblings keep its name order.
 */
#include "reports/subprogram_index_report.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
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
constexpr int kKind = options::Code(options::TReportKind::kSubprogramIndex);
// The location starts in column 57 (after the dots and a blank).
constexpr std::size_t kDotsColumn = 55;
constexpr int kIndentStep = 2;

// A nullptr result makes the element a top-level entry of the tree.
const model::TAbsSubprog* EnclosingSubprog(const model::TAbsElement* element) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  return base ? model::AsSubprog(base->GetEnclosing()) : nullptr;
}
}  // namespace

// A text of 20 characters gets 35 dots and a blank. One of 55 gets just the blank, and a longer
// one gets a single dot with the location directly behind it, so its location starts further
// right.
std::string TSubProgramIndexReport::IndexLine(std::string_view text, std::string_view location) {
  std::string line(text);
  if (line.size() <= kDotsColumn)
    line += std::string(kDotsColumn - line.size(), '.') + " ";
  else
    line += ".";
  return line + std::string(location);
}

void TSubProgramIndexReport::WriteBody() {
  const framework::TIdentifierKindSet kinds =
      IdKinds({Code(TIdentKind::kModuleBlock), Code(TIdentKind::kFunction), Code(TIdentKind::kProcedure),
               Code(TIdentKind::kConstructor), Code(TIdentKind::kDestructor), Code(TIdentKind::kMethodFunction),
               Code(TIdentKind::kMethodProcedure), model::kOperatorsSelection});
  // The tree reads only the sorted elements: no item or key is kept.
  const std::vector<const model::TAbsElement*> subs = CollectElementsByKey(
      kinds, [this](const model::TAbsElement* element) { return !DeclIsSuppressed(element, kKind, 0); },
      [](const model::TAbsElement* element) {
        // Methods sort under their type: Add of TList has the key "TList.Add", the same qualified
        // name that DisplayText shows.
        const model::TAbsBaseElement* base = model::AsBase(element);
        const model::TPascalType* owner = base ? base->GetOwnerType() : nullptr;
        return owner ? owner->GetName() + "." + element->GetName() : element->GetName();
      });
  // With nothing to list, neither the abbreviations nor an HTML table is written, and XML gets no
  // item.
  if (subs.empty()) {
    if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
    return;
  }
  WriteAbbreviations();
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  AddSubprogramTree(subs);
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

std::string TSubProgramIndexReport::DisplayText(const model::TAbsElement* element, int indent) const {
  // Text and XML carry the nesting as leading blanks, four for a routine two levels down; HTML
  // gets none.
  std::string text(Format_ == TReportFormat::kHtml ? 0 : static_cast<std::size_t>(indent), ' ');
  const std::string name = element->GetName();
  // An element without a name is shown by the module it lies in. With no location source, only the
  // type in parentheses remains.
  if (name.empty()) {
    const framework::TLocationSource* locations = Locations();
    text += locations ? locations->ModuleNameOf(element->GetLocation()) : std::string();
  } else {
    const model::TAbsBaseElement* base = model::AsBase(element);
    if (const model::TPascalType* owner = base ? base->GetOwnerType() : nullptr) text += owner->GetName() + ".";
    text += name;
  }
  return text + " (" + model::SubProgTypeStr(element) + ")";
}

// Example: for the items A, B (inside A) and C, the groups are {0, 2} under nullptr and {1} under
// A, and the walk writes A, B, C.
void TSubProgramIndexReport::AddSubprogramTree(const std::vector<const model::TAbsElement*>& subs) {
  // The item indexes grouped by the subprogram that encloses them (top-level
  // ones under nullptr), each group in item order: a group is found by a
  // binary search, and the whole index costs 12 bytes an item, where a map
  // of child lists costs about 40.
  std::vector<const model::TAbsSubprog*> parents(subs.size());
  for (std::size_t i = 0; i < subs.size(); ++i) parents[i] = EnclosingSubprog(subs[i]);
  // std::less orders unrelated pointers consistently, which the built-in < does not promise. The
  // sort and the search below must use the same order; which group comes first does not affect the
  // output.
  const auto parent_less = std::less<const model::TAbsSubprog*>();
  std::vector<std::uint32_t> children(subs.size());
  for (std::size_t i = 0; i < subs.size(); ++i) children[i] = static_cast<std::uint32_t>(i);
  // std::sort is not stable, so the index decides between items of one parent.
  std::sort(children.begin(), children.end(), [&](std::uint32_t a, std::uint32_t b) {
    return parents[a] != parents[b] ? parent_less(parents[a], parents[b]) : a < b;
  });
  // Per level of nesting: the children left to write and their indent. A
  // level holds a range, not its items: the top level has nearly all.
  struct TLevel {
    std::size_t next, end;
    int indent;
  };
  std::vector<TLevel> stack;
  auto push_children = [&](const model::TAbsSubprog* parent, int indent) {
    const auto first = std::partition_point(children.begin(), children.end(),
                                            [&](std::uint32_t c) { return parent_less(parents[c], parent); });
    auto last = first;
    while (last != children.end() && parents[*last] == parent) ++last;
    // An empty range is never pushed, so each level on the stack has an item left to read.
    if (first != last)
      stack.push_back({static_cast<std::size_t>(first - children.begin()),
                       static_cast<std::size_t>(last - children.begin()), indent});
  };
  push_children(nullptr, 0);
  while (!stack.empty()) {
    TLevel& level = stack.back();
    const std::size_t index = children[level.next];
    const int indent = level.indent;
    // The index and indent are copied first, because popping here or pushing children below
    // invalidates the level reference.
    if (++level.next == level.end) stack.pop_back();
    const model::TAbsElement* element = subs[index];
    VisitSubprogram(DisplayText(element, indent), element);
    // The null test matters: looking up nullptr would push the top level again and the walk would
    // not end.
    if (const model::TAbsSubprog* subprog = model::AsSubprog(element)) push_children(subprog, indent + kIndentStep);
  }
}

void TSubProgramIndexReport::VisitSubprogram(const std::string& text, const model::TAbsElement* element) {
  SpillWrittenLines();
  const framework::TLocationSource* locations = Locations();
  const std::string location =
      locations ? framework::GetLocationText(element, true, ShowImplLineNumber, *locations) : std::string();
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(IndexLine(text, location)); break;
    case TReportFormat::kHtml:
      Output_->Add(framework::HtmlTableRow({text, location}, {ClassIdName, ClassIdLocation}, {}, {}, {}, 0, false,
                                           true, true));
      break;
    case TReportFormat::kXml: {
      Xml_->OpenElement("item");
      if (!text.empty()) Xml_->WriteElement("id", text);
      const std::string trimmed = foundation::Trim(location);
      // "Main;41" becomes locmod "Main" and locline "41". Without a semicolon the whole text goes
      // to locmod and locline is left out.
      const std::size_t sep = trimmed.find(';');
      Xml_->WriteElement("locmod", trimmed.substr(0, sep));
      if (sep != std::string::npos) Xml_->WriteElement("locline", trimmed.substr(sep + 1));
      Xml_->CloseElement();
      break;
    }
  }
}

}  // namespace reports
