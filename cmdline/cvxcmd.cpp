// cvxcmd: the command-line analyzer. The first argument is the project,
// multi-project or source file; the others are switches.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cmdline/console_program.h"

int main(int argc, char** argv) {
  // A closed standard output (a pipe into "head") must not kill the run: the
  // failed write only stops the printing, the reports are still written.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return cmdline::RunConsoleProgram(args, std::cout);
}
