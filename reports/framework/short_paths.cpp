/*
 * Shortens a path by splitting it into drive, folder text and file name and joining them again
 * after each cut until the result fits. MinimizeNameByLen runs that loop and CutFirstDirectory
 * takes one folder off per pass. No state is kept between calls.
 */
#include "reports/framework/short_paths.h"

#include <cstddef>

namespace reports::framework {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The separator a folder text uses: its first one, "\" when it has none.
char SeparatorOf(std::string_view dir) {
  for (char c : dir)
    if (IsSeparator(c)) return c;
  return '\\';
}

std::string Ellipsis(char sep) { return std::string("...") + sep; }

bool IsEllipsisFolder(std::string_view dir) {
  return dir.size() >= 4 && dir.substr(0, 3) == "..." && IsSeparator(dir[3]);
}

}  // namespace

void CutFirstDirectory(std::string& Dir) {
  if (Dir.size() == 1 && IsSeparator(Dir[0])) {
    Dir.clear();
    return;
  }
  // Read before anything is erased, because the root separator put back at the end must match even
  // when no folder is left.
  const char sep = SeparatorOf(Dir);
  const bool root = !Dir.empty() && IsSeparator(Dir[0]);
  if (root) Dir.erase(0, 1);
  // Only an earlier ellipsis is dropped whole: a folder named ".git" is a
  // real folder and is cut like any other.
  if (IsEllipsisFolder(Dir)) Dir.erase(0, 4);
  std::size_t pos = std::string::npos;
  for (std::size_t i = 0; i < Dir.size(); ++i)
    if (IsSeparator(Dir[i])) {
      pos = i;
      break;
    }
  if (pos == std::string::npos)
    Dir.clear();
  else
    Dir = Ellipsis(sep) + Dir.substr(pos + 1);
  if (root) Dir.insert(Dir.begin(), sep);
}

std::string MinimizeNameByLen(std::string_view FileName, int MaxLen) {
  std::string result(FileName);
  std::size_t cut = 0;
  for (std::size_t i = 0; i < FileName.size(); ++i)
    if (IsSeparator(FileName[i]) || FileName[i] == ':') cut = i + 1;
  std::string dir(FileName.substr(0, cut));
  const std::string name(FileName.substr(cut));
  std::string drive;
  if (dir.size() >= 2 && dir[1] == ':') {
    drive = dir.substr(0, 2);
    dir.erase(0, 2);
  }
  const auto too_long = [&] { return static_cast<long long>(result.size()) > MaxLen; };
  // A cut can lengthen the text, so the fit is tested after each one: C:\a\b\c.txt (12) with
  // MaxLen 10 becomes C:\...\b\c.txt (14), C:\...\c.txt (12), then ...\c.txt (9).
  while ((!dir.empty() || !drive.empty()) && too_long()) {
    // Only root and ellipsis are left here, so drive and root go in one step and the bare ellipsis
    // gets a try.
    if (dir.size() == 5 && IsSeparator(dir[0]) && IsEllipsisFolder(std::string_view(dir).substr(1))) {
      drive.clear();
      dir.erase(0, 1);
    } else if (dir.empty()) {
      drive.clear();
    } else {
      CutFirstDirectory(dir);
    }
    result = drive + dir + name;
  }
  return result;
}

}  // namespace reports::framework
