// cvxcmd: the command-line analyzer. The first argument is the project,
// multi-project or source file; the others are switches.

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "cmdline/console_analysis.h"
#include "cmdline/console_program.h"
#include "foundation/free_page_trimmer.h"
#include "foundation/text_file.h"

namespace {

// The console output with its control characters shown as text, line ends
// and tabs kept: a name from a repository (a unit "in" file, a folder) that
// holds a terminal escape ("ESC]0;title BEL" retitles the terminal) is shown,
// never obeyed. Held until a line ends (or a flush), so that no escape is
// cut in two.
class TShownConsole : public std::streambuf {
 public:
  explicit TShownConsole(std::streambuf* to) : to_(to) {}
  ~TShownConsole() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    line_ += traits_type::to_char_type(c);
    if ((c == '\n' || c == '\r') && sync() != 0) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    line_.append(s, static_cast<std::size_t>(n));
    if (line_.find_first_of("\r\n") != std::string::npos && sync() != 0) return 0;
    return n;
  }
  int sync() override {
    // A C1 control's first byte may end the held text: it waits for the second.
    std::size_t keep = !line_.empty() && static_cast<unsigned char>(line_.back()) == 0xC2 ? 1 : 0;
    if (line_.size() > keep) {
      const std::string shown = foundation::ShownControls(std::string_view(line_).substr(0, line_.size() - keep), true);
      line_.erase(0, line_.size() - keep);
      if (to_->sputn(shown.data(), static_cast<std::streamsize>(shown.size())) != static_cast<std::streamsize>(shown.size()))
        return -1;
    }
    return to_->pubsync();
  }

 private:
  std::streambuf* to_;
  std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
  // A closed standard output (a pipe into "head") must not kill the run: the
  // failed write only stops the printing, the reports are still written.
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit ("ulimit -f") a write fails with "File too
  // large" and that report fails like any other, instead of the signal
  // ending the program with its temporary file and lock left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGTERM and SIGINT stop the run in order: taken by one thread (blocked
  // in every other, which inherit the mask), they cancel the parse or the
  // report threads; Status is written and the folder let go. A second one
  // ends the program at once.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::thread([stops] {
    for (bool first = true;; first = false) {
      int signal_number = 0;
      if (sigwait(&stops, &signal_number) != 0) continue;
      if (!first) std::_Exit(cmdline::kExitFailure);
      cmdline::RequestStop(signal_number);
    }
  }).detach();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // What one phase frees in large runs the next rarely asks for again in
  // the same sizes; left mapped it would add to the peak (about 30 MB at
  // two million lines with every report on). Up to 2 MB stays for reuse,
  // and the thread caches hold at most 4 MB together, not tcmalloc's 32:
  // at a million lines with every report on, 16 and 32 MB made about 10 MB
  // more peak and no faster run.
  foundation::LimitThreadCaches(std::size_t{4} << 20);
  const foundation::TFreePageTrimmer trimmer(std::size_t{2} << 20, std::chrono::milliseconds(10));
  // The finished run is kept, not torn down: ending the process below hands
  // its millions of elements, lines and lists back to the system at once
  // instead of freeing them one by one (a tenth of a large run's time).
  // Library users and the tests still free everything.
  std::shared_ptr<void> finished_run;
  TShownConsole shown(std::cout.rdbuf());
  std::ostream console(&shown);
  const int code = cmdline::RunConsoleProgram(args, console, &finished_run);
  // Every report is written and closed by now.
  console.flush();
  shown.pubsync();
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}
