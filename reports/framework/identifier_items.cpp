#include "reports/framework/identifier_items.h"

#include <charconv>
#include <vector>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/element_codes.h"
#include "model/run_queries.h"
#include "reports/framework/code_report.h"

namespace reports::framework {

using model::TElementClass;

namespace {

std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The line shown for an element: a subprogram's (or its parameter's)
// implementation line when asked for, else the declaration line.
source::TCodeLocation ShownLocation(const model::TAbsElement* element, bool show_impl_line) {
  const source::TCodeLocation declared = element->GetLocation();
  if (!show_impl_line) return declared;
  const model::TAbsSubprog* subprog = model::AsSubprog(element);
  if (!subprog && element->GetClass() == TElementClass::kParameter) {
    if (const model::TAbsBaseElement* owner = model::AsBase(element)->GetEnclosing())
      subprog = model::AsSubprog(owner);
  }
  if (!subprog || !subprog->IsImplemented() || subprog->GetImplementationLine() < 0) return declared;
  return source::MakeLocation(declared.Module, subprog->GetImplementationLine());
}

bool IsClassOrObjectType(const model::TAbsBaseElement* element) {
  const model::TPascalType* type = model::AsType(element);
  return type && (type->GetTypeKind() == Code(model::TPasTypeKind::kClass) ||
                  type->GetTypeKind() == Code(model::TPasTypeKind::kObject));
}

// A type's owner link is its ancestor, not what holds it: a location
// never names the ancestors of an interface or any other type.
const model::TAbsBaseElement* NextLink(const model::TAbsBaseElement* element) {
  if (element->GetEnclosing()) return element->GetEnclosing();
  return element->IsType() ? nullptr : element->GetOwnerLink();
}

}  // namespace

std::string TLocationSource::LineFileNameOf(source::TCodeLocation location) const {
  if (location.Module == source::kSystemModule) return "System";
  std::string file = foundation::ExtractFileName(LineSourceNameOf(location));
  if (foundation::EndsText(".pas", file)) file.resize(file.size() - 4);
  return file;
}

namespace {
// The name of a declared type; an anonymous one (array[0..3] of Char)
// shows its kind.
std::string TypeText(const model::TPascalType* type, int kind) {
  std::string name = type ? type->GetName() : std::string();
  if (name.empty() || name[0] == '@') return std::string(model::TypeKindText(type ? type->GetTypeKind() : kind));
  return name;  // moved, not copied as a conditional's operand would be
}
}  // namespace

std::string GetIdentifierText(const model::TAbsElement* element) {
  if (element->GetClass() == TElementClass::kModuleBlock) return element->GetFullName();
  std::string text = element->GetName();
  switch (element->GetClass()) {
    case TElementClass::kFieldInstance:
      text += " (";
      text += element->GetFullName();
      text += ')';
      return text;
    case TElementClass::kType: {
      const auto* type = model::AsType(element);
      const model::TPascalType* declared_as = type->GetTypeElement();
      if (type->GetTypeKind() != Code(model::TPasTypeKind::kUntyped)) {
        text += " = ";
        if (declared_as)
          text += TypeText(declared_as, type->GetTypeKind());
        else
          text += model::TypeKindText(type->GetTypeKind());
      } else if (declared_as) {
        text += " = ";
        text += TypeText(declared_as, type->GetTypeKind());
      }
      return text;
    }
    case TElementClass::kConstant: {
      const auto* constant = model::AsPascalVariable(element);
      if (const model::TPascalType* type = constant->GetTypeElement()) {
        text += " : ";
        text += TypeText(type, constant->GetTypeKind());
      } else if (constant->GetTypeKind() != Code(model::TPasTypeKind::kSimple)) {
        text += " : ";
        text += model::TypeKindText(constant->GetTypeKind());
      }
      return text;
    }
    default:
      if (const auto* variable = model::AsPascalVariable(element)) {
        text += " : ";
        text += TypeText(variable->GetTypeElement(), variable->GetTypeKind());
      }
      return text;
  }
}

std::string GetLocationText(const model::TAbsElement* element, bool with_line, bool show_impl_line,
                            const TLocationSource& locations) {
  if (element->IsPredefined()) return "[System]";
  std::string text = locations.ModuleNameOf(element->GetLocation());
  const model::TAbsBaseElement* base = model::AsBase(element);
  if (base && !IsClassOrObjectType(base)) {
    // Innermost first; the names are taken once, outermost first. Chains
    // are short: a few links stay off the heap.
    constexpr std::size_t kInline = 8;
    const model::TAbsBaseElement* inline_links[kInline];
    std::vector<const model::TAbsBaseElement*> more;
    std::size_t count = 0;
    for (const model::TAbsBaseElement* link = NextLink(base); link; link = NextLink(link)) {
      // The declaring unit is already the location's first part.
      if (link->GetClass() == TElementClass::kModule) break;
      if (count < kInline) inline_links[count] = link;
      else more.push_back(link);
      ++count;
      if (link->IsType()) break;
    }
    for (std::size_t i = count; i-- > 0;) {
      text += '\\';
      text += (i < kInline ? inline_links[i] : more[i - kInline])->GetName();
    }
  }
  if (with_line) {
    char digits[16];
    const int line = locations.RealLineOf(ShownLocation(element, show_impl_line));
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    text += " (";
    text.append(digits, end);
    text += ')';
  }
  if (!text.empty() && text[0] == '\\') text.erase(0, 1);
  // As Trim, without a second string.
  std::size_t last = text.size();
  while (last > 0 && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  text.resize(last);
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  text.erase(0, first);
  return text;
}

std::string MakeSortKey(const model::TAbsElement* element, int sort_mode,
                        const TLocationSource& locations) {
  if (element->GetClass() == TElementClass::kModuleBlock)
    return "___" + locations.ModuleNameOf(element->GetLocation());
  return MakeSortKey(element, element->GetName(), sort_mode, locations);
}

std::string MakeSortKey(const model::TAbsElement* element, std::string_view name, int sort_mode,
                        const TLocationSource& locations) {
  const std::string module = locations.ModuleNameOf(element->GetLocation());
  if (element->GetClass() == TElementClass::kModuleBlock) return "___" + module;
  return MakeSortKeyFromParts(sort_mode, name, module, model::KindStr(element));
}

void MakeSortKeyInto(std::string& key, const model::TAbsElement* element, std::string_view name, int sort_mode,
                     const TLocationSource& locations) {
  const std::string module = locations.ModuleNameOf(element->GetLocation());
  key.clear();
  if (element->GetClass() == TElementClass::kModuleBlock) {
    key += "___";
    key += module;
    return;
  }
  AppendSortKeyFromParts(key, sort_mode, name, module, model::KindStr(element));
}

TIdRec IdentifierTexts(const model::TAbsElement* element, bool show_impl_line,
                       const TLocationSource& locations) {
  TIdRec rec;
  rec.Name = GetIdentifierText(element);
  rec.Kind = PadTo(model::KindStr(element), 24);
  if (element->GetClass() != TElementClass::kModule)
    rec.Location = PadTo(GetLocationText(element, true, show_impl_line, locations), 20);
  return rec;
}

}  // namespace reports::framework
