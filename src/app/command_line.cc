#include "app/command_line.h"

#include <string>

#include "app/line_editor.h"
#include "kana/romaji_fold.h"

namespace yomidex {
namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kLooseOption = "--loose";

constexpr std::string_view kUsage =
    "Usage: yomidex [--loose] | --help | --version\n"
    "\n"
    "Looks up the entries of a Japanese word list by their reading, typed in\n"
    "romaji. yomidex reads Yomidexconfig.dat in the working directory: its first\n"
    "word names the dictionary file (EUC-JP, one entry per line). At the prompt,\n"
    "type a reading in romaji (kyou, kitte, kan'ji) and a line end: every entry\n"
    "filed under exactly that romaji is printed. q, qu, qui or quit ends the\n"
    "program, and so does the end of input.\n"
    "\n"
    "Options:\n"
    "  --loose    find a reading however its romaji is typed (see below); each\n"
    "             entry found is printed under its exact romaji\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

constexpr std::string_view kUsageEnd =
    "Exit status: 0 after a quit word or the end of input; 1 when\n"
    "Yomidexconfig.dat or the dictionary cannot be read, or the dictionary does\n"
    "not fit in memory.\n"
    "\n"
    "See yomidex(1).\n";

constexpr std::string_view kFoldHeading =
    "With --loose, a query finds every entry whose romaji folds to what the query\n"
    "folds to. The fold applies these steps in order (steps 2 and 3 only where a\n"
    "syllable begins; step 5 once, from left to right):\n";

// The title of each step of the fold, in kFoldRules' order of steps.
constexpr std::string_view kFoldStepTitles[] = {
    "capitals to lower case, and",
    "Kunrei and Nihon-shiki to Hepburn:",
    "Hepburn spellings to the index's:",
    "marks removed:",
    "long vowels:",
};

// The fold table as kFoldRules gives it: each step's rules as "from>to".
void printFoldTable(std::ostream& out) {
  out << kFoldHeading;
  for (std::size_t step = 1; step <= std::size(kFoldStepTitles); ++step) {
    std::string line = "  " + std::to_string(step) + ". " + std::string(kFoldStepTitles[step - 1]);
    for (const FoldRule& rule : kFoldRules) {
      if (static_cast<std::size_t>(rule.step) != step) continue;
      std::string item = " " + std::string(rule.from);
      if (!rule.to.empty()) item += ">" + std::string(rule.to);
      if (line.size() + item.size() > 78) {
        out << line << '\n';
        line = "    ";
      }
      line += item;
    }
    out << line << '\n';
  }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::string_view argument : arguments) {
    if (line.command == Command::kRunConsole && argument == kHelpOption)
      line.command = Command::kHelp;
    if (line.command == Command::kRunConsole && argument == kVersionOption)
      line.command = Command::kVersion;
    if (argument == kLooseOption) line.loose = true;
  }
  return line;
}

void printHelp(std::ostream& out) {
  out << kUsage << '\n';
  printFoldTable(out);
  out << '\n' << kUsageEnd << std::flush;
}

void printVersion(std::ostream& out) {
  out << "yomidex " << YOMIDEX_VERSION << '\n'
      << "line editing: " << (lineEditingBuiltIn() ? "libedit" : "not built in") << '\n'
      << std::flush;
}

}  // namespace yomidex
