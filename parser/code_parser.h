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
// statements.cpp, case_and_calls.cpp, small_constructs.cpp and
// declarations.cpp (constants, types, class bodies and subprograms in the
// simplified form the declaration parser will replace).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/code_structures.h"
#include "model/object_handler.h"
#include "model/ref_registrator.h"
#include "model/with_stack.h"
#include "source/string_loc_array.h"
#include "parser/base_code_parser.h"

namespace parser {

// Interned ids of the names the grammar recognises by identity.
struct TKnownNames {
  int exit_id, free_id, release_id, e_id, freeandnil_id, create_id, system_id, result_id, true_id, false_id,
      unassigned_id, inc_id, dec_id, external_id, absolute_id;
  void Intern();
};

class TCodeParser : public TBaseCodeParser, public source::IModuleParser {
 public:
  // Deepest nesting of statements, expressions and designators accepted.
  static constexpr int kMaxNesting = 400;

  TCodeParser(TParserRunSettings& run, source::TSourceModule& module);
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
  model::TPascalType* TakeForwardType(int name_id);
  model::TPascalType* FindOrCreateType(int type_kind, std::string_view name);
  void AddDirective(model::TAbsBaseElement* element, int directive);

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
  // Mode 0 whole expression, 1 argument or parenthesised operand, 2 index.
  void ParseExpression(int mode, model::TAbsSubprog* called, model::TPascalType* target, int arg_index);

  // --- statements ---
  bool ParseStatement();
  void ParseForStatement();
  void ParseIfStatement();
  void ParseRepeatStatement();
  void ParseWhileStatement();
  void ParseTryStatement();
  void ParseGoto();
  void ParseExceptionHandler();
  void ParseCaseStatement();
  void ParseCallArguments(model::TAbsSubprog* called);
  void HandleFreeCall(model::TAbsBaseElement* element);

  // --- small constructs ---
  bool Matches(std::string_view name, std::string_view name_without_system, std::string_view short_name,
               std::string_view qualified_name) const;
  int GetModuleIndexByName(std::string_view name) const;
  void SkipAsmBlock();
  void ParseAsmBody(model::TAbsSubprog* subprog, model::TCodeLocation heading);
  void ParseAttribute();
  void ParseArgumentList(model::TAbsSubprog* called);
  void ParseAbsoluteClause();
  void NoteBooleanComparison();

  // --- declarations (simplified form) ---
  void ParseConstSection(bool resource_strings);
  void ParseTypeSection();
  // Returns the type; the current token is the first one after it, unread
  // by the caller (advance flag cleared).
  model::TPascalType* ParseTypeDefinition(model::TPascalType* declared, bool in_type_section);
  void ParseSubprogram(int kind, bool class_method);
  void ParseExportsClause();

  // Read access for tests.
  model::TCodeStructures& Structures() { return *Run.structures; }
  model::TRefRegistrator& Registrator() { return *RefRegistrator; }
  model::TAbsBaseElement* GetInlineVariable() const { return InlineVariable; }
  // Every type name looked up through FindOrCreateType, with its location.
  const source::IStringLocArray& GetTypeNamesUsed() const { return TypeNamesUsed; }

 private:
  struct DesignatorState;
  class NestGuard;

  // Shared pieces of the routines above.
  void ResetContextForPass();
  bool IsReportedLocation(model::TCodeLocation location) const;
  void ParseStatementList();
  model::TModuleBlock* StartModuleBlock(int block_kind);
  void ParseModuleBlockStatements(bool allow_empty_note);
  model::TAbsBaseElement* RegOcc(DesignatorState& st, bool as_target, int generic_arg_count);
  void RegisterResolved(DesignatorState& st, model::TAbsBaseElement* e, bool as_target);
  void ResolveUnitPrefix(DesignatorState& st);
  void PushElementScope(DesignatorState& st, model::TAbsBaseElement* e);
  bool MatchesInList(const foundation::TAutoStringList& list, std::string_view name,
                     std::string_view without_system, int& index) const;
  void ParseNamePath(model::TPascalType*& qualifier, bool is_exit);
  bool ParseCaseLabels(model::TCaseStructure* structure);
  void AnonymousMethod(bool is_function);
  void CheckRedundantInit(bool empty_literal, std::string_view literal);
  std::int32_t RealLine(std::int32_t line) const;

  // Declarations (simplified form).
  void ParseConstDeclaration();
  void ParseConstantValue();
  void ParseTypeDeclaration();
  void ParseStructuredBody(model::TPascalType* type, int type_kind);
  void ParseFieldGroup(model::TPascalType* owner, int visibility, bool class_member);
  model::TAbsSubprog* ParseMemberHeading(model::TPascalType* owner, int kind, int visibility, bool class_member);
  void ParseProperty(model::TPascalType* owner, int visibility, bool class_member);
  void ParseParameterList(model::TAbsSubprog* sub, bool create);
  void ParseHeadingTail(model::TAbsSubprog* sub, bool is_function, bool create, bool& forward_or_external);
  void ParseLocalDeclarationsAndBody(model::TAbsSubprog* sub, model::TCodeLocation heading);
  void SkipGenericList();
  // From "<" to its ">" (current at the end): the number of type parameters.
  int SkipGenericParams();
  model::TPascalType* ReadTypeName();
  model::TAbsSubprog* FindDeclaredRoutine(model::TPascalType* owner, int name_id, int param_count);
  void NoteDeclaredRoutine(model::TPascalType* owner, model::TAbsSubprog* sub);
  int CountParameters();
  void SkipToSemicolonAtDepth0();

  model::IRefRegistrator RefRegistrator;
  model::IObjectHandler ObjectHandler;
  model::TWithStack WithStack;
  source::IStringLocArray TypeNamesUsed = source::TStringLocArray::Create(true);
  std::vector<model::TPascalType*> ForwardTypes;
  std::vector<model::TTryStructure*> PendingStack;  // the try statements being parsed
  model::TAbsBaseElement* InlineVariable = nullptr;
  bool IsReported = false;
  int WithExpressionCounter = 0;
  model::TPascalType* LastCallResultType = nullptr;
  model::TPascalType* LastQualifierType = nullptr;  // the last type a designator qualified
  TKnownNames Known{};
  int nesting_ = 0;
  bool designator_assigned_ = false;  // the last designator read ":=" and its right side
  // Declared routine headings by (owner type, name id), for matching their
  // implementations.
  std::map<std::pair<const model::TPascalType*, int>, std::vector<model::TAbsSubprog*>> declared_routines_;
};

}  // namespace parser
