/*
 * Collects and prints the report sections whose lines come from the run's expression analysis and
 * the parser's structures. A constant table ties a report kind and section number to a rule, and
 * Gather turns that rule into lines. Gathering has to happen while the expression analysis still
 * exists, so GatherExpressionSections stores the lines in data shared by the run before it
 * releases the analysis; later writers read that store through LinesOf. Write then drops
 * suppressed lines, sorts the rest and gives the section writer two callbacks, one that fills the
 * items and lines_ and one that prints lines_.
 */
#include "reports/quality/expression_sections.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <memory>
#include <optional>

#include "analysis/analysis_globals.h"
#include "analysis/analysis_source.h"
#include "source/source_module.h"
#include "source/source_module_list.h"
#include "analysis/expression_manager.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "options/report_kinds.h"
#include "reports/quality/control_ranges.h"
#include "reports/quality/reduction_report.h"
#include "reports/quality/strong_warning_report.h"
#include "reports/quality/warning_report.h"
#include "reports/framework/analysis_run.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "source/code_reference.h"

namespace reports {

using analysis::TExpression;
using analysis::TExprToken;
using framework::TReportItem;
using TLine = TExpressionSectionWriter::TLine;

namespace {

// The right side as collected, without blanks, as the parser gives the left.
std::string JoinedTokens(const TExpression& e) {
  std::string text;
  for (std::string_view t : e.TokenTexts()) text += t;
  return text;
}

// A value that reading or writing changes nothing else with: every name
// resolved, no call, no property (its accessors may act) and no routine name
// (inside a function its name on the right calls it again).
bool IsPlainValue(const TExpression& e) {
  // Either kind of opening parenthesis ends the test, so (X) does not count as plain even though
  // it calls nothing.
  for (TExprToken k : e.TokenKinds())
    if (k == TExprToken::etFuncLParen || k == TExprToken::etLeftParen) return false;
  // TokenObjects and TokenKinds run in parallel: index i means the same token in both.
  for (std::size_t i = 0; i < e.TokenObjects().size(); ++i) {
    const model::TAbsBaseElement* b = model::AsBase(e.TokenObjects()[i]);
    // A name the run could not resolve may be a property.
    if (!b && e.TokenKinds()[i] == TExprToken::etSymbol) return false;
    if (b && (b->IsProperty() || b->IsPropertyInstance() || b->IsSubprog())) return false;
  }
  // An expression without tokens passes both loops untested, so it is turned down here.
  return !e.TokenKinds().empty();
}

// A name or a chain of names (A, Self.FCount, R.X): what a swap moves.
bool IsNameChain(const TExpression& e) {
  // Any other token, such as the bracket in A[I], fails the test. An empty list passes, which is
  // harmless only because the swap rule also asks IsPlainValue.
  return std::all_of(e.TokenKinds().begin(), e.TokenKinds().end(),
                     [](TExprToken k) { return k == TExprToken::etSymbol || k == TExprToken::etDot; });
}

// Accepts null, so callers can pass list entries unchecked. The Parent test keeps out expressions
// nested in another one; only a whole right side with a known target counts.
bool IsAssignment(const TExpression* e) {
  return e && e->Context == analysis::ctx::kAssignedValue && !e->TargetText.empty() && !e->Parent();
}

using R = TExpressionRule;
using K = analysis::TExprCommentKind;
constexpr int kStrong = options::Code(options::TReportKind::kStrongWarnings);
constexpr int kWarn = options::Code(options::TReportKind::kWarnings);
constexpr int kRedu = options::Code(options::TReportKind::kCodeReduction);
constexpr int Of(K kind) { return static_cast<int>(kind); }

// The position of a row is also its index in TGatheredLines, and lookups stop at the first match,
// so each kind and section pair may appear once. Rows without a finding kind leave it 0, and
// Gather reads it only for kFindings.
constexpr TExpressionSection kSections[] = {
    {kStrong, 5, R::kNilDereferences},
    {kStrong, 7, R::kBadForLoops},
    {kStrong, 8, R::kSameArguments},
    {kWarn, 52, R::kLostSwaps},
    {kWarn, 58, R::kFindings, Of(K::kMixedOperators)},
    {kWarn, 59, R::kFindings, Of(K::kFloatComparison)},
    {kWarn, 60, R::kFindings, Of(K::kConstantCondition)},
    {kWarn, 61, R::kSelfAssignments},
    {kRedu, 19, R::kFindings, Of(K::kRedundantParentheses)},
    {kRedu, 20, R::kFindings, Of(K::kRepeatedExpression)},
    {kRedu, 21, R::kFindings, Of(K::kOmittableDefault)},
    {kRedu, 22, R::kFindings, Of(K::kRepeatedCondition)},
};

// The lines of each of kSections the run writes, in table order.
struct TGatheredLines {
  // An empty optional means the section was not gathered; an empty vector means it was gathered
  // and has no lines. LinesOf depends on the difference.
  std::array<std::optional<std::vector<TLine>>, std::size(kSections)> Lines;
};

}  // namespace

const TExpressionSection* FindExpressionSection(int kind, int section) {
  for (const TExpressionSection& s : kSections)
    if (s.Kind == kind && s.Section == section) return &s;
  return nullptr;
}

// The reports' hooks: each hands its own item listener on.
void TWarningReport::WriteExpressionSection(int section) {
  // The lookup result is dereferenced at once, so the section passed in must be one the table
  // lists for this report's kind.
  TExpressionSectionWriter(*this, Project,
                           [this](int s, const TReportItem& item) { NoteItemWritten(s, item); })
      .Write(*FindExpressionSection(Kind(), section));
}

void TStrongWarningReport::WriteExpressionSection(int section) {
  TExpressionSectionWriter(*this, Project,
                           [this](int s, const TReportItem& item) { NoteItemWritten(s, item); })
      .Write(*FindExpressionSection(Kind(), section));
}

void TReductionReport::WriteExpressionSection(int section) {
  TExpressionSectionWriter(*this, Project,
                           [this](int s, const TReportItem& item) { NoteItemWritten(s, item); })
      .Write(*FindExpressionSection(Kind(), section));
}

// The order matters: the lines must be stored before the analysis they are read from is released.
// The writer gets an empty listener because nothing is written here.
void GatherExpressionSections(framework::TAbsCodeReport& report, framework::TProjectHandler* project) {
  if (!project) return;
  TExpressionSectionWriter(report, project, {}).GatherAll();
  project->ReleaseExpressionAnalysis();
}

// Each link from project to run to globals may be null, and the members then stay null. Gather
// treats a null manager_ as an analysis that found nothing.
TExpressionSectionWriter::TExpressionSectionWriter(framework::TAbsCodeReport& report,
                                                   framework::TProjectHandler* project, TNoteItem note)
    : report_(report), project_(project), note_(std::move(note)) {
  const framework::TAnalysisRun* run = project ? project->CodeHandler() : nullptr;
  const analysis::TAnalysisGlobals* globals = run ? run->GetAnalysisGlobals() : nullptr;
  manager_ = globals ? globals->ExprManager.get() : nullptr;
  modules_ = run ? run->GetSourceModules() : nullptr;
}

// Returns the lines in the order they were found, with suppressed ones still included; Write
// filters and sorts them.
std::vector<TLine> TExpressionSectionWriter::Gather(const TExpressionSection& section) const {
  std::vector<TLine> lines;
  const model::TCodeStructures* structures = report_.Structures();
  // The source line, trimmed; a line holding only "begin" or "else" gives the next.
  auto code_line = [this](source::TCodeLocation at) {
    // A location outside the module list gives an empty text instead of an invalid lookup.
    const source::TSourceModule* m = modules_ && at.Module >= 0 && at.Module < modules_->GetCount()
                                         ? modules_->GetModule(at.Module)
                                         : nullptr;
    return m ? m->GetCodeString(at.Line, true) : std::string();
  };
  if (section.Rule == TExpressionRule::kSameArguments) {
    if (structures && structures->SameArgumentCalls)
      for (const source::TCodeLocation at : structures->SameArgumentCalls->Items())
        lines.push_back({at, code_line(at), {}});
    return lines;
  }
  if (!manager_) return lines;
  const auto& all = manager_->GetExpressions();
  switch (section.Rule) {
    case TExpressionRule::kFindings:
      if (const analysis::TExprCommentList* list = manager_->GetCommentLists().GetList(section.FindingKind))
        for (analysis::TExprComment& c : list->Snapshot())
          lines.push_back({c.Location, std::move(c.Text), std::move(c.SeeAlso)});
      break;
    case TExpressionRule::kBadForLoops:
      if (structures)
        for (const model::TForStructure* loop : structures->ForStructures)
          if (loop->BadCondition) lines.push_back({loop->GetLocation(), code_line(loop->GetLocation()), {}});
      break;
    case TExpressionRule::kSameArguments:
      break;  // above: the parser records them, the expression analysis is not needed
    case TExpressionRule::kSelfAssignments:
      for (const auto& e : all)
        if (IsAssignment(e) && IsPlainValue(*e) && foundation::SameText(JoinedTokens(*e), e->TargetText))
          lines.push_back({e->Location, code_line(e->Location), {}});
      break;
    case TExpressionRule::kLostSwaps: {
      // Two assignments in a row on neighbouring lines of straight-line code:
      // the second hands back the value the first has just overwritten.
      if (!structures) break;
      const TControlRanges ranges(*structures);
      // Only direct neighbours in the expression list are paired, so another collected expression
      // between two assignments hides the pair. Starting at 1 also covers lists of no or one
      // entry.
      for (std::size_t i = 1; i < all.size(); ++i) {
        const TExpression* first = all[i - 1];
        const TExpression* second = all[i];
        if (!IsAssignment(first) || !IsAssignment(second) || !IsNameChain(*first) || !IsNameChain(*second) ||
            !IsPlainValue(*first) || !IsPlainValue(*second))
          continue;
        const source::TCodeLocation a = first->Location, b = second->Location;
        if (a.Module != b.Module || b.Line < a.Line || b.Line > a.Line + 1) continue;
        const std::string source_first = JoinedTokens(*first), source_second = JoinedTokens(*second);
        // For A := B; B := A the targets are A and B and the sources B and A, so the crosswise
        // comparisons match. The first test is needed because A := A; A := A would match crosswise
        // too, and that belongs to the self-assignments.
        if (foundation::SameText(first->TargetText, source_first) ||
            !foundation::SameText(first->TargetText, source_second) ||
            !foundation::SameText(second->TargetText, source_first))
          continue;
        // A statement under a condition or loop may run without its neighbour, and neighbouring
        // lines may belong to different routines; neither case proves a lost value.
        if (ranges.InControlStatement(a) || ranges.InControlStatement(b) ||
            structures->FindSubProgram(a) != structures->FindSubProgram(b))
          continue;
        lines.push_back({b, code_line(b), "after " + std::string(first->TargetText) + " := " + source_first});
      }
      break;
    }
    case TExpressionRule::kNilDereferences: {
      // P^ where P is a local pointer last set to nil, both in the routine's
      // straight-line code: the dereference fails on every run through.
      if (!structures) break;
      const TControlRanges ranges(*structures);
      for (const auto& e : all) {
        // A dereference inside a control statement may never be reached, so it is no proof of a
        // failure.
        if (e->Parent() || ranges.InControlStatement(e->Location)) continue;
        // Adding 1 to i, rather than subtracting from the unsigned size, keeps an empty token list
        // from wrapping round.
        for (std::size_t i = 0; i + 1 < e->TokenKinds().size(); ++i) {
          // The name must stand right before the caret and not follow a dot. In P^.Next^ only P is
          // examined, as Next is a member and not the variable itself.
          if (e->TokenKinds()[i + 1] != TExprToken::etCaret || (i > 0 && e->TokenKinds()[i - 1] == TExprToken::etDot))
            continue;
          auto* v = model::AsPascalVariable(model::AsBase(e->TokenObjects()[i]));
          // Only local variables qualify, since other routines could change one of wider scope
          // between the two statements.
          if (!v || !v->IsVariable() || !v->IsPointerVariable() ||
              v->GetScopeCode() != model::Code(model::TScopeCode::kLocal))
            continue;
          const source::TCodeReferenceList* refs = v->GetReferences();
          // Through its address or from a nested routine it may change unseen.
          const bool address_taken =
              std::any_of(refs->begin(), refs->end(), [&](const source::TCodeReference& r) {
                return !r.IsDeleted() && (r.Has(source::TCodeReferenceKind::kAddressTaken) ||
                                          (r.IsSet() && !structures->SameSubprog(r.Location, e->Location)));
              });
          const int at = v->IndexOfReferenceAt(e->Location);
          // A negative index stands for no usable set: the variable has no reference at this
          // place, its address is taken, or FindPreviousSet finds none.
          const int set = at < 0 || address_taken ? -1 : v->FindPreviousSet(at);
          if (set < 0) continue;
          const source::TCodeReference& r = refs->GetReference(set);
          const TExpression* value = analysis::AsValueExpression(r.Objects, manager_);
          // The last set must be nil and certain to run. After P := nil; P := Q the set found is P
          // := Q, so nothing is reported; after P := Q; if C then P := nil the nil set is found
          // but rejected as conditional.
          if (!value || value->ValueKind != TExprToken::etNil || r.IsInConditional() ||
              ranges.InControlStatement(r.Location) || !structures->SameSubprog(r.Location, e->Location))
            continue;
          lines.push_back({e->Location, code_line(e->Location), v->GetName() + " is nil"});
          // One line per expression is enough, even when it dereferences several nil pointers.
          break;
        }
      }
      break;
    }
  }
  return lines;
}

// The result is typed as void to fit the shared store, so LinesOf must cast it back to exactly
// TGatheredLines.
std::shared_ptr<const void> TExpressionSectionWriter::GatherAll() const {
  if (!project_) return nullptr;
  return project_->SharedRunData("expression section lines", [this] {
    auto made = std::make_shared<TGatheredLines>();
    const options::TProjectOptions& o = project_->ProjectOptions().Options();
    for (std::size_t i = 0; i < std::size(kSections); ++i) {
      const TExpressionSection& s = kSections[i];
      // Sections that are switched off keep an empty optional, which saves the work of gathering
      // lines nobody prints.
      if (o.ReportOn[s.Kind] && options::SectionInSet(o.SectionSets[s.Kind], s.Section)) made->Lines[i] = Gather(s);
    }
    return std::shared_ptr<const void>(std::move(made));
  });
}

// Returns a copy, because the shared lines are const and other reports may read them too, while
// Write moves texts out of its own list.
std::vector<TLine> TExpressionSectionWriter::LinesOf(const TExpressionSection& section) const {
  const auto gathered = std::static_pointer_cast<const TGatheredLines>(GatherAll());
  for (std::size_t i = 0; gathered && i < std::size(kSections); ++i)
    if (kSections[i].Kind == section.Kind && kSections[i].Section == section.Section && gathered->Lines[i])
      return *gathered->Lines[i];
  // Reached without a project, or for a section the shared data does not hold.
  return Gather(section);
}

void TExpressionSectionWriter::Write(const TExpressionSection& section) {
  const framework::TLocationSource* locations = report_.Locations();
  const auto collector = [&](std::vector<TReportItem>& items) {
    // Clearing first keeps lines_ matched to the items if the collector runs more than once.
    lines_.clear();
    if (!locations) return;
    std::vector<TLine> found = LinesOf(section);
    std::vector<TReportItem> found_items;
    std::vector<TLine> kept;
    for (TLine& line : found) {
      // Lines without a module have no place to show. Suppressed ones are dropped here, before
      // they can count as items.
      if (line.Location.Module < 0 || locations->IsDeclSuppressed(line.Location, section.Kind, section.Section))
        continue;
      TReportItem item;
      item.Key = locations->ModuleNameOf(line.Location);
      item.Line = locations->RealLineOf(line.Location);
      item.Location = line.Location;
      found_items.push_back(std::move(item));
      kept.push_back(std::move(line));
    }
    // The section writer sorts its items stably by module and line; sorting
    // here the same way first keeps each item beside its line.
    std::vector<std::size_t> order(found_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return framework::CompareItems(found_items[a], found_items[b]) < 0;
    });
    for (std::size_t i : order) {
      items.push_back(std::move(found_items[i]));
      lines_.push_back(std::move(kept[i]));
    }
  };
  const int number = section.Section;
  // The collector must run before the last callback, since WriteLines prints what the collector
  // left in lines_.
  report_.WriteSection(section.Kind, number, 0, true, report_.GetSectionTitle(number), collector,
                       [this, number] { WriteLines(number); });
}

void TExpressionSectionWriter::WriteLines(int section) {
  const framework::TReportFormat format = report_.Format();
  // An empty section gets a "(none)" line in text and HTML; XML output gets no element for it.
  if (lines_.empty()) {
    if (format == framework::TReportFormat::kText) report_.WriteTextLine(std::string(12, ' ') + "(none)");
    if (format == framework::TReportFormat::kHtml) report_.WriteTextLine("(none)<br>");
    return;
  }
  const model::TCodeStructures* structures = report_.Structures();
  for (const TLine& line : lines_) {
    const std::string place = report_.ModuleLineText(line.Location);
    const model::TAbsSubprog* routine = structures ? structures->FindSubProgram(line.Location) : nullptr;
    const std::string routine_name = routine ? routine->GetFullName() : std::string();
    if (format == framework::TReportFormat::kXml) {
      framework::TXmlStreamWriter& xml = *report_.Xml();
      // Splits the place text back into module and line. For "Unit1 (42)" open is 5, so the module
      // is the first 5 characters and the line is the 10 - 5 - 3 = 2 characters from position 7,
      // "42". Without a bracket the whole text is the module and no line element is written.
      const std::size_t open = place.rfind(" (");
      xml.OpenElement("loc");
      xml.WriteElement("locmod", place.substr(0, open));
      if (open != std::string::npos) xml.WriteElement("locline", place.substr(open + 2, place.size() - open - 3));
      if (!routine_name.empty()) xml.WriteElement("routine", routine_name);
      xml.WriteElement("text", line.Text);
      if (!line.SeeAlso.empty()) xml.WriteElement("seealso", line.SeeAlso);
      xml.CloseElement();
    } else {
      std::string text = place;
      if (!routine_name.empty()) text += " " + routine_name;
      text += ": " + line.Text;
      if (!line.SeeAlso.empty()) text += "  (" + line.SeeAlso + ")";
      // The text is escaped after it is put together, so names, source and extra text are all
      // covered.
      report_.WriteTextLine(format == framework::TReportFormat::kHtml ? framework::HtmlEscape(text)
                                                                       : std::string(3, ' ') + text);
    }
    // The items collected earlier were handed to the section writer, so the listener's item is
    // built again from the line's location.
    TReportItem item;
    item.Key = report_.Locations() ? report_.Locations()->ModuleNameOf(line.Location) : std::string();
    item.Location = line.Location;
    item.Line = report_.Locations() ? report_.Locations()->RealLineOf(line.Location) : 0;
    if (note_) note_(section, item);
  }
}

}  // namespace reports
