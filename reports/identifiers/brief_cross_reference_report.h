#pragma once

// The Brief cross-reference report (kind 29): for every referenced
// identifier its heading (name with type, kind, declaration place) and, per
// source module, the lines where it is implemented and used, each with a
// letter code for how it is used there ("120r"). The full Cross-reference
// report derives from it and writes one line per place instead.
//
// In HTML each entry heading carries an anchor, and a name that has an entry
// of its own in the same page (the type in a heading, the enclosing routine
// of a reference) links to it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/framework/code_report.h"
#include "source/code_location.h"
#include "source/code_reference.h"

namespace reports {

// One place of the entry being written: a copy of the reference's location
// and its cross-reference kind (1..11).
struct TCrossRefItem {
  std::int32_t Line = 0;
  std::int16_t ModuleIndex = 0;
  std::uint8_t Kind = 0;
};

// The letter of a cross-reference kind ("" for any other value).
std::string_view CrossRefKindLetter(int kind);
// The brief kind of a reference (2..11), 0 when no rule matches.
int BriefCrossRefKind(source::TCodeReferenceKinds kinds);
// The line index a code word names: "12co" -> 11, "5r" -> 4; -1 when none.
int CrossRefCodeLineIndex(std::string_view word);

// Appends the text as HtmlEscape gives it: up to a NUL, with the four
// marks as entities.
void AppendHtmlEscaped(std::string& out, std::string_view text);
// Appends a table cell as the one-line HtmlTableRow writes it (text already
// escaped): the class only on a cell with text, "&nbsp;" for an empty one.
void AppendHtmlCell(std::string& out, std::string_view css_class, std::string_view cell);
// Appends the one-line row HtmlTableRowColspan(text, font_class, columns, 0,
// true) gives.
void AppendHtmlColspanRow(std::string& out, std::string_view text, std::string_view font_class, int columns);

class TCompactCrossRefReport : public framework::TAbsCodeReport {
 public:
  TCompactCrossRefReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TCompactCrossRefReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& /*lines*/) override {}
  std::string GetSectionTitle(int /*section*/) const override { return {}; }
  // A line without "(": the whole text is one code word (HTML and XML views).
  int FindSourceLine(std::string_view line_text) const override;
  // A text view: the code word around the clicked column.
  int FindSourceLineAt(std::string_view line_text, int column) const;
  // A line without "(": its first word, the group label or the name. A
  // continuation line of codes names nothing here: its label is on a line
  // above, which only the viewer holds.
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 protected:
  virtual void WriteKindAbbreviations();
  virtual void WriteCrossRef();

  // "System" for module 1, else the file holding the line, without ".pas".
  std::string SourceNameOf(source::TCodeLocation location) const;
  // The location text of the heading (declaration place with its line).
  std::string HeadingLocation(const model::TAbsElement* element, bool show_impl_line) const;
  // The item's 1-based line in its file.
  int RealLine(source::TCodeLocation location) const;

  // The elements of the sorted entries both cross-reference reports write
  // (the referenced identifiers with a reference list), shared.
  const std::vector<const model::TAbsElement*>& Entries() const { return referenced_->Entries; }
  // Whether any identifier is referenced (with a reference list or not).
  bool AnyReferenced() const { return referenced_->AnyReferenced; }

  std::string Indent;

 private:
  // What both cross-reference reports list, made once a run by the first of
  // them and then only read: the element of every referenced identifier
  // with a reference list in the order of its sorted item, the name column
  // that fits every referenced identifier.
  struct TReferencedItems {
    std::vector<const model::TAbsElement*> Entries;
    bool AnyReferenced = false;
    int NameColumnWidth = 31;
  };
  std::shared_ptr<const TReferencedItems> MakeReferencedItems();
  std::shared_ptr<const TReferencedItems> SharedReferencedItems();
  static constexpr std::size_t kEntriesPerPiece = 256;
  // The places of an entry (an element with a reference list): its
  // implementation and its reported references, each with its kind, sorted.
  std::vector<TCrossRefItem> EntryPlaces(const model::TAbsElement* element) const;
  // Orders the places of one entry: by module (group name, then index), line, kind.
  void SortPlaces(std::vector<TCrossRefItem>& places) const;
  // The text or HTML lines of an entry.
  TMadeLines EntryText(const model::TAbsElement* element, const std::vector<TCrossRefItem>& places) const;
  void WriteXmlEntry(const model::TAbsElement* element, const std::vector<TCrossRefItem>& places);
  // The text lines of an entry, appended to text.
  void WriteTextEntry(const model::TAbsElement* element, const std::vector<TCrossRefItem>& places,
                      TMadeLines& text) const;
  // HTML lines go to text (and nothing else changes), XML to Xml_.
  void WriteEntry(const model::TAbsElement* element, const std::vector<TCrossRefItem>& places,
                  TMadeLines* text) const;

  std::shared_ptr<const TReferencedItems> referenced_;  // set by WriteBody
};

}  // namespace reports
