#include "parser/code_parser.h"

#include "foundation/string_table.h"
#include "foundation/exceptions.h"
#include "model/element_pools.h"
#include "model/overload_calls.h"
#include "model/text_util.h"
#include "options/compiler_targets.h"
#include "parser/form_file_parser.h"
#include "parser/code_parser_internal.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;

void TCodeParser::NestedTooDeeply(const std::string& what) const {
  const model::TCodeLocation loc = GetCurrentLocation();
  const std::string file = SourceModule ? SourceModule->GetLineSourceName(loc.Line) : "???";
  throw foundation::EOwnHandledError("Source nested too deeply (" + what + ") at " + file + " row " +
                                     std::to_string(RealLine(loc.Line)));
}

// A scan that gave up at its bound looks like one that found no type arguments, so the bound has
// to be asked for separately.
void TCodeParser::CheckGenericScanBound() const {
  if (StatementBuffer && StatementBuffer->GenericScanHitBound())
    NestedTooDeeply("generic type arguments longer than " + std::to_string(source::kMaxStatementTokens) +
                    " tokens");
}

// Level 400 is accepted and level 401 throws. The count is taken back before the throw, because
// C++ runs no destructor for an object whose constructor did not finish.
TCodeParser::NestGuard::NestGuard(TCodeParser& parser) : parser_(parser) {
  if (++parser_.nesting_ > kMaxNesting) {
    --parser_.nesting_;
    parser_.NestedTooDeeply("more than " + std::to_string(kMaxNesting) + " levels");
  }
}

TCodeParser::NestGuard::~NestGuard() { --parser_.nesting_; }

// The helpers get addresses of this parser's own members (Context, Usage, Flow, OverloadCalls,
// TokenWatch), so the parser must stay at one place in memory while they are in use.
TCodeParser::TCodeParser(TParserRunSettings& run, source::TSourceModule& module, const TKnownNames& known,
                         TInferredGenericNames& inferred_generics)
    : TBaseCodeParser(run, module), Known(known), InferredGenerics(inferred_generics) {
  ModuleIndex = module.GetModuleIndex();
  RefRegistrator = std::make_shared<model::TRefRegistrator>(Context, &Usage, run.structures, module.Reported,
                                                            ModuleIndex,
                                                            kResolveOverloadedCalls ? &OverloadCalls : nullptr,
                                                            run.source_objects);
  RefRegistrator->SetFlow(&Flow);
  Blocks.SetWatchSlot(&TokenWatch);
  Blocks.SetInPlaceNames(Known.in_place);
  SymbolFinder = std::make_shared<model::TSymbolFinder>(Context, &Run.lists);
  SymbolFinder->ResetToPredefined(predefined::PredefinedElementsById());
  SymbolFinder->SetCurrentModule(ModuleIndex);
  Context.SetListener(run.listener);
  // Made after RefRegistrator, whose raw pointer it receives; the parser's shared pointer keeps
  // that object alive.
  ObjectHandler =
      std::make_shared<model::TObjectHandler>(Context, nullptr, RefRegistrator.get(), Run.lists);
  SetCloneSink(run.clone_sink);
  SetModuleReported(module.Reported);
}

TCodeParser::~TCodeParser() = default;

std::int32_t TCodeParser::RealLine(std::int32_t line) const {
  return SourceModule ? SourceModule->GetRealLine(line) : line + 1;
}

void TCodeParser::ParseFormFile(std::string_view form_text) {
  if (Run.forms) ParseFormText(Run, *Run.forms, Module, Finder(), form_text);
}

// The flag is held in three places that must agree. Setting one of them alone would let the parser
// and the registrator differ on whether the module is reported.
void TCodeParser::SetModuleReported(bool value) {
  IsReported = value;
  Context.Reported = value;
  RefRegistrator->SetReported(value);
}

// A reported module can still hold suppressed lines, so both conditions are needed before
// something is recorded for a location.
bool TCodeParser::IsReportedLocation(model::TCodeLocation location) const {
  return IsReported && !Module.LineWhollySuppressed(location.Line);
}

void TCodeParser::ResetContextForPass() {
  Context.Reset();
  // Context.Reset comes first, so the reported flag, the module index and the current module are
  // filled in again from the parser's own copies.
  Context.Reported = IsReported;
  Context.SetModuleIndex(ModuleIndex);
  Context.CurrentModule = model::ModuleOfIndex(ModuleIndex);
  WithStack.Clear();
  PendingStack.clear();
  InlineVariable = nullptr;
  WithExpressionCounter = 0;
  designator_serial_ = current_designator_ = with_scope_designator_ = 0;
  with_scope_counter_ = 0;
  nesting_ = 0;
  attribute_level_ = -1;
}

void TCodeParser::ParseHeader(std::string_view stream, bool interface_scan, bool package_file, bool program_file) {
  TBaseCodeParser::ParseHeader(stream, interface_scan, package_file, program_file);
}

// The order matters: the context is reset and the used units are given to the finder before the
// first token is read, so that names in the declarations can resolve to those units.
void TCodeParser::ParseInterfacePart(std::string_view stream) {
  ResetContextForPass();
  Context.SetSection(TModuleSection::kInterface);
  SyncUsage();
  Finder().SetCurrentModule(ModuleIndex);
  RefRegistrator->SetModuleIndex(ModuleIndex);
  std::vector<model::TModule*> used;
  // Indexes of 1 and below and the module's own index are left out of the list.
  for (int index : Usage.InterfaceUnits)
    if (index > 1 && index != ModuleIndex) used.push_back(model::ModuleOfIndex(index));
  Finder().AddUsedUnits(used);
  SourceStream = stream;
  LoadFromStream(stream);
  NextToken();
  const bool main_file = Module.GetKind() == source::TModuleFileKind::kProgram;
  const bool package_file = Module.GetKind() == source::TModuleFileKind::kPackage;
  if (main_file && !IsKw(kw::kProgram) && !IsKw(kw::kLibrary)) {
    // A program file may start without a heading. No "program" word will then reach
    // ParseDeclaration, so the flag, scope and section it would set are set here, and the module
    // element is added as well.
    IsProgram = true;
    Context.SetScope(Code(TScopeCode::kGlobal));
    Context.SetSection(TModuleSection::kMainBlock);
    ObjectHandler->AddModule(ModuleName, GetCurrentLocation(), Code(model::TModuleKind::kProgram));
  } else if (package_file && IsKw(kw::kPackage)) {
    // ParseDeclaration has no case for "package", so this is where the package state is set.
    IsPackage = true;
    Context.SetScope(Code(TScopeCode::kGlobal));
    Context.SetSection(TModuleSection::kMainBlock);
    ObjectHandler->AddModule(ModuleName, GetCurrentLocation(), Code(model::TModuleKind::kPackage));
  } else if (!main_file && !package_file) {
    // A file that is neither a program nor a package must open with one of these four words.
    if (!IsKw(kw::kLibrary) && !IsKw(kw::kPackage) && !IsKw(kw::kProgram) && !IsKw(kw::kUnit)) SyntaxError(14);
  }
  // No line of the module is counted yet: the first report counts its own
  // line too, so that the reports add up to the module's lines.
  LastReportedLine = -1;
  ParseToEnd(true);
  // The test stands after ParseToEnd because IsLibrary and, for a file with a heading, IsProgram
  // are set during it. Frames still open are left one at a time until LeaveSubprogram returns
  // false; for a unit the same loop runs at the end of ParseImplementationPart.
  if (IsProgram || IsPackage || IsLibrary)
    while (LeaveSubprogram(true)) {
    }
  Module.SetHeading(IsProgram, IsPackage, IsLibrary);
  Module.IntfUsesStatus = Usage.InterfaceUsage;
  // The module's interface declarations, in declaration order, for the units that use it.
  if (const model::TModule* m = model::ModuleOfIndex(ModuleIndex))
    if (const model::TMembersDictionary* decls = m->GetInterfaceDeclarations())
      decls->ForEach([&](int, model::TAbsBaseElement* e) { Module.InterfaceDeclarations.push_back(e); });
}

// Unlike the interface pass, this one does not call ResetContextForPass. It clears the nesting
// count, the attribute level and the with and try stacks, then closes whatever frames the base
// class's parse left open, such as an initialization block's.
void TCodeParser::ParseImplementationPart(std::string_view stream) {
  nesting_ = 0;
  attribute_level_ = -1;
  WithStack.Clear();
  PendingStack.clear();
  TBaseCodeParser::ParseImplementationPart(stream);
  while (LeaveSubprogram(true)) {
  }
}

// A module block is handled like a routine without a heading: it is recorded as a body, entered as
// a frame and made the current subprogram. The frame stays open on return, so a LeaveSubprogram
// has to follow at some point.
model::TModuleBlock* TCodeParser::StartModuleBlock(int block_kind) {
  const model::TCodeLocation loc = GetCurrentLocation();
  model::TModuleBlock* block = model::CreateModuleBlockFromPool(ModuleName, loc, block_kind);
  Run.lists.ModuleBlocks().Add(block);
  RecordBody(block, loc.Line);
  EnterSubprogram(block, false);
  SetCurrentSubprogram(block);
  return block;
}

void TCodeParser::ParseModuleBlockStatements(bool allow_empty_note) {
  // The statement part starts here: its first token already belongs to it.
  Context.BeginModulePart(TParseMode::kStatements);
  NextToken();
  // The first token has been read already. With the flag left set, the next routine would read
  // another and lose it.
  Context.Advance = false;
  if (allow_empty_note && IsKw(kw::kEnd) && !IsLibrary) {
    if (IsReportedLocation(GetCurrentLocation())) {
      Run.structures->EmptyBlocks->Add(GetCurrentLocation());
      if (OnlyBlanksBeforeToken()) Run.structures->BlankBlocks->Add(GetPreviousLocation());
    }
    // Returns with "end" current and the advance flag cleared, so that the caller does not read
    // past it.
    return;
  }
  ParseStatementList();
}

// Acts on the current word alone and does nothing for a word without a case. Flags, scope and
// section are set before the routine that reads the construct is called, as declarations made
// there depend on them.
void TCodeParser::ParseDeclaration() {
  switch (Keyword()) {
    case kw::kBegin: {
      // A unit's begin starts its initialization; a program's, its main block.
      int kind = Code(model::TElementFlag::kInitializationBlock);
      if (IsProgram) {
        if (Context.GetSection() == TModuleSection::kMainBlock) kind = model::kMainBlockKind;
      } else {
        // A library has IsProgram false, so its "begin" is treated like a unit's, as
        // initialization.
        Context.SetSection(TModuleSection::kInitialization);
      }
      StartModuleBlock(kind);
      ParseModuleBlockStatements(true);
      // A block opened by "begin" is closed at once, whereas those of initialization and
      // finalization stay open after their case ends.
      LeaveSubprogram(true);
      break;
    }
    case kw::kConst:
      ParseConstSection(false);
      break;
    case kw::kResourcestring:
      ParseConstSection(true);
      break;
    case kw::kType:
      ParseTypeSection();
      break;
    case kw::kVar:
      // An open frame means that the section belongs to a routine, so its variables are local.
      if (Context.GetFrameCount() > 0) Context.SetScope(Code(TScopeCode::kLocal));
      ParseVarSection();
      break;
    case kw::kThreadvar:
      if (Context.GetFrameCount() > 0) SyntaxError(257);
      // The state is what tells ParseVarSection's declarations apart from plain variables; it is
      // popped right after, or later sections would count as threadvar too.
      Context.PushDeclState(TDeclState::kThreadvarSection);
      ParseVarSection();
      Context.PopDeclState(TDeclState::kThreadvarSection);
      break;
    case kw::kExports:
      ParseExportsClause();
      break;
    case kw::kLibrary:
      IsLibrary = true;
      Context.SetScope(Code(TScopeCode::kGlobal));
      Context.SetSection(TModuleSection::kMainBlock);
      ParseLibraryHeading();
      break;
    case kw::kProgram:
      IsProgram = true;
      Context.SetScope(Code(TScopeCode::kGlobal));
      Context.SetSection(TModuleSection::kMainBlock);
      ParseProgramHeading();
      break;
    case kw::kUnit:
      ParseUnitHeading();
      break;
    case kw::kConstructor:
      ParseSubprogram(TSubprogramKind::kConstructor, false);
      break;
    case kw::kDestructor:
      ParseSubprogram(TSubprogramKind::kDestructor, false);
      break;
    case kw::kFunction:
      ParseSubprogram(TSubprogramKind::kFunction, false);
      break;
    case kw::kProcedure:
      ParseSubprogram(TSubprogramKind::kProcedure, false);
      break;
    case kw::kFinalization:
      // Closes the frame that the initialization case left open, so that the finalization block is
      // not nested in it.
      LeaveSubprogram(true);
      Context.SetSection(TModuleSection::kFinalization);
      StartModuleBlock(Code(model::TElementFlag::kFinalizationBlock));
      ParseModuleBlockStatements(false);
      break;
    case kw::kInitialization:
      Context.SetSection(TModuleSection::kInitialization);
      StartModuleBlock(Code(model::TElementFlag::kInitializationBlock));
      ParseModuleBlockStatements(false);
      break;
    case kw::kInterface:
      Context.SetScope(Code(TScopeCode::kInterfaced));
      // "implementation" directly after "interface" means that nothing is declared or used in
      // between.
      if (PeekIsKw(kw::kImplementation)) Module.EmptyInterface = true;
      break;
    case kw::kImplementation:
      Context.SetScope(Code(TScopeCode::kGlobal));
      Context.SetSection(TModuleSection::kImplementation);
      break;
    case kw::kLabel:
      ParseLabelSection();
      break;
    case kw::kClass:
      if (PeekIsText("operator")) {
        // The ordered test has one exception: kDelphi8Net is accepted by equality, and other
        // targets below kDelphi2005Net raise error 5.
        if (GetCompilerTarget() != options::kDelphi8Net && GetCompilerTarget() < options::kDelphi2005Net)
          SyntaxError(5);
        NextToken();
        ParseSubprogram(TSubprogramKind::kOperator, true);
      } else if (PeekIsKw(kw::kFunction) || PeekIsKw(kw::kProcedure) || PeekIsKw(kw::kConstructor) ||
                 PeekIsKw(kw::kDestructor)) {
        // Steps from "class" to the routine's word first, since Keyword() in the next call reads
        // the current token.
        NextToken();
        ParseSubprogram(SubprogramKindOfKeyword(Keyword()), true);
      }
      break;
    default:
      break;
  }
}

model::TPascalType* TCodeParser::TakeForwardType(int name_id, int generic_count) {
  return ForwardTypes.Take(name_id, generic_count);
}

// A type's name id is set when it is made and stays while it waits here.
void TCodeParser::TForwardTypes::Add(model::TPascalType* type) {
  types_.push_back(type);
  // Waiting types of the same name id share one count even when their numbers of type parameters
  // differ.
  ++waiting_[type->GetNameId()];
}

void TCodeParser::TForwardTypes::Clear() {
  types_.clear();
  waiting_.clear();
}

// A name id without a count is answered without scanning the list. Otherwise the first entry that
// matches in both name and number of type parameters is taken, which keeps declaration order among
// equals.
model::TPascalType* TCodeParser::TForwardTypes::Take(int name_id, int generic_count) {
  const auto waiting = waiting_.find(name_id);
  if (waiting == waiting_.end()) return nullptr;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i]->GetNameId() == name_id && types_[i]->GetGenericParamCount() == generic_count) {
      model::TPascalType* t = types_[i];
      types_.erase(types_.begin() + static_cast<std::ptrdiff_t>(i));
      // The entry goes when its count reaches 0, so that the next lookup of this name takes the
      // quick way out.
      if (--waiting->second == 0) waiting_.erase(waiting);
      return t;
    }
  // The name waits, but with another number of type parameters: asking for 0 while a type with 1
  // is waiting takes nothing off.
  return nullptr;
}

model::TPascalType* TCodeParser::FindOrCreateType(int type_kind, std::string_view name) {
  bool member = false;
  return FindOrCreateType(type_kind, name, Finder().FindSymbol(model::InternLower(name), member));
}

model::TPascalType* TCodeParser::FindOrCreateType(int type_kind, std::string_view name,
                                                  model::TAbsBaseElement* found) {
  TypeNamesUsed->Add(std::string(name), GetCurrentLocation());
  if (found) {
    model::TPascalType* t = model::AsType(found);
    const int simple = Code(model::TPasTypeKind::kSimple);
    // A type known so far just as simple takes the more exact kind asked for here. A kind other
    // than simple is left as it is.
    if (t && t->GetTypeKind() == simple && type_kind != simple) t->SetTypeKind(type_kind);
    return t;
  }
  const int scope = Context.GetScope();
  if (!Run.helped_placeholders.empty()) [[unlikely]] {
    // FindLowerId is enough for this lookup: a helped placeholder's name already has an id, so
    // none needs to be made.
    if (model::TPascalType* shared = HelpedPlaceholderOfUsedUnit(model::FindLowerId(name))) {
      if (scope != Code(TScopeCode::kLocal)) Finder().AddSymbol(shared);
      return shared;
    }
  }
  model::TPascalType* t = model::CreateTypeFromPool(name, model::TCodeLocation{}, scope, type_kind);
  Run.lists.Types().Add(t);
  Run.unknown_type_names.Add(t->GetNameId(), t);
  NoteStandIn(t);
  if (scope == Code(TScopeCode::kInterfaced)) Module.InterfaceDeclarations.push_back(t);
  if (scope != Code(TScopeCode::kLocal)) Finder().AddSymbol(t);
  return t;
}

model::TPascalType* TCodeParser::UnknownQualifiedType(std::string_view name) {
  TypeNamesUsed->Add(std::string(name), GetCurrentLocation());
  const int id = model::InternLower(name);
  if (!Run.helped_placeholders.empty()) [[unlikely]]
    if (model::TPascalType* shared = HelpedPlaceholderOfUsedUnit(id)) return shared;
  if (model::TPascalType* known = Run.unknown_type_names.Find(id)) return known;
  model::TPascalType* t = model::CreateTypeFromPool(name, model::TCodeLocation{}, Code(TScopeCode::kLocal), 0);
  Run.lists.Types().Add(t);
  Run.unknown_type_names.Add(id, t);
  NoteStandIn(t);
  return t;
}

void TCodeParser::NoteUnknownTypeName(std::string_view name) {
  const int id = model::FindLowerId(name);
  // A negative id means that the name has none yet, so there is nothing to record.
  if (id < 0 || Run.unknown_type_names.Find(id)) return;
  // Named by no module's declarations: its stand-in serves only as a cast.
  Run.unknown_type_names.Add(id, model::CreateTypeFromPool(name, model::TCodeLocation{}, Code(TScopeCode::kLocal), 0));
}

model::TPascalType* TCodeParser::HelpedPlaceholderOfUsedUnit(int name_id) const {
  if (!Run.helped_placeholders.HasName(name_id)) return nullptr;
  // The unit named last comes first, the implementation's uses after the interface's.
  for (const source::TUsesClause* list : {&Module.ImplUses, &Module.IntfUses}) {
    // Walking backwards makes the last unit named win. With "uses A, B" and a helped placeholder
    // in both, the one of B is returned.
    for (int i = list->GetCount() - 1; i >= 0; --i) {
      const int module_index = list->GetModule(i);
      if (module_index < 0 || module_index == source::kSystemModule) continue;
      if (model::TPascalType* placeholder = Run.helped_placeholders.Find(module_index, name_id)) return placeholder;
    }
  }
  return nullptr;
}

void TCodeParser::NoteStandIn(model::TPascalType* stand_in) {
  const int id = stand_in->GetNameId();
  if (id < 0) return;
  THelpedPlaceholders::TStandInGroup& group = Run.helped_placeholders.Group(id, StandInSignature());
  if (!group.shared) {
    // SharesUnitNotFound of each helper's module, worked out once for each
    // signature those modules have now (by signature: -1 not yet, 0 no, 1 yes).
    std::vector<signed char> shares;
    auto shared_with = [&](int module_index) {
      if (module_index == ModuleIndex) return true;
      if (!Run.modules || module_index < 0) return false;
      int found = Run.helped_placeholders.FinalSignature(module_index);
      if (found < 0) {
        const source::TSourceModule* other = Run.modules->GetModule(module_index);
        if (!other) return false;
        // Until its parse is done another module may be resolving its uses.
        const bool final = other->ParseState == source::TModuleParseState::kDone;
        found = SignatureOf(*other, module_index, final);
        // Set after SignatureOf, which may replace the whole kept record and this mark with it.
        // From then on FinalSignature answers and the uses clauses need not be walked again.
        if (final) Run.helped_placeholders.ModuleSignature(module_index).final = true;
      }
      const auto signature = static_cast<std::size_t>(found);
      // SignatureOf may have added a signature to the run during this very loop, so the table
      // grows on demand, with -1 for the new entries.
      if (signature >= shares.size()) shares.resize(Run.helped_placeholders.SignatureCount(), -1);
      if (shares[signature] < 0)
        shares[signature] = SharesSignature(Run.helped_placeholders.Signature(static_cast<int>(signature))) ? 1 : 0;
      return shares[signature] == 1;
    };
    if (const auto* helpers = Run.helped_placeholders.Helpers(id); helpers && group.waiting.empty())
      for (const THelpedPlaceholders::THelper& helper : *helpers)
        if (shared_with(helper.module_index)) {
          if (!group.shared) group.shared = std::make_shared<model::TSharedHelpers>();
          model::TPascalType::AddSharedHelper(*group.shared, helper.type);
        }
    if (!group.shared) {
      group.waiting.push_back(stand_in);
      return;
    }
  }
  model::TPascalType::ShareHelpers(stand_in, group.shared);
}

void TCodeParser::ShareStandInHelper(model::TPascalType* helped, model::TPascalType* helper) {
  const int id = helped->GetNameId();
  Run.helped_placeholders.AddHelper(id, helper);
  // The helped stand-in's own group takes it too: the helper's module shares
  // the units not found with itself.
  if (const auto* groups = Run.helped_placeholders.Groups(id))
    for (THelpedPlaceholders::TStandInGroup* group : *groups) {
      if (!SharesSignature(Run.helped_placeholders.Signature(group->signature))) continue;
      if (!group->shared) group->shared = std::make_shared<model::TSharedHelpers>();
      model::TPascalType::AddSharedHelper(*group->shared, helper, helped);
      for (model::TPascalType* waiting : group->waiting) model::TPascalType::ShareHelpers(waiting, group->shared);
      group->waiting.clear();
    }
}

int TCodeParser::StandInSignature() {
  // A module the list does not hold (or no list) shares its own helpers
  // alone with later ones, as SharesUnitNotFound reads it.
  if (!Run.modules || !Run.modules->GetModule(ModuleIndex))
    return Run.helped_placeholders.SignatureId({{}, ModuleIndex});
  // While the module is parsed its uses clauses are resolved.
  return SignatureOf(Module, ModuleIndex, true);
}

// Requires Run.modules, which both callers check first. With keep, the id is remembered with the
// lengths of the two uses clauses and computed again once either has changed, for instance when
// the implementation's clause grows from 0 to 2 units.
int TCodeParser::SignatureOf(const source::TSourceModule& module, int module_index, bool keep) {
  // The units not found named so far: those of the interface's uses clause,
  // in the implementation its own too.
  const int intf = module.IntfUses.GetCount();
  const int impl = module.ImplUses.GetCount();
  if (keep) {
    const THelpedPlaceholders::TModuleSignature& known = Run.helped_placeholders.ModuleSignature(module_index);
    if (known.intf_count == intf && known.impl_count == impl) return known.id;
  }
  THelpedPlaceholders::TSignature signature;
  signature.own_module = module_index;
  // As SharesUnitNotFound reads another module's.
  for (const source::TUsesClause* list : {&module.IntfUses, &module.ImplUses})
    for (int i = 0; i < list->GetCount(); ++i) {
      const int used_index = list->GetModule(i);
      if (used_index == source::kSystemModule) continue;
      const source::TSourceModule* used = used_index >= 0 ? Run.modules->GetModule(used_index) : nullptr;
      // A unit whose source is loaded counts as found and stays out of the signature; a negative
      // index, or a module without loaded source, puts its name in.
      if (used && used->IsSourceLoaded()) continue;
      signature.units.push_back(model::LowerText(list->GetName(i)));
    }
  // Sorting and removing duplicates makes order and repetition irrelevant: the names B, A, B
  // become a, b.
  std::sort(signature.units.begin(), signature.units.end());
  signature.units.erase(std::unique(signature.units.begin(), signature.units.end()), signature.units.end());
  const int id = Run.helped_placeholders.SignatureId(std::move(signature));
  if (keep) Run.helped_placeholders.ModuleSignature(module_index) = {intf, impl, id};
  return id;
}

// One unit in common is enough: a signature with units a and b matches a module that names just b.
// Without any unit not found, a signature matches its own module alone.
bool TCodeParser::SharesSignature(const THelpedPlaceholders::TSignature& signature) const {
  if (signature.units.empty()) return signature.own_module == ModuleIndex;
  for (const std::string& unit : signature.units)
    if (NamesUnitNotFound(Module.IntfUses, unit) || NamesUnitNotFound(Module.ImplUses, unit)) return true;
  return false;
}

void TCodeParser::NoteInheritedCall() {
  constexpr int kMark = model::Code(model::TElementDirective::kInheritedCall);
  int depth = 0;
  // Goes outward through the enclosing routines, even past one already marked, and stops at
  // kMaxChainLength so that the walk is bounded.
  for (model::TAbsBaseElement* e = Context.GetCurrentSubprogram(); e && e->IsSubprog() && depth < model::kMaxChainLength;
       e = e->GetEnclosing(), ++depth)
    if (!e->HasDirective(model::TElementDirective::kInheritedCall)) e->AddDirective(kMark);
}

void TCodeParser::AddDirective(model::TAbsBaseElement* element, int directive) {
  if (!element) return;
  element->AddDirective(directive);
  // The directive may be added to the same routine more than once; the search keeps the routine in
  // OverloadedSubprograms a single time and links it just on the first occasion.
  if (directive == model::Code(model::TElementDirective::kOverload))
    if (model::TAbsSubprog* sub = model::AsSubprog(element))
      if (std::find(OverloadedSubprograms.begin(), OverloadedSubprograms.end(), sub) == OverloadedSubprograms.end()) {
        OverloadedSubprograms.push_back(sub);
        LinkOverloadChain(sub);
      }
}

void TCodeParser::LinkOverloadChain(model::TAbsSubprog* sub) {
  // An implementation heading repeats the directive of a linked declaration.
  if (sub->GetPrevOverload() || sub->GetNextOverload()) return;
  // With no earlier overload to link after, sub stays unlinked, and a later one can still be
  // linked behind it.
  if (model::TAbsSubprog* prev = model::FindOverloadToLinkAfter(sub, Run.lists, Run.overloads))
    sub->LinkAfterOverload(prev);
}

}  // namespace parser
