// A small Delphi project in a temporary folder, parsed by the real analysis
// with browsing information on, for the navigator, menu and tab tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/code_handler.h"
#include "gui/editor/editor_tabs.h"
#include "model/source_objects.h"
#include "options/project_options.h"

namespace editor_testing {

// No test reads the registry stand-in of the user running it.
inline const bool kRegistryIsolated = [] {
  return setenv("CVX_REGISTRY", "/nonexistent/cvx_editor_test_registry.ini", 1) == 0;
}();

class TAnalysedProject {
 public:
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  QString Write(const QString& name, const QByteArray& text) const {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
  }
  // Parses the project of that main file; false with the error on failure.
  bool Analyse(const QString& main_name, QString* error = nullptr) {
    handler_ = std::make_unique<analysis::TCodeHandler>(false, true, [](const std::string&, const std::string&) {},
                                                        [](int, int) {}, nullptr);
    handler_->SourceObjects = std::make_shared<model::TAllSourceObjects>(true);
    options::TParserOptions po;
    po.Compiler = static_cast<options::TCompilerTarget>(87);
    po.Path = Path(main_name).toStdString();
    po.AppendDelphiLibPath = false;
    po.AppendDelphiBrowsingPath = false;
    po.IdExcludeDirs = "";
    std::string config;
    main_file_ = Path(main_name);
    try {
      handler_->Setup("", config, "CVXOFF", true, true, po);
      handler_->ParseProject();
    } catch (const std::exception& e) {
      if (error) *error = QString::fromStdString(e.what()) + " " + QString::fromStdString(handler_->ErrorText);
      return false;
    }
    return true;
  }
  gui::TEditorAnalysis Analysis() const {
    gui::TEditorAnalysis a;
    a.Objects = handler_->SourceObjects;
    a.Modules = handler_->Globals().SourceModules.get();
    a.MainFile = main_file_;
    a.Parsed = true;
    return a;
  }
  const source::TSourceModuleList& Modules() const { return *handler_->Globals().SourceModules; }
  model::TAllSourceObjects& Objects() const { return *handler_->SourceObjects; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<analysis::TCodeHandler> handler_;
  QString main_file_;
};

// 1-based number of the first line of text that contains needle; 0 when none.
inline int LineOf(const QByteArray& text, const QByteArray& needle) {
  const QList<QByteArray> lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].contains(needle)) return i + 1;
  return 0;
}

}  // namespace editor_testing
