#pragma once
// Tells an editor tab when another program changes its file. inotify loses
// a file that is replaced by a rename (as many editors save), so the path
// is added again whenever it exists but is no longer watched; the folder is
// watched too, so that a file deleted and made again is seen.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

namespace gui {

enum class TFileChangeKind : int { kCreate = 0, kDelete = 1, kRename = 2, kUpdate = 3 };

class TFileWatcher : public QObject {
  Q_OBJECT
 public:
  using TCallback = std::function<void(TFileWatcher* sender, TFileChangeKind kind, const QString& path1,
                                       const QString& path2)>;
  TFileWatcher(QObject* owner, const QString& file_name, TCallback callback);
  const QString& FileName() const { return file_name_; }

 private:
  void FileEvent(const QString& path);
  void FolderEvent(const QString& path);
  void Rewatch();

  QFileSystemWatcher watcher_;
  QString file_name_;
  TCallback callback_;
  bool existed_;
};

}  // namespace gui
