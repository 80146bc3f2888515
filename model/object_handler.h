// Makes the elements of one module's declarations: takes each from its
// pool, enters it in the run's element list, in the source-object index
// (through the registrator) and, as the declaration asks, in the context
// (locals or the symbol finder) and in the module's declarations.
#pragma once

#include <memory>
#include <string_view>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/parser_context.h"
#include "model/ref_registrator.h"
#include "model/symbol_finder.h"

namespace model {

// The element class AddMember makes.
enum class TMemberKind : std::uint8_t {
  kType,
  kMethodFunction,
  kMethodProcedure,
  kField,
  kConstructor,
  kDestructor,
  kOperator,
  kProperty,
  kConstant,
};

class TObjectHandler {
 public:
  TObjectHandler(TParserContext& context, TModule* module, TRefRegistrator* registrator,
                 const TIdentifierLists& lists);

  // A member of owner (owner link set, so it enters the owner's dictionaries).
  // name_id, here and below, is InternLower(name) when the caller has it, or -1.
  TAbsBaseElement* AddMember(TMemberKind kind, TPascalType* owner, std::string_view name, int scope,
                             TCodeLocation location, int visibility, bool class_member, int name_id = -1);
  // A field of the context's current class.
  TPascalField* AddField(TCodeLocation location, std::string_view name, bool class_member, int visibility);
  // Routines of the context's scope; outside Local also the module's interface declarations.
  TPascalFunction* AddFunction(std::string_view name, TCodeLocation location, int name_id = -1);
  TPascalProcedure* AddProcedure(std::string_view name, TCodeLocation location, int name_id = -1);
  // Named by the context's identifier text; declared in the context.
  TPascalLabel* AddLabel(TCodeLocation location);
  TModule* AddModule(std::string_view name, TCodeLocation location, int kind);
  // Named by the context's identifier text; joins the current subprogram's
  // parameters and the run's parameter list; declared in the top frame.
  TPascalParameter* AddParameter(TCodeLocation location, int param_kind);
  TPascalType* AddType(std::string_view name, TCodeLocation location, int type_kind = Code(TPasTypeKind::kSimple),
                       int name_id = -1);
  TPascalVariable* AddVariable(TCodeLocation location);
  // in_scope false: reached through its owner's name only (the value of a
  // scoped enumerated type), not declared in the context or the module.
  TPascalConstant* AddConstant(std::string_view name, TCodeLocation location, int type_kind, int name_id = -1,
                               bool in_scope = true);

 private:
  // Run list, source index, context and module declarations.
  void Declare(TAbsBaseElement* e, TCodeLocation location, bool to_context);

  TParserContext& context_;
  TModule* module_;
  TRefRegistrator* registrator_;
  TIdentifierLists lists_;
};
using IObjectHandler = std::shared_ptr<TObjectHandler>;

}  // namespace model
