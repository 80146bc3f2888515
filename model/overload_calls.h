// Calls of overloaded routines wait here until their arguments are read and
// the overload can be chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/identifier_lists.h"

namespace model {

// One actual argument of a deferred call.
struct TOverloadCallParam {
  // 0 nothing known, 1 element, 2 integer number, 3 real number, 4 quoted
  // string, 5 the tokenizer's fourth lexical kind, 6 a bracketed list (an
  // open array or a set: [A, B]), 7 nil, 8 an anonymous method.
  enum Kind : std::uint8_t {
    kNothing = 0, kElement = 1, kInteger = 2, kReal = 3, kString = 4, kOther = 5, kBracketed = 6, kNil = 7,
    kAnonymous = 8
  };
  struct ChainItem {
    TAbsBaseElement* Element = nullptr;  // null: no chain
    bool HasText = false;                // the name was noted with its text
    // The element's type as the code sees it: through a generic instance
    // its arguments stand for the generic's parameters.
    TPascalType* SeenType = nullptr;
    // The designator goes on past the name (A[I], P^, a cast): SeenType is
    // the type of the value, nullptr when not known.
    bool Reached = false;
    // ... to a member the run cannot see (inherited from a class of a unit
    // not found): the value may be of any type.
    bool Unseen = false;
  };
  TCodeLocation Location;
  Kind ArgKind = kNothing;
  std::int64_t Value = 0;
  // The ends of the element chain of an element argument (A.B.C: A and C):
  // the choice reads the last one's type, the fix-up gives the last one's
  // reference the parameter's kind, and the first one's when the last is
  // part of it (a record's field); the elements between are needed by neither.
  ChainItem First;
  ChainItem Last;
  int ReferenceIndex = -1;       // the argument's reference in the last element's list
  int FirstReferenceIndex = -1;  // and in the first element's list
  bool AddressOf = false;        // written with the @ operator
  // A bracketed list: what its first item is (an integer, real or string
  // literal, or an element, kNothing when not known) and that element's
  // type, which decides whether the list fits an array of a given type.
  Kind FirstItemKind = kNothing;
  TPascalType* FirstItemType = nullptr;
  // An operator after the first operand decided the value's type (A > B is
  // a Boolean, A / B a real): OperatorType, nullptr when not known.
  bool OperatorTyped = false;
  TPascalType* OperatorType = nullptr;
};

class TOverloadCall {
 public:
  TOverloadCall(TAbsSubprog* subprog, TAbsBaseElement* enclosing) : Subprog(subprog), Enclosing(enclosing) {}
  TAbsSubprog* Subprog;
  TAbsBaseElement* Enclosing;  // the calling subprogram
  TCodeLocation Location;
  std::vector<TOverloadCallParam> Params;
  // The type the routine was reached through (V.Add with V: TVec<Integer>):
  // an instance's arguments stand for its generic's parameters in the
  // candidates' parameter types. nullptr for a plain name.
  TPascalType* Through = nullptr;
  // The type arguments written after a generic method's name (Find<Integer>)
  // as the types the call sees, and as written; each overload declares its
  // own parameters, which they stand for by position.
  std::vector<TPascalType*> TypeArguments;
  std::string TypeArgumentsText;
  // How many type arguments are written (0: none): only the generic
  // overloads with that many type parameters are candidates.
  int TypeArgumentCount = 0;
  // Another routine of the name whose overloads are candidates as well: a
  // generic one called with its type arguments inferred beside a plain one
  // (Tuple.Create(A, B) may call Create<T1, T2> or a Create of TObject).
  TAbsSubprog* OtherNamed = nullptr;
};

class TOverloadCallsStack {
 public:
  TOverloadCall& Push(TAbsSubprog* subprog, TAbsBaseElement* enclosing);
  // The topmost call of that subprogram made from that enclosing subprogram.
  TOverloadCall* Find(const TAbsSubprog* subprog, const TAbsBaseElement* enclosing);
  TOverloadCall* Top() { return calls_.empty() ? nullptr : calls_.back().get(); }
  std::unique_ptr<TOverloadCall> Pop();
  // Takes back a popped call when done with it: a later Push reuses it and
  // the room of its parameter list instead of allocating both again.
  void Recycle(std::unique_ptr<TOverloadCall> call);
  int GetCount() const { return static_cast<int>(calls_.size()); }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::unique_ptr<TOverloadCall>> calls_;
  std::vector<std::unique_ptr<TOverloadCall>> spare_;  // at most kMaxSpare
  static constexpr std::size_t kMaxSpare = 16;         // deeper nesting of calls is rare
};

// The run list of the subprogram's own form, and of its other form
// (functions and procedures, method functions and method procedures); null
// for a form without a partner.
TIdList* GetIdList(const TAbsSubprog* subprog, const TIdentifierLists& lists);
TIdList* GetIdList2(const TAbsSubprog* subprog, const TIdentifierLists& lists);
struct TOverloadScope;

// Same-named subprograms of the run lists by name id, indexed as the lists
// grow, so finding the overloads of a call is a lookup, not a list scan.
// Each name is also split by scope: a method by its owner type, any other
// routine by its module, so a call looks only where it can see. One per run
// (the lists only grow while the run parses); used by the parsing thread
// only, which lets it keep its scratch lists between calls.
class TOverloadIndex {
 public:
  // An entry with its position in the list, so that candidates gathered
  // from several scopes can be put back in list order. module: for a
  // routine without owner type the module it is indexed under
  // (kPredefinedScope for the predefined ones), else kOwnedEntry.
  struct Entry {
    int position;
    int module;
    TAbsSubprog* subprog;
  };
  static constexpr int kOwnedEntry = -3;
  static constexpr int kPredefinedScope = -2;

  // The entries of list named like subprog, in list order. The result is
  // valid until the next call.
  const std::vector<Entry>& Same(const TAbsSubprog* subprog, const TIdList& list);
  // The entries of list named like subprog that a call made in scope can
  // see, in list order (see GetPossibleOverloads). The result is valid until
  // the next call. Calls for the lists of one call of the parsed code come
  // after one NewQuery: the types a method call reaches are worked out once
  // for them (the types may change as parsing goes on).
  const std::vector<Entry>& Visible(const TAbsSubprog* subprog, const TIdList& list, const TOverloadScope& scope);
  void NewQuery() { reached_from_ = nullptr; }
  // See FindOverloadToLinkAfter; for one of sub's lists.
  TAbsSubprog* LinkTarget(const TAbsSubprog* sub, const TIdList& list);
  // Gives back all the index holds; it is made again on the next lookup.
  void Release() { *this = TOverloadIndex(); }
  void Clear() {
    lists_.clear();
    for (TMethodsSeen& m : methods_seen_) m.list = nullptr;
    ancestors_.Clear();
    reached_from_ = nullptr;
    last_chain_.clear();
    last_list_ = nullptr;
    last_indexed_ = nullptr;
  }

 private:
  // (name id, scope): the scope is an owner type's address, an odd number
  // made from a module index (addresses are even), or 0 for a name's whole
  // list.
  using Key = std::pair<int, std::uintptr_t>;
  // One indexed subprogram, linked to the one before it on the chain of
  // its name, on the chain of its name in its scope, and for a routine
  // without owner type on the chain of its name's such routines. Links are
  // node indexes, -1 at the start; a chain is walked from its end.
  struct Node {
    Entry entry;
    const TPascalType* owner = nullptr;  // the owner type it is indexed under
    int name_prev = -1;
    int scope_prev = -1;
    int unowned_prev = -1;
  };
  struct Chain {
    int last = -1;
    int last_unowned = -1;  // name chains only
    int unowned = 0;        // entries without owner type (name chains only)
    int count = 0;          // entries (name chains only)
  };
  // Chains by key in one open-addressing array (linear probing, at most 70%
  // full): a lookup probes a compact array of hash tags and reads the one
  // slot whose tag matches. The chains' nodes live in one array per list,
  // so indexing a subprogram allocates nothing of its own. Slots move when
  // the array grows, so a chain found stays valid only until the next
  // insertion.
  class TChainTable {
   public:
    Chain& operator[](Key key);
    const Chain* Find(Key key) const;

   private:
    struct Slot {
      int name = kEmpty;
      std::uintptr_t scope = 0;
      Chain chain;
    };
    static constexpr int kEmpty = -0x7fffffff - 1;  // no name id
    static std::uint64_t Hash(Key key);  // the home slot in the low bits
    static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1u; }
    void Grow();
    std::vector<Slot> slots_;  // size 0 or a power of two
    // Per slot the high bits of its key's hash, 0 when free: a probe reads
    // these four bytes, and a slot's key only when they match.
    std::vector<std::uint32_t> tags_;
    std::size_t used_ = 0;
  };
  // Type addresses in one open-addressing array (linear probing, at most
  // half full), null for a free slot.
  class TTypeSet {
   public:
    void Insert(const TPascalType* type);
    bool Contains(const TPascalType* type) const;
    void Clear() {
      slots_.clear();
      used_ = 0;
    }

   private:
    static std::size_t Home(const TPascalType* type, std::size_t mask);
    std::vector<const TPascalType*> slots_;  // size 0 or a power of two
    std::size_t used_ = 0;
  };
  struct Indexed {
    int count = 0;  // list entries indexed so far
    std::vector<Node> nodes;
    TChainTable chains;
  };
  Indexed& CatchUp(const TIdList& list);
  // The latest open entry of a chain that ends at node last and goes on
  // through the prev links, if later than best.
  static void TakeLatestOpen(const Indexed& ix, int last, int Node::*prev, const TAbsSubprog* sub,
                             const Entry*& best);
  // Appends the entries of a chain ending at node last, linked by prev, to
  // visible_ in list order.
  void TakeChain(const Indexed& ix, int last, int Node::*prev);
  // The same for the scope chain at key, if any; counts the chains taken.
  void TakeScopeChain(const Indexed& ix, Key key, int& chains);
  std::unordered_map<const TIdList*, Indexed> lists_;
  // The list looked up last and its entry (map entries never move): calls
  // come in runs on one list.
  const TIdList* last_list_ = nullptr;
  Indexed* last_indexed_ = nullptr;
  TTypeSet ancestors_;  // strict ancestors of indexed owners
  // The ancestor chain put into ancestors_ last and the one being walked:
  // methods come in runs of one owner, whose chain then needs no inserts.
  std::vector<const TPascalType*> last_chain_;
  std::vector<const TPascalType*> chain_;
  // Scratch lists of Visible: the types or modules a call sees, and the result.
  // types_ holds the types reached from reached_from_'s owner (null: none
  // worked out since NewQuery).
  const TAbsSubprog* reached_from_ = nullptr;
  std::vector<const TPascalType*> types_;
  std::vector<int> modules_;
  std::vector<Entry> visible_;
  // The methods a call of a name in an owner saw last, by list, name and
  // owner in a few slots: calls of one method come again and again, and the
  // answer holds while the list has no new entry and no type link changed
  // (see TPascalType::LinkGeneration).
  struct TMethodsSeen {
    const TIdList* list = nullptr;  // null: a free slot
    const TPascalType* owner = nullptr;
    int name = 0;
    int count = 0;  // the list's entries then
    std::uint64_t generation = 0;
    std::vector<Entry> entries;
  };
  static constexpr std::size_t kMethodsSeenSlots = 256;
  TMethodsSeen& MethodsSeenSlot(const TIdList& list, int name, const TPascalType* owner);
  const std::vector<Entry>& VisibleMethods(const TAbsSubprog* subprog, const TIdList& list);
  std::vector<TMethodsSeen> methods_seen_ = std::vector<TMethodsSeen>(kMethodsSeenSlots);
};

// The latest earlier overload of sub's name in sub's lists that has no next
// overload yet and is not a method of a class unrelated to sub's (neither
// ancestor nor descendant); nullptr when none. A method looks in the buckets
// of its class and ancestors, unless an indexed class descends from it.
TAbsSubprog* FindOverloadToLinkAfter(const TAbsSubprog* sub, const TIdentifierLists& lists, TOverloadIndex& index);

// What a call can see: the module it is made in and the modules that
// module uses (System included); a method call sees its class instead.
// The spans name lists that outlive the call.
struct TOverloadScope {
  int module_index = -1;
  std::span<const int> used_modules;
  std::span<const int> more_used_modules;  // the implementation part's
};

// Appends to list the same-named subprograms of both lists that can take
// arg_count arguments (-1: any count), the subprogram itself included, in
// list order. With an index and a scope only what the call can see is
// taken: for a method the methods of its class, the class's ancestors, their
// helpers and generics; for another routine the routines of the modules in
// scope. Without an index the lists are scanned.
void GetPossibleOverloads(const TAbsSubprog* subprog, int arg_count, const TIdentifierLists& lists,
                          std::vector<TAbsSubprog*>& list, TOverloadIndex* index = nullptr,
                          const TOverloadScope* scope = nullptr);

}  // namespace model
