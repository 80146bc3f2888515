// The form-file parser: object trees, property lines and values, the class
// fields and handlers a form names, ancestor forms, and the syntax errors of
// malformed forms.
#include <algorithm>
#include <random>

#include "model/element_pools.h"
#include "parser/form_file_parser.h"
#include "parser/parser_text.h"
#include "parser_fixture.h"
#include "predefined/predefined_identifiers.h"
#include "source/dfm_converter.h"

namespace parser_test {
namespace {

using model::TDfmObject;

// A unit with a form: the text form file is written beside it.
std::string FormUnit(std::string_view name, std::string_view declarations, std::string_view uses = "Classes") {
  // The declarations follow the type keyword directly, so callers pass text that begins with a
  // type name. ParseForm searches the result for the {$R *.dfm} directive and replaces it, so that
  // text must stay as it is.
  return "unit " + std::string(name) + ";\ninterface\nuses " + std::string(uses) + ";\ntype\n" +
         std::string(declarations) + "\nimplementation\n{$R *.dfm}\nend.\n";
}

// Runs the form parser on top of a project parsed by ParserTest. A test hands in unit and form
// texts, ParseForms parses the units and then their forms, and the helpers below turn the
// resulting objects into short strings to compare. ParseForms resets none of forms_, items_ and
// item_counter_, so they carry over when a test parses more than once; several looping tests call
// forms_.Clear() for that reason.
class DfmParserTest : public ParserTest {
 protected:
  // Parses the project, then every module's form file in module order (the
  // units of form_order_ first, in that order), as the driver does after
  // each unit. Returns the first error message.
  std::string ParseForms(const Files& files, int target = 87) {
    // The units come first: the form texts are read from the modules, and the classes and
    // variables a form names are taken from the run's lists.
    Parse(files, target);
    // Set only after the units are parsed, so a test's callback hears about form files alone.
    run_->Settings().progress = progress_;
    source::TSourceModuleList& modules = *run_->Modules();
    std::vector<int> order;
    for (int i = 0; i < modules.GetCount(); ++i) order.push_back(i);
    // A unit's rank is its position in form_order_, and units not named there, as well as null
    // modules, share the rank one past the end. With Base, Child, Grand listed, Child has rank 1
    // and the program P rank 3.
    auto rank = [&](int i) {
      const source::TSourceModule* m = modules.GetModule(i);
      const auto at = m ? std::find(form_order_.begin(), form_order_.end(), m->GetName()) : form_order_.end();
      return at - form_order_.begin();
    };
    // The sort has to be stable: equal ranks keep module order, and with an empty form_order_
    // every rank is 0, so nothing moves.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
    try {
      for (const int i : order) {
        source::TSourceModule* m = modules.GetModule(i);
        // Skips null entries, modules without loaded source, alias entries and modules that have
        // no form text.
        if (!m || !m->IsSourceLoaded() || m->IsAliasEntry() || m->GetFormText().empty()) continue;
        // Each form gets its own context and finder, so symbols and the current module set for one
        // unit do not reach the next.
        model::TParserContext context;
        model::TSymbolFinder finder(context, &run_->Lists());
        finder.ResetToPredefined(predefined::PredefinedElementsById());
        finder.SetCurrentModule(i);
        // The project's global declarations stand in for the unit's symbol table.
        for (auto list : {model::TIdListIndex::kTypes, model::TIdListIndex::kVariables})
          for (model::TAbsElement* e : run_->Lists().Get(list))
            if (model::TAbsBaseElement* b = model::AsBase(e);
                b && b->IsDeclaredInProject() && b->GetScopeCode() != 22)
              finder.AddSymbol(b);
        parser::TDfmParser dfm(run_->Settings(), forms_, *m, finder);
        dfm.ParseStream(m->GetFormText(), i);
        // The parser object ends with this round, so its item pointers and count are gathered
        // here. When ParseStream throws, these two lines are skipped and the items of that form
        // are missing from items_.
        items_.insert(items_.end(), dfm.CollectionItems().begin(), dfm.CollectionItems().end());
        item_counter_ += dfm.ItemCounter;
      }
    } catch (const foundation::EOwnHandledError& e) {
      // The first error ends the whole loop, so forms that come later in the order are not parsed.
      return e.what();
    }
    return "";
  }
  // A unit U with a form class TForm1 and the given form text.
  std::string ParseForm(std::string_view dfm, int target = 87,
                        std::string_view decl = "TForm1 = class(TComponent)\n  Button1: TComponent;\n"
                                                "  procedure Button1Click(Sender: TObject);\nend;") {
    // The handler gets a body because the default class declares Button1Click. The replacement
    // puts the directive back, followed by that body; 10 is the length of the directive. A caller
    // with another declaration still gets this TForm1 handler text.
    std::string unit = FormUnit("U", decl);
    // The body of the handler the form names.
    unit.replace(unit.find("{$R *.dfm}"), 10,
                 "{$R *.dfm}\nprocedure TForm1.Button1Click(Sender: TObject);\nbegin\nend;\n");
    return ParseForms({{"U.pas", unit}, {"U.dfm", std::string(dfm)}}, target);
  }

  // The run's list holds the objects in the order they were read, roots and children alike.
  // Collection items are not in it; they are found in items_.
  std::vector<TDfmObject*> Objects() const {
    std::vector<TDfmObject*> out;
    for (model::TAbsElement* e : run_->Lists().DfmObjects()) out.push_back(static_cast<TDfmObject*>(e));
    return out;
  }
  // Answers the first object of that name in list order. When two forms each have a Button1, the
  // later one has to be fetched by its index in Objects().
  TDfmObject* Object(std::string_view name) const {
    for (TDfmObject* o : Objects())
      if (o->GetNameId() == foundation::FindStringId(name)) return o;
    return nullptr;
  }
  // Null when the type is not found as well as when it has no such member, so callers that
  // dereference the result rely on the declaration being in the unit text.
  model::TAbsBaseElement* Member(std::string_view type, std::string_view member) const {
    auto* t = model::AsType(Find(type, model::TIdListIndex::kTypes));
    return t ? t->FindMember(foundation::FindStringId(member)) : nullptr;
  }
  // Gives the recorded lines as name;value, joined by a bar. An object without a property list
  // gives an empty string, the same as one with no lines.
  static std::string Props(const TDfmObject* o) {
    std::string out;
    if (const auto* p = o->GetPropertiesIfAny())
      for (const std::string_view line : *p) out += (out.empty() ? "" : "|") + std::string(line);
    return out;
  }
  // "Form1:TForm1[Button1:TButton[]]": names, classes and the tree.
  std::string Tree() const {
    std::string out;
    // The lambda receives itself as a parameter because it cannot name itself to recurse. Each
    // level scans the whole object list for children of the given parent, so siblings appear in
    // reading order.
    auto add = [&](auto&& self, const TDfmObject* parent) -> void {
      bool first = true;
      for (const TDfmObject* o : Objects()) {
        if (o->ParentObject != parent) continue;
        if (!first) out += ',';
        first = false;
        // An object without a class prints a question mark in place of the class name, which keeps
        // the walk free of null dereferences.
        out += o->GetName() + ":" + (o->ObjectClass ? o->ObjectClass->GetName() : "?") + "[";
        self(self, o);
        out += "]";
      }
    };
    // A null parent selects the root objects, so several roots come out side by side, separated by
    // commas.
    add(add, nullptr);
    return out;
  }
  // Key 0 means no text was stored and gives an empty string; other keys give the text in its
  // original spelling.
  static std::string CaseSensitive(int key) { return key ? foundation::StringOfIdCS(key) : ""; }

  // Holds what the parser keeps about objects outside the objects themselves, such as the extras
  // and the ancestor links. It is shared by all forms of a project so that a form can be linked to
  // one from another unit.
  parser::TDfmRunData forms_;
  // Names of the units whose forms are parsed first; empty means plain module order.
  std::vector<std::string> form_order_;
  // Handed to the run's settings on each ParseForms call; it stays empty unless a test sets it.
  std::function<void(int, int)> progress_;
  // Collection items of all forms parsed so far, in the order their parsers listed them.
  std::vector<TDfmObject*> items_;
  int item_counter_ = 0;
};

TEST_F(DfmParserTest, ExampleFormLinksToItsUnit) {
  // This project lies on disk with its own main file, so the run is created here and ParseForms is
  // not used.
  run_ = std::make_unique<parser::TProjectParse>(87);
  run_->ParseProject(std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr");
  source::TSourceModuleList& modules = *run_->Modules();
  int index = -1;
  for (int i = 0; i < modules.GetCount(); ++i)
    if (modules.GetModule(i) && parser::SameTextAscii(modules.GetModule(i)->GetName(), "MainForm")) index = i;
  // Stops the test before a missing module would be used as an index of -1.
  ASSERT_GE(index, 0);
  source::TSourceModule& m = *modules.GetModule(index);
  ASSERT_FALSE(m.GetFormText().empty());
  model::TParserContext context;
  model::TSymbolFinder finder(context, &run_->Lists());
  finder.ResetToPredefined(predefined::PredefinedElementsById());
  for (model::TAbsElement* e : run_->Lists().Types())
    if (model::TAbsBaseElement* b = model::AsBase(e); b && b->IsDeclaredInProject()) finder.AddSymbol(b);
  parser::TDfmParser dfm(run_->Settings(), forms_, m, finder);
  ASSERT_NO_THROW(dfm.ParseStream(m.GetFormText(), index));

  EXPECT_EQ(Objects().size(), 18u);
  // The root is read before its children, so it is the first object in the list.
  TDfmObject* root = Objects().front();
  EXPECT_EQ(root->GetName(), "FormMain");
  EXPECT_TRUE(root->IsRootObject());
  EXPECT_EQ(root->PositionCode, 5);  // poScreenCenter
  EXPECT_EQ(CaseSensitive(root->CaptionKeyCS), "Inventory");
  EXPECT_EQ(CaseSensitive(root->FontNameKeyCS), "Segoe UI");
  TDfmObject* memo = Object("MemoReport");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->RootObject, root);
  EXPECT_EQ(memo->ParentObject, root);
  // The root counts as level 1, so its direct child is on level 2.
  EXPECT_EQ(memo->NestingLevel, 2);
  EXPECT_EQ(memo->TabOrder, 10);
  // The memo's own font name is stored on the memo and does not disturb the root's, checked above.
  EXPECT_EQ(CaseSensitive(memo->FontNameKeyCS), "Consolas");
  EXPECT_TRUE(Object("ButtonRemove")->HasFlag(model::TElementFlag::kDfmHasHint));
  EXPECT_TRUE(Object("LabelCode")->HasFlag(model::TElementFlag::kDfmHasFocusControl));
  // The strings of a list are recorded one after another inside the parentheses, with no blank or
  // comma between them.
  EXPECT_NE(Props(Object("ComboCategory")).find("Items.Strings;('Hardware''Software''Service''Consumable')"),
            std::string::npos);
  // The form's fields and the handlers its events name are marked.
  for (const char* name : {"LabelCode", "MemoReport", "FormCreate", "FormDestroy", "ButtonAddClick",
                           "ListItemsClick", "EditCode"}) {
    SCOPED_TRACE(name);
    model::TAbsBaseElement* e = Member("TFormMain", name);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->HasFlag(model::TElementFlag::kFormFileReferenced));
  }
  // This method is in the class too but the form does not name it, so it shows that the mark is
  // not put on all members.
  EXPECT_FALSE(Member("TFormMain", "RefreshList")->HasFlag(model::TElementFlag::kFormFileReferenced));
}

TEST_F(DfmParserTest, ObjectTreeAndGeometry) {
  // The form mixes a signed and a hexadecimal number, two levels of nesting and an object that has
  // a class but no name. Lines that are not given at all are checked as well.
  ASSERT_EQ(ParseForm("object Form1: TForm1\n"
                      "  Left = 10\n"
                      "  Top = -8\n"
                      "  object Panel1: TPanel\n"
                      "    Width = $20\n"
                      "    object Button1: TButton\n"
                      "      Height = 25\n"
                      "      HelpContext = 77\n"
                      "      TabOrder = 3\n"
                      "      ModalResult = 1\n"
                      "    end\n"
                      "  end\n"
                      "  object TTimer\n"
                      "    Interval = 100\n"
                      "  end\n"
                      "end\n"),
            "");
  // An object without a name prints as -noname-, and the TTimer stays a child of Form1 although it
  // follows a nested block.
  EXPECT_EQ(Tree(), "Form1:TForm1[Panel1:TPanel[Button1:TButton[]],-noname-:TTimer[]]");
  TDfmObject* form = Object("Form1");
  TDfmObject* button = Object("Button1");
  EXPECT_EQ(form->Left, 10);
  EXPECT_EQ(form->Top, -8);
  EXPECT_EQ(form->Width, TDfmObject::kUnset);  // no Width line
  // The value is written $20, and hexadecimal 20 is 2 * 16 = 32.
  EXPECT_EQ(Object("Panel1")->Width, 32);
  EXPECT_TRUE(Object("Panel1")->HasFlag(model::TElementFlag::kDfmHasChildren));
  EXPECT_FALSE(button->HasFlag(model::TElementFlag::kDfmHasChildren));
  // Button1 has no Left line, so this pins the number an unread coordinate holds: one above the
  // smallest 32-bit integer, hence never mixed up with an ordinary negative position such as -8.
  EXPECT_EQ(button->Left, -2147483647);
  EXPECT_EQ(button->Height, 25);
  EXPECT_EQ(button->HelpContext, 77);
  EXPECT_EQ(button->TabOrder, 3);
  // Panel1 has no TabOrder line; -1 keeps that apart from a real order of 0.
  EXPECT_EQ(Object("Panel1")->TabOrder, -1);
  EXPECT_EQ(forms_.Extra(button).ModalResult, 1);
  EXPECT_EQ(button->NestingLevel, 3);
  EXPECT_EQ(button->RootObject, form);
  // The root refers to no root object, not even itself, while its descendants point at it.
  EXPECT_EQ(form->RootObject, nullptr);
  // The nameless TTimer cannot be looked up by name, but it was read last and so ends the list.
  EXPECT_EQ(Props(Objects().back()), "Interval;100");
  // The class field of the object's name is marked; a class the parse never
  // declared gets one placeholder type.
  EXPECT_TRUE(Member("TForm1", "Button1")->HasFlag(model::TElementFlag::kFormFileReferenced));
  // Module -1 marks the placeholder: TPanel is declared in none of the parsed modules.
  EXPECT_EQ(Object("Panel1")->ObjectClass->GetLocation().Module, -1);
}

TEST_F(DfmParserTest, PropertyLinesAndValues) {
  // Button1 repeats BorderIcons and BorderStyle from the form on purpose, to show that a child
  // records such lines without taking their values.
  ASSERT_EQ(ParseForm("object Form1: TForm1\n"
                      "  Caption = 'Line 1' + 'Line 2'\n"
                      "  Font.Name = 'Tahoma'\n"
                      "  BorderIcons = [biSystemMenu, biHelp]\n"
                      "  BorderStyle = bsDialog\n"
                      "  FormStyle = fsStayOnTop\n"
                      "  Position = poWhatever\n"
                      "  ShowHint = True\n"
                      "  Scale = 1.5\n"
                      "  Hint = 'caf'#233\n"
                      "  object Button1: TButton\n"
                      "    BorderIcons = [biSystemMenu]\n"
                      "    BorderStyle = bsNone\n"
                      "    TabStop = False\n"
                      "    Action = actSave\n"
                      "    ShortCut = 16467\n"
                      "    OnClick = Button1Click\n"
                      "    Width = 99999999999\n"
                      "    Glyph.Data = {\n"
                      "      0A0B0C0D}\n"
                      "    Items.Strings = (\n"
                      "      'a'\n"
                      "      'b')\n"
                      "  end\n"
                      "end\n"),
            "");
  TDfmObject* form = Object("Form1");
  TDfmObject* button = Object("Button1");
  // Of the two strings joined by a plus only the first is recorded. Blanks inside the set
  // disappear, and code 233 is written as the two UTF-8 bytes C3 A9 inside the quotes.
  EXPECT_EQ(Props(form),
            "Caption;'Line 1'|Font.Name;'Tahoma'|BorderIcons;[biSystemMenu,biHelp]|BorderStyle;bsDialog|"
            "FormStyle;fsStayOnTop|Position;poWhatever|ShowHint;True|Scale;1.5|Hint;'caf\xC3\xA9'");
  EXPECT_EQ(CaseSensitive(form->CaptionKeyCS), "Line 1");
  EXPECT_EQ(CaseSensitive(form->FontNameKeyCS), "Tahoma");
  // Two icons in the set give two bits, 2 + 16 = 18. The value 1 seen on the button below is what
  // stays when no set is taken over.
  EXPECT_EQ(form->BorderIconsSet, 2 | 16);
  EXPECT_EQ(form->BorderStyleCode, 4);
  EXPECT_EQ(form->FormStyleCode, 4);
  EXPECT_EQ(form->PositionCode, 0);  // an unknown value leaves the code unset
  EXPECT_TRUE(form->HasFlag(model::TElementFlag::kDfmShowHint));
  EXPECT_TRUE(form->HasFlag(model::TElementFlag::kDfmHasHint));
  // Root-only values are not taken from a child.
  EXPECT_EQ(button->BorderIconsSet, 1);
  EXPECT_EQ(button->BorderStyleCode, 0);
  EXPECT_FALSE(button->HasFlag(model::TElementFlag::kDfmTabStop));
  EXPECT_TRUE(Object("Form1")->HasFlag(model::TElementFlag::kDfmTabStop));  // set until False is given
  // The action is compared by its name id, found here with other letter case, while the recorded
  // line keeps actSave as written.
  EXPECT_EQ(forms_.Extra(button).ActionName, foundation::FindStringId("actsave"));
  EXPECT_EQ(forms_.Extra(button).ShortCut, 16467);
  EXPECT_TRUE(button->HasFlag(model::TElementFlag::kDfmHasOnClick));
  // 99999999999 is beyond the 32-bit range. The result is 0 and not the unset value, since a Width
  // line was there; its text is still recorded in full below.
  EXPECT_EQ(button->Width, 0);  // does not convert
  // Binary data is recorded as an empty pair of braces, so the bytes of Glyph.Data are not kept in
  // the property line.
  EXPECT_EQ(Props(button),
            "BorderIcons;[biSystemMenu]|BorderStyle;bsNone|TabStop;False|Action;actSave|ShortCut;16467|"
            "OnClick;Button1Click|Width;99999999999|Glyph.Data;{}|Items.Strings;('a''b')");
  EXPECT_TRUE(Member("TForm1", "Button1Click")->HasFlag(model::TElementFlag::kFormFileReferenced));
}

TEST_F(DfmParserTest, CollectionItemsAreNamelessObjects) {
  // One collection has two items and the other is empty, which covers both the counting and the
  // case where nothing is to be recorded.
  ASSERT_EQ(ParseForm("object Form1: TForm1\n"
                      "  object Header1: THeaderControl\n"
                      "    Sections = <\n"
                      "      item\n"
                      "        Text = 'One'\n"
                      "        Width = 50\n"
                      "      end\n"
                      "      item\n"
                      "        Text = 'Two'\n"
                      "      end>\n"
                      "  end\n"
                      "  object Button1: TButton\n"
                      "    Columns = <>\n"
                      "  end\n"
                      "end\n"),
            "");
  EXPECT_EQ(item_counter_, 2);
  EXPECT_EQ(Props(Object("Button1")), "");  // an empty collection records no line
  // Checked with ASSERT because the next lines index into items_.
  ASSERT_EQ(items_.size(), 2u);
  EXPECT_EQ(Props(items_[0]), "Text;'One'|Width;50");
  EXPECT_EQ(items_[0]->Width, 50);
  // Items are numbered from 1 within their collection, so the second one has number 2.
  EXPECT_EQ(forms_.Extra(items_[1]).ItemNumber, 2);
  // An item hangs below the object that owns the collection, not below the item before it.
  EXPECT_EQ(items_[1]->ParentObject, Object("Header1"));
  // Items are in no run list, and the object after them keeps its level.
  EXPECT_EQ(Objects().size(), 3u);
  // Button1 comes after Header1's collection. Level 2 and the root Form1 show that the items did
  // not leave the nesting deeper than it was.
  EXPECT_EQ(Object("Button1")->NestingLevel, 2);
  EXPECT_EQ(Object("Button1")->RootObject, Object("Form1"));
}

// Each object keeps its own lines, whatever blocks come between them: a
// line after a child block or a collection belongs to the object around it.
TEST_F(DfmParserTest, LinesStayWithTheirObjectAcrossNestedBlocks) {
  // Each level has a line after the nested block: Height after three children, Top after a
  // collection, and Text after an inner collection. A parser that kept appending to the object
  // read last would put them in the wrong place.
  ASSERT_EQ(ParseForm("object Form1: TForm1\n"
                      "  Left = 1\n"
                      "  object Header1: THeaderControl\n"
                      "    Sections = <\n"
                      "      item\n"
                      "        Width = 50\n"
                      "        Items = <\n"
                      "          item\n"
                      "            Text = 'deep'\n"
                      "          end>\n"
                      "        Text = 'One'\n"
                      "      end\n"
                      "      item\n"
                      "        Text = 'Two'\n"
                      "      end>\n"
                      "    Top = 3\n"
                      "  end\n"
                      "  object Button1: TButton\n"
                      "  end\n"
                      "  object Label1: TLabel\n"
                      "    Caption = 'L'\n"
                      "  end\n"
                      "  Height = 9\n"
                      "end\n"),
            "");
  EXPECT_EQ(Props(Object("Form1")), "Left;1|Height;9");
  // The Sections collection itself leaves no line here; its content is in the items.
  EXPECT_EQ(Props(Object("Header1")), "Top;3");
  EXPECT_EQ(Props(Object("Button1")), "");
  EXPECT_EQ(Props(Object("Label1")), "Caption;'L'");
  // Items are listed in the order they begin. The outer item starts first and the inner one before
  // the second outer item, although the inner one ends before the outer one does.
  ASSERT_EQ(items_.size(), 3u);
  EXPECT_EQ(Props(items_[0]), "Width;50|Text;'One'");
  EXPECT_EQ(Props(items_[1]), "Text;'deep'");
  EXPECT_EQ(Props(items_[2]), "Text;'Two'");
}

// Names and values whose parts stand apart (blanks, line breaks, comments)
// read as the parts joined, the same as when they touch.
TEST_F(DfmParserTest, DottedNamesAndSignedValuesJoinTheirParts) {
  // A row holds a line of form text and the single property line it must give. A plus sign is
  // kept, so +5 is recorded as written, and a comment in braces counts as a gap between two parts.
  struct Case {
    const char* line;
    const char* property;
  } const kCases[] = {
      {"Font.Name = 'A'", "Font.Name;'A'"},        {"Font . Name = 'A'", "Font.Name;'A'"},
      {"Font.{x}Name = 'A'", "Font.Name;'A'"},     {"Font.\n  Name = 'A'", "Font.Name;'A'"},
      {"Left = -5", "Left;-5"},                    {"Left = - 5", "Left;-5"},
      {"Left = +5", "Left;+5"},                    {"Action = Module1.Act1", "Action;Module1.Act1"},
      {"Action = Module1 . Act1", "Action;Module1.Act1"}, {"A.B.C = x.y.z", "A.B.C;x.y.z"},
      {"A . B . C = x . y . z", "A.B.C;x.y.z"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    forms_.Clear();
    // Each line is tried first in an object with a name and a class, then in one with a class
    // alone. In the second form the parser has to find out that no colon follows the first word,
    // which lies right before the tested line.
    ASSERT_EQ(ParseForm(std::string("object Form1: TForm1\n  ") + c.line + "\nend\n"), "");
    EXPECT_EQ(Props(Object("Form1")), c.property);
    // The first line of a class-only object is read from its class word on.
    ASSERT_EQ(ParseForm(std::string("object TForm1\n  ") + c.line + "\nend\n"), "");
    // This object has no name to look it up by, so the last one in the list is taken; the ASSERT
    // covers an empty list.
    const std::vector<TDfmObject*> all = Objects();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(Props(all.back()), c.property);
  }
  ASSERT_EQ(ParseForm("object Form1: TForm1\n  Left = - 5\nend\n"), "");
  // The joined text is also what gets converted: a minus apart from its 5 still yields the number
  // -5.
  EXPECT_EQ(Object("Form1")->Left, -5);
}

// A syntax error keeps the lines read until then, of the object it stops
// in and of the objects around it.
TEST_F(DfmParserTest, ASyntaxErrorKeepsTheLinesReadSoFar) {
  // The first 40 characters reach up to the row number, which leaves the wording of the expected
  // value to the SyntaxErrors test.
  EXPECT_EQ(ParseForm("object Form1: TForm1\n"
                      "  Left = 1\n"
                      "  object Button1: TButton\n"
                      "    Caption = 'Go'\n"
                      "    Top = *\n"
                      "  end\n"
                      "end\n")
                .substr(0, 40),
            "DFM Syntax error #265 (*) at U.dfm row 5");
  // Neither object was closed when the error came, yet both have their lines. Top is missing
  // because its value was the error.
  EXPECT_EQ(Props(Object("Form1")), "Left;1");
  EXPECT_EQ(Props(Object("Button1")), "Caption;'Go'");
}

TEST_F(DfmParserTest, ObjectKeywordsByTarget) {
  // One text is parsed for each target; only the target number decides whether inline and
  // inherited begin an object.
  const std::string dfm =
      "object Form1: TForm1\n"
      "  inline Frame1: TFrame1\n"
      "  end\n"
      "  inherited Button1: TButton\n"
      "  end\n"
      "end\n";
  // The tree is compared even where an error is expected: the form object was already listed when
  // its second line failed.
  struct Case {
    int target;
    const char* tree;
    const char* error;
  } const kCases[] = {
      {87, "Form1:TForm1[Frame1:TFrame1[],Button1:TButton[]]", ""},
      // Up to 4 inline is no object keyword (nor inherited on 1): the line is
      // a property without "=", so the form is a damaged one.
      {4, "Form1:TForm1[]", "DFM Syntax error: expected \"=\" after the property name inline (Frame1) at U.dfm row 2"},
      {1, "Form1:TForm1[]", "DFM Syntax error: expected \"=\" after the property name inline (Frame1) at U.dfm row 2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.target);
    forms_.Clear();
    const std::string message = ParseForm(dfm, c.target);
    // The source excerpt begins with three dots, so the cut leaves the first line of the message.
    // With no dots, find answers npos and substr keeps the whole text, which also covers the empty
    // message.
    EXPECT_EQ(message.substr(0, message.find("...")), c.error);
    EXPECT_EQ(Tree(), c.tree);
  }
  EXPECT_FALSE(Object("Form1")->IsInherited());
}

// Unit1 declares TForm1 with its form; Unit2 a descendant TForm2 whose form
// file is given.
Files InheritedProject(const std::string& unit2_dfm) {
  const std::string unit2 =
      "unit Unit2;\ninterface\nuses Classes, Unit1;\ntype\n  TForm2 = class(TForm1)\n  Edit1: TComponent;\n"
      "  end;\nimplementation\n{$R *.dfm}\nend.\n";
  // Unit1 stands before Unit2 in the uses clause of P, and Unit2 uses Unit1, so TForm1 is known
  // when TForm2 is declared. Both forms have a child called Button1.
  return {{"P.dpr", "program P;\nuses Unit1, Unit2;\nbegin\nend.\n"},
          {"Unit1.pas", FormUnit("Unit1", "TForm1 = class(TComponent)\n  Button1: TComponent;\nend;")},
          {"Unit1.dfm", "object Form1: TForm1\n  object Button1: TButton\n  end\nend\n"},
          {"Unit2.pas", unit2},
          {"Unit2.dfm", unit2_dfm}};
}

TEST_F(DfmParserTest, InheritedRootLinksToAncestorForm) {
  // Form2 repeats Button1 as inherited and adds Edit1, so one form holds an inherited root, an
  // inherited child and a child of its own.
  ASSERT_EQ(ParseForms(InheritedProject("inherited Form2: TForm2\n  inherited Button1: TButton\n  end\n"
                                        "  object Edit1: TEdit\n  end\nend\n")),
            "");
  TDfmObject* form1 = Object("Form1");
  TDfmObject* form2 = Object("Form2");
  ASSERT_NE(form2, nullptr);
  EXPECT_TRUE(form2->IsInherited());
  // The link leads from the descendant's root to the ancestor's root. Form1 descends from no class
  // with a form file, so it has none.
  EXPECT_EQ(forms_.GetAncestorObject(form2), form1);
  EXPECT_EQ(forms_.GetAncestorObject(form1), nullptr);
  // A child declared inherited is no root: it gets no ancestor link.
  TDfmObject* inherited_button = Objects()[3];
  EXPECT_TRUE(inherited_button->IsInherited());
  EXPECT_EQ(forms_.GetAncestorObject(inherited_button), nullptr);
  // The inherited child names the ancestor's field.
  EXPECT_TRUE(Member("TForm1", "Button1")->HasFlag(model::TElementFlag::kFormFileReferenced));
  EXPECT_TRUE(Member("TForm2", "Edit1")->HasFlag(model::TElementFlag::kFormFileReferenced));
}

// Each form streams its ancestors' form files, which bind their handler
// names in the form's own class: a method a descendant declares again under
// such a name is connected, whatever the order the form files are read in
// and whether a form file starts with "inherited" or "object". A name the
// ancestors' form files do not bind binds nothing.
TEST_F(DfmParserTest, AnAncestorsHandlerNamesBindInEveryDescendant) {
  auto unit = [](const std::string& name, const std::string& uses, const std::string& decl) {
    return "unit " + name + ";\ninterface\nuses " + uses + ";\ntype\n" + decl + "\nimplementation\n{$R *.dfm}\nend.\n";
  };
  // Only Base.dfm names handlers, FormCreate and FormShow. TChildForm declares FormCreate again
  // and TGrandForm declares FormShow again, while FormResize is declared twice and named by no
  // form.
  const Files files = {
      {"P.dpr", "program P;\nuses Base, Child, Grand;\nbegin\nend.\n"},
      {"Base.pas", unit("Base", "Classes",
                        "TBaseForm = class(TComponent)\n  procedure FormCreate(Sender: TObject);\n"
                        "  procedure FormShow(Sender: TObject);\n  procedure FormResize(Sender: TObject);\nend;")},
      {"Base.dfm", "object BaseForm: TBaseForm\n  OnCreate = FormCreate\n  OnShow = FormShow\nend\n"},
      {"Child.pas", unit("Child", "Classes, Base",
                         "TChildForm = class(TBaseForm)\n  procedure FormCreate(Sender: TObject);\n"
                         "  procedure FormResize(Sender: TObject);\nend;")},
      {"Child.dfm", "inherited ChildForm: TChildForm\nend\n"},
      {"Grand.pas", unit("Grand", "Classes, Child",
                         "TGrandForm = class(TChildForm)\n  procedure FormShow(Sender: TObject);\nend;")},
      {"Grand.dfm", "object GrandForm: TGrandForm\nend\n"}};
  // The names start in sorted order because next_permutation stops once it wraps round to that
  // order. From here the loop goes through all 3 * 2 * 1 = 6 orders.
  std::vector<std::string> order = {"Base", "Child", "Grand"};
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    // Each round parses the project anew, so the data kept for the objects of the round before is
    // dropped first.
    forms_.Clear();
    form_order_ = order;
    ASSERT_EQ(ParseForms(files), "");
    auto bound = [&](const char* type, const char* method) {
      const model::TAbsBaseElement* m = Member(type, method);
      // The owner check rejects a method that was found in an ancestor, so a class counts as bound
      // only through a method it declares itself.
      return m && m->GetOwnerType() == model::AsType(Find(type, model::TIdListIndex::kTypes)) &&
             m->HasFlag(model::TElementFlag::kFormFileReferenced);
    };
    EXPECT_TRUE(bound("TBaseForm", "FormCreate"));
    // Child.dfm has no property lines at all, so this mark can come only from the OnCreate line of
    // Base.dfm.
    EXPECT_TRUE(bound("TChildForm", "FormCreate"));
    // The name comes from two classes up, past a form that does not mention it, and Grand.dfm
    // starts with object instead of inherited.
    EXPECT_TRUE(bound("TGrandForm", "FormShow"));
    // The negative cases keep the test from passing if all event-like methods were marked.
    EXPECT_FALSE(bound("TBaseForm", "FormResize"));
    EXPECT_FALSE(bound("TChildForm", "FormResize"));
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(DfmParserTest, SyntaxErrorStillLinksTheAncestorAndReportsProgress) {
  std::vector<std::pair<int, int>> progress;
  // Collects every call made while the two forms are parsed, so that the number of calls can be
  // checked as well as the values.
  progress_ = [&](int line, int count) { progress.emplace_back(line, count); };
  const std::string message = ParseForms(InheritedProject("inherited Form2: TForm2\n  Left = *\nend\n"));
  // The cut after 41 characters falls inside the word row; error number, token and file name are
  // what matters here.
  EXPECT_EQ(message.substr(0, 41), "DFM Syntax error #265 (*) at Unit2.dfm ro");
  // The root was read before the error, and its link to the ancestor must be there although the
  // form was never finished.
  EXPECT_EQ(forms_.GetAncestorObject(Object("Form2")), Object("Form1"));
  // Once: up to the error's line 2, one line after the root's line.
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], std::make_pair(2, 1));
}

TEST_F(DfmParserTest, DottedValueMarksTheUnitItNames) {
  // The value Module1.Table1 begins with a variable that Data1 declares. U reaches that variable
  // only through its uses clause, so the entry for Data1 is the one to be marked.
  ASSERT_EQ(ParseForms({{"P.dpr", "program P;\nuses Data1, U;\nbegin\nend.\n"},
                        {"Data1.pas", "unit Data1;\ninterface\nvar Module1: TObject;\nimplementation\nend.\n"},
                        {"U.pas", FormUnit("U", "TForm1 = class(TComponent)\nend;", "Classes, Data1")},
                        {"U.dfm", "object Form1: TForm1\n  Source = Module1.Table1\nend\n"}}),
            "");
  source::TSourceModuleList& modules = *run_->Modules();
  source::TSourceModule* u = modules.GetModule(modules.IndexOf("U"));
  ASSERT_NE(u, nullptr);
  int data1 = -1;
  // The position is searched by name instead of assumed, since IntfUsesStatus is indexed in step
  // with IntfUses.
  for (int i = 0; i < u->IntfUses.GetCount(); ++i)
    if (parser::SameTextAscii(u->IntfUses.GetName(i), "Data1")) data1 = i;
  // Without this a missing entry would turn -1 into a huge index in the cast below.
  ASSERT_GE(data1, 0);
  EXPECT_EQ(u->IntfUsesStatus[static_cast<std::size_t>(data1)], 1);
  // The variable named by the first part is marked too, in the same way as a field or a handler.
  EXPECT_TRUE(Var("Module1")->HasFlag(model::TElementFlag::kFormFileReferenced));
}

TEST_F(DfmParserTest, BinaryFormConvertedToText) {
  // TPF0, class, name, properties (Left: vaInt16 12; Caption: vaString), end,
  // one child (TButton Button1, Top: vaInt8 4), end, end.
  auto ss = [](std::string_view s) { return std::string(1, static_cast<char>(s.size())) + std::string(s); };
  // The two bytes of Left are built with an explicit length because the second is zero and would
  // end a C string; low byte first, 0C 00 is 12. The zero after Hi ends the properties of Form1.
  // The last three end the properties of Button1, its children and the children of Form1.
  std::string bin = "TPF0" + ss("TForm1") + ss("Form1") + ss("Left") + '\x03' + std::string("\x0C\x00", 2) +
                    ss("Caption") + '\x06' + ss("Hi") + '\0' + ss("TButton") + ss("Button1") + ss("Top") +
                    '\x02' + '\x04' + '\0' + '\0' + '\0';
  ASSERT_TRUE(source::IsBinaryForm(bin));
  // The parser itself is given text: the bytes are converted first and then take the same way as
  // any text form.
  ASSERT_EQ(ParseForm(source::ConvertBinaryFormToText(bin, "U.dfm")), "");
  EXPECT_EQ(Tree(), "Form1:TForm1[Button1:TButton[]]");
  EXPECT_EQ(Object("Form1")->Left, 12);
  EXPECT_EQ(CaseSensitive(Object("Form1")->CaptionKeyCS), "Hi");
  EXPECT_EQ(Object("Button1")->Top, 4);
}

TEST_F(DfmParserTest, SyntaxErrors) {
  // A row with an empty start must parse without error. These rows cover doubled quotes and codes
  // in one string, two root objects in a row, blank lines before the root, and an empty form.
  struct Case {
    const char* dfm;
    const char* start;  // the message's first line: the error, its place and what was expected
  } const kCases[] = {
      {"object Form1: TForm1\n  Left = *\nend\n", "DFM Syntax error #265 (*) at U.dfm row 2: expected a property value: a number, a string, a name, a set, a list or a collection"},
      {"object Form1: TForm1\n  Left = >\nend\n", "DFM Syntax error #265 (>) at U.dfm row 2: expected a property value: a number, a string, a name, a set, a list or a collection"},
      {"object Form1: TForm1\n  Items = <\n    thing\n  end>\nend\n", "DFM Syntax error #258 (thing) at U.dfm row 3: expected \"item\" to begin the next item of the collection"},
      {"object Form1: TForm1\n  Items = <\n    3\n  end>\nend\n", "DFM Syntax error #259 (3) at U.dfm row 3: expected \"item\" or \">\" in the collection"},
      {"object Form1: TForm1\n  Items = <\n    item\n    end\n", "DFM Syntax error #260 () at U.dfm row 4: expected \">\" to close the collection before the end of the form"},
      {"object Form1: 12\nend\n", "DFM Syntax error #261 (12) at U.dfm row 1: expected the object's class after \":\""},
      {"object Form1 = TForm1\nend\n", "DFM Syntax error #262 (=) at U.dfm row 1: expected \":\" and the object's class after its name"},
      {"object 'Form1': TForm1\nend\n", "DFM Syntax error #263 ('Form1') at U.dfm row 1: expected the object's name or class after \"object\", \"inherited\" or \"inline\""},
      {"object", "DFM Syntax error #264 () at U.dfm row 1: expected \"end\" to close the object before the end of the form"},
      {"object Form1: TForm1\n  Left = 1\n", "DFM Syntax error #264 () at U.dfm row 2: expected \"end\" to close the object before the end of the form"},
      {"object Form1: TForm1\n  Anchors = [akLeft\n", "DFM Syntax error #1 () at U.dfm row 2"},
      {"object Form1: TForm1\n  Lines = ('a'\n", "DFM Syntax error #2 () at U.dfm row 2"},
      // Nothing but the root object starts a text form.
      {"garbage here\nobject Form1: TForm1\nend\n",
       "DFM Syntax error: expected \"object\", \"inherited\" or \"inline\" at the start of the form (garbage) at "
       "U.dfm row 1"},
      {"'x' object Form1: TForm1\nend\n",
       "DFM Syntax error: expected \"object\", \"inherited\" or \"inline\" at the start of the form ('x') at "
       "U.dfm row 1"},
      {"\n\n  = object Form1: TForm1\nend\n",
       "DFM Syntax error: expected \"object\", \"inherited\" or \"inline\" at the start of the form (=) at "
       "U.dfm row 3"},
      // A quote the line does not close.
      {"object Form1: TForm1\n  Caption = 'abc\n  Left = 1\nend\n",
       "DFM Syntax error: string not closed on its line ('abc) at U.dfm row 2"},
      {"object Form1: TForm1\n  Caption = 'a' +\n    'it''s\nend\n",
       "DFM Syntax error: string not closed on its line ('it''s) at U.dfm row 3"},
      {"object Form1: TForm1\n  Caption = 'it''s'#13#10'x'\nend\n", ""},
      // Garbage inside a block or after the last "end" is a damaged form too.
      {"object Form1: TForm1\n  !!! garbage\nend\n",
       "DFM Syntax error: expected a property, \"object\" or \"end\" (!) at U.dfm row 2"},
      {"object Form1: TForm1\n  Left = = 5\nend\n", "DFM Syntax error: expected the value of Left (=) at U.dfm row 2"},
      {"object Form1: TForm1\n  Left 5\nend\n",
       "DFM Syntax error: expected \"=\" after the property name Left (5) at U.dfm row 2"},
      {"object Form1: TForm1\nend\nend\n",
       "DFM Syntax error: expected \"object\", \"inherited\" or \"inline\" or the end of the form after \"end\" (end) "
       "at U.dfm row 3"},
      {"object Form1: TForm1\nend\nobject Form2: TForm2\nend\n", ""},
      {"\n\ninherited Form1: TForm1\nend\n", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dfm);
    const std::string message = ParseForm(c.dfm);
    // Compares the whole first line, not a prefix, so a change of wording, row or token in any
    // message fails here.
    EXPECT_EQ(message.substr(0, message.find("...")), c.start);
  }
  // The excerpt follows the first line directly.
  EXPECT_EQ(ParseForm("object Form1: TForm1\n  Left = *\nend\n"),
            "DFM Syntax error #265 (*) at U.dfm row 2: expected a property value: a number, a string, a name, a set, a list or a collection...\r\n1     object Form1: TForm1\r\n2       Left = *\r\n...");
  // A collection value on target 0.
  EXPECT_EQ(ParseForms({{"U.pas", "unit U;\ninterface\nimplementation\n{$R *.dfm}\nend.\n"},
                        {"U.dfm", "object Form1: TForm1\n  Items = <>\nend\n"}},
                       0)
                .substr(0, 41),
            "DFM Syntax error #265 (<>) at U.dfm row 2");
}

TEST_F(DfmParserTest, DeepNestingIsAnErrorNotACrash) {
  std::string dfm;
  // Each object opens on a row of its own and none is closed, so level and row are the same: row
  // 501 is the first beyond 500 levels. The missing ends play no part, because the depth error
  // comes long before the text runs out.
  for (int i = 0; i < 2000; ++i) dfm += "object A" + std::to_string(i) + ": TPanel\n";
  const std::string message = ParseForm(dfm);
  // Only the start of the message is compared; the whole message is printed if that fails.
  EXPECT_EQ(message.rfind("Form file nested too deeply (more than 500 levels) at U.dfm row 501", 0), 0u) << message;
}

// Random token soup and random bytes: every outcome is a clean parse or one
// of the worded errors, never a crash or a hang.
TEST_F(DfmParserTest, RandomInputGivesWordedErrors) {
  // The unit is parsed once and its run, module and finder serve all 3000 rounds; only the form
  // text changes.
  Parse({{"U.pas", FormUnit("U", "TForm1 = class(TComponent)\nend;")}});
  source::TSourceModule& m = *run_->Modules()->GetModule(0);
  model::TParserContext context;
  // Neither the predefined elements nor the unit's symbols are added, unlike in ParseForms, so the
  // names in the random forms are looked up in a finder without them.
  model::TSymbolFinder finder(context, &run_->Lists());
  const char* const kWords[] = {"object", "inherited", "inline", "end",  "item", "Form1", ":",     "TForm1", "=",
                                "<",      ">",         "[",      "]",    "(",    ")",     "'a'",   "12",     "-",
                                "+",      "*",         "/",      ".",    "{",    "}",     "\n",    "Left",   "$1F",
                                "1.5",    "#13",       ",",      "Name", "'",    "OnClick", "Font.Name"};
  // The seed is fixed and the generator's sequence is laid down by the standard, so each run tries
  // the same texts and a failure can be repeated.
  std::mt19937 random(12345);
  int clean = 0, errors = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Rounds 9, 19, 29 and so on use up to 199 random bytes, zero bytes included: 300 of the 3000.
    // The others use words.
    if (round % 10 == 9) {
      const int n = static_cast<int>(random() % 200);
      for (int i = 0; i < n; ++i) text += static_cast<char>(random() % 256);
    } else {
      // A proper first line gets the random words past the check for the root object and into the
      // body, where most of the parser's cases lie.
      text = "object Form1: TForm1\n";
      const int n = static_cast<int>(random() % 60);
      for (int i = 0; i < n; ++i) text += std::string(kWords[random() % std::size(kWords)]) + " ";
    }
    // Objects of earlier rounds leave data here, which would pile up over the rounds.
    forms_.Clear();
    parser::TDfmParser dfm(run_->Settings(), forms_, m, finder);
    try {
      dfm.ParseStream(text, 0);
      ++clean;
    } catch (const foundation::EOwnHandledError& e) {
      ++errors;
      const std::string message = e.what();
      // Only the parser's own error type is caught, so another exception fails the test by itself.
      // This check then holds each caught message to the three known beginnings.
      ASSERT_TRUE(message.rfind("DFM Syntax error #", 0) == 0 || message.rfind("DFM Syntax error: ", 0) == 0 ||
                  message.rfind("Form file nested", 0) == 0)
          << message;
    }
  }
  // Both outcomes must occur at least once; otherwise the random texts would be exercising just
  // one side of the parser.
  EXPECT_GT(clean, 0);
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace parser_test
