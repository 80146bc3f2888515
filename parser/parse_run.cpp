/*
 * Runs the code parser over a whole project or over one module alone. Both routes begin with
 * NewRun, which drops the last run's modules and brings the identifier lists and predefined
 * elements to their starting state, by a full rebuild or by a rewind to a mark. They then build
 * their modules, make a TCodeParserFactory over settings_ and parse, leaving the results in
 * settings_.lists and structures_ until a later run clears them. Pools and string tables are
 * reached through free functions, not owned by the object, so a rebuild for one TProjectParse also
 * discards what another on the same thread has built.
 */
#include "parser/parse_run.h"

#include <algorithm>

#include "foundation/string_table.h"
#include "foundation/path_utils.h"
#include "foundation/text_file.h"
#include "model/element_pools.h"
#include "model/symbol_finder.h"
#include "parser/code_parser.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"

namespace parser {

std::vector<std::pair<std::string, std::string>> DefaultUnitAliases() {
  return {{"WinTypes", "Windows"}, {"WinProcs", "Windows"}, {"DbiTypes", "BDE"}, {"DbiProcs", "BDE"},
          {"DbiErrs", "BDE"}};
}

// The names are interned once per factory and shared by its later parsers. Their ids belong to the
// current string table, so a factory has to be made after NewRun, as ParseProject and ParseSingle
// do.
std::unique_ptr<source::IModuleParser> TCodeParserFactory::CreateParser(source::TSourceModule& module) {
  // At the first parser, as each parser once interned them itself: the
  // names get the ids they always got.
  if (!known_) known_.emplace().Intern();
  return std::make_unique<TCodeParser>(settings_, module, *known_, inferred_generics_);
}

// The target is held twice: the set-up and the directive handler read target_, while parsers are
// handed settings_. Changing one alone makes them disagree.
TProjectParse::TProjectParse(int compiler_target) : target_(compiler_target) {
  settings_.compiler_target = compiler_target;
  settings_.unit_aliases = DefaultUnitAliases();
}

TProjectParse::~TProjectParse() {
  // Parsers refer to the settings and the module list: modules go first.
  single_.reset();
  modules_.reset();
}

void TProjectParse::NewRun() {
  single_.reset();
  modules_.reset();
  // When EndReusedRun has already rewound, nothing is left to do here. Otherwise a rewind is tried
  // if reuse is on, and the full set-up runs when reuse is off or the rewind is refused.
  if (!at_set_up_ && (!reuse_set_up_ || !RewindToSetUp())) {
    SetUpPredefined();
    if (reuse_set_up_) MarkSetUp();
  }
  // Good for one run, as the coming parse moves the state away from the set-up again.
  at_set_up_ = false;
  structures_.FreeLists();
  structures_.CreateLists();
  settings_.structures = &structures_;
  settings_.namespaces = &namespaces_;
  // One handler serves every run: it depends on the target only.
  if (directives_) {
    directives_->ResetRun();
  } else {
    directives_ = std::make_unique<source::TDirectiveHandler>("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              "", nullptr, target_);
  }
}

void TProjectParse::SetUpPredefined() {
  mark_.Drop();
  model::ClearPools();
  foundation::ResetStringTable();
  foundation::ResetStringTableCS();
  model::CreatePools();
  model::ClearGenericInstances();
  source::ClearExplicitUnitFiles();
  source::ClearUnitPathCache();
  foundation::ClearFileLookupCache();
  source::PrepareSpecialWords(target_);
  settings_.lists = model::TIdentifierLists();
  settings_.overloads.Clear();
  // Both tables hold raw type pointers and name ids, which mean nothing once the pools and string
  // tables have been reset.
  settings_.helped_placeholders.clear();
  settings_.unknown_type_names.clear();
  settings_.lists.Create();
  predefined::AddPredefinedElements(settings_.lists, target_);
}

namespace {

std::vector<model::TAbsElement*> PredefinedById() {
  auto& array = predefined::PredefinedElementsById();
  std::vector<model::TAbsElement*> items;
  for (int i = 0; i < array.Length(); ++i) items.push_back(array.GetItem(i));
  return items;
}

bool SamePredefinedById(const std::vector<model::TAbsElement*>& marked) {
  auto& array = predefined::PredefinedElementsById();
  // The sizes must be compared first: std::equal is given no end for the array, so with 3 marked
  // items and an array of 2 it would read past the end.
  return static_cast<std::size_t>(array.Length()) == marked.size() &&
         std::equal(marked.begin(), marked.end(), array.Items());
}

std::vector<model::TAbsBaseElement*> BuiltIns() {
  std::vector<model::TAbsBaseElement*> items;
  for (int i = 0; i < predefined::kBuiltInSlotCount; ++i)
    items.push_back(predefined::BuiltIn(static_cast<predefined::BuiltInSlot>(i)));
  return items;
}

// Compared in place: every parse of a reused set-up asks.
bool SameBuiltIns(const std::vector<model::TAbsBaseElement*>& marked) {
  // Also turns down the empty list held before the first mark, and keeps the indexing below in
  // range.
  if (marked.size() != static_cast<std::size_t>(predefined::kBuiltInSlotCount)) return false;
  for (int i = 0; i < predefined::kBuiltInSlotCount; ++i)
    if (predefined::BuiltIn(static_cast<predefined::BuiltInSlot>(i)) != marked[static_cast<std::size_t>(i)])
      return false;
  return true;
}

}  // namespace

void TProjectParse::MarkSetUp() {
  if (!mark_.Take(settings_.lists)) return;
  predefined_by_id_ = PredefinedById();
  built_ins_ = BuiltIns();
}

// What a fresh set-up does besides building the predefined elements is
// repeated; the elements, lists and tables go back to the mark.
bool TProjectParse::RewindToSetUp() {
  // These checks change nothing, so they come before the rewind. A false result from here is no
  // error: NewRun answers it with a full set-up.
  if (!SamePredefinedById(predefined_by_id_) || !SameBuiltIns(built_ins_)) return false;
  if (!mark_.Rewind(settings_.lists)) return false;
  settings_.helped_placeholders.clear();
  settings_.unknown_type_names.clear();
  source::ClearExplicitUnitFiles();
  source::ClearUnitPathCache();
  foundation::ClearFileLookupCache();
  source::PrepareSpecialWords(target_);
  ++reused_set_ups_;
  return true;
}

void TProjectParse::EndReusedRun() {
  single_.reset();
  modules_.reset();
  // If the rewind is refused the flag stays false and the next NewRun decides afresh. If it
  // succeeds, that NewRun skips its own rewind, so parse, EndReusedRun, parse counts one reused
  // set-up, not two.
  at_set_up_ = reuse_set_up_ && RewindToSetUp();
  structures_.FreeLists();
}

void TProjectParse::ParseProject(const std::string& main_file) {
  NewRun();
  // Works on a copy, so the folder taken from this main file does not carry over to a later
  // project.
  source::TUnitSearchSettings search = search_;
  if (search.main_folder.empty()) search.main_folder = foundation::ExtractFilePath(main_file);
  modules_ = std::make_unique<source::TSourceModuleList>(directives_.get(), source::TSourceLoadSettings{}, search);
  settings_.modules = modules_.get();
  modules_->CreateMainModule(main_file);
  TCodeParserFactory factory(settings_);
  modules_->LoadAndParse(factory);
}

void TProjectParse::ParseText(std::string_view text, const std::string& module_name, source::TModuleFileKind kind) {
  ParseSingle("", "", module_name, kind,
              [&](source::TSourceModule& module) { module.LoadFromText(text, source::TSourceLoadSettings{}); });
}

void TProjectParse::ParseFile(const std::string& path, source::TModuleFileKind kind) {
  ParseFile(path, foundation::ReadFileBytes(path), kind);
}

// The bytes are moved into the module by the callback, which therefore may run only once;
// ParseSingle calls it once.
void TProjectParse::ParseFile(const std::string& path, std::string&& bytes, source::TModuleFileKind kind) {
  source::TSourceLoadSettings load;
  load.break_on_missing_include = false;
  load.include_cache = include_cache_;
  ParseSingle(foundation::ExtractFilePath(path), path, foundation::ChangeFileExt(foundation::ExtractFileName(path), ""),
              kind, [&](source::TSourceModule& module) { module.LoadFromBytes(std::move(bytes), load); });
}

void TProjectParse::ParseSingle(const std::string& folder, const std::string& path, const std::string& module_name,
                                source::TModuleFileKind kind,
                                const std::function<void(source::TSourceModule&)>& load) {
  NewRun();
  // NewRun has just destroyed the module list of any earlier project, so a pointer kept here would
  // dangle.
  settings_.modules = nullptr;
  single_ = std::make_unique<source::TSourceModule>(0, folder, path, module_name, directives_.get(), kind);
  single_->SetModuleIndex(0);
  load(*single_);
  TCodeParserFactory factory(settings_);
  single_->SetParser(factory.CreateParser(*single_));
  source::IModuleParser& parser = *single_->GetParser();
  const bool package = kind == source::TModuleFileKind::kPackage;
  const bool program = kind == source::TModuleFileKind::kProgram;
  parser.ParseHeader(single_->GetParseText(), true, package, program);
  parser.ParseInterfacePart(single_->GetParseText());
  // A library is recognised only by asking the module, since kind is tested just for package and
  // program. A unit passes ParseHeader twice, with true before its interface part and false before
  // its implementation part; the other kinds end after ParseInterfacePart.
  if (!package && !program && !single_->IsProgram() && !single_->IsPackage() && !single_->IsLibrary()) {
    parser.ParseHeader(single_->GetParseText(), false, package, program);
    parser.ParseImplementationPart(single_->GetParseText());
  }
  single_->ImplementationLine = parser.GetImplementationLine();
  parser.FreeStatementBuffer();
}

}  // namespace parser
