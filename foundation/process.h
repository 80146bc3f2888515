#pragma once
// Starting other programs. Programs are started from an argument list with
// posix_spawn, never through a shell, so no argument is re-parsed.

#include <string>
#include <vector>

namespace foundation {

// Starts file_name (searched on PATH when it holds no "/") with parameters,
// in work_folder when that is not empty, and waits for it to end while
// running queued main-thread work. Stores the exit code (128 + the signal
// number when a signal ended it) and returns true. The wait follows the
// process state, so any exit code works (Linux keeps 8 bits of it).
// Throws EOwnHandledError "Error executing "<file_name> <parameters>"" when
// the program cannot be started. show_mode has no meaning on Linux.
bool ExecuteAndWait(const std::string& file_name, const std::string& work_folder,
                    const std::vector<std::string>& parameters, int& exit_code, int show_mode = 0);

// Opens an address in the user's default browser (xdg-open); failures are ignored.
void BrowseUrl(const std::string& address);

}  // namespace foundation
