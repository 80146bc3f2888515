#pragma once

// The Uses report (kind 35): which units of each uses clause are not needed
// or sit in the wrong clause, how the project file's uses clause matches the
// units the project uses, who names whom, the interface completion and
// initialization order, mutual references and every module. While it writes
// the Usage section it writes the dependency-tool export (Lattix.xml).
//
// All lookups the sections need (name -> module, used module -> users,
// module -> initialization) are built once per body; the model is only read.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace analysis {
class TAnalysisGlobals;
}
namespace model {
class TModule;
class TPascalType;
struct TIdentifierLists;
}
namespace source {
class TSourceModule;
class TSourceModuleList;
}

namespace reports {

class TLattixExport;

class TUsesReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kUses);

  TUsesReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TUsesReport(framework::TReportFormat format);
  ~TUsesReport() override;

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

  // One uses entry as the evaluation sees it.
  struct TEntry {
    std::string name;   // as written
    int module = -1;    // module index of the used unit
    int line = -1;      // expanded line, -1 for the implicit System entry
    int status = 0;     // source::TUsesStatus code
  };

 private:
  struct TReported {
    std::string name;
    const model::TModule* element = nullptr;
  };
  enum class TListKind { kInterface, kImplementation };

  void BuildIndexes();
  bool Enabled(int section) const;
  bool Shown(int count) const { return count > 0 || !HideZeroItems; }
  // Entries of one list in the order they are evaluated: optimal order,
  // list order within a module, duplicates and alias repeats left out.
  std::vector<TEntry> EvaluatedEntries(const source::TSourceModule& module, TListKind list) const;
  std::vector<TEntry> NotFoundEntries(const source::TSourceModule& module, TListKind list) const;
  int GetNumWarnings() const;
  int DoGetNumWarnings(const source::TSourceModule& module, TListKind list) const;
  bool IsMarkedUse(const source::TSourceModule& module, TListKind list, const TEntry& entry) const;
  bool UsedByInheritedForm(const source::TSourceModule& module, TListKind list, const TEntry& entry) const;
  int InitializationCode(const TEntry& entry) const;
  bool IsUsedByUnitWithInit(const std::string& name) const;
  bool IsUnit(const source::TSourceModule& module) const;
  bool IsSystemEntry(const TEntry& entry) const;
  bool MainIsProjectFile() const;

  void WriteUsage();
  void WriteModuleUses(const TReported& reported, const source::TSourceModule& module, bool write,
                       TLattixExport* lattix);
  bool ExamineUsesList(TListKind list, const source::TSourceModule& module, bool write, TLattixExport* lattix);
  void WriteNoteBlock();
  void WriteProjectFileSection(int section, const std::vector<std::string>& lines, bool blank_before,
                               bool note);
  void WriteReferences();
  void WriteWrappedNames(const std::vector<std::string>& names);
  void WriteOptimalUsesList();
  void WriteInitializationOrder();
  void WriteMutualReferences();
  void WriteAllModules();
  // The list writer, with HTML escaping of each line.
  void WriteNames(const std::vector<std::string>& names);
  void SectionStart();
  void SectionEnd();
  void WriteNoneLine();

  const analysis::TAnalysisGlobals* globals_ = nullptr;
  const model::TIdentifierLists* lists_ = nullptr;
  const source::TSourceModuleList* modules_ = nullptr;
  bool main_only_ = false;  // FilesParsed: main file only
  bool warnings_only_ = false;
  std::vector<TReported> reported_;               // sorted by name
  std::unordered_map<std::string, int> reported_by_name_;  // folded name -> index in reported_
  std::vector<int> optimal_position_;             // per module index; -1 when not in the order
  std::vector<int> optimal_modules_;              // module indexes in optimal order
  std::unordered_set<int> has_initialization_;    // module indexes
  std::unordered_set<std::string> used_by_init_;  // folded names listed by a unit with init
  std::unordered_map<int, const model::TPascalType*> inherited_form_class_;  // module -> its inherited form's class
  std::unordered_set<const model::TPascalType*> form_file_classes_;  // classes of the root objects of form files
  // Working state of the Usage sections.
  std::vector<std::pair<std::string, int>> unreferenced_project_units_;
  std::vector<std::string> listed_project_units_;
  std::unordered_set<std::string> used_set_folded_;
  std::vector<std::string> used_set_;
};

// "A, B, C" lines of at most 74 characters; each but the last ends in ",".
// A name that alone does not fit stands on a line of its own.
std::vector<std::string> WrapNameLines(const std::vector<std::string>& names);

}  // namespace reports
