#include "app/command_line.h"

#include "app/line_editor.h"

namespace yomidex {
namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

constexpr std::string_view kUsage =
    "Usage: yomidex [--help | --version]\n"
    "\n"
    "Looks up the entries of a Japanese word list by their reading, typed in\n"
    "romaji. yomidex reads Yomidexconfig.dat in the working directory: its first\n"
    "word names the dictionary file (EUC-JP, one entry per line). At the prompt,\n"
    "type a reading in romaji (kyou, kitte, kan'ji) and a line end: every entry\n"
    "filed under exactly that romaji is printed. q, qu, qui or quit ends the\n"
    "program, and so does the end of input.\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 after a quit word or the end of input; 1 when\n"
    "Yomidexconfig.dat or the dictionary cannot be read, or the dictionary does\n"
    "not fit in memory.\n"
    "\n"
    "See yomidex(1).\n";

}  // namespace

Command commandOf(const std::vector<std::string_view>& arguments) {
  for (std::string_view argument : arguments) {
    if (argument == kHelpOption) return Command::kHelp;
    if (argument == kVersionOption) return Command::kVersion;
  }
  return Command::kRunConsole;
}

void printHelp(std::ostream& out) { out << kUsage << std::flush; }

void printVersion(std::ostream& out) {
  out << "yomidex " << YOMIDEX_VERSION << '\n'
      << "line editing: " << (lineEditingBuiltIn() ? "libedit" : "not built in") << '\n'
      << std::flush;
}

}  // namespace yomidex
