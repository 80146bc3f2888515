// The run's record of code structures: control statements with their
// nesting, literal lists, empty blocks, raises and exits, and the letter-case
// differences. The parser appends; BuildIndexes() then makes the per-module
// indexes that the location queries use. Structures are owned here; the
// parser and the queries hold plain pointers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/string_utils.h"
#include "model/body_blocks.h"
#include "model/code_elements.h"
#include "model/expression_types.h"
#include "model/identifier_lists.h"
#include "model/include_copies.h"
#include "source/code_location.h"
#include "source/string_loc_array.h"

namespace model {

// Orders texts as Delphi's CompareText does: letter case ignored.
struct TCompareTextLess {
  bool operator()(const std::string& a, const std::string& b) const { return foundation::CompareText(a, b) < 0; }
};

// Texts gathered in parse order and read ordered ignoring letter case, each
// text once (the first spelling kept). One sort when first read costs far
// less than a tree insert for each of a large project's raises.
class TRaiseList {
 public:
  void Add(std::string entry);
  // Ordered; not to be called while texts are still being added.
  const std::vector<std::string>& Entries() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  mutable std::vector<std::string> entries_;
  mutable bool sorted_ = true;
};

enum class TStructureKind : std::uint8_t { kFor, kIf, kCase, kRepeat, kWhile, kTry, kWith, kCaseLabel };

// A control statement: its keyword's location, its lines and its parent.
class TStructure {
 public:
  TStructure(TStructureKind kind, TCodeLocation location, TStructure* parent)
      : location_(location), parent_(parent), end_line_(location.Line), kind_(kind) {}
  virtual ~TStructure() = default;
  TStructureKind GetKind() const { return kind_; }
  TCodeLocation GetLocation() const { return location_; }
  int GetModuleIndex() const { return location_.Module; }
  std::int32_t GetStartLine() const { return location_.Line; }
  std::int32_t GetEndLine() const { return end_line_; }
  void SetEndLine(std::int32_t line) { end_line_ = line; }
  TCodeLocation GetEndLocation() const { return TCodeLocation{end_line_, location_.Module}; }
  TStructure* GetParent() const { return parent_; }
  void SetParent(TStructure* p) { parent_ = p; }
  void AddNested(TStructure* s) { nested_.push_back(s); }
  const std::vector<TStructure*>& GetNested() const { return nested_; }
  bool IsIf() const { return kind_ == TStructureKind::kIf; }
  bool IsLoop() const {
    return kind_ == TStructureKind::kFor || kind_ == TStructureKind::kRepeat || kind_ == TStructureKind::kWhile;
  }
  bool IsIfOrCase() const { return kind_ == TStructureKind::kIf || kind_ == TStructureKind::kCase; }
  bool HasNoNestedStructures() const { return nested_.empty(); }
  bool IsOutermost() const { return parent_ == nullptr; }
  // Start to end line, same module.
  bool ContainsLocation(TCodeLocation loc) const {
    return loc.Module == location_.Module && loc.Line >= location_.Line && loc.Line <= end_line_;
  }

 private:
  TCodeLocation location_;
  TStructure* parent_;
  std::int32_t end_line_;
  TStructureKind kind_;  // in end_line_'s padding: a large project makes millions of structures
  std::vector<TStructure*> nested_;
};

class TForStructure final : public TStructure {
 public:
  TForStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kFor, l, p) {}
  TAbsBaseElement* LoopVariable = nullptr;
  bool BadCondition = false;
  // First reference of kind 9 of the loop variable; the empty location when none.
  TCodeLocation GetLoopVarKind9Location() const;
};

class TIfStructure final : public TStructure {
 public:
  TIfStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kIf, l, p) {}
  TCodeLocation ElseLocation;
  int ElseLinePosition = 0;
  TStructure* Condition = nullptr;  // linked condition structure
};

class TCaseStructure;

// One label group of a case statement ("A, C..E:") and its branch. Labels
// are made by TCodeStructures::AddCaseLabel, which links them to their case.
class TCaseLabel final : public TStructure {
 public:
  TCaseLabel(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kCaseLabel, l, p) {}
  // The case statement the label belongs to; nullptr when its parent is none.
  TCaseStructure* GetCase() const;
  // Records the enumeration constants a label value covers: current alone,
  // or with previous (the value before "..") every constant of their common
  // enumerated type from previous's ordinal to current's. Values that are no
  // enumeration constants are ignored; each constant is kept once.
  void AddEnumValues(TAbsBaseElement* current, TAbsBaseElement* previous = nullptr);
  const std::vector<TAbsPascalVariable*>& GetEnumValues() const { return enum_values_; }
  bool CoversEnumValue(const TAbsBaseElement* constant) const;
  // The branch is empty: the label is followed directly by ";" or else.
  bool EmptyBranch = false;
  // Nothing but white space lies between the label's colon and the ";" or
  // else that ends the empty branch.
  bool BlankBranch = false;

 private:
  void AddEnumValue(TAbsPascalVariable* constant);
  std::vector<TAbsPascalVariable*> enum_values_;  // in the order recorded
};

class TCaseStructure final : public TStructure {
 public:
  TCaseStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kCase, l, p) {}
  TPascalType* SelectorType = nullptr;  // the selector expression's type, when known
  TCodeLocation ElseLocation;           // the else's location; module -1 when there is no else
  int ElseLinePosition = 0;             // the else token's position on its line
  bool HasElse() const { return ElseLocation.Module >= 0; }
  void AddLabel(TCaseLabel* label) { labels_.push_back(label); }
  const std::vector<TCaseLabel*>& GetLabels() const { return labels_; }
  // The constants of the selector's enumerated type that no label covers, in
  // ordinal order; empty when the selector type is not enumerated.
  std::vector<TAbsPascalVariable*> GetMissingEnumValues() const;

 private:
  std::vector<TCaseLabel*> labels_;  // in source order
};

class TRepeatStructure final : public TStructure {
 public:
  TRepeatStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kRepeat, l, p) {}
};

class TWhileStructure final : public TStructure {
 public:
  TWhileStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kWhile, l, p) {}
};

class TTryStructure final : public TStructure {
 public:
  TTryStructure(TCodeLocation l, TStructure* p) : TStructure(TStructureKind::kTry, l, p) {}
  std::int32_t ExceptLine = -1;   // -1 when absent
  std::int32_t FinallyLine = -1;  // -1 when absent
  TCodeLocation ElseLocation;
  int ElseLinePosition = 0;
  void AddExceptionClass(const std::string& name) { classes_.push_back(name); }
  // The "on" handlers' class names, sorted ignoring case, duplicates kept.
  std::vector<std::string> GetExceptionClasses() const;
  // One "on" handler: where its class name stands and what it names, the
  // resolved type when known, else the name as written.
  void AddHandler(TCodeLocation at, const TAbsBaseElement* type, const std::string& name);
  // The handlers, in source order, whose class an earlier handler of this
  // try statement already names: Delphi takes the first matching handler,
  // so these never run.
  std::vector<TCodeLocation> GetRepeatedHandlers() const;
  // Inside the except part (except line to end), same module.
  bool LocInExceptPart(TCodeLocation loc) const;
  bool LocInFinallyPart(TCodeLocation loc) const;

 private:
  std::vector<std::string> classes_;
  struct Handler {
    TCodeLocation at;
    const TAbsBaseElement* type;
    std::string folded_name;  // compared when the type is unknown
  };
  std::vector<Handler> handlers_;
};

// Occurrences of an identifier written in another letter case than declared.
struct TBadCaseLocation {
  TCodeLocation Location;
  std::string Text;  // as written there
};

class TBadCaseElements {
 public:
  struct Entry {
    TAbsBaseElement* Element = nullptr;
    std::vector<TBadCaseLocation> Locations;
  };
  void Add(TAbsBaseElement* element, TCodeLocation location, std::string text);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const Entry& GetEntry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  const Entry* Find(const TAbsBaseElement* element) const;
  void Clear();

 private:
  std::vector<Entry> entries_;                    // in order of the first occurrence
  std::map<const TAbsBaseElement*, std::size_t> index_;  // element -> entry
};

// Ambiguous unit reference: a name several used units declare.
struct TAmbiguousUnitRef {
  TCodeLocation Location;
  TAbsBaseElement* Element = nullptr;  // the declaration the name takes
  std::string Text;                     // the name as written
  std::vector<TAbsBaseElement*> Others;  // the other used units' declarations
};

// A name in a with statement's body that the with opens as a member, while
// without the with it would name Outer (a local, a member of Self or of an
// enclosing with, a global).
struct TAmbiguousWithRef {
  TCodeLocation Location;
  TAbsBaseElement* Member = nullptr;
  TAbsBaseElement* Outer = nullptr;
};

// A raise statement inside a finally part (Finally), and the try statements
// between them whose try part holds it: one of them with an except part
// handles the raise before it leaves the finally part.
struct TRaiseInFinally {
  TCodeLocation Location;
  std::vector<const TTryStructure*> TryParts;
  const TTryStructure* Finally = nullptr;
  bool LeavesFinallyPart() const {
    for (const TTryStructure* t : TryParts)
      if (t->ExceptLine >= 0) return false;
    return true;
  }
};

// A constructor called after a "." at a reported location: through a class
// name (TFoo.Create, Class the class named) or through an object variable
// (Obj.Create, which runs the constructor as a plain method on Obj).
struct TConstructorCall {
  TCodeLocation Location;
  TPascalType* Class = nullptr;     // nullptr when called through an object
  TAbsBaseElement* Object = nullptr;  // the object variable it was called through
};

class TCodeStructures {
 public:
  TCodeStructures() { CreateLists(); }
  void CreateLists();
  void FreeLists();
  // Per-module indexes of the structures and of the subprogram bodies of the
  // run (from the lists), for the location queries below.
  void BuildIndexes(const TIdentifierLists* lists);

  // A label of the case structure at the location: made, owned here and
  // appended to the structure's labels (the caller pushes it as a structure).
  TCaseLabel* AddCaseLabel(TCodeLocation location, TCaseStructure* parent);

  // Structures are made here and owned by this record.
  template <typename T>
  T* Make(TCodeLocation location, TStructure* parent) {
    auto s = std::make_unique<T>(location, parent);
    T* raw = s.get();
    owned_.push_back(std::move(s));
    return raw;
  }

  source::IStringLocArray ResourceStrings, StringConstants, LiteralStrings, LiteralNumbers;
  source::IStringLocArray AttributeStrings;
  source::ICodeLocationList BooleanComparisons, MultipleWithExpressions;
  // Calls that pass one variable for two parameters, one of them var or
  // out (the line where the call's arguments start).
  source::ICodeLocationList SameArgumentCalls;
  std::vector<TForStructure*> ForStructures;
  std::vector<TIfStructure*> IfStructures;
  std::vector<TCaseStructure*> CaseStructures;
  std::vector<TRepeatStructure*> RepeatStructures;
  std::vector<TWhileStructure*> WhileStructures;
  std::vector<TTryStructure*> TryStructures;
  source::ICodeLocationList EmptyBlocks, EmptyForBodies, EmptyBranches, EmptyHandlers, EmptyRepeatBodies,
      EmptyWhileBodies, EmptyElseParts, UnconditionalExits, UnconditionalRaises, EmptyParameterLists,
      WithLocations;
  // The ";" of an if statement whose then-branch is the empty statement and
  // that has no else.
  source::ICodeLocationList EmptyIfBodies;
  // An element named at a location, in reported code: where a label is
  // placed ("Again:") and where a goto names it; where a routine is named as
  // a procedural value (OnClick := ButtonClick, Register(Handler)), which
  // the reference there does not tell from a call.
  struct TElementUse {
    TCodeLocation Location;
    const TAbsBaseElement* Element = nullptr;
  };
  std::vector<TElementUse> LabelPlacements, Gotos, ProceduralValues;
  // Local variables that a path of their routine reads before it sets
  // them, with that read, in reported modules.
  std::vector<TElementUse> ReadsBeforeSet;
  // Of those, the ones with a read that no path reaches with a set.
  std::vector<TElementUse> CertainReadsBeforeSet;
  // Local for-loop variables that the paths of their routine judged, with
  // the first read after a loop that left them undefined on every path, and
  // on some path only.
  std::unordered_set<const TAbsBaseElement*> LoopVariablesOnThePaths;
  std::vector<TElementUse> ReadsAfterLoop, MaybeReadsAfterLoop;
  // Managed locals of a var section whose uses share one nested block
  // outside the loops, in reported modules.
  std::vector<TInlineCandidate> InlineCandidates;
  // Try..except statements whose try part calls nothing but inline
  // routines (in reported modules), and the inline routines whose bodies
  // call nothing.
  std::vector<TCallFreeTry> CallFreeTries;
  std::unordered_set<const TAbsSubprog*> CallFreeInlineBodies;
  // Per local of an interface type, where "Local := nil" releases what it
  // held (that reads the old value), in line order.
  std::unordered_map<const TAbsBaseElement*, std::vector<TCodeLocation>> NilReleases;
  // The lines of every anonymous method: module, first line, last line.
  struct TLineSpan {
    std::int32_t Module, First, Last;
  };
  std::vector<TLineSpan> AnonymousMethodLines;
  // The opening keyword of a begin..end block, an except part or a finally
  // part with nothing but white space before its end: no statement, no
  // comment, no directive.
  source::ICodeLocationList BlankBlocks, BlankExceptParts, BlankFinallyParts;
  // "raised;module;index;line" of each raise in reported modules.
  TRaiseList RaiseList;
  std::vector<TAmbiguousUnitRef> AmbiguousUnitRefs;
  std::vector<TAmbiguousWithRef> AmbiguousWithRefs;  // in parse order
  // "if C then B := True else B := False" (or the literals swapped): the if
  // keyword of each, in reported modules.
  std::vector<TCodeLocation> ShortenableBooleanIfs;
  std::vector<TRaiseInFinally> RaisesInFinally;  // in reported modules
  // Exit statements in a finally part (in reported modules), with the try
  // statement whose finally part holds them.
  struct TExitInFinally {
    TCodeLocation Location;
    const TTryStructure* Finally = nullptr;
  };
  std::vector<TExitInFinally> ExitsInFinally;
  // Arguments "Integer(P)" of 64-bit parameters on a 64-bit target, with the
  // argument and parameter as text.
  struct TTruncatingCast {
    TCodeLocation Location;
    std::string Text;
  };
  std::vector<TTruncatingCast> TruncatingCasts;
  std::vector<TConstructorCall> ConstructorCalls;
  TExpressionTypes ExpressionTypes;  // in reported modules
  // An object variable named alone as the whole value of an assignment to a
  // variable, field, parameter or result of interface type, or as the
  // argument of a value parameter of interface type: reference counting
  // starts to count it there.
  struct TInterfaceHandOver {
    TCodeLocation Location;
    const TAbsBaseElement* Object = nullptr;
    const TPascalType* Interface = nullptr;
    const TStructure* Within = nullptr;  // the innermost control statement around it
  };
  std::vector<TInterfaceHandOver> InterfaceHandOvers;
  // A member named straight after a local object variable that starts its
  // designator (V.Member); Member is nullptr when the name was not found.
  // Plain: the member is read or called, not set, not handed on as a
  // method value, and neither overloaded nor class-level.
  struct TMemberUse {
    TCodeLocation Location;
    const TAbsBaseElement* Object = nullptr;
    const TAbsBaseElement* Member = nullptr;
    bool Plain = false;
  };
  std::vector<TMemberUse> MembersThroughLocals;
  TBadCaseElements BadCaseElements;
  // The declarations of include files that several modules include.
  TIncludeCopies IncludeCopies;

  // The subprogram (module blocks included) whose body contains the
  // location, the innermost when bodies nest; nullptr when none. Needs
  // BuildIndexes.
  TAbsSubprog* FindSubProgram(TCodeLocation location) const;
  // The lines of one module around the last search for which the answer is
  // the same: a run of nearby locations is answered without a new search.
  struct TSubProgramHint {
    std::int32_t Module = -1;
    std::int32_t From = 0, To = -1;
    TAbsSubprog* Subprog = nullptr;
  };
  // The same answer as FindSubProgram; hint (one per caller, empty at first)
  // is read and updated.
  TAbsSubprog* FindSubProgram(TCodeLocation location, TSubProgramHint& hint) const;
  // Inside a for, repeat or while structure.
  bool LocInLoop(TCodeLocation location) const;
  // The for, repeat and while structures whose lines hold the location.
  std::vector<const TStructure*> LoopsAround(TCodeLocation location) const;
  // Inside a try structure's finally or except part.
  bool LocInProtectedPart(TCodeLocation location) const;
  // On a line of an anonymous method (its body runs whenever it is called).
  bool LocInAnonymousMethod(TCodeLocation location) const;
  // Both locations lie in the same subprogram body.
  bool SameSubprog(TCodeLocation a, TCodeLocation b) const;

 private:
  // A body and the nearest earlier body of its module that contains it
  // (-1 when none): bodies nest, so the container of a line that a body does
  // not hold is found by following these links, never by a scan.
  struct Body {
    std::int32_t begin, end;
    TAbsSubprog* subprog;
    std::int32_t enclosing = -1;
  };
  static void LinkEnclosingBodies(std::vector<Body>& bodies);
  std::vector<std::unique_ptr<TStructure>> owned_;
  std::vector<std::vector<Body>> bodies_;            // per module, by begin line, outer first
  // Per module, the lines of every loop merged likewise.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> loops_;
  std::vector<std::vector<const TStructure*>> loop_structures_;  // per module, the loops themselves
  // Per module, the lines of every finally and except part merged into
  // disjoint ranges ordered by first line: a location query is a binary search.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> protected_;
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> anonymous_;
};

// A Free call at the location is unprotected: not in a destructor,
// BeforeDestruction, FormDestroy, FormClose, DataModuleDestroy,
// DataModuleClose or a finalization block, and not inside a try statement's
// finally or except part.
bool IsUnprotectedFree(TCodeLocation location, const TCodeStructures& structures);

// A run that reaches first (inside within, its innermost control
// statement) cannot also reach later, a later line of the same routine:
// they lie in the then and else parts of an if, in two branches of a case,
// or in the try part and the except part of a try.
bool OnExclusivePaths(const TStructure* within, TCodeLocation first, TCodeLocation later);

// Blank and comment lines of a module, for HasUnprotectedCode.
class ILineKindSource {
 public:
  virtual ~ILineKindSource() = default;
  virtual bool IsBlankOrComment(int module_index, std::int32_t line) const = 0;
};
// Some code line strictly inside the body lies outside every try statement
// that has an except part.
bool HasUnprotectedCode(const TCodeStructures& structures, const ILineKindSource& lines,
                        const TAbsSubprog& subprog);

}  // namespace model
