/*
 * Turns model elements into the texts reports show and sort by: a name with its type, a path to
 * the place of declaration, and a sort key. The append forms write at the end of a string the
 * caller owns and leave what is already there alone, while the forms returning a string wrap them.
 * The size functions predict the length of the identifier text without building it, so each branch
 * in them has to change together with its counterpart in the append code. Module and line names
 * come from the location source passed in, so the same element can read differently with another
 * source.
 */
#include "reports/framework/identifier_items.h"

#include <charconv>
#include <vector>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/element_codes.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "reports/framework/code_report.h"

namespace reports::framework {

using model::TElementClass;

namespace {

std::string PadTo(std::string text, std::size_t width) {
  // Text longer than the width is kept whole, never cut, so a long value pushes the column out.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The line shown for an element: a subprogram's (or its parameter's)
// implementation line when asked for, else the declaration line.
source::TCodeLocation ShownLocation(const model::TAbsElement* element, bool show_impl_line) {
  const source::TCodeLocation declared = element->GetLocation();
  if (!show_impl_line) return declared;
  const model::TAbsSubprog* subprog = model::AsSubprog(element);
  // A parameter has no implementation line of its own and borrows that of the routine enclosing
  // it.
  if (!subprog && element->GetClass() == TElementClass::kParameter) {
    if (const model::TAbsBaseElement* owner = model::AsBase(element)->GetEnclosing())
      subprog = model::AsSubprog(owner);
  }
  if (!subprog || !subprog->IsImplemented() || subprog->GetImplementationLine() < 0) return declared;
  // The implementation line is paired with the module of the declaration. A routine without an
  // implementation, or with a negative line, has already fallen back to its declared place.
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
  // Only the ".pas" ending is dropped: "Unit1.pas" gives "Unit1", while a file with another
  // extension keeps it and can be told apart from the unit.
  if (foundation::EndsText(".pas", file)) file.resize(file.size() - 4);
  return file;
}

namespace {
// Appends the name of a declared type; an anonymous one (array[0..3] of
// Char) shows its kind.
void AppendTypeText(std::string& out, const model::TPascalType* type, int kind) {
  // start marks where the caller's text ends. If the type adds nothing, or a name beginning with
  // '@', the string is cut back to start and the kind is written instead. The size is tested
  // first, so out[start] is read only when it exists. A null type falls back to the kind passed
  // in.
  const std::size_t start = out.size();
  if (type) type->AppendNameTo(out);
  if (out.size() == start || out[start] == '@') {
    out.resize(start);
    out += model::TypeKindText(type ? type->GetTypeKind() : kind);
  }
}
}  // namespace

namespace {
bool PlainName(const model::TAbsElement* element) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  // An element that is not a base element cannot have generic parameters and counts as plain.
  return !base || base->GetGenericParamElementCount() == 0;
}

// The size of element's name: without generic parameter names the name is
// its id's text in another letter case, of the same size.
std::size_t NameSize(const model::TAbsElement* element, std::string& scratch) {
  // A plain name is measured from the stored id text, with no string built. Otherwise the name is
  // written into scratch, whose old content is lost; the buffer is there to be reused over many
  // calls.
  if (PlainName(element)) return model::TextOfId(element->GetNameId()).size();
  scratch.clear();
  element->AppendNameTo(scratch);
  return scratch.size();
}

// "TInnerAlias = TOuter.TInner": an alias of a type declared in another
// type's body shows the target as it is named outside that body, so that
// "PNode = THelper<K,V>.PNode" is not taken for an alias of itself.
void AppendAliasQualifier(std::string& out, const model::TPascalType* type, const model::TPascalType* target) {
  // Adds nothing unless the alias names the target directly. The outer types are gathered from the
  // inside out and written in reverse: for a target inside TInner inside TOuter the result is
  // "TOuter.TInner.". The limit of 16 and the test against the target end the walk even if the
  // chain runs in a circle.
  if (!target || type->GetNamedType() != target) return;
  std::vector<const model::TPascalType*> outers;
  for (const model::TPascalType* o = target->GetOuterType(); o && o != target && outers.size() < 16;
       o = o->GetOuterType())
    outers.push_back(o);
  for (auto it = outers.rbegin(); it != outers.rend(); ++it) {
    (*it)->AppendNameTo(out);
    out += '.';
  }
}

std::size_t AliasQualifierSize(const model::TPascalType* type, const model::TPascalType* target,
                               std::string& scratch) {
  // A target without an outer type has no qualifier, so the common case returns before anything is
  // built.
  if (!target || !target->GetOuterType() || type->GetNamedType() != target) return 0;
  scratch.clear();
  AppendAliasQualifier(scratch, type, target);
  return scratch.size();
}

// The size of what AppendTypeText appends.
std::size_t TypeTextSize(const model::TPascalType* type, int kind, std::string& scratch) {
  if (type) {
    // A plain name starts with its id's text's first character, letter case aside.
    if (PlainName(type)) {
      const std::string& stored = model::TextOfId(type->GetNameId());
      if (!stored.empty() && stored[0] != '@') return stored.size();
    } else {
      scratch.clear();
      type->AppendNameTo(scratch);
      if (!scratch.empty() && scratch[0] != '@') return scratch.size();
    }
  }
  return model::TypeKindText(type ? type->GetTypeKind() : kind).size();
}
}  // namespace

// Must equal the number of characters AppendIdentifierText adds for the same element. For a
// variable "Count : Integer" that is 5 + 3 + 7 = 15. The 3 is the separator, " = " or " : ", or
// the " (" and ")" around a field instance's full name. scratch is overwritten on the way and
// holds nothing useful afterwards.
std::size_t IdentifierTextSize(const model::TAbsElement* element, std::string& scratch) {
  if (element->GetClass() == TElementClass::kModuleBlock) return element->GetFullName().size();
  const std::size_t name = NameSize(element, scratch);
  switch (element->GetClass()) {
    case TElementClass::kFieldInstance: return name + 3 + element->GetFullName().size();
    case TElementClass::kType: {
      const auto* type = model::AsType(element);
      const model::TPascalType* declared_as = type->GetTypeElement();
      const std::size_t qualifier = AliasQualifierSize(type, declared_as, scratch);
      // A type of known kind has a right-hand side even when no declared type is linked, as the
      // kind text stands in for it. An untyped one gets it only through a declared type, else the
      // name stands alone.
      if (type->GetTypeKind() != Code(model::TPasTypeKind::kUntyped))
        return name + 3 + qualifier +
               (declared_as ? TypeTextSize(declared_as, type->GetTypeKind(), scratch)
                            : model::TypeKindText(type->GetTypeKind()).size());
      if (declared_as) return name + 3 + qualifier + TypeTextSize(declared_as, type->GetTypeKind(), scratch);
      return name;
    }
    case TElementClass::kConstant: {
      const auto* constant = model::AsPascalVariable(element);
      if (const model::TPascalType* type = constant->GetTypeElement())
        return name + 3 + TypeTextSize(type, constant->GetTypeKind(), scratch);
      // An untyped constant of simple kind shows just its name, since the kind would tell the
      // reader nothing more.
      if (constant->GetTypeKind() != Code(model::TPasTypeKind::kSimple))
        return name + 3 + model::TypeKindText(constant->GetTypeKind()).size();
      return name;
    }
    default:
      if (const auto* variable = model::AsPascalVariable(element))
        return name + 3 + TypeTextSize(variable->GetTypeElement(), variable->GetTypeKind(), scratch);
      return name;
  }
}

std::string GetIdentifierText(const model::TAbsElement* element) {
  std::string text;
  AppendIdentifierText(text, element);
  return text;
}

void AppendIdentifierText(std::string& text, const model::TAbsElement* element) {
  // A module block is shown by its full name alone, with no type part, so it leaves before the
  // name is appended.
  if (element->GetClass() == TElementClass::kModuleBlock) {
    text += element->GetFullName();
    return;
  }
  element->AppendNameTo(text);
  switch (element->GetClass()) {
    case TElementClass::kFieldInstance:
      text += " (";
      text += element->GetFullName();
      text += ')';
      return;
    case TElementClass::kType: {
      const auto* type = model::AsType(element);
      const model::TPascalType* declared_as = type->GetTypeElement();
      if (type->GetTypeKind() != Code(model::TPasTypeKind::kUntyped)) {
        text += " = ";
        AppendAliasQualifier(text, type, declared_as);
        if (declared_as)
          AppendTypeText(text, declared_as, type->GetTypeKind());
        else
          text += model::TypeKindText(type->GetTypeKind());
      } else if (declared_as) {
        text += " = ";
        AppendAliasQualifier(text, type, declared_as);
        AppendTypeText(text, declared_as, type->GetTypeKind());
      }
      return;
    }
    case TElementClass::kConstant: {
      const auto* constant = model::AsPascalVariable(element);
      if (const model::TPascalType* type = constant->GetTypeElement()) {
        text += " : ";
        AppendTypeText(text, type, constant->GetTypeKind());
      } else if (constant->GetTypeKind() != Code(model::TPasTypeKind::kSimple)) {
        text += " : ";
        text += model::TypeKindText(constant->GetTypeKind());
      }
      return;
    }
    // Every other variable gets a type part, if need be the text of its kind. An element that is
    // no variable, such as a routine, ends with its name.
    default:
      if (const auto* variable = model::AsPascalVariable(element)) {
        text += " : ";
        AppendTypeText(text, variable->GetTypeElement(), variable->GetTypeKind());
      }
      return;
  }
}

std::string GetLocationText(const model::TAbsElement* element, bool with_line, bool show_impl_line,
                            const TLocationSource& locations) {
  std::string text;
  AppendLocationText(text, element, with_line, show_impl_line, locations);
  return text;
}

void AppendLocationText(std::string& text, const model::TAbsElement* element, bool with_line, bool show_impl_line,
                        const TLocationSource& locations) {
  // Predefined elements have no place in the source, so they get neither path nor line, even when
  // a line is asked for.
  if (element->IsPredefined()) {
    text += "[System]";
    return;
  }
  // Remembers where this location begins, so that the cleanup at the end touches only the part
  // added here and not the caller's text.
  const std::size_t start = text.size();
  text += locations.ModuleNameOf(element->GetLocation());
  const model::TAbsBaseElement* base = model::AsBase(element);
  // A class or object type is placed by its module alone; other elements also get the chain that
  // holds them. A local of Inner, itself nested in Outer of Unit1, reads "Unit1\Outer\Inner".
  if (base && !IsClassOrObjectType(base)) {
    // Innermost first; the names are taken once, outermost first. Chains
    // are short: a few links stay off the heap.
    constexpr std::size_t kInline = 8;
    const model::TAbsBaseElement* inline_links[kInline];
    std::vector<const model::TAbsBaseElement*> more;
    std::size_t count = 0;
    // The length limit makes the walk end even on a chain that loops.
    for (const model::TAbsBaseElement* link = NextLink(base); link && count < static_cast<std::size_t>(model::kMaxChainLength);
         link = NextLink(link)) {
      // The declaring unit is already the location's first part.
      if (link->GetClass() == TElementClass::kModule) break;
      if (count < kInline) inline_links[count] = link;
      else more.push_back(link);
      ++count;
      // The type is kept as the outermost part of the path, and what holds that type is left out.
      if (link->IsType()) break;
    }
    // Counts down from the outermost link. The test comes before the decrement because i is
    // unsigned and could never fall below zero. Links from index 8 on are in the vector, so link 9
    // is more[1].
    for (std::size_t i = count; i-- > 0;) {
      text += '\\';
      (i < kInline ? inline_links[i] : more[i - kInline])->AppendPathNameTo(text);
    }
  }
  if (with_line) {
    // Room enough for any 32-bit int, whose longest form has 11 characters with the sign.
    char digits[16];
    const int line = locations.RealLineOf(ShownLocation(element, show_impl_line));
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    text += " (";
    text.append(digits, end);
    text += ')';
  }
  // With an empty module name the path would open with its separator, so "\Outer" becomes "Outer".
  if (text.size() > start && text[start] == '\\') text.erase(start, 1);
  // As Trim of the appended text, without a second string.
  std::size_t last = text.size();
  while (last > start && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  // The end is cut before the front so that the erase below has fewer characters to move. If all
  // the added text is blank, the string is back at its length on entry.
  text.resize(last);
  std::size_t first = start;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  text.erase(start, first - start);
}

std::string MakeSortKey(const model::TAbsElement* element, int sort_mode,
                        const TLocationSource& locations) {
  // A module block's key is "___" and its module whatever the sort mode. All key functions here
  // must agree on that, or the same block would land in different places.
  if (element->GetClass() == TElementClass::kModuleBlock)
    return "___" + locations.ModuleNameOf(element->GetLocation());
  return MakeSortKey(element, element->GetName(), sort_mode, locations);
}

// For a caller that already has the name, or wants to sort by another one: the name given is used
// as it is, except for a module block, which ignores it.
std::string MakeSortKey(const model::TAbsElement* element, std::string_view name, int sort_mode,
                        const TLocationSource& locations) {
  const std::string module = locations.ModuleNameOf(element->GetLocation());
  if (element->GetClass() == TElementClass::kModuleBlock) return "___" + module;
  return MakeSortKeyFromParts(sort_mode, name, module, model::KindStr(element));
}

// Replaces the content of key, so one string can serve for many elements. name must not point into
// key, because key is cleared before the name is read.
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

void MakeSortKeyInto(std::string& key, const model::TAbsElement* element, int sort_mode,
                     const TLocationSource& locations) {
  key.clear();
  if (element->GetClass() == TElementClass::kModuleBlock) {
    key += "___";
    key += locations.ModuleNameOf(element->GetLocation());
    return;
  }
  using options::TSortMode;
  const std::string module = locations.ModuleNameOf(element->GetLocation());
  const std::string kind = model::KindStr(element);
  // The parts in the order AppendSortKeyFromParts puts them; the name goes
  // straight into the key.
  const auto name = [&] { element->AppendNameTo(key); };
  const auto text = [&](std::string_view part) { key += part; };
  const auto sep = [&] { key += kSortKeySeparator; };
  // The order here has to follow AppendSortKeyFromParts exactly, as keys from both ways may be
  // compared. In kModuleKindName, for example, the key is module, separator, kind, separator,
  // name. Any value without a case of its own sorts by name, module, kind.
  switch (static_cast<TSortMode>(sort_mode)) {
    case TSortMode::kNameKindModule: name(), sep(), text(kind), sep(), text(module); break;
    case TSortMode::kModuleNameKind: text(module), sep(), name(), sep(), text(kind); break;
    case TSortMode::kModuleKindName: text(module), sep(), text(kind), sep(), name(); break;
    case TSortMode::kKindNameModule: text(kind), sep(), name(), sep(), text(module); break;
    case TSortMode::kKindModuleName: text(kind), sep(), text(module), sep(), name(); break;
    default: name(), sep(), text(module), sep(), text(kind); break;
  }
}

// Kind and location are padded to at least 24 and 20 characters to line up as columns; the name is
// left as long as it is. A module gets an empty location, since its name already says where it is.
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
