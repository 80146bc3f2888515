/*
 * Turns the signals of one QFileSystemWatcher into create, update and delete callbacks about a
 * single file. Both signal handlers refresh existed_, the last known state, and call Rewatch
 * before they call back; FolderEvent reports only when that state flips.
 */
#include "gui/editor/file_watcher.h"

#include <QFileInfo>

namespace gui {

TFileWatcher::TFileWatcher(QObject* owner, const QString& file_name, TCallback callback)
    : QObject(owner), file_name_(file_name), callback_(std::move(callback)), existed_(QFileInfo::exists(file_name)) {
  const QString folder = QFileInfo(file_name).absolutePath();
  if (QFileInfo::exists(folder)) watcher_.addPath(folder);
  Rewatch();
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TFileWatcher::FileEvent);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TFileWatcher::FolderEvent);
}

void TFileWatcher::Rewatch() {
  if (QFileInfo::exists(file_name_) && !watcher_.files().contains(file_name_)) watcher_.addPath(file_name_);
}

void TFileWatcher::FileEvent(const QString& path) {
  if (path != file_name_) return;
  const bool exists = QFileInfo::exists(file_name_);
  // Stored before the callback, so a folder signal arriving later for the same deletion finds no
  // change and stays silent.
  existed_ = exists;
  Rewatch();
  callback_(this, exists ? TFileChangeKind::kUpdate : TFileChangeKind::kDelete, file_name_, QString());
}

void TFileWatcher::FolderEvent(const QString&) {
  const bool exists = QFileInfo::exists(file_name_);
  if (exists == existed_) return;
  existed_ = exists;
  Rewatch();
  callback_(this, exists ? TFileChangeKind::kCreate : TFileChangeKind::kDelete, file_name_, QString());
}

}  // namespace gui
