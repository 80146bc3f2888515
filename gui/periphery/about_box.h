#pragma once
// The About box: program name, version, build date and copyright, with the
// maker's web site and support mail as links. Shown modally.

#include <QDialog>

class QLabel;

namespace gui {

class TAppAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAppAboutBox(const QString& copyright, const QString& version, const QString& app_name,
               const QString& build_date, QWidget* parent = nullptr);
};

void ShowAboutBox(const QString& copyright, const QString& build_date, const QString& app_name,
                  const QString& version, QWidget* parent = nullptr);

}  // namespace gui
