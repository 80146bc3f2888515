// The per-class element pools. A pool hands out its next unused element,
// growing by its grow step (a new chunk; existing elements never move) when
// every element is in use. ClearPools() resets every used element to its
// freshly made state and rewinds every pool, so the memory is reused run after
// run and no pointer of one run leads into the next. Elements are never freed
// one by one.
//
// The pool constructors set the name, the location and the scope code, then
// the values listed; they cannot fail. The pools are the run's only global
// element store: one run at a time, written by the parsing thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "model/code_elements.h"

namespace model {

// The pool of one element class.
template <typename T>
class TObjectPool {
 public:
  using value_type = T;
  TObjectPool(std::size_t initial, std::size_t grow_step)
      : grow_step_(grow_step == 0 ? 1 : grow_step) {
    AddChunk(initial == 0 ? grow_step_ : initial);
  }
  TObjectPool(const TObjectPool&) = delete;
  TObjectPool& operator=(const TObjectPool&) = delete;

  // The next unused element, in its freshly made state.
  T* Take() {
    if (used_ == capacity_) AddChunk(grow_step_);
    Chunk& c = chunks_[cur_chunk_];
    if (cur_off_ == c.size) {
      ++cur_chunk_;
      cur_off_ = 0;
    }
    T* item = chunks_[cur_chunk_].items.get() + cur_off_;
    ++cur_off_;
    ++used_;
    return item;
  }
  // Resets every used element and rewinds the pool.
  void Clear() { RewindTo(0); }
  // Resets the elements handed out after the first `keep` and hands them out
  // again. REQUIRES: keep <= Used().
  void RewindTo(std::size_t keep) {
    std::size_t index = 0;  // of the chunk's first element
    for (std::size_t k = 0; k < chunks_.size() && index < used_; ++k) {
      Chunk& c = chunks_[k];
      // The kept elements are not visited: a rewind costs what it resets.
      const std::size_t first = keep > index ? std::min(keep - index, c.size) : 0;
      const std::size_t end = std::min(c.size, used_ - index);
      for (std::size_t i = first; i < end; ++i) {
        T* item = c.items.get() + i;
        std::destroy_at(item);
        std::construct_at(item);
      }
      index += c.size;
    }
    used_ = 0;
    cur_chunk_ = 0;
    cur_off_ = 0;
    // Walk the chunks to the position after `keep`, as Take would have.
    for (std::size_t k = 0; used_ < keep; ++k) {
      const std::size_t n = std::min(chunks_[k].size, keep - used_);
      cur_chunk_ = k;
      cur_off_ = n;
      used_ += n;
    }
  }
  // Calls f(const void* first, std::size_t count, std::size_t element_bytes)
  // for each run of the first n elements that lies in one chunk.
  template <typename F>
  void ForEachSpan(std::size_t n, F&& f) const {
    for (const auto& c : chunks_) {
      if (n == 0) break;
      const std::size_t k = std::min(c.size, n);
      f(static_cast<const void*>(c.items.get()), k, sizeof(T));
      n -= k;
    }
  }
  std::size_t Used() const { return used_; }
  std::size_t Capacity() const { return capacity_; }
  // Calls f(T*) for every element handed out in this run, in order.
  template <typename F>
  void ForEachUsed(F&& f) {
    ForEachUsedFrom(0, f);
  }
  // The same from the element handed out as number `first` (0-based) on.
  // Starts at first's chunk: every chunk after the first holds grow_step_
  // elements, so a call for the last few elements costs what it visits.
  template <typename F>
  void ForEachUsedFrom(std::size_t first, F&& f) {
    if (first >= used_) return;
    std::size_t k = 0, index = 0;  // chunk k starts at element index
    if (first >= chunks_[0].size) {
      k = 1 + (first - chunks_[0].size) / grow_step_;
      index = chunks_[0].size + (k - 1) * grow_step_;
    }
    for (; k < chunks_.size() && index < used_; ++k) {
      Chunk& c = chunks_[k];
      const std::size_t end = std::min(c.size, used_ - index);
      for (std::size_t i = first > index ? first - index : 0; i < end; ++i) f(c.items.get() + i);
      index += c.size;
    }
  }

 private:
  struct Chunk {
    std::unique_ptr<T[]> items;
    std::size_t size;
  };
  void AddChunk(std::size_t n) {
    chunks_.push_back(Chunk{std::make_unique<T[]>(n), n});
    capacity_ += n;
  }

  std::vector<Chunk> chunks_;  // a vector of chunks: growing never moves an element
  std::size_t grow_step_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t cur_chunk_ = 0;  // chunk of the next element to hand out
  std::size_t cur_off_ = 0;    // invariant: cur_off_ <= chunks_[cur_chunk_].size
};

// Creates the pools (sizes per class); done once, before the first run.
// Calling it again is harmless.
void CreatePools();
// Resets and rewinds every pool, and clears the root types and the module
// index. Harmless when called twice in a row or before CreatePools.
void ClearPools();
// Elements handed out since the last ClearPools (all classes).
std::size_t PooledElementCount();

// How many elements each pool has handed out, in the pools' fixed order.
using TPoolCounts = std::vector<std::size_t>;
TPoolCounts MarkPools();
// Resets and hands out again every element taken after the mark; the
// elements before it are left as they are. REQUIRES: no pool was cleared
// since the mark.
void RewindPools(const TPoolCounts& mark);
// Gives back the growth spare of the reference lists made since the last
// call (or since the pools were cleared), and of the member, parameter and
// callee lists of the types and routines made since then. Called when a
// module is parsed: most of its elements (locals, parameters) get no
// reference after that, the other lists are complete, and the lists that
// do grow later grow as before.
void ShrinkNewReferenceLists();
// Notes that the element's reference list was just made.
void NoteNewReferenceList(TAbsElement* element);
// Gives back the growth spare of the reference lists that grew after they
// were shrunk: those of elements used in later modules. Called once the
// parse and the preparation for the reports have made every reference.
void ShrinkGrownReferenceLists();
// Notes that the element's list, shrunk before, just grew.
void NoteGrownReferenceList(TAbsElement* element);
// Calls f(TAbsElement*) for the first mark[i] elements of every pool.
void ForEachMarkedElement(const TPoolCounts& mark, const std::function<void(TAbsElement*)>& f);
// Calls f(first, count, element_bytes) for every stretch of memory that
// holds some of the first mark[i] elements of a pool.
using TSpanVisitor = std::function<void(const void* first, std::size_t count, std::size_t element_bytes)>;
void ForEachMarkedSpan(const TPoolCounts& mark, const TSpanVisitor& f);

using source::TCodeLocation;

// name_id, when not -1, is InternLower(name), which the caller already had.
TPascalConstant* CreateConstFromPool(std::string_view name, TCodeLocation location, int scope,
                                     int type_kind, int name_id = -1);
TPascalType* CreateTypeFromPool(std::string_view name, TCodeLocation location, int scope,
                                int type_kind, int name_id = -1);
// Becomes the root class type for kind 6, the root interface type otherwise,
// before its kind is set (so a root is never its own ancestor).
TPascalType* CreateRootTypeFromPool(std::string_view name, TCodeLocation location, int scope,
                                    int type_kind);
TPascalVariable* CreateVarFromPool(std::string_view name, TCodeLocation location, int scope, int name_id = -1);
TPascalField* CreateFieldFromPool(std::string_view name, TCodeLocation location, int scope,
                                  int visibility, bool class_field, int name_id = -1);
TPascalParameter* CreateParamFromPool(std::string_view name, TCodeLocation location, int scope,
                                      int param_kind, int name_id = -1);
// Functions, method functions and operators get a "Result" element (a
// variable of scope 22 at the same location).
TPascalFunction* CreateFuncFromPool(std::string_view name, TCodeLocation location, int scope,
                                    int name_id = -1);
TPascalProcedure* CreateProcFromPool(std::string_view name, TCodeLocation location, int scope,
                                     int name_id = -1);
TPascalConstructor* CreateConstructorFromPool(std::string_view name, TCodeLocation location,
                                              int scope, bool class_method, int visibility,
                                              int name_id = -1);
TPascalDestructor* CreateDestructorFromPool(std::string_view name, TCodeLocation location,
                                            int scope, bool class_method, int visibility,
                                            int name_id = -1);
TPascalStrucFunction* CreateStrucFuncFromPool(std::string_view name, TCodeLocation location,
                                              int scope, bool class_method, int visibility,
                                              int name_id = -1);
TPascalStrucProcedure* CreateStrucProcFromPool(std::string_view name, TCodeLocation location,
                                               int scope, bool class_method, int visibility,
                                               int name_id = -1);
TPascalOperator* CreateOperatorFromPool(std::string_view name, TCodeLocation location, int scope,
                                        int visibility, int name_id = -1);
TPascalProperty* CreatePropertyFromPool(std::string_view name, TCodeLocation location, int scope,
                                        int visibility, bool class_property, int name_id = -1);
TPascalFieldInstance* CreateFieldInstanceFromPool(TPascalField* declaration,
                                                  TCodeLocation location);
TPascalPropertyInstance* CreatePropertyInstanceFromPool(TPascalProperty* declaration,
                                                        TCodeLocation location);
// Registers the module under its location's module index.
TModule* CreateModuleFromPool(std::string_view name, TCodeLocation location, int module_kind);
// kind: kMainBlockKind, or the initialization or finalization block flag
// (TElementFlag::kInitializationBlock, kFinalizationBlock).
inline constexpr int kMainBlockKind = 0;
TModuleBlock* CreateModuleBlockFromPool(std::string_view name, TCodeLocation location, int kind);
TPascalLabel* CreateLabelFromPool(std::string_view name, TCodeLocation location, int scope, int name_id = -1);
TDfmObject* CreateDfmObjFromPool(std::string_view name, TCodeLocation location);

}  // namespace model
