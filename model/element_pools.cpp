/*
 * Keeps the model's elements in one process-wide set of pools, one per element class, and hands
 * them out filled in. A creation function takes the next unused element from its pool, sets the
 * values it was given and returns a pointer that the pool goes on owning. Work on the pools as a
 * whole runs through one fixed visiting order, which is what gives the counts in a mark their
 * meaning. Elements whose reference lists are made or grow are noted, so that the shrink functions
 * visit just those. Clearing drops the links into the pools before it resets the elements;
 * rewinding resets only what was taken after a mark.
 */
#include "model/element_pools.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "foundation/string_table.h"
#include "model/symbol_finder.h"
#include "model/text_util.h"

namespace model {
namespace {

// One pool per element class. Sizes: initial elements / grow step.
struct TElementPools {
  // The first number is built up front, 34,944 elements over all the pools. The second is the size
  // of each later chunk: the 2049th type adds a chunk of 64, the 2113th another.
  TObjectPool<TPascalType> types{2048, 64};
  TObjectPool<TPascalField> fields{2048, 64};
  // Also supplies the "Result" elements, so a function uses up one element here besides its own.
  TObjectPool<TPascalVariable> variables{8192, 64};
  TObjectPool<TPascalConstant> constants{2048, 64};
  TObjectPool<TPascalFunction> functions{2048, 64};
  TObjectPool<TPascalProcedure> procedures{2048, 64};
  TObjectPool<TPascalStrucFunction> struc_functions{2048, 64};
  TObjectPool<TPascalStrucProcedure> struc_procedures{2048, 64};
  TObjectPool<TPascalConstructor> constructors{256, 16};
  TObjectPool<TPascalDestructor> destructors{256, 16};
  TObjectPool<TPascalOperator> operators{64, 8};
  TObjectPool<TPascalParameter> parameters{8192, 64};
  TObjectPool<TPascalProperty> properties{1024, 64};
  TObjectPool<TPascalFieldInstance> field_instances{1024, 64};
  TObjectPool<TPascalPropertyInstance> property_instances{512, 64};
  TObjectPool<TModule> modules{256, 64};
  TObjectPool<TModuleBlock> module_blocks{256, 64};
  TObjectPool<TPascalLabel> labels{64, 16};
  TObjectPool<TDfmObject> dfm_objects{512, 64};

  // Every per-pool count is stored by position in this order: types at 0, fields at 1, variables
  // at 2. A pool left out of the list would not be cleared, rewound or counted, and two loops that
  // disagree on the order would apply one pool's count to another.
  template <typename F>
  void ForEachPool(F&& f) {
    f(types); f(fields); f(variables); f(constants); f(functions); f(procedures);
    f(struc_functions); f(struc_procedures); f(constructors); f(destructors); f(operators);
    f(parameters); f(properties); f(field_instances); f(property_instances); f(modules);
    f(module_blocks); f(labels); f(dfm_objects);
  }

  // The elements whose reference list was made since the last
  // ShrinkNewReferenceLists; cleared with the pools. An entry may be an
  // element reset by a rewind since (its list is gone then) or the same
  // element twice.
  std::vector<TAbsElement*> new_lists;
  // The elements whose shrunk list grew again since the last
  // ShrinkGrownReferenceLists; each at most once per shrink, cleared with
  // the pools. An entry may be an element reset by a rewind since.
  std::vector<TAbsElement*> grown_lists;
  // Per pool, how many of its elements ShrinkNewReferenceLists has passed.
  TPoolCounts shrunk;

  // Gives back the spare of the lists that are complete when the module
  // that makes an element is parsed: a type's members, a routine's
  // parameters and callees. Only the elements made since the last call are
  // visited.
  void ShrinkNewElementLists() {
    // Empty only before the first call. From then on there is one entry per pool, which the
    // indexing below relies on; ClearPools therefore zeroes the entries and does not remove them.
    if (shrunk.empty()) ForEachPool([&](auto&) { shrunk.push_back(0); });
    std::size_t i = 0;
    ForEachPool([&](auto& pool) {
      using T = typename std::remove_reference_t<decltype(pool)>::value_type;
      // A reference, so that the assignment after the visit moves the stored position. With 40
      // stored and 100 types in use, types 40 to 99 are shrunk and 100 is stored for the next
      // call.
      std::size_t& from = shrunk[i++];
      if constexpr (std::is_same_v<T, TPascalType>) {
        pool.ForEachUsedFrom(from, [](TPascalType* t) { t->ShrinkMembersToFit(); });
      } else if constexpr (std::is_base_of_v<TAbsSubprog, T>) {
        pool.ForEachUsedFrom(from, [](TAbsSubprog* s) { s->ShrinkOwnListsToFit(); });
      }
      // Moves on for pools without such lists too, where nothing is visited; their entries merely
      // keep the positions aligned.
      from = pool.Used();
    });
  }
};

// Null until first use. ClearPools empties the pools but keeps this object, so the chunks serve
// the next run.
std::unique_ptr<TElementPools> g_pools;

// Kept out of line, so that Pools() stays small enough to inline into every
// element's creation.
[[gnu::noinline]] void MakePools() { g_pools = std::make_unique<TElementPools>(); }

TElementPools& Pools() {
  // Creating on first use keeps "cannot fail" true for a caller that forgot
  // CreatePools.
  if (!g_pools) [[unlikely]] MakePools();
  return *g_pools;
}

// For classes without a scope code; TakeBase adds the scope. Only the given values need setting,
// since the pool hands out elements in their freshly made state.
template <typename T>
T* Take(TObjectPool<T>& pool, std::string_view name, TCodeLocation location, int name_id = -1) {
  T* e = pool.Take();
  e->SetName(name, name_id);
  e->SetLocation(location);
  return e;
}

template <typename T>
T* TakeBase(TObjectPool<T>& pool, std::string_view name, TCodeLocation location, int scope,
            int name_id = -1) {
  T* e = Take(pool, name, location, name_id);
  e->SetScopeCode(scope);
  return e;
}

// A function-like element's "Result": same location, scope 22. It comes
// from the variable pool but joins no run list.
// The id of "Result", kept while the string table still holds it there (the
// table may be cleared or rewound between runs).
int ResultNameId() {
  // The cached id is reused only if its text still reads "Result". That some string has the id is
  // not enough: after a rewind the same number may belong to another name.
  thread_local int cached = -1;
  if (const std::string* text = foundation::FindStringOfId(cached); !text || !SameTextNoCase(*text, "Result"))
    cached = InternLower("Result");
  return cached;
}

// Links both ways: the variable knows its routine, and the routine its result. Both are taken
// within one creation call, so a mark made before that call covers the pair and a rewind to it
// resets both.
void AddResult(TAbsSubprog* sub, TCodeLocation location) {
  TPascalVariable* result =
      TakeBase(Pools().variables, "Result", location, Code(TScopeCode::kLocal), ResultNameId());
  result->SetEnclosing(sub);
  sub->SetResultElement(result);
}

// The shared part of constructors, destructors and the methods of types. A "Result" is not added
// here, because only the method functions have one; their creation function does it afterwards.
template <typename T>
T* TakeMethod(TObjectPool<T>& pool, std::string_view name, TCodeLocation location, int scope,
              bool class_method, int visibility, int name_id) {
  T* e = TakeBase(pool, name, location, scope, name_id);
  e->SetClassMethod(class_method);
  e->SetVisibilityCode(visibility);
  return e;
}

}  // namespace

// Forces the creation now, so that the cost of building the initial elements does not fall on the
// first element taken.
void CreatePools() { Pools(); }

void ClearPools() {
  // Links out of the pools go first, so nothing of the old run stays reachable.
  ClearRootTypes();
  ClearModuleIndex();
  ClearGenericInstances();
  // The links above are cleared even when no pool exists yet.
  if (!g_pools) return;
  g_pools->ForEachPool([](auto& pool) { pool.Clear(); });
  // The noted pointers would still point into the chunks, but at blank elements that the next run
  // fills with something else.
  g_pools->new_lists.clear();
  g_pools->grown_lists.clear();
  std::fill(g_pools->shrunk.begin(), g_pools->shrunk.end(), 0);
}

// Counts "Result" variables as well. Unlike MarkPools, it does not create the pools when there are
// none.
std::size_t PooledElementCount() {
  if (!g_pools) return 0;
  std::size_t n = 0;
  g_pools->ForEachPool([&](auto& pool) { n += pool.Used(); });
  return n;
}

// One number per pool is enough, because a pool hands out its elements in order: those taken
// before the mark are exactly its first mark[i].
TPoolCounts MarkPools() {
  TPoolCounts mark;
  Pools().ForEachPool([&](auto& pool) { mark.push_back(pool.Used()); });
  return mark;
}

// Leaves the root types, the module index, the generic instances and the two vectors of noted
// elements as they are. Noted pointers still point to elements, since chunks never move, and the
// shrink functions pass over an element that has no list.
void RewindPools(const TPoolCounts& mark) {
  TElementPools& pools = Pools();
  // The mark needs an entry for every pool; at() throws on a shorter one. The shrink positions are
  // lowered, never raised: with 500 passed, a mark of 300 gives 300, while a mark of 700 keeps
  // 500, as elements 500 to 699 have not been visited yet.
  std::size_t i = 0;
  pools.ForEachPool([&](auto& pool) { pool.RewindTo(mark.at(i++)); });
  // Elements handed out again are visited again.
  for (std::size_t k = 0; k < pools.shrunk.size(); ++k) pools.shrunk[k] = std::min(pools.shrunk[k], mark.at(k));
}

// No check for duplicates: a second entry just has the same list shrunk once more.
void NoteNewReferenceList(TAbsElement* element) { Pools().new_lists.push_back(element); }

void NoteGrownReferenceList(TAbsElement* element) { Pools().grown_lists.push_back(element); }

void ShrinkGrownReferenceLists() {
  std::vector<TAbsElement*>& lists = Pools().grown_lists;
  for (TAbsElement* e : lists)
    if (TCodeReferenceList* list = e->GetReferences()) list->ShrinkToFit();
  lists = {};
}

void ShrinkNewReferenceLists() {
  TElementPools& pools = Pools();
  std::vector<TAbsElement*>& lists = pools.new_lists;
  for (TAbsElement* e : lists)
    if (TCodeReferenceList* list = e->GetReferences()) list->ShrinkToFit();
  // clear() keeps the vector's storage, which the next module's entries use again.
  lists.clear();
  pools.ShrinkNewElementLists();
}

// Walks all used elements of a pool but passes on only the first mark[i]. With a mark of 3 and 5
// in use, the count falls to 0 after the third and the last two are skipped; the test before the
// decrement keeps the unsigned count from wrapping round.
void ForEachMarkedElement(const TPoolCounts& mark, const std::function<void(TAbsElement*)>& f) {
  std::size_t i = 0;
  Pools().ForEachPool([&](auto& pool) {
    std::size_t left = mark.at(i++);
    pool.ForEachUsed([&](TAbsElement* e) {
      if (left > 0) f(e);
      if (left > 0) --left;
    });
  });
}

// Reports chunk memory without looking at how many elements are in use, so the mark must not
// exceed that. A mark of 8200 variables gives two spans, 8192 elements from the first chunk and 8
// from the second; a count of 0 gives none.
void ForEachMarkedSpan(const TPoolCounts& mark, const TSpanVisitor& f) {
  std::size_t i = 0;
  Pools().ForEachPool([&](auto& pool) { pool.ForEachSpan(mark.at(i++), f); });
}

TPascalConstant* CreateConstFromPool(std::string_view name, TCodeLocation location, int scope,
                                     int type_kind, int name_id) {
  TPascalConstant* e = TakeBase(Pools().constants, name, location, scope, name_id);
  e->SetTypeKind(type_kind);
  return e;
}

TPascalType* CreateTypeFromPool(std::string_view name, TCodeLocation location, int scope,
                                int type_kind, int name_id) {
  TPascalType* e = TakeBase(Pools().types, name, location, scope, name_id);
  e->SetTypeKind(type_kind);
  return e;
}

TPascalType* CreateRootTypeFromPool(std::string_view name, TCodeLocation location, int scope,
                                    int type_kind) {
  TPascalType* e = TakeBase(Pools().types, name, location, scope);
  // Becoming the root first keeps the root from being its own ancestor.
  SetRootType(e, type_kind);
  e->SetTypeKind(type_kind);
  return e;
}

TPascalVariable* CreateVarFromPool(std::string_view name, TCodeLocation location, int scope, int name_id) {
  return TakeBase(Pools().variables, name, location, scope, name_id);
}

TPascalField* CreateFieldFromPool(std::string_view name, TCodeLocation location, int scope,
                                  int visibility, bool class_field, int name_id) {
  TPascalField* e = TakeBase(Pools().fields, name, location, scope, name_id);
  e->SetVisibilityCode(visibility);
  e->SetClassField(class_field);
  return e;
}

TPascalParameter* CreateParamFromPool(std::string_view name, TCodeLocation location, int scope,
                                      int param_kind, int name_id) {
  TPascalParameter* e = TakeBase(Pools().parameters, name, location, scope, name_id);
  e->SetParamKind(param_kind);
  return e;
}

TPascalFunction* CreateFuncFromPool(std::string_view name, TCodeLocation location, int scope,
                                    int name_id) {
  TPascalFunction* e = TakeBase(Pools().functions, name, location, scope, name_id);
  // The scope passed in applies to the function alone; its "Result" gets the local scope code
  // whatever that is.
  AddResult(e, location);
  return e;
}

TPascalProcedure* CreateProcFromPool(std::string_view name, TCodeLocation location, int scope,
                                     int name_id) {
  return TakeBase(Pools().procedures, name, location, scope, name_id);
}

TPascalConstructor* CreateConstructorFromPool(std::string_view name, TCodeLocation location,
                                              int scope, bool class_method, int visibility,
                                              int name_id) {
  return TakeMethod(Pools().constructors, name, location, scope, class_method, visibility, name_id);
}

TPascalDestructor* CreateDestructorFromPool(std::string_view name, TCodeLocation location,
                                            int scope, bool class_method, int visibility,
                                            int name_id) {
  return TakeMethod(Pools().destructors, name, location, scope, class_method, visibility, name_id);
}

TPascalStrucFunction* CreateStrucFuncFromPool(std::string_view name, TCodeLocation location,
                                              int scope, bool class_method, int visibility,
                                              int name_id) {
  TPascalStrucFunction* e =
      TakeMethod(Pools().struc_functions, name, location, scope, class_method, visibility, name_id);
  AddResult(e, location);
  return e;
}

TPascalStrucProcedure* CreateStrucProcFromPool(std::string_view name, TCodeLocation location,
                                               int scope, bool class_method, int visibility,
                                               int name_id) {
  return TakeMethod(Pools().struc_procedures, name, location, scope, class_method, visibility, name_id);
}

TPascalOperator* CreateOperatorFromPool(std::string_view name, TCodeLocation location, int scope,
                                        int visibility, int name_id) {
  // There is no class-method argument, so this goes through TakeBase and that setting stays as
  // freshly made.
  TPascalOperator* e = TakeBase(Pools().operators, name, location, scope, name_id);
  e->SetVisibilityCode(visibility);
  AddResult(e, location);
  return e;
}

TPascalProperty* CreatePropertyFromPool(std::string_view name, TCodeLocation location, int scope,
                                        int visibility, bool class_property, int name_id) {
  TPascalProperty* e = TakeBase(Pools().properties, name, location, scope, name_id);
  e->SetVisibilityCode(visibility);
  e->Flags().Set(TElementFlag::kClassProperty, class_property);
  return e;
}

// Takes from the pool directly, because the name comes from the declaration and not from the
// caller. Without a declaration only the location is set, and name, scope, visibility and type
// stay as freshly made.
TPascalFieldInstance* CreateFieldInstanceFromPool(TPascalField* declaration, TCodeLocation location) {
  TPascalFieldInstance* e = Pools().field_instances.Take();
  e->SetLocation(location);
  if (declaration) {
    e->SetNameOf(*declaration);
    e->SetScopeCode(declaration->GetScopeCode());
    e->SetVisibilityCode(declaration->GetVisibilityCode());
    // The type is read once, here, so the declaration should have its type before an instance of
    // it is made.
    e->SetTypeElement(declaration->GetTypeElement());
    e->SetTypeKind(declaration->GetTypeKind());
  }
  e->SetDeclaration(declaration);
  return e;
}

// Follows the same steps as a field instance, null declaration included.
TPascalPropertyInstance* CreatePropertyInstanceFromPool(TPascalProperty* declaration,
                                                        TCodeLocation location) {
  TPascalPropertyInstance* e = Pools().property_instances.Take();
  e->SetLocation(location);
  if (declaration) {
    e->SetNameOf(*declaration);
    e->SetScopeCode(declaration->GetScopeCode());
    e->SetVisibilityCode(declaration->GetVisibilityCode());
    e->SetTypeElement(declaration->GetTypeElement());
    e->SetTypeKind(declaration->GetTypeKind());
  }
  e->SetDeclaration(declaration);
  return e;
}

TModule* CreateModuleFromPool(std::string_view name, TCodeLocation location, int module_kind) {
  TModule* e = Take(Pools().modules, name, location);
  e->SetModuleKind(module_kind);
  // Must come after Take has set the location, since the module is registered under the index
  // found there.
  RegisterModuleIndex(e);
  return e;
}

TModuleBlock* CreateModuleBlockFromPool(std::string_view name, TCodeLocation location, int kind) {
  TModuleBlock* e = Take(Pools().module_blocks, name, location);
  // Any other kind, such as kMainBlockKind (0), leaves the flags untouched, so a main block is
  // recognised by having neither flag.
  if (kind == Code(TElementFlag::kInitializationBlock) || kind == Code(TElementFlag::kFinalizationBlock))
    e->Flags().Include(kind);
  return e;
}

TPascalLabel* CreateLabelFromPool(std::string_view name, TCodeLocation location, int scope, int name_id) {
  return TakeBase(Pools().labels, name, location, scope, name_id);
}

TDfmObject* CreateDfmObjFromPool(std::string_view name, TCodeLocation location) {
  return Take(Pools().dfm_objects, name, location);
}

}  // namespace model
