/*
 * Writes an entry for each referenced identifier, with a line for its declaration, its
 * implementation and its references. ForEachPlace is the single walk over these places; EntryLines
 * and EntryText turn it into XML records or into ready text and HTML bytes. WriteCrossRef has
 * entries made in pieces, possibly on several threads, and writes them in entry order. Routine
 * paths are cached per thread under a section serial, which must be set before any entry is made.
 * Indent is shared in the same way and is also set first.
 */
#include "reports/identifiers/cross_reference_report.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>

#include "foundation/date_time.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/xml_writer.h"
#include "reports/identifiers/ordered_pieces.h"

namespace reports {

using framework::TReportFormat;
using source::TCodeReferenceKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kCrossReference);

// The paths (Module\Owner\Routine) of the routines a thread met lately in
// one section: the references of many entries lie in the same routines. A
// section's serial number keeps another section's (or run's) paths out.
std::atomic<std::uint64_t> g_section_serials{0};

// Appends the path of the routine, kept for the section.
void AppendRoutinePath(std::string& out, std::uint64_t section, const model::TAbsSubprog* routine) {
  // Outside a section nothing tells one model's routines from another's.
  if (section == 0) {
    // Serial 0 means that no section has begun, so the path is built directly and the cache stays
    // untouched.
    model::AppendSubProgPath(out, routine);
    return;
  }
  // The cache is a fixed table with one path per slot. Two routines that fall on the same slot
  // replace each other, which costs time but never gives a wrong path, because the routine pointer
  // is compared first.
  constexpr std::size_t kSlots = 4096;
  // Serial 0 never reaches the cache, so the first real section always finds a different number
  // here and resets the table.
  struct TPaths {
    std::uint64_t section = 0;
    std::array<const model::TAbsSubprog*, kSlots> routines{};
    std::array<std::string, kSlots> paths;
    // Module names by module index, of predefined and other elements.
    std::array<std::vector<std::string>, 2> module_names;
    std::array<std::vector<bool>, 2> module_known;
  };
  // Each thread has its own table, so no lock is needed, and the table outlives the section that
  // filled it.
  thread_local TPaths kept;
  if (kept.section != section) {
    // Pointers and module indexes may mean something else in another section or run, so the keys
    // are cleared. The old strings stay, since nothing reads them until their slot or flag is
    // filled again, and their memory is reused.
    kept.section = section;
    kept.routines.fill(nullptr);
    for (auto& known : kept.module_known) known.assign(known.size(), false);
  }
  const auto bits = reinterpret_cast<std::uintptr_t>(routine);
  // The low six bits are dropped, as they vary little between aligned objects, and higher bits are
  // mixed in. Address 0x12340 gives 1165 xor 1, which is slot 1164.
  const std::size_t slot = ((bits >> 6) ^ (bits >> 16)) % kSlots;
  std::string& path = kept.paths[slot];
  // A null pointer marks an empty slot, so routine must not be null; ForEachPlace calls this only
  // with a routine it has found.
  if (kept.routines[slot] != routine) {
    // The slot's room is kept for the next path.
    path.clear();
    const int module = routine->GetModuleIndex();
    // A negative index cannot address the name table, so the path is built without a kept module
    // name.
    if (module < 0) {
      model::AppendSubProgPath(path, routine);
    } else {
      // Predefined and other routines use separate tables, so that an equal module index in both
      // does not mix up their names.
      const std::size_t kind = routine->IsPredefined() ? 1 : 0, index = static_cast<std::size_t>(module);
      auto& names = kept.module_names[kind];
      auto& known = kept.module_known[kind];
      if (index >= names.size()) {
        names.resize(index + 1);
        known.resize(index + 1, false);
      }
      if (!known[index]) {
        names[index] = routine->GetModuleName();
        known[index] = true;
      }
      model::AppendSubProgPath(path, routine, names[index]);
    }
    kept.routines[slot] = routine;
  }
  out += path;
}

// " (12)"
void AppendLineNumber(std::string& out, int line) {
  // One append: the text is made in a buffer first.
  char text[16] = {' ', '('};
  // The end passed to to_chars leaves one byte for the closing bracket. The longest int,
  // -2147483648, takes 11 characters, so at most 14 of the 16 bytes are used. The text has no
  // terminating zero and is therefore appended as a range.
  char* end = std::to_chars(text + 2, text + sizeof text - 1, line).ptr;
  *end++ = ')';
  out.append(text, end);
}
}  // namespace

// A reference can carry several kinds but gets one keyword, so the order of the tests decides.
// Argument kinds come first, then creation: kCreate with kViaClassReference gives "cre". Reading
// wins over setting for a plain access, so kRead with kSet gives "ref", but through a class
// reference setting wins and the same pair gives "scr". What matches no test is shown as "set".
std::string_view CrossRefKeyword(source::TCodeReferenceKinds k) {
  using R = TCodeReferenceKind;
  const bool via_class = k.Has(R::kViaClassReference), create = k.Has(R::kCreate), free = k.Has(R::kFree);
  if (k.Has(R::kOutArgument)) return "out";
  if (k.Has(R::kVarArgument)) return "var";
  if (k.Has(R::kUnknownParamArgument)) return "unk";
  if (create) return "cre";
  if (via_class && k.Has(R::kSet)) return "scr";
  if (k.Has(R::kRead) && !via_class && !free) return "ref";
  if (k.Has(R::kRead) && via_class) return "rcr";
  if (k.Has(R::kRead) && free) return "fre";
  if (k.Has(R::kConstArgument)) return "con";
  return "set";
}

void TCrossRefReport::AppendDeclArea(std::string& out, source::TCodeLocation location) const {
  out += SourceNameOf(location);
  AppendLineNumber(out, RealLine(location));
}

void TCrossRefReport::WriteKindAbbreviations() {
  static constexpr std::string_view kLines[] = {
      "con=ConstParam cre=Created fre=Freed imp=Implemented out=OutParam",
      "ref=Referenced rcr=Referenced through class reference",
      "set=Set scr=Set through class reference",
      "unk=Unknown var=Varparam",
  };
  // XML gets no legend. In text the continuation lines are indented by 15 blanks, the length of
  // "Abbreviations: ", so the columns line up.
  if (Format_ == TReportFormat::kText) {
    bool first = true;
    for (std::string_view line : kLines) {
      Output_->Add((first ? std::string("Abbreviations: ") : std::string(15, ' ')) + std::string(line));
      first = false;
    }
    Output_->Add("");
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(framework::HtmlTableOn({}, -1, 0, 1, 1, 0));
    bool first = true;
    for (std::string_view line : kLines) {
      Output_->Add(framework::HtmlTableRow({first ? "Abbreviations:" : "", std::string(line)},
                                           {ClassLegend, ClassLegend}, {}, {}, {}, 0, false, true, true));
      first = false;
    }
    Output_->Add(framework::HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(framework::HtmlTableOff(0));
  }
}

template <class Fn>
void TCrossRefReport::ForEachPlace(const model::TAbsElement* element, Fn&& fn) const {
  // The element must have a reference list, because the loop below dereferences it unchecked. The
  // location callbacks hold references to locals of this call, so fn has to use them at once and
  // must not keep them.
  const model::TAbsBaseElement* base = model::AsBase(element);
  fn("dec", nullptr, [&](std::string& out) { out += HeadingLocation(base, false); });
  if (const model::TAbsSubprog* subprog = model::AsSubprog(base);
      subprog && subprog->IsImplemented() && subprog->GetImplementationLine() >= 0) {
    // An implementation place is reported for a subprogram that is implemented and has a line of 0
    // or more; otherwise the entry goes from the declaration straight to the references.
    const source::TCodeLocation location =
        source::MakeLocation(base->GetModuleIndex(), subprog->GetImplementationLine());
    fn("imp", nullptr, [&](std::string& out) { AppendDeclArea(out, location); });
  }
  const model::TCodeStructures* structures = Structures();
  // References of one routine follow each other: the search is kept.
  model::TCodeStructures::TSubProgramHint hint;
  for (const source::TCodeReference& reference : *base->GetReferences()) {
    // Deleted references stay in the list, so a count taken from the list can exceed the number of
    // lines made here.
    if (reference.IsDeleted()) continue;
    // Without structures, or outside any routine, enclosing is null and the place is shown by
    // source name and line.
    const model::TAbsSubprog* enclosing = structures ? structures->FindSubProgram(reference.Location, hint) : nullptr;
    fn(CrossRefKeyword(reference.Kinds), enclosing, [&](std::string& out) {
      if (!enclosing) {
        AppendDeclArea(out, reference.Location);
        return;
      }
      AppendRoutinePath(out, section_serial_, enclosing);
      // With a negative line the routine path stands alone, without a number in brackets.
      if (const int line = RealLine(reference.Location); line >= 0) AppendLineNumber(out, line);
    });
  }
}

std::vector<TCrossRefReport::TEntryLine> TCrossRefReport::EntryLines(const model::TAbsElement* element) const {
  std::vector<TEntryLine> lines;
  ForEachPlace(element, [&](std::string_view keyword, const model::TAbsElement* target, auto&& append_location) {
    TEntryLine& line = lines.emplace_back();
    line.Keyword = keyword;
    line.Target = target;
    append_location(line.Location);
  });
  return lines;
}

void TCrossRefReport::WriteCrossRef() {
  // EntryText reads Indent while entries are being made, so it has to be final before the work
  // starts.
  Indent = Format_ == TReportFormat::kHtml ? "" : "  ";
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, "Cross-reference");
  SectionWritten = true;
  const bool html = Format_ == TReportFormat::kHtml;
  const std::string table_on = framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0);
  if (html) Output_->Add(table_on);
  framework::THtmlTableParts parts(table_on);
  // The increment comes before the use, so a serial is at least 1 and differs from that of any
  // earlier section. It is set before the entries are made, because they carry it into the path
  // cache.
  section_serial_ = ++g_section_serials;
  const std::vector<const model::TAbsElement*>& entries = Entries();
  // An entry's places and (but in XML) its lines are made on the run's
  // threads; the entries are written in their order.
  struct TMadeEntry {
    // One of the two members is filled, depending on the format: Lines for XML, Text for text and
    // HTML.
    std::vector<TEntryLine> Lines;
    TMadeLines Text;
  };
  TMadeLinesWriter made_lines(*this);
  MakeInPiecesOnIdleThreads<TMadeEntry>(
      Project, entries.size(), kEntriesPerPiece,
      [&](std::size_t k, TMadeEntry& entry) {
        // Making an entry touches just its own record and const methods, so entries can be made
        // side by side. All output happens in the second function.
        if (Format_ == TReportFormat::kXml)
          entry.Lines = EntryLines(entries[k]);
        else
          entry.Text = EntryText(entries[k]);
      },
      [&](std::size_t k, TMadeEntry& entry) {
        SpillWrittenLines();
        if (Format_ == TReportFormat::kXml)
          WriteXmlEntry(entries[k], entry.Lines);
        else {
          // The whole entry's line count is passed, so a table break can fall between two entries
          // but not inside one.
          if (html)
            if (const std::string part_break = parts.Before(entry.Text.Ends.size()); !part_break.empty())
              made_lines.AddLine(part_break);
          made_lines.Add(entry.Text);
        }
      });
  // The writer may still hold lines. They have to go out before the table is closed, or rows would
  // land behind its end tag.
  made_lines.Flush();
  if (html) {
    Output_->Add(framework::HtmlTableOff(0));
    if (!parts.End().empty()) Output_->Add(parts.End());
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Builds all lines of an entry in one byte string. Ends records where each line stops, before its
// line break, so the next line starts two bytes later: "ab" and "cd" give the ends 2 and 6.
TCrossRefReport::TMadeLines TCrossRefReport::EntryText(const model::TAbsElement* element) const {
  TMadeLines text;
  const model::TAbsBaseElement* base = model::AsBase(element);
  // Two places are added for declaration and implementation, and below two lines for the heading
  // and the closing line. Three references reserve room for 7 lines, or 448 bytes. This is an
  // estimate for speed; the strings still grow if needed.
  const std::size_t places = static_cast<std::size_t>(base->GetReferences()->GetCount()) + 2;
  text.Ends.reserve(places + 2);
  // About a line's length each, so that the bytes seldom grow again.
  text.Bytes.reserve(64 * (places + 2));
  const std::string kind = model::KindStr(element);
  if (Format_ == TReportFormat::kHtml) {
    // The heading row as HtmlTableRow writes it: name and kind cells.
    std::string cell;
    text.Bytes += "<tr>";
    AppendHtmlEscaped(cell, framework::GetIdentifierText(element));
    AppendHtmlCell(text.Bytes, ClassIdName, cell);
    cell.clear();
    AppendHtmlEscaped(cell, kind);
    AppendHtmlCell(text.Bytes, ClassIdType, cell);
    text.Bytes += "</tr>";
    text.Ends.push_back(static_cast<std::uint32_t>(text.Bytes.size()));
    text.Bytes += "\r\n";
    // Each place's row straight into the bytes: keyword cell and location
    // cell, plain text like the other formats (no anchors, no links).
    std::string location;
    // cell and location are cleared and used again for each row, which saves an allocation per
    // place.
    ForEachPlace(element, [&](std::string_view keyword, const model::TAbsElement*, auto&& append_location) {
      location.clear();
      append_location(location);
      std::string& bytes = text.Bytes;
      bytes += "<tr>";
      cell.clear();
      AppendHtmlEscaped(cell, keyword);
      AppendHtmlCell(bytes, ClassLabel, cell);
      cell.clear();
      AppendHtmlEscaped(cell, location);
      AppendHtmlCell(bytes, ClassIdLocation, cell);
      bytes += "</tr>";
      text.Ends.push_back(static_cast<std::uint32_t>(bytes.size()));
      bytes += "\r\n";
    });
    // The empty row across both columns closes the entry and sets it apart from the next one.
    AppendHtmlColspanRow(text.Bytes, {}, {}, 2);
    text.Ends.push_back(static_cast<std::uint32_t>(text.Bytes.size()));
    text.Bytes += "\r\n";
    return text;
  }
  std::string& bytes = text.Bytes;
  const std::size_t width = static_cast<std::size_t>(NameColumnWidth);
  const std::size_t name_start = bytes.size();
  bytes += framework::GetIdentifierText(element);
  // Pads a short name to the column width; a longer one is kept whole and pushes the kind to the
  // right. The kind is padded to 24 in the same way, measured from its own start.
  if (bytes.size() - name_start < width) bytes.resize(name_start + width, ' ');
  const std::size_t kind_start = bytes.size();
  bytes += kind;
  if (bytes.size() - kind_start < 24) bytes.resize(kind_start + 24, ' ');
  text.Ends.push_back(static_cast<std::uint32_t>(bytes.size()));
  bytes += "\r\n";
  // Each place straight into the bytes: indent, keyword, indent, location.
  ForEachPlace(element, [&](std::string_view keyword, const model::TAbsElement*, auto&& append_location) {
    // With the two-blank indent of the text format a line reads "  ref  U1 (12)".
    bytes += Indent;
    bytes += keyword;
    bytes += Indent;
    append_location(bytes);
    text.Ends.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += "\r\n";
  });
  // Ends the entry with an empty line, the counterpart of the empty HTML row.
  text.Add("");
  return text;
}

void TCrossRefReport::WriteXmlEntry(const model::TAbsElement* element, const std::vector<TEntryLine>& lines) {
  Xml_->OpenElement("item");
  Xml_->WriteElement("name", framework::GetIdentifierText(element));
  Xml_->WriteElement("kind", model::KindStr(element));
  // The heading location holds module and line split by a semicolon: "U1;12" gives locmod U1 and
  // locline 12. Without a semicolon the whole text goes into locmod and no locline is written.
  const std::string location = HeadingLocation(element, ShowImplLineNumber);
  const std::size_t sep = location.find(';');
  Xml_->WriteElement("locmod", location.substr(0, sep));
  if (sep != std::string::npos) Xml_->WriteElement("locline", location.substr(sep + 1));
  for (const TEntryLine& line : lines) {
    Xml_->OpenElement("ref");
    Xml_->WriteElement("loc", std::string(line.Keyword) + "  " + line.Location);
    Xml_->CloseElement();
  }
  Xml_->CloseElement();
}

}  // namespace reports
