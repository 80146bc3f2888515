// The per-module parse state the parser, the symbol finder, the reference
// registrator and the object handler share: the current token, the parse
// mode and section, the declaration scope, the current elements, and the
// stacks (statement states, declaration states, expression types, pending
// elements, code structures, subprogram frames).
//
// The context owns its stacks; every element pointer in it is non-owning.
// The services of the analysis layer that the context notifies (clone
// manager, expression collector) come in as one callback interface, so the
// model builds and tests without them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/code_elements.h"
#include "model/text_util.h"
#include "source/statement_buf.h"

namespace model {

class TStructure;
class TSymbolFinder;

// One subprogram being parsed; its locals wait in Locals until they are
// entered in the symbol table.
struct TCurrentSubProg {
  TAbsBaseElement* Subprogram = nullptr;  // a subprogram or module block
  std::uint16_t LocalCount = 0;
  std::vector<TAbsBaseElement*> Locals;   // pending local declarations
  std::int32_t BlockDepth = 0;
  std::size_t UndoMark = 0;               // symbol-table state at frame entry
  // Where this frame's own body stands in the module's body list, once its
  // statements begin; kNoBody before.
  static constexpr std::size_t kNoBody = ~std::size_t{0};
  std::size_t BodyIndex = kNoBody;
};

// Notices for the analysis layer; the default does nothing.
class IParserContextListener {
 public:
  virtual ~IParserContextListener() = default;
  virtual void OnNewStatement() {}
  virtual void OnResolvedElement(TAbsBaseElement* /*element*/) {}
};

// Where a token stands on its line.
enum class TTokenLinePosition : std::uint8_t { kAlone, kFirst, kLast, kBetween };

// What the parser is reading: set by BeginModulePart.
enum class TParseMode : std::uint8_t { kNone = 0, kDeclarations = 1, kHeading = 2, kStatements = 3 };

// The part of the module being parsed.
enum class TModuleSection : std::uint8_t {
  kNone = 0,
  kMainBlock = 1,  // a program, library or package heading and its block
  kInterface = 2,
  kImplementation = 3,
  kInitialization = 4,
  kFinalization = 5,
};

// The kind of the statement being parsed, as the statement buffer gives it.
using source::TStatementMode;

// The states of the statement-state stack: what the tokens being read belong to.
enum class TStatementState : std::uint8_t {
  kAddressOf = 1,           // after "@"
  kContextPending = 2,      // the context's own; removed when a module part starts
  kDecArguments = 3,
  kGenericParams = 4,       // a generic parameter list
  kAssignmentTarget = 5,    // left side of an assignment statement
  kInlineVarValue = 6,      // initial value of an inline variable
  kInlineLoopVar = 9,       // "for var I"
  kAttribute = 11,
  kIncArguments = 12,
  kExpression = 13,         // the context's own; popped when an expression ends
  kFreeAndNilArgument = 14,
  kGenericArgs = 15,        // a generic argument list
  kNoFreeCheck = 16,        // the context's own; Free and Release are not marked meanwhile
  kInlineConst = 17,
  kInlineVar = 18,
  kMemberStatements = 19,   // statement part of a type member
  kSafeRefArguments = 20,   // arguments of a routine that never changes them (Assigned, Length ...)
  kUnitQualified = 21,      // a unit-qualified name
  kAfterRaise = 22,
  kWithList = 25,           // expression list of a with statement
  kWithStatement = 26,
};

// The states of the declaration-state stack: what the declaration being read is.
enum class TDeclState : std::uint8_t {
  kHeritageList = 1,
  kClassMember = 2,         // the next heading or property is a class member
  kConstSection = 3,
  kForHeader = 4,           // header of a for statement
  kFormalParams = 5,
  kImplementsList = 6,
  kProperty = 7,
  kReadAccessor = 8,
  kStoredOrDefault = 9,     // stored or default expression of a property
  kWriteAccessor = 10,
  kResourcestringSection = 11,
  kThreadvarSection = 12,
  kTypedConstValue = 13,
  kTypeSection = 14,
  kTypeDefinition = 15,
};

class TParserContext {
 public:
  static constexpr int kMaxStackDepth = 4096;  // bounds on nesting from source
  // ModuleQualifier values besides a module's index.
  static constexpr int kNoModuleQualifier = -1;
  static constexpr int kSystemQualifier = -2;  // after the prefix System

  TParserContext() = default;
  TParserContext(const TParserContext&) = delete;
  TParserContext& operator=(const TParserContext&) = delete;

  void SetListener(IParserContextListener* l) { listener_ = l; }
  void SetSymbolFinder(TSymbolFinder* f) { finder_ = f; }

  // Clears every field and stack.
  void Reset();

  // Token intake, called for every token (inline: once a token). The line
  // position is left as it is: no token sets one.
  void TakeToken(std::int32_t line, int lexical_kind, int keyword_code, std::string_view text) {
    token_line_ = line;
    prev_token_kind_ = token_kind_;
    token_kind_ = lexical_kind;
    keyword_ = keyword_code;
    token_text_ = text;
  }
  // The current identifier's text and keyword code after the intake, for an
  // escaped word ("&begin" names an identifier begin).
  void SetEscapedIdentifier(std::string_view text) {
    token_text_ = text;
    keyword_ = 0;
  }
  int TokenKind() const { return token_kind_; }
  int PreviousTokenKind() const { return prev_token_kind_; }
  int KeywordCode() const { return keyword_; }
  // A view into the parse stream, valid while the stream is.
  std::string_view TokenText() const { return token_text_; }
  std::int32_t TokenLine() const { return token_line_; }
  TTokenLinePosition GetTokenLinePosition() const { return line_position_; }
  void SetTokenLinePosition(TTokenLinePosition p) { line_position_ = p; }
  TCodeLocation GetCurrentLocation() const { return TCodeLocation{token_line_, static_cast<std::int16_t>(module_index_)}; }

  // The identifier being processed; SetIdentifierText interns it, unless
  // the caller gives the id the name table already has for it (the token's:
  // the table ignores letter case, so it is the id of the folded text).
  void SetIdentifierText(std::string_view text, int known_id = -1);
  // The same for a token's text, taken as the view it is, not copied: the
  // parser sets one for most names of a unit.
  // REQUIRES: text lies in the parse stream or in static text (both outlive
  // the parse)
  void SetIdentifierToken(std::string_view text, int known_id) {
    ident_text_ = text;
    ident_id_ = text.empty() ? 0 : known_id >= 0 ? known_id : InternLower(text);
  }
  std::string_view IdentifierText() const { return ident_text_; }
  int IdentifierId() const { return ident_id_; }

  bool Advance = true;
  bool Reported = false;
  int ModuleQualifier = kNoModuleQualifier;
  int WithDepth = 0;
  // The enclosing with statements of which the run does not know every
  // member of every object (a type of a unit it did not find).
  int OpenWithDepth = 0;
  TStatementMode StatementMode = TStatementMode::kNone;
  bool AnonymousMethod = false;
  bool FoundAsMember = false;

  TParseMode GetParseMode() const { return parse_mode_; }
  TModuleSection GetSection() const { return section_; }
  void SetSection(TModuleSection s) { section_ = s; }
  // A TScopeCode: Interfaced, Global or Local.
  int GetScope() const { return scope_; }
  void SetScope(int s) { scope_ = s; }
  int GetModuleIndex() const { return module_index_; }
  void SetModuleIndex(int m) { module_index_ = m; }

  // Starts a statement, a declaration or a heading.
  void BeginModulePart(TParseMode mode);
  // An assignment pushes statement state kAssignmentTarget.
  void SetStatementMode(TStatementMode mode);

  TAbsBaseElement* CurrentVariable = nullptr;  // target of :=, var/out argument, Create, Free
  TAbsBaseElement* GetCurrentElement() const { return current_element_; }
  void SetCurrentElement(TAbsBaseElement* e) { current_element_ = e; }
  TPascalType* GetCurrentClass() const { return current_class_; }
  void SetCurrentClass(TPascalType* t) { current_class_ = t; }
  // The type being declared in a type section (searched first).
  TPascalType* DeclaringType = nullptr;
  TModule* CurrentModule = nullptr;

  // Declared names of the declaration being parsed.
  struct DeclaredName {
    std::string Name;
    TAbsBaseElement* Element = nullptr;
  };
  std::vector<DeclaredName> DeclaredNames;

  // Statement states.
  void PushStatementState(TStatementState state);
  void PopStatementState(TStatementState state);  // removes the topmost occurrence
  // Asked for nearly every token: a count per state answers without a scan.
  bool HasStatementState(TStatementState state) const {
    return state_counts_[static_cast<std::uint8_t>(state)] != 0;
  }
  // Declaration states.
  void PushDeclState(TDeclState state);
  void PopDeclState(TDeclState state);  // removes the state when present
  bool HasDeclState(TDeclState state) const;
  // Any of the states kProperty to kWriteAccessor.
  bool InPropertyDeclaration() const;

  // Expression types.
  void PushExpressionType(TPascalType* t);  // clears the stack first when it holds more than 2
  TPascalType* PopExpressionType();
  TPascalType* GetTopExpressionType() const;
  void SetTopExpressionType(TPascalType* t);
  void ReplaceTopExpressionType(TPascalType* t);
  int GetExpressionTypeCount() const { return static_cast<int>(expr_types_.size()); }
  void ClearExpressionTypes() { expr_types_.clear(); }
  // Pending elements.
  void PushPendingElement(TAbsBaseElement* e);
  // Links the top element into the last reference of the current variable
  // and pushes its type.
  void ApplyPendingElement();
  void ClearPendingElements() { pending_.clear(); }
  int GetPendingElementCount() const { return static_cast<int>(pending_.size()); }

  // Code structures.
  TStructure* GetCurrentStructure() const { return structures_.empty() ? nullptr : structures_.back(); }
  // Non-null: pushes, linking it to its parent; null: pops.
  void PushOrPopStructure(TStructure* s);
  bool InLoop() const;
  bool InIfOrCase() const;

  // Subprogram frames.
  void PushSubprogram(TAbsBaseElement* subprog, std::size_t undo_mark);
  void PopSubprogram();
  TCurrentSubProg* TopFrame() { return frame_count_ == 0 ? nullptr : &frames_[frame_count_ - 1]; }
  int GetFrameCount() const { return static_cast<int>(frame_count_); }
  // Whether the element's body is being read: it or one it encloses is open.
  bool IsOpenSubprogram(const TAbsBaseElement* element) const {
    for (std::size_t i = 0; i < frame_count_; ++i)
      if (frames_[i].Subprogram == element) return true;
    return false;
  }
  TAbsBaseElement* GetCurrentSubprogram() const {
    return frame_count_ == 0 ? nullptr : frames_[frame_count_ - 1].Subprogram;
  }
  void IncBlockDepth();
  void DecBlockDepth();
  // To the top frame's locals while the scope is Local, else to the symbol finder.
  void AddDeclaredElement(TAbsBaseElement* e);

  // Unread tokens, as the parser's statement buffer gives them: the lexical
  // kind of the token offset places ahead (0 when there is none) and its text.
  using TTokenPeeker = std::function<int(int offset, std::string& text)>;
  void SetTokenPeeker(TTokenPeeker peeker) { peeker_ = std::move(peeker); }
  int PeekToken(std::string& text, int offset) const;
  // The next token is the word "external".
  bool NextTokenIsExternal() const;
  // The number of parameters of a generic parameter list that starts with
  // the next token ("<T, U>" gives 2); 0 when no "<" follows.
  int CountGenericTypeParams() const;
  // Set by the parser when a name could not be resolved in the statement.
  bool UnresolvedIdentifier = false;
  bool HasUnresolvedIdentifier() const { return UnresolvedIdentifier; }

  // Decimal text of a running counter, then incremented.
  std::string NextSerialText() { return std::to_string(serial_++); }
  // The with-scope test: while kWithList or kWithStatement is on and
  // kInlineVarValue is not, an element that has a type, is a type or is a
  // function gives its scope type (the element's type, a function's result
  // type).
  bool WithScopeOf(TAbsBaseElement* element, TPascalType*& scope_type) const;
  // After Create marks the current variable created; after Free/Release (in
  // statements) freed.
  void HandleCreateOrFree(bool create);
  void HandleResolvedElement(TAbsBaseElement* e);

 private:
  template <typename T>
  static void PushBounded(std::vector<T>& v, T value, const char* what);

  IParserContextListener* listener_ = nullptr;
  TTokenPeeker peeker_;
  TSymbolFinder* finder_ = nullptr;
  int token_kind_ = 0, prev_token_kind_ = 0, keyword_ = 0;
  std::string_view token_text_;
  std::int32_t token_line_ = -1;
  TTokenLinePosition line_position_ = TTokenLinePosition::kAlone;
  std::string_view ident_text_;  // in ident_own_, the parse stream or static text
  std::string ident_own_;         // a text SetIdentifierText copied
  int ident_id_ = 0;
  TParseMode parse_mode_ = TParseMode::kNone;
  TModuleSection section_ = TModuleSection::kNone;
  int scope_ = Code(TScopeCode::kGlobal), module_index_ = -1;
  TAbsBaseElement* current_element_ = nullptr;
  TPascalType* current_class_ = nullptr;
  std::vector<TStatementState> statement_states_;
  // How often each state is in statement_states_ (one count per value of
  // the enum's underlying byte).
  std::array<std::uint16_t, 256> state_counts_{};
  void CountStatementState(TStatementState state, int delta) {
    std::uint16_t& count = state_counts_[static_cast<std::uint8_t>(state)];
    count = static_cast<std::uint16_t>(count + delta);
  }
  std::vector<TDeclState> decl_states_;
  std::vector<TPascalType*> expr_types_;
  std::vector<TAbsBaseElement*> pending_;
  std::vector<TStructure*> structures_;
  // The first frame_count_ are open; the ones past them are kept so that a
  // new frame reuses their local lists instead of allocating.
  std::vector<TCurrentSubProg> frames_;
  std::size_t frame_count_ = 0;
  int serial_ = 0;
};

}  // namespace model
