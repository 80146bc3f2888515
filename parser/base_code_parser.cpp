/*
 * Reads the outline of a Pascal module in passes over its text. A header pass collects the used
 * units into the module's uses lists. The implementation pass loads the text again, jumps to the
 * implementation part and runs the main loop, which hands reserved words to the derived class's
 * ParseDeclaration and judges the tokens left between declarations. Usage marks are copied out of
 * the module before that loop and written back after it. The subprogram methods work on the frame
 * stack in Context and on three parallel body lists in Module, joined by the body index that
 * RecordBody notes and LeaveSubprogram looks up.
 */
#include "parser/base_code_parser.h"

#include <memory>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/element_codes.h"
#include "options/compiler_targets.h"
#include "parser/parser_text.h"
#include "source/keywords.h"
#include "source/tokenizer.h"

namespace parser {

namespace kw = source::kw;
using model::Code;
using model::TModuleSection;
using model::TScopeCode;

// Run and Module are kept as references, so both must outlive the parser.
TBaseCodeParser::TBaseCodeParser(TParserRunSettings& run, source::TSourceModule& module)
    : TAbstractParser(run.compiler_target, &module, module.GetName()), Run(run), Module(module) {
  UnresolvedTypeNames = foundation::TAutoStringList::Create();
}

// The name list and the status list run in parallel: entry i of one belongs to entry i of the
// other, so both grow here together. InterfaceUsesCount also counts the implicit System entry,
// since ParseHeader adds it through this method.
void TBaseCodeParser::AppendUses(bool interface_part, const std::string& name, int usage_mark, int32_t line) {
  if (interface_part) {
    Module.IntfUses.Add(name, line);
    Module.IntfUsesStatus.push_back(usage_mark);
    ++InterfaceUsesCount;
  } else {
    Module.ImplUses.Add(name, line);
    Module.ImplUsesStatus.push_back(usage_mark);
  }
}

void TBaseCodeParser::SyncUsage() {
  auto indexes = [](const source::TUsesClause& clause, std::vector<int>& out) {
    out.clear();
    for (int i = 0; i < clause.GetCount(); ++i) out.push_back(clause.GetModule(i));
  };
  indexes(Module.IntfUses, Usage.InterfaceUnits);
  indexes(Module.ImplUses, Usage.ImplementationUnits);
  Usage.InterfaceUsage = Module.IntfUsesStatus;
  Usage.ImplementationUsage = Module.ImplUsesStatus;
  // Gives each unit exactly one mark even if the lists differ in length: with three units and two
  // marks the third becomes unreferenced, and surplus marks are cut off.
  Usage.InterfaceUsage.resize(Usage.InterfaceUnits.size(), source::Code(source::TUsesStatus::kUnreferenced));
  Usage.ImplementationUsage.resize(Usage.ImplementationUnits.size(), source::Code(source::TUsesStatus::kUnreferenced));
}

void TBaseCodeParser::ParseHeader(std::string_view stream, bool interface_scan, bool package_file,
                                  bool program_file) {
  // Packages and programs have no implementation part to scan, so only the interface scan is
  // accepted for them.
  if (!interface_scan && (package_file || program_file)) SyntaxError(10);
  // Carried across Reset by hand, so that starting a new pass does not change whether this module
  // is reported.
  const bool reported = Context.Reported;
  Context.Reset();
  Context.Reported = reported;
  Context.SetModuleIndex(ModuleIndex);
  Context.SetSection(interface_scan ? TModuleSection::kInterface : TModuleSection::kImplementation);
  SourceStream = stream;
  LoadFromStream(stream);
  NextToken();
  // Taken while the heading word is still the current token; ReadDottedName below moves on, and
  // the scan loop needs to know later whether a heading was there.
  const bool heading = IsKw(kw::kLibrary) || IsKw(kw::kPackage) || IsKw(kw::kProgram) || IsKw(kw::kUnit);
  if (package_file) {
    if (!foundation::SameText(Text(), "package")) SyntaxError(11);
    IsPackage = true;
  } else if (!program_file && !(IsKw(kw::kProgram) || IsKw(kw::kLibrary) || IsKw(kw::kUnit))) {
    SyntaxError(12);
  }
  // The flags only ever turn on here, so a kind found by an earlier pass or set by package_file
  // stays. They must be set before the name is read, because IsKw looks at the current token.
  if (heading) {
    IsProgram = IsProgram || IsKw(kw::kProgram);
    IsLibrary = IsLibrary || IsKw(kw::kLibrary);
    IsPackage = IsPackage || IsKw(kw::kPackage);
    const std::string name = ReadDottedName();
    if (name.find('.') != std::string::npos) RequireMinTarget(options::kDelphi7);
  }
  Module.SetHeading(IsProgram, IsPackage, IsLibrary);
  if (!interface_scan) {
    SkipToImplementation();
  } else {
    // Every Pascal module uses System without naming it. It goes in before the scan, ahead of the
    // units from the source, with -1 as its line because no source line names it.
    AppendUses(true, "System", 0, -1);
  }
  // Without a heading the first token already belongs to the scan.
  bool current_unread = !heading && interface_scan;
  // Looks for the first uses clause and stops after it; a begin, an asm or the end of the text
  // shows that there is none. Other tokens are passed over.
  for (;;) {
    if (!current_unread) NextToken();
    current_unread = false;
    if (Is(TLexKind::kEof)) return;
    if (IsKw(kw::kAsm)) {
      if (IsDotNetTarget(GetCompilerTarget())) SyntaxError(13);
      return;
    }
    if (IsKw(kw::kBegin)) return;
    if (IsKw(kw::kImplementation)) {
      if (interface_scan) return;
      Context.SetScope(Code(TScopeCode::kGlobal));
      Context.SetSection(TModuleSection::kImplementation);
      continue;
    }
    if (IsKw(kw::kUses)) {
      while (ParseUsesEntry(false)) {
      }
      return;
    }
    // "contains" is an ordinary identifier outside packages, hence the test of IsPackage and the
    // comparison by text. In "requires A, B; contains C;" the first clause matches no test, so
    // only C is added.
    if (IsPackage && Is(TLexKind::kIdentifier) && foundation::SameText(Text(), "contains")) {
      while (ParseUsesEntry(true)) {
      }
      return;
    }
  }
}

// Starts on the token before the name (the clause word or a comma) and ends on the "," or ";"
// after the entry, so the comma that makes it return true is where the next call starts.
bool TBaseCodeParser::ParseUsesEntry(bool contains_clause) {
  std::string name = ReadDottedName();
  if (name.empty()) SyntaxError(23);
  if (name.find('.') != std::string::npos && GetCompilerTarget() < options::kDelphi7) SyntaxError(15);
  // The first matching alias wins and its target is not looked up again: with A=B and B=C, A
  // becomes B. The check against the module's own name follows, so an alias that leads back to
  // this module is refused too.
  for (const auto& [alias, target] : Run.unit_aliases)
    if (foundation::SameText(alias, name)) {
      name = target;
      break;
    }
  if (foundation::SameText(name, ModuleName)) SyntaxError(16);
  const TModuleSection section = Context.GetSection();
  const bool interface_uses = section == TModuleSection::kMainBlock || section == TModuleSection::kInterface;
  // Read before NextToken, so that the entry gets the line of its name and not that of the token
  // after it.
  const int32_t line = GetCurrentLocation().Line;
  // A package's contains clause counts as used from the interface.
  const int unreferenced = source::Code(source::TUsesStatus::kUnreferenced);
  if (interface_uses)
    AppendUses(true, name, contains_clause ? source::Code(source::TUsesStatus::kInterface) : unreferenced, line);
  else if (section == TModuleSection::kImplementation)
    AppendUses(false, name, unreferenced, line);
  else
    throw foundation::EOwnHandledError("Unexpected error");
  NextToken();
  if (IsKw(kw::kIn)) {
    // Only the interface list may name a file, as in Foo in 'src\Foo.pas'. The file is registered
    // under the name after alias replacement, together with the directory of this module's first
    // source file.
    if (!interface_uses) SyntaxError(20);
    NextToken();
    if (Is(TLexKind::kString)) source::AddExplicitUnitFile(name, UnquotePascalString(Text()),
                                  foundation::ExtractFileDir(Module.GetSourceFileName(0)));
    NextToken();
    if (Is(TLexKind::kSemicolon)) return false;
    if (Is(TLexKind::kComma)) return true;
    SyntaxError(19);
  }
  // Keywords are identifier tokens as well, so this test must precede the next one; otherwise
  // "uses A type" would raise the error meant for "uses A B".
  if (IsReservedWord()) SyntaxError(21);
  if (Is(TLexKind::kIdentifier)) SyntaxError(22);
  if (Is(TLexKind::kSemicolon)) return false;
  if (Is(TLexKind::kComma)) return true;
  SyntaxError(23);
}

// On success the token at the new position becomes the current one. A missing buffer and a text
// without the keyword both end in the exception.
void TBaseCodeParser::SkipToImplementation() {
  if (StatementBuffer && StatementBuffer->SkipToImplementation()) {
    ReadCurrentToken();
    return;
  }
  throw foundation::EOwnHandledError("Implementation expected in " + ModuleName);
}

// Relies on the header passes having filled the module's uses lists. If parsing throws, the marks
// gathered in Usage are not written back to the module.
void TBaseCodeParser::ParseImplementationPart(std::string_view stream) {
  const bool reported = Context.Reported;
  Context.Reset();
  Context.Reported = reported;
  Context.SetModuleIndex(ModuleIndex);
  Context.CurrentModule = model::ModuleOfIndex(ModuleIndex);
  Context.SetSection(TModuleSection::kImplementation);
  // Must come before the loop below, which reads the indexes it fills in.
  SyncUsage();
  std::vector<model::TModule*> used;
  // Entries with a negative index have no module to search, and the module itself is not one of
  // its own used units.
  for (int index : Usage.ImplementationUnits)
    if (index >= 0 && index != ModuleIndex) used.push_back(model::ModuleOfIndex(index));
  Finder().AddUsedUnits(used);
  SourceStream = stream;
  LoadFromStream(stream);
  NextToken();
  SkipToImplementation();
  Context.SetScope(Code(TScopeCode::kGlobal));
  ImplementationLine = GetCurrentLocation().Line;
  if (model::TModule* m = model::ModuleOfIndex(ModuleIndex)) m->SetImplementationLine(ImplementationLine);
  ParseToEnd(false);
  // The text may end inside a routine; closing its frame still gives the body an end line.
  CloseOpenSubprogram();
  Module.ImplUsesStatus = Usage.ImplementationUsage;
  Module.IntfUsesStatus = Usage.InterfaceUsage;
}

namespace {

// Whether the text holds "end" followed by "." outside comments and strings.
bool HasClosingEnd(std::string_view stream, int target) {
  const std::unique_ptr<source::TTokenizer> tokenizer = source::CreateTokenizer(target);
  tokenizer->Reset(stream);
  bool after_end = false;
  for (source::TToken t = tokenizer->Next(); t.Kind != TLexKind::kEof; t = tokenizer->Next()) {
    // Skipped without touching after_end, so "end {x} ." counts as closed, while in "end; ." the
    // semicolon clears the flag.
    if (t.Kind == TLexKind::kComment || t.Kind == TLexKind::kLineComment) continue;
    if (after_end && t.Kind == TLexKind::kDot) return true;
    after_end = t.Kind == TLexKind::kIdentifier && foundation::SameText(t.Text, "end");
  }
  return false;
}

}  // namespace

void TBaseCodeParser::ParseToEnd(bool stop_at_implementation) {
  // The callback gets the line plus one and the lines passed since the last report: moving from 10
  // to 14 reports 15 and 4. Staying on a line reports nothing unless always is set, as for the
  // final call.
  auto report = [&](bool always) {
    const std::int32_t line = GetCurrentLocation().Line;
    if (!always && line == LastReportedLine) return;
    if (Run.progress) Run.progress(line + 1, line - LastReportedLine);
    LastReportedLine = line;
  };
  // What a text that is not Pascal shows first. Compilers read nothing after
  // the closing "end.", so nothing there is judged. A word right after a
  // heading, "interface" or "implementation" (or first in a program without
  // heading) starts no declaration; after other declarations the grammar
  // leaves the words it does not read (directive tails of other dialects)
  // to this loop, which passes them over.
  bool ended = false;
  // Stays false throughout for a package, whose clause words such as "contains" arrive as plain
  // identifiers and must not raise an error.
  bool words_start_nothing = !IsPackage;
  bool in_uses = false;
  RejectOpenStrings = true;
  while (!Is(TLexKind::kEof)) {
    // Reset on each turn; a handler that has already moved to the next unread token clears it to
    // keep that token from being skipped.
    Context.Advance = true;
    if (IsReservedWord() || IsKw(kw::kIn) || IsKw(kw::kIs) || IsKw(kw::kAs) || IsKw(kw::kOn)) {
      if (stop_at_implementation && IsKw(kw::kImplementation)) {
        RejectOpenStrings = false;
        return;
      }
      report(false);
      // Set before ParseDeclaration, which may move past the keyword these flags are derived from.
      if (!IsPackage) {
        in_uses = IsKw(kw::kUses);
        words_start_nothing = IsKw(kw::kInterface) || IsKw(kw::kImplementation) || IsKw(kw::kUnit) ||
                              IsKw(kw::kProgram) || IsKw(kw::kLibrary);
      }
      const std::uint64_t before = TokenSerial();
      ParseDeclaration();
      // A handler that read nothing and left its token would loop for ever.
      if (!Context.Advance && TokenSerial() == before) Context.Advance = true;
    } else if (!ended) {
      CheckBetweenDeclarations(ended, words_start_nothing, in_uses);
      RejectOpenStrings = !ended;
    }
    if (Context.Advance) NextToken();
  }
  RejectOpenStrings = false;
  report(true);
  // A unit's interface pass that meets no implementation leaves that to its
  // own message. A misread construct may have taken the closing "end." into
  // a statement; the text itself decides then.
  const bool whole_file = !stop_at_implementation || IsProgram || IsLibrary || IsPackage;
  // Tokenizes the whole source a second time, so it comes last in the condition and runs only if
  // the loop met no closing "end.".
  if (!ended && whole_file && !HasClosingEnd(SourceStream, GetCompilerTarget())) SyntaxError(kEndExpectedError);
}

void TBaseCodeParser::CheckBetweenDeclarations(bool& ended, bool& words_start_nothing, bool& in_uses) {
  if (Is(TLexKind::kDot) && foundation::SameText(PreviousTokenText(), "end")) {
    ended = true;
  } else if (in_uses) {
    // In "uses A, B; foo" the names pass unjudged, the semicolon ends the clause, and foo then
    // raises the error because a word there again starts nothing.
    if (Is(TLexKind::kSemicolon)) in_uses = false, words_start_nothing = true;
  } else if (Is(TLexKind::kLBracket) && Context.GetFrameCount() == 0) {
    // What follows the attribute is judged as if it stood alone.
    ParseSectionAttribute();
  } else if (Is(TLexKind::kIdentifier) && words_start_nothing && Context.GetFrameCount() == 0) {
    SyntaxError(kStartsNothingError);
  } else if (Is(TLexKind::kOther) && Context.GetFrameCount() == 0 && !Text().empty() &&
             static_cast<unsigned char>(Text()[0]) < 0x80 && Text()[0] != '}') {
    // Between declarations only words and punctuation occur; a character
    // that starts no token there means the text is not Pascal. Bytes above
    // ASCII may be letters; a stray "}" ends a nested comment of Free Pascal.
    SyntaxError(kStartsNothingError);
  }
}

// Must be called on the "[". For "[A[1]]" the depth runs 1, 2, 1, 0, and the outer "]" is left as
// the current token. An unclosed bracket ends at the end of the text without an error.
void TBaseCodeParser::SkipBracketed() {
  int depth = 0;
  for (; !Is(TLexKind::kEof); NextToken()) {
    if (Is(TLexKind::kLBracket)) ++depth;
    if (Is(TLexKind::kRBracket) && --depth == 0) return;
  }
}

void TBaseCodeParser::EnterSubprogram(model::TAbsBaseElement* element, bool skip_parameters) {
  // Done before the new scope is entered, while the current subprogram is still the outer one. An
  // enclosing element set earlier is kept.
  if (Context.GetFrameCount() > 0 && element && !element->GetEnclosing())
    element->SetEnclosing(Context.GetCurrentSubprogram());
  Finder().EnterLocalScope(element);
  Context.SetScope(Code(TScopeCode::kLocal));
  model::TAbsSubprog* sub = model::AsSubprog(element);
  // Borland Pascal 7 has no Result variable, and a routine followed by "external" has no body that
  // could use one.
  if (sub && element->IsFunction() && GetCompilerTarget() != options::kBorlandPascal7 && !PeekIsText("external"))
    if (model::TPascalVariable* result = sub->GetResultElement()) Context.AddDeclaredElement(result);
  if (sub && !skip_parameters)
    for (int i = 0; i < sub->GetParamCount(); ++i) Context.AddDeclaredElement(sub->GetParam(i));
  Finder().CommitLocals();
}

// Puts another element on the frame that is already open and declares its parameters and result
// there; without an open frame it does nothing.
void TBaseCodeParser::SetCurrentSubprogram(model::TAbsBaseElement* element) {
  model::TCurrentSubProg* frame = Context.TopFrame();
  if (!frame) return;
  frame->Subprogram = element;
  model::TAbsSubprog* sub = model::AsSubprog(element);
  if (!sub) return;
  for (int i = 0; i < sub->GetParamCount(); ++i) Context.AddDeclaredElement(sub->GetParam(i));
  if (element->IsFunction() && GetCompilerTarget() != options::kBorlandPascal7)
    if (model::TPascalVariable* result = sub->GetResultElement()) {
      Context.AddDeclaredElement(result);
      // Fills in the function's type only where the result variable has none, so a type already
      // set is not overwritten.
      if (!result->GetTypeElement() && sub->GetTypeElement()) result->SetTypeElement(sub->GetTypeElement());
    }
  Finder().CommitLocals();
}

void TBaseCodeParser::RecordBody(model::TAbsBaseElement* element, std::int32_t start_line) {
  // A body begun inside its own frame (every routine) is noted on the frame,
  // which costs no node; a module block begins before its frame.
  model::TCurrentSubProg* frame = Context.TopFrame();
  // The list size before the push below is the index of the new entry: with two bodies recorded,
  // this one gets index 2. The three lists must grow together, as one index serves them all.
  if (frame && frame->Subprogram == element) frame->BodyIndex = Module.Subprograms.size();
  else body_index_[element] = Module.Subprograms.size();
  Module.SubprogStartLines.push_back(start_line);
  // Holds the start line until LeaveSubprogram writes the real end line.
  Module.SubprogEndLines.push_back(start_line);
  Module.Subprograms.push_back(element);
  if (model::TAbsSubprog* sub = model::AsSubprog(element)) sub->SetBody(start_line, 0);
}

bool TBaseCodeParser::LeaveSubprogram(bool drop_locals) {
  model::TCurrentSubProg* frame = Context.TopFrame();
  if (!frame) return false;
  model::TAbsBaseElement* element = frame->Subprogram;
  // External routines have no body, so no end line is set, but their frame is still closed below.
  if (element && !element->IsExternal()) {
    const std::int32_t line = GetCurrentLocation().Line;
    element->SetEndLine(line);
    // Only a body that was recorded gets its end line: a forward or
    // assembler heading has no entry in the body list.
    std::size_t index = frame->BodyIndex;
    if (index == model::TCurrentSubProg::kNoBody) {
      // Finds a body recorded before its frame was opened. The entry is removed once used, so a
      // later close of the same element cannot overwrite this end line through it.
      if (auto it = body_index_.find(element); it != body_index_.end()) {
        index = it->second;
        body_index_.erase(it);
      }
    }
    if (index != model::TCurrentSubProg::kNoBody) {
      Module.SubprogEndLines[index] = line;
      if (model::TAbsSubprog* sub = model::AsSubprog(element)) sub->SetBody(Module.SubprogStartLines[index], line);
    }
  }
  // Either branch closes the frame, so the frame pointer must not be used after this point.
  if (drop_locals) {
    Finder().LeaveLocalScope();
  } else {
    Finder().CommitLocals();
    Context.PopSubprogram();
  }
  // The scope returns to global only with the outermost frame. For a routine nested in another,
  // the first call returns true and stays local, and the second returns false.
  if (Context.GetFrameCount() == 0) Context.SetScope(Code(TScopeCode::kGlobal));
  return Context.GetFrameCount() > 0;
}

}  // namespace parser
