/*
 * Writes the inheritance trees as indented lines or nested XML items. WriteBody fills the class
 * lists with the inherited CollectClasses and then starts trees in three passes: types without an
 * ancestor, types whose ancestor lies outside the project, and the types still left. The passes
 * may meet the same type, so written_ decides whether a tree is started or a child entered.
 */
#include "reports/identifiers/class_hierarchy_report.h"

#include "model/code_elements.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::TReportFormat;
using model::TPascalType;

void TClassHierReport::WriteBody() {
  SectionWritten = false;
  CollectClasses(false);
  written_.clear();
  any_written_ = false;
  if (!classes_.empty()) {
    if (!ChildrenOf(nullptr, true).empty()) WriteClassHierList(nullptr);
    for (const TPascalType* type : classes_) {
      const TPascalType* ancestor = type->GetAncestor();
      if (ancestor && !ancestor->IsDeclaredInProject()) WriteClassHierList(type);
    }
    for (const TPascalType* type : classes_)
      if (!IsNested(type)) WriteClassHierList(type);
  }
  SectionWritten = any_written_;
  WriteNoneWhenNothingWritten();
}

// Depth first through an explicit stack; a frame is left (its XML element
// closed) after its children.
void TClassHierReport::WriteClassHierList(const TPascalType* root) {
  if (root && written_.count(root)) return;
  struct TFrame {
    const TPascalType* type;
    std::size_t next_child;
  };
  std::vector<TFrame> stack;
  auto enter = [&](const TPascalType* type, bool new_tree) {
    // The root pass starts at nullptr: it writes no line of its own.
    if (type) {
      // Under a nullptr root the stack already holds that root's frame, so one is taken off: its
      // children get depth 0, as a real root does on an empty stack. The next level gets 2.
      WriteTypeLine(type, 2 * static_cast<int>(stack.size() - (root ? 0 : 1)), new_tree);
      written_.insert(type);
    }
    stack.push_back({type, 0});
  };
  enter(root, true);
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    const auto& children = ChildrenOf(frame.type, true);
    if (frame.next_child < children.size()) {
      // next_child moves on before enter is called, because enter may reallocate the stack and
      // leave frame dangling.
      const TPascalType* child = children[frame.next_child++];
      // The root pass's trees follow each other without separators.
      if (child != frame.type && !written_.count(child)) enter(child, false);
      continue;
    }
    // The item opened by WriteTypeLine stays open until here, which nests the children inside it.
    if (frame.type && Format_ == TReportFormat::kXml) Xml_->CloseElement();
    stack.pop_back();
  }
}

void TClassHierReport::WriteTypeLine(const TPascalType* type, int depth, bool new_tree) {
  const framework::TLocationSource* locations = Locations();
  const std::string location =
      locations ? framework::GetLocationText(type, true, ShowImplLineNumber, *locations) : std::string();
  const std::string text = type->GetName() + " " + in_word_ + location;
  // Read before any_written_ is set, so the very first line gets no separator.
  const bool separator = any_written_ && new_tree;
  any_written_ = true;
  switch (Format_) {
    case TReportFormat::kText:
      if (separator) Output_->Add("");
      Output_->Add(std::string(static_cast<std::size_t>(depth), ' ') + text);
      break;
    case TReportFormat::kHtml: {
      if (separator) Output_->Add("<br>");
      std::string indent;
      for (int i = 0; i < depth; ++i) indent += "&nbsp;&nbsp;";
      Output_->Add("<font class=\"IdL\">" + indent + framework::HtmlEscape(text) + "</font><br>");
      break;
    }
    case TReportFormat::kXml:
      Xml_->OpenElement("item");
      Xml_->WriteElement("name", type->GetName());
      Xml_->WriteElement("locmod", location);
      break;
  }
}

}  // namespace reports
