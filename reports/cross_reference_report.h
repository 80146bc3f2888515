#pragma once

// The Cross-reference report (kind 30): like the brief report, one entry per
// referenced identifier, but one line per place: the declaration, the
// implementation of a subprogram and every reference, each with a keyword
// ("dec", "ref", "set" ...), the module, the enclosing subprogram and the
// line. Every reference is listed, also those in modules that are not
// reported and on suppressed lines.

#include <string>
#include <string_view>
#include <vector>

#include "reports/brief_cross_reference_report.h"

namespace reports {

// The keyword of a reference ("out", "var", "unk", "cre", "scr", "ref",
// "rcr", "fre", "con", else "set").
std::string_view CrossRefKeyword(source::TCodeReferenceKinds kinds);

class TCrossRefReport : public TCompactCrossRefReport {
 public:
  TCrossRefReport(const framework::TReportPropertyBag& bag, int kind) : TCompactCrossRefReport(bag, kind) {}
  explicit TCrossRefReport(framework::TReportFormat format) : TCompactCrossRefReport(format) {}

 protected:
  void WriteKindAbbreviations() override;
  void WriteCrossRef() override;

 private:
  // One line of an entry; target is the element the location names (the
  // enclosing subprogram), linked in HTML when it has an entry.
  struct TEntryLine {
    std::string_view Keyword;
    std::string Location;
    const model::TAbsElement* Target = nullptr;
  };
  // Source name and 1-based line: "U1 (12)".
  std::string DeclAreaStr(source::TCodeLocation location) const;
  void WriteFullEntry(const model::TAbsElement* element);

  std::vector<TEntryLine> lines_;
};

}  // namespace reports
