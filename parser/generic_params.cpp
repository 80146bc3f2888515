// Generic parameter and argument lists.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Velmora.StringTable.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/text_util.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/declaration_words.h"
#include "parser/parser_text.h"
#include "predefined/PPreDef.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;
using model::TMemberKind;

void TCodeParser::SkipGenericList() {
  int depth = 0;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return;
    } else if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
      bool member = false;
      if (model::TPascalType* t = model::AsType(Finder().FindSymbol(TokenId(), member)))
        RefRegistrator->RegisterTypeReference(GetCurrentLocation(), t);
    }
    NextToken();
  }
}

void TCodeParser::ReadGenericArguments(std::vector<model::TPascalType*>& arguments, std::string& text) {
  int depth = 0;
  text.clear();
  while (!Is(TLexKind::kEof)) {
    text += Text();
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return;
    } else if (Is(TLexKind::kIdentifier) && IsKw(kw::kString)) {
      if (depth == 1)
        arguments.push_back(predefined::BuiltInType(GetCompilerTarget() >= 15 ? predefined::BuiltInSlot::kBuiltInUnicodeString
                                                                              : predefined::BuiltInSlot::kBuiltInAnsiString));
    } else if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
      bool member = false;
      model::TPascalType* t = model::AsType(Finder().FindSymbol(TokenId(), member));
      if (t) RefRegistrator->RegisterTypeReference(GetCurrentLocation(), t);
      if (depth == 1 && !PeekIs(TLexKind::kDot)) arguments.push_back(t);
    }
    NextToken();
  }
}

model::TPascalType* TCodeParser::GenericInstance(model::TPascalType* generic, const std::string& name,
                                                 const std::vector<model::TPascalType*>& arguments) {
  // One instance per distinct argument list in the run, found by its name.
  const int id = model::InternLower(name);
  if (model::TPascalType* found = Finder().FindGenericInstance(generic, id)) return found;
  model::TPascalType* instance =
      model::CreateTypeFromPool(name, GetCurrentLocation(), Context.GetScope(), generic->GetTypeKind());
  // The generic's ancestor and members, as they stand now.
  if (model::TPascalType* ancestor = generic->GetAncestor()) instance->SetOwnerLink(ancestor);
  model::TMembersDictionary& members = instance->MembersForUpdate();
  auto put = [&members](int id, model::TAbsBaseElement* member) { members.Put(id, member); };
  if (const model::TMembersDictionary* own = generic->GetMembers()) own->ForEach(put);
  if (const model::TMembersDictionary* own = generic->GetClassMembers()) own->ForEach(put);
  for (model::TPascalType* a : arguments)
    if (a) instance->AddTypeArgument(a);
  Run.lists.Types().Add(instance);
  Finder().AddGenericInstance(generic, instance);
  return instance;
}

int TCodeParser::ParseGenericParams(std::vector<model::TAbsBaseElement*>& params) {
  if (GetCompilerTarget() < 14) SyntaxError(5);
  int count = 0;
  bool constraint = false;  // after ":" up to the next ";"
  NextToken();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(121);
    if (Is(TLexKind::kGreater)) return count;
    if (Is(TLexKind::kIdentifier)) {
      if (!IsKeywordWord()) {
        if (!constraint) {
          // A parameter is a placeholder type of its name.
          ++count;
          params.push_back(FindOrCreateType(0, Text()));
          NextToken();
          continue;
        }
        // A class or interface constraint stands for the parameter.
        model::TPascalType* c = ReadTypeName(false);
        if (c && !params.empty()) params.back() = c;
        continue;
      }
      if (!constraint) ++count;  // a reserved word as a name still counts
    } else if (Is(TLexKind::kColon)) {
      constraint = true;
    } else if (Is(TLexKind::kSemicolon)) {
      constraint = false;
    } else if (Is(TLexKind::kLess)) {
      std::vector<model::TPascalType*> ignored;
      std::string text;
      ReadGenericArguments(ignored, text);
    } else if (!Is(TLexKind::kComma) && !Is(TLexKind::kSlash) && !Is(TLexKind::kStar) && !Is(TLexKind::kPlus) &&
               !Is(TLexKind::kMinus)) {
      SyntaxError(120);
    }
    NextToken();
  }
}


}  // namespace parser
