/*
 * Builds the cross-reference listing, in which an identifier's entry has a line for its
 * declaration, its implementation if there is one, and its undeleted references. WriteCrossRef
 * drives the work: for each element EntryLines gathers the places as keyword and location, and
 * EntryText turns them into finished text or HTML rows. Both run on worker threads, while a second
 * callback writes the results in entry order. XML takes a different path: the gathered places are
 * kept and WriteXmlEntry emits them during the ordered write. The indent and the section serial
 * number must be set before the workers start, since both steps read them.
 */
#include "reports/cross_reference_report.h"

#include <array>
#include <atomic>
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
#include "reports/ordered_pieces.h"

namespace reports {

using framework::TReportFormat;
using source::TCodeReferenceKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kCrossReference);

// The paths (Module\Owner\Routine) of the routines a thread met lately in
// one section: the references of many entries lie in the same routines. A
// section's serial number keeps another section's (or run's) paths out.
std::atomic<std::uint64_t> g_section_serials{0};

// Returns a routine's path through a small direct-mapped cache kept per thread, so no lock is
// needed. The routine must not be null, because null marks an empty slot.
std::string RoutinePath(std::uint64_t section, const model::TAbsSubprog* routine) {
  // Outside a section nothing tells one model's routines from another's.
  if (section == 0) return model::SubProgLocationStr(routine, -1);
  constexpr std::size_t kSlots = 1024;
  struct TPaths {
    std::uint64_t section = 0;
    std::array<const model::TAbsSubprog*, kSlots> routines{};
    std::array<std::string, kSlots> paths;
  };
  thread_local TPaths kept;
  // A new section drops every cached pointer. Without this, a routine of another model allocated
  // at the same address would get the old path. The old strings may stay, as a slot is read only
  // after its pointer matches.
  if (kept.section != section) {
    kept.section = section;
    kept.routines.fill(nullptr);
  }
  const auto bits = reinterpret_cast<std::uintptr_t>(routine);
  // The low six bits vary little between heap objects, so they are shifted out and higher bits
  // mixed in. Address 0x12340 gives 0x48D ^ 0x1 = 1164, which is slot 140.
  const std::size_t slot = ((bits >> 6) ^ (bits >> 16)) % kSlots;
  // Two routines that share a slot simply replace each other; this costs a recomputation but never
  // yields a wrong path.
  if (kept.routines[slot] != routine) {
    kept.paths[slot] = model::SubProgLocationStr(routine, -1);
    kept.routines[slot] = routine;
  }
  return kept.paths[slot];
}
}  // namespace

// Reduces a set of kinds to one keyword, so the order of the tests is the precedence. A place that
// is both read and set gives "ref", or "scr" when it goes through a class reference. An empty set
// ends as "set". The results are views of literals and stay valid after the call.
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

std::string TCrossRefReport::DeclAreaStr(source::TCodeLocation location) const {
  return SourceNameOf(location) + " (" + std::to_string(RealLine(location)) + ")";
}

void TCrossRefReport::WriteKindAbbreviations() {
  static constexpr std::string_view kLines[] = {
      "con=ConstParam cre=Created fre=Freed imp=Implemented out=OutParam",
      "ref=Referenced rcr=Referenced through class reference",
      "set=Set scr=Set through class reference",
      "unk=Unknown var=Varparam",
  };
  if (Format_ == TReportFormat::kText) {
    bool first = true;
    for (std::string_view line : kLines) {
      // The 15 spaces match the length of "Abbreviations: ", so the later lines align under the
      // first.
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

// Gathers the places in a fixed order: declaration, implementation, then references as the element
// stores them. It is called from several threads at once, so it must not change the report.
std::vector<TCrossRefReport::TEntryLine> TCrossRefReport::EntryLines(const model::TAbsElement* element) const {
  const model::TAbsBaseElement* base = model::AsBase(element);
  std::vector<TEntryLine> lines;
  lines.push_back({"dec", HeadingLocation(base, false), nullptr});
  if (const model::TAbsSubprog* subprog = model::AsSubprog(base);
      subprog && subprog->IsImplemented() && subprog->GetImplementationLine() >= 0)
    lines.push_back(
        {"imp", DeclAreaStr(source::MakeLocation(base->GetModuleIndex(), subprog->GetImplementationLine())), nullptr});
  const model::TCodeStructures* structures = Structures();
  for (const source::TCodeReference& reference : *base->GetReferences()) {
    if (reference.IsDeleted()) continue;
    // Without code structures, or for a reference outside any routine, the location falls back to
    // the source name and line, such as "U1 (12)", and has no link target.
    const model::TAbsSubprog* enclosing = structures ? structures->FindSubProgram(reference.Location) : nullptr;
    std::string location;
    if (enclosing) {
      location = RoutinePath(section_serial_, enclosing);
      if (const int line = RealLine(reference.Location); line >= 0) {
        location += " (";
        location += std::to_string(line);
        location += ')';
      }
    } else {
      location = DeclAreaStr(reference.Location);
    }
    lines.push_back({CrossRefKeyword(reference.Kinds), std::move(location), enclosing});
  }
  return lines;
}

void TCrossRefReport::WriteCrossRef() {
  Indent = Format_ == TReportFormat::kHtml ? "" : "  ";
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, "Cross-reference");
  SectionWritten = true;
  const bool html = Format_ == TReportFormat::kHtml;
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  // The increment comes first, so a section never gets 0, the value that turns the path cache off.
  section_serial_ = ++g_section_serials;
  const std::vector<const model::TAbsElement*>& entries = Entries();
  // An entry's places and (but in XML) its lines are made on the run's
  // threads; the entries are written in their order.
  struct TMadeEntry {
    std::vector<TEntryLine> Lines;
    TMadeLines Text;
  };
  TMadeLinesWriter made_lines(*this);
  MakeInPiecesOnIdleThreads<TMadeEntry>(
      Project, entries.size(), kEntriesPerPiece,
      [&](std::size_t k, TMadeEntry& entry) {
        entry.Lines = EntryLines(entries[k]);
        if (Format_ != TReportFormat::kXml) {
          entry.Text = EntryText(entries[k], entry.Lines);
          // The text now holds all that is needed, so the places are freed here rather than kept
          // until the entry's turn to be written.
          entry.Lines = {};
        }
      },
      [&](std::size_t k, TMadeEntry& entry) {
        SpillWrittenLines();
        if (Format_ == TReportFormat::kXml)
          WriteXmlEntry(entries[k], entry.Lines);
        else
          made_lines.Add(entry.Text);
      });
  // Lines still held by the writer must go out before the table is closed below.
  made_lines.Flush();
  if (html) Output_->Add(framework::HtmlTableOff(0));
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

TCrossRefReport::TMadeLines TCrossRefReport::EntryText(const model::TAbsElement* element,
                                                       const std::vector<TEntryLine>& lines) const {
  TMadeLines text;
  // One addition for the heading, one per place and one for the closing row or blank line: three
  // places reserve five ends and 320 bytes.
  text.Ends.reserve(lines.size() + 2);
  // About a line's length each, so that the bytes seldom grow again.
  text.Bytes.reserve(64 * (lines.size() + 2));
  const std::string kind = model::KindStr(element);
  if (Format_ == TReportFormat::kHtml) {
    text.Add(framework::HtmlTableRow({HtmlHeadingCell(element), framework::HtmlEscape(kind)},
                                     {ClassIdName, ClassIdType}, {}, {}, {}, 0, false, false, true));
    for (const TEntryLine& line : lines)
      text.Add(framework::HtmlTableRow({framework::HtmlEscape(line.Keyword), LinkedText(line.Location, line.Target)},
                                       {ClassLabel, ClassIdLocation}, {}, {}, {}, 0, false, false, true));
    text.Add(framework::HtmlTableRowColspan({}, {}, 2, 0, true));
    return text;
  }
  std::string kind_column = kind;
  // Pads only; a longer kind or name is kept whole and pushes the rest of the line to the right.
  if (kind_column.size() < 24) kind_column.resize(24, ' ');
  std::string name = framework::GetIdentifierText(element);
  const std::size_t width = static_cast<std::size_t>(NameColumnWidth);
  if (name.size() < width) name.resize(width, ' ');
  text.Add(name + kind_column);
  std::string row;
  for (const TEntryLine& line : lines) {
    row.assign(Indent);
    row += line.Keyword;
    row += Indent;
    row += line.Location;
    text.Add(row);
  }
  text.Add("");
  return text;
}

void TCrossRefReport::WriteXmlEntry(const model::TAbsElement* element, const std::vector<TEntryLine>& lines) {
  Xml_->OpenElement("item");
  Xml_->WriteElement("name", framework::GetIdentifierText(element));
  Xml_->WriteElement("kind", model::KindStr(element));
  const std::string location = HeadingLocation(element, ShowImplLineNumber);
  // A heading location of "U1;12" is split into "U1" and "12". With no semicolon the whole text
  // becomes the module and no line element is written.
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
