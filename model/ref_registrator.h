// Records the references of one module's code: one reference per resolved
// name on the element it names, with its kinds (read 22, set 24, argument
// kinds by the formal parameter), and notes the element's unit as used.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/definite_assignment.h"
#include "model/overload_calls.h"
#include "model/parser_context.h"
#include "model/source_objects.h"

namespace model {

// The uses entries of the module being parsed, by the module index each
// entry resolved to (-1 unresolved), and their use status (source::TUsesStatus
// codes).
struct TModuleUsage {
  std::vector<int> InterfaceUnits;
  std::vector<int> ImplementationUnits;
  std::vector<int> InterfaceUsage;       // parallel to InterfaceUnits
  std::vector<int> ImplementationUsage;  // parallel to ImplementationUnits
};

// A Windows API routine that fills a caller's buffer: the 0-based index of
// the buffer argument and of its size argument (-1 when none).
struct TBufferFunc {
  std::string_view Name;
  int BufferArg;
  int SizeArg;
};
// The routines that take buffers, looked up ignoring letter case and an
// "A" or "W" suffix; nullptr when the name is none of them.
const TBufferFunc* FindBufferFunc(std::string_view name);
const std::vector<TBufferFunc>& InitializeBufferFuncs();

// Reference kind for an argument of a parameter kind: value 32, const 6,
// var 33, out 20 (with their untyped forms), else 31.
int ParamTypeToKind(int param_kind);
// Makes read 22 / set 24 agree with the parameter kind: var reads and sets,
// out only sets, value and const only read.
TCodeReferenceKinds CheckComplementKind(TCodeReferenceKinds kinds, int param_kind);

class TRefRegistrator {
 public:
  // usage, structures, overload_calls and source_objects may be null.
  TRefRegistrator(TParserContext& context, TModuleUsage* usage, TCodeStructures* structures, bool reported,
                  int module_index, TOverloadCallsStack* overload_calls, TAllSourceObjects* source_objects);

  void SetModuleIndex(int module_index) { module_index_ = module_index; }
  void SetReported(bool reported) { reported_ = reported; }
  // Told of every reference, for the bodies it is following; may be null.
  void SetFlow(TDefiniteAssignment* flow) { flow_ = flow; }

  // Kind 22 (and 5 when the current element's type is a class reference); an
  // overloaded routine is deferred on the overload-call stack instead and
  // gets no reference yet. Returns the reference index, -1 when deferred.
  int RegisterRead(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds,
                   const TAbsBaseElement* current_element, std::string_view text);
  // Kind 24 on the element, or on a function's result variable.
  int RegisterWrite(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds,
                    std::string_view text);
  // An actual argument: its kind follows the formal parameter (var 33, out
  // 20, const 6, value 32, a Windows API output buffer 20, none 31), with
  // the kinds given besides (Inc's and Dec's variable).
  int RegisterArgument(TCodeLocation location, TAbsBaseElement* element, int arg_index, std::string_view text,
                       const TPascalParameter* parameter, TCodeReferenceKinds extra = {});
  // A use the code makes without naming the element (the enumerator calls
  // of "for X in C"): a read that opens no overloaded call and notes no
  // letter case.
  int RegisterImplicitRead(TCodeLocation location, TAbsBaseElement* element);
  // A reference to a type (a type name in a declaration or cast).
  int RegisterTypeReference(TCodeLocation location, TPascalType* type);
  void RegisterImplementation(TCodeLocation location, TAbsSubprog* subprog);
  void RegisterDeclaration(TCodeLocation location, TAbsBaseElement* element);
  void NoteDeclaration(TAbsBaseElement* element, TCodeLocation location);
  // Marks the uses entry of that module: 1 from the interface, 2 from the
  // implementation part.
  void NoteModuleUse(int module_index) {
    // Most references name the module's own declarations or System's.
    if (usage_ && module_index >= 0 && module_index != module_index_) MarkModuleUse(module_index);
  }

 private:
  int Add(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds, std::string_view text);
  void NoteRepublishedUse(const TPascalProperty* property, TCodeLocation location, TCodeReferenceKinds kinds);
  // Inline: one test per reference.
  [[gnu::always_inline]] void NoteLetterCase(TCodeLocation location, TAbsBaseElement* element,
                                             std::string_view text) {
    if (structures_ && reported_ && !text.empty() && !element->IsPredefined() && element->IsOtherCaseOf(text))
      NoteOtherCase(location, element, text);
  }
  // Records a use written in other letter case than the declaration.
  void NoteOtherCase(TCodeLocation location, TAbsBaseElement* element, std::string_view text);
  void MarkModuleUse(int module_index);
  // FindBufferFunc of the routine's name, looked up once per name id.
  const TBufferFunc* BufferFuncOf(int name_id);

  TParserContext& context_;
  TModuleUsage* usage_;
  TCodeStructures* structures_;
  bool reported_;
  int module_index_;
  TOverloadCallsStack* overload_calls_;
  TAllSourceObjects* source_objects_;
  std::unordered_map<int, const TBufferFunc*> buffer_funcs_;
  TDefiniteAssignment* flow_ = nullptr;
};
using IRefRegistrator = std::shared_ptr<TRefRegistrator>;

}  // namespace model
