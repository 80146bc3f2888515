/*
 * Checks variable and field names against a per-type prefix table and writes the mismatches as one
 * section. WriteBody rebuilds the table from the project options, then filters the collected
 * elements through HasWrongPrefix, which reads that table, so loading has to come first. Matches
 * gather in Items, and the section is opened only once Items is known to hold something.
 */
#include "reports/quality/prefix_report.h"

#include "foundation/date_time.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::IdKinds;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kPrefix);
// Ancestor chains end long before this; the bound only guards a broken link.
constexpr int kMaxAncestorDepth = 1000;

}  // namespace

std::string TPrefixReport::GetSectionTitle(int) const { return "These variables do not have the right prefix"; }

// Without options or a list the table stays empty, and WriteBody then skips the search altogether.
void TPrefixReport::LoadPrefixes() {
  prefixes_.clear();
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (!opts || !opts->Options().TypeAndPrefix) return;
  const foundation::TAutoStringList& entries = *opts->Options().TypeAndPrefix;
  for (int i = 0; i < entries.GetCount(); ++i) {
    const std::string& entry = entries.GetString(i);
    const std::size_t semicolon = entry.find(';');
    const std::string type = foundation::LowerCase(entry.substr(0, semicolon));
    // "TStringList;sl" gives key "tstringlist" and prefix "sl". An entry without a semicolon is
    // all type name with an empty prefix, which every name satisfies.
    const std::string prefix = semicolon == std::string::npos ? std::string() : entry.substr(semicolon + 1);
    prefixes_.emplace(type, prefix);  // a later entry of the same type is ignored
  }
}

bool TPrefixReport::HasWrongPrefix(const model::TAbsElement& element) const {
  const model::TAbsBaseElement* base = model::AsBase(&element);
  const model::TPascalType* type = base ? base->GetTypeElement() : nullptr;
  for (int depth = 0; type && depth < kMaxAncestorDepth; ++depth, type = type->GetAncestor()) {
    const auto found = prefixes_.find(foundation::LowerCase(type->GetName()));
    // The first listed type on the way up decides, so an entry for a descendant overrides its
    // ancestor's, even when its prefix is empty.
    if (found == prefixes_.end()) continue;
    // The prefix is compared in its letter case: "sl" is not "SL".
    return element.GetName().compare(0, found->second.size(), found->second) != 0;
  }
  // An element with no known type, or with no listed type in its chain, is not reported.
  return false;
}

void TPrefixReport::WriteBody() {
  SectionWritten = false;
  LoadPrefixes();
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  Items.clear();
  if (!prefixes_.empty()) {
    using K = TIdentKind;
    CollectElements(IdKinds({Code(K::kVariable), Code(K::kClassField), Code(K::kRecordField)}),
                    [this](const model::TIdList& list) {
                      for (const model::TAbsElement* e : list) {
                        // A field reached through a variable is judged at its declaration.
                        const model::TAbsBaseElement* b = model::AsBase(e);
                        if (!b || b->IsFieldInstance()) continue;
                        if (!DeclIsSuppressed(e, kKind, 0) && HasWrongPrefix(*e)) AddElementItem(e);
                      }
                    });
  }
  if (Items.empty()) {
    // This early return must clear the timer too, as the normal end does.
    SectionTimer.reset();
    WriteNoneWhenNothingWritten();
    return;
  }
  BeginSection(kKind, 1, GetSectionTitle(1));
  WriteItems(3, true);
  for (const framework::TReportItem& item : Items) NoteItemWritten(options::kWholeReport, item);
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
