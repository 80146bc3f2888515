#pragma once
// The "Format" page of the properties dialogs: text, HTML or XML, one file
// per report, frames, the header masks and tree colours, the HTML style
// sheets and include files, the class tags and the compiled-help options.
// The project and the multi-project dialog carry the same page, each over
// its own record (both have these fields under the same names); disabled
// controls keep their values and are stored like the others.

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gui {

class TColorButton;
class TRadioGroup;

class TReportFormatPage : public QWidget {
  Q_OBJECT
 public:
  // multi: the multi-project dialog's page, which differs only in one file type.
  explicit TReportFormatPage(bool multi, QWidget* parent = nullptr);

  // R is options::TProjectOptions or options::TMultiProjectOptions.
  template <class R>
  void LoadControls(const R& o);
  template <class R>
  void SaveControls(R& o) const;
  void UpdateControls();

  void chkCreateChmProjectFilesClick();
  void CmdColorClick(TColorButton* button);

  TRadioGroup* gbReportFormat;
  QCheckBox *chkUseSubFolders, *chkMultipleReportFiles, *chkReportTimeStamp, *chkUseFrames, *chkUseFrameBorder,
      *chkSectionsInTree, *chkShowSectionIndex, *chkShowReportTime, *chkCreateChmProjectFiles, *chkCompileChmProject;
  QLineEdit *txtReportHeaderMask, *txtReportHeaderNoHitsMask, *txtSectionHeaderMask, *txtSectionHeaderNoHitsMask;
  TColorButton *CmdPlusColor, *CmdMinusColor, *CmdNeutralColor, *CmdHiLiColor;
  QWidget* gbHtmlFiles;
  static constexpr int kPathCount = 6;
  std::array<QLabel*, kPathCount> path_labels{};
  std::array<QLineEdit*, kPathCount> path_edits{};  // style sheet, header, footer, then the three index-frame files
  std::array<QPushButton*, kPathCount> path_buttons{};
  static constexpr int kClassTagCount = 13;
  std::array<QCheckBox*, kClassTagCount> class_tags{};

 signals:
  void Changed();

 private:
  void ChoosePath(int index);
  bool multi_;
};

}  // namespace gui
