// The part of the Pascal parser that knows a module's outline: the heading
// and the uses clauses (into the module's uses lists, which the source
// driver reads to load the used units depth first), the way into the
// implementation part, the main loop that hands every top-level reserved
// word to the declaration dispatcher, and the frames of the subprograms
// being parsed (kept in the parse context).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/auto_lists.h"
#include "model/ref_registrator.h"
#include "model/symbol_finder.h"
#include "parser/abstract_parser.h"
#include "parser/parse_run.h"

namespace parser {

class TBaseCodeParser : public TAbstractParser {
 public:
  TBaseCodeParser(TParserRunSettings& run, source::TSourceModule& module);

  // First pass over a module: the heading and the uses clause of the
  // interface part (interface scan) or of the implementation part.
  void ParseHeader(std::string_view stream, bool interface_scan, bool package_file, bool program_file);
  void ParseImplementationPart(std::string_view stream);
  // Main loop; with stop_at_implementation it returns at that keyword.
  virtual void ParseToEnd(bool stop_at_implementation);
  // A token of ParseToEnd's loop that no declaration took: notes the
  // closing "end." and the end of a uses clause; raises the syntax error of
  // a token that starts nothing there.
  void CheckBetweenDeclarations(bool& ended, bool& words_start_nothing, bool& in_uses);
  // The dispatcher of top-level reserved words.
  virtual void ParseDeclaration() = 0;
  // An attribute between declarations, first in a section too ("[Attr]"
  // before "type", "[assembly: Attr]"): from its "[" to its "]".
  virtual void ParseSectionAttribute() = 0;
  // From the current "[" to the "]" that closes it.
  void SkipBracketed();
  void SkipToImplementation();
  // One entry of a uses or contains clause; true when a "," follows.
  bool ParseUsesEntry(bool contains_clause);

  // Subprogram frames.
  void EnterSubprogram(model::TAbsBaseElement* element, bool skip_parameters);
  void SetCurrentSubprogram(model::TAbsBaseElement* element);
  // Closes the top frame; true when a frame is still open.
  bool LeaveSubprogram(bool drop_locals);
  void CloseOpenSubprogram() { LeaveSubprogram(true); }
  // Records a body (start line, end line, element) in the source module.
  void RecordBody(model::TAbsBaseElement* element, std::int32_t start_line);

  std::int32_t ImplementationLine = -1;
  bool IsLibrary = false, IsPackage = false, IsProgram = false;
  int InterfaceUsesCount = 0;

 protected:
  // Module indexes of the uses entries (objects of the lists), for the
  // registrator and the unit-name matching.
  void SyncUsage();
  model::TSymbolFinder& Finder() { return *SymbolFinder; }

  TParserRunSettings& Run;
  source::TSourceModule& Module;
  model::ISymbolFinder SymbolFinder;
  model::TModuleUsage Usage;
  std::vector<model::TAbsSubprog*> OverloadedSubprograms;
  foundation::IAutoStringList UnresolvedTypeNames;

 private:
  void AppendUses(bool interface_part, const std::string& name, int usage_mark, int32_t line);
  std::unordered_map<const model::TAbsBaseElement*, std::size_t> body_index_;
};

}  // namespace parser
