/*
 * Turns the numeric codes of the code model into the texts reports print, and directive words back
 * into their codes. Type kinds, scopes, visibilities and parameter kinds use dense tables indexed
 * by code minus the first code of their range, while directives, whose numbers have gaps, use a
 * list of pairs searched from the front. The tables are constant and the returned views point at
 * string literals, so results stay valid for the whole run and the lookups share no mutable state.
 */
#include "model/element_codes.h"

#include <array>

namespace model {
namespace {

// Position is the type-kind number, so entries must follow TPasTypeKind without gaps. A text left
// out in the middle shifts all later ones and still compiles, with an empty view at the end.
constexpr std::array<std::string_view, kMaxTypeKind + 1> kTypeKindTexts = {
    "Simple (unknown)", "Array (static)", "Array (dynamic)", "Boolean", "AnsiChar", "WideChar",
    "Class", "ClassRef", "<Untyped>", "Dispinterface", "<Untyped>", "Enumerated", "File",
    "Untyped File", "Float", "Interface", "<Untyped>", "Signed 8-bit Integer",
    "Signed 16-bit Integer", "Signed 32-bit Integer", "Signed 64-bit Integer",
    "Unsigned 8-bit Integer", "Unsigned 16-bit Integer", "Unsigned 32-bit Integer",
    "Unsigned 64-bit Integer", "Object", "Pointer", "Pointer", "Pointer", "Procedure Type",
    "Record", "<Untyped>", "Set", "AnsiString", "ShortString", "UnicodeString", "WideString",
    "Variant", "Subrange"};

constexpr std::array<std::string_view, 4> kScopeTexts = {"System", "Interfaced", "Global", "Local"};

// Entry 0 belongs to code 23 and entry 7 to code 30, in TVisibilityCode order.
constexpr std::array<std::string_view, 8> kVisibilityTexts = {
    "Private", "Strict Private", "Protected", "Strict Protected",
    "Public",  "Published",      "Automated", "Public/Published"};

constexpr std::array<std::string_view, 7> kParamKindTexts = {
    "ValParam", "ConstParam", "Untyped ConstParam", "VarParam",
    "Untyped VarParam", "OutParam", "Untyped OutParam"};

using D = TElementDirective;

// Two words stand under two codes each: "asm" (4 and 5) and "inline" (26 and 33). Code to word is
// therefore unique, but word to code is not.
struct DirectiveName {
  TElementDirective code;
  std::string_view word;
};
// Sorted by code; the words are the lower-case directive words.
constexpr DirectiveName kDirectiveWords[] = {
    {D::kAbsolute, "absolute"},          {D::kAbstract, "abstract"},          {D::kAsmStatement, "asm"},
    {D::kAsmBody, "asm"},                {D::kAssembler, "assembler"},        {D::kAutomated, "automated"},
    {D::kCdecl, "cdecl"},                {D::kDefault, "default"},            {D::kDelayed, "delayed"},
    {D::kDeprecated, "deprecated"},      {D::kDispid, "dispid"},              {D::kDynamic, "dynamic"},
    {D::kExperimental, "experimental"},  {D::kExport, "export"},              {D::kExports, "exports"},
    {D::kExternal, "external"},          {D::kFar, "far"},                    {D::kFinal, "final"},
    {D::kForward, "forward"},            {D::kImplements, "implements"},      {D::kIndex, "index"},
    {D::kInlineMachineCode, "inline"},   {D::kLibrary, "library"},            {D::kLocal, "local"},
    {D::kMessage, "message"},            {D::kName, "name"},                  {D::kNear, "near"},
    {D::kInline, "inline"},              {D::kNodefault, "nodefault"},        {D::kOverload, "overload"},
    {D::kOverride, "override"},          {D::kPascal, "pascal"},              {D::kPlatform, "platform"},
    {D::kRead, "read"},                  {D::kReadonly, "readonly"},          {D::kRegister, "register"},
    {D::kReintroduce, "reintroduce"},    {D::kResident, "resident"},          {D::kSafecall, "safecall"},
    {D::kSealed, "sealed"},              {D::kStatic, "static"},              {D::kStdcall, "stdcall"},
    {D::kStored, "stored"},              {D::kUnsafe, "unsafe"},              {D::kVarargs, "varargs"},
    {D::kVirtual, "virtual"},            {D::kWrite, "write"},                {D::kWriteonly, "writeonly"},
};

// Folds only the ASCII letters, independent of locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view TypeKindText(int kind) {
  // The array index is unchecked, and a negative kind would turn into a huge one in the cast, so
  // both ends are tested first.
  if (kind < 0 || kind > kMaxTypeKind) return "<Untyped>";
  return kTypeKindTexts[static_cast<std::size_t>(kind)];
}

std::string_view ScopeCodeText(int code) {
  if (code < Code(TScopeCode::kSystem) || code > Code(TScopeCode::kLocal)) return "Unknown scope";
  // Code 21 gives index 21 - 19 = 2, "Global".
  return kScopeTexts[static_cast<std::size_t>(code - Code(TScopeCode::kSystem))];
}

std::string_view VisibilityCodeText(int code) {
  // Code 0, no visibility, also ends here and gives the empty text.
  if (code < Code(TVisibilityCode::kPrivate) || code > Code(TVisibilityCode::kPublicPublished)) return "";
  return kVisibilityTexts[static_cast<std::size_t>(code - Code(TVisibilityCode::kPrivate))];
}

std::string_view ParamKindText(int kind) {
  if (kind < Code(TParamKind::kVal) || kind > Code(TParamKind::kUntypedOut)) return "Unknown param";
  return kParamKindTexts[static_cast<std::size_t>(kind - Code(TParamKind::kVal))];
}

// Codes without a pair, such as 25 or 60 to 62, also give the empty text.
std::string_view DirectiveWord(int code) {
  for (const auto& d : kDirectiveWords)
    if (Code(d.code) == code) return d.word;
  return "";
}

int DirectiveCodeOfWord(std::string_view word) {
  // "asm" names the asm body (5), the statement form is set by the parser
  // itself; "inline" is the modern directive (33), not the machine-code form.
  if (EqualsNoCase(word, "asm")) return Code(TElementDirective::kAsmBody);
  // Must run before the loop, which would stop at the earlier pair and return 26 instead of 33. So
  // code 26 gives "inline", but that word gives back 33.
  if (EqualsNoCase(word, "inline")) return Code(TElementDirective::kInline);
  for (const auto& d : kDirectiveWords)
    if (EqualsNoCase(d.word, word)) return Code(d.code);
  return -1;
}

}  // namespace model
