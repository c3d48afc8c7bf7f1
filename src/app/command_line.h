// The command line. yomidex needs no arguments: it starts the query console.
// Two options answer instead, and exit with status 0:
//
//   --help     a short usage on standard output
//   --version  "yomidex ", the version, and whether line editing is built in
//
// The first of them on the command line decides. Any other argument has no
// effect.

#ifndef YOMIDEX_APP_COMMAND_LINE_H_
#define YOMIDEX_APP_COMMAND_LINE_H_

#include <ostream>
#include <string_view>
#include <vector>

namespace yomidex {

enum class Command {
  kRunConsole,
  kHelp,
  kVersion,
};

// What `arguments` (the command line without the program's name) ask for.
Command commandOf(const std::vector<std::string_view>& arguments);

void printHelp(std::ostream& out);
void printVersion(std::ostream& out);

}  // namespace yomidex

#endif  // YOMIDEX_APP_COMMAND_LINE_H_
