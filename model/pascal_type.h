// TPascalType: every type of the model, with its members, ancestor,
// interfaces, helpers and generic instances.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/element.h"
#include "model/expression_types.h"
#include "model/members_dictionary.h"

namespace model {

// Where a name is looked up, which modules' helpers apply: Delphi applies a
// class or record helper only where its unit is in scope (the module itself,
// or a unit its uses clauses name), and of several helpers for one type only
// the nearest in scope (the module's own, else the unit named last).
class THelperScope {
 public:
  // Starts the module: only its own helpers and System's apply.
  void Reset(int own_module);
  // The next used unit, in uses order (a later one is nearer).
  void AddUsed(int module_index);
  // -1 when the module's helpers do not apply here; else higher is nearer.
  int Rank(int module_index) const;
  // The module and the used units named so far, each once (System's,
  // which Rank puts in scope everywhere, not among them).
  std::size_t ModuleCount() const { return rank_.size() + 1; }
  template <typename F>
  void ForEachModule(F f) const {
    f(own_);
    for (const auto& [module_index, rank] : rank_) f(module_index);
  }

 private:
  // By module index, of the units named so far: a module names a few of
  // the run's units, so a table by index would grow with the run.
  std::unordered_map<int, int> rank_;
  int own_ = -1;
  int next_ = 1;
};

class TPascalType;

// The helpers that the stand-ins of one name for a type of a unit not found
// share: one list for all of them, not a copy each, so that a helper costs
// one entry whatever the number of stand-ins.
struct TSharedHelpers {
  std::vector<TPascalType*> helpers;
  // Sharers that took a helper of their own hold a copy; later shared
  // helpers are added to each of them (while it is no declared type).
  std::vector<TPascalType*> own_copies;
  // The positions in helpers of each module's helpers (System's and those of
  // no module under kSystemModule), so that a lookup where a few modules are
  // in scope reads theirs alone.
  std::unordered_map<int, std::vector<std::uint32_t>> by_module;
  // The positions of the helpers of the modules in scope, in list order (a
  // few more may come along); false, with nothing filled in, where reading
  // the whole list costs as little.
  bool PositionsInScope(const THelperScope& scope, std::vector<std::uint32_t>& positions) const;
};

class TPascalType final : public TAbsTypedElement {
 public:
  TPascalType() : TAbsTypedElement(TElementClass::kType) { SetIdentKind(TIdentKind::kType); }
  ~TPascalType() override;

  void SetTypeKind(int kind) override;
  // The ancestor link; for classes, dispinterfaces and interfaces each
  // dictionary the ancestor has is replaced by one that inherits it (reads
  // as a filtered copy of its entries as they are now).
  void SetOwnerLink(TAbsBaseElement* ancestor) override;
  TPascalType* GetAncestor() const;
  std::string GetFullName() const override;

  // Class-level members go to "ClassMembers", the others to "Members".
  void AddMember(TAbsBaseElement* member);
  // Removes the entry of that id when it holds exactly this member.
  bool RemoveMember(int name_id, const TAbsBaseElement* member);
  // Looks in Members, then ClassMembers, for a generic instance then in its
  // generic, and in the helpers: a helper's member wins over the helped
  // type's and its ancestors' members, but not over one a descendant of the
  // helped type declares. With an accessing element, a member that Delphi's
  // visibility hides from it is not found; with a helper scope, only the
  // nearest helper in scope of each helped type counts (without one, every helper).
  TAbsBaseElement* FindMember(int name_id, const TAbsBaseElement* accessing = nullptr,
                              const THelperScope* helpers = nullptr) const;
  // Members, then ClassMembers, alone: no generic, no helper, no visibility.
  // The tables also hold what the type inherited.
  TAbsBaseElement* FindOwnMember(int name_id) const;
  const TMembersDictionary* GetMembers() const { return members_.get(); }
  const TMembersDictionary* GetClassMembers() const { return class_members_.get(); }
  TMembersDictionary& MembersForUpdate();
  // Gives back the dictionaries' growth spare (a copy of the ancestor's
  // members doubles on the first own member); changes nothing else. Leaves
  // an element made before a TRunMark as it is.
  void ShrinkMembersToFit();

  // Changes whenever a type's ancestor, helpers, helped type or generic
  // origin change anywhere: what was worked out from those links holds
  // while it stays the same.
  static std::uint64_t LinkGeneration();

  static void AddInterface(TPascalType* type, TPascalType* intf);
  static void AddHelper(TPascalType* type, TPascalType* helper);
  // The type reads its helpers from the shared list from now on (it keeps
  // those it has and takes a copy when it has some of its own).
  static void ShareHelpers(TPascalType* type, const std::shared_ptr<TSharedHelpers>& shared);
  // A helper for every sharer of the list; helped is the type its heading
  // names (as AddHelper's type), for a helper not added to one yet.
  static void AddSharedHelper(TSharedHelpers& shared, TPascalType* helper, TPascalType* helped = nullptr);
  const std::vector<TPascalType*>* GetInterfaces() const;
  const std::vector<TPascalType*>* GetHelpers() const;
  // The list GetHelpers gives when the type shares one; else nullptr.
  const TSharedHelpers* GetSharedHelpers() const { return extra_ ? extra_->shared_helpers.get() : nullptr; }
  TPascalType* GetHelpedType() const;
  // Stored element type (see GetElementType); only types of the kinds that
  // have one, and instances with one type argument, set it.
  void SetElementType(TPascalType* type) { element_type_ = type; }
  // Type arguments of a generic instance (TList<Integer>: Integer).
  void AddTypeArgument(TPascalType* arg);
  const std::vector<TPascalType*>* GetTypeArguments() const;
  bool HasTypeArguments() const;
  // A generic type: the placeholder type each parameter name stands for, by
  // position (nullptr for a position without one). Members typed T refer to
  // the placeholder even where the constraint is the generic parameter.
  void AddGenericPlaceholder(TPascalType* placeholder);
  const std::vector<TPascalType*>* GetGenericPlaceholders() const;
  // A class or interface constraint of a parameter (T: TFoo): inside the
  // generic a value of T has TFoo's members and helpers. One pair per
  // constraint and parameter; nullptr when there is none.
  void AddGenericConstraint(TPascalType* placeholder, TPascalType* constraint);
  const std::vector<std::pair<TPascalType*, TPascalType*>>* GetGenericConstraints() const;
  // Generic types of one name and different numbers of type parameters
  // ("TPair<T, U>" and "TPair<T>") share the name id, so a name slot holds
  // one of them: each links the same-named one declared before it.
  void SetOtherArity(TPascalType* other);
  // The type of this one's name with that number of type parameters,
  // reached through those links; this type when none has it.
  TPascalType* WithArity(int count);
  // An instance: its generic, and per argument position the generic's
  // placeholder and the argument (either may be nullptr). The members stay
  // the generic's own elements; their types are seen through Substitute.
  void SetGenericOrigin(TPascalType* generic);
  TPascalType* GetGenericOrigin() const { return extra_ ? extra_->generic_origin : nullptr; }
  // "reference to procedure": an interface underneath, counted and released.
  void SetMethodReference() { GetExtra().method_reference = true; }
  bool IsMethodReference() const { return extra_ && extra_->method_reference; }
  // "procedure of object": a method with the object it is called on.
  void SetMethodPointer() { GetExtra().method_pointer = true; }
  bool IsMethodPointer() const { return extra_ && extra_->method_pointer; }
  // An enumeration declared under {$SCOPEDENUMS ON}: its values are named
  // through the type only, so they hide no outer name.
  void SetScopedEnum() { GetExtra().scoped_enum = true; }
  bool IsScopedEnum() const { return extra_ && extra_->scoped_enum; }
  void AddSubstitution(TPascalType* placeholder, TPascalType* argument);
  int GetSubstitutionCount() const;
  TPascalType* GetSubstitutedArgument(int position) const;
  TPascalType* GetSubstitutedPlaceholder(int position) const;
  // A class whose heritage names a generic with arguments (class(TList<TFoo>))
  // makes no instance; it sees the generic's placeholders as those arguments,
  // and its descendants and instances see them so too.
  void AddInheritedSubstitution(TPascalType* placeholder, TPascalType* argument);
  void CopyInheritedSubstitutions(const TPascalType& from);
  bool HasSubstitutions() const;
  // A type as seen through this instance: a placeholder of its generic
  // becomes the argument at the same position, an inherited placeholder its
  // heritage argument (followed through a few generations); any other type
  // is unchanged. An alias answers for the type it names.
  TPascalType* Substitute(TPascalType* type) const;
  // TAlias = TFoo (or = TList<TFoo>): another name of a class, record,
  // object or interface type (marked so by the parser).
  bool IsAlias() const;
  // The type an alias finally names; the type itself for any other type.
  const TPascalType* AliasTarget() const;
  void SetDefaultProperty(TPascalProperty* p);
  // The array property declared default here or, for a class or interface
  // that declares none, in its nearest ancestor.
  TPascalProperty* GetDefaultProperty() const;
  void NoteVisibilitySection(int visibility_code);
  int GetLastVisibilitySection() const;
  // The constants of an enumerated type, in declaration order (the parser
  // adds them as it declares them); nullptr when none were added.
  void AddEnumConstant(TAbsPascalVariable* constant);
  const std::vector<TAbsPascalVariable*>* GetEnumConstants() const;
  // The index range of each position of a static array (array[0..9, Byte]),
  // or the one range of an enumeration or subrange type, when every bound is
  // known; nullptr when not set.
  void SetIndexRanges(std::vector<TIndexRange> ranges);
  const std::vector<TIndexRange>* GetIndexRanges() const;
  // "type TCount = Integer": the type the declaration names, which TCount
  // is another name of ("type TCount = type Integer" names none).
  void SetNamedType(TPascalType* named) { GetExtra().named_type = named; }
  TPascalType* GetNamedType() const { return extra_ ? extra_->named_type : nullptr; }
  // A type declared in a class or record body: the type it is declared in,
  // which qualifies its name outside it (TOuter.TInner).
  void SetOuterType(TPascalType* outer) { GetExtra().outer_type = outer; }
  TPascalType* GetOuterType() const { return extra_ ? extra_->outer_type : nullptr; }

  // The type or one of its ancestors bears the name id.
  static bool IsOrInheritsFromName(const TPascalType* type, int name_id);
  // The type is the member's owner type or an ancestor of it.
  static bool IsOwnerOrOwnerAncestor(const TPascalType* type, const TAbsBaseElement* member);
  // Has a member named in a form file, or is or descends from "tform".
  bool IsFormClass() const;
  // b is a (non-strict) ancestor of a: a == b or b lies on a's ancestor chain.
  static bool InheritsFrom(const TPascalType* a, const TPascalType* b);

 private:
  struct Extra {
    std::vector<TPascalType*> interfaces;
    std::vector<TPascalType*> helpers;
    std::shared_ptr<TSharedHelpers> shared_helpers;  // when set, the helpers instead of helpers
    std::vector<TPascalType*> type_arguments;
    std::vector<TAbsPascalVariable*> enum_constants;
    std::vector<TPascalType*> placeholders;
    std::vector<std::pair<TPascalType*, TPascalType*>> constraints;  // placeholder, constraint
    std::vector<std::pair<TPascalType*, TPascalType*>> substitution;  // placeholder, argument
    std::vector<std::pair<TPascalType*, TPascalType*>> inherited_substitution;
    TPascalType* generic_origin = nullptr;
    TPascalType* helped = nullptr;
    TPascalProperty* default_property = nullptr;
    int last_visibility = Code(TVisibilityCode::kNone);
    std::vector<TAbsBaseElement*> generic_params;  // see TAbsBaseElement::AddGenericParam
    std::vector<TIndexRange> index_ranges;
    TPascalType* named_type = nullptr;
    TPascalType* other_arity = nullptr;  // see SetOtherArity
    TPascalType* outer_type = nullptr;   // see SetOuterType
    bool method_reference = false;
    bool method_pointer = false;
    bool scoped_enum = false;
  };
  Extra& GetExtra();
  // The helpers, own or shared; nullptr when none.
  const std::vector<TPascalType*>* HelperList() const;
  bool IsVisibleFrom(const TAbsBaseElement* member, const TAbsBaseElement* accessing) const;
  void CopyAncestorMembers(const TPascalType& ancestor);

  // Shared with the descendants that inherit them (see TMembersDictionary).
  std::shared_ptr<TMembersDictionary> members_;
  std::shared_ptr<TMembersDictionary> class_members_;
  std::unique_ptr<Extra> extra_;
  TPascalType* element_type_ = nullptr;

  friend class TAbsTypedElement;
  friend class TAbsBaseElement;  // keeps the generic parameter elements in Extra
  friend class TRunMark;  // compares the state a parse may change
};

}  // namespace model
