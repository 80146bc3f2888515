// A private home for one test: HOME and the XDG folders point into a
// temporary folder, so CVX.INI, logs and projects never touch the real home.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "foundation/app_folders.h"

class ShellTestEnv {
 public:
  ShellTestEnv() {
    const QString root = dir_.path();
    for (const char* sub : {"home", "data", "docs", "config"}) QDir(root).mkpath(sub);
    qputenv("HOME", (root + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (root + "/docs").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    foundation::ClearAppFolders();
  }
  ~ShellTestEnv() { foundation::ClearAppFolders(); }

  QString Root() const { return dir_.path(); }
  QString DataFolder() const { return dir_.path() + "/data/Velmora/Corvexa"; }
  QString IniFile() const { return DataFolder() + "/CVX.INI"; }

  // CVX.INI with these lines (a "[Common]" header is not added).
  void WriteIni(const QString& text) const {
    QDir().mkpath(DataFolder());
    WriteFile(IniFile(), text);
  }
  // A project file in the temporary folder; returns its path.
  QString WriteProject(const QString& name, const QString& text = "[General]\nDescription=test\n") const {
    const QString path = dir_.path() + "/" + name;
    WriteFile(path, text);
    return path;
  }
  static void WriteFile(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
  }
  static QString ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

 private:
  QTemporaryDir dir_;
};
