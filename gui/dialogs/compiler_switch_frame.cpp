/*
 * Shows compiler switches as check boxes in four titled groups and converts between their states
 * and a list of text entries such as "A+" or "YD". One constant table drives it all: a row's index
 * is also the index of its box in boxes_, so building, enabling, loading and saving walk the same
 * order. Loading ticks the boxes from the list. Saving rebuilds the list from the boxes and puts
 * the entries it doesn't recognise back in their places. Enabling by target leaves the ticks
 * alone, so a greyed box is still saved with its state.
 */
#include "gui/dialogs/compiler_switch_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <map>
#include <vector>

namespace gui {
namespace {

enum class TGroup { kCodeGeneration, kDebugging, kSyntax, kRuntime };

// Which compiler targets know a switch (t: target id).
enum class TAvailability {
  kAlways,
  kFromDelphi4,  // t > 3
  kPascalOnly,   // t = 0
  kUpToDelphi1,  // t < 2
  kFromDelphi2,  // t >= 2
  kFromDelphi1,  // t >= 1
};

// The row order is a contract: it fixes the order of saved entries, and LetterRow computes row
// numbers from it without a lookup (A is 0, Y is 24, YD is 25, Z is 26). A row moved or inserted
// must be matched there.
struct TSwitchRow {
  std::string_view name;
  std::string_view caption;
  TGroup group;
  TAvailability availability;
};

// In saving order: A to Y, then YD, then Z.
constexpr std::array<TSwitchRow, TCompilerSwitchFrame::kSwitchCount> kSwitches = {{
    {"A", "Aligned record fields ($A)", TGroup::kCodeGeneration, TAvailability::kAlways},
    {"B", "Complete boolean eval ($B)", TGroup::kSyntax, TAvailability::kAlways},
    {"C", "Assertions ($C)", TGroup::kDebugging, TAvailability::kFromDelphi4},
    {"D", "Debug information ($D)", TGroup::kDebugging, TAvailability::kAlways},
    {"E", "Numeric emulation ($E)", TGroup::kCodeGeneration, TAvailability::kPascalOnly},
    {"F", "Force far calls ($F)", TGroup::kCodeGeneration, TAvailability::kUpToDelphi1},
    {"G", "Generate 80286 code ($G)", TGroup::kCodeGeneration, TAvailability::kUpToDelphi1},
    {"H", "Huge strings ($H)", TGroup::kSyntax, TAvailability::kFromDelphi2},
    {"I", "I/O checking ($I)", TGroup::kRuntime, TAvailability::kAlways},
    {"J", "Assignable typed consts ($J)", TGroup::kSyntax, TAvailability::kFromDelphi2},
    {"K", "Smart callbacks ($K)", TGroup::kCodeGeneration, TAvailability::kUpToDelphi1},
    {"L", "Local symbols ($L)", TGroup::kDebugging, TAvailability::kAlways},
    {"M", "Type info ($M)", TGroup::kCodeGeneration, TAvailability::kFromDelphi1},
    {"N", "Numeric coprocessor ($N)", TGroup::kCodeGeneration, TAvailability::kUpToDelphi1},
    {"O", "Optimization ($O)", TGroup::kCodeGeneration, TAvailability::kFromDelphi2},
    {"P", "Open parameters ($P)", TGroup::kSyntax, TAvailability::kAlways},
    {"Q", "Overflow checking ($Q)", TGroup::kRuntime, TAvailability::kAlways},
    {"R", "Range checking ($R)", TGroup::kRuntime, TAvailability::kAlways},
    {"S", "Stack-overflow checking ($S)", TGroup::kRuntime, TAvailability::kUpToDelphi1},
    {"T", "Typed @ operator ($T)", TGroup::kSyntax, TAvailability::kAlways},
    {"U", "Pentium-safe FDIV ($U)", TGroup::kCodeGeneration, TAvailability::kFromDelphi1},
    {"V", "Strict var-strings ($V)", TGroup::kSyntax, TAvailability::kAlways},
    {"W", "Stack frames ($W)", TGroup::kCodeGeneration, TAvailability::kAlways},
    {"X", "Extended syntax ($X)", TGroup::kSyntax, TAvailability::kAlways},
    {"Y", "Reference info ($Y)", TGroup::kDebugging, TAvailability::kAlways},
    {"YD", "Definitions only ($YD)", TGroup::kDebugging, TAvailability::kFromDelphi4},
    {"Z", "Word sized enumeration ($Z)", TGroup::kCodeGeneration, TAvailability::kFromDelphi1},
}};

bool Available(TAvailability a, int target) {
  // Targets compare as an unsigned byte, as the stored value is one.
  const unsigned t = static_cast<unsigned>(target) & 0xFFu;
  switch (a) {
    case TAvailability::kAlways:
      return true;
    case TAvailability::kFromDelphi4:
      return t > 3;
    case TAvailability::kPascalOnly:
      return t == 0;
    case TAvailability::kUpToDelphi1:
      return t < 2;
    case TAvailability::kFromDelphi2:
      return t >= 2;
    case TAvailability::kFromDelphi1:
      return t >= 1;
  }
  // Reached only by a value outside the enumeration; such a switch stays enabled.
  return true;
}

// The row of a stored letter entry ("A+", "b-", "YD", "YD+"), -1 for any other
// entry.
int LetterRow(const std::string& entry) {
  // The sign is required here, so a bare "A" is no letter entry and yields -1.
  static const QRegularExpression letter("^([A-Za-z])[+-]$");
  static const QRegularExpression yd("^[Yy][Dd][+-]?$");
  const QString text = QString::fromStdString(entry);
  if (yd.match(text).hasMatch()) return 25;
  const auto m = letter.match(text);
  if (!m.hasMatch()) return -1;
  const char c = static_cast<char>(m.captured(1).toUpper().at(0).toLatin1());
  // "b-" gives 'B' - 'A' = 1. Z would come to 25 by that sum, but YD holds that row.
  return c <= 'Y' ? c - 'A' : 26;  // Z follows YD
}

}  // namespace

TCompilerSwitchFrame::TCompilerSwitchFrame(QWidget* parent) : QWidget(parent) {
  // Code generation is the tallest group: it fills the left column.
  struct TPlace {
    TGroup group;
    const char* title;
    int row, column, rows;
  };
  const TPlace places[] = {{TGroup::kCodeGeneration, "Code generation", 0, 0, 3},
                           {TGroup::kDebugging, "Debugging", 0, 1, 1},
                           {TGroup::kSyntax, "Syntax options", 1, 1, 1},
                           {TGroup::kRuntime, "Runtime errors", 2, 1, 1}};
  // Each group used in the switch table needs a place above; for a missing one, operator[] would
  // yield a null layout and the addWidget below would crash.
  std::map<TGroup, QVBoxLayout*> boxes_of;
  auto* grid = new QGridLayout(this);
  for (const TPlace& p : places) {
    auto* box = new QGroupBox(p.title, this);
    boxes_of[p.group] = new QVBoxLayout(box);
    grid->addWidget(box, p.row, p.column, p.rows, 1);
  }
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    auto* check =
        new QCheckBox(QString::fromLatin1(kSwitches[i].caption.data(), static_cast<int>(kSwitches[i].caption.size())));
    check->setObjectName(QStringLiteral("chk%1").arg(
        QString::fromLatin1(kSwitches[i].name.data(), static_cast<int>(kSwitches[i].name.size()))));
    boxes_of[kSwitches[i].group]->addWidget(check);
    // The clicked signal, unlike toggled, isn't sent by setChecked, so loading a list emits no
    // OnChange.
    connect(check, &QCheckBox::clicked, this, [this, check] { emit OnChange(check); });
    boxes_[i] = check;
  }
  // The stretch goes in after the last box, so spare height gathers at the bottom of a group
  // instead of spreading the boxes apart.
  for (auto& [group, layout] : boxes_of) layout->addStretch();
}

// The name must match the table exactly, capitals included; any other gives null.
QCheckBox* TCompilerSwitchFrame::Box(std::string_view name) const {
  for (std::size_t i = 0; i < kSwitches.size(); ++i)
    if (kSwitches[i].name == name) return boxes_[i];
  return nullptr;
}

void TCompilerSwitchFrame::EnableForTarget(int target) {
  for (std::size_t i = 0; i < kSwitches.size(); ++i)
    boxes_[i]->setEnabled(Available(kSwitches[i].availability, target));
}

// A switch missing from the list is unticked, just like one stored with a minus, so no state of an
// earlier load remains.
void TCompilerSwitchFrame::LoadFromSwitches(const foundation::TAutoStringList& switches) {
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const std::string name(kSwitches[i].name);
    // $YD has no state sign: its entry is there or not.
    const std::string on = name == "YD" ? name : name + "+";
    boxes_[i]->setChecked(switches.IndexOf(on) >= 0);
  }
}

void TCompilerSwitchFrame::SaveToSwitches(foundation::TAutoStringList& switches) const {
  // Each other entry stays behind the letter entry it followed, so a list
  // saved without changes comes out as it went in.
  std::vector<std::vector<std::string>> after(kSwitchCount + 1);  // after[0]: before every letter
  // Slot 0 means no letter seen yet, hence row + 1 below. From "x", "A+", "y", "B-", "x" lands in
  // after[0] and "y" in after[1], and they are written before A and between A and B.
  int anchor = 0;
  for (const std::string& entry : switches) {
    const int row = LetterRow(entry);
    if (row >= 0)
      anchor = row + 1;
    else
      after[static_cast<std::size_t>(anchor)].push_back(entry);
  }
  // Clearing must wait until the other entries are copied out. Letter entries aren't copied: they
  // are written anew from the boxes, so duplicates shrink to one and absent letters are added.
  switches.Clear();
  for (const std::string& entry : after[0]) switches.Add(entry);
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const std::string name(kSwitches[i].name);
    const bool on = boxes_[i]->isChecked();
    if (name != "YD")
      switches.Add(name + (on ? "+" : "-"));
    else if (on)
      switches.Add(name);
    // Runs even when YD is off and wrote nothing itself, so the entries that followed it are kept.
    for (const std::string& entry : after[i + 1]) switches.Add(entry);
  }
}

}  // namespace gui
