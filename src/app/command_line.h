// The command line. yomidex needs no arguments: it starts the query console.
//
//   --loose    the console's lookup forgives how romaji is typed: a query
//              finds every key that folds to what it folds to (see
//              kana/romaji_fold.h)
//   --help     a short usage on standard output, instead of the console
//   --version  "yomidex ", the version, and whether line editing is built
//              in, instead of the console
//
// The first of --help and --version on the command line decides; both exit
// with status 0. Any other argument has no effect.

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

struct CommandLine {
  Command command = Command::kRunConsole;
  bool loose = false;  // --loose
};

// What `arguments` (the command line without the program's name) ask for.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

void printHelp(std::ostream& out);
void printVersion(std::ostream& out);

}  // namespace yomidex

#endif  // YOMIDEX_APP_COMMAND_LINE_H_
