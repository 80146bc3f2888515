/*
 * Lists module blocks and subprograms as a tree, each row giving a qualified name, a type text and
 * a location. WriteBody collects the unsuppressed elements sorted by qualified name, and
 * AddSubprogramTree keeps that order among top-level entries and among the children of one parent.
 * It writes each top-level element followed by the collected elements nested in it, depth first,
 * with DisplayText making the left side of a row and VisitSubprogram writing it in the report's
 * format.
 */
#include "reports/identifiers/subprogram_index_report.h"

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

// Null marks a top-level element. The tree uses this one test both to index nested elements and to
// skip them in the top-level walk, so the two sets never overlap.
const model::TAbsSubprog* EnclosingSubprog(const model::TAbsElement* element) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  return base ? model::AsSubprog(base->GetEnclosing()) : nullptr;
}
}  // namespace

// Short text is filled with dots up to column 55: 20 characters get 35 dots, then a blank. From 56
// characters on, a single dot is all that parts text and location.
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
        // Methods sort under their owner type, as in "TList.Add", the same prefix DisplayText
        // shows; without an owner the bare name is the key.
        const model::TAbsBaseElement* base = model::AsBase(element);
        const model::TPascalType* owner = base ? base->GetOwnerType() : nullptr;
        return owner ? owner->GetName() + "." + element->GetName() : element->GetName();
      });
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
  // HTML collapses leading blanks, so only the other formats get the indent.
  std::string text(Format_ == TReportFormat::kHtml ? 0 : static_cast<std::size_t>(indent), ' ');
  const std::string name = element->GetName();
  // An element without a name is shown by its module's name, or by the type text alone when there
  // are no locations.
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

void TSubProgramIndexReport::AddSubprogramTree(const std::vector<const model::TAbsElement*>& subs) {
  // Most items are top-level ones, found by a walk over the items. Only the
  // nested ones are indexed: by enclosing subprogram, each group in item
  // order, a group found by a binary search.
  struct TNested {
    const model::TAbsSubprog* parent;
    std::uint32_t index;
  };
  // The built-in < guarantees no order for unrelated pointers; std::less does. Addresses only
  // bring siblings together, and the index decides the order written, so the output does not vary
  // with them.
  const auto parent_less = std::less<const model::TAbsSubprog*>();
  std::vector<TNested> nested;
  for (std::size_t i = 0; i < subs.size(); ++i)
    if (const model::TAbsSubprog* parent = EnclosingSubprog(subs[i]))
      nested.push_back({parent, static_cast<std::uint32_t>(i)});
  std::sort(nested.begin(), nested.end(), [&](const TNested& a, const TNested& b) {
    return a.parent != b.parent ? parent_less(a.parent, b.parent) : a.index < b.index;
  });
  // Per level of nesting below the top: the children left to write and
  // their indent.
  struct TLevel {
    std::size_t next, end;
    int indent;
  };
  std::vector<TLevel> stack;
  // Writes one element, then pushes the range of its children. An empty range is never pushed, so
  // the level on top always has a child left to take.
  auto visit = [&](std::size_t index, int indent) {
    const model::TAbsElement* element = subs[index];
    VisitSubprogram(DisplayText(element, indent), element);
    const model::TAbsSubprog* subprog = model::AsSubprog(element);
    if (!subprog || nested.empty()) return;
    const auto first = std::partition_point(nested.begin(), nested.end(),
                                            [&](const TNested& n) { return parent_less(n.parent, subprog); });
    auto last = first;
    while (last != nested.end() && last->parent == subprog) ++last;
    if (first != last)
      stack.push_back({static_cast<std::size_t>(first - nested.begin()),
                       static_cast<std::size_t>(last - nested.begin()), indent + kIndentStep});
  };
  for (std::size_t top = 0; top < subs.size(); ++top) {
    if (EnclosingSubprog(subs[top])) continue;
    visit(top, 0);
    while (!stack.empty()) {
      // Index and indent are copied because the pop, or a push inside visit, can invalidate level.
      // Children pushed by visit land on top and so come before the remaining siblings: A holding
      // B and C, with D in B, gives A, B, D, C at indents 0, 2, 4, 2.
      TLevel& level = stack.back();
      const std::size_t index = nested[level.next].index;
      const int indent = level.indent;
      if (++level.next == level.end) stack.pop_back();
      visit(index, indent);
    }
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
      // A location such as "Unit1;42" is split into module and line; without a ";" the whole text
      // is the module and no line is written.
      const std::size_t sep = trimmed.find(';');
      Xml_->WriteElement("locmod", trimmed.substr(0, sep));
      if (sep != std::string::npos) Xml_->WriteElement("locline", trimmed.substr(sep + 1));
      Xml_->CloseElement();
      break;
    }
  }
}

}  // namespace reports
