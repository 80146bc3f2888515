#pragma once

// Shortening of file paths for display in a fixed width: leading folders give
// way to "...\" one at a time, the drive stays as long as it can and the file
// name always stays. Both "\" and "/" separate folders; the ellipsis uses the
// separator the path itself uses, so Linux paths shorten to ".../".

#include <string>
#include <string_view>

namespace reports::framework {

// The path shortened to at most max_len characters, or the bare file name when
// even that is longer.
std::string MinimizeNameByLen(std::string_view FileName, int MaxLen);

// Drops the first folder of a folder text in place, keeping a leading root
// separator and marking the cut with an ellipsis.
void CutFirstDirectory(std::string& Dir);

}  // namespace reports::framework
