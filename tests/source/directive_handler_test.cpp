/*
 * Feeds directive bodies, written without the braces and the dollar sign, to a TDirectiveHandler
 * and checks which code stays active, which symbols and switches are set and which errors are
 * raised. Most tests build a Handler, whose lists the directive handler fills while its Run method
 * drives it, then read the result from the handler or from those lists. The handler keeps its
 * state from one call to the next, so the order of directives matters, and a conditional opened in
 * one call must be closed in a later one. BeginModule starts a module afresh from the project's
 * defines and global switches, and EndModule rejects a conditional still open.
 */
#include "source/directive_handler.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/exceptions.h"

namespace source {
namespace {

using foundation::TAutoStringList;

// Owns the collector lists beside the handler that fills them, so a test can read what was
// collected. A temporary Handler gives a check a fresh state; a named one carries state on from
// check to check.
struct Handler {
  // The defines and the $IF expressions are texts separated by semicolons. The nullptr stands
  // where the global switch list goes, so these handlers start from the default switch states.
  explicit Handler(int target, std::string defines = "", std::string if_expressions = "")
      : defined(TAutoStringList::Create()),
        undefined(TAutoStringList::Create()),
        true_conditions(TAutoStringList::Create()),
        false_conditions(TAutoStringList::Create()),
        redundant_defines(TStringLocArray::Create(true)),
        redundant_ifdefs(TStringLocArray::Create(true)),
        h(defines, redundant_defines, redundant_ifdefs, defined, undefined, true_conditions,
          false_conditions, if_expressions, nullptr, target) {}
  // Processes directives in order; returns the active state after the last.
  bool Run(std::initializer_list<const char*> directives) {
    // Numbering starts again at every call, so an error names the directive's place in this call's
    // list: the first is location row 0 but "row 1" in a message. Open conditionals and defines do
    // carry over from earlier calls.
    int line = 0;
    for (const char* d : directives) {
      h.Process(d, MakeLocation(0, line), "u.pas", line + 1);
      ++line;
    }
    return h.Active();
  }
  foundation::IAutoStringList defined, undefined, true_conditions, false_conditions;
  IStringLocArray redundant_defines, redundant_ifdefs;
  // Must stay the last member: members are initialised in the order they are declared, and the
  // constructor passes the lists above to h, so they have to exist first.
  TDirectiveHandler h;
};

TEST(DirectiveHandler, TargetSymbols) {
  EXPECT_TRUE(Handler(87).Run({"IFDEF MSWINDOWS"}));
  EXPECT_FALSE(Handler(94).Run({"IFDEF MSWINDOWS"}));  // Linux64
  EXPECT_TRUE(Handler(94).Run({"IFDEF LINUX64"}));
  EXPECT_TRUE(Handler(87).Run({"IFNDEF LINUX"}));
  EXPECT_TRUE(Handler(0).Run({"IFDEF MSDOS"}));        // Borland Pascal 7 without WINDOWS
  // The same target as the line before, but a project define of WINDOWS takes the MSDOS symbol
  // away.
  EXPECT_FALSE(Handler(0, "WINDOWS").Run({"IFDEF MSDOS"}));
  EXPECT_TRUE(Handler(87, "Debug;Extra").Run({"IFDEF DEBUG"}));
}

// The target decides the version constants and the type sizes: 87 lies at or above 34 and below
// 35, and LongInt has 8 bytes on 94. Integers may be written in other bases, so $10 + %101 is 16 +
// 5 = 21.
TEST(DirectiveHandler, IfExpressions) {
  struct Case {
    int target;
    const char* expression;
    bool expected;
  } const kCases[] = {
      {87, "CompilerVersion >= 34", true},
      {87, "CompilerVersion >= 35.0", false},
      {6, "RTLVersion = 14", true},
      {87, "Defined(MSWINDOWS) and not Declared(Y)", true},
      {87, "Defined(X) and not Declared(Y)", false},
      {87, "Declared(CompilerVersion) and (SizeOf(Pointer) = 8)", true},
      {94, "SizeOf(LongInt) = 8", true},
      {87, "SizeOf(Char) = 2", true},
      {87, "(1 + 2) * 3 = 9", true},
      {87, "Unknown > 1", false},  // not evaluable: false, never an error
      {87, "CompilerVersion >", false},
      {87, "True xor False", true},
      {87, "$10 + %101 = 21", true},        // hexadecimal and binary integers
      {87, "1_000 = 1000", true},           // digit separators
      {87, "$1FFFFFFFFFFFFFFFF > 0", false},  // out of range: not evaluable
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(c.expected, Handler(c.target).h.EvaluateCondition(c.expression));
  }
}

// Nesting a real condition never reaches evaluates; nesting far beyond it
// (a fuzz find: two thousand brackets overflowed the stack) is not
// evaluable, so false, as any condition that cannot be evaluated.
TEST(DirectiveHandler, DeeplyNestedIfExpressions) {
  // Repeats open and close depth times around inner; nested("(", 2, "1 = 1", ")") gives "((1 =
  // 1))". An empty close suits prefix operators such as "not ".
  auto nested = [](const std::string& open, int depth, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  // A refused expression also gives false, so the cases that matter are those whose true value
  // differs. 101 times "not" before False is True, which shows that this depth is really
  // evaluated. 200000 brackets around 1 = 1, or an even 200000 minus signs before 1, would hold if
  // evaluated, so false there shows the limit at work.
  struct Case {
    std::string expression;
    bool expected;
  } const kCases[] = {
      {nested("(", 100, "1 = 1", ")"), true},
      {nested("not ", 100, "False", ""), false},
      {nested("not ", 101, "False", ""), true},
      {nested("(", 200000, "1 = 1", ")"), false},
      {nested("(", 200000, "", ""), false},
      {nested("not ", 200000, "False", ""), false},
      {nested("-", 200000, "1", "") + " = 1", false},
  };
  for (const auto& c : kCases) {
    // Only the start of the text goes into the trace, as some expressions have hundreds of
    // thousands of characters.
    SCOPED_TRACE(c.expression.substr(0, 40));
    EXPECT_EQ(c.expected, Handler(87).h.EvaluateCondition(c.expression));
  }
}

TEST(DirectiveHandler, IfExpressionsOptionCountsAsTrue) {
  // Neither MyLevel nor FOO is known to this handler, so only a match with the listed texts can
  // make them true. The match ignores case and the amount of white space; "MyLevel > 4" is not
  // listed and stays false.
  Handler t(87, "", "MyLevel > 3; Defined(FOO)");
  EXPECT_TRUE(t.h.EvaluateCondition("mylevel   >  3"));
  EXPECT_TRUE(t.h.EvaluateCondition("Defined(Foo)"));
  EXPECT_FALSE(t.h.EvaluateCondition("MyLevel > 4"));
}

TEST(DirectiveHandler, DeclaredAndConstantsThroughLookups) {
  Handler t(87);
  // The lookup answers with the constant's value as text, which is then compared as a number: "3"
  // makes Level > 2 true. An empty optional means the name is not declared.
  t.h.SetDeclarationLookup([](std::string_view name, bool) -> std::optional<std::string> {
    if (name == "Level") return "3";
    if (name == "Y") return "True";
    return std::nullopt;
  });
  EXPECT_TRUE(t.h.EvaluateCondition("Level > 2"));
  EXPECT_FALSE(t.h.EvaluateCondition("Defined(X) and not Declared(Y)"));
  // A second source of declared names: the lookup set above returns nothing for TObject, so this
  // one has to supply the answer.
  t.h.SetPredefinedLookup([](std::string_view name) { return name == "TObject"; });
  EXPECT_TRUE(t.h.EvaluateCondition("Declared(TObject)"));
}

TEST(DirectiveHandler, NestingElseAndElseIf) {
  Handler t(87);
  EXPECT_FALSE(t.Run({"IFDEF NOPE"}));
  EXPECT_FALSE(t.Run({"IFDEF MSWINDOWS"}));  // nested in removed code
  // Belongs to the inner IFDEF. No branch in there may become active while the outer NOPE block is
  // removed; the outer ELSE two steps later is what turns the code on again.
  EXPECT_FALSE(t.Run({"ELSE"}));
  EXPECT_FALSE(t.Run({"ENDIF"}));
  EXPECT_TRUE(t.Run({"ELSE"}));
  EXPECT_TRUE(t.Run({"ENDIF"}));
  EXPECT_FALSE(t.Run({"IF CompilerVersion < 20"}));
  EXPECT_TRUE(t.Run({"ELSEIF CompilerVersion >= 34"}));
  EXPECT_FALSE(t.Run({"ELSEIF True"}));  // a branch was taken already
  EXPECT_FALSE(t.Run({"ELSE"}));
  EXPECT_TRUE(t.Run({"IFEND"}));
  EXPECT_EQ(0, t.h.Depth());
}

TEST(DirectiveHandler, DefineScopeAndCollectors) {
  Handler t(87);
  // "DEFINE local" and "UNDEF Other" change nothing, which makes the two redundant defines, though
  // Other is still collected as undefined. The first IFDEF LOCAL is closed before the later tests,
  // so only the last IFDEF Local, inside its twin, counts as redundant.
  t.Run({"DEFINE Local", "IFDEF LOCAL", "DEFINE local", "UNDEF Other", "ENDIF", "IF Defined(Local)", "ENDIF",
         "IFDEF NoSuch", "ENDIF", "IFDEF Local", "IFDEF Local", "ENDIF", "ENDIF"});
  EXPECT_TRUE(t.h.IsDefined("LOCAL"));
  EXPECT_EQ(1, t.defined->GetCount());  // once, ignoring case
  EXPECT_EQ("Other", t.undefined->GetString(0));
  EXPECT_GE(t.true_conditions->IndexOf("Defined(Local)"), 0);
  EXPECT_GE(t.false_conditions->IndexOf("NoSuch"), 0);
  ASSERT_EQ(2, t.redundant_defines->GetCount());  // define of a defined, undef of an undefined
  ASSERT_EQ(1, t.redundant_ifdefs->GetCount());   // Local tested inside a Local test
  t.h.BeginModule();  // the next module starts from the project's defines
  EXPECT_FALSE(t.h.IsDefined("Local"));
}

// The collector lists outlive a run: the next run clears them and the
// handler must collect every symbol again, and a text put in by another
// hand counts as held.
TEST(DirectiveHandler, CollectorsFollowTheirLists) {
  Handler t(87);
  t.Run({"DEFINE Local", "DEFINE Other"});
  // The list is changed directly, not through the handler, so whatever the handler noted about its
  // contents earlier no longer holds.
  t.defined->Clear();
  t.defined->Add("Extra");
  t.h.BeginModule();
  // LOCAL is missing from the list and is added in this spelling; "extra" matches the "Extra" put
  // in by hand, and "Local" matches LOCAL, so two entries remain.
  t.Run({"DEFINE LOCAL", "DEFINE extra", "DEFINE Local"});
  ASSERT_EQ(2, t.defined->GetCount());
  EXPECT_EQ("Extra", t.defined->GetString(0));
  EXPECT_EQ("LOCAL", t.defined->GetString(1));
}

// A test of a symbol inside a test of the same symbol is redundant; tests
// in removed code, and those left behind by an $ELSE, are not.
TEST(DirectiveHandler, RedundantIfdefsAmongActiveTestsOnly) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> directives;
    int redundant;
  } const kCases[] = {
      {"nested", {"IFDEF Local", "IFNDEF LOCAL", "ENDIF", "ENDIF"}, 1},
      {"inside removed code", {"IFDEF Local", "IFDEF NoSuch", "IFDEF Local", "ENDIF", "ENDIF", "ENDIF"}, 0},
      {"after removed code", {"IFDEF NoSuch", "IFDEF Local", "ENDIF", "ELSE", "IFDEF Local", "ENDIF", "ENDIF"}, 0},
      {"in the else branch", {"IFDEF NoSuch", "ELSE", "IFDEF NOSUCH", "ENDIF", "ENDIF"}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Local is a project define, so its IFDEF branches are active unless something around them is
    // removed. NoSuch is defined nowhere, so its IFDEF removes code and its ELSE branch is active.
    Handler t(87, "Local");
    t.Run(c.directives);
    EXPECT_EQ(c.redundant, t.redundant_ifdefs->GetCount());
    EXPECT_EQ(0, t.h.Depth());
  }
}

TEST(DirectiveHandler, SwitchesAndIfopt) {
  Handler t(87);
  EXPECT_FALSE(t.Run({"IFOPT R+"}));
  // The ENDIF closes the IFOPT of the line before, which is open although its test was false. One
  // directive may then set several switches, separated by commas.
  t.Run({"ENDIF", "R+,Q-"});
  EXPECT_EQ('+', t.h.SwitchState('R'));
  // The long names set the same state as the letters, RANGECHECKS for R and OVERFLOWCHECKS for Q,
  // so the later directive overrides "R+,Q-".
  t.Run({"RANGECHECKS OFF", "OVERFLOWCHECKS ON"});
  EXPECT_EQ('-', t.h.SwitchState('R'));
  EXPECT_EQ('+', t.h.SwitchState('Q'));
  EXPECT_TRUE(t.Run({"IFOPT Q+"}));
  t.Run({"ENDIF", "LEGACYIFEND ON"});
  EXPECT_TRUE(t.h.LegacyIfEnd());
}

TEST(DirectiveHandler, GlobalSwitchesInBothForms) {
  auto switches = TAutoStringList::Create();
  // A global switch may be a letter with its state, a long name with ON or OFF, or a whole
  // directive in braces. A digit is kept as the state itself, so A4 gives '4'.
  for (const char* s : {"R+", "HINTS ON", "{$Q+}", "OPTIMIZATION OFF", "A4"}) switches->Add(s);
  TDirectiveHandler h("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", switches, 87);
  EXPECT_EQ('+', h.SwitchState('R'));
  EXPECT_EQ('+', h.SwitchState('H'));  // "HINTS ON" is no letter switch
  EXPECT_EQ('+', h.SwitchState('Q'));
  EXPECT_EQ('-', h.SwitchState('O'));
  EXPECT_EQ('4', h.SwitchState('A'));
  h.Process("R-", MakeLocation(0, 0), "u.pas", 1);
  h.BeginModule();  // every module starts from the global switches
  EXPECT_EQ('+', h.SwitchState('R'));
}

TEST(DirectiveHandler, FileDirectives) {
  Handler t(87);
  auto r = t.h.Process("I 'My Inc.inc'", MakeLocation(0, 0), "u.pas", 1);
  EXPECT_EQ(TDirectiveAction::kInclude, r.action);
  EXPECT_EQ("My Inc.inc", r.argument);
  EXPECT_EQ("defs.inc", t.h.Process("INCLUDE defs.inc", MakeLocation(0, 0), "u.pas", 1).argument);
  EXPECT_EQ(TDirectiveAction::kNone, t.h.Process("I+", MakeLocation(0, 0), "u.pas", 1).action);
  EXPECT_EQ(TDirectiveAction::kNone, t.h.Process("I %DATE%", MakeLocation(0, 0), "u.pas", 1).action);
  r = t.h.Process("R *.dfm", MakeLocation(0, 0), "u.pas", 1);
  EXPECT_EQ(TDirectiveAction::kResource, r.action);
  EXPECT_EQ("*.dfm", r.argument);
  // An include without a file is an error naming the place, not ignored.
  const struct {
    // The message repeats the directive as written but in upper case, so "include" is reported as
    // {$INCLUDE} and "I" as {$I}. Quotes around nothing count as no name.
    const char* body;
    const char* message;
  } kNoName[] = {
      {"I", "{$I} names no include file in u.pas row 7"},
      {"I   ", "{$I} names no include file in u.pas row 7"},
      {"include", "{$INCLUDE} names no include file in u.pas row 7"},
      {"I ''", "{$I} names no include file in u.pas row 7"},
  };
  for (const auto& c : kNoName) {
    SCOPED_TRACE(c.body);
    try {
      t.h.Process(c.body, MakeLocation(0, 6), "u.pas", 7);
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_STREQ(c.message, e.what());
    }
  }
  // In code the conditions remove, nothing is included.
  EXPECT_FALSE(t.Run({"IFDEF NOTDEFINED"}));
  // The same bare "I" raised an error above; in removed code it is passed over without one.
  EXPECT_EQ(TDirectiveAction::kNone, t.h.Process("I", MakeLocation(0, 0), "u.pas", 1).action);
}

// Directive names are matched in any case, and named in upper case.
TEST(DirectiveHandler, DirectiveNamesInAnyCase) {
  Handler t(87);
  EXPECT_TRUE(t.Run({"Define Mixed", "ifdef MIXED"}));
  EXPECT_FALSE(t.Run({"IfNDef mixed"}));
  // Two ends are needed: the false IfNDef was opened inside the ifdef, and both are still open.
  EXPECT_TRUE(t.Run({"eNdIf", "EndIf"}));
  EXPECT_EQ(0, t.h.Depth());
  EXPECT_EQ("a.inc", t.h.Process("i a.inc", MakeLocation(0, 0), "u.pas", 1).argument);
  EXPECT_EQ("b.inc", t.h.Process("Include 'b.inc'", MakeLocation(0, 0), "u.pas", 1).argument);
  EXPECT_EQ(TDirectiveAction::kResource, t.h.Process("r *.res", MakeLocation(0, 0), "u.pas", 1).action);
  t.h.Process("LongStrings off", MakeLocation(0, 0), "u.pas", 1);
  // LongStrings is the long name of the letter switch H.
  EXPECT_EQ('-', t.h.SwitchState('H'));
  try {
    t.Run({"else"});
    FAIL() << "no error";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("{$ELSE} without {$IF}"), std::string::npos) << e.what();
  }
}

TEST(DirectiveHandler, UnbalancedConditionalsAreClearErrors) {
  Handler t(87);
  try {
    t.Run({"ENDIF"});
    FAIL() << "no error";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("without {$IF}"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("u.pas row 1"), std::string::npos);
  }
  // Begins a new module after the error, so the next check does not depend on what the failed
  // ENDIF left.
  t.h.BeginModule();
  t.Run({"IFDEF X"});
  EXPECT_THROW(t.h.EndModule("u.pas"), foundation::EOwnHandledError);
  // The message names where the conditional left open was opened, also in
  // another file of the module.
  t.h.BeginModule();
  t.h.Process("IFDEF X", MakeLocation(0, 0), "a.inc", 3);
  t.h.Process("IFDEF Y", MakeLocation(0, 1), "u.pas", 7);
  // Closes Y, the conditional opened last, so X is the one left open. The error must then name
  // a.inc row 3, where X was opened, beside u.pas, the name given to EndModule.
  t.h.Process("ENDIF", MakeLocation(0, 2), "u.pas", 8);
  try {
    t.h.EndModule("u.pas");
    FAIL() << "no error";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing {$ENDIF} in u.pas"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("at a.inc row 3"), std::string::npos) << e.what();
  }
}

TEST(DirectiveHandler, AddDefDirectivesAndBP7) {
  Handler t(94);
  TAutoStringList list;
  t.h.AddDefDirectives(list);
  EXPECT_GE(list.IndexOf("LINUX64"), 0);
  EXPECT_LT(list.IndexOf("MSWINDOWS"), 0);
  TAutoStringList defines;
  // True only for target 0 without a define such as DPMI, which is found in any case; target 87
  // gives false even with an empty list.
  EXPECT_TRUE(TDirectiveHandler::NeedBP7Directive(0, defines));
  defines.Add("dpmi");
  EXPECT_FALSE(TDirectiveHandler::NeedBP7Directive(0, defines));
  EXPECT_FALSE(TDirectiveHandler::NeedBP7Directive(87, TAutoStringList()));
}

}  // namespace
}  // namespace source
