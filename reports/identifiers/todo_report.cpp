/*
 * Writes the open and the done to-do items as two sections drawn from one sorted list. WriteBody
 * builds and sorts the list, then calls WriteTodoSection twice with the matching count. That
 * method settles whether the section appears and whether it holds a not-examined note, a "(none)"
 * or the items, which WriteTodoList picks from the shared list by their state. Both sections
 * report through SectionWritten, which WriteBody clears before the first one.
 */
#include "reports/identifiers/todo_report.h"

#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "source/source_module_list.h"
#include "source/source_todo.h"

namespace reports {

using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kToDo);

bool IsBreakChar(char c) { return c == ' ' || c == '-' || c == '\t'; }
}  // namespace

// Cuts greedily: with max_col 8, "one two three" breaks after the blank at index 7 and gives "one
// two" and "three". The text is a view that shrinks from the front, so the caller's string must
// outlive the call.
std::vector<std::string> WrapTodoText(std::string_view text, std::size_t max_col) {
  std::vector<std::string> lines;
  while (text.size() > max_col) {
    // The last break character that keeps the line within max_col.
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = max_col; i-- > 0;)
      if (IsBreakChar(text[i])) {
        // The break character stays on the line it ends, so a hyphen remains visible; cut is at
        // most max_col.
        cut = i + 1;
        break;
      }
    if (cut == std::string_view::npos) {
      // No break fits, so the line runs on to the next break and takes it along. With max_col 4,
      // "abcd ef" finds its blank at index 4, cuts at 5 and still gives "abcd".
      cut = max_col;
      while (cut < text.size() && !IsBreakChar(text[cut])) ++cut;
      if (cut < text.size()) ++cut;
    }
    std::string line(text.substr(0, cut));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    lines.push_back(std::move(line));
    // cut is at least 1 here, even for a max_col of 0, so the loop comes to an end.
    text.remove_prefix(cut);
  }
  // An empty text still gives one empty line, while a text used up exactly by the last cut gets no
  // extra one.
  if (!text.empty() || lines.empty()) lines.emplace_back(text);
  return lines;
}

std::string TTodoReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TTodoReport::WriteBody() {
  SectionWritten = false;
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  source::TSourceTodoHandler todo(MainFile_, false, modules);
  // Both sections walk the list in its stored order, so the sort has to come before them.
  todo.Sort();
  WriteTodoSection(todo, 1, true, todo.CountOpen());
  WriteTodoSection(todo, 2, false, todo.CountDone());
  WriteNoneWhenNothingWritten();
}

void TTodoReport::WriteTodoSection(const source::TSourceTodoHandler& todo, int section, bool open, int count) {
  if (IsCancelled()) return;
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
    return;
  }
  // Delphi 5 brought the IDE's to-do list: an older target finds nothing.
  const bool examined = TargetExamines(kKind, section);
  // Replaced before the hits are recorded, so that no item count is stored for a target that was
  // not examined.
  if (!examined) count = options::THitCounts::kNotWritten;
  if (Project) Project->SetReportHits(kKind, section, count);
  // Comes after SetReportHits: a hidden empty section still has its zero recorded, but leaves
  // SectionWritten as it was.
  if (count == 0 && HideZeroItems) return;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, section, GetSectionTitle(section));
  if (!examined)
    WriteNotExamined(Code(framework::TNotExaminedReason::kCompilerTarget));
  else if (count > 0)
    WriteTodoList(todo, open);
  else if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("(none)<br>");
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TTodoReport::WriteTodoList(const source::TSourceTodoHandler& todo, bool open) {
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) {
    Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    Output_->Add(framework::HtmlTableRow({"Text", "Module", "Priority", "Owner", "Category"},
                                         std::vector<std::string>(5, ClassTableLegend), {}, {}, {}, 0, false, true,
                                         true));
    Output_->Add(framework::HtmlTableRowColspan({}, {}, 5, 0, true));
  }
  auto or_dash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
  for (int i = 0; i < todo.GetCount(); ++i) {
    const source::TSourceTodoItem& item = todo.GetItem(i);
    // With open true this drops the done items, with open false the open ones.
    if (item.Done == open) continue;
    const std::string module =
        item.ModuleIndex < 0 || !modules ? std::string("-") : modules->GetModuleName(item.ModuleIndex);
    // Priority 0 counts as no priority and is shown as a dash, like an empty owner or category.
    const std::string priority = item.Priority == 0 ? std::string("-") : std::to_string(item.Priority);
    const std::string owner = or_dash(item.Owner), category = or_dash(item.Category);
    switch (Format_) {
      case TReportFormat::kText: {
        const std::string head =
            "Module: " + module + " Priority: " + priority + " Owner: " + owner + " Category: " + category;
        Output_->Add(head);
        Output_->Add(std::string(head.size(), '-'));
        for (const std::string& line : WrapTodoText(item.Text, 76)) Output_->Add(line);
        Output_->Add("");
        break;
      }
      case TReportFormat::kHtml: {
        using framework::THtmlAlign;
        Output_->Add(framework::HtmlTableRow(
            {item.Text, module, priority, owner, category},
            {ClassIdName, ClassNumeric, ClassNumeric, ClassNumeric, ClassNumeric},
            {THtmlAlign::haLeft, THtmlAlign::haRight, THtmlAlign::haRight, THtmlAlign::haRight, THtmlAlign::haRight},
            {}, {}, 0, false, true, true));
        break;
      }
      case TReportFormat::kXml: {
        Xml_->OpenElement("item");
        auto element = [&](std::string_view tag, const std::string& value) {
          // The dash is a placeholder for readers; in XML it turns back into an empty element.
          if (value == "-") {
            Xml_->WriteIndent();
            Xml_->WriteLine("<" + std::string(tag) + "></" + std::string(tag) + ">");
          } else {
            Xml_->WriteElement(tag, value);
          }
        };
        element("module", module);
        element("priority", priority);
        element("owner", owner);
        element("category", category);
        Xml_->WriteElement("text", item.Text);
        Xml_->CloseElement();
        break;
      }
    }
  }
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

}  // namespace reports
