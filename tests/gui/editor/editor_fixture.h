// Helpers of the editor tests: source files in a temporary folder, and an
// editor view with its document on one of them.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/editor/source_editor.h"

namespace editor_testing {

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(text);
  return path;
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A view and its document, without tabs.
struct TLoneEditor {
  explicit TLoneEditor(const QString& file, gui::TBackupThread* backup = nullptr)
      : document(std::make_unique<gui::TCvxEditorDocument>(nullptr, backup)),
        view(std::make_unique<gui::TCvxEditorView>(nullptr, document.get(), nullptr)) {
    view->resize(600, 400);
    if (!file.isEmpty()) document->LoadFile(file);
  }
  std::unique_ptr<gui::TCvxEditorDocument> document;
  std::unique_ptr<gui::TCvxEditorView> view;
};

// The marks as one digit per line: "0120".
inline QString MarksText(const gui::TCvxEditorDocument& document) {
  QString text;
  for (int mark : document.GetLineMarks()) text += QString::number(mark);
  return text;
}

}  // namespace editor_testing
