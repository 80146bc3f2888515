/*
 * Lists the form properties that match the ticked type and property checks, and holds the check
 * parsing and section writing that the missing property report also uses. WriteBody turns the
 * option entries into checks, CollectLines matches them against the properties of the reported
 * objects, and WritePropertyCheckSection records the hits and prints the lines. An empty check
 * list is passed on as has_checks = false, so that "nothing examined" and "nothing found" stay
 * apart.
 */
#include "reports/forms/property_value_report.h"

#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/pascal_type.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kPropertyValue);
constexpr char kTicked = '1';

bool MatchesOrEmpty(const std::string& pattern, std::string_view text) {
  return pattern.empty() || foundation::CompareText(pattern, text) == 0;
}
}  // namespace

// An entry is type, semicolon, property and a final tick character: "TLabel;Caption1" gives the
// type TLabel and the property Caption, while "TLabel;Caption0" is skipped. A null list gives no
// checks.
std::vector<TPropertyCheck> TickedPropertyChecks(const foundation::IAutoStringList& list) {
  std::vector<TPropertyCheck> out;
  if (!list) return out;
  for (int i = 0; i < list->GetCount(); ++i) {
    const std::string& entry = list->GetString(i);
    if (entry.empty() || entry.back() != kTicked) continue;
    const std::size_t semi = entry.find(';');
    if (semi == std::string::npos) continue;
    const std::string rest = entry.substr(semi + 1);
    // The last character is the tick and comes after the semicolon, so rest has at least one
    // character and the subtraction cannot wrap. The entry ";1" gives two empty fields, which
    // match every property in CollectLines below.
    out.push_back({entry.substr(0, semi), rest.substr(0, rest.size() - 1)});
  }
  return out;
}

void WritePropertyCheckSection(framework::TAbsCodeReport& report, framework::TProjectHandler* project,
                               std::string_view title, bool has_checks, int no_checks_reason,
                               const std::vector<TFormLine>& lines, bool hide_zero,
                               const std::function<void()>& time_line) {
  const int kind = report.Kind();
  if (report.IsCancelled() || !options::SectionInSet(report.SectionSet, 1)) {
    if (project) project->SetReportHits(kind, 1, -1);
    return;
  }
  if (project) project->SetReportHits(kind, 1, static_cast<int>(lines.size()));
  // Without a ticked check nothing was examined: never "(none)" then.
  auto write_empty = [&] {
    if (has_checks)
      WriteNoneLine(report);
    else
      report.WriteNotExamined(no_checks_reason);
  };
  // A hidden empty section still gets its line, the none line or the reason, but no heading and no
  // time.
  if (lines.empty() && hide_zero) {
    write_empty();
    return;
  }
  report.BeginSection(kind, 1, title);
  if (lines.empty())
    write_empty();
  else
    WriteModuleGroups(report, lines, "");
  // Calling an empty std::function throws, hence the test.
  if (time_line) time_line();
  report.EndSection();
}

std::string TPropertyValueReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

std::vector<TFormLine> TPropertyValueReport::CollectLines(const std::vector<TPropertyCheck>& checks) const {
  std::vector<TFormLine> lines;
  for (const TDfmObject* o : forms_.All()) {
    const model::TDfmProperties* properties = o->GetPropertiesIfAny();
    if (!properties || !forms_.IsInReportedModule(o)) continue;
    const std::string object_name = ObjectName(o);
    for (const std::string_view p : *properties) {
      const std::size_t semi = p.find(';');
      // Without a semicolon semi is npos, so substr takes the whole text as the name and the value
      // stays empty.
      const std::string name(p.substr(0, semi));
      const std::string value = semi == std::string_view::npos ? std::string() : std::string(p.substr(semi + 1));
      bool matched = false;
      // The class first, then its ancestors: a check on TCustomLabel covers TLabel.
      int depth = 0;
      // Setting matched ends this loop too, since the break below leaves only the loop over the
      // checks. A property therefore gives one line even if several checks fit it. The depth bound
      // ends the walk on an overlong ancestor chain.
      for (const model::TPascalType* c = o->ObjectClass; c && !matched && depth < model::kMaxChainLength;
           c = c->GetAncestor(), ++depth) {
        const std::string class_name = c->GetName();
        for (const TPropertyCheck& check : checks)
          if (MatchesOrEmpty(check.Type, class_name) && MatchesOrEmpty(check.Property, name)) {
            matched = true;
            break;
          }
      }
      if (!matched) continue;
      const std::string module = forms_.ModuleName(o);
      // The property sorts before the object name, so within a module the same property of
      // different objects stands together, although the text starts with the object.
      lines.push_back({module,
                       object_name + "." + name + " = " + value,
                       {{"name", object_name}, {"property", name}, {"value", value}},
                       {module, name, object_name, value}});
    }
  }
  SortUniqueLines(lines);
  return lines;
}

void TPropertyValueReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kKind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  // Started before the checks are read and the lines collected, so that this work falls within the
  // measured time.
  StartSectionTime();
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const std::vector<TPropertyCheck> checks =
      opts ? TickedPropertyChecks(opts->Options().TypeAndPropCheck) : std::vector<TPropertyCheck>{};
  WritePropertyCheckSection(*this, Project, GetSectionTitle(1), !checks.empty(),
                            Code(framework::TNotExaminedReason::kNoPropertyChecks), CollectLines(checks),
                            HideZeroItems, SectionTimeLine());
}

}  // namespace reports
