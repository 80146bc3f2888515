#pragma once
// The small modal dialogs that edit the ";"-separated list options of a
// project: TSelectDialog (an ordered list), TSelectCheckDialog (the same with
// a check mark per entry, written as "<+>" behind it: the folder with all its
// subfolders), TSelectFilesDialog (a sorted list of files) and
// TListboxDialog (pick one entry). Each Select... function builds its
// dialog, shows it once and frees it; only the returned text survives.
// Entries are compared without regard to letter case, as Delphi's lists do.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gui {

// The row whose text equals text without regard to letter case, -1 when
// there is none.
int FindEntry(const QListWidget& list, const QString& text);

// The list with its edit line and Add, Replace, Delete, Up, Down and the
// optional folder browser, shared by the list editors. With check marks a
// row's check box is its flag; add_checked says what Add gives a new row.
class TListEditPanel : public QWidget {
  Q_OBJECT
 public:
  TListEditPanel(bool with_checks, bool add_checked, QWidget* parent = nullptr);

  // Appends a row (no membership test).
  void AppendEntry(const QString& text, bool checked);
  int Count() const;
  QString EntryText(int row) const;
  bool EntryChecked(int row) const;
  void Clear();
  void SelectRow(int row);
  void ShowBrowse(bool show);
  // The folder in which the browser starts.
  const QString& LastFolder() const { return last_folder_; }
  void SetLastFolder(const QString& folder) { last_folder_ = folder; }

  QListWidget* List() const { return list_; }
  QLineEdit* Element() const { return element_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* ReplaceButton() const { return replace_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* BrowseButton() const { return browse_; }

  void UpdateButtons();
  void CmdAddClick();
  void CmdReplaceClick();
  void CmdDeleteClick();
  void CmdUpClick();
  void CmdDownClick();
  void CmdBrowseClick();
  void lbItemsClick();

 private:
  bool with_checks_;
  bool add_checked_;
  QString last_folder_;
  QListWidget* list_;
  QLineEdit* element_;
  QPushButton *add_, *replace_, *delete_, *up_, *down_, *browse_;
};

// The frame both list dialogs share: header, editor, optional hint and the
// OK, Cancel and Help buttons.
class TListDialogBase : public QDialog {
  Q_OBJECT
 public:
  TListEditPanel* Editor() const { return editor_; }
  QLabel* Header() const { return header_; }
  QLabel* Hint() const { return hint_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  TListDialogBase(bool with_checks, int width, const QString& header, const QString& caption, bool show_browse,
                  bool wide, int help_context, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  TListEditPanel* editor_;
  QLabel* header_;
  QLabel* hint_;
  QPushButton* ok_;
};

class TSelectDialog : public TListDialogBase {
  Q_OBJECT
 public:
  TSelectDialog(const QString& items, const QString& header, const QString& caption, bool show_browse, bool wide,
                int help_context, QWidget* parent = nullptr);
  QString GetItemsText() const;
};

class TSelectCheckDialog : public TListDialogBase {
  Q_OBJECT
 public:
  TSelectCheckDialog(const QString& items, const QString& header, const QString& caption, const QString& hint,
                     bool show_browse, bool wide, int help_context, QWidget* parent = nullptr);
  QString GetItemsText() const;
};

// A sorted list of files filled from a multi-select file picker.
class TSelectFilesDialog : public QDialog {
  Q_OBJECT
 public:
  TSelectFilesDialog(const QString& files, const QString& header, const QString& caption, const QString& filter,
                     const QString& initial_folder, bool stay_on_top, int help_context, bool names_only,
                     QWidget* parent = nullptr);
  QString GetFilesText() const;
  QListWidget* Files() const { return files_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* RemoveAllButton() const { return remove_all_; }

  void CmdAddClick();
  void CmdRemoveClick();
  void CmdRemoveAllClick();
  void UpdateButtons();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddSorted(const QString& file);

  QString filter_;
  QString initial_folder_;
  QString last_folder_;
  bool names_only_;
  QListWidget* files_;
  QPushButton *remove_, *remove_all_;
};

// Shows entries with attached values and gives the value of the chosen one.
class TListboxDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TListboxDialog(QWidget* parent = nullptr);
  // The label text; its "%s" becomes " (<number of entries>)".
  QString LabelFormat;
  void AddEntry(const QString& text, const QVariant& object);
  // The value of the selected entry; invalid when none is selected.
  QVariant SelectedObject() const;
  QLabel* Label() const { return label_; }
  QListWidget* Items() const { return items_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* label_;
  QListWidget* items_;
};

// Each returns true and replaces the text when the dialog ends with OK, and
// leaves it as it was otherwise.
bool SelectItems(QString& items, const QString& header, const QString& caption, bool show_browse, bool wide,
                 int help_context);
bool SelectCheckedItems(QString& items, const QString& header, const QString& caption, const QString& hint,
                        bool show_browse, bool wide, int help_context);
bool SelectFilesDialog(QString& files, const QString& header, const QString& caption, const QString& filter,
                       const QString& initial_folder, bool stay_on_top, int help_context, bool names_only);

// The marker of a checked entry: the folder with all its subfolders.
inline constexpr char kSubfolderMarker[] = "<+>";

}  // namespace gui
