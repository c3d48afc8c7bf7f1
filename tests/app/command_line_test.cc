/*
 * Checks how the arguments of a run become a command, queries and options, and what the help text
 * holds. Most tests hand a list of arguments to parseArguments, look at the CommandLine it
 * returns, and apply its `given` list to a fresh Options through applyOptions, where a later
 * option overrides an earlier one. The same parser is also run as for a settings file, which takes
 * fewer options and keeps a dictionary's name in a field of its own. Cases stand in tables, and a
 * failing check prints the arguments of its row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace yomidex {
namespace {

// What `arguments`, given on the command line, ask, applied in order.
Options optionsOf(const std::vector<std::string_view>& arguments) {
  // Starts from the defaults, so a test that passes no arguments checks the defaults themselves.
  Options options;
  // Takes `given` whatever the command turned out to be: after "--loose --help" the command is
  // kHelp and loose is still true. The command, the queries and the usage error are dropped here,
  // so a test that needs them calls parseArguments itself.
  applyOptions(parseArguments(arguments).given, options);
  return options;
}

// The arguments of a case, for its failure message.
std::string shown(const std::vector<std::string_view>& arguments) {
  // Each argument is followed by a space, the last one too; an empty argument shows only as its
  // space.
  std::string args;
  for (std::string_view a : arguments) args += std::string(a) + " ";
  return args;
}

TEST(ParseCommandLine, OptionsQueriesAndUsageErrors) {
  using Args = std::vector<std::string_view>;
  // One row is one command line with all that is expected of it, so a row that ends in a usage
  // error also states which options and queries were taken by then.
  const struct {
    Args arguments;
    // The first argument that settles the command wins: "--version --help" is kVersion, "--help
    // --bad" is kHelp, but "--bad --help" is a usage error. Where none does, a query makes it
    // kAnswerQueries, and no query at all kRunConsole.
    Command command;
    bool loose;
    // In the order given, with options taken out from between them: "x --loose y" leaves x and y.
    // The first "--" ends the options and is dropped; a later "--" is a query like any other. An
    // empty argument is a query too.
    Args queries;
    // The whole message, or "" where no error is expected. Messages that list the values allowed
    // fix their order as well, so a new format, sort order or encoding changes the rows here.
    std::string_view error;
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
      {{"--loos"}, Command::kUsageError, false, {}, "unknown option '--loos' (see yomidex --help)"},
      {{"-"}, Command::kUsageError, false, {}, "unknown option '-' (see yomidex --help)"},
      {{"-h", "-v"}, Command::kHelp, false, {}, ""},
      {{"-V"}, Command::kVersion, false, {}, ""},
      {{"-v", "-h"}, Command::kUsageError, false, {}, "unknown option '-v' (see yomidex --help)"},
      {{"--help=1"}, Command::kUsageError, false, {}, "unknown option '--help=1' (see yomidex --help)"},
      {{"--loose=1"}, Command::kUsageError, false, {}, "unknown option '--loose=1' (see yomidex --help)"},
      {{"--HELP"}, Command::kUsageError, false, {}, "unknown option '--HELP' (see yomidex --help)"},
      {{"--help", "--bad"}, Command::kHelp, false, {}, ""},  // the first decides
      {{"--bad", "--help"}, Command::kUsageError, false, {}, "unknown option '--bad' (see yomidex --help)"},
      {{"--format=ritch"}, Command::kUsageError, false, {}, "--format: 'ritch' is not one of plain, word, rich, json"},
      {{"--limit", "-1"}, Command::kUsageError, false, {}, "--limit: '-1' is not a count"},
      {{"--sort"}, Command::kUsageError, false, {}, "--sort needs one of index, best"},
      {{"--dictionary-format=edict2"}, Command::kUsageError, false, {}, "--dictionary-format: 'edict2' is not one of wordlist, edict"},
      {{"-d"}, Command::kUsageError, false, {}, "-d needs a file name"},
      {{"--dictionary="}, Command::kUsageError, false, {}, "--dictionary: '' is not a file name"},
      {{"--encoding=latin1"}, Command::kUsageError, false, {}, "--encoding: 'latin1' is not one of auto, euc-jp, utf-8, shift_jis"},
      // The forms that undo an option a settings file gave.
      {{"--loose", "--no-loose"}, Command::kRunConsole, false, {}, ""},
      {{"--no-config", "--no-verbose", "--index-file"}, Command::kRunConsole, false, {}, ""},
      // clang-format on
  };
  for (const auto& c : kCases) {
    CommandLine line = parseArguments(c.arguments);
    std::string args = shown(c.arguments);
    EXPECT_EQ(line.command, c.command) << args;
    EXPECT_EQ(optionsOf(c.arguments).loose, c.loose) << args;
    EXPECT_EQ(line.queries, c.queries) << args;
    EXPECT_EQ(line.usageError, c.error) << args;
  }
}

TEST(ParseCommandLine, FormatAndColour) {
  using Args = std::vector<std::string_view>;
  const struct {
    Args arguments;
    // nullopt means that no format was accepted, which is distinct from kPlain being asked for. A
    // refused value such as "Rich" leaves it unset; of several accepted ones the last counts,
    // whether it came from --format or --show-word.
    std::optional<AnswerFormat> format;
    // kAuto is the default, so it is also what remains after a refused value such as "yes".
    ColourChoice colour;
    // Whether the parse ends in kUsageError. "--color never" does not: the option stands alone
    // there, and "never" is left over as a query.
    bool wrong;
  } kCases[] = {
      // clang-format off
      {{}, std::nullopt, ColourChoice::kAuto, false},
      {{"--show-word"}, AnswerFormat::kWord, ColourChoice::kAuto, false},
      {{"--format=rich"}, AnswerFormat::kRich, ColourChoice::kAuto, false},
      {{"--format", "json"}, AnswerFormat::kJson, ColourChoice::kAuto, false},
      {{"--format=rich", "--format=plain"}, AnswerFormat::kPlain, ColourChoice::kAuto, false},
      {{"--show-word", "--format=plain"}, AnswerFormat::kPlain, ColourChoice::kAuto, false},
      {{"--format=Rich"}, std::nullopt, ColourChoice::kAuto, true},
      {{"--format"}, std::nullopt, ColourChoice::kAuto, true},
      {{"--color=always"}, std::nullopt, ColourChoice::kAlways, false},
      // Its value only after "=": alone it is always, and what follows a query.
      {{"--color"}, std::nullopt, ColourChoice::kAlways, false},
      {{"--color", "never"}, std::nullopt, ColourChoice::kAlways, false},
      {{"--color=never", "--color=auto"}, std::nullopt, ColourChoice::kAuto, false},
      {{"--color=yes"}, std::nullopt, ColourChoice::kAuto, true},
      // clang-format on
  };
  for (const auto& c : kCases) {
    Options options = optionsOf(c.arguments);
    std::string args = shown(c.arguments);
    EXPECT_EQ(options.format, c.format) << args;
    EXPECT_EQ(options.colour, c.colour) << args;
    // Compares two truth values, so a row tells a usage error from the other commands but not
    // those from each other.
    EXPECT_EQ(parseArguments(c.arguments).command == Command::kUsageError, c.wrong) << args;
  }  // GNU's way: "--color kyou" asks kyou in colour.
  EXPECT_EQ(parseArguments(Args{"--color", "kyou"}).queries,
            (std::vector<std::string_view>{"kyou"}));
}

TEST(ParseCommandLine, FormsThatUndoAnOption) {
  using Args = std::vector<std::string_view>;
  EXPECT_EQ(optionsOf(Args{"--encoding=utf-8"}).consoleCharset, Charset::kUtf8);
  // Both spellings of the value must take the charset back to unset, not to some charset that
  // stands for "auto".
  for (const Args& args : {Args{"--encoding=utf-8", "--encoding=auto"},
                           Args{"--encoding=utf-8", "--encoding", "auto"}}) {
    EXPECT_EQ(optionsOf(args).consoleCharset, std::nullopt) << shown(args);
    // Were "auto" in the two-argument form not taken as the option's value, it would be a query
    // and the command kAnswerQueries.
    EXPECT_EQ(parseArguments(args).command, Command::kRunConsole) << shown(args);
  }
  EXPECT_EQ(optionsOf(Args{"--no-index-file", "--index-file"}).noIndexFile, false);
  EXPECT_EQ(optionsOf(Args{"--sort=best"}).order, AnswerOrder::kBest);
  EXPECT_EQ(optionsOf(Args{"--sort=best", "--sort", "index"}).order, AnswerOrder::kIndex);
  EXPECT_EQ(parseArguments(Args{"--sort=worst"}).command, Command::kUsageError);
  // Three states: nullopt where nothing was said, "" where the order was turned off, else the
  // file's name. An empty name given to --word-order would read the same as turning it off; it is
  // a usage error instead.
  EXPECT_EQ(optionsOf(Args{}).wordOrder, std::nullopt);
  EXPECT_EQ(optionsOf(Args{"--word-order=skk.txt"}).wordOrder, "skk.txt");
  EXPECT_EQ(optionsOf(Args{"--word-order=skk.txt", "--no-word-order"}).wordOrder, "");
  EXPECT_EQ(optionsOf(Args{"--no-word-order", "--word-order", "a"}).wordOrder, "a");
  EXPECT_EQ(parseArguments(Args{"--word-order="}).command, Command::kUsageError);
  EXPECT_EQ(parseArguments(Args{"--no-word-order=a"}).command, Command::kUsageError);
  EXPECT_EQ(optionsOf(Args{"--limit=20"}).limit, 20u);
  // 0 is a valid count and replaces the 5 before it.
  EXPECT_EQ(optionsOf(Args{"--limit", "5", "--limit=0"}).limit, 0u);
  // A sign, a letter, an empty value, a number of ten digits and a missing value are each refused.
  // 1234567890 would fit in 32 unsigned bits, so the bound on a count is tighter than that width.
  for (const Args& args : {Args{"--limit=-1"}, Args{"--limit=x"}, Args{"--limit="},
                           Args{"--limit=1234567890"}, Args{"--limit"}}) {
    EXPECT_EQ(parseArguments(args).command, Command::kUsageError) << shown(args);
  }
  EXPECT_EQ(optionsOf(Args{}).pager, true);
  EXPECT_EQ(optionsOf(Args{"--no-pager"}).pager, false);
  EXPECT_EQ(optionsOf(Args{"--no-pager", "--pager"}).pager, true);
  // Unset differs from off: nullopt until either form is given, then true or false. The same holds
  // for scan below, while pager and kanji are plain flags.
  EXPECT_EQ(optionsOf(Args{}).deinflect, std::nullopt);
  EXPECT_EQ(optionsOf(Args{"--deinflect"}).deinflect, true);
  EXPECT_EQ(optionsOf(Args{"--deinflect", "--no-deinflect"}).deinflect, false);
  EXPECT_EQ(optionsOf(Args{}).scan, std::nullopt);
  EXPECT_EQ(optionsOf(Args{"--scan"}).scan, true);
  EXPECT_EQ(optionsOf(Args{"--scan", "--no-scan"}).scan, false);
  EXPECT_EQ(optionsOf(Args{"-k"}).kanji, true);
  EXPECT_EQ(optionsOf(Args{"--kanji", "--no-kanji"}).kanji, false);
  EXPECT_EQ(optionsOf(Args{"--kanji-dictionary", "k.txt"}).kanjiDictionary, "k.txt");
  EXPECT_EQ(parseArguments(Args{"--kanji-dictionary="}).command, Command::kUsageError);
  EXPECT_EQ(optionsOf(Args{"--kanji-info"}).kanjiInfo, true);
  EXPECT_EQ(optionsOf(Args{"--kanji-info", "--no-kanji-info"}).kanjiInfo, false);
}

// Every field of `options`, for comparing two.
std::string described(const Options& o) {
  // "-" for unset cannot be mistaken for an enumerator, which shows as its number.
  auto charset = [](std::optional<Charset> c) {
    return c ? std::to_string(static_cast<int>(*c)) : std::string("-");
  };
  // Two Options count as equal where these strings are, so a field that is not written here is not
  // compared. Flags without a "|" between them take one character each: 0, 1, or "-" for an unset
  // optional, so that deinflect turned off (0) differs from deinflect never mentioned (-).
  return std::string(o.dictionary.value_or("-")) + "|" +
         std::string(o.keptDictionary.value_or("-")) + "|" + charset(o.dictionaryCharset) + "|" +
         charset(o.consoleCharset) + "|" +
         (o.format ? std::to_string(static_cast<int>(*o.format)) : "-") + "|" +
         std::to_string(static_cast<int>(o.colour)) + "|" + std::to_string(o.pager) + "|" +
         std::to_string(o.limit) + "|" +
         (o.order ? std::to_string(static_cast<int>(*o.order)) : "-") + "|" +
         std::to_string(o.loose) + (o.deinflect ? std::to_string(*o.deinflect) : "-") +
         (o.scan ? std::to_string(*o.scan) : "-") + std::to_string(o.noIndexFile) +
         std::to_string(o.verbose) + "|" +
         (o.dictionaryFormat ? std::to_string(static_cast<int>(*o.dictionaryFormat)) : "-") + "|" +
         std::to_string(o.kanji) + std::to_string(o.kanjiInfo) + "|" +
         std::string(o.kanjiDictionary.value_or("-"));
}

// Each option that may stand in the settings file reads there as on the
// command line (but for the dictionary, kept apart); each that may not is
// refused there, and is no usage error on the command line.
// --dictionary may be given more than once: each takes the charset and
// format given before it.
TEST(ParseArguments, SeveralDictionariesAndWhatWasGivenBeforeEach) {
  // a.txt comes before the encoding and the format and so gets neither; b.gz comes after both and
  // gets both.
  Options options = optionsOf(std::vector<std::string_view>{
      "-d", "a.txt", "--dictionary-encoding=utf-8", "--dictionary-format=edict", "-d", "b.gz"});
  EXPECT_EQ(options.dictionaries,
            (std::vector<NamedDictionary>{{"a.txt", {}, {}},
                                          {"b.gz", Charset::kUtf8, DictionaryFormat::kEdict}}));
  // The single field holds the last dictionary named.
  EXPECT_EQ(options.dictionary, "b.gz");
}

TEST(ParseArguments, OptionsReadTheSameOnTheCommandLineAndInTheSettingsFile) {
  using Args = std::vector<std::string_view>;
  // Each row is one option given once, with its value where it takes one; the check on the size of
  // `given` below relies on that.
  const Args kSettings[] = {
      {"--loose"},
      {"--no-loose"},
      {"--deinflect"},
      {"--no-deinflect"},
      {"--scan"},
      {"--no-scan"},
      {"--verbose"},
      {"--no-verbose"},
      {"--no-index-file"},
      {"--index-file"},
      {"--pager"},
      {"--no-pager"},
      {"--format", "rich"},
      {"--format=json"},
      {"--show-word"},
      {"--sort=best"},
      {"--limit", "7"},
      {"--color=never"},
      {"--encoding=utf-8"},
      {"--encoding=auto"},
      {"--dictionary-encoding", "shift_jis"},
      {"--dictionary-format=edict"},
      {"--dictionary-format", "wordlist"},
      {"--kanji"},
      {"-k"},
      {"--no-kanji"},
      {"--kanji-dictionary=/k"},
      {"--kanji-info"},
      {"--no-kanji-info"},
  };
  for (const Args& args : kSettings) {
    CommandLine inFile = parseArguments(args, OptionPlace::kSettingsFile);
    // Also shows that a value in an argument of its own, as in "--format rich", was not left over
    // as a query. A refused row ends the test here, with the parser's message.
    ASSERT_EQ(inFile.command, Command::kRunConsole) << shown(args) << inFile.usageError;
    Options fromFile;
    applyOptions(inFile.given, fromFile);
    EXPECT_EQ(described(fromFile), described(optionsOf(args))) << shown(args);
    // The comparison above cannot see an option that sets what is already the default: --no-loose
    // leaves loose false, as it would be had the option been ignored. One recorded option shows
    // that it was read.
    EXPECT_EQ(inFile.given.size(), 1u) << shown(args);
  }
  // The settings file's dictionary goes to keptDictionary and leaves `dictionary` unset, so the
  // two sources can be told apart after both are applied.
  for (const Args& args : {Args{"-d", "/a"}, Args{"--dictionary=/a"}, Args{"--dictionary", "/a"}}) {
    Options fromFile;
    applyOptions(parseArguments(args, OptionPlace::kSettingsFile).given, fromFile);
    EXPECT_EQ(fromFile.keptDictionary, "/a") << shown(args);
    EXPECT_EQ(fromFile.dictionary, std::nullopt) << shown(args);
    EXPECT_EQ(optionsOf(args).dictionary, "/a") << shown(args);
  }
  // Arguments refused in a settings file, with the command each gives on the command line. "--" is
  // among them: alone on the command line it leaves no query, hence kRunConsole.
  const struct {
    Args arguments;
    Command onTheCommandLine;
  } kCommandLineOnly[] = {
      {{"--help"}, Command::kHelp},
      {{"-h"}, Command::kHelp},
      {{"--version"}, Command::kVersion},
      {{"-V"}, Command::kVersion},
      {{"--build-index"}, Command::kBuildIndex},
      {{"--no-config"}, Command::kRunConsole},
      {{"--"}, Command::kRunConsole},
  };
  for (const auto& c : kCommandLineOnly) {
    CommandLine inFile = parseArguments(c.arguments, OptionPlace::kSettingsFile);
    EXPECT_EQ(inFile.command, Command::kUsageError) << shown(c.arguments);
    // The message quotes the argument as it was written, so "-h" is not reported as "--help".
    EXPECT_EQ(inFile.usageError, "not a setting '" + std::string(c.arguments[0]) + "'");
    EXPECT_EQ(parseArguments(c.arguments).command, c.onTheCommandLine) << shown(c.arguments);
  }
  // This choice is read from the CommandLine itself, not from the Options that applyOptions fills.
  EXPECT_TRUE(parseArguments(Args{"--no-config"}).noConfig);
  EXPECT_FALSE(parseArguments(Args{"--", "--no-config"}).noConfig);  // a query
}

TEST(PrintHelp, UsageAndFoldTableInLinesUnderEightyColumns) {
  std::ostringstream out;
  printHelp(out);
  std::string text = out.str();
  // One sample from each kind of content, such as the usage line, the options, the fold table and
  // the pointer to the manual; the rest of the wording is free to change.
  for (std::string_view part : {"Usage: yomidex", "--loose", "--version", "Yomidexconfig.dat",
                                "tch>cch", "ou>o", "See yomidex(1)."}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  std::istringstream lines(text);
  // Counts bytes, so a character outside ASCII would count more than once; a line of exactly 80
  // passes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace yomidex
