#include "app/command_line.h"

#include <algorithm>
#include <string>

#include "app/settings_file.h"
#include "kana/romaji_fold.h"

namespace yomidex {
namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kHelpShortOption = "-h";
constexpr std::string_view kVersionShortOption = "-V";
constexpr std::string_view kLooseOption = "--loose";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kNoIndexFileOption = "--no-index-file";
constexpr std::string_view kVerboseOption = "--verbose";
constexpr std::string_view kBuildIndexOption = "--build-index";
constexpr std::string_view kDictionaryOption = "--dictionary";
constexpr std::string_view kDictionaryShortOption = "-d";
constexpr std::string_view kDictionaryEncodingOption = "--dictionary-encoding";
constexpr std::string_view kEncodingOption = "--encoding";
constexpr std::string_view kShowWordOption = "--show-word";
// The forms that turn an option off again, after a settings file.
constexpr std::string_view kNoLooseOption = "--no-loose";
constexpr std::string_view kNoVerboseOption = "--no-verbose";
constexpr std::string_view kNoPagerOption = "--no-pager";
constexpr std::string_view kPagerOption = "--pager";
constexpr std::string_view kIndexFileOption = "--index-file";
constexpr std::string_view kEncodingDefault = "auto";  // --encoding=auto
constexpr std::string_view kFormatOption = "--format";
constexpr std::string_view kColorOption = "--color";
constexpr std::string_view kLimitOption = "--limit";
constexpr std::string_view kSortOption = "--sort";
constexpr std::string_view kDeinflectOption = "--deinflect";
constexpr std::string_view kNoDeinflectOption = "--no-deinflect";

// The values of --color, by ColourChoice.
constexpr std::string_view kColourChoices[] = {"auto", "always", "never"};

constexpr std::string_view kUsage =
    "Usage: yomidex [OPTION]... [QUERY]...\n"
    "\n"
    "Looks up the entries of a Japanese word list by their reading, typed in\n"
    "romaji. yomidex reads Yomidexconfig.dat in the working directory: its first\n"
    "word names the dictionary file (EUC-JP, one entry per line). At the prompt,\n"
    "type a reading in romaji (kyou, kitte, kan'ji) and a line end: every entry\n"
    "filed under exactly that romaji is printed. q, qu, qui or quit ends the\n"
    "program, and so does the end of input. Queries given as arguments are\n"
    "answered the same way, in order, with no prompt; then yomidex exits.\n"
    "\n"
    "Queries:\n"
    "  kyou           the entries filed under exactly this romaji\n"
    "  (Japanese)     a reading in kana finds what its romaji finds; a word as\n"
    "                 written finds the entries of that headword\n"
    "  kan*  *ji      * stands for any run of characters: the entries of every\n"
    "                 romaji it matches; a pattern with a kanji matches words as\n"
    "                 written instead\n"
    "  /tea ceremony  the entries whose gloss holds each English word (whole\n"
    "                 words, any case)\n"
    "\n"
    "Options:\n"
    "  --loose    find a reading however its romaji is typed (see below); each\n"
    "             entry found is printed under its exact romaji\n"
    "  --format=FORMAT  how answers are written: plain (the key and the gloss, the\n"
    "             default), word (the headword and reading too), rich (each entry\n"
    "             as a block: the word, its reading, numbered senses) or json (JSON\n"
    "             Lines, UTF-8, one object per entry: see yomidex(1))\n"
    "  --show-word  the same as --format=word\n"
    "  --sort=ORDER  index (the index's order, the default) or best: for English,\n"
    "             entries with a gloss that is the query's words first, then those\n"
    "             with one that begins with them; common words first in each group\n"
    "  --limit=N  at most N entries an answer, then \"... and K more\" (0: no limit)\n"
    "  --deinflect  a conjugated word (in romaji, kana or as written) finds its\n"
    "             dictionary form's entries too, after its own, each with the forms\n"
    "             undone: tabemashita finds taberu, \"(taberu: polite past)\"\n"
    "  --color=WHEN  colour rich answers: auto (where standard output is a terminal,\n"
    "             NO_COLOR is not set and TERM is not dumb), always or never\n"
    "  --encoding=NAME  the console's charset: euc-jp, utf-8 or shift_jis (by\n"
    "             default the terminal's; through pipes euc-jp, bytes as they are)\n"
    "  -d, --dictionary=FILE  use FILE as the dictionary; Yomidexconfig.dat is not\n"
    "             read\n"
    "  --dictionary-encoding=NAME  the dictionary is in NAME: euc-jp (the\n"
    "             default), utf-8 or shift_jis\n"
    "  --no-index-file  neither read nor write compiled index files (--index-file:\n"
    "             read and write them, the default)\n"
    "  --build-index    write the compiled index file beside the dictionary and exit\n"
    "  --verbose  say on standard error where the index came from\n"
    "  --no-loose, --no-verbose, --no-deinflect  undo those options for one run;\n"
    "             and --encoding=auto, the default charset\n"
    "  --no-config  do not read the settings file\n"
    "  --no-pager  write long answers directly (--pager: page them, the default)\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "  --         end the options: what follows are queries\n"
    "\n"
    "A compiled index file lets later starts open any dictionary at once. yomidex\n"
    "writes one into the user's cache ($XDG_CACHE_HOME/yomidex, else\n"
    "~/.cache/yomidex) when it has built the index from the dictionary's text,\n"
    "and again whenever the dictionary has changed or the file is damaged. A\n"
    "trusted, fresh DICTIONARY.ydx beside the dictionary (see --build-index) is\n"
    "read first.\n"
    "\n"
    "Settings: options kept for every run, one a line as on the command line\n"
    "(# begins a comment), in the file YOMIDEX_CONFIG names, else\n"
    "$XDG_CONFIG_HOME/yomidex/config, else ~/.config/yomidex/config. It is read\n"
    "where standard input or output is a terminal, or YOMIDEX_CONFIG names it;\n"
    "the command line's options come after it and win. The dictionary is the one\n"
    "--dictionary names on the command line, else the one Yomidexconfig.dat names,\n"
    "else, where there is no Yomidexconfig.dat, the settings file's --dictionary.\n";

constexpr std::string_view kUsageEnd =
    "Exit status: 0 after a quit word or the end of input; 1 when\n"
    "Yomidexconfig.dat or the dictionary cannot be read, the dictionary does not\n"
    "fit in memory, or standard input cannot be read or standard output written;\n"
    "2 for an unknown option or a bad line of the settings file. Queries given\n"
    "as arguments end as grep's: 0 when every one found something, 1 when any\n"
    "found nothing (every answer is still written), 2 when the run failed.\n"
    "\n"
    "See yomidex(1).\n";

constexpr std::string_view kFoldHeading =
    "With --loose, a query finds every entry whose romaji folds to what the query\n"
    "folds to. The fold applies these steps in order (steps 2 and 3 only where a\n"
    "syllable begins; step 5 once, from left to right):\n";

// The title of each step of the fold, in kFoldRules' order of steps.
constexpr std::string_view kFoldStepTitles[] = {
    "full-width forms to ASCII, capitals to lower case, and",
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
      // The same letters as EUC-JP (JIS X 0212) would show as garbage here.
      if (rule.from[0] == '\x8F') continue;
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

// What an option that takes a charset says of a value it does not take.
constexpr std::string_view kCharsetsTaken = "takes euc-jp, utf-8 or shift_jis";

// The readers of options' values: each reads `name` into its second
// argument, or says false where `name` is no value the option takes.
bool charsetNamedInto(std::string_view name, Charset& charset) {
  std::optional<Charset> named = charsetNamed(name);
  if (named) charset = *named;
  return named.has_value();
}

// A charset, or auto: nothing, for the default.
bool consoleCharsetNamed(std::string_view name, std::optional<Charset>& charset) {
  Charset named;
  if (name == kEncodingDefault) {
    charset.reset();
  } else if (charsetNamedInto(name, named)) {
    charset = named;
  } else {
    return false;
  }
  return true;
}

bool colourChoiceNamed(std::string_view name, ColourChoice& choice) {
  const std::string_view* found =
      std::find(std::begin(kColourChoices), std::end(kColourChoices), name);
  if (found == std::end(kColourChoices)) return false;
  choice = static_cast<ColourChoice>(found - std::begin(kColourChoices));
  return true;
}

// `text` as a number of up to nine decimal digits; false for anything else.
bool numberOf(std::string_view text, std::size_t& number) {
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  bool decided = false;  // by --help, --version, --build-index or a usage error
  auto decide = [&](Command command) {
    if (!decided) line.command = command;
    decided = true;
  };
  auto wrong = [&](std::string_view argument, std::string_view reason) {
    if (!decided) {
      line.wrongArgument = argument;
      line.wrongReason = reason;
    }
    decide(Command::kUsageError);
  };
  // The value of an option given as "--option=VALUE", or as the next
  // argument; nothing when there is none.
  auto valueOf = [&](std::string_view option, std::size_t& i) -> std::optional<std::string_view> {
    std::string_view argument = arguments[i];
    if (argument.size() > option.size()) return argument.substr(option.size() + 1);
    if (i + 1 < arguments.size()) return arguments[++i];
    return std::nullopt;
  };
  // Sets `target` to the value of an option, as `read` reads it into
  // `value`, or makes a usage error for `why` where it reads none.
  auto takeValue = [&](std::string_view option, std::size_t& i, auto read, std::string_view why,
                       auto value, auto& target) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> text = valueOf(option, i);
    if (text && read(*text, value)) {
      target = value;
    } else {
      wrong(argument, why);
    }
  };
  auto isOption = [](std::string_view argument, std::string_view option) {
    return argument == option ||
           (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
            argument[option.size()] == '=');
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      line.queries.push_back(argument);
      if (!decided) line.command = Command::kAnswerQueries;
    } else if (argument == kEndOfOptions) {
      optionsEnded = true;
    } else if (argument == kLooseOption) {
      line.loose = true;
    } else if (argument == kNoLooseOption) {
      line.loose = false;
    } else if (argument == kDeinflectOption || argument == kNoDeinflectOption) {
      line.deinflect = argument == kDeinflectOption;
    } else if (argument == kNoVerboseOption) {
      line.verbose = false;
    } else if (argument == kIndexFileOption) {
      line.noIndexFile = false;
    } else if (argument == kNoPagerOption || argument == kPagerOption) {
      line.pager = argument == kPagerOption;
    } else if (argument == kNoConfigOption) {
      // Read before the command line is: the settings file is not.
    } else if (argument == kHelpOption || argument == kHelpShortOption) {
      decide(Command::kHelp);
    } else if (argument == kVersionOption || argument == kVersionShortOption) {
      decide(Command::kVersion);
    } else if (argument == kNoIndexFileOption) {
      line.noIndexFile = true;
    } else if (argument == kVerboseOption) {
      line.verbose = true;
    } else if (argument == kBuildIndexOption) {
      decide(Command::kBuildIndex);
    } else if (isOption(argument, kDictionaryOption) || argument == kDictionaryShortOption) {
      std::optional<std::string_view> file = valueOf(
          argument == kDictionaryShortOption ? kDictionaryShortOption : kDictionaryOption, i);
      if (file && !file->empty()) {
        line.dictionary = file;
      } else {
        wrong(argument, "needs a file name");
      }
    } else if (argument == kShowWordOption) {
      line.format = AnswerFormat::kWord;
    } else if (isOption(argument, kFormatOption)) {
      takeValue(kFormatOption, i, answerFormatNamed, "takes plain, word, rich or json",
                AnswerFormat::kPlain, line.format);
    } else if (isOption(argument, kSortOption)) {
      takeValue(kSortOption, i, answerOrderNamed, "takes index or best", AnswerOrder::kIndex,
                line.order);
    } else if (isOption(argument, kLimitOption)) {
      takeValue(kLimitOption, i, numberOf, "takes a number", std::size_t{0}, line.limit);
    } else if (isOption(argument, kColorOption)) {
      takeValue(kColorOption, i, colourChoiceNamed, "takes auto, always or never",
                ColourChoice::kAuto, line.colour);
    } else if (isOption(argument, kEncodingOption)) {
      takeValue(kEncodingOption, i, consoleCharsetNamed, kCharsetsTaken, std::optional<Charset>(),
                line.consoleCharset);
    } else if (isOption(argument, kDictionaryEncodingOption)) {
      takeValue(kDictionaryEncodingOption, i, charsetNamedInto, kCharsetsTaken, Charset::kEucJp,
                line.dictionaryCharset);
    } else {
      wrong(argument, "unknown option");
    }
  }
  return line;
}

void printHelp(std::ostream& out) {
  out << kUsage << '\n';
  printFoldTable(out);
  out << '\n' << kUsageEnd << std::flush;
}

void printUsageError(const CommandLine& line, std::ostream& err) {
  err << "yomidex: " << line.wrongReason << " '" << line.wrongArgument << "' (see yomidex --help)\n"
      << std::flush;
}

void printVersion(std::ostream& out, bool lineEditing) {
  out << "yomidex " << YOMIDEX_VERSION << '\n'
      << "line editing: " << (lineEditing ? "libedit" : "not built in") << '\n'
      << std::flush;
}

}  // namespace yomidex
