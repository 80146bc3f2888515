#include "reports/identifiers/brief_cross_reference_report.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "foundation/date_time.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "reports/identifiers/ordered_pieces.h"

namespace reports {

using framework::TReportFormat;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kBriefCrossReference);
// A text line of codes is broken once it would grow past this length.
constexpr std::size_t kWrapLength = 76;
constexpr std::size_t kContinuationIndent = 25;
constexpr std::size_t kGroupLabelWidth = 20;

// Cross-reference kinds; the numbers order the codes of one line.
enum class TCrossRefKind : std::uint8_t {
  kImplemented = 1,
  kConstParam = 2,
  kOutParam = 3,
  kReferenced = 4,
  kReferencedViaClassRef = 5,
  kSet = 6,
  kSetViaClassRef = 7,
  kUnknown = 8,
  kVarParam = 9,
  kCreated = 10,
  kFreed = 11,
};

constexpr std::array<std::string_view, 12> kLetters = {"", "i", "co", "o", "r", "rc", "s", "sc", "u", "v", "c", "f"};

}  // namespace

// Appends the text as HtmlEscape gives it: up to a NUL, with the four
// marks as entities; runs of other bytes in one append.
void AppendHtmlEscaped(std::string& out, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view entity;
    switch (text[i]) {
      case '\0': out.append(text.data() + run, i - run); return;
      case '"': entity = "&quot;"; break;
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      default: continue;
    }
    out.append(text.data() + run, i - run);
    out += entity;
    run = i + 1;
  }
  out.append(text.data() + run, text.size() - run);
}

void AppendHtmlCell(std::string& out, std::string_view css_class, std::string_view cell) {
  out += "<td";
  if (!cell.empty() && !css_class.empty()) {
    out += " class=\"";
    out += css_class;
    out += '"';
  }
  out += '>';
  out += cell.empty() ? std::string_view("&nbsp;") : cell;
  out += "</td>";
}
namespace {
// Text (already escaped) as HtmlText writes it in a font of the class.
void AppendFontText(std::string& out, std::string_view text, std::string_view font_class) {
  if (font_class.empty()) {
    out += text;
    return;
  }
  out += "<font class=\"";
  out += font_class;
  out += "\">";
  out += text;
  out += "</font>";
}
}  // namespace

void AppendHtmlColspanRow(std::string& out, std::string_view text, std::string_view font_class, int columns) {
  char digits[16];
  out += "<tr><td colspan=\"";
  out.append(digits, std::to_chars(digits, digits + sizeof digits, columns).ptr);
  out += "\">";
  if (text.empty())
    out += "&nbsp;";
  else
    AppendFontText(out, text, font_class);
  out += "</td></tr>";
}

std::string_view CrossRefKindLetter(int kind) {
  return kind > 0 && kind < static_cast<int>(kLetters.size()) ? kLetters[static_cast<std::size_t>(kind)] : "";
}

int BriefCrossRefKind(source::TCodeReferenceKinds k) {
  using R = TCodeReferenceKind;
  using K = TCrossRefKind;
  const bool via_class = k.Has(R::kViaClassReference), create = k.Has(R::kCreate), free = k.Has(R::kFree);
  K kind{};
  if (k.Has(R::kConstArgument)) kind = K::kConstParam;
  else if (k.Has(R::kUnknownParamArgument)) kind = K::kUnknown;
  else if (k.Has(R::kVarArgument)) kind = K::kVarParam;
  else if (k.Has(R::kOutArgument)) kind = K::kOutParam;
  else if (k.Has(R::kRead) && !via_class && !create && !free) kind = K::kReferenced;
  else if (k.Has(R::kRead) && via_class) kind = K::kReferencedViaClassRef;
  else if (k.Has(R::kRead) && free) kind = K::kFreed;
  else if (k.Has(R::kSet) && !k.Has(R::kKind23) && !via_class && !create && !free) kind = K::kSet;
  else if (k.Has(R::kSet) && via_class) kind = K::kSetViaClassRef;
  else if (k.Has(R::kSet) && create) kind = K::kCreated;
  return static_cast<int>(kind);
}

int CrossRefCodeLineIndex(std::string_view word) {
  std::string text = foundation::Trim(word);
  if (text.empty()) return -1;
  const std::string tail = text.size() >= 3 ? foundation::LowerCase(text.substr(text.size() - 2)) : std::string();
  if (tail == "rc" || tail == "sc" || tail == "co")
    text.resize(text.size() - 2);
  else
    text.pop_back();
  return framework::TAbsCodeReport::TextToLineIndex(text);
}

int TCompactCrossRefReport::FindSourceLine(std::string_view line_text) const {
  if (line_text.find('(') != std::string_view::npos) return TAbsCodeReport::FindSourceLine(line_text);
  return CrossRefCodeLineIndex(line_text);
}

int TCompactCrossRefReport::FindSourceLineAt(std::string_view line_text, int column) const {
  if (line_text.find('(') != std::string_view::npos) return TAbsCodeReport::FindSourceLine(line_text);
  if (column < 0 || static_cast<std::size_t>(column) >= line_text.size()) return -1;
  const std::size_t at = static_cast<std::size_t>(column);
  std::size_t start = line_text.rfind(' ', at);
  start = start == std::string_view::npos ? 0 : start;
  std::size_t end = line_text.find(' ', at);
  end = end == std::string_view::npos ? line_text.size() : end;
  return CrossRefCodeLineIndex(line_text.substr(start, end - start));
}

std::string TCompactCrossRefReport::FindIdentifierName(std::string_view line_text, int column) const {
  if (line_text.find('(') != std::string_view::npos) return TAbsCodeReport::FindIdentifierName(line_text, column);
  const std::string text = foundation::Trim(line_text);
  const std::string word = text.substr(0, text.find(' '));
  if (!word.empty() && word[0] >= '1' && word[0] <= '9') return {};
  return word;
}

void TCompactCrossRefReport::WriteBody() {
  referenced_ = SharedReferencedItems();
  // The entries are made, and shared with Cross-reference: what this report
  // holds from here on is a batch of lines.
  if (Project) Project->EndElementWidePart(Kind());
  NameColumnWidth = referenced_->NameColumnWidth;
  if (!AnyReferenced()) {
    if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
    return;
  }
  WriteKindAbbreviations();
  WriteNotReportedKinds();
  WriteCrossRef();
}

std::shared_ptr<const TCompactCrossRefReport::TReferencedItems> TCompactCrossRefReport::MakeReferencedItems() {
  using K = model::TIdentKind;
  // Module blocks, routines, methods, operators and every declared
  // identifier kind; modules and instances are not listed.
  const framework::TIdentifierKindSet kinds =
      framework::IdKindRange(Code(K::kModuleBlock), Code(K::kMethodProcedure)) |
      framework::IdKindRange(Code(K::kDfmObject), Code(K::kDispInterfaceProperty));
  auto made = std::make_shared<TReferencedItems>();
  std::vector<const model::TAbsElement*> referenced =
      CollectSortedElements(kinds, TElementKeys::kSortMode, [](const model::TAbsElement* element) {
        const model::TAbsBaseElement* base = model::AsBase(element);
        return base && base->IsReferenced();
      });
  made->AnyReferenced = !referenced.empty();
  made->NameColumnWidth = NameColumnWidth;
  // Only elements with a reference list get an entry. The entries are kept
  // in place in the list, not copied beside it.
  auto is_entry = [](const model::TAbsElement* element) {
    const model::TAbsBaseElement* base = model::AsBase(element);
    return base && base->GetReferences();
  };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < referenced.size(); ++i)
    if (is_entry(referenced[i])) referenced[kept++] = referenced[i];
  referenced.resize(kept);
  // The list lives as long as both reports: cut to size when many went.
  if (kept < referenced.capacity() / 4 * 3) referenced.shrink_to_fit();
  made->Entries = std::move(referenced);
  return made;
}

std::shared_ptr<const TCompactCrossRefReport::TReferencedItems> TCompactCrossRefReport::SharedReferencedItems() {
  // Both reports read the same options of the run, so they would make the
  // same list: the one that runs first makes it for both.
  if (!Project) return MakeReferencedItems();
  // Each of the two asks once: the list goes with the second to end.
  const auto& on = Project->ProjectOptions().Options().ReportOn;
  const int readers = static_cast<int>(on[options::Code(options::TReportKind::kBriefCrossReference)]) +
                      static_cast<int>(on[options::Code(options::TReportKind::kCrossReference)]);
  return std::static_pointer_cast<const TReferencedItems>(
      Project->SharedRunData("cross-reference entries", [this] { return MakeReferencedItems(); }, readers));
}

std::string TCompactCrossRefReport::HeadingLocation(const model::TAbsElement* element, bool show_impl_line) const {
  const framework::TLocationSource* locations = Locations();
  return locations ? framework::GetLocationText(element, true, show_impl_line, *locations) : std::string();
}

std::string TCompactCrossRefReport::SourceNameOf(source::TCodeLocation location) const {
  if (location.Module == source::kSystemModule) return "System";
  const framework::TLocationSource* locations = Locations();
  return locations ? locations->LineFileNameOf(location) : std::string();
}

int TCompactCrossRefReport::RealLine(source::TCodeLocation location) const {
  const framework::TLocationSource* locations = Locations();
  return locations ? locations->RealLineOf(location) : location.Line + 1;
}

void TCompactCrossRefReport::WriteKindAbbreviations() {
  static constexpr std::string_view kLines[] = {
      "Abbreviations: c=Created co=ConstParam f=Freed i=Implemented o=OutParam",
      "               r=Referenced rc=Referenced through class reference",
      "               s=Set sc=Set through class reference",
      "               u=Unknown v=Varparam",
  };
  if (Format_ == TReportFormat::kText) {
    for (std::string_view line : kLines) Output_->Add(std::string(line));
    Output_->Add("");
  } else if (Format_ == TReportFormat::kHtml) {
    std::string joined;
    for (std::string_view line : kLines) joined += (joined.empty() ? "" : " ") + std::string(line);
    Output_->Add(framework::HtmlText(joined, ClassLegend, 0, true) + "<br>");
    Output_->Add("<br>");
  }
}

void TCompactCrossRefReport::SortPlaces(std::vector<TCrossRefItem>& places) const {
  if (places.size() < 2) return;
  // Modules order by their own file's name and then by index, never by the
  // name of an included file: a line-by-line name would make the order
  // depend on which lines are compared and split a module's group.
  std::unordered_map<int, std::string> group_names;  // module index -> its own file's name
  auto group_name = [&](int module) -> const std::string& {
    auto it = group_names.find(module);
    if (it == group_names.end()) it = group_names.emplace(module, SourceNameOf(source::MakeLocation(module, 0))).first;
    return it->second;
  };
  auto before = [&](const TCrossRefItem& a, const TCrossRefItem& b) {
    if (a.ModuleIndex != b.ModuleIndex) {
      const int order = foundation::CompareText(group_name(a.ModuleIndex), group_name(b.ModuleIndex));
      return order != 0 ? order < 0 : a.ModuleIndex < b.ModuleIndex;
    }
    return a.Line != b.Line ? a.Line < b.Line : a.Kind < b.Kind;
  };
  // References are mostly listed in order already; a stable sort would
  // leave such a list as it is.
  if (std::is_sorted(places.begin(), places.end(), before)) return;
  std::stable_sort(places.begin(), places.end(), before);
}

std::vector<TCrossRefItem> TCompactCrossRefReport::EntryPlaces(const model::TAbsElement* element) const {
  const model::TAbsBaseElement* base = model::AsBase(element);
  const framework::TLocationSource* locations = Locations();
  std::vector<TCrossRefItem> places;
  auto add = [&](source::TCodeLocation location, int kind) {
    places.push_back({location.Line, static_cast<std::int16_t>(location.Module), static_cast<std::uint8_t>(kind)});
  };
  if (const model::TAbsSubprog* subprog = model::AsSubprog(base);
      subprog && subprog->IsImplemented() && subprog->GetImplementationLine() >= 0)
    add(source::MakeLocation(base->GetModuleIndex(), subprog->GetImplementationLine()),
        static_cast<int>(TCrossRefKind::kImplemented));
  for (const source::TCodeReference& reference : *base->GetReferences()) {
    if (reference.IsDeleted() || !locations || !locations->IsLocationReported(reference.Location)) continue;
    if (const int kind = BriefCrossRefKind(reference.Kinds); kind != 0) add(reference.Location, kind);
  }
  SortPlaces(places);
  return places;
}

void TCompactCrossRefReport::WriteCrossRef() {
  Indent = Format_ == TReportFormat::kHtml ? "" : "  ";
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, "Brief Cross-reference");
  SectionWritten = true;
  const bool html = Format_ == TReportFormat::kHtml;
  const std::string table_on = framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0);
  if (html) Output_->Add(table_on);
  framework::THtmlTableParts parts(table_on);
  const std::vector<const model::TAbsElement*>& entries = Entries();
  // An entry's places and (but in XML) its lines are made on the run's
  // threads; the entries are written in their order.
  struct TMadeEntry {
    std::vector<TCrossRefItem> Places;
    TMadeLines Text;
  };
  TMadeLinesWriter made_lines(*this);
  MakeInPiecesOnIdleThreads<TMadeEntry>(
      Project, entries.size(), kEntriesPerPiece,
      [&](std::size_t k, TMadeEntry& entry) {
        entry.Places = EntryPlaces(entries[k]);
        if (Format_ != TReportFormat::kXml) {
          entry.Text = EntryText(entries[k], entry.Places);
          entry.Places = {};
        }
      },
      [&](std::size_t k, TMadeEntry& entry) {
        SpillWrittenLines();
        if (Format_ == TReportFormat::kXml)
          WriteXmlEntry(entries[k], entry.Places);
        else {
          if (html)
            if (const std::string part_break = parts.Before(entry.Text.Ends.size()); !part_break.empty())
              made_lines.AddLine(part_break);
          made_lines.Add(entry.Text);
        }
      });
  made_lines.Flush();
  if (html) {
    Output_->Add(framework::HtmlTableOff(0));
    if (!parts.End().empty()) Output_->Add(parts.End());
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

TCompactCrossRefReport::TMadeLines TCompactCrossRefReport::EntryText(
    const model::TAbsElement* element, const std::vector<TCrossRefItem>& places) const {
  TMadeLines text;
  // A heading, a line or two of places and the blank line, mostly.
  text.Ends.reserve(4);
  text.Bytes.reserve(256);
  if (Format_ == TReportFormat::kText)
    WriteTextEntry(element, places, text);
  else
    WriteEntry(element, places, &text);
  return text;
}

void TCompactCrossRefReport::WriteXmlEntry(const model::TAbsElement* element,
                                           const std::vector<TCrossRefItem>& places) {
  WriteEntry(element, places, nullptr);
}

void TCompactCrossRefReport::WriteTextEntry(const model::TAbsElement* element,
                                            const std::vector<TCrossRefItem>& places, TMadeLines& text) const {
  // Every line is written straight into the entry's bytes.
  std::string& bytes = text.Bytes;
  auto padded = [&](std::string_view part, std::size_t width) {
    bytes += part;
    if (part.size() < width) bytes.append(width - part.size(), ' ');
  };
  std::size_t line_start = 0;
  auto end_line = [&] {
    text.Ends.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += "\r\n";
    line_start = bytes.size();
  };
  line_start = bytes.size();
  padded(framework::GetIdentifierText(element), static_cast<std::size_t>(NameColumnWidth));
  padded(model::KindStr(element), 24);
  padded(HeadingLocation(element, ShowImplLineNumber), 20);
  end_line();
  std::string label;
  const TCrossRefItem* previous = nullptr;
  for (const TCrossRefItem& item : places) {
    if (previous && previous->ModuleIndex == item.ModuleIndex && previous->Line == item.Line &&
        previous->Kind == item.Kind)
      continue;
    const source::TCodeLocation location = source::MakeLocation(item.ModuleIndex, item.Line);
    // A group holds the lines of one file (see WriteEntry).
    std::string source_name = SourceNameOf(location);
    if (!previous || previous->ModuleIndex != item.ModuleIndex || source_name != label) {
      if (previous) end_line();
      label = std::move(source_name);
      bytes += Indent;
      padded(label, kGroupLabelWidth);
      bytes += Indent;
    }
    // The code: line number and letter.
    char code[24];
    char* end = std::to_chars(code, code + 16, RealLine(location)).ptr;
    const std::string_view letter = CrossRefKindLetter(item.Kind);
    end = std::copy(letter.begin(), letter.end(), end);
    const std::string_view entry(code, static_cast<std::size_t>(end - code));
    if (bytes.size() - line_start + entry.size() > kWrapLength) {
      end_line();
      bytes.append(kContinuationIndent, ' ');
    } else {
      bytes += ' ';
    }
    bytes += entry;
    previous = &item;
  }
  end_line();
  end_line();
}

void TCompactCrossRefReport::WriteEntry(const model::TAbsElement* element, const std::vector<TCrossRefItem>& places,
                                        TMadeLines* text) const {
  // HTML lines go to text; XML goes to the report's writer (text entries are
  // written by WriteTextEntry).
  const bool html = Format_ == TReportFormat::kHtml;
  auto end_line = [&] {
    text->Ends.push_back(static_cast<std::uint32_t>(text->Bytes.size()));
    text->Bytes += "\r\n";
  };
  const std::string heading = framework::GetIdentifierText(element);
  const std::string kind = model::KindStr(element);
  const std::string location = HeadingLocation(element, ShowImplLineNumber);
  if (html) {
    // The heading row as HtmlTableRow writes it: name, kind and place cells.
    std::string cell;
    text->Bytes += "<tr>";
    AppendHtmlEscaped(cell, heading);
    AppendHtmlCell(text->Bytes, ClassIdName, cell);
    cell.clear();
    AppendHtmlEscaped(cell, kind);
    AppendHtmlCell(text->Bytes, ClassIdType, cell);
    cell.clear();
    AppendHtmlEscaped(cell, location);
    AppendHtmlCell(text->Bytes, ClassIdLocation, cell);
    text->Bytes += "</tr>";
    end_line();
  } else {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name", heading);
    Xml_->WriteElement("kind", kind);
    const std::size_t sep = location.find(';');
    Xml_->WriteElement("locmod", location.substr(0, sep));
    if (sep != std::string::npos) Xml_->WriteElement("locline", location.substr(sep + 1));
  }
  std::string current, label;
  const TCrossRefItem* previous = nullptr;
  for (const TCrossRefItem& item : places) {
    const source::TCodeLocation location_of_item = source::MakeLocation(item.ModuleIndex, item.Line);
    if (previous && previous->ModuleIndex == item.ModuleIndex && previous->Line == item.Line &&
        previous->Kind == item.Kind)
      continue;
    // A group holds the lines of one file: line numbers of an include file
    // under the module's name (or the reverse) would send a reader to lines
    // that do not exist there.
    std::string source_name = SourceNameOf(location_of_item);
    if (!previous || previous->ModuleIndex != item.ModuleIndex || source_name != label) {
      if (previous && html) {
        AppendHtmlColspanRow(text->Bytes, current, ClassIdLocation, 3);
        end_line();
      }
      label = std::move(source_name);
      current.clear();
      if (html) AppendHtmlEscaped(current, label);
    }
    // The code: line number and letter.
    char code[24];
    char* code_end = std::to_chars(code, code + 16, RealLine(location_of_item)).ptr;
    const std::string_view letter = CrossRefKindLetter(item.Kind);
    code_end = std::copy(letter.begin(), letter.end(), code_end);
    const std::string_view entry(code, static_cast<std::size_t>(code_end - code));
    if (html) {
      // A code needs no escapes.
      current += ' ';
      AppendFontText(current, entry, ClassIdLocation);
    } else {
      Xml_->OpenElement("ref");
      Xml_->WriteElement("module", label);
      Xml_->WriteElement("loc", entry);
      Xml_->CloseElement();
    }
    previous = &item;
  }
  if (html) {
    AppendHtmlColspanRow(text->Bytes, current, ClassIdLocation, 3);
    end_line();
    AppendHtmlColspanRow(text->Bytes, {}, {}, 3);
    end_line();
  } else {
    Xml_->CloseElement();
  }
}

}  // namespace reports
