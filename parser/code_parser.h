// The Pascal code parser of one source module. The constructor wires the
// model objects the grammar routines use (symbol finder, reference
// registrator, object handler, with stack); ParseDeclaration is the
// dispatcher of top-level reserved words. The grammar keeps no syntax tree:
// each routine reads tokens in a loop and records model facts as it goes.
// The context's advance flag is the protocol between routines: a routine
// that has already read the token after its construct clears it, and the
// caller reads a new token only while it is set.
//
// The routines are spread over one source file per concern:
// code_parser.cpp (construction, dispatch), module_headings.cpp (headings,
// var and label sections), designators.cpp, expressions.cpp,
// statements.cpp, case_and_calls.cpp, small_constructs.cpp, and the
// declarations: constant_sections.cpp, type_sections.cpp, generic_params.cpp,
// class_bodies.cpp, property_declarations.cpp, subprogram_headings.cpp,
// subprogram_bodies.cpp and overloads.cpp (calls of overloaded routines).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/code_structures.h"
#include "model/object_handler.h"
#include "model/overload_calls.h"
#include "model/ref_registrator.h"
#include "model/with_stack.h"
#include "source/string_loc_array.h"
#include "parser/base_code_parser.h"
#include "parser/known_name_ids.h"

namespace parser {

// How ParseExpression knows where its expression ends.
enum class TExpressionMode : std::uint8_t {
  kWhole = 0,     // a whole expression: ends at a closing word (then, do, end ...)
  kArgument = 1,  // an argument or a parenthesised operand: ends at "," or ")"
  kIndex = 2,     // an index: ends at "]"
};

// The routine a ParseSubprogram heading declares.
enum class TSubprogramKind : std::uint8_t {
  kFunction = 3,
  kProcedure = 4,
  kConstructor = 5,
  kDestructor = 10,
  kOperator = 15,  // class operator
};

class TCodeParser : public TBaseCodeParser, public source::IModuleParser {
 public:
  // Deepest nesting of statements, expressions and designators accepted.
  static constexpr int kMaxNesting = 400;
  // Calls of overloaded routines wait for their arguments (noted by the
  // designator and expression parsers) and are referenced on the overload
  // the arguments select when the call ends.
  static constexpr bool kResolveOverloadedCalls = true;

  // known and inferred_generics: the run's, shared by all its parsers
  // (the factory keeps them). REQUIRES: both outlive the parse.
  TCodeParser(TParserRunSettings& run, source::TSourceModule& module, const TKnownNames& known,
              TInferredGenericNames& inferred_generics);
  ~TCodeParser() override;

  // --- the driver's passes ---
  void ParseHeader(std::string_view stream, bool interface_scan, bool package_file, bool program_file) override;
  void ParseInterfacePart(std::string_view stream) override;
  void ParseImplementationPart(std::string_view stream) override;
  void FreeStatementBuffer() override { TAbstractParser::FreeStatementBuffer(); }
  std::int32_t GetImplementationLine() const override { return ImplementationLine; }
  // The module's form file, when the run parses forms.
  void ParseFormFile(std::string_view form_text) override;
  void SetModuleReported(bool value);

  // --- construction and dispatch ---
  void ParseDeclaration() override;
  void ParseSectionAttribute() override;
  // generic_count: the number of type parameters the declaration has.
  model::TPascalType* TakeForwardType(int name_id, int generic_count = 0);
  model::TPascalType* FindOrCreateType(int type_kind, std::string_view name);
  // The same when the name was looked up already: found is what FindSymbol
  // gave for it.
  model::TPascalType* FindOrCreateType(int type_kind, std::string_view name, model::TAbsBaseElement* found);
  // The stand-in for a type named with the prefix of a unit (Classes.TStack)
  // that the run did not find or that declares no such type: it is no
  // symbol of the module, so that a same-named type declared here keeps its
  // own name.
  model::TPascalType* UnknownQualifiedType(std::string_view name);
  void AddDirective(model::TAbsBaseElement* element, int directive);
  // Marks the current routine, and the routines it is nested in, as calling
  // an inherited method: a bare "inherited;" leaves no reference to show it.
  void NoteInheritedCall();

  // --- variable and label sections, headings ---
  void ParseVarSection();
  model::TAbsBaseElement* ParseVariableDeclaration();
  void ParseLabelSection();
  void ParseLibraryHeading();
  void ParseProgramHeading();
  void ParseUnitHeading();

  // --- designators ---
  model::TAbsBaseElement* ParseDesignator(bool expect_type, model::TPascalType* qualifier_type, int arg_index,
                                          model::TAbsSubprog* called);
  void AddWithScope(model::TAbsBaseElement* element, model::TPascalType* scope_type, bool flag);
  model::TPascalType* ParseTypeReference(int kind, bool as_forward_class);

  // --- expressions ---
  void ParseExpression(TExpressionMode mode, model::TAbsSubprog* called, model::TPascalType* target, int arg_index);
  // The next top-level ParseExpression of a reported module's statements
  // hands its tokens to the run's expression sink; FinishExpressionFeed
  // then ends that expression with the context given here (and the
  // structure, when none is given to Finish). Nothing happens while an
  // expression is being collected already.
  void ArmExpressionFeed(int context, model::TStructure* structure);
  void DisarmExpressionFeed() { feed_armed_ = false; }
  // target_ref: the assignment target's write reference (index in its
  // list) that gets the assigned value expression, -1 none; target_text:
  // the assignment's left side as written, blanks removed ("" unknown).
  void FinishExpressionFeed(model::TStructure* structure = nullptr, model::TAbsBaseElement* target = nullptr,
                            int target_ref = -1, std::string_view target_text = {});
  // Value expressions of declarations (constant values, default parameter
  // values): the tokens read from BeginValueFeed to EndValueFeed, without
  // the one current at the end, become a value expression for
  // TAbsTypedElement::AddValueElement. Begin returns false (and End then
  // gives nullptr) without a sink, in an unreported module or while an
  // expression is being collected.
  bool BeginValueFeed();
  void* EndValueFeed();
  // After a statement's ParseExpression that started when TokenSerial() was
  // serial_before: an expression that read nothing but the word ending it
  // ("if then", "X := ;") is syntax error 118.
  void RequireExpression(std::uint64_t serial_before);
  // A statement's whole expression (condition, bound, assigned value) that
  // must read more than the word ending it.
  void ParseRequiredExpression();

  // --- statements ---
  bool ParseStatement();
  // After "Label:": the statement the label stands before.
  bool ParseLabelledStatement();
  void ParseForStatement();
  void ParseIfStatement();
  void ParseRepeatStatement();
  void ParseWhileStatement();
  void ParseTryStatement();
  void ParseGoto();
  // The handler's exception variable ("on E: EFoo do"), nullptr without one.
  model::TPascalVariable* ParseExceptionHandler();
  // Records a routine named as a procedural value in an expression.
  void NoteProceduralValue(const model::TAbsSubprog& sub);
  // Records an "on" handler's class with the try statement being parsed.
  void NoteHandler(model::TCodeLocation at, const model::TPascalType* type, bool qualified, const std::string& name);
  // Raises the decision-point count of the subprogram being parsed: one per
  // if, for, while, repeat, case, case label, goto, and, or and xor.
  void CountDecisionPoint();
  void ParseCaseStatement();
  void ParseCallArguments(model::TAbsSubprog* called);

  // --- small constructs ---
  bool Matches(std::string_view name, std::string_view name_without_system, std::string_view short_name,
               std::string_view qualified_name) const;
  int GetModuleIndexByName(std::string_view name) const;
  // GetModuleIndexByName for the prefix of a qualified name, through the
  // unit aliases; kUnitNotFound when it names a unit of the uses clauses
  // that the run did not find.
  static constexpr int kUnitNotFound = -2;
  int GetModuleIndexOfQualifier(std::string_view name) const;
  bool NamesUnitNotFound(const source::TUsesClause& list, std::string_view name) const;
  // The unit the longest start of a dotted name names (Lib.Types in
  // Lib.Types.TRec, Unit in Unit.TOwner.TNested), as GetModuleIndexOfQualifier
  // gives it, and the names it takes; -1 when no start names a unit.
  // REQUIRES: names holds two names or more.
  int UnitOfNamePath(const std::vector<std::string_view>& names, std::size_t& unit_names) const;
  void SkipAsmBlock();
  // The current word of an asm block, looked up (as a member of member_of
  // when given) and referenced; the type a following "." reaches, or nullptr.
  const model::TPascalType* NoteAsmName(const model::TPascalType* member_of);
  void ParseAsmBody(model::TAbsSubprog* subprog, model::TCodeLocation heading);
  void ParseAttribute();
  // The constructor of the class an attribute names, nullptr when none.
  model::TAbsSubprog* AttributeConstructor(const model::TAbsBaseElement* named);
  // The class an attribute names ([Tag], [Tag('a')]: TagAttribute or Tag)
  // and the call of its constructor; call_read tells that the call's
  // arguments were read with it.
  model::TAbsBaseElement* ParseAttributeName(bool& call_read);
  // The constructor call an attribute named (at its location) makes, with
  // the arguments written after the name (none without them). True when it
  // read the arguments, as for an overloaded constructor.
  bool ParseAttributeConstructorCall(model::TAbsBaseElement* named, model::TCodeLocation at);
  // The attributes before a declaration, from the current "[" to the token
  // after the last "]"; nothing when the current token is no "[".
  void ParseAttributes();
  void ParseArgumentList(model::TAbsSubprog* called);
  void ParseAbsoluteClause();
  void NoteBooleanComparison();

  // --- declarations ---
  void ParseConstSection(bool resource_strings);
  void ParseTypeSection();
  // Returns the type; the current token is the first one after it, unread
  // by the caller (advance flag cleared).
  model::TPascalType* ParseTypeDefinition(model::TPascalType* declared, bool in_type_section);
  void ParseSubprogram(TSubprogramKind kind, bool class_method);
  void ParseExportsClause();

  // --- calls of overloaded routines ---
  // The call's argument kinds are those of model::TOverloadCallParam; a
  // call opened by the reference registrator is closed by ResolveOverloadCall.
  // An argument that is no literal ("[1, 2]", "(A + B)", a name that may
  // not resolve): it counts for the overload's number of parameters.
  void NoteOtherArgument(int arg_index);
  void NoteConstantArgument(int arg_kind, std::string_view text, int arg_index, bool negative);
  // The first item of a bracketed argument: a literal of that kind, or an
  // element of that type (nullptr: not known).
  void NoteListItem(int arg_index, int item_kind, model::TPascalType* item_type);
  // The argument of the open call of called is a value of that type (a
  // typecast's, an item's of A[I], a dereference's; nullptr: not known),
  // not of the last name noted.
  void NoteArgumentValueType(const model::TAbsSubprog* called, int arg_index, model::TPascalType* type);
  // The argument is a value typecast T(X) as a whole: it passes a T.
  void NoteArgumentCastType(const model::TAbsSubprog* called, int arg_index, model::TPascalType* type);
  void PadArguments(model::TOverloadCall& call, int arg_index);
  // A call just ended (of a function or a constructor) is the argument the
  // open call notes last: its value has that type, for an overloaded one
  // the chosen overload's result type (nullptr: none chosen, not known).
  void NoteArgumentCallResult(const model::TAbsSubprog* function, model::TPascalType* type);
  // The argument's designator goes on to a member the run cannot see (E.Message
  // with Exception in a unit not found): its value may be of any type.
  void NoteArgumentMemberUnseen(const model::TAbsSubprog* called, int arg_index);
  // An operator after the argument's first operand that decides its type.
  enum class TArgumentOperator { kComparison, kDivision };
  void NoteArgumentOperator(int arg_index, TArgumentOperator op);
  void NoteElementArgument(model::TAbsBaseElement* element, int arg_index, model::TAbsBaseElement* qualifier,
                           std::string_view text, bool address_of, model::TPascalType* seen_type = nullptr);
  // Returns the overload chosen, nullptr when the call stays unresolved.
  // With selector_follows (F.X, F[I], F^ after a name without arguments)
  // an unresolved call names no routine value.
  model::TAbsSubprog* ResolveOverloadCall(bool selector_follows = false);
  // The overload the call's arguments select; nullptr when every one is
  // dropped. With also: the others that may be called just as well, as
  // types of units not found leave the choice open (else left empty).
  model::TAbsSubprog* SelectOverload(const model::TOverloadCall& call,
                                     std::vector<model::TAbsSubprog*>* also = nullptr);
  model::TOverloadCallsStack& GetOverloadCalls() { return OverloadCalls; }

  // Read access for tests.
  model::TCodeStructures& Structures() { return *Run.structures; }
  model::TRefRegistrator& Registrator() { return *RefRegistrator; }
  model::TAbsBaseElement* GetInlineVariable() const { return InlineVariable; }
  // Every type name looked up through FindOrCreateType, with its location.
  const source::IStringLocArray& GetTypeNamesUsed() const { return TypeNamesUsed; }

 private:
  struct DesignatorState;
  class NestGuard;
  // The error of source nested deeper than the parser follows; what says
  // which bound ("more than 400 levels").
  [[noreturn]] void NestedTooDeeply(const std::string& what) const;
  // After a "<" that did not read as generic arguments: when the scan stopped
  // at the lookahead's bound, the arguments nest too deeply.
  void CheckGenericScanBound() const;

  // Shared pieces of the routines above.
  void ResetContextForPass();
  bool IsReportedLocation(model::TCodeLocation location) const;
  void ParseStatementList();
  model::TModuleBlock* StartModuleBlock(int block_kind);
  void ParseModuleBlockStatements(bool allow_empty_note);
  model::TAbsBaseElement* RegOcc(DesignatorState& st, bool as_target, int generic_arg_count);
  // After RegOcc registered e: follows the record variable a chain names
  // parts of, and marks it possibly set at a method call or property write.
  void NoteValueOwner(DesignatorState& st, model::TAbsBaseElement* e, int references_before);
  // After RegOcc registered member e of a record variable handed to a
  // routine of unknown parameters: a read unless e is a field of it.
  void NoteArgumentOwnerMember(DesignatorState& st, const model::TAbsBaseElement* e);
  // After the index of an item of that variable (Arr[I]): a read when the
  // chain goes on through a reference; item is the item's type.
  void NoteArgumentOwnerItem(DesignatorState& st, bool part_by_value, const model::TPascalType* item);
  // The reference of owner at ref_index is a read, no argument of unknown kind.
  void MarkArgumentOwnerRead(model::TAbsBaseElement* owner, int ref_index);
  // Records a with member whose name also names something outside the with.
  void NoteAmbiguousWithName(int name_id, int with_index, model::TAbsBaseElement* member);
  // Records a name that several used units declare, with the one taken.
  void NoteAmbiguousUnitName(int name_id, model::TAbsBaseElement* taken);
  // At a branch's first token: the branch is the one statement
  // "Name := True" or "Name := False"; name gets the target as written.
  bool BooleanAssignmentAhead(std::string& name, bool& value);
  // Records a raise that stands in a try statement's finally part.
  void NoteRaiseInFinally(model::TCodeLocation loc);
  // The innermost try statement whose finally part holds the current token;
  // nullptr when none.
  const model::TTryStructure* FinallyPartAround() const;
  // Before argument index of a call: records an argument that casts a
  // pointer-sized value to a 32-bit integer for a 64-bit parameter.
  void NoteTruncatingCastArgument(model::TAbsSubprog* called, int index);
  // Typed expressions (typed_designators.cpp). The value type of the last
  // designator when it is plain (names and dots only) and spans exactly the
  // tokens from first_serial to the current one; nullptr otherwise or when
  // its declarations give none.
  const model::TPascalType* PlainDesignatorType(std::uint64_t first_serial);
  // The declaration stands on, or next to, a line that conditional
  // compilation removed (an $IFDEF alternative); for a type, any alias of
  // its chain does.
  bool DeclaredNextToRemovedCode(const model::TAbsBaseElement* e) const;
  bool AliasNextToRemovedCode(const model::TPascalType* type) const;
  // At the ")" of cast T(...) whose "(" had serial open_serial.
  void NoteTypecast(const model::TPascalType* cast, std::uint64_t open_serial, std::int32_t line);
  // At the "(" after a first name that nothing here resolves: the stand-in
  // type of that name when a type position of a module parsed before named
  // it, or the string type for the word string, and one argument follows
  // (T(X) is then a cast); nullptr otherwise.
  model::TPascalType* UnknownTypeCast();
  // At the "<" after a name found nowhere: the stand-in of a generic of a
  // unit not found when the type arguments are followed by one operand.
  model::TPascalType* UnknownGenericCast();
  // At the "(" of cast T(X).M with T of a unit not found: X is a variable
  // holding an object or pointer.
  bool ObjectCastReachesFurther(const model::TPascalType* cast);
  // At the "(" of T(X) as an argument: T a string type that X converts to.
  bool CastConvertsOperand(const model::TPascalType* cast);
  // The name after "is" or "as" that nothing resolves names a type of a
  // unit not found.
  void NoteUnknownTypeName(std::string_view name);
  // At "is" after a designator, at a class-test member (X.ClassType), or
  // at the "." after X in a condition (a type tag: case X.Kind of).
  void NoteClassTest(bool at_member);
  // At the ":=" after a plain designator: "X := TFoo.Create..." tells X's class.
  void NoteConstructedAssignment(const char* designator_start);
  // The condition of an if, while or case statement.
  void ParseCondition();
  int condition_depth_ = 0;
  // At the ")" of FreeAndNil's argument, which started at first_serial.
  void NoteFreeAndNilArgument(std::uint64_t first_serial);
  // At the "[" of a static array type's bounds: each position's range, or
  // none when a bound is not a constant the parser knows.
  std::vector<model::TIndexRange> ReadIndexRanges();
  // At the first token of a subrange type ("0..9"): its range when both
  // bounds are literals.
  std::vector<model::TIndexRange> ReadSubrangeAhead();
  model::TIndexRange RangeOfTokens(const std::vector<source::TToken>& tokens, std::size_t from, std::size_t to);
  // At the "[" after array variable e: constant indexes outside its ranges.
  void CheckConstantIndexes(const model::TAbsBaseElement& e);
  // The ordinal of an enumeration constant named so, when its type numbers
  // its items by position.
  std::optional<std::int64_t> EnumConstantOrdinal(std::string_view name);
  // The range of an ordinal type named so (an enumeration, a subrange with
  // known bounds, Byte, ShortInt, Word); an empty range when not known.
  model::TIndexRange OrdinalTypeRange(std::string_view name);
  // At the "(" of a typecast: whether a dereference, or a member of an object
  // or pointer, follows its ")" (TFoo(X).Field, PFoo(P)^): then X is only read.
  bool CastReachesFurther(const model::TPascalType* cast) const;
  // At a "(": where the bracket that closes it stands in the statement
  // buffer, -1 when the statement ends first; a comma between them at the
  // first level sets *top_level_comma (an argument list, not one operand).
  // first: the offset of the first token inside the bracket (1 at the name
  // before a "[").
  int ClosingBracketAhead(bool* top_level_comma, int first = 0) const;
  // In an assignment's target, at e's name or at the "[" after it: whether e
  // is only read to reach what is set.
  bool IndexedFurther(const model::TAbsBaseElement* e);
  // The default property X[I] uses for X of type owner: owner's own or
  // inherited one, else the one of a helper for it in scope.
  model::TPascalProperty* DefaultPropertyOf(const model::TPascalType& owner);
  // Registers the use of owner's default property prop at the "[".
  void RegisterDefaultProperty(DesignatorState& st, model::TPascalProperty* prop, model::TPascalType* owner);
  // Whether the name just resolved is read to reach a member or target by reference.
  bool ReachesFurtherByReference(const DesignatorState& st, const model::TAbsBaseElement* e);
  void RegisterResolved(DesignatorState& st, model::TAbsBaseElement* e, bool as_target);
  void RegisterResolvedReference(DesignatorState& st, model::TAbsBaseElement* e, bool as_target);
  // A constructor named after a ".": the call goes to the code structures.
  void NoteConstructorCall(const DesignatorState& st);
  // The routine e is handed on as a value (@P, an argument of a procedural
  // parameter param, the right side of an assignment to a procedural
  // variable), not called.
  // Write and WriteLn read their arguments, Read and ReadLn set them (a file
  // argument is handed on as a var one): the predefined tables give them no
  // parameters.
  enum class TIoArgument : std::uint8_t { kNone, kRead, kSet };
  TIoArgument IoArgumentOf(const model::TAbsSubprog* called, const model::TAbsBaseElement* e) const;
  bool IsProceduralValue(const DesignatorState& st, const model::TAbsBaseElement* e, bool argument,
                         const model::TPascalParameter* param);
  // The name being registered is followed by the token of that kind: the
  // one after its generic argument list when it has one (Make<TFoo>(X)).
  bool NameFollowedBy(const DesignatorState& st, TLexKind kind);
  void ResolveUnitPrefix(DesignatorState& st);
  bool IsKnownNameInWith(int name_id);
  void PushElementScope(DesignatorState& st, model::TAbsBaseElement* e);
  // F.X, F[I] or F^ with F an overloaded function named without an argument
  // list: its call ends there, and the chain goes on from the overload chosen.
  void EndCallBeforeSelector(DesignatorState& st);
  // A routine e named with arguments and no type arguments may also be a
  // call of the generic routine of its name with them inferred
  // (Tuple.Create(A, B, C) of Create<T1, T2, T3>). Returns the routine whose
  // overloads the call takes beside e's, nullptr when none; e becomes the
  // generic where that one hides it or alone is overloaded.
  model::TAbsSubprog* GenericBeside(DesignatorState& st, bool member_name, model::TAbsBaseElement*& e);
  // The type whose members "Self." names: the current method's, when the
  // designator's first name is an undeclared Self; else nullptr.
  model::TPascalType* SelfScope(const DesignatorState& st);
  // The stand-in that a used unit's helper helps for a type named so (see
  // TParserRunSettings::helped_placeholders); nullptr when none.
  model::TPascalType* HelpedPlaceholderOfUsedUnit(int name_id) const;
  // A stand-in made here for a type nothing declares gets the helpers that
  // other units declared for its namesakes; a helper declared here for a
  // stand-in goes to the namesakes made so far.
  void NoteStandIn(model::TPascalType* stand_in);
  void ShareStandInHelper(model::TPascalType* helped, model::TPascalType* helper);
  // Which units not found the module (or that one) has named so far, as a
  // number of the run (see THelpedPlaceholders::SignatureId); kept for the
  // lengths of its uses clauses when keep tells that they are resolved.
  int StandInSignature();
  int SignatureOf(const source::TSourceModule& module, int module_index, bool keep);
  // A module of that signature and this one name a same unit not found (or
  // are one module), as SharesUnitNotFound tells.
  bool SharesSignature(const THelpedPlaceholders::TSignature& signature) const;
  // The other module's uses clauses name a unit the run did not find that
  // this module's name too: a type neither declares is that unit's in both.
  bool SharesUnitNotFound(int module_index) const;
  // At a Create: the assignment it is the right side of creates the object.
  void HandleCreateCall(const DesignatorState& st);
  // At a Free or Release: the object the designator names is freed.
  void HandleFreeCall(const DesignatorState& st, model::TAbsBaseElement* element);
  // X.Free where X's type is unknown: the name is no member the run knows.
  void HandleUnknownFreeCall(const DesignatorState& st);
  bool MatchesInList(const source::TUsesClause& list, std::string_view name,
                     std::string_view without_system, int& index) const;
  void ParseNamePath(model::TPascalType*& qualifier, bool is_exit);
  bool ParseCaseLabels(model::TCaseStructure* structure);
  void AnonymousMethod(bool is_function);
  void CheckRedundantInit(bool empty_literal, std::string_view literal);
  // The current token is the whole right side of an assignment.
  bool IsWholeRightSide();
  // "Local := nil" (whole: nil is the whole right side) or "Local :=
  // Default(T)" on a local of an interface type, or a record holding one:
  // a release.
  void NoteNilRelease(model::TAbsBaseElement* v, bool whole);
  std::int32_t RealLine(std::int32_t line) const;

  // Declarations.
  void ParseConstDeclaration();
  // The entries of a const or type section, up to the reserved word that
  // ends it; any other stray token raises error_number.
  void ParseSectionEntries(int error_number, void (TCodeParser::*declaration)());
  // With a constant, a single-token value (or another constant's) is stored on it.
  // value_type: the type of an initialized variable's value (no constant).
  void ParseConstantValue(model::TPascalConstant* constant = nullptr, model::TPascalType* value_type = nullptr);
  model::TAbsBaseElement* ParseConstantDesignator();
  void ParseTypeDeclaration();
  // After a procedural type, at ";": the calling conventions and varargs that
  // follow (";" between them optional) become the type's directives.
  void ParseProceduralDirectives(model::TPascalType* type, bool type_section = false);
  // At ";": the next word is such a directive, not the name of the next declaration.
  bool IsProceduralDirectiveAhead(bool type_section);
  // TList and TStringList of Classes, TControl of Controls become the run's.
  void RememberRunType(model::TPascalType* type, std::string_view name);
  // Points the pointer types declared before their target name at the type.
  void ResolvePointerForwards(model::TPascalType* type, std::string_view name);
  void ParseStructuredBody(model::TPascalType* type, int type_kind);
  // After "helper": the optional ancestor helper in parentheses, "for" and the
  // helped type.
  void ParseHelperHeading(model::TPascalType* helper);
  // variant_number: 1 and up inside a variant part's variants, 0 elsewhere.
  void ParseFieldGroup(model::TPascalType* owner, int visibility, bool class_member, std::uint16_t variant_number = 0);
  // A visibility word (or "strict") ends a nested const or type section.
  bool IsSectionEnd() const;
  // After "case" in a record: the tag field and the fields of every variant.
  void ParseVariantPart(model::TPascalType* owner, int visibility);
  model::TAbsSubprog* ParseMemberHeading(model::TPascalType* owner, int kind, int visibility, bool class_member);
  // "procedure IFoo.Bar = MyBar;": the clause is kept until the class body ends,
  // when MyBar (of the class or an ancestor) is marked as implementing IFoo.Bar.
  // At a name followed by "<": the offset among the buffered tokens of the
  // ">" that closes its arguments when a "." follows it (IRunner<T>.Run), else -1.
  int QualifiedGenericNameEnd();
  void AddMethodResolution(const model::TPascalType* owner, int interface_name_id, bool is_function,
                           int own_name_id, int method_name_id);
  // A class method named like a method of an implemented interface implements it.
  void LinkInterfaceImplementation(const model::TPascalType* owner, model::TAbsSubprog* member);
  // The interfaces a class lists may be met by methods of its ancestors.
  void LinkInheritedImplementations(const model::TPascalType* type);
  void ResolveMethodResolutions(const model::TPascalType* type);
  void ParseProperty(model::TPascalType* owner, int visibility, bool class_member);
  void ParseParameterList(model::TAbsSubprog* sub, bool create);
  // The parameter list, result type and directives of a heading; with an
  // owner the directives are checked against the owner's kind.
  void ParseHeadingTail(model::TAbsSubprog* sub, bool is_function, bool create, bool& forward_or_external,
                        const model::TPascalType* owner = nullptr);
  // word: the directive's HeadingDirectiveNumber.
  void CheckMemberDirective(const model::TPascalType* owner, const model::TAbsSubprog* sub, int word);
  // Gives an override of an overloaded method the overload directive.
  void ImplyOverloadOfOverride(const model::TPascalType& owner, model::TAbsSubprog* sub);
  void ParseLocalDeclarationsAndBody(model::TAbsSubprog* sub, model::TCodeLocation heading);
  // Returns the number of parameters of the list.
  int SkipGenericList();
  // From "<" to its ">" (current at the end): the number of type parameters;
  // each parameter (the placeholder type of its name) is appended,
  // and to placeholders (when given) the placeholder of each position, and
  // to constraints a pair for each class or interface constraint of a name.
  int ParseGenericParams(std::vector<model::TAbsBaseElement*>& params,
                         std::vector<model::TPascalType*>* placeholders = nullptr,
                         std::vector<std::pair<model::TPascalType*, model::TPascalType*>>* constraints = nullptr);
  // A type name, dotted or with generic arguments; make_instance false (a
  // heritage list) keeps the generic itself.
  // Without make_instance a generic with arguments gives the generic itself,
  // and its arguments go to heritage_arguments when given.
  model::TPascalType* ReadTypeName(bool make_instance = true,
                                   std::vector<model::TPascalType*>* heritage_arguments = nullptr);
  // The ancestor named in type's heritage list, with the arguments written
  // after a generic ancestor's name: type sees the ancestor's members typed
  // by a parameter as those arguments.
  // From "(" of a procedural type's parameter list to its ")": the type names
  // the parameters are declared with are registered as references.
  void ReadProceduralParamTypes();
  void InheritGenericArguments(model::TPascalType* type, model::TPascalType* ancestor,
                               const std::vector<model::TPascalType*>& arguments);
  // A type named in a heritage list: an alias (TBase = TBaseTree, IRunner =
  // IntfU.IRunner, of another alias too) stands for the type it names.
  static model::TPascalType* HeritageTarget(model::TPascalType* named);
  // Makes the type named (through an alias too) type's ancestor.
  void LinkAncestor(model::TPascalType* type, model::TPascalType* named,
                    const std::vector<model::TPascalType*>& arguments);
  // "(" current: the one ancestor of an object or interface type.
  void ParseSingleAncestor(model::TPascalType* type);
  // Marks a class that carries run-time type information: declared under
  // {$M+}, or descended from one that does.
  void NoteTypeInfo(model::TPascalType* type);
  // From "<" to its ">" (current at the end): the types of the arguments
  // (nullptr for one not known; a nested generic TBox<TFoo> gives TBox<>)
  // and the list's text. With seen, a nested generic's instance is made and
  // seen gets it at that position (the other arguments as they are).
  // With in_declaration, a plain name that nothing declares stands for a
  // type of a unit not found, as in any other type declaration.
  void ReadGenericArguments(std::vector<model::TPascalType*>& arguments, std::string& text,
                            std::vector<model::TPascalType*>* seen = nullptr, bool in_declaration = false);
  // A generic name followed by its own argument list, read as one argument;
  // false (nothing read) when the name is no generic.
  bool ReadNestedGenericArgument(std::vector<model::TPascalType*>& arguments, std::string& text,
                                 std::vector<model::TPascalType*>* seen);
  // The run's instance of the generic of that name, made on first use.
  // arguments are by position (nullptr for one not known); seen, when given,
  // replaces them where the members' types are substituted.
  model::TPascalType* GenericInstance(model::TPascalType* generic, const std::string& name,
                                      const std::vector<model::TPascalType*>& arguments,
                                      const std::vector<model::TPascalType*>* seen = nullptr);
  // The type of a member found in through, as seen through it: a placeholder
  // of through's generic becomes its argument, and an instance whose
  // arguments involve such placeholders becomes the instance for the
  // substituted arguments (TList<T> through TBox<TFoo>: TList<TFoo>).
  model::TPascalType* TypeSeenThrough(model::TPascalType* through, model::TPascalType* type, int depth = 0);
  // The type of the value a call of the routine gives, reached through that type.
  model::TPascalType* CallResultType(model::TAbsSubprog* called, model::TPascalType* through);
  // What a call of a generic method with arguments sees: its placeholders as
  // the arguments, and, beyond them, what the type it was reached through sees.
  model::TPascalType* GenericCallScope(model::TAbsSubprog* method, model::TPascalType* through,
                                       const std::vector<model::TPascalType*>& arguments, const std::string& text);
  // "for X in C" at loc: registers the enumerator
  // calls the loop makes (GetEnumerator, MoveNext, Current) and gives the
  // type of the items it visits; nullptr when that cannot be told.
  model::TPascalType* ForInEnumeration(model::TCodeLocation loc, std::uint64_t in_serial);
  // The type of C in "for X in C" (in_serial: the "in"); nullptr when it
  // cannot be told or C names a type.
  model::TPascalType* ForInCollection(std::uint64_t in_serial);
  // The declared heading an implementation heading (current token after the
  // name) belongs to.
  model::TAbsSubprog* FindDeclaredRoutine(model::TPascalType* owner, int name_id, bool class_method);
  // The parameter list from the current "(" in one pass: hash, its tokens'
  // texts without default values in any letter case (headings are matched
  // on it: comparing hashes spares writing out every declared list), and
  // count, its parameter names. False when there is no list (count 0) or it
  // is too long to peek (count -1).
  bool ScanParameterList(std::uint64_t& hash, int& count);
  void NoteDeclaredRoutine(model::TPascalType* owner, model::TAbsSubprog* sub);
  void SkipToSemicolonAtDepth0();

  void FixArgumentReference(const model::TOverloadCallParam& argument, model::TPascalParameter* parameter);

  // Links sub after the latest earlier overload of its name that has no next one yet.
  void LinkOverloadChain(model::TAbsSubprog* sub);
  model::TOverloadCallsStack OverloadCalls;
  // What the parser knows of each open overloaded call, parallel to OverloadCalls:
  // the name as written and whether an expression uses the call's result.
  struct TOverloadCallNote {
    std::string text;
    bool result_used = false;
  };
  std::vector<TOverloadCallNote> OverloadCallNotes;
  // The top call's note when that call is of this routine (else nullptr).
  TOverloadCallNote* TopOverloadCallNote(const model::TAbsBaseElement* subprog);
  model::IRefRegistrator RefRegistrator;
  // Which reads of a body's locals a path reaches before a set.
  model::TDefiniteAssignment Flow;
  // Which nested block holds a body's uses of each managed local, and what
  // each try part may call.
  model::TBodyBlocks Blocks;
  void BeginFlowBody(model::TAbsSubprog* sub);
  void EndFlowBody();
  model::IObjectHandler ObjectHandler;
  model::TWithStack WithStack;
  source::IStringLocArray TypeNamesUsed = source::TStringLocArray::Create(true);
  // Forward classes of the type section being read, in the order given,
  // waiting for their full declarations; a count per name id spares the
  // scan for the many declarations that complete none.
  class TForwardTypes {
   public:
    void Add(model::TPascalType* type);
    void Clear();
    // The first waiting type of the name id and number of type parameters,
    // taken off the list; nullptr if none.
    model::TPascalType* Take(int name_id, int generic_count);

   private:
    std::vector<model::TPascalType*> types_;
    std::unordered_map<int, int> waiting_;  // name id -> entries in types_
  };
  TForwardTypes ForwardTypes;
  struct TMethodResolution {
    int own_name_id;
    bool is_function;
    model::TAbsBaseElement* interface_method;
  };
  std::vector<TMethodResolution> MethodResolutions;  // of the class body being parsed
  std::vector<model::TTryStructure*> PendingStack;  // the try statements being parsed
  model::TAbsBaseElement* InlineVariable = nullptr;
  bool IsReported = false;
  int WithExpressionCounter = 0;
  int WithExpressionsSeen = 0;  // of the with list that ended last
  // Whether every expression of the innermost with list opens a scope whose
  // members the run has all read: then a name it resolves outside them is
  // no member.
  bool WithScopesKnown() const;
  // The designator being parsed (a serial number; an index or argument has
  // its own), and the one that gives the current with expression its scope.
  std::uint64_t designator_serial_ = 0, current_designator_ = 0;
  std::uint64_t with_scope_designator_ = 0;
  int with_scope_counter_ = 0;
  model::TPascalType* LastCallResultType = nullptr;
  // The type a parenthesised expression ending at ")" was cast to with "as"
  // at its own level ("(Owner as TFoo)"), for a member named after it.
  model::TPascalType* LastParenCastType = nullptr;
  // The routine the last completed call calls: the chosen overload when the
  // arguments select one, nullptr when no overload takes them, else the
  // routine the name resolved to.
  model::TAbsSubprog* LastCalledSubprog = nullptr;
  // The token the last completed call ended at: a designator that ends
  // there too (the last argument) was part of the call, not beyond it.
  std::uint64_t LastCallEndSerial = 0;
  model::TPascalType* LastQualifierType = nullptr;  // the last type a designator qualified
  // The element the last designator resolved to and the type it was found
  // as a member of (a generic instance gives its members' types their arguments).
  model::TAbsBaseElement* LastDesignatorElement = nullptr;
  model::TAbsBaseElement* LastDesignatorObject = nullptr;  // its DesignatorState::object
  model::TPascalType* LastDesignatorThrough = nullptr;
  // The last designator's first and last token, where it starts in the
  // source, and whether it is plain: names joined by dots, no call, index,
  // dereference, generic arguments or "@".
  std::uint64_t LastDesignatorFirstSerial = 0, LastDesignatorEndSerial = 0;
  const char* LastDesignatorStart = nullptr;
  bool LastDesignatorPlain = false;
  // The FreeAndNil last named is the library's: not one the project declares
  // (SysUtils, read or not found).
  bool FreeAndNilFromLibrary = false;
  TKnownNames Known{};
  TInferredGenericNames& InferredGenerics;
  int nesting_ = 0;
  bool designator_assigned_ = false;  // the last designator read ":=" and its right side
  bool in_constant_value_ = false;     // inside a declared constant's or initialized variable's value
  // The serial of the "]" that closed a [weak] or [unsafe] attribute: the
  // declaration right after it holds interfaces without counting them.
  std::uint64_t weak_attribute_end_ = 0;
  // The expression nesting at which an attribute's class names stand
  // ([A, B(1)]), -1 outside attributes; names in their arguments are deeper.
  int attribute_level_ = -1;
  std::uint64_t attribute_name_serial_ = 0;  // the class name being read there, 0 when none
  // 1 + the index of the member use noted for a local object variable just
  // registered with a "." after it (0 when none): the next name is its member.
  std::size_t object_member_slot_ = 0;
  void NoteMemberThroughLocal(std::size_t slot, const model::TAbsBaseElement* member);
  // An object variable named alone as a whole assigned value or argument:
  // noted when the place it goes to has an interface type.
  void NoteInterfaceHandOver(model::TAbsBaseElement* object, TExpressionMode mode, model::TAbsSubprog* called,
                             int arg_index, model::TCodeLocation at);
  // The current token ends an assigned value: ";" or a word that ends the statement.
  bool AtValueEnd();
  // Declared right after a [weak] or [unsafe] attribute.
  bool AfterWeakAttribute() const { return weak_attribute_end_ != 0 && TokenSerial() == weak_attribute_end_ + 1; }
  model::TAbsBaseElement* label_name_ = nullptr;  // the last statement name read, when a label
  const char* statement_start_ = nullptr;  // where the statement being parsed starts in the source
  // What an argument that starts at the current token is: whether it is one
  // designator (X, X.Y, A[I], F(X), T(X)^, @X) or an expression of operands,
  // and whether a comparison at its own level makes it a Boolean.
  struct TArgumentShape {
    bool designator = true;
    bool comparison = false;
  };
  TArgumentShape ArgumentShapeAhead();
  // The kind that marks the variable of a call of Inc or Dec; none for other arguments.
  model::TCodeReferenceKinds IncDecKind(const DesignatorState& st) const;
  // Handed to the next designator, which takes it at once: it is an operand
  // of an argument's expression (of a comparison), not the argument itself.
  bool next_designator_operand_ = false;
  bool next_designator_in_comparison_ = false;
  // Expression feed (expressions.cpp).
  void ParseExpressionTokens(TExpressionMode mode, model::TAbsSubprog* called, model::TPascalType* target,
                             int arg_index);
  bool feed_armed_ = false;    // the next top-level expression is collected
  bool feed_ready_ = false;    // a collected expression waits for FinishExpressionFeed
  bool feed_spoiled_ = false;  // the expression holds statements (anonymous method, try)
  int feed_context_ = 0;
  model::TStructure* feed_structure_ = nullptr;
  model::TCodeLocation feed_location_;
  // Declared routine headings, for matching their implementations: one flat
  // list chained per (owner type, name id) in declaration order, with each
  // heading's parameter signature hash.
  struct TDeclaredRoutine {
    model::TAbsSubprog* sub;
    std::uint64_t signature;  // see ScanParameterList
    int next;                 // next heading of the same key, -1 at the end
    bool has_signature;
  };
  // A heading is implemented where it was declared: a method by its owner
  // type, any other routine in the same declarations (the module's, or those
  // of the routine it is nested in). So the key is the owner type, else the
  // enclosing routine, with the name: a nested routine never takes the
  // heading of an outer one, and a chain of nested namesakes costs what
  // distinct names cost.
  using TRoutineKey = std::pair<const void*, int>;
  TRoutineKey DeclaredRoutineKey(const model::TPascalType* owner, int name_id) const;
  struct TRoutineKeyHash {
    std::size_t operator()(const TRoutineKey& key) const {
      return std::hash<const void*>()(key.first) * 31u + static_cast<std::size_t>(key.second);
    }
  };
  std::vector<TDeclaredRoutine> declared_routines_;
  // The names of the parameter and field groups being read, innermost last
  // (a group's type can hold a record or a procedural type with groups of
  // its own): one list for the whole parse instead of one per group.
  struct TParamName {
    std::string_view text;  // a view into the module's text
    model::TCodeLocation location;
    int id;
  };
  std::vector<TParamName> param_names_;
  // The parts of a routine heading's dotted name (TOwner<T>.Method), reused
  // by every heading: read and done with before the routine's body.
  struct TNamePart {
    std::string_view text;  // a view into the module's text
    bool generic;  // a generic list follows: the part is named with "<>"
    int id;        // the token's id, -1 when it had none
    int arity;     // the number of parameters of that list
  };
  std::vector<TNamePart> routine_name_parts_;
  // DeclaredRoutineKey -> first and last heading in declared_routines_.
  std::unordered_map<TRoutineKey, std::pair<int, int>, TRoutineKeyHash> declared_routine_chains_;
  model::TPascalType* last_declared_type_ = nullptr;  // by the last type declaration
  // Pointer types whose target name was not found yet, by the name's id.
  std::unordered_map<int, std::vector<model::TPascalType*>> pointer_forwards_;
  // Scopes of calls of generic methods with arguments (Make<TFoo>), by method,
  // outer scope and argument text: one per distinct call form.
  std::unordered_map<std::string, model::TPascalType*> generic_call_scopes_;
};

}  // namespace parser
