// Duplicate identifiers: the indexed marking of large name groups gives the
// marks of trying every pair, on a project where every name is declared
// once a unit, as members of a class chain and of an interface, as
// parameters, locals, nested routines and generics. The marking and the
// writing are split into pieces that run at once: the project has enough
// items for several pieces, so cuts fall inside name groups, and neither
// the marks nor the bytes of the reports written in pieces (this one, the
// identifiers and the cross-reference reports) may change with the thread count.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"
#include "model/element.h"
#include "reports/identifiers/duplicate_identifier_report.h"
#include "reports/identifiers/duplicate_marks.h"
#include "reports/identifiers/identifier_report.h"

namespace reports_test {
namespace {

constexpr int kDuplicates = 18;
// A name a unit makes groups past the size still paired directly, and
// thousands of items: more than one piece of marking or of written lines.
constexpr int kUnits = 160;

struct TMarkResult {
  std::size_t items = 0;
  std::size_t largest_group = 0;
  int marked[2] = {0, 0};
  int differences = 0;
  int split_differences = 0;  // marks on eight threads that differ from one
  std::size_t id_range = 0;   // highest name id - lowest + 1
  std::size_t sparse_items = 0, sparse_id_range = 0;
};
TMarkResult result;  // what the last run's report saw

std::vector<char> MarkEveryPair(const std::vector<const model::TAbsElement*>& elements, bool overlapping) {
  std::vector<char> marks(elements.size(), 0);
  for (std::size_t a = 0; a < elements.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      if (elements[a]->GetNameId() == elements[b]->GetNameId() &&
          reports::TDuplicateIdentifierReport::IsValidDuplicate(elements[a], elements[b], overlapping))
        marks[a] = marks[b] = 1;
  return marks;
}

// Compares the two markings on the items the report collects.
class TMarkCheckReport : public reports::TDuplicateIdentifierReport {
 public:
  using TDuplicateIdentifierReport::TDuplicateIdentifierReport;
  void WriteBody() override {
    CollectElements(reports::IdentifierKindSet(), [this](const model::TIdList& list) { CollectAll(list); });
    std::vector<const model::TAbsElement*> elements;
    std::map<int, std::size_t> group_sizes;
    for (const auto& item : Items) {
      elements.push_back(item.Element);
      result.largest_group = std::max(result.largest_group, ++group_sizes[item.Element->GetNameId()]);
    }
    result.items = elements.size();
    result.id_range = IdRange(elements);
    for (int overlapping = 0; overlapping <= 1; ++overlapping) {
      const std::vector<char> indexed = reports::MarkDuplicatePairs(elements, overlapping == 1);
      const std::vector<char> paired = MarkEveryPair(elements, overlapping == 1);
      const std::vector<char> split = reports::MarkDuplicatePairs(elements, overlapping == 1, 8);
      // Threads that come and go between batches, as a run's idle ones do.
      int batch = 3;  // one piece a batch at first, then several
      const std::vector<char> varying =
          reports::MarkDuplicatePairs(elements, overlapping == 1, [&batch] { return (++batch % 5) * 2 % 7; });
      for (std::size_t i = 0; i < elements.size(); ++i) {
        result.split_differences += split[i] != indexed[i];
        result.split_differences += varying[i] != indexed[i];
        result.marked[overlapping] += indexed[i];
        if (indexed[i] != paired[i]) {
          ++result.differences;
          ADD_FAILURE() << elements[i]->GetName() << " at " << i << (overlapping ? " overlapping" : "");
        }
      }
    }
    // A few items whose name ids lie far apart (the lowest, the highest and
    // every 97th), grouped by another way than the whole list's.
    std::vector<const model::TAbsElement*> sparse;
    const int low = IdLow(elements), high = low + static_cast<int>(result.id_range) - 1;
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (i % 97 == 0 || elements[i]->GetNameId() == low || elements[i]->GetNameId() == high)
        sparse.push_back(elements[i]);
    result.sparse_items = sparse.size();
    result.sparse_id_range = IdRange(sparse);
    for (int overlapping = 0; overlapping <= 1; ++overlapping)
      if (reports::MarkDuplicatePairs(sparse, overlapping == 1) != MarkEveryPair(sparse, overlapping == 1)) {
        ++result.differences;
        ADD_FAILURE() << "sparse ids" << (overlapping ? " overlapping" : "");
      }
  }

 private:
  static int IdLow(const std::vector<const model::TAbsElement*>& elements) {
    int low = elements.empty() ? 0 : elements[0]->GetNameId();
    for (const model::TAbsElement* e : elements) low = std::min(low, e->GetNameId());
    return low;
  }
  static std::size_t IdRange(const std::vector<const model::TAbsElement*>& elements) {
    int high = IdLow(elements);
    for (const model::TAbsElement* e : elements) high = std::max(high, e->GetNameId());
    return elements.empty() ? 0 : static_cast<std::size_t>(high - IdLow(elements) + 1);
  }
};

std::string UnitSource(int i) {
  const std::string n = std::to_string(i);
  const std::string uses = i > 0 ? "uses Shared, U" + std::to_string(i - 1) + ";\n" : "uses Shared;\n";
  const std::string ancestor = i > 0 ? "TShape" + std::to_string(i - 1) : "TInterfacedObject";
  return "unit U" + n + ";\ninterface\n" + uses +
         "type\n"
         "  IShape = interface\n    procedure Draw(Sender: TObject);\n    function Area: Integer;\n  end;\n"
         "  TShape" + n + " = class(" + ancestor + ", IShape)\n    Size: Integer;\n"
         "    procedure Draw(Sender: TObject); virtual;\n    function Area: Integer;\n  end;\n"
         "  TPair<A> = record\n    Size: Integer;\n  end;\n"
         "  TPair<A, B> = record\n    Size: Integer;\n  end;\n"
         "var\n  Count: Integer;\n  Shared: Integer;\n"
         "procedure Draw(Sender: TObject);\n"
         "implementation\n"
         "var\n  Total: Integer;\n"
         "procedure Draw(Sender: TObject);\nvar\n  Count: Integer;\n"
         "  procedure Area;\n  var\n    Sender: Integer;\n  begin\n    Sender := 0;\n  end;\n"
         "begin\n  Count := 0;\nend;\n"
         "procedure TShape" + n + ".Draw(Sender: TObject);\nvar\n  Total: Integer;\nbegin\n  Total := 0;\nend;\n"
         "function TShape" + n + ".Area: Integer;\nbegin\n  Result := Size;\nend;\n"
         "end.\n";
}

void WriteManyUnits(TempDir& dir) {
  std::string program = "program Many;\nuses\n  Shared in 'Shared.pas'";
  for (int i = 0; i < kUnits; ++i) {
    program += ",\n  U" + std::to_string(i) + " in 'U" + std::to_string(i) + ".pas'";
    dir.Write("U" + std::to_string(i) + ".pas", UnitSource(i));
  }
  dir.Write("Many.dpr", program + ";\nbegin\nend.\n");
  dir.Write("Shared.pas", "unit Shared;\ninterface\nimplementation\nend.\n");
}

TEST(DuplicateMarks, LargeGroupsMarkAsEveryPair) {
  TempDir dir;
  WriteManyUnits(dir);
  result = {};
  TReportFixture run("xref_iden", "Many.dpr");
  run.Classes().Register(kDuplicates, {"TDuplicateIdentifierReport", [](const TReportPropertyBag& bag, int kind) {
                                         return std::unique_ptr<TAbsCodeReport>(new TMarkCheckReport(bag, kind));
                                       }, nullptr});
  run.InFolder(dir.Path()).Kinds({kDuplicates}).Run();
  EXPECT_EQ(0, result.differences);
  EXPECT_EQ(0, result.split_differences);
  EXPECT_GT(result.items, static_cast<std::size_t>(2048));  // more than one piece of marking
  EXPECT_GE(result.largest_group, static_cast<std::size_t>(kUnits * 3));  // Sender, Size
  // Both sections find duplicates and leave some items unmarked.
  for (int marked : result.marked) {
    EXPECT_GT(marked, 0);
    EXPECT_LT(static_cast<std::size_t>(marked), result.items);
  }
  EXPECT_LT(result.marked[1], result.marked[0]);
  // The whole list has its ids closer together than it has items, the
  // sparse one not: both ways of grouping by name ran.
  EXPECT_LE(result.id_range, result.items);
  EXPECT_GT(result.sparse_id_range, result.sparse_items);
}

// The reports that make their lines in pieces write, in every format, the
// same bytes on eight threads, with pieces cut inside name groups and
// between entries, as on one, where nothing is cut (the blank line between
// two names must come where the name changes, also when the names meet at
// a cut). Both cross-reference reports run, so one of them makes the
// shared entry list.
TEST(DuplicateMarks, SplitReportsWriteTheSameBytesOnAnyThreadCount) {
  constexpr int kIdentifiers = 17, kBriefCrossRef = 29, kCrossRef = 30;
  const std::vector<int> kinds = {kDuplicates, kIdentifiers, kBriefCrossRef, kCrossRef};
  TempDir dir;
  WriteManyUnits(dir);
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    std::string bytes[2][4];
    int hits[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
      TReportFixture fixture("xref_iden", "Many.dpr");
      fixture.InFolder(dir.Path())
          .Kinds(kinds)
          .Format(format)
          .Threads(run == 0 ? 1 : 8)
          .Run();
      int k = 0;
      for (int kind : kinds) bytes[run][k++] = fixture.PortableReport(kind);
      hits[run] = fixture.Hits(kDuplicates, 1);
    }
    EXPECT_GT(hits[0], 2 * 1024);  // more items than a few pieces of lines
    EXPECT_EQ(hits[0], hits[1]);
    if (format == 0) {  // more cross-reference entries than a few pieces
      std::size_t entries = 0;
      for (std::size_t at = bytes[0][3].find("\n  dec  "); at != std::string::npos;
           at = bytes[0][3].find("\n  dec  ", at + 1))
        ++entries;
      EXPECT_GT(entries, static_cast<std::size_t>(2 * 256));
    }
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(bytes[0][k] == bytes[1][k])
          << "report " << kinds[static_cast<std::size_t>(k)] << " differs on eight threads";
  }
}

}  // namespace
}  // namespace reports_test
