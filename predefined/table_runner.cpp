/*
 * Replays a parsed table for one target by turning each selected row into a call of the matching
 * creation routine. RunTable gets the rows from RowsFor and hands them in file order to a Runner,
 * which remembers the types made so that later field and method rows can find their owner. The
 * order matters, since owners and built-in singletons must exist before the rows that refer to
 * them.
 */
#include "predefined/table_runner.h"

#include <span>
#include <string>
#include <vector>

#include "foundation/exceptions.h"
#include "predefined/predefined_identifiers.h"

namespace predefined {

namespace {

using model::TPascalType;

class Runner {
 public:
  // Row ids start at 1, hence the extra entry; index 0 stays unused. A new Runner starts with null
  // entries, so types from an earlier run are not reused.
  explicit Runner(const PredefinedTable& table) : table_(table), types_(table.rows.size() + 1, nullptr) {}

  model::TAbsBaseElement* Register(const TableRow& row) {
    const auto directives = model::TElementDirectives::FromBits(row.directives);
    // A view into the table's shared parameter vector, valid during the call; it is empty when the
    // row has no parameters.
    const std::span<const PredefinedParam> params(table_.ParamsOf(row), row.param_count);
    switch (row.family) {
      case RowFamily::kConst:
        return CreatePredefinedConst(row.name, row.kind, row.intrinsic);
      case RowFamily::kType: {
        TPascalType* type = CreatePredefinedType(row.name, row.kind, row.intrinsic, row.generic_count);
        // A class reference names its class (TClass = class of TObject), whose
        // class members and constructors a value of it reaches; a target
        // without that class (the .NET ones have no TObject row) gives none.
        if (TPascalType* target = GetTypeAndKind(row.type_name).type) {
          type->SetTypeElement(target);
          type->SetTypeKind(row.kind);  // giving the class gave its kind
        }
        // Recorded under the row id for owner references of the form =N.
        return types_[row.id] = type;
      }
      case RowFamily::kRoot:
        return types_[row.id] = CreatePredefinedRootType(row.name, row.kind);
      case RowFamily::kField:
        return CreatePredefinedField(row.name, row.type_name, Owner(row), row.visibility, directives);
      case RowFamily::kMethod:
        return CreatePredefinedStrucSub(row.kind, row.name, Owner(row), params, row.visibility, row.class_method,
                                        directives, row.type_name);
      case RowFamily::kFunc:
        return CreatePredefinedFunc(row.name, params, row.type_name, directives, row.intrinsic);
      case RowFamily::kProc:
        return CreatePredefinedProc(row.name, params, directives, row.intrinsic);
      case RowFamily::kVar:
        return CreatePredefinedVar(row.name, row.type_name, directives, row.intrinsic);
    }
    return nullptr;
  }

 private:
  TPascalType* Owner(const TableRow& row) const {
    switch (row.owner) {
      case OwnerRef::kNone: return nullptr;
      // Asked for anew at each row, not cached, because rows of this same run may change the root
      // types.
      case OwnerRef::kRootClass: return model::RootClassType();
      case OwnerRef::kRootInterface: return model::RootInterfaceType();
      case OwnerRef::kText: return BuiltInType(BuiltInSlot::kBuiltInText);
      case OwnerRef::kRow: break;
    }
    TPascalType* owner = types_[row.owner_row];
    // Null means the owner row was not selected for this target, has not run yet, or made no type.
    // The parser already demands an earlier row that covers the same targets.
    if (owner == nullptr)
      throw foundation::EOwnHandledError(table_.file_name + ":" + std::to_string(row.line) + ": owner row " +
                                         std::to_string(row.owner_row) + " was not registered for this target");
    return owner;
  }

  const PredefinedTable& table_;
  std::vector<TPascalType*> types_;  // by row id: the type that row made in this run
};

}  // namespace

void RunTable(const PredefinedTable& table, int target, const RowObserver& observer) {
  Runner runner(table);
  // A target the table does not serve, or one marked empty, gives no rows, so nothing is
  // registered and no error is raised.
  for (const TableRow* row : table.RowsFor(target)) {
    model::TAbsBaseElement* element = runner.Register(*row);
    // Stored before the next row runs, because later rows may read it: an owner of @text fetches
    // the kBuiltInText singleton.
    if (row->has_keep) SetBuiltIn(row->keep, element);
    // The default observer is an empty std::function, and calling that would throw.
    if (observer) observer(*row, element);
  }
}

}  // namespace predefined
