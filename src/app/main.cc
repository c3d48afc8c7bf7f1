// yomidex: looks up the entries of a Japanese word list by their reading,
// typed in romaji. See driver.h and command_line.h.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/driver.h"
#include "util/descriptor_input.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifndef _WIN32
// A standard descriptor that was closed stays unusable, but no file the
// program opens may take its number: the console's text would go into that
// file (an index file being written, say). Each is held by /dev/null,
// opened the other way round, so that its reads or writes fail as before.
void holdClosedStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Standard input is read as bytes and its line ends handled by the console,
  // as on every platform; standard output keeps the platform's text mode.
  _setmode(_fileno(stdin), _O_BINARY);
#else
  holdClosedStandardDescriptors();
#endif
  // The program reads and writes only through these streams, never through
  // C stdio beside them: they may keep buffers of their own.
  std::ios::sync_with_stdio(false);
  try {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    yomidex::DescriptorInput input(0);
    std::istream in(&input);
    return yomidex::runYomidex(arguments, in, std::cout, std::cerr);
  } catch (...) {
    // Whatever escapes the run ends it as a failure, never by
    // std::terminate and its message on standard error.
    return yomidex::kExitFailure;
  }
}
