#include "model/element_codes.h"

#include <array>

namespace model {
namespace {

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

constexpr std::array<std::string_view, 8> kVisibilityTexts = {
    "Private", "Strict Private", "Protected", "Strict Protected",
    "Public",  "Published",      "Automated", "Public/Published"};

constexpr std::array<std::string_view, 7> kParamKindTexts = {
    "ValParam", "ConstParam", "Untyped ConstParam", "VarParam",
    "Untyped VarParam", "OutParam", "Untyped OutParam"};

struct DirectiveName {
  int code;
  std::string_view word;
};
// Sorted by code; the words are the lower-case directive words.
constexpr DirectiveName kDirectiveWords[] = {
    {1, "absolute"},      {2, "abstract"},  {4, "asm"},          {5, "asm"},
    {6, "assembler"},     {7, "automated"}, {8, "cdecl"},        {9, "default"},
    {10, "delayed"},      {13, "deprecated"}, {14, "dispid"},    {15, "dynamic"},
    {16, "experimental"}, {17, "export"},   {18, "exports"},     {19, "external"},
    {20, "far"},          {21, "final"},    {22, "forward"},     {23, "implements"},
    {24, "index"},        {26, "inline"},   {28, "library"},     {29, "local"},
    {30, "message"},      {31, "name"},     {32, "near"},        {33, "inline"},
    {34, "nodefault"},
    {36, "overload"}, {37, "override"},    {38, "pascal"},
    {39, "platform"},     {44, "read"},     {45, "readonly"},    {46, "register"},
    {47, "reintroduce"},  {48, "resident"}, {50, "safecall"},    {51, "sealed"},
    {52, "static"},       {53, "stdcall"},  {54, "stored"},      {55, "unsafe"},
    {56, "varargs"},      {57, "virtual"},  {58, "write"},       {59, "writeonly"},
};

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
  if (kind < 0 || kind > kMaxTypeKind) return "<Untyped>";
  return kTypeKindTexts[static_cast<std::size_t>(kind)];
}

std::string_view ScopeCodeText(int code) {
  if (code < 19 || code > 22) return "Unknown scope";
  return kScopeTexts[static_cast<std::size_t>(code - 19)];
}

std::string_view VisibilityCodeText(int code) {
  if (code < 23 || code > 30) return "";
  return kVisibilityTexts[static_cast<std::size_t>(code - 23)];
}

std::string_view ParamKindText(int kind) {
  if (kind < 40 || kind > 46) return "Unknown param";
  return kParamKindTexts[static_cast<std::size_t>(kind - 40)];
}

std::string_view DirectiveWord(int code) {
  for (const auto& d : kDirectiveWords)
    if (d.code == code) return d.word;
  return "";
}

int DirectiveCodeOfWord(std::string_view word) {
  // "asm" names the asm body (5), the statement form is set by the parser
  // itself; "inline" is the modern directive (33), not the machine-code form.
  if (EqualsNoCase(word, "asm")) return Code(TElementDirective::kAsmBody);
  if (EqualsNoCase(word, "inline")) return Code(TElementDirective::kInline);
  for (const auto& d : kDirectiveWords)
    if (EqualsNoCase(d.word, word)) return d.code;
  return -1;
}

}  // namespace model
