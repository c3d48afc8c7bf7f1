// yomidex: looks up the entries of a Japanese word list by their reading,
// typed in romaji. See driver.h and command_line.h.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/driver.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Standard input is read as bytes and its line ends handled by the console,
  // as on every platform; standard output keeps the platform's text mode.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  // The program reads and writes only through these streams, never through
  // C stdio beside them: they may keep buffers of their own.
  std::ios::sync_with_stdio(false);
  try {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return yomidex::runYomidex(arguments, std::cin, std::cout, std::cerr);
  } catch (...) {
    // Whatever escapes the run ends it as a failure, never by
    // std::terminate and its message on standard error.
    return yomidex::kExitFailure;
  }
}
