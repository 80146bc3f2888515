#pragma once

// The Call index report (kind 26): for every reported subprogram, in the
// order of its module-qualified name, the reported subprograms it calls and
// those that call it, each block left out when it would be empty. A flat
// reference beside the call trees.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsSubprog;
template <typename T>
class TElementPtrList;
using TSubprogList = TElementPtrList<TAbsSubprog>;
}

namespace reports {

class TCallIndexReport : public framework::TAbsCodeReport {
 public:
  TCallIndexReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TCallIndexReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int section) const override { return section == 1 ? "Call Index" : std::string(); }

 private:
  // One callee or caller: its key (Module.FullName) and the subprogram.
  struct TEntry {
    std::string Key;
    const model::TAbsSubprog* Subprog = nullptr;
  };
  bool IsReportedSubprog(const model::TAbsSubprog* s) const;
  std::string KeyOf(const model::TAbsElement* e) const;
  // Sorted by key ignoring case; an equal key goes before those met earlier.
  void Fill(std::vector<TEntry>& entries, const model::TSubprogList* subprogs);
  // The block of the subprogram element with the given key.
  void WriteBlock(std::string_view key, const model::TAbsElement* element, const std::vector<TEntry>& entries,
                  std::string_view word, std::string_view tag, bool open_subprog);
  std::size_t max_len_ = 0;  // never reset: later blocks may be padded wider
  std::string line_;         // an entry line, its room kept from line to line
};

}  // namespace reports
