#pragma once

#include <cstdint>

// The Cross-reference report (kind 30): like the brief report, one entry per
// referenced identifier, but one line per place: the declaration, the
// implementation of a subprogram and every reference, each with a keyword
// ("dec", "ref", "set" ...), the module, the enclosing subprogram and the
// line. Every reference is listed, also those in modules that are not
// reported and on suppressed lines.

#include <string>
#include <cstddef>
#include <string_view>
#include <vector>

#include "reports/identifiers/brief_cross_reference_report.h"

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
  static constexpr std::size_t kEntriesPerPiece = 256;

  // Appends the source name and 1-based line: "U1 (12)".
  void AppendDeclArea(std::string& out, source::TCodeLocation location) const;
  // Calls fn(keyword, target, append_location) for each place of an entry
  // (an element with a reference list): declaration, implementation,
  // references; append_location(std::string&) appends the place's text.
  template <class Fn>
  void ForEachPlace(const model::TAbsElement* element, Fn&& fn) const;
  // The places of an entry as lines (XML).
  std::vector<TEntryLine> EntryLines(const model::TAbsElement* element) const;
  // The text or HTML lines of an entry.
  TMadeLines EntryText(const model::TAbsElement* element) const;
  void WriteXmlEntry(const model::TAbsElement* element, const std::vector<TEntryLine>& lines);
  // Tells the routine paths of one section from those kept of others.
  std::uint64_t section_serial_ = 0;
};

}  // namespace reports
