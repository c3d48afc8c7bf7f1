#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <vector>

namespace yomidex {
namespace {

TEST(ParseCommandLine, FirstOfHelpAndVersionDecidesAndLooseIsAFlag) {
  using Args = std::vector<std::string_view>;
  const struct {
    Args arguments;
    Command command;
    bool loose;
  } kCases[] = {
      {{}, Command::kRunConsole, false},
      {{"--loose"}, Command::kRunConsole, true},
      {{"x", "--loose", "y"}, Command::kRunConsole, true},
      {{"--help"}, Command::kHelp, false},
      {{"--version"}, Command::kVersion, false},
      {{"--version", "--help"}, Command::kVersion, false},
      {{"--loose", "--help"}, Command::kHelp, true},
      {{"-h", "-v", "--HELP", "--help=1", "--loose=1", "help"}, Command::kRunConsole, false},
  };
  for (const auto& c : kCases) {
    CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.command, c.command) << c.arguments.size();
    EXPECT_EQ(line.loose, c.loose) << c.arguments.size();
  }
}

TEST(PrintHelp, UsageAndFoldTableInLinesUnderEightyColumns) {
  std::ostringstream out;
  printHelp(out);
  std::string text = out.str();
  for (std::string_view part : {"Usage: yomidex", "--loose", "--version", "Yomidexconfig.dat",
                                "tch>cch", "ou>o", "See yomidex(1)."}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace yomidex
