#pragma once
// Path and file helpers. Paths from projects, INI files and command lines
// may use "\" or "/"; NormalizePath turns every "\" into "/". Drive-letter
// paths are kept as written (they are simply not found on Linux). No length
// limit applies anywhere.

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// "\" -> "/".
std::string NormalizePath(std::string_view path);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// The folder part with its trailing "/" ("" when none).
std::string ExtractFilePath(std::string_view path);
// The folder part without a trailing "/".
std::string ExtractFileDir(std::string_view path);
std::string ExtractFileName(std::string_view path);
// The extension with its dot ("" when none); a leading dot of a name is no extension.
std::string ExtractFileExt(std::string_view path);
// The name with its extension replaced (ext with its dot, or "").
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// The name without folder and extension.
std::string ExtractFileBaseName(std::string_view path);
// "/..." and Windows drive paths ("C:\...", "\\server") count as absolute.
bool IsAbsolutePath(std::string_view path);

// Folder + "/" + relative path, with "." and ".." resolved lexically. An
// absolute relative_path is taken as it is (then canonicalised).
std::string CombinePathCanonical(std::string_view folder, std::string_view relative_path);
// "." and ".." resolved lexically; "\" becomes "/"; a trailing "/" is kept.
std::string CanonicalizePath(std::string_view path);
// Every relative entry of a ";" list made absolute against base_folder,
// joined again with ";". Empty entries are dropped; entries that start with a
// "$(" variable are kept as they are.
std::string MakePathListAbsolute(std::string_view base_folder, std::string_view path_list);

bool FileExists(const std::string& path);       // a regular file (or link to one)
// Why path names no file to read, worded for a message with shown as its
// name: "Cannot find <shown>" when nothing is there, else what is there
// (a folder, a FIFO, a device) or the system's reason (a name too long);
// "" when it is a regular file.
std::string NoFileReason(const std::string& path, const std::string& shown);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// The backup name: the extension becomes "~" plus the old extension without
// its dot (".pas" -> ".~pas"; ".~" when the name has none).
std::string BackupFileName(std::string_view file_name);
// Renames the file to its backup name, deleting an old backup first; does
// nothing when the file does not exist.
void BackupFile(const std::string& file_name);

// Finds an existing file or folder whose path equals path apart from the
// letter case of A-Z, in any component; the exact spelling wins when it
// exists. Returns the path as it is on disk, nullopt when there is none.
// Folder listings are cached (thread-safe); ClearFileLookupCache() forgets
// them (call it when a run starts, so files created since are seen).
std::optional<std::string> FindFileCaseInsensitive(std::string_view path);
// The same when what it finds is a regular file (or a link to one), else
// nullopt; one status query when path exists as written.
std::optional<std::string> FindRegularFileCaseInsensitive(std::string_view path);
// FindRegularFileCaseInsensitive of one folder joined with many names in a
// row (a unit search tries every name in every folder): what depends on the
// folder alone is made once. REQUIRES: folder has "/" delimiters only and
// ends with one (IncludeTrailingPathDelimiter(CanonicalizePath(f)) gives
// such); each name is one part, without a delimiter.
class TFolderFileFinder {
 public:
  explicit TFolderFileFinder(std::string folder);
  std::optional<std::string> Find(std::string_view name) const;

 private:
  std::string folder_;
  bool listed_;  // its listing may answer for a name
};
void ClearFileLookupCache();

// The folder of the running program, with a trailing "/".
std::string GetProgramFolder();

// A path as a message shows it: a very long one by its ends.
std::string ShownPath(const std::string& path);

}  // namespace foundation
