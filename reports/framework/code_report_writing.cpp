// TAbsCodeReport: writing items, their locations, and labelled lists.
#include "reports/framework/code_report.h"
#include "reports/framework/report_columns.h"

#include <algorithm>
#include <stdexcept>
#include <limits>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <thread>
#include <unordered_set>
#include <functional>

#include "foundation/error_log.h"
#include "foundation/app_version.h"
#include "foundation/path_utils.h"
#include "foundation/text_hash.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "model/code_elements.h"
#include "model/decl_suppression.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/run_queries.h"
#include "model/run_registers.h"
#include "model/text_util.h"
#include "source/code_reference.h"
#include "reports/framework/project_handler.h"

namespace reports::framework {

using foundation::TAutoStringList;

// Turns a printed label into an element name, so the XML output can reuse the labels of the text
// and HTML output. One trailing colon goes first, then outer blanks, then each inner blank and
// parenthesis becomes an underscore: "Search path (all):" gives "search_path__all_". Other
// characters pass through, so a label must not hold anything else that XML forbids in a name.
std::string LabelToXmlTag(std::string_view label) {
  std::string tag(label);
  if (!tag.empty() && tag.back() == ':') tag.pop_back();
  tag = foundation::Trim(tag);
  std::replace(tag.begin(), tag.end(), ' ', '_');
  tag = foundation::LowerCase(tag);
  std::replace(tag.begin(), tag.end(), '(', '_');
  std::replace(tag.begin(), tag.end(), ')', '_');
  return tag;
}

// Empty entries are removed at both ends but kept in the middle, so ";a;;b;" gives "a", "", "b".
// Callers that can't use an empty item must skip it themselves, as WriteLabelledSplitText does.
std::vector<std::string> SplitSemicolonItems(std::string_view text) {
  std::vector<std::string> items = foundation::SplitTheString(text, ';');
  while (!items.empty() && items.back().empty()) items.pop_back();
  std::size_t first = 0;
  while (first < items.size() && items[first].empty()) ++first;
  items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
  return items;
}

int SemicolonItemCount(std::string_view text) {
  if (text.empty()) return 0;
  int count = 1;
  // The first and last characters are left out of the scan, so a leading or closing semicolon adds
  // nothing: "a;b;" counts 2, as "a;b" does. Inner empty entries do count, so "a;;b" gives 3. The
  // subtraction inside can't wrap, because empty text has returned already.
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == ';') ++count;
  return count;
}

// The sort mode picks the form so that the part the list is ordered by comes first: "Unit1.Count"
// when modules sort before names, otherwise "Count in Unit1".
std::string TAbsCodeReport::GetQualifiedName(const model::TAbsElement* element) const {
  const TLocationSource* locations = Locations();
  const std::string module = locations ? locations->ModuleNameOf(element->GetLocation()) : std::string();
  return SortsModuleBeforeName(SortMode) ? module + "." + element->GetName()
                                         : element->GetName() + " in " + module;
}

void TAbsCodeReport::WriteNameLocationItem(std::string_view name, std::string_view tag_name,
                                           const model::TAbsElement* element,
                                           std::string_view tag_value) {
  const TLocationSource* locations = Locations();
  WriteNameLocationText(name, tag_name,
                        locations ? GetLocationText(element, true, ShowImplLineNumber, *locations) : std::string(),
                        tag_value);
}

// Takes the location as finished text. For XML it has to be "module;line", because the semicolon
// is where the two elements are split; text and HTML print it as it comes.
void TAbsCodeReport::WriteNameLocationText(std::string_view name, std::string_view tag_name,
                                           std::string_view location, std::string_view tag_value) {
  SpillWrittenLines();
  switch (Format_) {
    case TReportFormat::kText: {
      // Name and dots together fill 55 columns, so the locations line up: a name of 10 characters
      // gets 44 dots plus the fixed one. From 54 characters on, the test keeps the unsigned
      // subtraction from wrapping, and the single fixed dot remains.
      const std::size_t dots = name.size() < 54 ? 54 - name.size() : 0;
      Output_->Add(std::string(name) + "." + std::string(dots, '.') + " " + PadTo(location, 20));
      break;
    }
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({std::string(name), std::string(location)}, {ClassIdName, ClassIdLocation}, {}, {}, {},
                                0, false, true, true));
      break;
    case TReportFormat::kXml: {
      Xml_->OpenElement("item");
      Xml_->WriteElement("id", name);
      if (!tag_name.empty() && !tag_value.empty()) Xml_->WriteElement(tag_name, tag_value);
      const std::string trimmed = foundation::Trim(location);
      // "Unit1;42" becomes locmod "Unit1" and locline "42". With no semicolon, sep is npos, so
      // substr takes the whole text as the module and no locline is written.
      const std::size_t sep = trimmed.find(';');
      Xml_->WriteElement("locmod", trimmed.substr(0, sep));
      if (sep != std::string::npos) Xml_->WriteElement("locline", trimmed.substr(sep + 1));
      Xml_->CloseElement();
      break;
    }
  }
}


// Writes one reference as name, kind and "module (line)". Nothing is written without a location
// source, since both module and line are looked up through it. XML keeps module and line in
// separate elements instead of the joined text.
void TAbsCodeReport::WriteReferenceLine(std::string_view name, std::string_view kind_word, int indent,
                                        const source::TCodeReference& reference) {
  SpillWrittenLines();
  const TLocationSource* locations = Locations();
  if (!locations) return;
  const std::string module = locations->LineFileNameOf(reference.Location);
  const std::string line = std::to_string(locations->RealLineOf(reference.Location));
  const std::string location = module + " (" + line + ")";
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(FormatItemColumns(name, kind_word, indent, location)); break;
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({std::string(name), std::string(kind_word), location},
                                {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true));
      break;
    case TReportFormat::kXml:
      Xml_->OpenElement("loc");
      Xml_->WriteElement("kind", kind_word);
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      Xml_->CloseElement();
      break;
  }
}

// Writes the places that belong to an item already written, one per reference. Deleted and
// suppressed references are skipped here but stay in the list; RemoveSuppressedReferences is the
// variant that takes them out. indent matters for plain text alone and must not be negative,
// because it is cast to an unsigned count.
void TAbsCodeReport::WriteReferenceLocations(const source::TCodeReferenceList& references, int kind,
                                             int section, int indent, bool table_row) {
  SpillWrittenLines();
  const TLocationSource* locations = Locations();
  if (!locations) return;
  for (const source::TCodeReference& reference : references) {
    if (reference.IsDeleted() || locations->IsSuppressed(reference.Location, kind, section)) continue;
    const std::string module = locations->LineFileNameOf(reference.Location);
    const std::string line = std::to_string(locations->RealLineOf(reference.Location));
    if (Format_ == TReportFormat::kXml) {
      Xml_->OpenElement("loc");
      Xml_->WriteElement("locmod", module);
      Xml_->WriteElement("locline", line);
      Xml_->CloseElement();
    } else if (Format_ == TReportFormat::kHtml && !table_row) {
      // Outside a table the text goes out as a plain line, so it is escaped here by hand.
      WriteTextLine(HtmlEscape(module + " (" + line + ")"));
    } else if (Format_ == TReportFormat::kHtml) {
      // The two empty cells push the location into the third column, under the locations of the
      // rows WriteReferenceLine writes.
      Output_->Add(HtmlTableRow({"", "", module + " (" + line + ")"}, {"", "", ClassIdLocation}, {}, {}, {}, 0,
                                false, true, true));
    } else {
      WriteTextLine(std::string(static_cast<std::size_t>(indent), ' ') + module + " (" + line + ")");
    }
  }
}

// Gives the same "module (line)" form that the reference writers print and that FindSourceLine can
// read back. The result is empty without a location source.
std::string TAbsCodeReport::ModuleLineText(source::TCodeLocation location) const {
  const TLocationSource* locations = Locations();
  if (!locations) return {};
  return locations->LineFileNameOf(location) + " (" + std::to_string(locations->RealLineOf(location)) + ")";
}

// Changes the caller's list, so a count taken afterwards covers just the references that remain.
// Without a location source nothing can be judged suppressed and the list stays as it is.
void TAbsCodeReport::RemoveSuppressedReferences(source::TCodeReferenceList& references, int kind,
                                                int section) const {
  const TLocationSource* locations = Locations();
  if (!locations) return;
  // Runs from the end because Delete moves the later entries down; going forward would skip the
  // entry after each deleted one.
  for (int i = references.GetCount() - 1; i >= 0; --i) {
    const source::TCodeReference& reference = references.GetReference(i);
    // A negative module index means there is no module to ask about, so such a reference is kept
    // without consulting the suppressions.
    if (reference.Location.Module >= 0 && locations->IsSuppressed(reference.Location, kind, section))
      references.Delete(i);
  }
}

// Writes to the writer passed in, not to the report's own Xml_. With close false the element stays
// open, so the caller can add children and must then close it. The location text is split at its
// first semicolon, and without one there is no locline.
void TAbsCodeReport::WriteXmlNamedLocation(TXmlStreamWriter& writer, std::string_view tag_name, bool close,
                                           std::string_view location_text, std::string_view name) {
  writer.OpenElement(tag_name);
  writer.WriteElement("name", name);
  const std::size_t sep = location_text.find(';');
  writer.WriteElement("locmod", location_text.substr(0, sep));
  if (sep != std::string_view::npos) writer.WriteElement("locline", location_text.substr(sep + 1));
  if (close) writer.CloseElement();
}

// An item with an element gets the full line with kind and location, provided there is a location
// source. Otherwise just its key is written, so the key has to be filled for every item that can
// end up here.
void TAbsCodeReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  if (item.Element) {
    if (const TLocationSource* locations = Locations()) {
      WriteElementLine(item.Element, indent, *locations);
      return;
    }
  }
  switch (Format_) {
    case TReportFormat::kText: Output_->Add(std::string(indent, ' ') + item.Key); break;
    case TReportFormat::kHtml:
      Output_->Add(HtmlTableRow({item.Key}, {ClassIdName}, {}, {}, {}, 0, false, true, true));
      break;
    case TReportFormat::kXml: Xml_->WriteElement("item", item.Key); break;
  }
}

// Writes Items in their present order and reports each one to the project's callback. Grouping
// compares the keys of neighbouring items, so Items must be sorted by SortMode beforehand and
// their keys must not have been dropped by DropElementItemKeys.
void TAbsCodeReport::WriteItems(int indent, bool grouped) {
  if (Items.empty()) {
    if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
    return;
  }
  ItemCount = 0;
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  try {
    for (std::size_t i = 0; i < Items.size(); ++i) {
      // The separator goes between groups, never before the first item. The HTML one spans 3
      // columns to match the name, kind and location cells of an identifier row; XML gets none.
      if (grouped && i > 0 && StartsNewGroup(SortMode, Items[i - 1].Key, Items[i].Key)) {
        if (html)
          Output_->Add(HtmlTableRowColspan({}, {}, 3, 0, true));
        else if (Format_ == TReportFormat::kText)
          Output_->Add("");
      }
      ++ItemCount;
      WriteIdentifierItem(Items[i], indent);
      // The callback runs after the item is written, and just while a section number above 0 is
      // set. Code that writes items by another route can report them through NoteItemWritten,
      // which takes the section as an argument.
      if (Project && Project->OnItemWritten && writing_section_ > 0)
        Project->OnItemWritten(kind_, writing_section_, Items[i]);
    }
  } catch (...) {
    // Closes the table before passing the exception on, so whatever is written to the page
    // afterwards doesn't land inside an open table.
    if (html) Output_->Add(HtmlTableOff(0));
    throw;
  }
  if (html) Output_->Add(HtmlTableOff(0));
}

// Frees memory once the keys have served their purpose, such as sorting. It does nothing without a
// location source, because WriteIdentifierItem then falls back to the key. Items without an
// element keep theirs for the same reason.
void TAbsCodeReport::DropElementItemKeys() {
  if (!Locations()) return;
  // Swapping with a temporary releases the buffer; clear() would usually keep its capacity.
  for (TReportItem& item : Items)
    if (item.Element) std::string().swap(item.Key);
}

// Sets the column for the lines that follow, so it has to run before they are written. The column
// is at least 30 wide plus one blank that separates the kind: longest names of 12 and 37
// characters give 31 and 38.
void TAbsCodeReport::MeasureNameColumn(const std::vector<std::string>& name_texts) {
  std::size_t width = 30;
  for (const std::string& name : name_texts) width = std::max(width, name.size());
  NameColumnWidth = static_cast<int>(width) + 1;
}

void TAbsCodeReport::WriteIdentifierLine(const TIdRec& rec, int indent) {
  SpillWrittenLines();
  if (Format_ != TReportFormat::kXml) {
    Output_->Add(IdentifierLineText(rec, indent));
    return;
  }
  Xml_->OpenElement("item");
  Xml_->WriteElement("id", rec.Name);
  Xml_->WriteElement("kind", foundation::Trim(rec.Kind));
  Xml_->WriteElement("locmod", rec.Location);
  Xml_->CloseElement();
}

// Text and HTML lines are built straight from the element, without a TIdRec in between. XML needs
// the parts separately, so it goes through IdentifierTexts and WriteIdentifierLine, which does its
// own spill; that is why the spill below comes after that branch.
void TAbsCodeReport::WriteElementLine(const model::TAbsElement* element, int indent,
                                      const TLocationSource& locations) {
  if (Format_ == TReportFormat::kXml) {
    WriteIdentifierLine(IdentifierTexts(element, ShowImplLineNumber, locations), indent);
    return;
  }
  SpillWrittenLines();
  // One text for every line: the list copies each.
  line_.clear();
  AppendIdentifierLine(line_, element, indent, locations);
  Output_->Add(line_);
}

// Appends to line without clearing it, so the caller decides what stands before. The column layout
// has to agree with IdentifierLineText, which builds the same kind of line from ready texts.
void TAbsCodeReport::AppendIdentifierLine(std::string& line, const model::TAbsElement* element, int indent,
                                          const TLocationSource& locations) const {
  // Without a location (a module) the kind column is trimmed.
  const bool has_location = element->GetClass() != model::TElementClass::kModule;
  const std::string kind = model::KindStr(element);
  if (Format_ == TReportFormat::kHtml) {
    std::string name;
    AppendIdentifierText(name, element);
    std::string location;
    if (has_location) AppendLocationText(location, element, true, ShowImplLineNumber, locations);
    line += HtmlTableRow({std::move(name), std::string(TrimmedView(kind)), std::move(location)},
                         {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true);
    return;
  }
  // Room for a usual line at once, not by doubling as the columns come.
  constexpr std::size_t kKindAndLocation = 24 + 56;
  line.reserve(line.size() + static_cast<std::size_t>(std::max(indent, 0)) +
               static_cast<std::size_t>(std::max(NameColumnWidth, 0)) + kKindAndLocation);
  line.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  // The name is written directly into line and measured afterwards. Its start must be remembered,
  // since line already holds the indent and perhaps earlier text.
  const std::size_t name_start = line.size();
  AppendIdentifierText(line, element);
  const std::size_t name_size = line.size() - name_start;
  // Taking the larger value keeps the subtraction below from wrapping. With a column of 31, a name
  // of 12 gets 19 blanks; a name of 31 or more gets none and pushes the rest of its line to the
  // right.
  const std::size_t width = std::max(name_size, static_cast<std::size_t>(std::max(NameColumnWidth, 0)));
  line.append(width - name_size, ' ');
  if (!has_location) {
    line += TrimmedView(kind);
    return;
  }
  line += kind;
  // The kind fills 24 columns, so one of 9 characters gets 15 blanks. A longer kind is kept whole,
  // and the location follows it directly.
  if (kind.size() < 24) line.append(24 - kind.size(), ' ');
  // The location text is trimmed already: its column's padding would be
  // trimmed off again.
  AppendLocationText(line, element, true, ShowImplLineNumber, locations);
}

std::string TAbsCodeReport::IdentifierLineText(const TIdRec& rec, int indent) const {
  if (Format_ == TReportFormat::kHtml)
    return HtmlTableRow({rec.Name, foundation::Trim(rec.Kind), foundation::Trim(rec.Location)},
                        {ClassIdName, ClassIdType, ClassIdLocation}, {}, {}, {}, 0, false, true, true);
  // The last column carries no trailing blanks. One line is built in
  // place: this runs for nearly every identifier of a project.
  const bool has_location = !rec.Location.empty();
  // The kind is not padded here: before a location it is taken with whatever blanks it carries, so
  // rec.Kind must arrive already padded for the locations to line up. With no location it is the
  // last column and loses those blanks.
  const std::string_view kind = has_location ? std::string_view(rec.Kind) : TrimmedView(rec.Kind);
  const std::string_view location = has_location ? TrimmedView(rec.Location) : std::string_view();
  const std::size_t width = std::max(rec.Name.size(), static_cast<std::size_t>(std::max(NameColumnWidth, 0)));
  std::string line;
  line.reserve(static_cast<std::size_t>(std::max(indent, 0)) + width + kind.size() + location.size());
  line.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  line += rec.Name;
  line.append(width - rec.Name.size(), ' ');
  line += kind;
  line += location;
  return line;
}

// Lays out name, kind and location in the columns of the identifier lines, but from loose texts. A
// kind of up to 23 characters is filled to 24, which leaves at least one blank after it; a longer
// one is not cut.
std::string TAbsCodeReport::FormatItemColumns(std::string_view name, std::string_view kind,
                                              int indent, std::string_view location) const {
  std::string kind_col(kind);
  if (kind_col.size() <= 23) kind_col.resize(24, ' ');
  return std::string(indent, ' ') + PadTo(name, static_cast<std::size_t>(NameColumnWidth)) +
         kind_col + PadTo(location, 20);
}

// Turns a printed line number, counted from 1, into an index counted from 0: "42" gives 41. Empty
// or non-numeric text gives -1, and so does "0", so callers must treat -1 as no line.
int TAbsCodeReport::TextToLineIndex(std::string_view text) {
  int value = 0;
  if (text.empty() || !foundation::TryStrToInt(foundation::Trim(text), value)) return -1;
  return value - 1;
}

// Reads the line number back out of a written report line. The last parentheses count, so brackets
// earlier in the line do no harm: "Foo(x) Unit1 (42)" gives 41. If either bracket is missing the
// result is 0, the first line; if the last ")" stands before the last "(", it is -1.
int TAbsCodeReport::FindSourceLine(std::string_view line_text) const {
  const std::size_t open = line_text.rfind('('), close = line_text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return 0;
  if (close <= open) return -1;
  return TextToLineIndex(line_text.substr(open + 1, close - open - 1));
}

int TAbsCodeReport::FindSourceLine(std::string_view line_text, int) const { return FindSourceLine(line_text); }

// If the line has a "(", the result is the last word before the final one and column is ignored: "
// Count (12)" gives "Count". Without a bracket, the word under the column is taken.
std::string TAbsCodeReport::FindIdentifierName(std::string_view line_text, int column) const {
  const std::size_t open = line_text.rfind('(');
  if (open != std::string_view::npos) {
    const std::string before = foundation::Trim(line_text.substr(0, open));
    const std::size_t blank = before.rfind(' ');
    return blank == std::string::npos ? before : before.substr(blank + 1);
  }
  return WordAtColumn(line_text, column);
}

// The column counts from 0, and one outside the text gives an empty result. In "ab cd ef", column
// 4 finds blanks at 2 and 5, cuts " cd" and trims it to "cd". On a blank both searches stop at the
// same place, so the result is empty.
std::string TAbsCodeReport::WordAtColumn(std::string_view line_text, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= line_text.size()) return {};
  std::size_t start = line_text.rfind(' ', static_cast<std::size_t>(column));
  start = start == std::string_view::npos ? 0 : start;
  std::size_t end = line_text.find(' ', static_cast<std::size_t>(column));
  end = end == std::string_view::npos ? line_text.size() : end;
  return foundation::Trim(line_text.substr(start, end - start));
}

void TAbsCodeReport::NoteItemWritten(int section, const TReportItem& item) const {
  if (Project && Project->OnItemWritten) Project->OnItemWritten(kind_, section, item);
}

// Just the first cell gets a class, and with label_class false that one is empty too. Continuation
// rows use this, so an empty label cell isn't styled as a label.
void TAbsCodeReport::WriteLabelRow(std::string_view label, std::string_view value, bool label_class) {
  Output_->Add(HtmlTableRow({std::string(label), std::string(value)},
                            {label_class ? ClassLabel : std::string()}, {}, {}, {}, 0, false, true,
                            true));
}

// Writes several items per line or row, joined by semicolons. Each item is added with its
// semicolon, and the last one is taken off again before a line goes out, so no line ends in one.
// one_per_line affects plain text alone.
void TAbsCodeReport::WriteLabelledWrappedList(std::string_view label,
                                              const std::vector<std::string>& items,
                                              bool one_per_line) {
  switch (Format_) {
    case TReportFormat::kText: {
      const std::string padded = PadTo(label, kLabelWidth);
      if (items.empty()) {
        WriteTextLine(padded + "(none)");
      } else {
        std::string line = padded;
        for (std::size_t i = 0; i < items.size(); ++i) {
          // The first item stays beside the label however long it is, so line ends in a semicolon
          // whenever pop_back runs. The new item's own semicolon needs no room in the test,
          // because it is removed if the line ends there. An item too long for the width still
          // gets a line to itself, uncut.
          if (i > 0 && (one_per_line || line.size() + items[i].size() > kWrapColumn)) {
            line.pop_back();
            WriteTextLine(line);
            line = std::string(kLabelWidth, ' ') + items[i] + ";";
          } else {
            line += items[i] + ";";
          }
        }
        line.pop_back();
        WriteTextLine(line);
      }
      WriteLineBreak();
      break;
    }
    case TReportFormat::kHtml: {
      if (items.empty()) {
        WriteLabelRow(label, "(none)", true);
        break;
      }
      std::string joined;
      bool first_row = true;
      for (std::size_t i = 0; i < items.size(); ++i) {
        // A row is closed when the ninth item arrives, not after the eighth, so joined is never
        // empty after the loop. 17 items give rows of 8, 8 and 1, and 16 give two rows; the label
        // stands in the first alone.
        if (i > 0 && i % 8 == 0) {
          joined.pop_back();
          WriteLabelRow(first_row ? label : std::string_view{}, joined, first_row);
          first_row = false;
          joined.clear();
        }
        joined += items[i] + ";";
      }
      joined.pop_back();
      WriteLabelRow(first_row ? label : std::string_view{}, joined, first_row);
      break;
    }
    case TReportFormat::kXml:
      WriteXmlItems(label, items);
      break;
  }
}

// Each item carries its position, counted from 1, as an id attribute. An empty list still writes
// the outer element, with no items inside, where text and HTML show "(none)".
void TAbsCodeReport::WriteXmlItems(std::string_view label, const std::vector<std::string>& items) {
  Xml_->OpenElement(LabelToXmlTag(label));
  for (std::size_t i = 0; i < items.size(); ++i)
    Xml_->WriteElement("item", items[i], "id=\"" + std::to_string(i + 1) + "\"");
  Xml_->CloseElement();
}

// Writes one item per line or row, with the label beside the first. empty_text forces "(none)"
// whatever items holds; XML takes no notice of it and writes the items it is given.
void TAbsCodeReport::WriteSplitItems(std::string_view label, const std::vector<std::string>& items,
                                     bool empty_text) {
  switch (Format_) {
    case TReportFormat::kText: {
      const std::string padded = PadTo(label, kLabelWidth);
      if (empty_text || items.empty()) {
        WriteTextLine(padded + "(none)");
      } else {
        WriteTextLine(padded + items[0]);
        for (std::size_t i = 1; i < items.size(); ++i)
          WriteTextLine(std::string(kLabelWidth, ' ') + items[i]);
      }
      WriteLineBreak();
      break;
    }
    case TReportFormat::kHtml:
      if (empty_text || items.empty()) {
        WriteLabelRow(label, "(none)", true);
      } else {
        WriteLabelRow(label, items[0], true);
        for (std::size_t i = 1; i < items.size(); ++i)
          WriteLabelRow({}, foundation::Trim(items[i]), false);
      }
      break;
    case TReportFormat::kXml:
      WriteXmlItems(label, items);
      break;
  }
}

void TAbsCodeReport::WriteLabelledSplitText(std::string_view label, std::string_view text,
                                            bool sorted) {
  // Repeats are dropped through a hash set of views into parts, which stays
  // put: the lists run to many thousands of folders or defines.
  const std::vector<std::string> parts = SplitSemicolonItems(text);
  std::unordered_set<std::string_view, foundation::TFoldedTextHash, foundation::TFoldedTextEqual> seen;
  std::vector<std::string> items;
  // The first spelling of a repeated entry is the one kept, in its original place: "b;a;;b" gives
  // "b", "a", and "a", "b" when sorted. The emptiness test drops the inner gaps that
  // SplitSemicolonItems leaves.
  for (const std::string& item : parts)
    if (!item.empty() && seen.insert(item).second) items.push_back(item);
  if (sorted) {
    // Entries that compare equal keep the order they had in the text, so the output is the same
    // from run to run.
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
      return foundation::CompareText(a, b) < 0;
    });
  }
  WriteSplitItems(label, items, text.empty());
}

// For lists that are already split: entries are neither sorted nor checked for repeats, and a
// semicolon inside one stays part of it.
void TAbsCodeReport::WriteLabelledLines(std::string_view label, const std::vector<std::string>& lines) {
  WriteSplitItems(label, lines, lines.empty());
}


}  // namespace reports::framework
