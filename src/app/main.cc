// yomidex: looks up the entries of a Japanese word list by their reading,
// typed in romaji. Takes no arguments; see driver.h.

#include <iostream>

#include "app/driver.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main() {
#ifdef _WIN32
  // Standard input is read as bytes and its line ends handled by the console,
  // as on every platform; standard output keeps the platform's text mode.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  // The program reads and writes only through these streams, never through
  // C stdio beside them: they may keep buffers of their own.
  std::ios::sync_with_stdio(false);
  return yomidex::runYomidex(std::cin, std::cout);
}
