/*
 * Follows the compiler directives of a module and decides which code stays active. State has two
 * layers: base defines and switches, filled by the constructor, and the module's own copies, which
 * BeginModule takes from them and Process then changes. Process splits a directive into its name
 * and the rest, keeps a stack with one frame per open conditional, and hands include and resource
 * names back to the caller. The order of calls is BeginModule, Process for each directive in
 * source order, then EndModule. A handler made by ForkForLoad holds no module state until
 * BeginModule has run.
 */
#include "source/directive_handler.h"

#include <algorithm>
#include <cctype>

#include "foundation/exceptions.h"
#include "options/compiler_targets.h"
#include "options/target_defines.h"
#include "source/if_expression.h"
#include "source/text_compare.h"

namespace source {
namespace {

// Folds a to z and leaves other bytes alone, so UTF-8 or code page letters pass through unchanged
// in any locale.
std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

// The result points into the caller's text and lives no longer than it does. The casts matter
// where char is signed: a byte of 128 or more would be negative there, compare below ' ' and be
// trimmed as a blank.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// ASCII only, whatever the locale.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first word of a text and the trimmed rest.
std::string_view SplitWord(std::string_view text, std::string_view& rest) {
  // A dot counts as part of the word, so "A.B" stays whole. Any other sign ends it: "R+" gives "R"
  // with rest "+", and "IFDEF Foo bar" gives "IFDEF" with rest "Foo bar".
  text = TrimView(text);
  std::size_t n = 0;
  while (n < text.size() && (IsWordChar(text[n]) || text[n] == '.')) ++n;
  rest = TrimView(text.substr(n));
  return text.substr(0, n);
}

// A file name of $I or $R: the quoted text, or the first blank-separated word.
std::string FileArgument(std::string_view rest) {
  rest = TrimView(rest);
  // Quotes let a name hold blanks. In 'a b.inc' the closing quote is at index 8, so 7 characters
  // are taken from index 1. Without a closing quote the name runs to the end of the text.
  if (!rest.empty() && rest.front() == '\'') {
    std::size_t end = rest.find('\'', 1);
    return std::string(rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
  }
  std::size_t n = 0;
  while (n < rest.size() && static_cast<unsigned char>(rest[n]) > ' ') ++n;
  return std::string(rest.substr(0, n));
}

// Calls f with each trimmed part and skips empty ones, so callers may read part[0] unchecked.
// "A;;B" gives "A" and "B".
void ForEachPart(std::string_view text, char separator, const std::function<void(std::string_view)>& f) {
  std::size_t start = 0;
  // The test is <= because start may equal the size after a trailing separator. substr still
  // accepts that position and gives an empty part, and the next step ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = TrimView(text.substr(start, end - start));
    if (!part.empty()) f(part);
    start = end + 1;
  }
}

// Long switch names and their letters.
struct LongSwitch {
  std::string_view name;
  char letter;
};
// Maps long names to the letters under which switches_ keeps their state, so {$RANGECHECKS ON} and
// {$R+} set the same entry. REFERENCEINFO and DEFINITIONINFO share 'Y': whichever comes later sets
// it.
constexpr LongSwitch kLongSwitches[] = {
    {"ALIGN", 'A'},          {"BOOLEVAL", 'B'},       {"ASSERTIONS", 'C'},
    {"DEBUGINFO", 'D'},      {"EXTENSION", 'E'},      {"IMPORTEDDATA", 'G'},
    {"LONGSTRINGS", 'H'},    {"IOCHECKS", 'I'},       {"WRITEABLECONST", 'J'},
    {"LOCALSYMBOLS", 'L'},   {"TYPEINFO", 'M'},       {"OPTIMIZATION", 'O'},
    {"OPENSTRINGS", 'P'},    {"OVERFLOWCHECKS", 'Q'}, {"RANGECHECKS", 'R'},
    {"TYPEDADDRESS", 'T'},   {"SAFEDIVIDE", 'U'},     {"VARSTRINGCHECKS", 'V'},
    {"STACKFRAMES", 'W'},    {"EXTENDEDSYNTAX", 'X'}, {"REFERENCEINFO", 'Y'},
    {"DEFINITIONINFO", 'Y'}, {"MINENUMSIZE", 'Z'},
    {"SCOPEDENUMS", TDirectiveHandler::kScopedEnumsSwitch},
};

// Delphi's default switch states.
constexpr std::string_view kDefaultSwitches = "A8 B- C+ D+ E- F- G+ H+ I+ J- K- L+ M- N+ O+ P+ Q- R- S- T- U- V+ W- X+ Y+ Z1";

// Tells "R+", "A8" or "R+,Q-" from a directive name or a file argument. The second character
// decides: in "IFDEF" it is a letter and in "R *.res" a blank, so both are refused. The third must
// be a comma, a blank or a digit, so "R+x" is refused too.
bool LooksLikeSwitchList(std::string_view body) {
  body = TrimView(body);
  if (body.size() < 2 || !std::isalpha(static_cast<unsigned char>(body[0]))) return false;
  char c = body[1];
  if (c != '+' && c != '-' && !std::isdigit(static_cast<unsigned char>(c))) return false;
  return body.size() == 2 || body[2] == ',' || static_cast<unsigned char>(body[2]) <= ' ' ||
         std::isdigit(static_cast<unsigned char>(body[2]));
}

// The directive names Process acts on by name; any other is kOther.
enum class TDirectiveWord {
  kOther, kIfdef, kIfndef, kIf, kIfopt, kElseif, kElse, kEndif, kIfend, kDefine, kUndef, kI, kInclude, kR, kResource, kLegacyIfend, kApptype,
};
struct DirectiveWordEntry {
  std::string_view name;
  TDirectiveWord word;
};
// A directive that Process is to treat by name needs an entry here as well as a branch there.
// Without the entry it arrives as kOther.
constexpr DirectiveWordEntry kDirectiveWords[] = {
    {"IFDEF", TDirectiveWord::kIfdef},
    {"IFNDEF", TDirectiveWord::kIfndef},
    {"IF", TDirectiveWord::kIf},
    {"IFOPT", TDirectiveWord::kIfopt},
    {"ELSEIF", TDirectiveWord::kElseif},
    {"ELSE", TDirectiveWord::kElse},
    {"ENDIF", TDirectiveWord::kEndif},
    {"IFEND", TDirectiveWord::kIfend},
    {"DEFINE", TDirectiveWord::kDefine},
    {"UNDEF", TDirectiveWord::kUndef},
    {"I", TDirectiveWord::kI},
    {"INCLUDE", TDirectiveWord::kInclude},
    {"R", TDirectiveWord::kR},
    {"RESOURCE", TDirectiveWord::kResource},
    {"LEGACYIFEND", TDirectiveWord::kLegacyIfend},
    {"APPTYPE", TDirectiveWord::kApptype},
};

// The directive's name in any case. One lookup per directive instead of a
// string compare per name tried; no folded copy, as most directives are of
// these words.
TDirectiveWord DirectiveWordOf(std::string_view name) {
  for (const auto& e : kDirectiveWords)
    if (SameTextAscii(e.name, name)) return e.word;
  // Not an error: Process still tries such a directive as a letter switch and then as a long
  // switch name.
  return TDirectiveWord::kOther;
}

std::string Where(std::string_view file, int real_line) {
  return std::string(file) + " row " + std::to_string(real_line);
}

}  // namespace

// The set holds upper case texts, so each of these three folds its argument first. A caller that
// already has the folded text saves that copy with ContainsFolded.
bool TSymbolSet::Contains(std::string_view symbol) const { return symbols_.count(Upper(symbol)) != 0; }
void TSymbolSet::Add(std::string_view symbol) { symbols_.insert(Upper(symbol)); }
void TSymbolSet::Remove(std::string_view symbol) { symbols_.erase(Upper(symbol)); }

// A run of blanks is held back until the next character arrives and then written as one space. "
// defined(x)   and  y" becomes "DEFINED(X) AND Y". Blanks are collapsed, not removed, so "defined(
// x )" and "defined(x)" remain different texts.
std::string NormalizeCondition(std::string_view expression) {
  std::string r;
  bool blank = false;
  for (char c : TrimView(expression)) {
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = true;
      continue;
    }
    if (blank && !r.empty()) r += ' ';
    blank = false;
    r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  return r;
}

// Builds the base layer from the project's defines, the target's symbols and the global switches,
// then starts a first module from it. The collectors begin with indexed at 0, so a list that
// already holds texts is read in by the first AddUnique that needs the index.
TDirectiveHandler::TDirectiveHandler(std::string_view defines, IStringLocArray loc_array1,
                                     IStringLocArray loc_array2, foundation::IAutoStringList list1,
                                     foundation::IAutoStringList list2,
                                     foundation::IAutoStringList list3,
                                     foundation::IAutoStringList list4,
                                     std::string_view if_expressions,
                                     foundation::IAutoStringList switches, int target)
    : target_(target),
      redundant_defines_(std::move(loc_array1)),
      redundant_ifdefs_(std::move(loc_array2)),
      defined_{std::move(list1), {}, 0},
      undefined_{std::move(list2), {}, 0},
      true_conditions_{std::move(list3), {}, 0},
      false_conditions_{std::move(list4), {}, 0} {
  ForEachPart(defines, ';', [&](std::string_view d) { base_defines_.Add(d); });
  if (options::IsValidCompilerTarget(target)) {
    const auto& td = options::GetTargetDefines(target);
    for (const auto& s : td.symbols) base_defines_.Add(s);
    compiler_version_ = td.compiler_version;
    rtl_version_ = td.rtl_version;
    unicode_ = td.Defines("UNICODE");
    cpu64_ = td.Defines("CPU64BITS") || td.Defines("CPUX64") || td.Defines("CPUARM64") ||
             td.Defines("WIN64");
  }
  // Tested after both the project's defines and the target's symbols are in, so a platform named
  // by either one prevents the addition.
  if (target == options::kBorlandPascal7 && !base_defines_.Contains("MSDOS") &&
      !base_defines_.Contains("WINDOWS") && !base_defines_.Contains("DPMI"))
    base_defines_.Add("MSDOS");
  switches_.clear();
  // Each default must be one letter followed by one state character, as s[0] and s[1] are read
  // directly: "A8" stores '8' under 'A'.
  ForEachPart(kDefaultSwitches, ' ', [&](std::string_view s) { base_switches_[s[0]] = s[1]; });
  if (switches) {
    // ApplySwitches and ApplyLongSwitch write to switches_, so it serves as the work copy here:
    // loaded with the defaults, changed by the project's list, then stored back as the base.
    // Without the store, BeginModule would overwrite the project's settings with the defaults.
    switches_ = base_switches_;
    for (const auto& s : *switches) {
      std::string_view v = TrimView(s);
      // Accepts switches written as directives or as command line options: "{$R+}", "-$R+" and
      // "/R+" all come down to "R+".
      while (!v.empty() && (v.front() == '{' || v.front() == '$' || v.front() == '-' || v.front() == '/'))
        v.remove_prefix(1);
      if (!v.empty() && v.back() == '}') v.remove_suffix(1);
      // Letter switches ("R+", "A8") or long forms ("RANGECHECKS ON", "HINTS ON").
      if (LooksLikeSwitchList(v)) {
        ApplySwitches(v);
      } else {
        std::string_view rest;
        std::string name = Upper(SplitWord(v, rest));
        ApplyLongSwitch(name, rest);
      }
    }
    base_switches_ = switches_;
  }
  // Stored in the normalised form because EvaluateCondition looks them up in that form.
  ForEachPart(if_expressions, ';', [&](std::string_view e) { if_expressions_.insert(NormalizeCondition(e)); });
  BeginModule();
}

// Copies the base layer, not the module's. The collectors stay null, which AddUnique and the tests
// before each redundant entry allow for, so a fork reports nothing.
TDirectiveHandler::TDirectiveHandler(const TDirectiveHandler& from, TForkTag)
    : target_(from.target_),
      base_generation_(from.base_generation_),
      base_defines_(from.base_defines_),
      base_switches_(from.base_switches_),
      if_expressions_(from.if_expressions_),
      console_added_(from.console_added_),
      compiler_version_(from.compiler_version_),
      rtl_version_(from.rtl_version_),
      unicode_(from.unicode_),
      cpu64_(from.cpu64_) {
  // The module's state comes with BeginModule, on the thread that loads:
  // the fork is made on the parsing thread for every unit loaded ahead.
}

std::unique_ptr<TDirectiveHandler> TDirectiveHandler::ForkForLoad(
    std::function<bool(std::string_view)> predefined) const {
  // The forking constructor is private, so std::make_unique could not call it. The declaration
  // lookup is not copied: whoever loads with the fork has to set its own.
  std::unique_ptr<TDirectiveHandler> fork(new TDirectiveHandler(*this, TForkTag{}));
  fork->predefined_lookup_ = std::move(predefined);
  return fork;
}

// Also drops what a module abandoned by an exception left behind, such as open frames. Frames
// refer to opened_files_ by index, so the two are cleared together. The collectors are not
// touched, as they gather over many modules.
void TDirectiveHandler::BeginModule() {
  defines_ = base_defines_;
  switches_ = base_switches_;
  stack_.clear();
  opened_files_.clear();
  legacy_ifend_ = false;
}

void TDirectiveHandler::ResetRun() {
  // Only a CONSOLE that Process added is removed; one from the project or the target stays. The
  // generation moves forward again instead of back, say from 0 to 1 at $APPTYPE and to 2 here, so
  // state kept under an earlier number does not match by accident.
  if (console_added_) {
    base_defines_.Remove("CONSOLE");
    ++base_generation_;
  }
  console_added_ = false;
  BeginModule();
}

void TDirectiveHandler::EndModule(std::string_view file) {
  if (!stack_.empty()) {
    const Frame& open = stack_.back();
    // The innermost open conditional is the one reported. Its place is copied out before the stack
    // is cleared, because open refers into the stack. Clearing before the throw leaves the handler
    // active again.
    std::string where = Where(opened_files_[open.opened_file], open.opened_line);
    stack_.clear();
    throw foundation::EOwnHandledError("Missing {$ENDIF} in " + std::string(file) +
                                       " for the conditional directive at " + where);
  }
}

// A switch that was never set reads as '-'. That is how scoped enums start out off: the defaults
// have no entry for their '#'.
char TDirectiveHandler::SwitchState(char letter) const {
  char l = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  auto it = switches_.find(l);
  return it == switches_.end() ? '-' : it->second;
}

// Applies a comma-separated list such as "R+,Q-" and skips parts that are not a letter followed by
// a sign or by digits. Valid parts beside a skipped one still take effect.
bool TDirectiveHandler::ApplySwitches(std::string_view body) {
  bool any = false;
  ForEachPart(body, ',', [&](std::string_view part) {
    bool state = part.size() == 2 && (part[1] == '+' || part[1] == '-');
    bool number = part.size() >= 2 && std::all_of(part.begin() + 1, part.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (std::isalpha(static_cast<unsigned char>(part[0])) && (state || number)) {
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
      switches_[letter] = part[1];
      any = true;
    }
  });
  return any;
}

// True means the name is known, not that a state changed: a value other than ON, OFF or a leading
// digit leaves the switch as it was. "MINENUMSIZE 4" stores '4' under 'Z', while "HINTS ON" is not
// in the table and gives false.
bool TDirectiveHandler::ApplyLongSwitch(std::string_view name, std::string_view rest) {
  for (const auto& ls : kLongSwitches) {
    if (!SameTextAscii(name, ls.name)) continue;
    std::string_view value_rest;
    std::string value = Upper(SplitWord(rest, value_rest));
    if (value == "ON") switches_[ls.letter] = '+';
    else if (value == "OFF") switches_[ls.letter] = '-';
    else if (!value.empty() && std::isdigit(static_cast<unsigned char>(value[0]))) switches_[ls.letter] = value[0];
    return true;
  }
  return false;
}

void TDirectiveHandler::AddUnique(TCollector& collector, std::string_view text) {
  foundation::TAutoStringList* const list = collector.list.get();
  if (!list || text.empty()) return;
  // A sorted list finds a text by its own order.
  if (list->Sorted()) {
    if (list->IndexOf(text) < 0) list->Add(text);
    return;
  }
  // A differing count means that the list was filled or cleared elsewhere. With indexed at 5 and a
  // list just cleared, folded is emptied too, so texts of the earlier run can be added again.
  if (collector.indexed != list->Count()) {
    collector.folded.Clear();
    for (int i = 0; i < list->Count(); ++i) collector.folded.Add(list->GetString(i));
    collector.indexed = list->Count();
  }
  // Letter case folded as the list's IndexOf compares: ASCII only.
  if (collector.folded.Contains(text)) return;
  collector.folded.Add(text);
  list->Add(text);
  // Kept in step with the addition just made; otherwise the next call would rebuild the whole
  // index.
  collector.indexed = list->Count();
}

void TDirectiveHandler::Define(std::string_view symbol, TCodeLocation location) {
  if (symbol.empty()) return;
  AddUnique(defined_, symbol);
  // Must be tested before the symbol is added, or every $DEFINE would count as redundant.
  if (defines_.Contains(symbol) && redundant_defines_) redundant_defines_->Add(symbol, location);
  defines_.Add(symbol);
}

void TDirectiveHandler::Undefine(std::string_view symbol, TCodeLocation location) {
  if (symbol.empty()) return;
  AddUnique(undefined_, symbol);
  // The reverse of Define: removing a symbol that is not defined is the redundant case, so this
  // too comes before the change.
  if (!defines_.Contains(symbol) && redundant_defines_) redundant_defines_->Add(symbol, location);
  defines_.Remove(symbol);
}

// Files the text under its outcome and hands the value back, so that a caller can test and collect
// in one expression.
bool TDirectiveHandler::CollectCondition(std::string_view text, bool value) {
  AddUnique(value ? true_conditions_ : false_conditions_, text);
  return value;
}

TDirectiveHandler::Frame TDirectiveHandler::NewFrame(std::string_view file, int real_line) {
  // Conditionals of one file come one after another: the last file first.
  std::size_t i = opened_files_.size();
  while (i > 0 && opened_files_[i - 1] != file) --i;
  if (i == 0) {
    opened_files_.emplace_back(file);
    i = opened_files_.size();
  }
  // Active() is read before the frame is pushed and so describes the enclosing code. The frame
  // begins with no branch active or taken; the caller sets both. The file is kept as an index,
  // which stays valid because names are only appended until the next BeginModule.
  return Frame{Active(), false, false, std::string(), i - 1, real_line};
}

void TDirectiveHandler::OpenIfdef(std::string_view symbol, bool negate, TCodeLocation location, Frame f) {
  const bool parent = f.parent_active;
  if (parent) {
    // Only frames opened in active code are looked at here: any opened
    // inside removed code is closed before active code comes back.
    f.symbol = Upper(symbol);
    // The new frame is not on the stack yet, so it cannot match itself. $IFDEF and $IFNDEF of the
    // same symbol both count, since the outer test has already settled the inner one.
    for (const Frame& open : stack_) {
      if (!open.symbol.empty() && open.symbol == f.symbol) {
        if (redundant_ifdefs_) redundant_ifdefs_->Add(symbol, location);
        break;
      }
    }
    // What is collected is whether the symbol is defined, not whether the branch is taken. For
    // {$IFNDEF X} with X undefined, X goes to the false conditions, and false != true then makes
    // the branch active.
    bool value = CollectCondition(symbol, defines_.ContainsFolded(f.symbol)) != negate;
    f.active = f.taken = value;
  } else {
    f.taken = true;  // no branch of a removed conditional is ever taken
  }
  stack_.push_back(std::move(f));
}

// The symbol stays empty, which keeps $IF frames out of the redundancy check in OpenIfdef. In
// removed code the expression is neither evaluated nor collected.
void TDirectiveHandler::OpenIf(std::string_view expression, Frame f) {
  const bool parent = f.parent_active;
  if (parent) {
    f.active = f.taken = EvaluateCondition(expression);
    CollectCondition(TrimView(expression), f.active);
  } else {
    f.taken = true;
  }
  stack_.push_back(std::move(f));
}

// The project's $IF texts win over any evaluation. Otherwise the expression is evaluated with
// callbacks that read this module's defines, the target's versions and the two lookups. They
// capture this and serve only during the call.
bool TDirectiveHandler::EvaluateCondition(std::string_view expression) const {
  // Most runs give no such expressions: nothing to normalize then.
  if (!if_expressions_.empty() && if_expressions_.count(NormalizeCondition(expression))) return true;
  TIfContext ctx;
  ctx.defined = [this](std::string_view s) { return defines_.Contains(s); };
  // Asks the cheapest source first: the versions the target gives, then its predefined
  // identifiers, then the code read so far. Either lookup may be unset and is then passed over.
  ctx.declared = [this](std::string_view s) {
    if ((SameTextAscii(s, "CompilerVersion") && compiler_version_ > 0) ||
        (SameTextAscii(s, "RTLVersion") && rtl_version_ > 0))
      return true;
    if (predefined_lookup_ && predefined_lookup_(s)) return true;
    return declaration_lookup_ && declaration_lookup_(s, false).has_value();
  };
  ctx.identifier = [this](std::string_view s) -> std::optional<TIfValue> {
    TIfValue v;
    // Answered before the declaration lookup, so a constant of the same name in the code does not
    // replace the target's version.
    if (SameTextAscii(s, "CompilerVersion") && compiler_version_ > 0) {
      v.number = compiler_version_;
      return v;
    }
    if (SameTextAscii(s, "RTLVersion") && rtl_version_ > 0) {
      v.number = rtl_version_;
      return v;
    }
    if (!declaration_lookup_) return std::nullopt;
    auto text = declaration_lookup_(s, true);
    if (!text) return std::nullopt;
    if (SameTextAscii(*text, "True") || SameTextAscii(*text, "False")) {
      v.kind = TIfValue::Kind::kBoolean;
      v.boolean = SameTextAscii(*text, "True");
      return v;
    }
    // The constant's text is evaluated against an empty context, with no defines or declarations
    // to ask. Only a number is accepted; any other outcome leaves the identifier without a value.
    auto num = EvaluateIfExpression(*text, TIfContext{});
    if (num && num->kind == TIfValue::Kind::kNumber) return num;
    return std::nullopt;
  };
  ctx.size_of = [this](std::string_view type) -> std::optional<int> {
    const int ptr = cpu64_ ? 8 : 4;
    struct Size {
      std::string_view name;
      int size;
    };
    static constexpr Size kFixed[] = {
        {"Byte", 1},      {"ShortInt", 1}, {"AnsiChar", 1}, {"Boolean", 1}, {"ByteBool", 1},
        {"Word", 2},      {"SmallInt", 2}, {"WideChar", 2}, {"WordBool", 2}, {"Integer", 4},
        {"Cardinal", 4},  {"LongWord", 4}, {"LongBool", 4}, {"Single", 4},   {"Int64", 8},
        {"UInt64", 8},    {"Double", 8},   {"Currency", 8}, {"Comp", 8},     {"Real", 8},
        {"FixedInt", 4},  {"FixedUInt", 4}, {"Real48", 6},
    };
    for (const auto& s : kFixed)
      if (SameTextAscii(type, s.name)) return s.size;
    // Follows the target's own UNICODE symbol as read by the constructor, so a $DEFINE UNICODE in
    // the module does not change it.
    if (SameTextAscii(type, "Char")) return unicode_ ? 2 : 1;
    if (SameTextAscii(type, "LongInt") || SameTextAscii(type, "LongWord"))
      return (cpu64_ && !defines_.Contains("MSWINDOWS")) ? 8 : 4;
    static constexpr std::string_view kPointerSized[] = {
        "Pointer", "NativeInt", "NativeUInt", "String", "AnsiString", "UnicodeString",
        "WideString", "PChar", "PAnsiChar", "PWideChar", "TObject", "IInterface", "IntPtr", "UIntPtr"};
    // Strings, classes and interfaces are references in Delphi, so SizeOf gives the size of a
    // pointer: 8 on a 64-bit target, otherwise 4.
    for (auto p : kPointerSized)
      if (SameTextAscii(type, p)) return ptr;
    if (SameTextAscii(type, "Extended")) {
      if (!cpu64_ && defines_.Contains("MSWINDOWS")) return 10;
      return defines_.Contains("MSWINDOWS") ? 8 : 16;
    }
    return std::nullopt;
  };
  auto value = EvaluateIfCondition(expression, ctx);
  // A false result leaves the conditional untaken, so an expression that cannot be evaluated leads
  // on to the next $ELSEIF or $ELSE.
  return value.value_or(false);
}

// Conditionals come first and return early; whatever follows the Active() test acts in active code
// alone. A result left at kNone tells the caller that there is nothing to do.
TDirectiveResult TDirectiveHandler::Process(std::string_view body, TCodeLocation location,
                                            std::string_view file, int real_line) {
  TDirectiveResult result;
  body = TrimView(body);
  std::string_view rest;
  const std::string_view name = SplitWord(body, rest);
  const TDirectiveWord word = DirectiveWordOf(name);

  // Conditionals are followed inside removed code too, to keep the nesting.
  if (word == TDirectiveWord::kIfdef || word == TDirectiveWord::kIfndef) {
    std::string_view tail;
    std::string_view symbol = SplitWord(rest, tail);
    OpenIfdef(symbol, word == TDirectiveWord::kIfndef, location, NewFrame(file, real_line));
    result.action = TDirectiveAction::kConditional;
    return result;
  }
  if (word == TDirectiveWord::kIf) {
    OpenIf(rest, NewFrame(file, real_line));
    result.action = TDirectiveAction::kConditional;
    return result;
  }
  if (word == TDirectiveWord::kIfopt) {
    Frame f = NewFrame(file, real_line);
    const bool parent = f.parent_active;
    if (parent) {
      std::string_view r = TrimView(rest);
      // "R+" compares the current state of R with '+'. Numbered switches work alike: "A8" holds
      // while A is '8'. Text shorter than two characters is false.
      bool value = r.size() >= 2 && SwitchState(r[0]) == r[1];
      CollectCondition(r, value);
      f.active = f.taken = value;
    } else {
      f.taken = true;
    }
    stack_.push_back(std::move(f));
    result.action = TDirectiveAction::kConditional;
    return result;
  }
  if (word == TDirectiveWord::kElseif || word == TDirectiveWord::kElse) {
    if (stack_.empty())
      throw foundation::EOwnHandledError("{$" + Upper(name) + "} without {$IF} in " + Where(file, real_line));
    Frame& f = stack_.back();
    // Once a branch was taken, the later ones stay off and their conditions are not evaluated.
    // With $IF false, $ELSEIF true and $ELSE, the second sets active and taken, and the $ELSE then
    // finds taken set and turns active off.
    if (!f.parent_active || f.taken) {
      f.active = false;
    } else if (word == TDirectiveWord::kElse) {
      f.active = f.taken = true;
    } else {
      f.active = f.taken = EvaluateCondition(rest);
      CollectCondition(rest, f.active);
    }
    result.action = TDirectiveAction::kConditional;
    return result;
  }
  if (word == TDirectiveWord::kEndif || word == TDirectiveWord::kIfend) {
    if (stack_.empty())
      throw foundation::EOwnHandledError("{$" + Upper(name) + "} without {$IF} in " + Where(file, real_line));
    // Either word closes the innermost conditional, whichever directive opened it. The code then
    // has the state of the frame below, or is active when none is left.
    stack_.pop_back();
    result.action = TDirectiveAction::kConditional;
    return result;
  }
  // Inside removed code nothing below may run: a define or switch there must not take effect, and
  // an include without a file name must not raise.
  if (!Active()) return result;

  if (word == TDirectiveWord::kDefine) {
    std::string_view tail;
    Define(SplitWord(rest, tail), location);
  } else if (word == TDirectiveWord::kUndef) {
    std::string_view tail;
    Undefine(SplitWord(rest, tail), location);
  } else if (LooksLikeSwitchList(body)) {
    ApplySwitches(body);
  } else if (word == TDirectiveWord::kI || word == TDirectiveWord::kInclude) {
    std::string file_name = FileArgument(rest);
    // A compiler stops here too: no file, no text to insert.
    if (file_name.empty())
      throw foundation::EOwnHandledError("{$" + Upper(name) + "} names no include file in " + Where(file, real_line));
    // {$I %DATE%} and its kin insert compiler texts, not files.
    bool compiler_text = file_name.size() >= 2 && file_name.front() == '%' && file_name.back() == '%';
    // For a compiler text the action stays kNone, so the caller looks for no file.
    if (!compiler_text) {
      result.action = TDirectiveAction::kInclude;
      result.argument = file_name;
    }
  } else if (word == TDirectiveWord::kR || word == TDirectiveWord::kResource) {
    std::string file_name = FileArgument(rest);
    // Unlike an include, a resource directive without a name is passed over and does not raise.
    if (!file_name.empty()) {
      result.action = TDirectiveAction::kResource;
      result.argument = file_name;
    }
  } else if (word == TDirectiveWord::kLegacyIfend) {
    std::string_view tail;
    legacy_ifend_ = Upper(SplitWord(rest, tail)) == "ON";
  } else if (word == TDirectiveWord::kApptype) {
    std::string_view tail;
    if (Upper(SplitWord(rest, tail)) == "CONSOLE") {
      // The compiler defines CONSOLE for the whole program.
      defines_.Add("CONSOLE");
      // The current module gets CONSOLE through defines_, as its copy of the base was made
      // earlier; later modules get it from the base. A CONSOLE already in the base is not marked
      // as added, so ResetRun leaves it in place.
      if (!base_defines_.Contains("CONSOLE")) {
        base_defines_.Add("CONSOLE");
        console_added_ = true;
        ++base_generation_;
      }
    }
  } else {
    // A name this does not know is ignored without an error.
    ApplyLongSwitch(name, rest);
  }
  return result;
}

// Reads the target's table, not the base defines, so the project's own symbols and a CONSOLE from
// $APPTYPE are not included.
void TDirectiveHandler::AddDefDirectives(foundation::TAutoStringList& list) const {
  if (!options::IsValidCompilerTarget(target_)) return;
  for (const auto& s : options::GetTargetDefines(target_).symbols) list.Add(s);
}

bool TDirectiveHandler::NeedBP7Directive(int target, const foundation::TAutoStringList& defines) {
  if (target != options::kBorlandPascal7) return false;
  for (const auto& d : defines) {
    // Entries are trimmed and folded first, so " msdos " counts as MSDOS. One of the three names
    // is enough.
    std::string u = Upper(TrimView(d));
    if (u == "MSDOS" || u == "WINDOWS" || u == "DPMI") return false;
  }
  return true;
}

}  // namespace source
