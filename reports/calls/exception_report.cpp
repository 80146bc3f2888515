/*
 * Writes a call tree annotated with exception protection, followed by the list of raise
 * statements. WriteBody first lets IndexTries sort the run's try statements by module, because the
 * summaries are looked up in those tables. The inherited tree walk then reaches WriteCallLine,
 * which in text asks SummaryOf for the subprogram's summary; MakeSummary builds it with the help
 * of HasUnprotectedCode. Both sections report through has_output_ whether they wrote anything, and
 * that decides whether "(none)" appears.
 */
#include "reports/calls/exception_report.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "model/code_structures.h"
#include "model/subprograms.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "reports/metrics_common.h"

namespace reports {

using framework::TReportFormat;
using model::TAbsSubprog;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kException);
constexpr int kTreeSection = 1, kRaiseSection = 2;

// Blank and comment lines from the run's source modules.
class TLineKinds : public model::ILineKindSource {
 public:
  explicit TLineKinds(const source::TSourceModuleList* modules) : status_(modules) {}
  bool IsBlankOrComment(int module_index, std::int32_t line) const override {
    const model::TLineKind kind = status_.GetLineInfo(module_index, line).kind;
    return kind == model::TLineKind::kBlank || kind == model::TLineKind::kComment;
  }

 private:
  TModuleLineStatus status_;
};
}  // namespace

// The base constructor runs first, so the title and, when project options exist, the completeness
// and indentation set here replace whatever it chose.
TExceptionReport::TExceptionReport(const framework::TReportPropertyBag& bag, int kind) : TCallTreeReport(bag, kind) {
  title_ = "Exception Call Tree";
  if (const options::TProjectOptionsHandler* opts = ProjectOptions()) {
    complete_ = opts->Options().CallTreeReportComplete;
    indent_ = opts->Options().IndentExceptionReport;
  }
}

std::string TExceptionReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TExceptionReport::FillSectionIndex(foundation::TAutoStringList& lines) { FillSectionIndexOfKind(lines, kKind); }

TExceptionReport::TRaise TExceptionReport::SplitRaiseEntry(std::string_view entry) {
  TRaise raise;
  const std::size_t line_sep = entry.rfind(';');
  if (line_sep == std::string_view::npos) {
    raise.Raised = std::string(entry);
    return raise;
  }
  foundation::TryStrToInt(entry.substr(line_sep + 1), raise.Line);
  std::string_view rest = entry.substr(0, line_sep);
  const std::size_t index_sep = rest.rfind(';');
  if (index_sep != std::string_view::npos) rest = rest.substr(0, index_sep);
  const std::size_t module_sep = rest.rfind(';');
  if (module_sep == std::string_view::npos) {
    raise.Raised = std::string(rest);
    return raise;
  }
  raise.Raised = std::string(rest.substr(0, module_sep));
  raise.Module = std::string(rest.substr(module_sep + 1));
  return raise;
}

// Builds both tables from scratch, so nothing from an earlier run stays behind. Without code
// structures they remain empty, and lookups by module must check the table size first.
void TExceptionReport::IndexTries() {
  tries_by_module_.clear();
  protected_by_module_.clear();
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  const auto& tries = structures->TryStructures;
  // Counted first, so that each module's lists are made at their size.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> counts;  // per module: tries, covering tries
  for (const model::TTryStructure* t : tries) {
    // A negative except line means the statement has no except part, so it neither catches nor
    // protects here. The filling loop below repeats this test exactly; that is why its module
    // index always fits the tables sized from counts.
    if (t->ExceptLine < 0 || t->GetModuleIndex() < 0) continue;
    const auto module = static_cast<std::size_t>(t->GetModuleIndex());
    if (counts.size() <= module) counts.resize(module + 1, {0, 0});
    ++counts[module].first;
    if (t->GetEndLine() >= t->GetStartLine()) ++counts[module].second;
  }
  tries_by_module_.resize(counts.size());
  protected_by_module_.resize(counts.size());
  for (std::size_t module = 0; module < counts.size(); ++module) {
    tries_by_module_[module].reserve(counts[module].first);
    protected_by_module_[module].reserve(counts[module].second);
  }
  for (std::size_t i = 0; i < tries.size(); ++i) {
    const model::TTryStructure* t = tries[i];
    if (t->ExceptLine < 0 || t->GetModuleIndex() < 0) continue;
    const auto module = static_cast<std::size_t>(t->GetModuleIndex());
    tries_by_module_[module].emplace_back(t->ExceptLine, i);
    // An unfinished statement (no end line yet) covers nothing.
    if (t->GetEndLine() >= t->GetStartLine())
      protected_by_module_[module].emplace_back(t->GetStartLine(), t->GetEndLine());
  }
  // Pairs sort by except line first, which the binary search in MakeSummary depends on, and by
  // list position where lines are equal.
  for (auto& list : tries_by_module_) std::sort(list.begin(), list.end());
  for (auto& ranges : protected_by_module_) {
    std::sort(ranges.begin(), ranges.end());
    std::size_t kept = 0;
    for (const auto& range : ranges) {
      // The + 1 also joins ranges that merely touch: 5-9, 10-12 and 20-25 become 5-12 and 20-25.
      // Nested statements disappear into the outer one, since the larger end is kept. The merge
      // works in place, as kept never runs ahead of the range being read.
      if (kept > 0 && range.first <= ranges[kept - 1].second + 1)
        ranges[kept - 1].second = std::max(ranges[kept - 1].second, range.second);
      else
        ranges[kept++] = range;
    }
    ranges.resize(kept);
  }
}

// Looks only at the lines strictly between the body's first and last line, and stops at the first
// code line that no range covers. A body without such inner lines has nothing unprotected and
// gives false; MakeSummary reports that case as "... no code" before it asks.
bool TExceptionReport::HasUnprotectedCode(const TAbsSubprog& s, const model::ILineKindSource& lines) const {
  const source::TCodeLocation begin = s.GetBodyLocation(), end = s.GetBodyEndLocation();
  if (begin.Module < 0 || end.Line - begin.Line < 2) return false;
  static const std::vector<std::pair<std::int32_t, std::int32_t>> kNone;
  const auto module = static_cast<std::size_t>(begin.Module);
  const auto& ranges = module < protected_by_module_.size() ? protected_by_module_[module] : kNone;
  // The first range that ends at or after the body's first inner line.
  auto range = std::lower_bound(ranges.begin(), ranges.end(), begin.Line + 1,
                                [](const auto& r, std::int32_t line) { return r.second < line; });
  for (std::int32_t line = begin.Line + 1; line < end.Line; ++line) {
    if (range != ranges.end() && range->first <= line) {
      line = range->second;  // the rest of the range is protected
      ++range;
      continue;
    }
    if (!lines.IsBlankOrComment(begin.Module, line)) return true;
  }
  return false;
}

const TExceptionReport::TSummary& TExceptionReport::SummaryOf(const TAbsSubprog* s) {
  static const TSummary kNoSummary;
  // The new entry starts as kEmptySummary and stays so if the summary turns out empty. A later
  // call finds it and returns at once, so an empty summary is not worked out again either.
  const auto [found, added] = summary_of_.try_emplace(s, kEmptySummary);
  if (!added) return found->second == kEmptySummary ? kNoSummary : summaries_[found->second];
  TSummary summary = MakeSummary(s);
  if (summary.head.empty() && summary.handlers.empty()) return kNoSummary;
  found->second = static_cast<std::uint32_t>(summaries_.size());
  summaries_.push_back(std::move(summary));
  // The reference points into a vector that may move its elements when the next summary is added,
  // so a caller must finish with it before asking for another.
  return summaries_.back();
}

TExceptionReport::TSummary TExceptionReport::MakeSummary(const TAbsSubprog* s) const {
  TSummary summary;
  const model::TCodeStructures* structures = Structures();
  const framework::TLocationSource* locations = Locations();
  const source::TCodeLocation begin = s->GetBodyLocation(), end = s->GetBodyEndLocation();
  if (s->GetModuleIndex() < 0 || begin.Module < 0 || !structures || !locations) return summary;
  // An assembler body is not split into lines of code: it holds instructions.
  if (begin.Line < 0 && s->HasAssemblerCode()) return summary;
  // True when no line lies between the first and last body line: 10 and 11 give 10 < 11, while 10
  // and 12 give 11 < 11 and go on to the protection check.
  if (end.Line - 1 < begin.Line + 1) {
    summary.head = "... no code";
  } else {
    const TLineKinds lines(Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr);
    if (!HasUnprotectedCode(*s, lines)) summary.head = "... Protected code";
  }
  const auto module = static_cast<std::size_t>(begin.Module);
  // The head worked out above is still returned when the module has no indexed try statement; only
  // the handler lines are missing then.
  if (module >= tries_by_module_.size() || end.Module != begin.Module) return summary;
  const auto& list = tries_by_module_[module];
  // Position 0 is the smallest second value, so the search lands on the first statement whose
  // except line is at or after the body's first line. The loop below stops after the body's last
  // line.
  auto first = std::lower_bound(list.begin(), list.end(), std::make_pair(begin.Line, std::size_t{0}));
  std::vector<std::size_t> inside;
  for (; first != list.end() && first->first <= end.Line; ++first) inside.push_back(first->second);
  std::sort(inside.begin(), inside.end());  // the run's list order
  for (std::size_t index : inside) {
    const model::TTryStructure* t = structures->TryStructures[index];
    const int first_line = locations->RealLineOf(source::MakeLocation(begin.Module, t->GetStartLine() + 1));
    const int last_line = locations->RealLineOf(source::MakeLocation(begin.Module, t->ExceptLine - 1));
    const std::string range = t->ExceptLine - t->GetStartLine() == 2
                                  ? "Line " + std::to_string(first_line)
                                  : "Line " + std::to_string(first_line) + "-" + std::to_string(last_line);
    for (const std::string& name : t->GetExceptionClasses()) summary.handlers.push_back("-- " + range + " " + name);
  }
  return summary;
}

// Only text output shows the summary: XML is left to the base class, and HTML returns after the
// linked line. SummaryOf is therefore never called for those formats.
void TExceptionReport::WriteCallLine(const TAbsSubprog* s) {
  if (Format_ == TReportFormat::kXml) {
    TCallTreeReport::WriteCallLine(s);
    return;
  }
  has_output_ = true;
  const framework::TLocationSource* locations = Locations();
  const int impl = ShownLine(*s);
  std::string line = locations->ModuleNameOf(s->GetLocation());
  line += '.';
  line += s->GetFullName();
  line += " (";
  line += std::to_string(locations->RealLineOf(source::MakeLocation(s->GetModuleIndex(), impl)));
  // The "i" follows the line number inside the parentheses, and FindSourceLine strips it again, so
  // the two have to change together.
  line += "i)";
  if (Format_ == TReportFormat::kHtml) {
    AddLine(Indentation() + framework::HtmlText(line, "IdL", 0, true));
    return;
  }
  AddLine(Indentation() + line);
  const TSummary& summary = SummaryOf(s);
  // The head is written without indentation, while the handler lines sit two levels deeper than
  // the depth: indent 1 at depth 3 gives 5 spaces. The lower bound of 0 matters because a negative
  // product would become a huge string length.
  if (!summary.head.empty()) Output_->Add(summary.head);
  const std::string handler_indent(static_cast<std::size_t>(std::max(0, indent_ * (Depth() + 2))), ' ');
  for (const std::string& handler : summary.handlers) Output_->Add(handler_indent + handler);
}

void TExceptionReport::WriteRaisedExceptions() {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const bool main_only =
      opts && opts->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly);
  const std::string prefix = main_only ? "" : "in ";
  // The tree section uses the same flag, so it must be reset here or an empty raise list would not
  // be marked "(none)".
  has_output_ = false;
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const std::string& entry : structures->RaiseList.Entries()) {
    has_output_ = true;
    const TRaise raise = SplitRaiseEntry(entry);
    // Gives "EFoo.Create in Unit1 (25)", or "EFoo.Create Unit1 (25)" when only the main file was
    // parsed. The line number comes last in parentheses, where FindSourceLine looks for it.
    const std::string text = raise.Raised + " " + prefix + raise.Module + " (" + std::to_string(raise.Line) + ")";
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(text); break;
      case TReportFormat::kHtml: Output_->Add(framework::HtmlEscape(text) + "<br>"); break;
      case TReportFormat::kXml:
        Xml_->OpenElement("item");
        Xml_->WriteElement("name", raise.Raised);
        Xml_->WriteElement("locmod", raise.Module);
        Xml_->WriteElement("locline", std::to_string(raise.Line));
        Xml_->CloseElement();
        break;
    }
  }
}

void TExceptionReport::WriteBody() {
  SectionWritten = false;
  IndexTries();
  for (int section : {kTreeSection, kRaiseSection}) {
    // Set for both sections before any is skipped, so a cancelled or disabled section also has its
    // count at -1.
    if (Project) Project->SetReportHits(kKind, section, -1);
    if (IsCancelled() || !options::SectionInSet(SectionSet, section)) continue;
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    BeginSection(kKind, section, GetSectionTitle(section));
    // Shared by the normal and the failing path, so a section that was begun is also ended when
    // writing it throws.
    auto finish = [&] {
      if (!has_output_) {
        if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
        else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
      }
      SectionWritten = true;
      if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
      EndSection();
      SectionTimer.reset();
    };
    try {
      if (section == kTreeSection) {
        WriteTrees();
        ClearTreeState();
      } else {
        WriteRaisedExceptions();
      }
    } catch (...) {
      // The tree marks last until they are cleared, and an exception skips the normal clearing
      // above. Without this call they would survive into the next use of the report. The exception
      // is then passed on.
      ClearTreeState();
      finish();
      throw;
    }
    finish();
  }
  // Both are emptied together, because the numbers in summary_of_ are positions in summaries_ and
  // mean nothing without it.
  summary_of_ = {};
  summaries_ = {};
}

// Searches from the right, since a raised expression may contain parentheses of its own:
// "E.Create('x') in Unit1 (25)" yields 25, and a tree line ending in "(25i)" yields 25 too. A line
// lacking either parenthesis goes to the base class.
int TExceptionReport::FindSourceLine(std::string_view line_text) const {
  const std::size_t open = line_text.rfind('('), close = line_text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return TCallTreeReport::FindSourceLine(line_text);
  if (close <= open) return -1;
  std::string_view inner = line_text.substr(open + 1, close - open - 1);
  if (!inner.empty() && inner.back() == 'i') inner.remove_suffix(1);
  return TextToLineIndex(inner);
}

}  // namespace reports
