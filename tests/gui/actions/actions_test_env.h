// A private home (see ShellTestEnv) plus a copy of the fixture program and a
// project file for it, whose reports go into the temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "tests/gui/shell/shell_test_env.h"

class ActionsTestEnv : public ShellTestEnv {
 public:
  ActionsTestEnv() {
    const QString source = QStringLiteral(CVX_TEST_DATA_DIR "/gui_actions");
    QDir().mkpath(ProgramFolder());
    for (const QString& name : QDir(source).entryList({"*.dpr", "*.pas"}, QDir::Files))
      QFile::copy(source + "/" + name, ProgramFolder() + "/" + name);
  }
  QString ProgramFolder() const { return Root() + "/program"; }
  QString ReportFolder() const { return Root() + "/reports"; }
  // CVX.INI's [Common] section with these extra lines.
  void WriteCommon(const QString& lines = {}) const {
    WriteIni("[Common]\nShowWizard=0\nInformNewVersions=0\nLoadProject=0\nShowStartPage=0\n" + lines);
  }
  // App.cvp for the fixture program, text reports (format 0) unless told.
  QString WriteAppProject(const QString& extra = {}, int format = 0) const {
    return WriteProject("App.cvp", QStringLiteral("[Project]\nPath=%1/App.dpr\n[General]\nReportDir=%2\nReportFormat=%3\n%4")
                                       .arg(ProgramFolder(), ReportFolder())
                                       .arg(format)
                                       .arg(extra));
  }
};
