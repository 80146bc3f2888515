#pragma once
// Spot checks of System tables through the real registration routines: a run
// of one target's table that keeps every row's element in registration order,
// a short text per element, and the lookups the check tables use.
//
// An element is described as
//   [class ]<family> <name>[ of <owner>][ kind K[ generic G]][ (params)][: type][ vis V][ dirs D,...]
// where a type is the name of its type element, "#K" for a kind without one,
// and nothing when the element has no type; a parameter is "kind[:type][?]"
// with "?" for one that may be omitted. Families: const, type, root, field,
// var, func, proc, constructor, destructor, function, procedure, operator.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "predefined/intrinsic_functions.h"
#include "predefined/embedded_tables.h"
#include "predefined/system_tables.h"
#include "registry_fixture.h"

namespace predefined::spot {

inline std::string Family(const model::TAbsBaseElement& e) {
  using model::TElementClass;
  switch (e.GetClass()) {
    case TElementClass::kConstant: return "const";
    case TElementClass::kType:
      return &e == model::RootClassType() || &e == model::RootInterfaceType() ? "root" : "type";
    case TElementClass::kField: return "field";
    case TElementClass::kVariable: return "var";
    case TElementClass::kFunction: return "func";
    case TElementClass::kProcedure: return "proc";
    case TElementClass::kConstructor: return "constructor";
    case TElementClass::kDestructor: return "destructor";
    case TElementClass::kStrucFunction: return "function";
    case TElementClass::kStrucProcedure: return "procedure";
    case TElementClass::kOperator: return "operator";
    default: return "?";
  }
}

inline bool IsMember(const model::TAbsBaseElement& e) {
  return e.IsField() || e.IsConstructor() || e.IsDestructor() || e.IsStrucFunction() || e.IsStrucProcedure() ||
         e.IsOperator();
}

inline std::string TypeText(const model::TAbsBaseElement& e) {
  if (const model::TPascalType* type = e.GetTypeElement()) return type->GetName();
  if (const int kind = e.GetTypeKind(); kind != 0) return "#" + std::to_string(kind);
  return "";
}

inline std::string ParamsText(const model::TAbsSubprog& subprog) {
  std::string out = "(";
  for (int i = 0; i < subprog.GetParamCount(); ++i) {
    const model::TPascalParameter* param = subprog.GetParam(i);
    if (i > 0) out += ";";
    out += std::to_string(param->GetParamKind());
    if (const std::string type = TypeText(*param); !type.empty()) out += ":" + type;
    if (param->HasDefaultValue()) out += "?";
  }
  return out + ")";
}

inline std::string Describe(const model::TAbsBaseElement* e) {
  if (e == nullptr) return "(none)";
  std::string out = (e->IsClassMethod() ? "class " : "") + Family(*e) + " " + e->GetName();
  if (IsMember(*e)) out += " of " + (e->GetOwnerLink() != nullptr ? e->GetOwnerLink()->GetName() : "(none)");
  if (e->IsConstant() || e->IsType()) {
    out += " kind " + std::to_string(e->GetTypeKind());
    if (e->GetGenericParamCount() > 0) out += " generic " + std::to_string(e->GetGenericParamCount());
  }
  std::string type;
  if (e->IsSubprog()) {
    const auto& subprog = static_cast<const model::TAbsSubprog&>(*e);
    out += " " + ParamsText(subprog);
    if (const model::TPascalVariable* result = subprog.GetResultElement()) type = TypeText(*result);
  } else if (e->IsField() || e->IsVariable()) {
    type = TypeText(*e);
  }
  if (!type.empty()) out += ": " + type;
  if (const int visibility = e->GetVisibilityCode(); visibility != 0) out += " vis " + std::to_string(visibility);
  std::string dirs;
  for (int code = 0; code < 64; ++code)
    if (e->Directives().Has(code)) dirs += (dirs.empty() ? "" : ",") + std::to_string(code);
  if (!dirs.empty()) out += " dirs " + dirs;
  return out;
}

// The names joined by commas.
inline std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

// Where a check looks: with a name, the position-th element (from 1) of that
// family and name; without one, the position-th element of the family, or
// the position-th row of the table when the family is empty too.
struct Where {
  std::string_view family;
  int position = 1;
  std::string_view name;
};

inline std::string WhereText(int target, const Where& where) {
  std::string out = "target " + std::to_string(target) + " ";
  if (!where.name.empty())
    out += std::string(where.family.empty() ? "any" : where.family) + " " + std::string(where.name) + " #" +
           std::to_string(where.position);
  else if (!where.family.empty())
    out += std::string(where.family) + " #" + std::to_string(where.position);
  else
    out += "row " + std::to_string(where.position);
  return out;
}

// One run of a target's System table after its built-in types and intrinsic
// routines, as in a real set-up, keeping every row's element in row order.
class SystemTableRun : public RegistryTest {
 protected:
  void Run(int target) {
    NewRun(target);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    rows_.clear();
    table_rows_.clear();
    RunSystemTable(target, [this](const TableRow& row, model::TAbsBaseElement* element) {
      table_rows_.push_back(&row);
      rows_.push_back(element);
    });
  }

  // Runs every target a case names, once each in ascending order, and checks its cases there.
  template <typename Case, typename Check>
  void ForEachTarget(const std::vector<Case>& cases, Check check) {
    std::set<int> targets;
    for (const Case& c : cases) targets.insert(c.target);
    for (int target : targets) {
      ASSERT_NE(nullptr, FindTable(TableFamily::kSystem, target)) << "no System table for target " << target;
      Run(target);
      for (const Case& c : cases)
        if (c.target == target) check(c);
    }
  }

  const model::TAbsBaseElement* Find(const Where& where) const {
    int left = where.position;
    for (const model::TAbsBaseElement* e : rows_) {
      if (e == nullptr) continue;
      if (!where.family.empty() && Family(*e) != where.family) continue;
      if (!where.name.empty() && e->GetName() != where.name) continue;
      if (--left == 0) return e;
    }
    return nullptr;
  }
  const model::TAbsBaseElement* Row(int position) const { return Find(Where{"", position, ""}); }

  // Rows of the whole table that carry the directive.
  int RowsWithDirective(int code) const {
    int n = 0;
    for (const model::TAbsBaseElement* e : rows_)
      if (e != nullptr && e->Directives().Has(code)) ++n;
    return n;
  }

  // Positions (from 1) of the rows whose element satisfies the test.
  template <typename Test>
  std::vector<int> PositionsWhere(Test test) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] != nullptr && test(*rows_[i])) out.push_back(static_cast<int>(i) + 1);
    return out;
  }

  // "" when every element of the run is marked predefined and not intrinsic and
  // every parameter is a predefined "x"; else the first row that is not.
  std::string FirstUnmarkedRow() const {
    const auto sound = [](const model::TAbsBaseElement& e) {
      return e.IsPredefined() && !e.HasFlag(model::TElementFlag::kIntrinsic);
    };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const model::TAbsBaseElement* e = rows_[i];
      if (e == nullptr) continue;
      if (!sound(*e)) return "row " + std::to_string(i + 1) + ": " + Describe(e);
      if (!e->IsSubprog()) continue;
      const auto& subprog = static_cast<const model::TAbsSubprog&>(*e);
      for (int p = 0; p < subprog.GetParamCount(); ++p)
        if (!sound(*subprog.GetParam(p)) || subprog.GetParam(p)->GetName() != "x")
          return "row " + std::to_string(i + 1) + " parameter " + std::to_string(p + 1) + ": " + Describe(e);
    }
    return "";
  }

  // Members registered on the owner, in registration order.
  std::vector<std::string> MembersOf(const model::TAbsBaseElement* owner) const {
    std::vector<std::string> names;
    for (const model::TAbsBaseElement* e : rows_)
      if (e != nullptr && IsMember(*e) && e->GetOwnerLink() == owner) names.push_back(e->GetName());
    return names;
  }

  // The registered sequence, one line per row: its description, with the
  // owner named by its position in the table so equal names stay apart.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const model::TAbsBaseElement* e : rows_) {
      std::string line = Describe(e);
      if (e != nullptr && IsMember(*e)) {
        int at = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i)
          if (rows_[i] == e->GetOwnerLink()) at = static_cast<int>(i) + 1;
        line += " @" + std::to_string(at);
      }
      out.push_back(std::move(line));
    }
    return out;
  }

  std::vector<model::TAbsBaseElement*> rows_;
  std::vector<const TableRow*> table_rows_;  // the row behind each element, same order
};

}  // namespace predefined::spot
