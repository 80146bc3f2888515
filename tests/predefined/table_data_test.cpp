/*
 * Checks the tab-separated table format end to end: ParseTable turns one text into a
 * PredefinedTable, LoadTables reads a whole set of sources at once, and TTableCatalog picks a file
 * by its headings and reads the rows on the first Find. Small in-memory texts pin down column
 * meanings, target selection and error messages, and the catalog is then held to the same answers
 * and errors as the eager path. The last test makes that comparison on the embedded tables,
 * through EmbeddedTables and FindTable. The tests share no state, so they can run in any order.
 */
#include "predefined/table_data.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/exceptions.h"
#include "predefined/embedded_tables.h"

namespace predefined {
namespace {

using foundation::EOwnHandledError;

// Renders a target set as an ascending comma list, so a range such as "5-7 9" is compared as
// "5,6,7,9". The separator depends on whether anything was written before, which keeps a leading
// comma out.
std::string Targets(const TargetSet& targets) {
  std::string out;
  for (int t = 0; t < kCompilerTargetCount; ++t)
    if (targets[t]) out += (out.empty() ? "" : ",") + std::to_string(t);
  return out;
}

TEST(PredefinedTableData, ReadsEveryColumn) {
  // The first lines end in CRLF and the rest in LF, and both must parse alike: a carriage return
  // left on the first line would make the name differ from "Demo". Rows may stop early, as TArray
  // does after its fifth column, while empty columns in between need their tabs so that later
  // values land in the right place.
  const std::string text =
      "#table Demo\r\n"
      "#targets 5-7 9\r\n"
      "#count 5 4 1 1 0 0 1 1 0 0\n"
      "\n"
      "*\ttype\tTArray\t2\t1\n"
      "5,9\tconst\tMaxInt\t19\t\t\t\t\t\t\t\t1\t# a comment\n"
      "6-7\tfield\tD1\t\t\t=1\tCardinal\t\t27\t\t39,44\n"
      "*\tmethod\tCreate\t13\t\t=1\tTGUID\t42;40:Boolean?\t27\t1\t36\n"
      "*\tfunc\tAddr\t\t\t\tPointer\t40\t\t\t\t1\tIntrinsicAddr\n";
  const PredefinedTable table = ParseTable("demo.tsv", text);
  EXPECT_EQ("Demo", table.name);
  EXPECT_EQ("5,6,7,9", Targets(table.targets));
  ASSERT_EQ(5u, table.rows.size());

  const TableRow& type = table.rows[0];
  EXPECT_EQ(RowFamily::kType, type.family);
  EXPECT_EQ(5, type.line);
  EXPECT_EQ(1, type.id);
  EXPECT_EQ(2, type.kind);
  EXPECT_EQ(1, type.generic_count);

  const TableRow& constant = table.rows[1];
  EXPECT_EQ("5,9", Targets(constant.targets));
  EXPECT_TRUE(constant.intrinsic);
  EXPECT_FALSE(constant.has_keep);  // the comment is dropped, not read as a keep column

  const TableRow& field = table.rows[2];
  EXPECT_EQ(OwnerRef::kRow, field.owner);
  // "=1" refers to the row id of TArray, not to its line number 5.
  EXPECT_EQ(1, field.owner_row);
  EXPECT_EQ("Cardinal", field.type_name);
  EXPECT_EQ(27, field.visibility);
  // Directive ordinals become bits of a 64-bit mask: "39,44" sets bits 39 and 44. This is why the
  // rejected cases below stop at ordinal 64, which has no bit.
  EXPECT_EQ((std::uint64_t{1} << 39) | (std::uint64_t{1} << 44), field.directives);

  const TableRow& method = table.rows[3];
  EXPECT_EQ(13, method.kind);
  EXPECT_TRUE(method.class_method);
  // Fatal on purpose, since the lines below index both parameters. "42;40:Boolean?" splits at the
  // semicolon: the first has kind 42 and no type name, the second has kind 40, type Boolean, and
  // the question mark sets may_be_omitted.
  ASSERT_EQ(2u, method.param_count);
  EXPECT_EQ(42, table.ParamsOf(method)[0].kind);
  EXPECT_EQ("", table.ParamsOf(method)[0].type_name);
  EXPECT_EQ(40, table.ParamsOf(method)[1].kind);
  EXPECT_EQ("Boolean", table.ParamsOf(method)[1].type_name);
  EXPECT_TRUE(table.ParamsOf(method)[1].may_be_omitted);

  const TableRow& function = table.rows[4];
  EXPECT_TRUE(function.has_keep);
  EXPECT_EQ(BuiltInSlot::kIntrinsicAddr, function.keep);

  FamilyCounts five;
  five.total = 4;
  five.by_family = {1, 1, 0, 0, 1, 1, 0, 0};
  // The #count line and a fresh count over the rows must agree. For target 5 the type, const,
  // method and func rows apply, while the field row covers only 6-7, giving a total of 4.
  EXPECT_EQ(five, table.counts.at(5));
  EXPECT_EQ(five, table.CountRows(5));
  EXPECT_EQ(4, table.CountRows(6).total);  // type, field, method and func; no const
}

TEST(PredefinedTableData, SelectsByTargetAliasAndEmpty) {
  const std::string text =
      "#targets 8 10 12 14 0\n"
      "#alias 8 10\n"
      "#alias 14 12\n"
      "#empty 0\n"
      "10\tvar\tA\n"
      "12\tvar\tB\n"
      "*\tvar\tC\n";
  const PredefinedTable table = ParseTable("alias.tsv", text);
  // Joins row names in the order RowsFor yields them, so one string checks both which rows are
  // selected and their order.
  auto names = [&](int target) {
    std::string out;
    for (const TableRow* row : table.RowsFor(target)) out += std::string(row->name);
    return out;
  };
  // Target 8 is an alias of 10, so it gets A, listed for 10 only, plus C from the "*" row. In the
  // same way 14 follows 12 and gets B and C.
  EXPECT_EQ("AC", names(8));
  EXPECT_EQ("AC", names(10));
  EXPECT_EQ("BC", names(14));
  EXPECT_EQ("", names(0));   // #empty
  EXPECT_EQ("", names(1));   // not served
  EXPECT_EQ("", names(200));
}

TEST(PredefinedTableData, RejectsBadInputWithFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message after "bad.tsv:<line>: "
  };
  // Many cases sit right at the edge of a rule. Method kinds 4, 18, 19 and 22 surround the
  // accepted 5..17, 20 and 21; the #count that does not add up claims 2 rows but lists 1; the
  // 13-column case has eleven tabs after the name, making 14 columns even though the extra ones
  // are empty. An expected text that starts with a number also pins the reported line.
  const Case kCases[] = {
      {"*\tvar\tX\n", "1: #targets must come before the first row"},
      {"#targets 1\n#targets 2\n", "2: a second #targets line"},
      {"#targets 107\n", "1: compiler target 0..106 expected"},
      {"#targets 5-3\n", "runs backwards"},
      {"#tables X\n#targets 1\n", "1: unknown header"},
      {"#targets 1\n#count 1 2 1 0 0 0 0 0 0\n", "2: #count <target>"},
      {"#targets 1\n#count 1 2 1 0 0 0 0 0 0 0\n", "2: #count families do not add up"},
      {"#targets 1\n#count 2 0 0 0 0 0 0 0 0 0\n", "#count for target 2 that #targets does not list"},
      {"#targets 1 2\n#alias 1 2\n#alias 2 1\n", "#alias lines form a cycle"},
      {"#targets 1\n#alias 1 3\n", "names a target that #targets does not list"},
      {"#targets 1\n*\tvar\n", "2: a row needs at least targets, family and name"},
      {"#targets 1\n2\tvar\tX\n", "2: row names a target that #targets does not list"},
      {"#targets 1\n*\tvariable\tX\n", "2: family const, type"},
      {"#targets 1\n*\tvar\t\n", "2: empty name"},
      {"#targets 1\n*\tconst\tX\t39\n", "type kind 0..38 expected"},
      {"#targets 1\n*\ttype\tX\n", "type kind 0..38 expected"},
      {"#targets 1\n*\tmethod\tX\t18\n", "method kind 5..17, 20 or 21 expected"},
      {"#targets 1\n*\tmethod\tX\t4\n", "method kind 5..17, 20 or 21 expected"},
      {"#targets 1\n*\tmethod\tX\t19\n", "method kind 5..17, 20 or 21 expected"},
      {"#targets 1\n*\tmethod\tX\t22\n", "method kind 5..17, 20 or 21 expected"},
      {"#targets 1\n*\tproc\tX\t\t\t\t\t39\n", "kind 40..46"},
      {"#targets 1\n*\tfield\tX\t\t\t\t\t\t31\n", "visibility code 0 or 23..30"},
      {"#targets 1\n*\tvar\tX\t3\n", "kind is for const, type, root and method rows only"},
      {"#targets 1\n*\tconst\tX\t3\t1\n", "gen is for type rows only"},
      {"#targets 1\n*\ttype\tX\t6\t0\t\tTObject\n", "names a class only as a class reference"},
      {"#targets 1\n*\tfield\tX\t\t\t=1\n", "owner =N must name an earlier row"},
      {"#targets 1\n*\tvar\tV\n*\tfield\tX\t\t\t=1\n", "owner row 1 is not a type or root row"},
      {"#targets 1 2\n1\ttype\tT\t30\n*\tfield\tX\t\t\t=1\n", "is not registered for every target"},
      {"#targets 1\n*\tfield\tX\t\t\t@root\n", "owner =N, @class, @intf or @text expected"},
      {"#targets 1\n*\tvar\tX\t\t\t@class\n", "owner is for field and method rows only"},
      {"#targets 1\n*\tproc\tX\t\t\t\t\t47\n", "kind 40..46"},
      {"#targets 1\n*\tproc\tX\t\t\t\t\t40:\n", "empty parameter type name"},
      {"#targets 1\n*\tvar\tX\t\t\t\t\t40\n", "params are for func, proc and method rows only"},
      {"#targets 1\n*\tfield\tX\t\t\t\t\t\t22\n", "visibility code 0 or 23..30"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t1\n", "cls is for method rows only"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t\t36,5\n", "directive ordinals must ascend"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t\t64\n", "directive ordinal 0..63"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t\t\t2\n", "intr must be empty, 0 or 1"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t\t\t1\tIntrinsicFoo\n", "unknown built-in singleton"},
      {"#targets 1\n*\tfunc\tX\t\t\t\t\t\t\t\t\t1\tIntrinsicInc\n", "cannot keep a func"},
      {"#targets 1\n*\tvar\tX\t\t\t\t\t\t\t\t\t\t\t\n", "at most 13 columns"},
      {"#table X\n", "no #targets line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTable("bad.tsv", c.text);
      // Records a failure without throwing, so the handler below does not swallow it and the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const EOwnHandledError& e) {
      const std::string message = e.what();
      EXPECT_EQ(0u, message.find("bad.tsv:")) << message;
      EXPECT_NE(std::string::npos, message.find(c.expected)) << message;
    }
  }
}

TEST(PredefinedTableData, OneFilePerFamilyAndTarget) {
  const std::vector<TableSource> sources = {
      {TableFamily::kSystem, "a.tsv", "#targets 86 87\n"},
      {TableFamily::kSystem, "b.tsv", "#targets 88 87\n"},
  };
  try {
    LoadTables(sources);
    ADD_FAILURE() << "accepted";
  } catch (const EOwnHandledError& e) {
    // The clash is reported against the later source and names the earlier one. It carries no line
    // number, unlike errors found within one file.
    EXPECT_STREQ("b.tsv: target 87 is already served by a.tsv", e.what());
  }
  // The same targets in different families are fine; "Types..." names pick the family.
  const auto tables = LoadTables({{TableFamily::kIntrinsics, "t.tsv", "#table Types\n#targets 87\n"},
                                  {TableFamily::kIntrinsics, "i.tsv", "#table Intrinsics\n#targets 87\n"},
                                  {TableFamily::kSystem, "s.tsv", "#table D104\n#targets 87\n"}});
  ASSERT_EQ(3u, tables.size());
  EXPECT_EQ(TableFamily::kTypes, tables[0].family);
  EXPECT_EQ(TableFamily::kIntrinsics, tables[1].family);
  EXPECT_EQ(TableFamily::kSystem, tables[2].family);
}

// The catalog chooses by headings alone and reads a file's rows when asked
// for it: the same choice, the same errors as loading every file.
TEST(PredefinedTableData, CatalogChoosesAsLoadingAllDoes) {
  const std::vector<TableSource> clash = {
      {TableFamily::kSystem, "a.tsv", "#targets 86 87\n*\tvar\tX\n"},
      {TableFamily::kSystem, "b.tsv", "#targets 88 87\n"},
  };
  try {
    TTableCatalog catalog(clash);
    ADD_FAILURE() << "accepted";
  } catch (const EOwnHandledError& e) {
    EXPECT_STREQ("b.tsv: target 87 is already served by a.tsv", e.what());
  }

  // In t.tsv the #table line comes after a row, yet it still decides the family, so the heading
  // scan cannot stop at the first row. The source is passed as kIntrinsics and must be found under
  // kTypes.
  const std::vector<TableSource> sources = {
      {TableFamily::kIntrinsics, "t.tsv", "#targets 87 88\n*\ttype\tTInt\t19\n#table Types\n"},
      {TableFamily::kIntrinsics, "i.tsv", "#table Intrinsics\n#targets 87\n*\tfunc\tAbs\n"},
      {TableFamily::kSystem, "s.tsv", "#table D104\n#targets 87\n*\tvar\tX\n*\tvariable\tY\n"},
  };
  TTableCatalog catalog(sources);  // the bad row of s.tsv is not read yet
  const PredefinedTable* types = catalog.Find(TableFamily::kTypes, 88);
  ASSERT_NE(nullptr, types);
  EXPECT_EQ("t.tsv", types->file_name);
  ASSERT_EQ(1u, types->rows.size());
  EXPECT_EQ("TInt", types->rows[0].name);
  // Compares pointers, not contents: a second lookup through another target of the same file must
  // return the very same table object.
  EXPECT_EQ(types, catalog.Find(TableFamily::kTypes, 87));  // read once
  EXPECT_EQ(nullptr, catalog.Find(TableFamily::kIntrinsics, 88));
  // One past the highest target and a negative one must give null rather than index out of range.
  EXPECT_EQ(nullptr, catalog.Find(TableFamily::kTypes, 107));
  EXPECT_EQ(nullptr, catalog.Find(TableFamily::kTypes, -1));
  ASSERT_NE(nullptr, catalog.Find(TableFamily::kIntrinsics, 87));
  EXPECT_EQ("Abs", catalog.Find(TableFamily::kIntrinsics, 87)->rows[0].name);
  for (int attempt = 0; attempt < 2; ++attempt) {  // a failed read is not taken for a table
    try {
      catalog.Find(TableFamily::kSystem, 87);
      ADD_FAILURE() << "accepted";
    } catch (const EOwnHandledError& e) {
      EXPECT_EQ(0u, std::string(e.what()).find("s.tsv:4: family const, type")) << e.what();
    }
  }
}

// A bad #targets line is found while choosing, before any rows are read,
// with the error reading the whole file gives.
TEST(PredefinedTableData, CatalogRejectsBadHeadings) {
  // Returns the message of the error thrown, or "accepted" when nothing was thrown, so two ways of
  // reading can be compared as plain strings.
  auto error_of = [](const auto& read) -> std::string {
    try {
      read();
    } catch (const EOwnHandledError& e) {
      return e.what();
    }
    return "accepted";
  };
  for (const char* text : {"#targets 107\n", "#targets 1\n#targets 2\n", "#table X\n*\tvar\tY\n", "#targets 4-1\n"}) {
    SCOPED_TRACE(text);
    const std::string whole = error_of([&] { ParseTable("x.tsv", text); });
    // Without this check, two readers that both accepted the text would compare equal and the test
    // would pass.
    EXPECT_EQ(0u, whole.find("x.tsv:"));
    EXPECT_EQ(whole, error_of([&] { TTableCatalog catalog({{TableFamily::kSystem, "x.tsv", text}}); }));
  }
}

// Every family and target finds the file that loading every file gives.
TEST(PredefinedTableData, EmbeddedCatalogMatchesTheLoadedSet) {
  for (TableFamily family : {TableFamily::kTypes, TableFamily::kIntrinsics, TableFamily::kSystem}) {
    for (int t = 0; t < kCompilerTargetCount; ++t) {
      SCOPED_TRACE(std::to_string(static_cast<int>(family)) + " target " + std::to_string(t));
      const PredefinedTable* loaded = nullptr;
      for (const EmbeddedTable& entry : EmbeddedTables())
        if (entry.family == family && entry.table.Serves(t)) loaded = &entry.table;
      const PredefinedTable* found = FindTable(family, t);
      // Both must be null or both non-null. The check is fatal, so after the skip below neither
      // pointer can be null when it is dereferenced.
      ASSERT_EQ(loaded == nullptr, found == nullptr);
      if (!found) continue;
      EXPECT_EQ(loaded->file_name, found->file_name);
      EXPECT_EQ(loaded->rows.size(), found->rows.size());
      EXPECT_EQ(loaded->CountRows(t), found->CountRows(t));
    }
  }
}

}  // namespace
}  // namespace predefined
