#pragma once
// Moves through the model from the source editor: from an element to its
// declaration, its body and each of its references in turn, and to a class,
// interface, subprogram or used unit picked from a list. One navigator per
// analysis: it holds the current element with the index of its current
// reference (-2 body, -1 declaration, 0.. references) and one references
// menu per element, all of which die with it before the model does.
// Every jump goes through the jump callback with a target and a start.

#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "source/code_location.h"

class QWidget;
namespace model {
class TAbsElement;
class TAllSourceObjects;
}  // namespace model
namespace source {
class TSourceModuleList;
}

namespace gui {

class TSourcePopupMenu;
struct TEditorDialogs;

using TJumpCallback = std::function<void(source::TCodeLocation target, source::TCodeLocation from, bool map_line)>;

class TSourceNavigator {
 public:
  // objects and modules belong to the analysis and outlive the navigator.
  // images: the identifier image list of the menus, may be nullptr.
  TSourceNavigator(model::TAllSourceObjects& objects, const source::TSourceModuleList& modules, TJumpCallback jump,
                   const TEditorDialogs& dialogs, QWidget* dialog_parent, const QVector<QPixmap>* images = nullptr);
  ~TSourceNavigator();

  bool HasNextReference() const;
  bool HasPreviousReference() const;
  void JumpTo(model::TAbsElement* element, int index, source::TCodeLocation from);
  void NextReference(source::TCodeLocation from);
  void PreviousReference(source::TCodeLocation from);
  void SelectClass(source::TCodeLocation from);
  void SelectInterface(source::TCodeLocation from);
  void SelectSubprogram(const std::string& file_name, int module_index, source::TCodeLocation from);
  void SelectUsedUnit(const std::string& file_name, source::TCodeLocation from);
  // Makes the element current and pops its menu up at a screen point.
  void ShowReferencesMenu(model::TAbsElement* element, QPoint global, source::TCodeLocation from);
  // The element's cached menu, built on first request.
  TSourcePopupMenu& MenuOf(model::TAbsElement* element);

  model::TAbsElement* CurrentElement() const { return current_; }
  int CurrentIndex() const { return current_index_; }
  source::TCodeLocation From() const { return from_; }

 private:
  void MenuItemClick(int index);
  int ReferenceCount() const;
  void PickAndJump(const QStringList& entries, const std::vector<source::TCodeLocation>& targets,
                   const char* label, const char* caption, const char* empty, source::TCodeLocation from);

  model::TAllSourceObjects& objects_;
  const source::TSourceModuleList& modules_;
  TJumpCallback jump_;
  const TEditorDialogs& dialogs_;
  QWidget* dialog_parent_;
  const QVector<QPixmap>* images_;
  source::TCodeLocation from_;
  model::TAbsElement* current_ = nullptr;
  int current_index_ = -1;
  std::unordered_map<const model::TAbsElement*, std::unique_ptr<TSourcePopupMenu>> menu_cache_;
};

}  // namespace gui
