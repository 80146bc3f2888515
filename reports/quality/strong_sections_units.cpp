// Strong warnings on names that several used units declare: Delphi takes the
// unit named last in the uses clauses, so the uses order alone decides what
// the code means.

#include <set>
#include <string>
#include <utility>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/quality/strong_warning_report.h"

namespace reports {

using framework::TReportFormat;
using framework::TReportItem;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kStrongWarnings);

}  // namespace

void TStrongWarningReport::WriteAmbiguousUnitReferences(int section) {
  const model::TCodeStructures* structures = Structures();
  const framework::TLocationSource* found = Locations();
  unit_ref_details_.clear();
  auto collect = [&](std::vector<TReportItem>& items) {
    if (!structures || !found) return;
    // The first use of each name in each module stands for the others.
    std::set<std::pair<int, const model::TAbsBaseElement*>> seen;
    for (const model::TAmbiguousUnitRef& ref : structures->AmbiguousUnitRefs) {
      if (ref.Location.Module < 0 || !ref.Element || !seen.insert({ref.Location.Module, ref.Element}).second) continue;
      if (found->IsDeclSuppressed(ref.Location, kKind, section)) continue;
      // The declaration taken first, then the ones it shadows, last named first.
      std::string text = ref.Text + ": " + ModuleLineText(ref.Element->GetLocation());
      for (auto other = ref.Others.rbegin(); other != ref.Others.rend(); ++other)
        text += ", " + ModuleLineText((*other)->GetLocation());
      if (!unit_ref_details_.try_emplace(source::LocationKey(ref.Location), std::move(text)).second) continue;
      TReportItem item;
      item.Key = found->ModuleNameOf(ref.Location);
      item.Line = found->RealLineOf(ref.Location);
      item.Location = ref.Location;
      items.push_back(item);
    }
  };
  auto write = [this, section] {
    if (Items.empty()) {
      if (Format_ == TReportFormat::kText) WriteTextLine(std::string(12, ' ') + "(none)");
      if (Format_ == TReportFormat::kHtml) WriteTextLine("(none)");
      return;
    }
    for (const TReportItem& item : Items) {
      const std::string place = ModuleLineText(item.Location);
      const std::string& detail = unit_ref_details_[source::LocationKey(item.Location)];
      if (Format_ == TReportFormat::kXml) {
        const std::size_t open = place.rfind(" (");
        Xml_->OpenElement("loc");
        Xml_->WriteElement("locmod", place.substr(0, open));
        Xml_->WriteElement("locline", place.substr(open + 2, place.size() - open - 3));
        Xml_->WriteElement("detail", detail);
        Xml_->CloseElement();
      } else {
        const std::string text = place + " " + detail;
        WriteTextLine(Format_ == TReportFormat::kHtml ? framework::HtmlEscape(text) : std::string(3, ' ') + text);
      }
      NoteItemWritten(section, item);
    }
  };
  WriteSection(kKind, section, 0, true, GetSectionTitle(section), collect, write);
  unit_ref_details_.clear();
}

}  // namespace reports
