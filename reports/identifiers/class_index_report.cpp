/*
 * Lists the class, object and record types of the project in inheritance order, each with a table
 * of its members and notes on questionable declarations. CollectClasses must run first: it fills
 * the type list, the child maps and, on request, a compact member index that the later methods
 * only read, apart from the name lengths cached on demand. WriteBody then walks the trees through
 * WriteClassIndexList, which writes a heading and the member levels for each type not yet in
 * written_. A member's ancestors are found through the chain from AncestorChain, in which index 0
 * is the type itself.
 */
#include "reports/identifiers/class_index_report.h"

#include <algorithm>
#include <array>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::TReportFormat;
using model::TAbsBaseElement;
using model::TElementDirective;
using model::TPascalType;
using model::TPasTypeKind;
using model::TVisibilityCode;

namespace {

// Pads but never cuts: a text as long as the width or longer comes back unchanged, with no blank
// after it.
std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

bool IsListedKind(const TPascalType* type) {
  const int kind = type->GetTypeKind();
  return kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kObject) ||
         kind == Code(TPasTypeKind::kRecord);
}

std::string_view ScopeText(int code) {
  switch (static_cast<TVisibilityCode>(code)) {
    case TVisibilityCode::kPrivate: return "Private";
    case TVisibilityCode::kStrictPrivate: return "Strict Private";
    case TVisibilityCode::kProtected: return "Protected";
    case TVisibilityCode::kStrictProtected: return "Strict Protected";
    case TVisibilityCode::kPublic: return "Public";
    case TVisibilityCode::kPublished: return "Published";
    case TVisibilityCode::kAutomated: return "Automated";
    case TVisibilityCode::kPublicPublished: return "Public/Published";
    default: return {};
  }
}

// Who can see a member, narrowest first: the visibility codes themselves do
// not order strict private before private or strict protected before protected.
int VisibilityRank(int code) {
  // An unlisted code ranks 0, below all others. Only the comparison of two ranks matters: a
  // protected method (4) over a public one (5) has lower visibility, while public and
  // public/published are equal.
  switch (static_cast<TVisibilityCode>(code)) {
    case TVisibilityCode::kStrictPrivate: return 1;
    case TVisibilityCode::kPrivate: return 2;
    case TVisibilityCode::kStrictProtected: return 3;
    case TVisibilityCode::kProtected: return 4;
    case TVisibilityCode::kPublic:
    case TVisibilityCode::kPublicPublished: return 5;
    case TVisibilityCode::kPublished:
    case TVisibilityCode::kAutomated: return 6;
    default: return 0;
  }
}

// Field is the fallback and not a test of its own, so a new kind of member added to the lists of
// CollectClasses would be labelled a field until it gets a line here.
std::string_view MemberKindText(const TAbsBaseElement* m) {
  if (m->IsConstructor()) return "Constructor";
  if (m->IsDestructor()) return "Destructor";
  if (m->IsOperator()) return "Operator";
  if (m->IsStrucFunction()) return "Function";
  if (m->IsStrucProcedure()) return "Procedure";
  if (m->IsProperty()) return "Property";
  return "Field";
}

bool IsVirtualKind(const TAbsBaseElement* m) {
  return m->HasDirective(TElementDirective::kVirtual) || m->HasDirective(TElementDirective::kDynamic) ||
         m->HasDirective(TElementDirective::kOverride);
}

// The first match wins when a member carries several directives. Fields and properties without one
// of them also come out as Static.
std::string_view DirectiveText(const TAbsBaseElement* m) {
  if (m->HasDirective(TElementDirective::kVirtual)) return "Virtual";
  if (m->HasDirective(TElementDirective::kOverride)) return "Override";
  if (m->HasDirective(TElementDirective::kDynamic)) return "Dynamic";
  return "Static";
}

// Packs both numbers into one sortable key, the name in the upper half: name 5 in module 2 gives 5
// * 2^32 + 2 = 21474836482. The casts through 32 unsigned bits keep a negative module index from
// spilling into the name half.
std::uint64_t NameInModule(int name_id, int module) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name_id)) << 32) |
         static_cast<std::uint32_t>(module);
}

// The nearest ancestor member of the same name, from chain index 1 on, and
// the type that declares it.
const TAbsBaseElement* AncestorMember(const TAbsBaseElement* member,
                                      const std::vector<const TPascalType*>& chain, std::size_t from,
                                      const TPascalType*& owner) {
  const TAbsBaseElement* found = model::MemberExistsInAncestors(member, chain, static_cast<int>(from), owner);
  // A type's dictionaries hold copies of its ancestors' entries: the
  // declaring type is the member's own owner.
  if (found && found->GetOwnerType()) owner = found->GetOwnerType();
  // owner may already be set when nullptr is returned here, so callers test the result before they
  // use owner.
  if (found == member) return nullptr;
  return found;
}

// Lets ChildrenOf return a reference even for a type that has no entry.
const std::vector<const TPascalType*> kNoTypes;

// An element written even when it holds nothing.
void WriteEmptyElement(framework::TXmlStreamWriter& xml, std::string_view tag) {
  xml.WriteIndent();
  xml.WriteLine("<" + std::string(tag) + "></" + std::string(tag) + ">");
}

}  // namespace

TClassIndexReport::TClassIndexReport(const framework::TReportPropertyBag& bag, int kind)
    : TAbsCodeReport(bag, kind) {
  // in_word_ stands between a type's name and its location. It is emptied when only the main file
  // is parsed; without project options it keeps its default.
  if (const options::TProjectOptionsHandler* o = ProjectOptions();
      o && o->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly))
    in_word_.clear();
}

// Index 0 is the type itself, 1 its direct ancestor and so on: for TC derived from TB derived from
// TA the result is TC, TB, TA. The set of seen types ends the walk if the ancestors form a loop.
std::vector<const TPascalType*> TClassIndexReport::AncestorChain(const TPascalType* type) {
  std::vector<const TPascalType*> chain;
  std::unordered_set<const TPascalType*> seen;
  for (const TPascalType* t = type; t && seen.insert(t).second; t = t->GetAncestor()) chain.push_back(t);
  return chain;
}

bool TClassIndexReport::IsNested(const TPascalType* type) {
  return type->HasFlag(model::TElementFlag::kNestedType);
}

// Rebuilds all the lists from nothing, so it can be called again for another run. Without
// with_members only classes_ and the two child maps are filled, and SortedMembers then finds
// nothing.
void TClassIndexReport::CollectClasses(bool with_members) {
  classes_.clear();
  children_.clear();
  children_not_nested_.clear();
  member_slots_ = {};
  member_start_ = {};
  member_list_ = {};
  longest_name_ = {};
  form_objects_ = {};
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  const framework::TLocationSource* locations = Locations();
  // With everything already cleared, leaving here gives an empty report and not one from old data.
  if (!lists || !lists->IsCreated() || !locations) return;
  using L = model::TIdListIndex;
  for (const model::TAbsElement* e : lists->Get(L::kTypes)) {
    const TPascalType* type = model::AsType(e);
    if (!type || !IsListedKind(type) || !type->IsDeclaredInProject() || type->IsPredefined() ||
        type->GetGenericOrigin() || !locations->IsLocationReported(type->GetLocation()))
      continue;
    classes_.push_back(type);
  }
  // Kept through the report: no room left from growing.
  classes_.shrink_to_fit();
  for (const TPascalType* type : classes_) {
    // Types without an ancestor are gathered under the nullptr key, which is how the first pass of
    // WriteBody finds them. The key can also be a type that is not in classes_ itself. Children
    // keep the order of the type list.
    children_[type->GetAncestor()].push_back(type);
    if (!IsNested(type)) children_not_nested_[type->GetAncestor()].push_back(type);
  }
  // Next, each type on a chain gets a slot number in the order of first visit. The climb stops at
  // a type that already has a slot, because its ancestors got theirs when it was first met; a
  // shared base is thus climbed only once, and a loop of ancestors ends too.
  if (!with_members) return;
  // Members are looked up only along the listed classes' ancestor chains:
  // those of any other type (records, types outside the project) are not kept.
  for (const TPascalType* type : classes_)
    for (const TPascalType* t = type;
         t && member_slots_.try_emplace(t, static_cast<std::uint32_t>(member_slots_.size())).second;)
      t = t->GetAncestor();
  // Counted first, then placed: the list holds each member once, with no
  // growth. The slot of each walked element is noted on the first walk.
  constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
  // Both walks below have to go through these lists in the same order, since slot_of is matched to
  // the elements by position alone.
  constexpr L kMemberLists[] = {L::kFields,           L::kConstructors,     L::kDestructors,
                                L::kMethodProcedures, L::kMethodFunctions, L::kProperties};
  std::vector<std::uint32_t> slot_of;
  std::size_t walk_size = 0;
  for (L list : kMemberLists) walk_size += static_cast<std::size_t>(lists->Get(list).GetCount());
  slot_of.reserve(walk_size);
  // One entry more than there are slots, so that the members of slot s are always those from
  // member_start_[s] up to, not including, member_start_[s + 1].
  member_start_.assign(member_slots_.size() + 1, 0);
  for (L list : kMemberLists)
    for (const model::TAbsElement* e : lists->Get(list)) {
      const TAbsBaseElement* member = model::AsBase(e);
      const TPascalType* owner = member ? member->GetOwnerType() : nullptr;
      const auto found = owner ? member_slots_.find(owner) : member_slots_.end();
      // Noted for skipped elements as well, otherwise the positions of the second walk would no
      // longer match.
      slot_of.push_back(found == member_slots_.end() ? kNoSlot : found->second);
      // Counting one place further up turns the running sum below into start positions. With 2, 0
      // and 3 members the counts are 0, 2, 0, 3 and the sums 0, 2, 2, 5: slot 2 covers places 2 to
      // 4, and the last sum is the size of the list.
      if (found != member_slots_.end()) ++member_start_[found->second + 1];
    }
  for (std::size_t i = 1; i < member_start_.size(); ++i) member_start_[i] += member_start_[i - 1];
  member_list_.resize(member_start_.back());
  // Placing moves each slot's start to its end, the next slot's start; the
  // starts are then those ends moved up one place.
  std::size_t walked = 0;
  for (L list : kMemberLists)
    for (const model::TAbsElement* e : lists->Get(list))
      if (const std::uint32_t slot = slot_of[walked++]; slot != kNoSlot)
        member_list_[member_start_[slot]++] = model::AsBase(e);
  // Swapping with an empty vector gives the memory back, which clear would not do.
  std::vector<std::uint32_t>().swap(slot_of);
  // Continuing the example, placing leaves 2, 2, 5, 5, and the shift restores 0, 2, 2, 5. The last
  // entry already holds the total and is not overwritten. With no slots there is a single entry,
  // and end() - 2 would lie before the beginning.
  if (member_start_.size() > 1) {
    std::copy_backward(member_start_.begin(), member_start_.end() - 2, member_start_.end() - 1);
    member_start_[0] = 0;
  }
  // -1 marks a length not measured yet; 0 is a real result, for a type without members.
  longest_name_.assign(member_slots_.size(), -1);
  form_objects_.reserve(static_cast<std::size_t>(lists->Get(L::kDfmObjects).GetCount()));
  for (const model::TAbsElement* e : lists->Get(L::kDfmObjects))
    form_objects_.push_back(NameInModule(e->GetNameId(), e->GetModuleIndex()));
  // IsFormObjectName searches by halving, which needs this order.
  std::sort(form_objects_.begin(), form_objects_.end());
  form_objects_.erase(std::unique(form_objects_.begin(), form_objects_.end()), form_objects_.end());
}

// The reference points into the maps or to kNoTypes and holds until CollectClasses runs again.
const std::vector<const TPascalType*>& TClassIndexReport::ChildrenOf(const TPascalType* type,
                                                                     bool without_nested) const {
  const auto& index = without_nested ? children_not_nested_ : children_;
  const auto it = index.find(type);
  return it == index.end() ? kNoTypes : it->second;
}

std::vector<TClassIndexReport::TNamedMember> TClassIndexReport::SortedMembers(const TPascalType* type) const {
  std::vector<TNamedMember> rows;
  const auto it = member_slots_.find(type);
  // A type gets no slot when it lies on no listed type's chain, or when the members were not
  // collected.
  if (it == member_slots_.end()) return rows;
  const std::uint32_t begin = member_start_[it->second], end = member_start_[it->second + 1];
  rows.reserve(end - begin);
  // Taken from the back, so members whose names compare equal, such as overloads, come out in
  // reverse list order, which the stable sort keeps. The test compares before it decrements: with
  // begin 2 and end 5, k takes 4, 3 and 2, and an unsigned k never has to pass below begin.
  for (std::uint32_t k = end; k-- > begin;) rows.push_back({member_list_[k]->GetName(), member_list_[k]});
  std::stable_sort(rows.begin(), rows.end(), [](const TNamedMember& a, const TNamedMember& b) {
    return foundation::CompareText(a.Name, b.Name) < 0;
  });
  return rows;
}

std::vector<std::vector<const TAbsBaseElement*>> TClassIndexReport::CollectMembers(
    const std::vector<const TPascalType*>& chain) const {
  std::vector<std::vector<const TAbsBaseElement*>> levels(chain.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // The levels match the chain index by index; a type without members leaves an empty level and
    // not a gap.
    const std::vector<TNamedMember> rows = SortedMembers(chain[i]);
    levels[i].reserve(rows.size());
    for (const TNamedMember& row : rows) levels[i].push_back(row.Member);
  }
  return levels;
}

std::size_t TClassIndexReport::LongestMemberName(std::uint32_t slot) {
  // A reference into the cache, so the assignment below stores the result. A base type shared by
  // many listed types is measured once.
  std::int32_t& longest = longest_name_[slot];
  if (longest < 0) {
    // GetName's length without the name: only generic parameters add to the interned text.
    std::size_t width = 0;
    for (std::uint32_t k = member_start_[slot]; k < member_start_[slot + 1]; ++k) {
      const TAbsBaseElement* m = member_list_[k];
      width = std::max(width, m->GetGenericParamElementCount() > 0 ? m->GetName().size()
                                                                   : model::TextOfId(m->GetNameId()).size());
    }
    longest = static_cast<std::int32_t>(width);
  }
  return static_cast<std::size_t>(longest);
}

std::string TClassIndexReport::TypeLocationText(const TPascalType* type) const {
  const framework::TLocationSource* locations = Locations();
  return type->GetName() + " " + in_word_ +
         (locations ? framework::GetLocationText(type, true, ShowImplLineNumber, *locations) : std::string());
}

void TClassIndexReport::PutText(std::string_view text) { Output_->Add(" " + std::string(text)); }

void TClassIndexReport::WriteBody() {
  SectionWritten = false;
  CollectClasses(true);
  written_.clear();
  first_type_ = true;
  if (!classes_.empty()) {
    // The nullptr pass writes the types without an ancestor and all that is listed below them. The
    // next pass starts at types whose ancestor is outside the project, and the last one picks up
    // the rest, for example a type whose project ancestor is in a module that is not reported.
    // Types met twice are skipped through written_.
    WriteClassIndexList(nullptr);
    for (const TPascalType* type : classes_) {
      const TPascalType* ancestor = type->GetAncestor();
      if (ancestor && !ancestor->IsDeclaredInProject()) WriteClassIndexList(type);
    }
    for (const TPascalType* type : classes_) WriteClassIndexList(type);
  }
  // The table was opened by the first WriteTypeLine, so it is closed only if there was one.
  if (!first_type_ && Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  SectionWritten = !first_type_;
  WriteNoneWhenNothingWritten();
}

// Depth first through an explicit stack: inheritance chains can be deep.
void TClassIndexReport::WriteClassIndexList(const TPascalType* root) {
  std::vector<const TPascalType*> stack{root};
  bool is_root = true;
  while (!stack.empty()) {
    const TPascalType* type = stack.back();
    stack.pop_back();
    // Only the starting entry may be nullptr; it stands for the types without an ancestor and
    // writes no lines itself.
    if (!is_root && !type) continue;
    is_root = false;
    // Tested when a type is taken off the stack, which also covers a root that an earlier pass has
    // written.
    if (type && written_.count(type)) continue;
    if (type && type->IsDeclaredInProject()) {
      SpillWrittenLines();
      WriteTypeLine(type);
      // Cleared only after WriteTypeLine, which reads it to choose between opening the table and
      // writing a separator.
      first_type_ = false;
      WriteClassDetails(0, type);
      if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
    }
    if (type) written_.insert(type);
    const auto& children = ChildrenOf(type, false);
    // Pushed in reverse, so they are taken off in list order: for children A and B, A and all its
    // descendants are written before B. A type that is its own ancestor is not pushed again.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (*it != type) stack.push_back(*it);
  }
}

void TClassIndexReport::WriteTypeLine(const TPascalType* type) {
  std::string inherits;
  const TPascalType* ancestor = type->GetAncestor();
  if (ancestor) {
    // A project ancestor is followed by its location, a predefined one by nothing, and another one
    // outside the project by "(unknown)".
    inherits = " inherits from " + ancestor->GetName();
    const framework::TLocationSource* locations = Locations();
    if (ancestor->IsDeclaredInProject() && locations)
      inherits += " " + in_word_ + framework::GetLocationText(ancestor, true, ShowImplLineNumber, *locations);
    else if (!ancestor->IsPredefined())
      inherits += " (unknown)";
  }
  const std::string line = TypeLocationText(type) + inherits;
  switch (Format_) {
    case TReportFormat::kText:
      if (!first_type_) Output_->Add("");
      Output_->Add(line);
      break;
    case TReportFormat::kHtml:
      if (first_type_)
        Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
      else
        Output_->Add(framework::HtmlTableRowColspan({}, {}, 5, 0, true));
      Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(line), ClassMainHeader, 5, 0, true));
      break;
    case TReportFormat::kXml: {
      // Left open on purpose: the member items go inside it, and WriteClassIndexList closes it
      // after WriteClassDetails.
      Xml_->OpenElement("class");
      Xml_->WriteElement("id", type->GetName());
      const framework::TLocationSource* locations = Locations();
      if (locations)
        Xml_->WriteElement("locmod", framework::GetLocationText(type, true, ShowImplLineNumber, *locations));
      if (ancestor)
        Xml_->WriteElement("inherits", ancestor->GetName());
      else
        WriteEmptyElement(*Xml_, "inherits");
      break;
    }
  }
}

void TClassIndexReport::WriteClassDetails(int, const TPascalType* type) {
  const std::vector<const TPascalType*> chain = AncestorChain(type);
  // At least as wide as the "Name" heading, so the columns stay apart.
  std::size_t name_width = 4;
  // The whole chain is measured even when only the type's own members are written, so the option
  // to repeat members does not change the column width.
  for (const TPascalType* t : chain)
    if (const auto it = member_slots_.find(t); it != member_slots_.end())
      name_width = std::max(name_width, LongestMemberName(it->second));
  const bool repeat = ProjectOptions() && ProjectOptions()->Options().ClassIndexRepeatMembers;
  // Only the levels written are sorted: the type's own, or all when repeated.
  for (std::size_t i = chain.size(); i-- > 0;) {
    // Levels run from the farthest ancestor down to the type itself at 0. Without the repeat
    // option only level 0 is left.
    if (i > 0 && !repeat) continue;
    const std::vector<TNamedMember> level = SortedMembers(chain[i]);
    // A level without members gets no column headings either.
    if (level.empty()) continue;
    switch (Format_) {
      case TReportFormat::kText:
        Output_->Add("");
        // These widths must agree with the cells in WriteMemberRow. Each dashed rule below is one
        // shorter than its column and a blank fills the rest: 11 dashes and a blank for the 12 of
        // Type, 16 and a blank for the 17 of Scope.
        PutText(PadTo("Name", name_width + 2) + PadTo("Type", 12) + PadTo("Scope", 17) + PadTo("Directive", 10) +
                PadTo("Current/Introduced", 19) + "Declared");
        PutText(std::string(name_width + 1, '-') + " " + std::string(11, '-') + " " + std::string(16, '-') + " " +
                std::string(9, '-') + " " + std::string(18, '-') + " " + std::string(8, '-'));
        Output_->Add("");
        break;
      case TReportFormat::kHtml:
        Output_->Add(framework::HtmlTableRowColspan({}, {}, 6, 0, true));
        Output_->Add(framework::HtmlTableRow({"Name", "Type", "Scope", "Directive", "Current/Introduced", "Declared"},
                                             std::vector<std::string>(6, ClassTableLegend), {}, {}, {}, 0, false,
                                             true, true));
        Output_->Add(framework::HtmlTableRowColspan({}, {}, 6, 0, true));
        break;
      case TReportFormat::kXml: break;
    }
    for (const TNamedMember& row : level) WriteMemberRow(row, i, chain, name_width);
  }
}

void TClassIndexReport::WriteMemberRow(const TNamedMember& row, std::size_t level,
                                       const std::vector<const TPascalType*>& chain, std::size_t name_width) {
  const framework::TLocationSource* locations = Locations();
  const TAbsBaseElement* member = row.Member;
  const std::string& name = row.Name;
  const std::string_view kind = MemberKindText(member);
  const std::string_view scope = ScopeText(member->GetVisibilityCode());
  const std::string_view directive = DirectiveText(member);
  const TPascalType* owner = member->GetOwnerType();
  const std::string current = owner ? owner->GetName() : std::string();
  std::string introduced = "-";
  if (IsVirtualKind(member)) {
    // The search starts one level above the row's own, so for a repeated member at level 2 it
    // begins at chain[3] and cannot match a type further down. The name shown is that of the
    // nearest match. Members without a virtual, dynamic or override directive keep the "-".
    const TPascalType* found_in = nullptr;
    if (AncestorMember(member, chain, level + 1, found_in) && found_in) introduced = found_in->GetName();
  }
  const std::string module = locations ? locations->ModuleNameOf(member->GetLocation()) : std::string();
  const std::string line = locations ? std::to_string(locations->RealLineOf(member->GetLocation())) : "0";
  // MemberNotes looks for ancestors from index 1 on, which is right only for the type's own
  // members; repeated ancestor members get no notes here.
  const std::vector<std::string> notes = level == 0 ? MemberNotes(member, chain) : std::vector<std::string>{};
  switch (Format_) {
    case TReportFormat::kText:
    {
      // The cells go straight into the line: a line per member of every class.
      std::string& text = line_;
      text.assign(1, ' ');
      auto cell = [&text](std::string_view part, std::size_t width) {
        const std::size_t start = text.size();
        text.append(part);
        // The width is measured from the start of this cell. The longest scope texts, "Strict
        // Protected" and "Public/Published", have 16 characters and so leave one blank of the 17.
        if (text.size() - start < width) text.append(width - (text.size() - start), ' ');
      };
      cell(name, name_width + 2);
      cell(kind, 12);
      cell(scope, 17);
      cell(directive, 10);
      // Two values share this column: "TFoo -" takes 6 characters and is filled up with 13 blanks
      // to 19.
      const std::size_t start = text.size();
      text += current;
      text += ' ';
      text += introduced;
      if (text.size() - start < 19) text.append(19 - (text.size() - start), ' ');
      text += module;
      text += " (";
      text += line;
      text += ')';
      Output_->Add(text);
      for (const std::string& note : notes) PutText(note);
    }
      break;
    case TReportFormat::kHtml: {
      const std::string declared =
          locations ? framework::GetLocationText(member, true, ShowImplLineNumber, *locations) : std::string();
      Output_->Add(framework::HtmlTableRow({name, std::string(kind), std::string(scope), std::string(directive),
                                            current + " " + introduced, declared},
                                           {ClassIdName, ClassIdType, {}, {}, ClassIdName, {}}, {}, {}, {}, 0, false,
                                           true, true));
      for (const std::string& note : notes)
        Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(foundation::Trim(note)), ClassAttention, 5,
                                                    0, true));
      break;
    }
    case TReportFormat::kXml:
      Xml_->OpenElement("item");
      Xml_->WriteElement("id", name);
      Xml_->WriteElement("type", kind);
      Xml_->WriteElement("scope", scope);
      Xml_->WriteElement("directive", directive);
      Xml_->WriteElement("current", current);
      // The "-" is a mark for readers of the text and HTML forms; XML gets an empty element in its
      // place.
      if (introduced == "-")
        WriteEmptyElement(*Xml_, "introduced");
      else
        Xml_->WriteElement("introduced", introduced);
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      // A member of the type itself thus has at least one info element, while a repeated ancestor
      // member has none.
      if (level == 0 && notes.empty()) WriteEmptyElement(*Xml_, "info");
      for (const std::string& note : notes) Xml_->WriteElement("info", note);
      Xml_->CloseElement();
      break;
  }
}

bool TClassIndexReport::IsFormObjectName(const TAbsBaseElement* field) const {
  return std::binary_search(form_objects_.begin(), form_objects_.end(),
                            NameInModule(field->GetNameId(), field->GetModuleIndex()));
}

std::vector<std::string> TClassIndexReport::MemberNotes(const TAbsBaseElement* member,
                                                        const std::vector<const TPascalType*>& chain) const {
  std::vector<std::string> notes;
  const TPascalType* anc_type = nullptr;
  // anc_name is meaningful only when anc is set, and each note that uses it tests anc first.
  const TAbsBaseElement* anc = AncestorMember(member, chain, 1, anc_type);
  const std::string anc_name = anc_type ? anc_type->GetName() : std::string();
  const int visibility = member->GetVisibilityCode();
  const bool is_public = visibility == Code(TVisibilityCode::kPublic) ||
                         visibility == Code(TVisibilityCode::kPublicPublished);
  if (member->IsProperty() && anc) notes.push_back("--> redeclares property in " + anc_name);
  if (member->IsField()) {
    if (anc) notes.push_back("--> redeclares field in " + anc_name);
    // Record fields are public by nature: the note is for classes and objects.
    const TPascalType* field_owner = member->GetOwnerType();
    const bool record_field = field_owner && field_owner->GetTypeKind() == Code(TPasTypeKind::kRecord);
    // A field that shares its name and module with a form object is exempt from this note.
    if (is_public && !record_field && !IsFormObjectName(member)) notes.push_back("--> is public/published and is not a property");
  }
  // Declaring a constructor over a static one (TObject.Create) is Delphi's
  // usual idiom: nothing virtual is hidden, so nothing is noted.
  const bool over_static_constructor = member->IsConstructor() && anc && anc->IsConstructor() && !IsVirtualKind(anc);
  const bool subprog = member->IsSubprog();
  if (subprog && anc && !over_static_constructor) {
    // A virtual or dynamic member over a virtual one starts a new method and does not override the
    // old. The note asks for a directive that exists from Delphi 4 on, hence the test of the
    // compiler target.
    if (IsVirtualKind(anc) &&
        (member->HasDirective(TElementDirective::kVirtual) || member->HasDirective(TElementDirective::kDynamic)) &&
        CompilerTarget >= options::kDelphi4 && !member->HasDirective(TElementDirective::kReintroduce))
      notes.push_back("--> reintroduces virtual method in " + anc_name + ", add \"reintroduce\" directive");
    if (!IsVirtualKind(member)) notes.push_back("--> redeclares static method in " + anc_name);
    // Ranks are compared, not codes: a private method (2) that overrides a protected one (4) gives
    // "(Private/Protected)". Constructors and destructors get their own visibility notes below.
    if (model::MethodIsOverridden(member, anc, CompilerTarget == options::kBorlandPascal7) &&
        (member->IsStrucProcedure() || member->IsStrucFunction()) &&
        VisibilityRank(visibility) < VisibilityRank(anc->GetVisibilityCode()))
      notes.push_back("--> new method has lower visibility (" + std::string(ScopeText(visibility)) + "/" +
                      std::string(ScopeText(anc->GetVisibilityCode())) + ")");
  }
  const TPascalType* owner = member->GetOwnerType();
  const bool owner_is_class = owner && owner->GetTypeKind() == Code(TPasTypeKind::kClass);
  if (member->IsConstructor()) {
    // Because of the test on anc, a constructor with no namesake in an ancestor gets no such note.
    if (owner_is_class && anc && !over_static_constructor && !IsVirtualKind(member) && !member->HasDirective(TElementDirective::kReintroduce))
      notes.push_back("--> constructor without virtual/dynamic/override");
    // Class constructors are exempt, as IsClassMethod covers them; the destructor note below
    // follows the same rule.
    if (!member->IsPublicOrPublished() && !member->IsClassMethod()) notes.push_back("--> constructor is not public");
  }
  if (member->IsDestructor()) {
    // Unlike the constructor note, this needs no ancestor member. Only the wording depends on
    // whether the owner is a class.
    if (!IsVirtualKind(member))
      notes.push_back(owner_is_class ? "--> destructor without virtual/dynamic/override"
                                     : "--> destructor without virtual");
    if (!member->IsPublicOrPublished() && !member->IsClassMethod()) notes.push_back("--> destructor is not public");
  }
  if (member->IsProperty()) {
    // A property with neither specifier, such as one that only raises the visibility of an
    // inherited property, is not counted as write-only.
    if (member->HasDirective(TElementDirective::kWrite) && !member->HasDirective(TElementDirective::kRead))
      notes.push_back("--> property is write-only");
    // Relies on the numeric order of the codes: a code added between these two would count as not
    // public as well.
    if (visibility >= Code(TVisibilityCode::kPrivate) && visibility <= Code(TVisibilityCode::kStrictProtected))
      notes.push_back("--> property is not public");
  }
  return notes;
}

std::string TClassIndexReport::FindIdentifierName(std::string_view line_text, int column) const {
  std::vector<std::string> words;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line_text.size();) {
    while (i < line_text.size() && line_text[i] == ' ') ++i;
    // The line is cut at blanks only, so brackets and punctuation stay part of their word; runs of
    // blanks give no empty words.
    const std::size_t start = i;
    while (i < line_text.size() && line_text[i] != ' ') ++i;
    if (i > start) {
      words.emplace_back(line_text.substr(start, i - start));
      starts.push_back(start);
    }
  }
  const bool has_in = std::any_of(words.begin(), words.end(),
                                  [](const std::string& w) { return foundation::SameText(w, "in"); });
  const std::size_t first_open = line_text.find('(');
  // Without the word "in", the last word but one is returned, and the column plays no part.
  if (!has_in) return words.size() >= 2 ? words[words.size() - 2] : std::string();
  if (first_open == std::string_view::npos) return {};
  const bool single = line_text.find('(', first_open + 1) == std::string_view::npos;
  // A negative column is never left of the bracket, so a line with several brackets then uses the
  // last one.
  const bool left = column >= 0 && static_cast<std::size_t>(column) < first_open;
  std::size_t pick = words.size();
  // Starts at 1 because the result is the word before the one picked. A line with one bracket, or
  // a click before the first, takes the first word that begins with "(".
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i][0] != '(') continue;
    if (single || left) {
      pick = i;
      break;
    }
    pick = i;  // the last one wins
  }
  // pick still equals the word count when no word from the second on begins with "(", for instance
  // when the bracket sits inside a word; the result is then empty.
  return pick < words.size() ? words[pick - 1] : std::string();
}

}  // namespace reports
