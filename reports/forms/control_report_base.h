#pragma once

// What the form reports share. TFormObjectsOfRun is the run's view of the
// form objects (the list in parse order, whether the run read form files,
// reported modules and module names). TAbstractControlReport is the base of
// the pair reports (alignment, size, tab order) and the Form report: it
// gathers the visual controls of the reported forms sorted by a key, splits
// them into groups of siblings (same parent object, same module), lets the
// descendant mark the pairs that deviate and writes them into one section.
// The form objects belong to the run's pools; every list here only points.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TDfmObject;
class TPascalType;
struct TIdentifierLists;
}

namespace reports {

// The place, size and tab order a control shows with: its own form-file
// values, and for an object that an inherited form takes over ("inherited
// Button1: TButton") the values its ancestor form gives where its own file
// gives none.
struct TControlGeometry {
  std::int32_t Left, Top, Width, Height;
  std::int16_t TabOrder;
  bool HasGeometry() const;
};

class TFormObjectsOfRun {
 public:
  explicit TFormObjectsOfRun(const framework::TProjectHandler* project);

  // Every form object of the run, in parse order. The model's form queries
  // take the list as the parser builds it; reports never write through it.
  const std::vector<model::TDfmObject*>& All() const { return objects_; }
  bool HasFormFiles() const { return has_form_files_; }
  // Declared in a parsed module that the reports include.
  bool IsInReportedModule(const model::TDfmObject* object) const;
  std::string ModuleName(const model::TDfmObject* object) const;
  int CompilerTarget() const { return compiler_target_; }
  const TControlGeometry& GeometryOf(const model::TDfmObject* object) const;
  // model::IsVisualControlClass, worked out once a class: the reports ask
  // for every control, often more than once, and a run has few classes.
  bool IsVisualControlClass(const model::TPascalType* cls) const;
  // model::MissingProperty over the run's objects, with the ancestor form of
  // a class, the objects of a form by name and the holders of a property
  // by name looked up, so a check of every object stays linear.
  bool MissingProperty(const model::TDfmObject& object, std::string_view property_name) const;
  // The run's element lists; nullptr without a parse.
  const model::TIdentifierLists* Lists() const;

 private:
  void ComputeGeometry();
  // The first root object of the ancestor class of form's class, when form
  // is inherited.
  const model::TDfmObject* AncestorForm(const model::TDfmObject& form) const;
  bool HasPropertyAnywhere(const model::TDfmObject& o, std::string_view property_name) const;
  // The objects of each name id that have a property: how many, and the
  // first in list order.
  struct TPropertyHolder {
    int count = 0;
    const model::TDfmObject* first = nullptr;
  };
  using TPropertyHolders = std::unordered_map<int, TPropertyHolder>;
  const TPropertyHolders& HoldersOf(std::string_view property_name) const;
  struct TRootNameHash {
    std::size_t operator()(const std::pair<const model::TDfmObject*, int>& k) const {
      return std::hash<const void*>()(k.first) ^ (std::hash<int>()(k.second) * 0x9e3779b97f4a7c15ULL);
    }
  };

  const framework::TProjectHandler* project_ = nullptr;
  std::vector<model::TDfmObject*> objects_;
  bool has_form_files_ = false;
  int compiler_target_ = 0;
  mutable std::unordered_map<int, std::string> module_names_;  // by module index
  std::vector<model::TDfmObject*> roots_;                          // in list order
  std::unordered_map<const model::TDfmObject*, TControlGeometry> geometry_;  // every object
  std::unordered_map<const model::TPascalType*, const model::TDfmObject*> root_of_class_;  // first root of each
  // (root object, name id) -> the objects of that form with that name, list order
  std::unordered_map<std::pair<const model::TDfmObject*, int>, std::vector<const model::TDfmObject*>, TRootNameHash>
      by_root_name_;
  mutable std::unordered_map<std::string, TPropertyHolders> holders_;  // by lower-case property name
  mutable std::unordered_map<const model::TPascalType*, bool> visual_;  // by class
};

// The name a report shows for an object or a class ("" for none).
std::string ObjectName(const model::TDfmObject* object);
std::string ObjectClassName(const model::TDfmObject* object);
// The class, or one of its ancestors, bears the name (letter case ignored).
bool ObjectIsOrInherits(const model::TDfmObject* object, std::string_view class_name);
// One line of a form check: the module it belongs to, its text line and
// the (tag, value) elements of its XML item.
struct TFormLine {
  std::string Module;
  std::string Text;
  std::vector<std::pair<std::string, std::string>> XmlFields;
  // The order of a sorted list: field by field, letter case ignored.
  std::vector<std::string> SortFields;
};
// Sorts by SortFields and keeps one line of equal fields.
void SortUniqueLines(std::vector<TFormLine>& lines);
// Writes the lines under a heading per module (module_prefix + the module
// name; two empty lines before each heading but the first, one after it);
// XML: a "module" element per heading and an "item" per line.
void WriteModuleGroups(framework::TAbsCodeReport& report, const std::vector<TFormLine>& lines,
                       std::string_view module_prefix);
// Writes one section of form-check lines, grouped by module (an empty line
// between modules): hit count -1 when disabled or cancelled, the count
// (0 included) otherwise; hidden when empty and hide_zero is on, else
// "(none)" when empty.
void WriteFormLinesSection(framework::TAbsCodeReport& report, framework::TProjectHandler* project, int section,
                           std::string_view title, const std::vector<TFormLine>& lines, bool hide_zero,
                           bool separate_modules, const std::function<void()>& time_line);
// (time_line writes the report's time-used line before the section closes.)
// "(none)" after 12 blanks in text, "(none)<br>" in HTML, nothing in XML.
void WriteNoneLine(framework::TAbsCodeReport& report);

// The base of the form reports: the run's form objects and the section timer.
class TFormReportBase : public framework::TAbsCodeReport {
 public:
  TFormReportBase(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind), forms_(Project) {}
  explicit TFormReportBase(framework::TReportFormat format)
      : TAbsCodeReport(TLookupOnly{}, format), forms_(nullptr) {}

 protected:
  const TFormObjectsOfRun& Forms() const { return forms_; }
  // Starts the section timer when report times are shown.
  void StartSectionTime();
  // Writes the time-used line of a timed section (for the section writers).
  std::function<void()> SectionTimeLine();

  TFormObjectsOfRun forms_;
};

class TAbstractControlReport : public TFormReportBase {
 public:
  TAbstractControlReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TAbstractControlReport(framework::TReportFormat format) : TFormReportBase(format) {}

  // Without form files no section is written, so none is indexed.
  void FillSectionIndex(foundation::TAutoStringList& lines) override;

 protected:
  // Marks the deviating members of GroupControls in PairMarks.
  virtual void CheckControlPairs(int pair_mode);
  // The line of one pair (text and HTML); in XML it writes the pair's item
  // into the XML writer and returns nothing.
  virtual std::string WriteControlPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                                       int pair_mode) = 0;
  virtual std::string GetPairSectionTitle(int pair_mode) const = 0;
  virtual bool IsDeviatingPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                               int pair_mode) = 0;

  // One pair section of kind (section 1 or 2).
  void WriteControlSection(int pair_mode, int kind, int section);
  // The body of the pair reports: the two sections with form files, else
  // hit count 0 and the not-examined line.
  void WritePairReportBody(int kind, int first_mode);
  // Visual control with all four geometry values, in a reported module.
  bool TakesPart(const model::TDfmObject* object) const;
  const TControlGeometry& G(const model::TDfmObject* object) const { return forms_.GeometryOf(object); }

  // The sibling group under comparison, in collected order; PairMarks[i] is
  // the reference control GroupControls[i] deviates from, or nullptr.
  std::vector<const model::TDfmObject*> GroupControls;
  std::vector<const model::TDfmObject*> PairMarks;
  // The second control of the comparison made last; nullptr at a group's start.
  const model::TDfmObject* PreviousControl = nullptr;

 private:
  // The deviating pairs of one sibling group, kept until the section header
  // is written (XML items must follow it).
  struct TGroupPairs {
    const model::TDfmObject* parent = nullptr;
    const model::TDfmObject* first = nullptr;  // gives the module
    std::vector<std::pair<const model::TDfmObject*, const model::TDfmObject*>> pairs;  // reference, control
  };
  void CollectControls(int pair_mode);
  // The collected controls grouped by parent and module.
  std::vector<std::vector<const model::TDfmObject*>> SiblingGroups() const;
  void WriteMarkedPairs(std::vector<TGroupPairs>& groups);
  void WriteGroups(const std::vector<TGroupPairs>& groups, int pair_mode);

  std::vector<const model::TDfmObject*> collected_;
};

}  // namespace reports
