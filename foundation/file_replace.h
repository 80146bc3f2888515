#pragma once
// Replacing the content of a file the user keeps (a project file) so that
// what the user set up around it stays: a file reached through a symbolic
// link, or one with several hard links, is written in place, so every name
// keeps showing the one file; any other file is written through a temporary
// file and a rename (WriteFileAtomic), so a failed write keeps the old one.

#include <string>
#include <string_view>

namespace foundation {

// Throws EOwnHandledError ("Cannot create file ...", with the system's
// reason) when the file cannot be written. Written in place, the new bytes
// need no more room than the disk has: the room is taken before the old
// content is touched, so a full disk or a file-size limit fails with the old
// file intact.
void ReplaceFileContents(const std::string& file_name, std::string_view bytes);

}  // namespace foundation
