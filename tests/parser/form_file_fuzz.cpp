// libFuzzer target: one form file of a small unit with a form class, in its
// text form or (starting "TPF0") its binary form converted to text first.
// Any input must end in success or an EOwnHandledError; anything else (a
// crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unistd.h>

#include "foundation/exceptions.h"
#include "model/parser_context.h"
#include "model/symbol_finder.h"
#include "parser/dfm_run_data.h"
#include "parser/form_file_parser.h"
#include "parser/parse_run.h"
#include "tests/support/temp_dir.h"
#include "predefined/predefined_identifiers.h"
#include "source/dfm_converter.h"

namespace {

// The unit the form belongs to: the class, its fields and a handler that
// form files name.
constexpr std::string_view kFormUnit =
    "unit U;\ninterface\nuses Classes;\ntype\n"
    "TForm1 = class(TComponent)\n  Button1: TComponent;\n  Label1: TComponent;\n"
    "  procedure Button1Click(Sender: TObject);\nend;\n"
    "var Form1: TForm1;\nimplementation\n{$R *.dfm}\n"
    "procedure TForm1.Button1Click(Sender: TObject);\nbegin\nend;\nend.\n";

// The form text of the input; empty when a binary form is rejected.
std::string FormText(std::string_view bytes) {
  if (!source::IsBinaryForm(bytes)) return std::string(bytes);
  try {
    return source::ConvertBinaryFormToText(bytes, "U.dfm");
  } catch (const foundation::EOwnHandledError&) {
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static parser::TProjectParse* run = [] {
    // Directives such as {$R *.dfm} look for files beside the unit, in the
    // current folder: an empty one of the target's own keeps every input
    // from listing the folder the run started in (a run does it once).
    static const test_support::TempDir folder;
    if (::chdir(folder.Path().c_str()) != 0) __builtin_trap();
    auto* r = new parser::TProjectParse(87);
    r->ReuseSetUp();  // a fresh set-up costs four times the parse of the unit and its form
    return r;
  }();
  static parser::TDfmRunData* forms = new parser::TDfmRunData;
  const std::string text = FormText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (text.empty()) return 0;
  run->ParseText(kFormUnit, "U", source::TModuleFileKind::kUnit);
  {
    model::TParserContext context;
    model::TSymbolFinder finder(context, &run->Lists());
    finder.ResetToPredefined(predefined::PredefinedElementsById());
    finder.SetCurrentModule(0);
    // The unit's global types and variables stand in for its symbol table.
    for (auto list : {model::TIdListIndex::kTypes, model::TIdListIndex::kVariables})
      for (model::TAbsElement* e : run->Lists().Get(list))
        if (model::TAbsBaseElement* b = model::AsBase(e); b && b->IsDeclaredInProject()) finder.AddSymbol(b);
    try {
      parser::ParseFormText(run->Settings(), *forms, *run->SingleModule(), finder, text);
    } catch (const foundation::EOwnHandledError&) {
    }
  }
  forms->Clear();
  run->EndReusedRun();
  return 0;
}
