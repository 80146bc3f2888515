#include "foundation/path_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "foundation/string_utils.h"

namespace foundation {

namespace fs = std::filesystem;

std::string NormalizePath(std::string_view path) {
  std::string r(path);
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string r = NormalizePath(path);
  if (r.empty() || r.back() != '/') r += '/';
  return r;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  std::string r = NormalizePath(path);
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

namespace {
std::size_t LastDelimiter(std::string_view path) { return path.find_last_of("/\\"); }
}  // namespace

std::string ExtractFilePath(std::string_view path) {
  const std::size_t p = LastDelimiter(path);
  return p == std::string_view::npos ? std::string() : NormalizePath(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  const std::size_t p = LastDelimiter(path);
  if (p == std::string_view::npos) return std::string();
  if (p == 0) return "/";
  return NormalizePath(path.substr(0, p));
}

namespace {
// The name after the last delimiter, and its extension from the last dot
// on (none for a dot that opens the name): views, as the getters below are
// asked for every module, include and unit search.
std::string_view FileNameView(std::string_view path) {
  const std::size_t p = LastDelimiter(path);
  return p == std::string_view::npos ? path : path.substr(p + 1);
}
std::size_t ExtStart(std::string_view name) {
  const std::size_t p = name.rfind('.');
  return p == std::string_view::npos || p == 0 ? name.size() : p;
}
}  // namespace

std::string ExtractFileName(std::string_view path) { return std::string(FileNameView(path)); }

std::string ExtractFileExt(std::string_view path) {
  const std::string_view name = FileNameView(path);
  return std::string(name.substr(ExtStart(name)));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::string_view name = FileNameView(path);
  std::string r(path.substr(0, path.size() - (name.size() - ExtStart(name))));
  r.append(ext);
  return r;
}

std::string ExtractFileBaseName(std::string_view path) {
  const std::string_view name = FileNameView(path);
  return std::string(name.substr(0, ExtStart(name)));
}

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string CanonicalizePath(std::string_view path) {
  const std::string p = NormalizePath(path);
  if (p.empty()) return p;
  const bool absolute = p[0] == '/';
  const bool trailing = p.back() == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);  // a relative path may climb above its start
      }
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string r = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) r += '/';
    r += parts[i];
  }
  if (r.empty()) return absolute ? "/" : "./";
  if (trailing && r.back() != '/') r += '/';
  return r;
}

std::string CombinePathCanonical(std::string_view folder, std::string_view relative_path) {
  if (IsAbsolutePath(relative_path) || folder.empty()) return CanonicalizePath(relative_path);
  return CanonicalizePath(IncludeTrailingPathDelimiter(folder) + std::string(relative_path));
}

std::string MakePathListAbsolute(std::string_view base_folder, std::string_view path_list) {
  std::string r;
  for (const std::string& raw : SplitTheString(path_list, ';')) {
    const std::string entry = Trim(raw);
    if (entry.empty()) continue;
    const bool keep = IsAbsolutePath(entry) || entry.rfind("$(", 0) == 0;
    if (!r.empty()) r += ';';
    r += keep ? NormalizePath(entry) : CombinePathCanonical(base_folder, entry);
  }
  return r;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NoFileReason(const std::string& path, const std::string& shown) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "Cannot find " + shown;
    return "Cannot read " + shown + ": " + std::strerror(errno);
  }
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return shown + " is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return shown + " is a FIFO, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return shown + " is a device, not a file";
  return shown + " is not a regular file";
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(ExcludeTrailingPathDelimiter(path)), ec);
  return DirectoryExists(path);
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string BackupFileName(std::string_view file_name) {
  const std::string ext = ExtractFileExt(file_name);
  return ChangeFileExt(file_name, ext.empty() ? ".~" : ".~" + ext.substr(1));
}

void BackupFile(const std::string& file_name) {
  if (!FileExists(file_name)) return;
  const std::string backup = BackupFileName(file_name);
  if (FileExists(backup)) DeleteFile(backup);
  RenameFile(file_name, backup);
}

namespace {

// Folder listings keyed by the folder as found on disk; each maps a folded
// entry name to its spellings on disk (several when only the case differs).
class FolderCache {
 public:
  std::vector<std::string> Matches(const std::string& folder, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Listing& listing = ListingOf(folder);
    auto m = listing.entries.find(LowerCase(name));
    std::vector<std::string> names;
    if (m != listing.entries.end())
      for (const Entry& e : m->second) names.push_back(e.name);
    return names;
  }
  // What the folder's listing tells of a name: spelt so exactly (and a
  // regular file or not), only in other letter cases (the first spelling on
  // disk in `spelling`), or not at all. Unknown for a folder that cannot be
  // listed and searched.
  enum class Answer { kUnknown, kNone, kExactFile, kExactOther, kOtherCase };
  Answer Lookup(const std::string& folder, const std::string& name, std::string& spelling, bool& regular) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Listing& listing = ListingOf(folder);
    if (!listing.usable) return Answer::kUnknown;
    auto m = listing.entries.find(LowerCase(name));
    if (m == listing.entries.end()) return Answer::kNone;
    for (const Entry& e : m->second)
      if (e.name == name) return e.regular ? Answer::kExactFile : Answer::kExactOther;
    spelling = m->second.front().name;
    regular = m->second.front().regular;
    return Answer::kOtherCase;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    listings_.clear();
  }

 private:
  struct Entry {
    std::string name;
    bool regular;  // a regular file, or a link to one
  };
  struct Listing {
    std::unordered_map<std::string, std::vector<Entry>> entries;
    bool usable = false;  // listed whole, and its entries can be opened
  };
  const Listing& ListingOf(const std::string& folder) {
    auto it = listings_.find(folder);
    if (it == listings_.end()) it = listings_.emplace(folder, List(folder)).first;
    return it->second;
  }
  static Listing List(const std::string& folder) {
    Listing listing;
    const std::string where = folder.empty() ? "." : folder;
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
      std::string n = it->path().filename().string();
      std::error_code type_ec;
      const bool regular = it->is_regular_file(type_ec);
      listing.entries[LowerCase(n)].push_back(Entry{std::move(n), regular});
    }
    listing.usable = !ec && ::access(where.c_str(), R_OK | X_OK) == 0;
    for (auto& [key, names] : listing.entries)
      std::sort(names.begin(), names.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return listing;
  }
  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

FolderCache& Cache() {
  static FolderCache cache;
  return cache;
}

bool Exists(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// FindFileCaseInsensitive's work; st receives the status of what is found.
std::optional<std::string> FindWithStatus(std::string_view path, struct stat& st) {
  const std::string p = NormalizePath(path);
  if (p.empty()) return std::nullopt;
  if (Exists(p, st)) return p;
  // Walk the components; at each step take the exact name when it exists,
  // else the first name on disk that matches without letter case.
  std::string found = p[0] == '/' ? "/" : "";
  std::size_t start = p[0] == '/' ? 1 : 0;
  while (start < p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    const std::string part = p.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string candidate = found + part;
    if (part == "." || part == ".." || Exists(candidate, st)) {
      found = candidate;
    } else {
      const std::vector<std::string> matches = Cache().Matches(found, part);
      if (matches.empty()) return std::nullopt;
      found += matches.front();
    }
    if (end < p.size()) found += '/';
  }
  return Exists(found, st) ? std::optional<std::string>(found) : std::nullopt;
}

}  // namespace

std::optional<std::string> FindFileCaseInsensitive(std::string_view path) {
  struct stat st {};
  return FindWithStatus(path, st);
}

namespace {

// A path the listing of its folder can answer for: absolute, its folder
// part holding no "." or ".." (a listing follows links where the walk goes
// back lexically) and no empty part.
bool ListingCanAnswer(const std::string& p, std::size_t slash) {
  if (p.empty() || p[0] != '/' || slash == std::string::npos || slash + 1 >= p.size()) return false;
  const std::string_view name = std::string_view(p).substr(slash + 1);
  if (name == "." || name == "..") return false;
  // No empty, "." or ".." part ("//", "/./", "/../"): one pass over the
  // folder's delimiters, as a unit search asks for every candidate file.
  const std::string_view folder = std::string_view(p).substr(0, slash + 1);
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (folder[i] != '/') continue;
    const std::string_view rest = folder.substr(i + 1);
    if (rest.starts_with("/") || rest.starts_with("./") || rest.starts_with("../")) return false;
  }
  return true;
}

}  // namespace

namespace {

// FindRegularFileCaseInsensitive of p, normalized, whose name follows
// folder (p's part up to its last delimiter); listed: the listing of folder
// may answer.
std::optional<std::string> FindRegularFileIn(const std::string& p, const std::string& folder, bool listed) {
  if (listed) {
    std::string spelling;
    bool regular = false;
    switch (Cache().Lookup(folder, p.substr(folder.size()), spelling, regular)) {
      case FolderCache::Answer::kExactFile: return p;
      case FolderCache::Answer::kExactOther:
      case FolderCache::Answer::kNone: return std::nullopt;
      case FolderCache::Answer::kOtherCase: {
        // A file system that ignores letter case opens the name as written:
        // then, as there, it is taken as written.
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? std::optional<std::string>(p) : std::nullopt;
        return regular ? std::optional<std::string>(folder + spelling) : std::nullopt;
      }
      case FolderCache::Answer::kUnknown: break;
    }
  }
  struct stat st {};
  std::optional<std::string> found = FindWithStatus(p, st);
  if (found && !S_ISREG(st.st_mode)) return std::nullopt;
  return found;
}

}  // namespace

std::optional<std::string> FindRegularFileCaseInsensitive(std::string_view path) {
  // Units and includes are searched folder by folder: the folder's listing,
  // read once a run, answers without a status query per file.
  const std::string p = NormalizePath(path);
  const std::size_t slash = p.rfind('/');
  const bool listed = ListingCanAnswer(p, slash);
  return FindRegularFileIn(p, listed ? p.substr(0, slash + 1) : std::string(), listed);
}

TFolderFileFinder::TFolderFileFinder(std::string folder)
    : folder_(std::move(folder)), listed_(ListingCanAnswer(folder_ + "x", folder_.size() - 1)) {}

std::optional<std::string> TFolderFileFinder::Find(std::string_view name) const {
  std::string p = folder_;
  p += name;
  return FindRegularFileIn(p, folder_, listed_ && !name.empty() && name != "." && name != "..");
}

void ClearFileLookupCache() { Cache().Clear(); }

std::string GetProgramFolder() {
  // Asked for by every new multi-project record; the answer never changes.
  static const std::string folder = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : IncludeTrailingPathDelimiter(exe.parent_path().string());
  }();
  return folder;
}

std::string ShownPath(const std::string& path) {
  constexpr std::size_t kMax = 160;
  if (path.size() <= kMax) return path;
  return path.substr(0, 80) + "..." + path.substr(path.size() - 60) + " (" + std::to_string(path.size()) +
         " characters)";
}

}  // namespace foundation
