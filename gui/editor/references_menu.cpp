/*
 * Fills a popup menu with the places where an element is declared, implemented and used, and
 * reports the chosen one through click_. Build makes the entries by way of Caption and AddItem;
 * each carries a tag, either the index of a reference or a constant for the declaration, the
 * implementation or the longer list. ItemClick hands the tag to click_, going through the
 * selection dialog first when the "More.." entry was picked.
 */
#include "gui/editor/references_menu.h"

#include <QFileInfo>

#include "gui/editor/source_editor_dialogs.h"
#include "model/element.h"
#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace gui {
namespace {
using model::TElementClass;
using source::TCodeReferenceKind;

// Display name: the declared spelling, generic parameters in angle brackets.
QString ElementDisplayName(const model::TAbsElement& element) {
  std::string name = element.GetName();
  if (const auto* base = model::AsBase(&element)) {
    const std::string params = base->GetGenericParamsText();
    // Without a '<' the find gives npos and substr keeps the whole name; otherwise the text from
    // '<' on is replaced, so "TList<T>" with the parameter text "K" shows as "TList<K>".
    if (!params.empty()) name = name.substr(0, name.find('<')) + "<" + params + ">";
  }
  return QString::fromStdString(name);
}
}  // namespace

TSourcePopupMenu::TSourcePopupMenu(std::function<void(int)> click, const TEditorDialogs& dialogs,
                                   const QVector<QPixmap>* images)
    : QMenu(nullptr), click_(std::move(click)), dialogs_(dialogs), images_(images) {}

QString TSourcePopupMenu::KindText(const source::TCodeReference& reference) {
  // The first kind that holds names the use; a free is also a read, and so on.
  static const std::pair<TCodeReferenceKind, const char*> kKinds[] = {
      {TCodeReferenceKind::kFree, "fre"},          {TCodeReferenceKind::kCreate, "cre"},
      {TCodeReferenceKind::kValueArgument, "val"}, {TCodeReferenceKind::kVarArgument, "var"},
      {TCodeReferenceKind::kOutArgument, "out"},   {TCodeReferenceKind::kConstArgument, "con"},
      {TCodeReferenceKind::kUnknownParamArgument, "unk"}, {TCodeReferenceKind::kSet, "set"},
      {TCodeReferenceKind::kRead, "read"},
  };
  for (const auto& [kind, text] : kKinds)
    if (reference.Has(kind)) return text;
  return "???";
}

// The number is an index into images_; -1 stands for no icon, which AddItem checks along with the
// size of the list.
int TSourcePopupMenu::DeclarationImage(const model::TAbsElement& element) {
  switch (element.GetClass()) {
    case TElementClass::kProperty:
    case TElementClass::kPropertyInstance: return 10;
    case TElementClass::kConstant:
      return element.HasFlag(model::TElementFlag::kTypedConst) ? 12 : 2;
    case TElementClass::kField:
    case TElementClass::kFieldInstance: return 5;
    case TElementClass::kVariable:
    case TElementClass::kParameter: return 13;
    case TElementClass::kDestructor: return 4;
    case TElementClass::kConstructor: return 3;
    case TElementClass::kFunction:
    case TElementClass::kStrucFunction:
    case TElementClass::kOperator: return 6;
    case TElementClass::kProcedure:
    case TElementClass::kStrucProcedure: return 9;
    case TElementClass::kType: {
      const auto* type = model::AsType(&element);
      if (type->IsInterfaceKind() || type->IsDispinterfaceKind()) return 7;
      if (type->IsClassKind() || type->GetTypeKind() == model::Code(model::TPasTypeKind::kObject)) return 0;
      return 11;
    }
    case TElementClass::kModuleBlock: return 1;
    case TElementClass::kModule: return 8;
    default: return -1;
  }
}

QString TSourcePopupMenu::Caption(const QString& kind, source::TCodeLocation location) const {
  QString file;
  int line = 0;
  if (location.Module == source::kSystemModule) {
    file = "System";
  } else if (const source::TSourceModule* module = modules_->GetModule(location.Module)) {
    file = QFileInfo(QString::fromStdString(module->GetLineSourceName(location.Line))).fileName();
    if (file.endsWith(".pas", Qt::CaseInsensitive)) file.chop(4);
    line = module->GetRealLine(location.Line);
  }
  if (location.Module == source::kSystemModule)
    if (const source::TSourceModule* module = modules_->GetModule(location.Module))
      line = module->GetRealLine(location.Line);
  return QString("%1 %2 (%3) %4").arg(element_name_, file).arg(line).arg(kind);
}

void TSourcePopupMenu::AddItem(const QString& kind, source::TCodeLocation location, int tag,
                               const model::TAbsElement* element) {
  const QString caption = Caption(kind, location);
  // The same use twice on one line is one entry.
  if (caption.compare(last_caption_, Qt::CaseInsensitive) == 0) return;
  // Only the previous caption is kept, so repeats are dropped when they follow one another, and
  // two uses on one line with different kinds both stay.
  last_caption_ = caption;
  QAction* action = addAction(caption);
  action->setData(tag);
  if (element) {
    const int image = DeclarationImage(*element);
    action->setProperty("imageIndex", image);
    if (images_ && image >= 0 && image < images_->size()) action->setIcon(QIcon((*images_)[image]));
  }
  connect(action, &QAction::triggered, this, [this, action] { ItemClick(action); });
}

void TSourcePopupMenu::Build(const model::TAbsElement& element, const source::TSourceModuleList& modules) {
  // Both members have to be set before the first AddItem, because Caption reads them. Build clears
  // nothing, so a second call on the same menu would add to the first.
  modules_ = &modules;
  element_name_ = ElementDisplayName(element);
  AddItem("dec", element.GetLocation(), kDeclarationIndex, &element);
  if (const auto* subprog = model::AsSubprog(&element); subprog && subprog->IsImplemented())
    AddItem("impl", source::MakeLocation(element.GetLocation().Module, subprog->GetImplementationLine()),
            kImplementationIndex, nullptr);
  const source::TCodeReferenceList* refs = element.GetReferences();
  if (!refs || !model::AsBase(&element)) return;
  addSeparator();
  const int count = refs->GetCount();
  // The limit counts references, not entries, so repeats that AddItem drops use it up too.
  for (int i = 0; i < count && i < kMaxMenuReferences; ++i) {
    const source::TCodeReference& ref = refs->GetReference(i);
    AddItem(KindText(ref), ref.Location, i, nullptr);
  }
  if (count <= kMaxMenuReferences) return;
  QAction* more = addAction("More..");
  more->setData(kMoreTag);
  connect(more, &QAction::triggered, this, [this, more] { ItemClick(more); });
  // more_captions_ and more_indexes_ grow in step, the text shown and its tag. If reference 1
  // repeats the caption of reference 0, position 2 of the list holds tag 2, not 1, so a position
  // must not be used as a reference index.
  more_captions_.append(Caption("dec", element.GetLocation()));
  more_indexes_.push_back(kDeclarationIndex);
  QString last;  // the duplicate test starts afresh after the declaration
  for (int i = 0; i < count; ++i) {
    const source::TCodeReference& ref = refs->GetReference(i);
    const QString caption = Caption(KindText(ref), ref.Location);
    if (caption.compare(last, Qt::CaseInsensitive) == 0) continue;
    last = caption;
    more_captions_.append(caption);
    more_indexes_.push_back(i);
  }
}

void TSourcePopupMenu::ItemClick(QAction* action) {
  const int tag = action->data().toInt();
  if (tag != kMoreTag) {
    click_(tag);
    return;
  }
  int chosen = 0;
  if (SelectFromList(chosen)) click_(more_indexes_[static_cast<std::size_t>(chosen)]);
}

bool TSourcePopupMenu::SelectFromList(int& index) const {
  const QString caption = QString("References for %1 (%2)").arg(element_name_).arg(more_captions_.size());
  // The index is checked again after the dialog, since ItemClick reads more_indexes_ with it
  // unchecked; a value out of range counts as no choice.
  return dialogs_.Choose(parentWidget(), caption, "Select a reference:", more_captions_, index) && index >= 0 &&
         index < more_captions_.size();
}

bool TSourcePopupMenu::Choose(const QString& caption) {
  for (QAction* action : actions())
    if (action->text() == caption) {
      // Runs the same handler as a click by hand, so the caption "More.." opens the dialog from
      // here. True says that the entry was found, not that a reference was chosen.
      action->trigger();
      return true;
    }
  return false;
}

}  // namespace gui
