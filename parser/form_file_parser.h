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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // One item block of a collection value; false at ">". item_class: the
  // class of the collection's items, when known.
  bool ParseCollectionItem(model::TDfmObject* owner, const model::TPascalType* item_class = nullptr);
  void HandleType(model::TDfmObject* object, std::string_view class_name);
  void LinkInheritedRoots();
  // Binds the handler names of the class's and its ancestors' form files
  // in the class and in the descendants whose form files came first.
  void BindHandlersByName(model::TPascalType* form_class);

  std::int16_t NestingLevel = 0;
  model::TDfmObject* CurrentRoot = nullptr;
  int ItemCounter = 0;
  // The collection items read, in order (they are in no run list).
  const std::vector<model::TDfmObject*>& CollectionItems() const { return items_; }

 protected:
  std::string SyntaxErrorMessage(int number) const override;
  // A form syntax error worded by what was expected or found.
  [[noreturn]] void FormSyntaxError(std::string_view what) const;
  // head, the place, what was expected there (when given), and the lines
  // before the place.
  std::string ErrorMessage(std::string head, std::string_view expected = {}) const;

 private:
  class NestGuard;
  class PropertyFrame;
  // The interned ids of a line name's parts as the tokens gave them
  // (Font.Style: font, style); -1 for a part that has none.
  struct NameParts {
    static constexpr int kMax = 8;
    int ids[kMax];
    int count = 0;
    void Add(int id) {
      if (count < kMax) ids[count++] = id;
    }
  };
  // ReadDottedName as a view: of the stream when the parts touch, else of
  // spill, which then holds the joined text. parts, when given, gets the
  // parts' ids.
  std::string_view ReadDottedNameView(std::string& spill, NameParts* parts = nullptr);
  // Where the object's property lines go.
  model::TDfmProperties& LinesOf(model::TDfmObject* object);
  void ReadPropertyValue(model::TDfmObject* object, std::string_view name);
  void HandleWordValue(model::TDfmObject* object, std::string_view name, std::string_view value);
  void HandleStringValue(model::TDfmObject* object, std::string_view name);
  void HandleNumberValue(model::TDfmObject* object, std::string_view name, std::string_view value);
  void MarkNamedElement(std::string_view value);
  // The property a line's name sets on an object of that class (Font.Style
  // through Font's type), marked as named in a form file; nullptr when a
  // part is not found.
  model::TPascalProperty* BindPropertyName(const model::TPascalType* type, std::string_view name,
                                           const NameParts& parts);
  model::TPascalProperty* PropertyOf(const model::TPascalType* type, int name_id);
  // The class whose properties the object's lines set.
  const model::TPascalType* LineClassOf(const model::TDfmObject* object) const;
  void MarkUnitUsed(int module_index);
  // The value after "=" is a binary data block ({...}), which the tokenizer
  // reads as a comment.
  bool BinaryValueFollows() const;
  // Throws the form's syntax error when the block holds more than hex digits and blanks.
  void CheckBinaryBlock(std::string_view name) const;
  bool IsObjectKeyword(std::string_view word) const;

  TParserRunSettings& run_;
  TDfmRunData& forms_;
  source::TSourceModule& module_;
  model::TSymbolFinder& finder_;
  std::vector<model::TDfmObject*> roots_;  // the root objects of this file
  std::vector<model::TDfmObject*> items_;
  int depth_ = 0;
  // The property lines of the objects being read, one buffer per nesting
  // depth, used again from object to object.
  std::vector<std::unique_ptr<model::TDfmProperties>> line_buffers_;
  PropertyFrame* frame_ = nullptr;  // of the innermost object being read
  std::string string_value_;        // a string value's line text, used again
  NameParts name_parts_;            // of the line being read
  // The property of each class and name met, looked up once.
  struct ClassAndName {
    const model::TPascalType* type;
    int name_id;
    bool operator==(const ClassAndName&) const = default;
  };
  struct ClassAndNameHash {
    std::size_t operator()(const ClassAndName& k) const {
      return std::hash<const void*>()(k.type) ^ (static_cast<std::size_t>(k.name_id) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<ClassAndName, model::TPascalProperty*, ClassAndNameHash> properties_;
};

// Parses a module's form text with a fresh TDfmParser (the code parser's
// form-file pass).
void ParseFormText(TParserRunSettings& run, TDfmRunData& forms, source::TSourceModule& module,
                   model::TSymbolFinder& finder, std::string_view form_text);

}  // namespace parser
