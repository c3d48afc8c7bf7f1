#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace yomidex {
namespace {

// The arguments of a case, for its failure message.
std::string shown(const std::vector<std::string_view>& arguments) {
  std::string args;
  for (std::string_view a : arguments) args += std::string(a) + " ";
  return args;
}

TEST(ParseCommandLine, OptionsQueriesAndUsageErrors) {
  using Args = std::vector<std::string_view>;
  const struct {
    Args arguments;
    Command command;
    bool loose;
    Args queries;
    std::string_view wrong;
  } kCases[] = {
      // clang-format off
      {{}, Command::kRunConsole, false, {}, ""},
      {{"--loose"}, Command::kRunConsole, true, {}, ""},
      {{"x", "--loose", "y"}, Command::kAnswerQueries, true, {"x", "y"}, ""},
      {{"--help"}, Command::kHelp, false, {}, ""},
      {{"--version"}, Command::kVersion, false, {}, ""},
      {{"--version", "--help"}, Command::kVersion, false, {}, ""},
      {{"--loose", "--help"}, Command::kHelp, true, {}, ""},
      {{"kyou", "--help"}, Command::kHelp, false, {"kyou"}, ""},
      {{"--", "-", "--help", "--"}, Command::kAnswerQueries, false, {"-", "--help", "--"}, ""},
      {{"", "q"}, Command::kAnswerQueries, false, {"", "q"}, ""},  // looked up like any query
      {{"--loos"}, Command::kUsageError, false, {}, "--loos"},
      {{"-"}, Command::kUsageError, false, {}, "-"},
      {{"-h", "-v"}, Command::kHelp, false, {}, ""},
      {{"-V"}, Command::kVersion, false, {}, ""},
      {{"-v", "-h"}, Command::kUsageError, false, {}, "-v"},
      {{"--help=1"}, Command::kUsageError, false, {}, "--help=1"},
      {{"--HELP"}, Command::kUsageError, false, {}, "--HELP"},
      {{"--help", "--bad"}, Command::kHelp, false, {}, ""},  // the first decides
      {{"--bad", "--help"}, Command::kUsageError, false, {}, "--bad"},
      // The forms that undo an option a settings file gave.
      {{"--loose", "--no-loose"}, Command::kRunConsole, false, {}, ""},
      {{"--no-config", "--no-verbose", "--index-file"}, Command::kRunConsole, false, {}, ""},
      // clang-format on
  };
  for (const auto& c : kCases) {
    CommandLine line = parseCommandLine(c.arguments);
    std::string args = shown(c.arguments);
    EXPECT_EQ(line.command, c.command) << args;
    EXPECT_EQ(line.loose, c.loose) << args;
    EXPECT_EQ(line.queries, c.queries) << args;
    EXPECT_EQ(line.wrongArgument, c.wrong) << args;
  }
}

TEST(ParseCommandLine, FormatAndColour) {
  using Args = std::vector<std::string_view>;
  const struct {
    Args arguments;
    std::optional<AnswerFormat> format;
    ColourChoice colour;
    std::string_view wrong;
  } kCases[] = {
      // clang-format off
      {{}, std::nullopt, ColourChoice::kAuto, ""},
      {{"--show-word"}, AnswerFormat::kWord, ColourChoice::kAuto, ""},
      {{"--format=rich"}, AnswerFormat::kRich, ColourChoice::kAuto, ""},
      {{"--format", "json"}, AnswerFormat::kJson, ColourChoice::kAuto, ""},
      {{"--format=rich", "--format=plain"}, AnswerFormat::kPlain, ColourChoice::kAuto, ""},
      {{"--show-word", "--format=plain"}, AnswerFormat::kPlain, ColourChoice::kAuto, ""},
      {{"--format=Rich"}, std::nullopt, ColourChoice::kAuto, "--format=Rich"},
      {{"--format"}, std::nullopt, ColourChoice::kAuto, "--format"},
      {{"--color=always"}, std::nullopt, ColourChoice::kAlways, ""},
      {{"--color", "never"}, std::nullopt, ColourChoice::kNever, ""},
      {{"--color=never", "--color=auto"}, std::nullopt, ColourChoice::kAuto, ""},
      {{"--color=yes"}, std::nullopt, ColourChoice::kAuto, "--color=yes"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    CommandLine line = parseCommandLine(c.arguments);
    std::string args = shown(c.arguments);
    EXPECT_EQ(line.format, c.format) << args;
    EXPECT_EQ(line.colour, c.colour) << args;
    EXPECT_EQ(line.wrongArgument, c.wrong) << args;
  }
}

TEST(ParseCommandLine, FormsThatUndoAnOption) {
  using Args = std::vector<std::string_view>;
  EXPECT_EQ(parseCommandLine(Args{"--encoding=utf-8"}).consoleCharset, Charset::kUtf8);
  for (const Args& args : {Args{"--encoding=utf-8", "--encoding=auto"},
                           Args{"--encoding=utf-8", "--encoding", "auto"}}) {
    CommandLine line = parseCommandLine(args);
    EXPECT_EQ(line.consoleCharset, std::nullopt) << shown(args);
    EXPECT_EQ(line.command, Command::kRunConsole) << shown(args);
  }
  EXPECT_EQ(parseCommandLine(Args{"--no-index-file", "--index-file"}).noIndexFile, false);
  EXPECT_EQ(parseCommandLine(Args{"--sort=best"}).order, AnswerOrder::kBest);
  EXPECT_EQ(parseCommandLine(Args{"--sort=best", "--sort", "index"}).order, AnswerOrder::kIndex);
  EXPECT_EQ(parseCommandLine(Args{"--sort=worst"}).command, Command::kUsageError);
  EXPECT_EQ(parseCommandLine(Args{"--limit=20"}).limit, 20u);
  EXPECT_EQ(parseCommandLine(Args{"--limit", "5", "--limit=0"}).limit, 0u);
  for (const Args& args : {Args{"--limit=-1"}, Args{"--limit=x"}, Args{"--limit="},
                           Args{"--limit=1234567890"}, Args{"--limit"}}) {
    EXPECT_EQ(parseCommandLine(args).command, Command::kUsageError) << shown(args);
  }
  EXPECT_EQ(parseCommandLine(Args{}).pager, true);
  EXPECT_EQ(parseCommandLine(Args{"--no-pager"}).pager, false);
  EXPECT_EQ(parseCommandLine(Args{"--no-pager", "--pager"}).pager, true);
  EXPECT_EQ(parseCommandLine(Args{}).deinflect, false);
  EXPECT_EQ(parseCommandLine(Args{"--deinflect"}).deinflect, true);
  EXPECT_EQ(parseCommandLine(Args{"--deinflect", "--no-deinflect"}).deinflect, false);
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
