// The form-file parser: reads the text form of a Delphi form file (.dfm,
// .nfm, .xfm; binary forms arrive already converted to text) that belongs to
// a unit and turns every object block into a TDfmObject with its class, its
// place in the object tree, its property lines and the few property values
// the control and form reports test directly. It also marks the unit's class
// fields and event handlers the form names, and the uses entries of units
// that property values name.
//
// One parser per form file: the module driver makes it after the unit's
// implementation part is parsed, calls ParseStream once and frees it. The
// objects come from the element pool and stay in the run's DfmObjects list;
// what must outlive the parser lives in the run's TDfmRunData.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/symbol_finder.h"
#include "parser/abstract_parser.h"
#include "parser/dfm_run_data.h"
#include "parser/parse_run.h"
#include "source/source_module.h"

namespace parser {

class TDfmParser : public TAbstractParser {
 public:
  // Deepest nesting of object blocks and collection items accepted.
  static constexpr int kMaxNesting = 500;

  // finder: the symbol finder of the module's code parser. The usage marks go
  // to the module's uses status lists. Everything given must outlive the
  // parser.
  TDfmParser(TParserRunSettings& run, TDfmRunData& forms, source::TSourceModule& module, model::TSymbolFinder& finder);

  // Parses the whole form text; the first syntax error propagates as
  // EOwnHandledError after the ancestor links are made.
  void ParseStream(std::string_view stream, int module_index);

  // One object block after its object, inherited or inline keyword.
  void ParseObject(model::TDfmObject* parent, bool declared_inherited);
  // One property line, child object block or the closing end; false at end.
  bool ParseObjectItem(model::TDfmObject* object, bool& read_name);
  // One item block of a collection value; false at ">".
  bool ParseCollectionItem(model::TDfmObject* owner);
  void HandleType(model::TDfmObject* object, std::string_view class_name);
  void LinkInheritedRoots();

  std::int16_t NestingLevel = 0;
  model::TDfmObject* CurrentRoot = nullptr;
  int ItemCounter = 0;
  // The collection items read, in order (they are in no run list).
  const std::vector<model::TDfmObject*>& CollectionItems() const { return items_; }

 protected:
  std::string SyntaxErrorMessage(int number) const override;

 private:
  class NestGuard;
  void ReadPropertyValue(model::TDfmObject* object, const std::string& name);
  void HandleWordValue(model::TDfmObject* object, const std::string& name, const std::string& value);
  void HandleStringValue(model::TDfmObject* object, const std::string& name);
  void HandleNumberValue(model::TDfmObject* object, const std::string& name, const std::string& value);
  void MarkNamedElement(const std::string& value);
  void MarkUnitUsed(int module_index);
  // The value after "=" is a binary data block ({...}), which the tokenizer
  // reads as a comment.
  bool BinaryValueFollows() const;
  bool IsObjectKeyword(std::string_view word) const;
  void SplitLines(std::string_view stream);

  TParserRunSettings& run_;
  TDfmRunData& forms_;
  source::TSourceModule& module_;
  model::TSymbolFinder& finder_;
  std::vector<model::TDfmObject*> roots_;  // the root objects of this file
  std::vector<model::TDfmObject*> items_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;  // begin, end of each form line
  int depth_ = 0;
};

// Parses a module's form text with a fresh TDfmParser (the code parser's
// form-file pass).
void ParseFormText(TParserRunSettings& run, TDfmRunData& forms, source::TSourceModule& module,
                   model::TSymbolFinder& finder, std::string_view form_text);

}  // namespace parser
