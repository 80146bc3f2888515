#pragma once

// The Bindings report (kind 22): for every reported subprogram, the elements
// declared outside it that it uses (subprograms, constants, variables,
// types, fields, properties) and how: read, set, passed to a var parameter
// or to a parameter of unknown kind. Members of the method's own class and
// of classes related to it by inheritance are no bindings.
//
// Each reference is filed under the innermost body that holds it through the
// run's body index, and the subprogram's item through a hash map, so the
// work is linear in the references.

#include <string>
#include <string_view>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsSubprog;
}

namespace reports {

class TBindingReport : public framework::TAbsCodeReport {
 public:
  TBindingReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TBindingReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int section) const override { return section == 1 ? "Bindings" : std::string(); }

 private:
  void CheckElem(const model::TAbsElement* element);
  void CheckRef(const model::TAbsElement* element, source::TCodeLocation location, std::uint8_t label);
  std::string BindingLine(const model::TAbsElement* element, std::string_view label) const;
  void WriteItem(const model::TAbsElement* element, const std::vector<std::string>& lines);

  // One use found: the element with its label (in kLabels) in the low bits
  // of its address, and the use found before it in the same subprogram.
  // Its line is made only when its subprogram is written, so the report
  // holds no line texts. The uses sit in blocks that never move (no list
  // doubling), chained per subprogram: 12 bytes a use, nothing to sort.
  static constexpr std::uint32_t kNoBinding = ~std::uint32_t{0};
  std::vector<const model::TAbsElement*> subs_;  // the collected subprograms, sorted
  std::unordered_map<const model::TAbsElement*, std::uint32_t> sub_index_;
  std::deque<std::uintptr_t> binding_elements_;  // element address | label
  std::deque<std::uint32_t> binding_before_;     // the previous use of its subprogram, or kNoBinding
  std::vector<std::uint32_t> last_binding_;      // per place in subs_: its last use, or kNoBinding
  std::string line_;                             // a written binding line, its room kept from line to line
};

}  // namespace reports
