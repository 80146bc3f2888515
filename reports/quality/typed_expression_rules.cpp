#include "reports/quality/typed_expression_rules.h"

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/element_codes.h"
#include "model/expression_types.h"
#include "model/pascal_type.h"
#include "foundation/string_utils.h"

namespace reports::typed_rules {

using framework::TFoundAt;
using model::Code;
using model::TPasTypeKind;

namespace {

bool IsKind(const model::TPascalType* type, TPasTypeKind kind) {
  return type && type->GetTypeKind() == Code(kind);
}

// ancestor is type or lies on its chain of ancestors, aliases followed.
bool IsSelfOrAncestor(const model::TPascalType* type, const model::TPascalType* ancestor) {
  constexpr int kMaxDepth = 256;  // a cycle guard
  ancestor = model::FollowAliases(ancestor);
  for (int i = 0; type && i < kMaxDepth; ++i) {
    type = model::FollowAliases(type);
    if (type == ancestor) return true;
    const model::TPascalType* next = type->GetAncestor();
    if (next == type) return false;
    type = next;
  }
  return false;
}

// The earliest class test of each designator in each routine.
class TClassTestIndex {
 public:
  explicit TClassTestIndex(const model::TCodeStructures& s) : structures_(s) {
    model::TCodeStructures::TSubProgramHint hint;
    for (const model::TClassTest& test : s.ExpressionTypes.ClassTests) {
      const model::TAbsSubprog* routine = s.FindSubProgram(test.Location, hint);
      auto [at, fresh] = first_.try_emplace({routine, test.OperandText}, test.Location.Line);
      if (!fresh && test.Location.Line < at->second) at->second = test.Location.Line;
    }
  }
  // A test of the same designator stands before the line in its routine.
  bool TestedBefore(const model::TTypecast& cast) {
    const model::TAbsSubprog* routine = structures_.FindSubProgram(cast.Location, hint_);
    const auto at = first_.find({routine, model::FoldDesignatorText(cast.OperandText)});
    return at != first_.end() && at->second <= cast.Location.Line;
  }

 private:
  const model::TCodeStructures& structures_;
  model::TCodeStructures::TSubProgramHint hint_;
  std::map<std::pair<const model::TAbsSubprog*, std::string>, std::int32_t> first_;
};

// "TFoo(X), X is TBar".
std::string CastText(const model::TTypecast& cast, const model::TPascalType* source) {
  return cast.Target->GetName() + "(" + cast.OperandText + "), " + cast.Operand->GetName() + " is " +
         source->GetName();
}

}  // namespace

std::vector<TFoundAt> BadClassCasts(const model::TCodeStructures& structures) {
  std::vector<TFoundAt> found;
  TClassTestIndex tests(structures);
  const std::unordered_set<const model::TPascalType*> access_classes(
      structures.ExpressionTypes.BodilessClasses.begin(), structures.ExpressionTypes.BodilessClasses.end());
  for (const model::TTypecast& cast : structures.ExpressionTypes.Typecasts) {
    if (!cast.Source || !cast.Operand || cast.InWith) continue;
    const model::TPascalType* source = model::FollowAliases(cast.Source);
    const model::TPascalType* target = model::FollowAliases(cast.Target);
    if (!IsKind(source, TPasTypeKind::kClass) || !IsKind(target, TPasTypeKind::kClass)) continue;
    // A class whose ancestry a unit outside the run hides may descend from T after all.
    if (!model::HasKnownAncestry(source) || !model::HasKnownAncestry(target)) continue;
    if (IsSelfOrAncestor(source, target)) continue;
    // TAccess(X).ProtectedMember: the access class is no class X should have.
    if (access_classes.count(target) > 0) continue;
    // An event's Sender is what the handler is wired to, which the code does not show.
    if (foundation::SameText(cast.Operand->GetName(), "Sender")) continue;
    // Declared TObject, a place holds any object as a Pointer does (often to
    // break a unit cycle): the declaration tells nothing of its class.
    if (!source->GetAncestor() && foundation::SameText(source->GetName(), "TObject")) continue;
    if (tests.TestedBefore(cast)) continue;
    found.push_back({cast.Location, CastText(cast, source)});
  }
  return found;
}

std::vector<TFoundAt> OmittableCasts(const model::TCodeStructures& structures) {
  std::vector<TFoundAt> found;
  for (const model::TTypecast& cast : structures.ExpressionTypes.Typecasts) {
    if (!cast.Source || !cast.Operand || cast.InWith || cast.SameByCondition) continue;
    const model::TPascalType* source = model::FollowAliases(cast.Source);
    if (source != model::FollowAliases(cast.Target)) continue;
    // Kind 0 is a type the run does not know, or a generic parameter.
    const int kind = source->GetTypeKind();
    if (kind == Code(TPasTypeKind::kSimple) || kind == Code(TPasTypeKind::kUntyped)) continue;
    found.push_back({cast.Location, CastText(cast, source)});
  }
  return found;
}

std::vector<TFoundAt> FreeAndNilOfNonObjects(const model::TCodeStructures& structures) {
  std::vector<TFoundAt> found;
  for (const model::TFreeAndNilArgument& argument : structures.ExpressionTypes.FreeAndNilArguments) {
    if (argument.InWith) continue;
    const model::TPascalType* type = model::FollowAliases(argument.Type);
    if (!type) continue;
    switch (static_cast<TPasTypeKind>(type->GetTypeKind())) {
      // Objects, and what may hold one: an untyped pointer, a type the run does not know.
      case TPasTypeKind::kClass: case TPasTypeKind::kForwardClass: case TPasTypeKind::kObject:
      case TPasTypeKind::kSimple: case TPasTypeKind::kUntyped: case TPasTypeKind::kVariant:
        continue;
      case TPasTypeKind::kPointer:
        if (!type->GetTypeElement() || type->GetTypeElement() == type) continue;
        break;
      default:
        break;
    }
    std::string type_name = type->GetName();
    if (type_name.empty() || type_name.front() == '@') type_name = argument.Type->GetName();
    found.push_back({argument.Location, argument.Text + (type_name.empty() || type_name.front() == '@'
                                                              ? std::string()
                                                              : " is " + type_name)});
  }
  return found;
}

std::vector<TFoundAt> ConstantIndexErrors(const model::TCodeStructures& structures) {
  std::vector<TFoundAt> found;
  for (const model::TIndexOutOfRange& error : structures.ExpressionTypes.IndexErrors)
    found.push_back({error.Location, error.Detail});
  return found;
}

}  // namespace reports::typed_rules
