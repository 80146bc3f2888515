// The fixed codes of the code model: element flags (80), element directives
// (64), type kinds (0..38), scope, visibility and parameter-kind codes, the
// identifier-kind and module-kind codes, with the texts reports print.
// The numbers are stored in option files and compared by number everywhere,
// so they never change.
#pragma once

#include <cstdint>
#include <string_view>

namespace model {

// Members 0..79 of the element flag set. Scope, visibility and parameter kind
// are flags too (19-22, 23-30, 40-46); their enums below share the numbers.
enum class TElementFlag : std::uint8_t {
  kNoVisibility = 0,       // set by visibility code 0, no other meaning
  kReportMark1 = 1,        // per-report marks of the call-tree reports
  kReportMark2 = 2,
  kMarked = 3,             // IsMarked; exact-match mark in overload resolution
  kDeclaredInProject = 4,  // declared in a parsed module
  kIntrinsic = 5,
  kPredefined = 6,
  kUsedByParser = 7,       // passed on by a bare inherited call / statement parser's use
  kRedundantInit = 8,      // redundant initialisation (field, definite)
  kMaybeRedundantInit = 9,
  kRedundantStringInit = 10,
  kMaybeRedundantStringInit = 11,
  kForLoopVar = 12,
  kUsedAsQualifier = 13,
  kResultUsed = 14,
  kAssignedNote = 15,
  kInlineVar = 16,
  kInitializationBlock = 17,
  kFinalizationBlock = 18,
  kScopeSystem = 19,
  kScopeInterfaced = 20,
  kScopeGlobal = 21,
  kScopeLocal = 22,
  kPrivate = 23,
  kStrictPrivate = 24,
  kProtected = 25,
  kStrictProtected = 26,
  kPublic = 27,
  kPublished = 28,
  kAutomated = 29,
  kPublicPublished = 30,
  kVisibilityOrder = 31,   // a type's visibility sections are out of the usual order
  kGuidMark = 32,
  kHasManagedFields = 33,
  kClassField = 34,
  kClassProperty = 35,
  kCreated = 36,           // the variable was created (HandleCreateOrFree)
  kFreed = 37,
  kNestedConstant = 38,
  kNestedType = 39,
  kValParam = 40,
  kConstParam = 41,
  kUntypedConstParam = 42,
  kVarParam = 43,
  kUntypedVarParam = 44,
  kOutParam = 45,
  kUntypedOutParam = 46,
  kAnonymousMethod = 47,
  kForward = 48,
  kHasDefaultValue = 49,
  kDfmInherited = 50,
  kDfmHasChildren = 51,
  kDfmShowHint = 52,
  kDfmTabStop = 53,
  kFormFileReferenced = 54,
  kImplemented = 55,
  kClassMethod = 56,
  kDfmParentShowHint = 57,
  kDfmShowAccelChar = 58,
  kDfmHasFocusControl = 59,
  kHasMembers = 60,
  kDfmHasOnClick = 61,
  kDfmHasHint = 62,
  kHelperType = 63,
  kImplementsInterface = 64,  // a method that implements an interface method
  kEventHandler = 65,
  kSealed = 66,
  kAbstractClass = 67,
  kThreadvar = 68,
  kGenericParameter = 69,
  kResourceString = 70,
  kTypedConst = 71,
  kEnumValue = 72,
  kHasVarArgs = 73,
  kUsedViaClassReference = 74,
  kAllFieldsAssigned = 75,
  kMarkedUsed = 76,
  kExternalName = 77,
  kTypeAlias = 78,  // TAlias = TFoo: another name of a class, record, object or interface type
  kWeakReference = 79,  // declared [weak] or [unsafe]: holding an interface counts no reference
};
inline constexpr int kElementFlagCount = 80;

// Members 0..63 of the directive set, in the alphabetical order of the
// directive words. Unnamed numbers are free for the parser.
enum class TElementDirective : std::uint8_t {
  kAbsolute = 1,
  kAbstract = 2,
  kAsmStatement = 4,  // the statement part holds an asm statement
  kAsmBody = 5,       // the body is an asm block
  kAssembler = 6,
  kAutomated = 7,
  kCdecl = 8,
  kDefault = 9,
  kDelayed = 10,
  kDeprecated = 13,
  kDispid = 14,
  kDynamic = 15,
  kExperimental = 16,
  kExport = 17,
  kExports = 18,      // named in an exports clause
  kExternal = 19,
  kFar = 20,
  kFinal = 21,
  kForward = 22,
  kImplements = 23,
  kIndex = 24,
  kInlineStatement = 25,  // the statement part holds an inline machine-code statement
  kInlineMachineCode = 26,  // "inline" with machine code (oldest targets)
  kLibrary = 28,
  kLocal = 29,
  kMessage = 30,
  kName = 31,         // name clause of an external routine or exports entry
  kNear = 32,
  kInline = 33,
  kNodefault = 34,
  kOverload = 36,
  kOverride = 37,
  kPascal = 38,
  kPlatform = 39,
  kRead = 44,
  kReadonly = 45,
  kRegister = 46,
  kReintroduce = 47,
  kResident = 48,
  kSafecall = 50,
  kSealed = 51,
  kStatic = 52,
  kStdcall = 53,
  kStored = 54,
  kUnsafe = 55,
  kVarargs = 56,
  kVirtual = 57,
  kWrite = 58,
  kWriteonly = 59,
  kInheritedCall = 60,  // the statement part calls an inherited method (no directive word)
  kRaiseStatement = 61,  // the statement part raises outside any if or case (no directive word)
  kTypeInfo = 62,  // a class with run-time type information ({$M+}, or a TPersistent descendant; no directive word)
};
inline constexpr int kElementDirectiveCount = 64;

// Type-kind byte of typed elements.
enum class TPasTypeKind : std::uint8_t {
  kSimple = 0,
  kStaticArray = 1,
  kDynamicArray = 2,
  kBoolean = 3,
  kAnsiChar = 4,
  kWideChar = 5,
  kClass = 6,
  kClassRef = 7,
  kForwardClass = 8,
  kDispinterface = 9,
  kForwardDispinterface = 10,
  kEnumeration = 11,
  kTypedFile = 12,
  kUntypedFile = 13,
  kFloat = 14,
  kInterface = 15,
  kForwardInterface = 16,
  kShortInt = 17,
  kSmallInt = 18,
  kInteger = 19,
  kInt64 = 20,
  kByte = 21,
  kWord = 22,
  kCardinal = 23,
  kUInt64 = 24,
  kObject = 25,
  kPAnsiChar = 26,
  kPWideChar = 27,
  kPointer = 28,
  kProcedural = 29,
  kRecord = 30,
  kUntyped = 31,
  kSet = 32,
  kAnsiString = 33,
  kShortString = 34,
  kUnicodeString = 35,
  kWideString = 36,
  kVariant = 37,
  kSubrange = 38,
};
inline constexpr int kMaxTypeKind = 38;

// Types whose values the compiler sets up and finalizes (reference counted
// or system-allocated): long and wide strings, dynamic arrays, interfaces,
// variants.
inline bool IsManagedTypeKind(int kind) {
  using K = TPasTypeKind;
  for (K k : {K::kAnsiString, K::kUnicodeString, K::kWideString, K::kDynamicArray, K::kInterface, K::kVariant})
    if (kind == static_cast<int>(k)) return true;
  return false;
}

enum class TScopeCode : std::uint8_t {
  kNone = 0,
  kSystem = 19,
  kInterfaced = 20,
  kGlobal = 21,
  kLocal = 22,
};

enum class TVisibilityCode : std::uint8_t {
  kNone = 0,
  kPrivate = 23,
  kStrictPrivate = 24,
  kProtected = 25,
  kStrictProtected = 26,
  kPublic = 27,
  kPublished = 28,
  kAutomated = 29,
  kPublicPublished = 30,  // members before any visibility section of a class
};

enum class TParamKind : std::uint8_t {
  kNone = 0,
  kVal = 40,
  kConst = 41,
  kUntypedConst = 42,
  kVar = 43,
  kUntypedVar = 44,
  kOut = 45,
  kUntypedOut = 46,
};

// Identifier-kind code of a base element; the report framework selects by it.
enum class TIdentKind : std::uint8_t {
  kNone = 0,
  kModule = 1,
  kModuleBlock = 2,
  kFunction = 3,
  kProcedure = 4,
  kConstructor = 6,
  kDestructor = 7,
  kMethodFunction = 8,
  kMethodProcedure = 9,
  kDfmObject = 11,
  kFieldInstance = 12,
  kPropertyInstance = 13,
  kOperator = 14,
  kDispMethodFunction = 18,
  kDispMethodProcedure = 19,
  kInterfaceMethodFunction = 20,
  kInterfaceMethodProcedure = 21,
  kConstant = 22,
  kLabel = 23,
  kParameter = 24,
  kType = 25,
  kVariable = 26,
  kClassField = 27,
  kRecordField = 28,
  kProperty = 29,
  kInterfaceProperty = 31,
  kDispInterfaceProperty = 32,
};

// Codes a report's identifier-kind selection holds besides the identifier
// kinds: each partner code selects the same list as its partner kind. The
// operators have no identifier kind of their own there; a multi-project run
// also merges them under kOperatorsSelection.
inline constexpr int kConstructorPartnerSelection = 11;
inline constexpr int kDestructorPartnerSelection = 12;
inline constexpr int kMethodFunctionPartnerSelection = 13;
inline constexpr int kMethodProcedurePartnerSelection = 14;
inline constexpr int kOperatorsSelection = 16;
inline constexpr int kOperatorsPartnerSelection = 17;
inline constexpr int kPropertyPartnerSelection = 30;

enum class TModuleKind : std::uint8_t {
  kNone = 0,
  kProgram = 12,
  kPackage = 13,
  kLibrary = 14,
  kUnit = 15,
};

// Report texts. Unknown codes give the texts reports print for them.
std::string_view TypeKindText(int kind);          // "<Untyped>" for 8, 10, 16, 31, others
std::string_view ScopeCodeText(int code);         // "Unknown scope" when not 19..22
std::string_view VisibilityCodeText(int code);    // "" when not 23..30
std::string_view ParamKindText(int kind);         // "Unknown param" when not 40..46
std::string_view DirectiveWord(int code);         // "" for a free number
// Directive code of a directive word (case-insensitive), -1 when none.
int DirectiveCodeOfWord(std::string_view word);

constexpr int Code(TElementFlag f) { return static_cast<int>(f); }
constexpr int Code(TElementDirective d) { return static_cast<int>(d); }
constexpr int Code(TPasTypeKind k) { return static_cast<int>(k); }
constexpr int Code(TScopeCode c) { return static_cast<int>(c); }
constexpr int Code(TVisibilityCode c) { return static_cast<int>(c); }
constexpr int Code(TParamKind k) { return static_cast<int>(k); }
constexpr int Code(TIdentKind k) { return static_cast<int>(k); }
constexpr int Code(TModuleKind k) { return static_cast<int>(k); }

// Kinds 17..24: the integer types.
constexpr bool IsIntegerTypeKind(int kind) {
  return kind >= Code(TPasTypeKind::kShortInt) && kind <= Code(TPasTypeKind::kUInt64);
}

// Kinds 26..28: PAnsiChar, PWideChar and the other pointers.
constexpr bool IsPointerTypeKind(int kind) {
  return kind >= Code(TPasTypeKind::kPAnsiChar) && kind <= Code(TPasTypeKind::kPointer);
}

// Values whose members are reached through a reference (objects, class
// references, interfaces, pointers): setting a member leaves the value as it was.
constexpr bool IsReferenceTypeKind(int kind) {
  return kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kClassRef) ||
         kind == Code(TPasTypeKind::kInterface) || IsPointerTypeKind(kind);
}

// Arrays (1, 2), typed files (12), pointers (26..28) and sets (32): the kinds
// whose types have an element type.
constexpr bool HasElementTypeKind(int kind) {
  return kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kDynamicArray) ||
         kind == Code(TPasTypeKind::kTypedFile) || IsPointerTypeKind(kind) || kind == Code(TPasTypeKind::kSet);
}

// A fixed-size bit set; member n in bit (n mod 8) of byte (n div 8). The byte
// layout is what registration copies whole, so it is kept exactly. Enum is
// the member type whose numbers the set holds.
template <int kBytes, typename Enum>
class TByteSet {
 public:
  static constexpr int kMembers = kBytes * 8;
  // One unsigned compare bounds each index: GCC 12 misread the signed pair
  // (n >= 0 && n < kMembers) as reaching past the 8-byte set once the two
  // set sizes were inlined side by side, and warned (-Warray-bounds).
  constexpr bool Has(int n) const {
    const unsigned u = static_cast<unsigned>(n);
    return u < kMembers && ((bytes_[u >> 3] >> (u & 7)) & 1u) != 0;
  }
  constexpr bool Has(Enum e) const { return Has(static_cast<int>(e)); }
  // Numbers outside the set are ignored.
  constexpr void Include(int n) {
    const unsigned u = static_cast<unsigned>(n);
    if (u < kMembers) bytes_[u >> 3] = static_cast<std::uint8_t>(bytes_[u >> 3] | (1u << (u & 7)));
  }
  constexpr void Include(Enum e) { Include(static_cast<int>(e)); }
  constexpr void Exclude(int n) {
    const unsigned u = static_cast<unsigned>(n);
    if (u < kMembers) bytes_[u >> 3] = static_cast<std::uint8_t>(bytes_[u >> 3] & ~(1u << (u & 7)));
  }
  constexpr void Exclude(Enum e) { Exclude(static_cast<int>(e)); }
  constexpr void Set(int n, bool value) { value ? Include(n) : Exclude(n); }
  constexpr void Set(Enum e, bool value) { Set(static_cast<int>(e), value); }
  constexpr void ExcludeRange(int from, int to) {
    for (int i = from; i <= to; ++i) Exclude(i);
  }
  // First member of [from, to] that is set, 0 when none is.
  constexpr int FirstOf(int from, int to) const {
    for (int i = from; i <= to; ++i)
      if (Has(i)) return i;
    return 0;
  }
  constexpr bool Empty() const {
    for (auto b : bytes_)
      if (b != 0) return false;
    return true;
  }
  constexpr void Clear() {
    for (auto& b : bytes_) b = 0;
  }
  constexpr std::uint8_t Byte(int i) const { return bytes_[i]; }
  constexpr void SetByte(int i, std::uint8_t v) { bytes_[i] = v; }
  // The first eight bytes as one word (byte 0 lowest), as registration rows
  // give a directive set.
  constexpr std::uint64_t Bits() const {
    std::uint64_t v = 0;
    for (int i = (kBytes < 8 ? kBytes : 8) - 1; i >= 0; --i) v = (v << 8) | bytes_[i];
    return v;
  }
  static constexpr TByteSet FromBits(std::uint64_t v) {
    TByteSet d;
    for (int i = 0; i < (kBytes < 8 ? kBytes : 8); ++i) d.bytes_[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return d;
  }
  friend constexpr bool operator==(const TByteSet&, const TByteSet&) = default;

 private:
  std::uint8_t bytes_[kBytes] = {};
};

using TElementFlags = TByteSet<10, TElementFlag>;
using TElementDirectives = TByteSet<8, TElementDirective>;

}  // namespace model
