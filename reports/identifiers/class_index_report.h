#pragma once

// The Class index report (kind 40) and the family it heads: the class,
// object and record types of the reported modules, each tree of descendants
// written depth first. The Class index adds each type's member table with
// notes on questionable member declarations; the summary and hierarchy
// reports derive from it. No numbered sections, no hit counts.
//
// The lists the body walks are built once per body: the collected types in
// model order, the children of each type (by ancestor) and the members of
// each type (by owner), so no type or member list is scanned per type.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TPascalType;
}

namespace reports {

class TClassIndexReport : public framework::TAbsCodeReport {
 public:
  TClassIndexReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TClassIndexReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int) const override { return {}; }
  // The module word of a type line: the one before the "(" of the clicked half.
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 protected:
  // The type's chain: the type, its ancestor, ... (a cycle ends it).
  static std::vector<const model::TPascalType*> AncestorChain(const model::TPascalType* type);
  // Class, object or record declared in a parsed, reported module, with
  // their children; with_members also the members along their ancestor
  // chains and the form objects, which only the details need.
  void CollectClasses(bool with_members);
  // Members of the chain per level (fields, constructors, destructors,
  // methods, properties), each level sorted by name; equal names keep the
  // list's reverse order, as a sorted list that inserts before equals does.
  std::vector<std::vector<const model::TAbsBaseElement*>> CollectMembers(
      const std::vector<const model::TPascalType*>& chain) const;
  // A member with its name, made once for the sort and the row.
  struct TNamedMember {
    std::string Name;
    const model::TAbsBaseElement* Member;
  };
  // One type's members as CollectMembers sorts a level.
  std::vector<TNamedMember> SortedMembers(const model::TPascalType* type) const;
  // "Name in Unit (12)" (the "in" left out when only the main file is parsed).
  std::string TypeLocationText(const model::TPascalType* type) const;
  // Children of a type (nullptr: the roots) in collected order.
  const std::vector<const model::TPascalType*>& ChildrenOf(const model::TPascalType* type,
                                                           bool without_nested) const;
  static bool IsNested(const model::TPascalType* type);
  // Writes a line through the table of the kind (text: Level + 1 blanks).
  void PutText(std::string_view text);

  virtual void WriteClassDetails(int level, const model::TPascalType* type);

  std::vector<const model::TPascalType*> classes_;
  std::unordered_set<const model::TPascalType*> written_;
  std::string in_word_ = "in ";

 private:
  void WriteClassIndexList(const model::TPascalType* root);
  void WriteTypeLine(const model::TPascalType* type);
  void WriteMemberRow(const TNamedMember& row, std::size_t level, const std::vector<const model::TPascalType*>& chain,
                      std::size_t name_width);
  // The longest member name of a type, measured once per type.
  std::size_t LongestMemberName(std::uint32_t slot);
  std::vector<std::string> MemberNotes(const model::TAbsBaseElement* member,
                                       const std::vector<const model::TPascalType*>& chain) const;
  bool IsFormObjectName(const model::TAbsBaseElement* field) const;

  std::unordered_map<const model::TPascalType*, std::vector<const model::TPascalType*>> children_,
      children_not_nested_;
  // The members of each type along the listed classes' chains, in list
  // order, in one list: a type's slot gives its range, from
  // member_start_[slot] to member_start_[slot + 1].
  std::unordered_map<const model::TPascalType*, std::uint32_t> member_slots_;
  std::vector<std::uint32_t> member_start_;
  std::vector<const model::TAbsBaseElement*> member_list_;
  std::vector<std::int32_t> longest_name_;  // per slot; -1 until measured
  std::string line_;  // a member row, its room kept from row to row
  std::vector<std::uint64_t> form_objects_;  // name id and module of every form object, sorted
  bool first_type_ = true;
};

}  // namespace reports
