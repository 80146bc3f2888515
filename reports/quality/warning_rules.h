#pragma once

// Helpers the Warnings report's section rules share: what an element's
// references say about how it is read and set, and which routines have a
// parameter list that is fixed elsewhere. They read the model only.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "options/report_kinds.h"
#include "source/code_location.h"
#include "source/code_reference.h"

namespace model {
class TCodeStructures;
class TIdentifierLists;
class TPascalType;
}

namespace reports::warning_rules {

inline constexpr int kKind = options::Code(options::TReportKind::kWarnings);

// Counts over an element's references (deleted entries skipped). A var
// argument counts as a read and a set, an out argument as a set.
struct TUseCounts {
  int reads = 0;
  int sets = 0;
  int unknown = 0;  // arguments of a routine or parameter of unknown kind
  int var_or_out_arguments = 0;
  int declaration_sets = 0;  // sets on the declaration's own line (X: Integer = 5)
};
TUseCounts CountUses(const model::TAbsBaseElement& element);

using source::LocationKey;

// The routine a local variable or a parameter belongs to; nullptr for
// globals.
const model::TAbsSubprog* OwningRoutine(const model::TAbsBaseElement& element);
// The variable is a function's Result.
bool IsResultVariable(const model::TAbsPascalVariable& variable);
// Some reference lies outside the body of the routine the element belongs
// to (in a nested routine or anonymous method, whose calls can come at any
// time), as far as the code structures tell.
bool UsedOutsideOwnBody(const model::TAbsBaseElement& element, const model::TCodeStructures* structures);
// A method whose parameter list another declaration fixes: abstract,
// virtual, dynamic or overriding methods, message handlers, methods that
// implement an interface, methods of interfaces, event handlers and routines
// used as procedural values, external routines.
bool HasFixedSignature(const model::TAbsSubprog& routine);
// The routine has a body in the parsed code that the rules can read: not
// external, not abstract, not a method of an interface, without asm code.
bool HasReadableBody(const model::TAbsSubprog& routine);

// The places where routines are named as procedural values (OnClick :=
// ButtonClick), which their references do not tell from calls.
class TProceduralValueIndex {
 public:
  explicit TProceduralValueIndex(const model::TCodeStructures& structures);
  bool IsValueAt(const model::TAbsBaseElement* routine, source::TCodeLocation at) const;

 private:
  struct Hash {
    std::size_t operator()(const std::pair<const void*, std::uint64_t>& k) const {
      return std::hash<const void*>()(k.first) ^ (std::hash<std::uint64_t>()(k.second) * 31);
    }
  };
  std::unordered_set<std::pair<const void*, std::uint64_t>, Hash> keys_;
};

// A reference that calls the routine: not its address taken, not the
// routine named as a value, not a function's name set as its result.
bool IsCallReference(const source::TCodeReference& reference, const model::TAbsBaseElement& routine,
                     const TProceduralValueIndex& values);

// Routines whose calls the parser may give to the wrong routine: those
// declared overload, and those sharing their name with another routine of
// the same class or scope (Free Pascal overloads without the directive). An
// overloaded call the parser cannot resolve stays with the first one found.
std::unordered_set<const model::TAbsSubprog*> OverloadedRoutines(const model::TIdentifierLists& lists);
// Per class of the run: its abstract methods and the names of the methods
// it overrides.
struct TAbstractMethodIndex {
  std::unordered_map<const model::TPascalType*, std::vector<const model::TAbsBaseElement*>> abstracts;
  std::unordered_map<const model::TPascalType*, std::unordered_set<int>> overrides;
};
TAbstractMethodIndex BuildAbstractMethodIndex(const model::TIdentifierLists& lists);
// Some abstract method of an ancestor (of the type itself too, with own)
// is overridden neither by the type nor by a class between them.
bool LeavesAbstractMethod(const TAbstractMethodIndex& index, const model::TPascalType& type, bool own);

// The locations of a recorded list, in recorded order; none for no list.
std::vector<source::TCodeLocation> ListItems(const source::ICodeLocationList& list);

}  // namespace reports::warning_rules
