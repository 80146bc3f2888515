/*
 * Prints call trees, downwards through callees or, in the reverse report, upwards through callers;
 * the walk is the same and Children supplies the direction. WriteTrees chooses the roots,
 * WriteTreeOf gives each written tree a number, and WriteCallTree walks it depth first with its
 * own stack. The marks in marks_ decide whether a subprogram met again is expanded or replaced by
 * a reference such as "..[3]" to the branch that holds it. In complete mode the marks are dropped
 * after each written tree, while ever_written_ lasts through all trees, so that WriteTrees can
 * still find the calls not shown yet.
 */
#include "reports/calls/call_tree_report.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/subprograms.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::TReportFormat;
using model::TAbsSubprog;

// Without project options the members keep their initial values.
TCallTreeReport::TCallTreeReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {
  if (const options::TProjectOptionsHandler* opts = ProjectOptions()) {
    complete_ = opts->Options().CallTreeReportComplete;
    indent_ = opts->Options().IndentCallReport;
  }
}

TCallTreeReport::TCallTreeReport(TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

// The base constructor has already stored the options of the forward report, so both must be
// overwritten here.
TReverseCallTreeReport::TReverseCallTreeReport(const framework::TReportPropertyBag& bag, int kind)
    : TCallTreeReport(bag, kind) {
  title_ = "Reverse Call Tree";
  if (const options::TProjectOptionsHandler* opts = ProjectOptions()) {
    complete_ = opts->Options().ReverseCallTreeReportComplete;
    indent_ = opts->Options().IndentReverseCallReport;
  }
}

bool TCallTreeReport::IsReportedSubprog(const TAbsSubprog* s) const {
  const framework::TLocationSource* locations = Locations();
  return s && locations && s->IsDeclaredInProject() && !s->IsPredefined() &&
         locations->IsLocationReported(s->GetLocation());
}

// A negative implementation line counts as absent, and the line of the declaration is used
// instead.
int ShownLine(const TAbsSubprog& s) {
  // A module block keeps its own line; a routine without a body (abstract,
  // interface or external) has no implementation line.
  if (s.IsModuleBlock() || s.IsImplemented()) return s.GetImplementationLine() >= 0 ? s.GetImplementationLine() : s.GetLocation().Line;
  return s.GetLocation().Line;
}

// Returns all callees, reported or not, in the order of the model; WriteCallTree filters them
// itself. A null list gives an empty vector.
std::vector<const TAbsSubprog*> TCallTreeReport::Children(const TAbsSubprog* s) const {
  std::vector<const TAbsSubprog*> out;
  if (const auto* callees = s->GetCallees()) out.assign(callees->begin(), callees->end());
  return out;
}

// Callers are filtered here already, so the tests for reported children in the walk let all of
// these through.
std::vector<const TAbsSubprog*> TReverseCallTreeReport::Children(const TAbsSubprog* s) const {
  std::vector<const TAbsSubprog*> out;
  if (const auto* callers = s->GetCallers())
    for (const TAbsSubprog* c : *callers)
      if (IsReportedSubprog(c)) out.push_back(c);
  return out;
}

std::string TCallTreeReport::SubprogLine(const TAbsSubprog* s) const {
  const framework::TLocationSource* locations = Locations();
  const std::string module = locations->ModuleNameOf(s->GetLocation());
  const int impl = ShownLine(*s);
  const std::string line = std::to_string(locations->RealLineOf(source::MakeLocation(s->GetModuleIndex(), impl)));
  const std::string full = s->GetFullName();
  // An anonymous method has no name: like every unnamed subprogram it goes by its module's.
  if (full.empty())
    return framework::SortsModuleBeforeName(SortMode) ? module + " (" + line + "i) in " + module
                                                       : module + " (" + line + "i)";
  if (!framework::SortsModuleBeforeName(SortMode)) return module + "." + full + " (" + line + "i)";
  const std::size_t dot = full.rfind('.');
  const std::string owner = dot == std::string::npos ? full : full.substr(0, dot);
  return s->GetName() + " (" + line + "i) in " + module + "." + owner;
}

// With an indent of 2 and a depth of 3, text gets 6 spaces and HTML 12 non-breaking ones, two per
// step. The HTML result is finished markup, so callers join it to the line after the name has gone
// through HtmlText.
std::string TCallTreeReport::Indentation() const {
  if (indent_ <= 0 || depth_ <= 0) return {};
  if (Format_ == TReportFormat::kHtml) {
    std::string unit;
    for (int i = 0; i < indent_; ++i) unit += "&nbsp;&nbsp;";
    std::string out;
    for (int i = 0; i < depth_; ++i) out += unit;
    return out;
  }
  return std::string(static_cast<std::size_t>(indent_) * static_cast<std::size_t>(depth_), ' ');
}

// Counts the line towards the limit of a complete tree and marks the tree as written. For XML it
// does just that and puts out no text.
void TCallTreeReport::AddLine(const std::string& text) {
  ++tree_lines_;
  written_ = true;
  if (Format_ == TReportFormat::kText) Output_->Add(text);
  else if (Format_ == TReportFormat::kHtml) Output_->Add(text + "<br>");
}

// For XML the called_by element is left open, so that the calls below it nest inside.
// WriteCallTree closes it, at once if nothing is expanded or else when the frame is finished.
void TCallTreeReport::WriteCallLine(const TAbsSubprog* s) {
  has_output_ = true;
  if (Format_ == TReportFormat::kXml) {
    ++tree_lines_;
    Xml_->OpenElement("called_by");
    Xml_->WriteElement("name", s->GetFullName());
    Xml_->WriteElement("locmod", Locations()->ModuleNameOf(s->GetLocation()));
    const int impl = ShownLine(*s);
    Xml_->WriteElement("locline",
                       std::to_string(Locations()->RealLineOf(source::MakeLocation(s->GetModuleIndex(), impl))));
    return;
  }
  const std::string line = SubprogLine(s);
  AddLine(Indentation() + (Format_ == TReportFormat::kHtml ? framework::HtmlText(line, "IdL", 0, true) : line));
}

// One frame of the explicit walk: a subprogram being expanded.
namespace {
// The frame holds its own list of children and the place of the next one, so the walk can resume
// after a subtree. The flag expanding says that the frame raised depth_ and that its children are
// to be visited; head says that it opened a numbered branch.
struct TFrame {
  const TAbsSubprog* s;
  std::vector<const TAbsSubprog*> children;
  std::size_t next = 0;
  bool is_root = false, head = false, expanding = false;
};
}  // namespace

// The stack is a vector, so a long chain of calls does not use up the program's own stack. If A
// calls B and C, and both call D, which calls E, D is expanded under B; in the mode that is not
// complete, D under C is followed by "..[1]" instead of E.
void TCallTreeReport::WriteCallTree(const TAbsSubprog* root, std::uint32_t branch) {
  std::vector<TFrame> stack;
  // Enters s: writes a reference, or pushes a frame that expands it.
  auto enter = [&](const TAbsSubprog* s, bool is_root) {
    TFrame f{s, Children(s)};
    f.is_root = is_root;
    const bool has_reported = std::any_of(f.children.begin(), f.children.end(),
                                          [this](const TAbsSubprog* c) { return IsReportedSubprog(c); });
    TMarks& m = marks_[s];
    // Zero means not met yet, so branch numbers must start above it. The first branch to meet a
    // subprogram is the one that references name.
    if (m.branch == 0) m.branch = branch;
    // A subprogram without reported children is expanded freely, as there is nothing below it to
    // repeat. Complete mode also repeats a finished subtree, but not one still open on the stack:
    // with A calling B and B calling A, the inner A is not done and becomes a reference. That sets
    // marked, so A stays a reference for the rest of the tree.
    bool expand = !has_reported || !m.written ||
                  (complete_ && (m.branch != branch || (m.done && !m.marked)));
    // Repeating subtrees can multiply the lines of a complete tree. Past the limit a subprogram
    // already written in this branch becomes a reference, even one without children, while new
    // ones are still expanded.
    if (complete_ && m.written && m.branch == branch && tree_lines_ >= kCompleteTreeLineLimit) expand = false;
    if (!expand) {
      if (complete_) m.marked = true;
      has_output_ = true;
      written_ = true;
      const std::string number = std::to_string(m.branch);
      if (Format_ == TReportFormat::kHtml)
        AddLine(Indentation() + "..[" + framework::HtmlHRef("#[" + number + "]", number, true) + "]");
      else if (Format_ == TReportFormat::kText)
        AddLine(Indentation() + "..[" + number + "]");
      return false;
    }
    // A subprogram that is not reported gets a frame without expanding, so the loop removes it
    // without visiting its children.
    if (IsReportedSubprog(s)) {
      m.written = true;
      ever_written_.insert(s);
      f.expanding = true;
      // A root without reported calls writes no head. Then written_ stays false, and WriteTreeOf
      // does not spend a branch number on it.
      if (is_root && has_reported) {
        f.head = true;
        has_output_ = true;
        const std::string number = std::to_string(branch);
        if (Format_ == TReportFormat::kXml) {
          Xml_->OpenElement("branch", "index=\"" + number + "\"");
          Xml_->WriteElement("name", s->GetFullName());
          Xml_->WriteElement("locmod", Locations()->ModuleNameOf(s->GetLocation()));
          written_ = true;
        } else {
          if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlAnchor("[" + number + "]", 0));
          AddLine("[" + number + "]");
          const std::string line = SubprogLine(s);
          AddLine(Format_ == TReportFormat::kHtml ? framework::HtmlText(line, "IdL", 0, true) : line);
        }
      }
      // Raised after the head is written, so the root stands at the margin and its calls one step
      // in. The loop lowers it again when this frame ends.
      ++depth_;
    }
    stack.push_back(std::move(f));
    return true;
  };
  enter(root, true);
  while (!stack.empty()) {
    TFrame& f = stack.back();
    if (f.expanding && f.next < f.children.size()) {
      // Taken out of the frame first: enter may push a frame, and the growing vector can move the
      // others, after which f no longer refers to a frame. Nothing below may use f once enter has
      // been called.
      const TAbsSubprog* c = f.children[f.next++];
      if (!IsReportedSubprog(c)) continue;
      // A direct call to itself is noted in one line and not entered. XML shows nothing for it.
      if (c == f.s) {
        if (Format_ != TReportFormat::kXml) AddLine(Indentation() + "..(rec)..");
        written_ = true;
        continue;
      }
      // The line of the call comes first, since enter writes the reference or the subtree that
      // belongs below it.
      WriteCallLine(c);
      written_ = true;
      if (!enter(c, false) && Format_ == TReportFormat::kXml) Xml_->CloseElement();
      continue;
    }
    // f is finished.
    if (f.expanding) --depth_;
    // From now on complete mode may expand this subprogram again elsewhere in the tree.
    if (complete_) marks_[f.s].done = true;
    const bool head = f.head;
    stack.pop_back();
    // Closes what the frame left open: the branch element of a head, or the called_by element of a
    // call. A root without a head opened nothing, and it is the one frame that leaves the stack
    // empty without being a head.
    if (Format_ == TReportFormat::kXml && (head || !stack.empty())) Xml_->CloseElement();
  }
}

// Resets the two per-tree values before the walk. The branch number rises only after a tree that
// wrote something, so the numbers have no gaps.
void TCallTreeReport::WriteTreeOf(const TAbsSubprog* root) {
  written_ = false;
  tree_lines_ = 0;
  WriteCallTree(root, current_branch_);
  if (!written_) return;
  WriteLineBreak();
  if (Format_ != TReportFormat::kXml) AddLine("--------------------------");
  ++current_branch_;
  WriteLineBreak();
  // A fresh table, not clear(): clearing empties every bucket the largest
  // tree so far made, once a tree, and that grows with the project squared.
  if (complete_) decltype(marks_)().swap(marks_);
  // A written tree is never changed again.
  SpillWrittenLines();
}

// Starts trees in three rounds: module blocks, for the forward report alone, then the sorted
// roots, then what is left over in cycles. The order matters because earlier trees decide what
// later ones still expand.
void TCallTreeReport::WriteTrees() {
  const model::TIdentifierLists* lists = Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated() || !Locations()) return;
  if (!Reverse())
    for (const model::TAbsElement* block : lists->ModuleBlocks()) {
      const TAbsSubprog* s = model::AsSubprog(block);
      if (s && Locations()->IsLocationReported(s->GetLocation())) WriteTreeOf(s);
    }
  std::vector<std::pair<std::string, TAbsSubprog*>> roots;
  model::LoadRootSubs(
      *lists, [this](const model::TAbsElement* e) { return IsReportedSubprog(model::AsSubprog(e)); }, roots, true,
      !Reverse(), !framework::SortsModuleBeforeName(SortMode));
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareText(a.first, b.first) < 0; });
  std::vector<const TAbsSubprog*> order;
  order.reserve(roots.size());
  for (const auto& [key, s] : roots) order.push_back(s);
  // The keys served the sort only; they are not held while the trees are written.
  std::vector<std::pair<std::string, TAbsSubprog*>>().swap(roots);
  auto write_root = [&](const TAbsSubprog* s) {
    if (DeclIsSuppressed(s, Kind(), 0)) return;
    auto it = marks_.find(s);
    // Without complete mode the marks last, so a root already shown in an earlier tree gets none
    // of its own. In complete mode the marks went with the last written tree, and the root is
    // written in full.
    if (it != marks_.end() && it->second.written) return;
    WriteTreeOf(s);
  };
  for (const TAbsSubprog* s : order) write_root(s);
  // Calls among subprograms that no root reaches (a cycle without an outside
  // caller) are shown too, so that every call between reported subprograms appears.
  for (model::TIdListIndex li : {model::TIdListIndex::kProcedures, model::TIdListIndex::kFunctions,
                                 model::TIdListIndex::kMethodProcedures, model::TIdListIndex::kMethodFunctions,
                                 model::TIdListIndex::kConstructors, model::TIdListIndex::kDestructors,
                                 model::TIdListIndex::kOperators})
    for (const model::TAbsElement* e : lists->Get(li)) {
      const TAbsSubprog* s = model::AsSubprog(e);
      if (!s || !IsReportedSubprog(s)) continue;
      const std::vector<const TAbsSubprog*> children = Children(s);
      // Asks ever_written_ because marks_ may have been emptied. The set grows during this loop:
      // if A and B call each other, the tree of A shows B as well, and B starts none.
      if (!ever_written_.count(s) &&
          std::any_of(children.begin(), children.end(), [this](const TAbsSubprog* c) { return IsReportedSubprog(c); }))
        write_root(s);
    }
}

void TCallTreeReport::ClearTreeState() {
  marks_.clear();
  ever_written_.clear();
}

void TCallTreeReport::WriteBody() {
  SectionWritten = false;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(Kind(), 1, title_);
  try {
    WriteTrees();
  } catch (...) {
    // An error in the middle of a tree still ends the section before it is passed on to the
    // caller.
    marks_.clear();
    if (!has_output_) WriteNoneWhenNothingWritten();
    EndSection();
    throw;
  }
  marks_.clear();
  ever_written_.clear();
  // The flag written_ starts anew with each tree, so has_output_ is the one that answers for the
  // whole report.
  if (!has_output_) WriteNoneWhenNothingWritten();
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

int TCallTreeReport::FindSourceLine(std::string_view line_text) const {
  const std::size_t open = line_text.find('('), close = line_text.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1)
    return TAbsCodeReport::FindSourceLine(line_text);
  // Cuts "40i" out of "Main.Run (40i)", and dropping the last character leaves "40". The test
  // above guarantees at least one character between the parentheses, which remove_suffix needs;
  // other lines go to the base class.
  std::string_view inner = line_text.substr(open + 1, close - open - 1);
  inner.remove_suffix(1);
  return TextToLineIndex(inner);
}

std::string TCallTreeReport::FindIdentifierName(std::string_view line_text, int) const {
  const std::vector<std::string> parts = foundation::SplitTheString(line_text, ' ');
  if (parts.empty()) return {};
  // "Main.Run (40i)" ends in the part with the parenthesis, so the word before it is returned:
  // "Main.Run". A line whose last word has no parenthesis gives that word. Leading indentation
  // does no harm, as the words are counted from the end.
  if (parts.back().find('(') == std::string::npos) return parts.back();
  return parts.size() > 1 ? parts[parts.size() - 2] : std::string();
}

}  // namespace reports
