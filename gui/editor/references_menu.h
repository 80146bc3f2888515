#pragma once
// The menu of one element's places: its declaration, its body and its first
// twenty references, each captioned "Name File (line) kind", and "More.."
// listing all of them when there are more. Built once per element by the
// source navigator, which keeps it until the model it describes is gone.
// Each action's data is the reference index it stands for: -1 declaration,
// -2 implementation, 0.. a reference, kMoreTag the "More.." entry.

#include <QMenu>
#include <QPixmap>
#include <QVector>
#include <QStringList>
#include <functional>
#include <vector>

#include "source/code_location.h"
#include "source/code_reference.h"

namespace model {
class TAbsElement;
}
namespace source {
class TSourceModuleList;
}

namespace gui {

struct TEditorDialogs;

inline constexpr int kMoreTag = 2147483647;
inline constexpr int kMaxMenuReferences = 20;
inline constexpr int kDeclarationIndex = -1;
inline constexpr int kImplementationIndex = -2;

class TSourcePopupMenu : public QMenu {
  Q_OBJECT
 public:
  // click gets the reference index of a chosen entry; images, the
  // identifier image list, may be nullptr (no pictures).
  TSourcePopupMenu(std::function<void(int index)> click, const TEditorDialogs& dialogs,
                   const QVector<QPixmap>* images = nullptr);
  void Build(const model::TAbsElement& element, const source::TSourceModuleList& modules);
  const QString& ElementName() const { return element_name_; }
  // The "More.." list: captions, and the reference index of each.
  const QStringList& MoreCaptions() const { return more_captions_; }
  const std::vector<int>& MoreIndexes() const { return more_indexes_; }
  // Runs the entry with that caption as a click would; false when none.
  bool Choose(const QString& caption);
  // The kind text of a reference ("read", "set", "var" ...).
  static QString KindText(const source::TCodeReference& reference);
  // The image of the declaration entry in the identifier image list; -1 none.
  static int DeclarationImage(const model::TAbsElement& element);

 private:
  QString Caption(const QString& kind, source::TCodeLocation location) const;
  void AddItem(const QString& kind, source::TCodeLocation location, int tag, const model::TAbsElement* element);
  void ItemClick(QAction* action);
  bool SelectFromList(int& index) const;

  std::function<void(int)> click_;
  const TEditorDialogs& dialogs_;
  const QVector<QPixmap>* images_;
  const source::TSourceModuleList* modules_ = nullptr;
  QString element_name_;
  QString last_caption_;
  QStringList more_captions_;
  std::vector<int> more_indexes_;
};

}  // namespace gui
