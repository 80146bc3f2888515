/*
 * Inverts the model's reference lists: the model knows where an element is used, and the report
 * shows what a subprogram uses. WriteBody sorts and numbers the subprograms, then passes the
 * elements of the switched-on lists to CheckElem, which labels their references and hands them to
 * CheckRef for filing in one chain per subprogram. After that WriteBody walks the chains, has
 * BindingLine make the texts, sorts and thins them, and gives them to WriteItem. The chains refer
 * to subprograms by their place in subs_, so subs_ must not change between filing and writing. For
 * HTML and XML, BindingLine joins four fields with semicolons and WriteItem splits them again, so
 * the two must change together.
 */
#include "reports/calls/bindings_report.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "model/code_structures.h"
#include "model/element.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "model/run_queries.h"
#include "model/subprograms.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "source/code_reference.h"
#include "source/source_module_list.h"

namespace reports {

using framework::IdKinds;
using framework::TReportFormat;
using model::TIdentKind;
using source::TCodeReferenceKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kBindings);
// Text headings up to this length are filled with dots to the column and followed by a space.
constexpr std::size_t kDotsColumn = 55;
constexpr std::size_t kLocationWidth = 20;  // a heading's location, padded
// Indexed by the label number that CheckElem assigns, so the order must match its chain of tests.
// The equal width keeps the text columns aligned, and the XML output uses the trimmed label as an
// element name.
constexpr std::string_view kLabels[] = {"ref ", "var ", "set ", "unk "};

// Kinds that CheckRef may leave out because of class kinship. An element of another kind stays a
// binding even when its owner type is related to the user's class.
bool IsMemberKind(TIdentKind kind) {
  switch (kind) {
    case TIdentKind::kClassField: case TIdentKind::kRecordField: case TIdentKind::kFieldInstance:
    case TIdentKind::kMethodProcedure: case TIdentKind::kMethodFunction: case TIdentKind::kConstructor:
    case TIdentKind::kDestructor: case TIdentKind::kOperator: case TIdentKind::kProperty:
    case TIdentKind::kInterfaceProperty: case TIdentKind::kDispInterfaceProperty:
      return true;
    default:
      return false;
  }
}

// Climbs from type towards its root, starting with type itself, so equal pointers give true and a
// null type gives false. The step limit ends the walk if the ancestor links form a loop.
bool IsAncestorOrSelf(const model::TPascalType* ancestor, const model::TPascalType* type) {
  for (int guard = 0; type && guard < 10000; type = type->GetAncestor(), ++guard)
    if (type == ancestor) return true;
  return false;
}

// The element is declared inside s, at any depth.
bool EnclosedBy(const model::TAbsBaseElement* element, const model::TAbsSubprog* s) {
  // The walk starts one level out from the element, so the element does not count as enclosed by
  // itself. The depth limit ends it if the enclosing links loop.
  int depth = 0;
  for (const model::TAbsBaseElement* e = element->GetEnclosing(); e && depth < model::kMaxChainLength;
       e = e->GetEnclosing(), ++depth)
    if (e == s) return true;
  return false;
}
}  // namespace

// Makes the text from the element and label alone. The location is therefore that of the element,
// not of the use, and repeated uses with the same label give equal lines that WriteBody can merge.
std::string TBindingReport::BindingLine(const model::TAbsElement* element, std::string_view label) const {
  const framework::TIdRec rec = framework::IdentifierTexts(element, ShowImplLineNumber, *Locations());
  // One string for the line: a line per binding of every subprogram.
  std::string line;
  // The name may be longer than its column, hence the maximum; the extra 3 covers the semicolons
  // of the other formats. Trimming can only shorten the parts.
  line.reserve(label.size() + std::max(rec.Name.size(), static_cast<std::size_t>(NameColumnWidth)) +
               rec.Kind.size() + rec.Location.size() + 3);
  line += label;
  if (Format_ == TReportFormat::kText) {
    line += rec.Name;
    // The width includes the label, so kinds start in one column. With a name column of 20, "ref "
    // and "Count" take 9 characters and get 15 spaces, up to 24. A longer name is kept whole and
    // pushes the kind to the right.
    const std::size_t width = label.size() + static_cast<std::size_t>(NameColumnWidth);
    if (line.size() < width) line.append(width - line.size(), ' ');
    line += rec.Kind;
  } else {
    line += ';';
    line += rec.Name;
    line += ';';
    line += foundation::Trim(rec.Kind);
    line += ';';
  }
  line += foundation::Trim(rec.Location);
  return line;
}

// Files one use under the subprogram whose body holds the location, or drops it without notice
// when one of the tests fails. The label must be from 0 to 3, as it shares a word with the
// element's address.
void TBindingReport::CheckRef(const model::TAbsElement* element, source::TCodeLocation location,
                              std::uint8_t label) {
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  if (!modules || !modules->LocIsReported(location)) return;
  const model::TAbsSubprog* s = Structures()->FindSubProgram(location);
  if (!s) return;
  const model::TAbsBaseElement* base = model::AsBase(element);
  // What the subprogram declares itself, also inside its nested routines, is not an outside
  // element.
  if (EnclosedBy(base, s)) return;
  const model::TPascalType* element_type = base->GetOwnerType();
  const model::TPascalType* sub_type = s->GetOwnerType();
  // Both directions are tested: a TShape field used in a method of its descendant TCircle is left
  // out, and so is a TCircle field used in a TShape method. Two classes that merely share an
  // ancestor are not related in this sense, so a use between them is filed.
  if (element_type && sub_type && IsMemberKind(base->GetIdentKind()) &&
      (IsAncestorOrSelf(element_type, sub_type) || IsAncestorOrSelf(sub_type, element_type)))
    return;
  // The body found may belong to a subprogram that WriteBody did not collect, for example a
  // suppressed one. It has no place in subs_ and its uses are dropped.
  const auto found = sub_index_.find(s);
  if (found == sub_index_.end()) return;
  static_assert(alignof(model::TAbsElement) >= 4, "two low address bits hold the label");
  // An element at address 0x1000 with label 2 is stored as 0x1002. WriteBody masks the low two
  // bits off to get the address back and uses them alone to pick "set ".
  const std::uintptr_t packed = reinterpret_cast<std::uintptr_t>(element) | label;
  // An element's references come one after another: the same use again in
  // the same subprogram makes the same line, which is written once anyway.
  const std::uint32_t last = last_binding_[found->second];
  // Compares with the newest use of this subprogram alone, which is cheap but not complete: read,
  // set, read of one element leaves three entries. The later removal of equal lines takes care of
  // the rest.
  if (last != kNoBinding && binding_elements_[last] == packed) return;
  // Taken before the push, so it is the place of the new entry in both deques, which must grow
  // together. If the subprogram's last use was 3 and the new one is 7, then binding_before_[7]
  // becomes 3 and last_binding_ becomes 7. The number of uses must stay below kNoBinding, which
  // marks the end of a chain.
  const auto index = static_cast<std::uint32_t>(binding_elements_.size());
  binding_elements_.push_back(packed);
  binding_before_.push_back(last);
  last_binding_[found->second] = index;
}

// Passes on the live references of a project element that is reported, not predefined and not of
// local scope. Locations() is used without a null test here, so WriteBody checks it before the
// first call.
void TBindingReport::CheckElem(const model::TAbsElement* element) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  if (!base || !base->IsDeclaredInProject() || base->IsPredefined() ||
      !Locations()->IsLocationReported(base->GetLocation()) ||
      base->GetScopeCode() == Code(model::TScopeCode::kLocal))
    return;
  const source::TCodeReferenceList* refs = base->GetReferences();
  if (!refs) return;
  source::TCodeReferenceListEnumerator it(*refs);
  while (it.MoveNext()) {
    const source::TCodeReference ref = it.GetCurrent();
    if (ref.IsDeleted()) continue;
    // The first kind that applies labels the use.
    std::uint8_t label = 0;
    // A reference can carry several kinds, so the order of the tests decides: one that is both
    // read and set is listed as "ref ". A reference with none of these kinds makes no binding.
    if (ref.Has(TCodeReferenceKind::kRead)) label = 0;
    else if (ref.Has(TCodeReferenceKind::kVarArgument)) label = 1;
    else if (ref.Has(TCodeReferenceKind::kSet)) label = 2;
    else if (ref.Has(TCodeReferenceKind::kUnknownParamArgument)) label = 3;
    else continue;
    CheckRef(element, ref.Location, label);
  }
}

// Writes the block of one subprogram: a heading and then its bindings. The lines must come in the
// layout BindingLine made for the same Format_, already sorted and free of repeats.
void TBindingReport::WriteItem(const model::TAbsElement* element, const std::vector<std::string>& lines) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  const model::TPascalType* owner = base ? base->GetOwnerType() : nullptr;
  const std::string name = element->GetName();
  const std::string code = model::SubProgTypeStr(element);
  // An unnamed element goes by its module's name, a member by its owner type and name, such as
  // TShape.Draw, and the rest by the bare name. The kind code follows in parentheses.
  const std::string heading = name.empty() ? Locations()->ModuleNameOf(element->GetLocation()) + " (" + code + ")"
                                           : (owner ? owner->GetName() + "." : std::string()) + name + " (" + code + ")";
  const std::string location = framework::GetLocationText(element, true, ShowImplLineNumber, *Locations());
  switch (Format_) {
    case TReportFormat::kText: {
      // A heading of 50 characters gets 5 dots and a space, one of exactly 55 just the space. A
      // longer one gets a single dot with the location right after it. The length test also keeps
      // the unsigned subtraction from wrapping.
      std::string line = heading;
      if (line.size() <= kDotsColumn) line += std::string(kDotsColumn - line.size(), '.') + " ";
      else line += ".";
      line += location;
      if (location.size() < kLocationWidth) line.append(kLocationWidth - location.size(), ' ');
      Output_->Add(line);
      for (const std::string& binding : lines) {
        line_.assign(2, ' ');
        line_ += binding;
        Output_->Add(line_);
      }
      Output_->Add("");
      break;
    }
    case TReportFormat::kHtml: {
      // A module block's heading (its module name and kind code) is set
      // off in the name font, inside the cell's own class.
      const bool module_block = element->GetClass() == model::TElementClass::kModuleBlock || name.empty();
      const std::string heading_cell = module_block ? framework::HtmlText(heading, ClassIdName, 0, true)
                                                    : framework::HtmlEscape(heading);
      Output_->Add(framework::HtmlTableRow({heading_cell, "", "", framework::HtmlEscape(location)},
                                           {ClassIdName, "", "", ClassIdLocation}, {}, {}, {}, 0, false, false, true));
      for (const std::string& binding : lines) {
        std::vector<std::string> fields = foundation::SplitTheString(binding, ';');
        // Fixes the count at four whatever the split returned, so that the row fills the four
        // columns its classes are given for.
        fields.resize(4);
        for (std::string& f : fields) f = foundation::Trim(f);
        Output_->Add(framework::HtmlTableRow(fields, {ClassLabel, ClassIdName, ClassIdType, ClassIdLocation}, {}, {},
                                             {}, 0, false, true, true));
      }
      // An empty row across the four columns separates this block from the next.
      Output_->Add(framework::HtmlTableRowColspan("", "", 4, 0, true));
      break;
    }
    case TReportFormat::kXml: {
      Xml_->OpenElement("subprog");
      Xml_->WriteElement("name", name);
      Xml_->WriteElement("type", code);
      if (owner) {
        // A subprogram without an owner type gets an empty element instead, so the ownertype entry
        // is present in both cases.
        Xml_->WriteElement("ownertype", owner->GetName());
      } else {
        Xml_->WriteIndent();
        Xml_->WriteLine("<ownertype/>");
      }
      Xml_->WriteElement("locmod", foundation::Trim(location));
      for (const std::string& binding : lines) {
        std::vector<std::string> fields = foundation::SplitTheString(binding, ';');
        // The reads up to fields[3] below need four entries even if the split gave fewer.
        fields.resize(4);
        // The label names the element, and a name cannot hold the blank that pads it in kLabels.
        Xml_->OpenElement(foundation::Trim(fields[0]));
        Xml_->WriteElement("id", fields[1]);
        Xml_->WriteElement("kind", foundation::Trim(fields[2]));
        Xml_->WriteElement("locmod", foundation::Trim(fields[3]));
        Xml_->CloseElement();
      }
      Xml_->CloseElement();
      break;
    }
  }
  NoteItemWritten(options::kWholeReport, framework::TReportItem(std::string(), element, element->GetLocation().Line));
}

void TBindingReport::WriteBody() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  WriteNotReportedKinds();
  BeginSection(kKind, 1, "Bindings");
  // The sorted subprograms are all the report reads: no item is held.
  subs_ = CollectElementsByKey(
      IdKinds({Code(TIdentKind::kModuleBlock), Code(TIdentKind::kFunction), Code(TIdentKind::kProcedure),
               Code(TIdentKind::kConstructor), Code(TIdentKind::kDestructor), Code(TIdentKind::kMethodFunction),
               Code(TIdentKind::kMethodProcedure), model::kOperatorsSelection}),
      [this](const model::TAbsElement* element) { return !DeclIsSuppressed(element, kKind, 0); },
      [](const model::TAbsElement* element) {
        std::string key;
        element->AppendTypeQualifiedNameTo(key);
        return key;
      });
  MeasureElementNames(subs_.size(), [&](std::size_t i) { return subs_[i]; });
  // These tables are built from the finished, sorted subs_: sub_index_ turns a subprogram into its
  // place, and last_binding_ has one slot per place, with kNoBinding for a subprogram without uses
  // so far.
  sub_index_.clear();
  sub_index_.reserve(subs_.size());
  for (std::size_t i = 0; i < subs_.size(); ++i) sub_index_.emplace(subs_[i], static_cast<std::uint32_t>(i));
  binding_elements_.clear();
  binding_before_.clear();
  last_binding_.assign(subs_.size(), kNoBinding);
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  // Without identifier lists, locations or code structures nothing is collected, and the report
  // ends with its "(none)" text. CheckElem and CheckRef rely on these tests.
  if (lists && lists->IsCreated() && Locations() && Structures() && !subs_.empty()) {
    using L = model::TIdListIndex;
    // Pairs an option with the list it switches on. Records and classes share one list of fields,
    // so either of the two options brings in that whole list.
    const struct {
      bool on;
      L list;
    } kLists[] = {
        {ShowConstants, L::kConstants},         {ShowSubprograms, L::kProcedures},
        {ShowSubprograms, L::kFunctions},       {ShowSubprograms, L::kConstructors},
        {ShowSubprograms, L::kDestructors},     {ShowSubprograms, L::kMethodProcedures},
        {ShowSubprograms, L::kMethodFunctions}, {ShowSubprograms, L::kOperators},
        {ShowTypes, L::kTypes},                 {ShowVariables, L::kVariables},
        {ShowRecFields || ShowClassFields, L::kFields}, {ShowProps, L::kProperties},
    };
    // Elements are taken one at a time, so the references of one element reach CheckRef in a row,
    // which its quick test for repeats needs to be of use.
    for (const auto& row : kLists)
      if (row.on)
        for (const model::TAbsElement* element : lists->Get(row.list)) CheckElem(element);
  }
  // Needed for filing alone; from here on subprograms are addressed by their place in subs_.
  sub_index_ = {};
  // Tests the uses, not the subprograms: a project full of subprograms may still have no bindings.
  // XML gets no "(none)" text.
  if (binding_elements_.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  } else {
    SectionWritten = true;
    WriteAbbreviations();
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < subs_.size(); ++i) {
      if (last_binding_[i] == kNoBinding) continue;
      // The chain runs from the last use found to the first: the lines are
      // placed from the end, in the order found.
      std::size_t count = 0;
      // The first pass counts and the second fills from the back. Uses 2, 5 and 9 are chained as
      // 9, 5, 2: count is 3, use 9 goes to lines[2] and use 2 to lines[0], where count reaches 0.
      for (std::uint32_t k = last_binding_[i]; k != kNoBinding; k = binding_before_[k]) ++count;
      lines.resize(count);
      for (std::uint32_t k = last_binding_[i]; k != kNoBinding; k = binding_before_[k]) {
        const std::uintptr_t packed = binding_elements_[k];
        lines[--count] = BindingLine(reinterpret_cast<const model::TAbsElement*>(packed & ~std::uintptr_t{3}),
                                     kLabels[packed & 3]);
      }
      // Sorted ignoring case, one line per distinct text.
      std::stable_sort(lines.begin(), lines.end(),
                       [](const std::string& a, const std::string& b) { return foundation::CompareText(a, b) < 0; });
      // Removes neighbours only, so it must compare exactly as the sort above does. A variable
      // read ten times and set twice in one subprogram leaves one "ref " and one "set " line.
      // Where texts differ just in case, the one found first stays, since the sort is stable.
      lines.erase(std::unique(lines.begin(), lines.end(),
                              [](const std::string& a, const std::string& b) { return foundation::CompareText(a, b) == 0; }),
                  lines.end());
      WriteItem(subs_[i], lines);
      SpillWrittenLines();
    }
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  }
  // Emptied so that no pointers to model elements are kept after the run.
  binding_elements_ = {};
  binding_before_ = {};
  last_binding_ = {};
  subs_ = {};
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
