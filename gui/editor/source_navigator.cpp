/*
 * Turns a choice among the model's elements into a call of the jump callback. JumpTo, used by the
 * stepping methods and by menu clicks, works out a target from an element and an index, then
 * records both as the current position. PickAndJump, used by the four Select methods, jumps to a
 * location picked from a list and leaves that position alone. Stepping and menu clicks start from
 * the recorded element, so they jump nowhere until JumpTo or ShowReferencesMenu has set one.
 */
#include "gui/editor/source_navigator.h"

#include <QStringList>

#include "gui/editor/references_menu.h"
#include "gui/editor/source_editor_dialogs.h"
#include "model/element.h"
#include "model/source_objects.h"
#include "model/subprograms.h"

namespace gui {

TSourceNavigator::TSourceNavigator(model::TAllSourceObjects& objects, const source::TSourceModuleList& modules,
                                   TJumpCallback jump, const TEditorDialogs& dialogs, QWidget* dialog_parent,
                                   const QVector<QPixmap>* images)
    : objects_(objects),
      modules_(modules),
      jump_(std::move(jump)),
      dialogs_(dialogs),
      dialog_parent_(dialog_parent),
      images_(images) {
  // SelectClass and SelectInterface read their lists without preparing them, so this has to come
  // first.
  objects_.PrepareTypeLists();
}

// Defined here because destroying the cached menus needs the full TSourcePopupMenu type, which the
// header only declares.
TSourceNavigator::~TSourceNavigator() = default;

int TSourceNavigator::ReferenceCount() const { return current_ ? current_->GetReferenceCount() : 0; }

// With 3 references this holds from the body (-2) up to index 1 and fails at 2, the last one.
bool TSourceNavigator::HasNextReference() const { return current_ && current_index_ < ReferenceCount() - 1; }

bool TSourceNavigator::HasPreviousReference() const { return current_ && current_index_ >= 0; }

// An index that is neither the body nor an existing reference falls back to the declaration, which
// is how -1 works. The body of an element that is no subprogram gets line -1. The current element
// and index change only after the callback returns, so during the jump they still hold what was
// there before.
void TSourceNavigator::JumpTo(model::TAbsElement* element, int index, source::TCodeLocation from) {
  if (!element) return;
  from_ = from;
  source::TCodeLocation target = element->GetLocation();
  if (index == kImplementationIndex) {
    const auto* subprog = model::AsSubprog(element);
    target = source::MakeLocation(element->GetLocation().Module, subprog ? subprog->GetImplementationLine() : -1);
  } else if (index >= 0 && index < element->GetReferenceCount()) {
    target = element->GetReferences()->GetReference(index).Location;
  }
  jump_(target, from_, true);
  current_ = element;
  current_index_ = index;
}

void TSourceNavigator::NextReference(source::TCodeLocation from) {
  if (!current_) return;
  // The index moves even past the end, as the command stays a no-op there.
  ++current_index_;
  if (current_index_ <= ReferenceCount() - 1) JumpTo(current_, current_index_, from);
}

void TSourceNavigator::PreviousReference(source::TCodeLocation from) {
  if (!current_) return;
  --current_index_;
  // Stepping back ends at the declaration (-1); the body is never a target here.
  if (current_index_ >= -1) JumpTo(current_, current_index_, from);
}

TSourcePopupMenu& TSourceNavigator::MenuOf(model::TAbsElement* element) {
  auto& menu = menu_cache_[element];
  if (!menu) {
    // The click handler passes on only an index, which is applied to current_ and not to the
    // element the menu was built for. Whoever pops the menu up must therefore make its element
    // current first.
    menu = std::make_unique<TSourcePopupMenu>([this](int index) { MenuItemClick(index); }, dialogs_, images_);
    menu->Build(*element, modules_);
  }
  return *menu;
}

void TSourceNavigator::ShowReferencesMenu(model::TAbsElement* element, QPoint global, source::TCodeLocation from) {
  if (!element || !element->IsDeclaredInProject()) return;
  TSourcePopupMenu& menu = MenuOf(element);
  current_ = element;
  from_ = from;
  menu.popup(global);
}

// The jump starts from the location stored when the menu was shown, as the click brings only an
// index.
void TSourceNavigator::MenuItemClick(int index) {
  current_index_ = index;
  JumpTo(current_, current_index_, from_);
}

// entries and targets must run in parallel, since the chosen row indexes both. label needs a %1
// for the count: 12 classes give "Select a class (12):".
void TSourceNavigator::PickAndJump(const QStringList& entries, const std::vector<source::TCodeLocation>& targets,
                                   const char* label, const char* caption, const char* empty,
                                   source::TCodeLocation from) {
  if (entries.isEmpty()) {
    dialogs_.Ask(dialog_parent_, "Message", empty, QMessageBox::NoIcon, QMessageBox::Ok);
    return;
  }
  int index = 0;
  const QString text = QString(label).arg("(" + QString::number(entries.size()) + ")");
  // The range is checked again because Choose is replaceable and may return any index.
  if (dialogs_.Choose(dialog_parent_, caption, text, entries, index) && index >= 0 && index < entries.size())
    jump_(targets[static_cast<std::size_t>(index)], from, true);
}

namespace {
// Fills both lists in one pass, which keeps row and target in step; to_target turns the list's
// value into a location.
template <typename T, typename ToTarget>
void Split(const model::TNamedList<T>& list, QStringList& entries, std::vector<source::TCodeLocation>& targets,
           ToTarget to_target) {
  for (const auto& [name, value] : list) {
    entries.append(QString::fromStdString(name));
    targets.push_back(to_target(value));
  }
}
}  // namespace

void TSourceNavigator::SelectClass(source::TCodeLocation from) {
  QStringList entries;
  std::vector<source::TCodeLocation> targets;
  Split(objects_.GetClassList(), entries, targets, [](model::TAbsElement* e) { return e->GetLocation(); });
  PickAndJump(entries, targets, "Select a class %1:", "Classes", "There are no reported classes", from);
}

void TSourceNavigator::SelectInterface(source::TCodeLocation from) {
  QStringList entries;
  std::vector<source::TCodeLocation> targets;
  Split(objects_.GetInterfaceList(), entries, targets, [](model::TAbsElement* e) { return e->GetLocation(); });
  PickAndJump(entries, targets, "Select an interface %1:", "Interface", "There are no reported interfaces", from);
}

void TSourceNavigator::SelectSubprogram(const std::string& file_name, int module_index, source::TCodeLocation from) {
  model::TSourceCodeRefs* refs = objects_.FindRefs(modules_, file_name);
  // A file without refs ends silently; the "no reported" message appears only when refs exist but
  // the list is empty.
  if (!refs) return;
  QStringList entries;
  std::vector<source::TCodeLocation> targets;
  // The list's values are bare line numbers, so the caller's module_index completes each location.
  Split(refs->GetSubprogramList(), entries, targets,
        [module_index](int line) { return source::MakeLocation(module_index, line); });
  PickAndJump(entries, targets, "Select a subprogram %1:", "Subprograms", "There are no reported subprograms", from);
}

void TSourceNavigator::SelectUsedUnit(const std::string& file_name, source::TCodeLocation from) {
  model::TSourceCodeRefs* refs = objects_.FindRefs(modules_, file_name);
  if (!refs) return;
  QStringList entries;
  std::vector<source::TCodeLocation> targets;
  // Here the value is the module itself, and the jump goes to its first line, 0.
  Split(refs->GetUsedUnitList(), entries, targets, [](int module) { return source::MakeLocation(module, 0); });
  PickAndJump(entries, targets, "Select a unit %1:", "Units", "There are no reported used units", from);
}

}  // namespace gui
