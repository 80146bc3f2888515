// Compiler directives and conditional compilation. One handler serves a run:
// it knows the project's defines, the target's predefined symbols and the
// global switches, and it fills the six collectors the reports read. A module
// starts from the project's defines and the target's symbols (BeginModule);
// $DEFINE and $UNDEF then act to the end of that module and its includes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/auto_lists.h"
#include "source/code_location.h"
#include "source/string_loc_array.h"

namespace source {

// What a processed directive asks of the module builder.
enum class TDirectiveAction {
  kNone,         // nothing more (switch, define, unknown directive, inside removed code)
  kConditional,  // the active state may have changed
  kInclude,      // include the file in `argument`
  kResource,     // a file-naming directive ($R file); argument = the file text
};

struct TDirectiveResult {
  TDirectiveAction action = TDirectiveAction::kNone;
  std::string argument;
};

// Folded (upper-case) symbol set; Delphi ignores letter case in symbols.
class TSymbolSet {
 public:
  bool Contains(std::string_view symbol) const;
  // The same for a symbol already in upper case.
  bool ContainsFolded(const std::string& folded) const { return symbols_.count(folded) != 0; }
  void Add(std::string_view symbol);
  void Remove(std::string_view symbol);
  void Clear() { symbols_.clear(); }
  std::size_t Size() const { return symbols_.size(); }

 private:
  std::unordered_set<std::string> symbols_;
};

class TDirectiveHandler {
 public:
  // defines: the project's ";"-separated defines. The collectors: loc_array1
  // redundant $DEFINE/$UNDEF, loc_array2 redundant $IFDEF/$IFNDEF, list1
  // $DEFINE symbols, list2 $UNDEF symbols, list3 conditions found true, list4
  // conditions found false. if_expressions: ";"-separated $IF texts taken as
  // true. switches: the global switches ("R+", "O-" ...). Any may be null.
  TDirectiveHandler(std::string_view defines, IStringLocArray loc_array1, IStringLocArray loc_array2,
                    foundation::IAutoStringList list1, foundation::IAutoStringList list2,
                    foundation::IAutoStringList list3, foundation::IAutoStringList list4,
                    std::string_view if_expressions, foundation::IAutoStringList switches,
                    int target);
  TDirectiveHandler(const TDirectiveHandler&) = delete;
  TDirectiveHandler& operator=(const TDirectiveHandler&) = delete;

  int Target() const { return target_; }
  // A handler for loading a module on another thread: the project's
  // defines, switches, target and $IF texts as this one starts a module
  // with, no collectors, and Declared(X) of the target's identifiers asked
  // of `predefined` (the run's lookup reads tables only the parsing thread
  // may read while it parses). Its module state comes with BeginModule.
  std::unique_ptr<TDirectiveHandler> ForkForLoad(std::function<bool(std::string_view)> predefined) const;
  // Changes whenever what BeginModule starts a module from changes (a
  // program's $APPTYPE CONSOLE defines CONSOLE for the rest of the run).
  uint64_t BaseGeneration() const { return base_generation_; }
  // Answers Declared(X) for the target's predefined identifiers; set by the
  // layer that owns them. Without it only declarations in the code count.
  void SetPredefinedLookup(std::function<bool(std::string_view)> lookup) {
    predefined_lookup_ = std::move(lookup);
  }
  // Finds a declaration in the code read so far: Declared(X) asks it with
  // want_value false; a constant in $IF with want_value true (its literal
  // text, when it is an integer or Boolean constant).
  using TDeclarationLookup =
      std::function<std::optional<std::string>(std::string_view name, bool want_value)>;
  void SetDeclarationLookup(TDeclarationLookup lookup) { declaration_lookup_ = std::move(lookup); }

  // Starts a module: defines and switches as the project gives them.
  void BeginModule();
  // Back to the state of a new handler, for a new run: forgets CONSOLE when
  // a program's $APPTYPE CONSOLE defined it for the rest of the run.
  void ResetRun();
  // REQUIRES: a module is open. Raises EOwnHandledError when a conditional
  // is still open ("file" names the module's file).
  void EndModule(std::string_view file);

  // Handles one directive. body: the text between "{$" (or "(*$") and the
  // closer. Raises EOwnHandledError for $ELSE, $ELSEIF or $ENDIF without $IF.
  TDirectiveResult Process(std::string_view body, TCodeLocation location, std::string_view file,
                           int real_line);
  // False inside code removed by conditional compilation.
  bool Active() const { return stack_.empty() || stack_.back().active; }
  int Depth() const { return static_cast<int>(stack_.size()); }

  bool IsDefined(std::string_view symbol) const { return defines_.Contains(symbol); }
  // State of a one-letter switch ('+' or '-'), or of a numbered one ('4').
  char SwitchState(char letter) const;
  // {$SCOPEDENUMS} has no letter: it is kept under this one, which no
  // {$IFOPT} names.
  static constexpr char kScopedEnumsSwitch = '#';
  bool ScopedEnums() const { return SwitchState(kScopedEnumsSwitch) == '+'; }
  bool LegacyIfEnd() const { return legacy_ifend_; }

  // Evaluates a $IF expression as this module's state says; an expression
  // that cannot be evaluated is false.
  bool EvaluateCondition(std::string_view expression) const;

  // The predefined conditional symbols of the current target.
  void AddDefDirectives(foundation::TAutoStringList& list) const;
  // Borland Pascal 7 needs MSDOS when the defines hold none of MSDOS, WINDOWS and DPMI.
  static bool NeedBP7Directive(int target, const foundation::TAutoStringList& defines);

 private:
  struct Frame {
    bool parent_active;
    bool active;
    bool taken;          // a branch of this conditional was taken
    std::string symbol;  // $IFDEF/$IFNDEF symbol, upper case; "" for $IF
    // Where it was opened, for the message when it is never closed: the
    // text is made only then.
    std::size_t opened_file;  // in opened_files_
    int opened_line;
  };
  // A frame opened at this file and line.
  Frame NewFrame(std::string_view file, int real_line);
  void Define(std::string_view symbol, TCodeLocation location);
  void Undefine(std::string_view symbol, TCodeLocation location);
  void OpenIfdef(std::string_view symbol, bool negate, TCodeLocation location, Frame f);
  void OpenIf(std::string_view expression, Frame f);
  bool CollectCondition(std::string_view text, bool value);
  bool ApplySwitches(std::string_view body);
  bool ApplyLongSwitch(std::string_view name, std::string_view rest);
  // A collector list (null: none) and the texts it holds in upper case, so
  // that a symbol or condition is added once after one lookup rather than a
  // scan of a list that grows with every distinct one of the run. The texts
  // are read again from the list when its count shows that it changed
  // elsewhere (a new run clears the lists).
  struct TCollector {
    foundation::IAutoStringList list;
    TSymbolSet folded;
    int indexed = 0;  // the list's count when folded was last in step with it
  };
  // Adds text unless the list holds it in any letter case.
  static void AddUnique(TCollector& collector, std::string_view text);

  struct TForkTag {};
  TDirectiveHandler(const TDirectiveHandler& from, TForkTag);

  int target_;
  uint64_t base_generation_ = 0;
  TSymbolSet base_defines_;
  TSymbolSet defines_;
  std::unordered_map<char, char> base_switches_;
  std::unordered_map<char, char> switches_;
  std::unordered_set<std::string> if_expressions_;  // normalised, upper case
  std::vector<Frame> stack_;
  std::vector<std::string> opened_files_;  // of the module's frames, each once
  bool legacy_ifend_ = false;
  bool console_added_ = false;  // by $APPTYPE CONSOLE, to base_defines_
  double compiler_version_ = 0;
  double rtl_version_ = 0;
  bool unicode_ = false;
  bool cpu64_ = false;
  std::function<bool(std::string_view)> predefined_lookup_;
  TDeclarationLookup declaration_lookup_;
  IStringLocArray redundant_defines_, redundant_ifdefs_;
  TCollector defined_, undefined_, true_conditions_, false_conditions_;
};
using IDirectiveHandler = std::shared_ptr<TDirectiveHandler>;

// Blanks collapsed, trimmed, upper case: the form in which $IF texts compare.
std::string NormalizeCondition(std::string_view expression);

}  // namespace source
