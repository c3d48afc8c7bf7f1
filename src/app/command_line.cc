/*
 * Turns the words of the command line, or of a line of the settings file, into options in two
 * passes, and prints the help and version texts. parseArguments looks each word up in the table
 * kOptions, tries its value on a throwaway Options, and records what was given as a row of that
 * table with its value and place. applyOptions later replays such records on the real Options, in
 * order, so what stands later wins and a dictionary takes the encoding and format given before it.
 * The readers of values serve both passes: the first for their verdict, the second for their
 * effect.
 */
#include "app/command_line.h"

#include <algorithm>
#include <string>

#include "kana/romaji_fold.h"

namespace yomidex {
namespace {

// The values of --color, by ColourChoice.
constexpr std::string_view kColourChoices[] = {"auto", "always", "never"};

// The value of --encoding that asks for the default charset.
constexpr std::string_view kEncodingDefault = "auto";

// The part of the help before the fold table. It is written by hand, apart from kOptions, and
// nothing checks one against the other: an option added to the table is accepted at once but
// appears here only when its lines are added too.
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
    "             with one that begins with them; a query's own entries before\n"
    "             those of its dictionary forms; then irregular spellings last,\n"
    "             the word order of a conversion dictionary, common words first\n"
    "  --word-order=FILE  the conversion dictionary (SKK-JISYO format) whose word\n"
    "             order --sort=best follows (by default /usr/share/skk/SKK-JISYO.L,\n"
    "             where installed); --no-word-order: none\n"
    "  --limit=N  at most N entries an answer, then \"... and K more\" (0: no limit)\n"
    "  --why      after each answer, a line on standard error for each entry\n"
    "             shown: what placed it there (its gloss, the word order, ...)\n"
    "  --deinflect  a conjugated word (in romaji, kana or as written) finds its\n"
    "             dictionary form's entries too, after its own, each with the forms\n"
    "             undone: tabemashita finds taberu, \"(taberu: polite past)\";\n"
    "             on for a query in Japanese (tabemashita's kana, as written)\n"
    "             unless --no-deinflect is given\n"
    "  --scan     read every query in Japanese as text, word after word (a query\n"
    "             in Japanese that finds nothing as a whole is read so anyway),\n"
    "             each word's entries under a line [word]; deinflection is on in\n"
    "             text unless --no-deinflect is given; --no-scan: never\n"
    "  --text-reader=READER  who cuts text into words: mecab (MeCab, where it and\n"
    "             an IPADIC dictionary are installed, the default; else the\n"
    "             dictionary's words) or dictionary (the dictionary's words)\n"
    "             In text read by MeCab, each word's entries come best first\n"
    "             (unless --sort is given), what stands between words is shown\n"
    "             on a line of its own, and a word answered before is answered\n"
    "             by a line \"[word] see above\":\n"
    "  --repeat-words  answer such a word again instead\n"
    "  --grammar  look up its particles, auxiliaries and symbols too\n"
    "  -k, --kanji  answer from the character dictionary instead: the kanji of a\n"
    "             query that holds kanji, those with a reading (cha, in romaji or\n"
    "             kana), those whose meanings hold /words, or a pattern's;\n"
    "             --no-kanji: words\n"
    "  --kanji-dictionary=FILE  the character dictionary (KANJIDIC's format; by\n"
    "             default /usr/share/edict/kanjidic, where installed)\n"
    "  --kanji-info  under each entry of a rich answer, its kanji and their\n"
    "             meanings, a line each (--no-kanji-info: not, the default)\n"
    "  --color[=WHEN]  colour rich answers: auto (where standard output is a\n"
    "             terminal, NO_COLOR is not set and TERM is not dumb), always (also\n"
    "             --color alone) or never\n"
    "  --encoding=NAME  the console's charset: euc-jp, utf-8 or shift_jis (by\n"
    "             default the terminal's; through pipes euc-jp, bytes as they are)\n"
    "  -d, --dictionary=FILE  use FILE as the dictionary; Yomidexconfig.dat is not\n"
    "             read. Given more than once, each query is answered from each\n"
    "             in turn, read in the encoding and format given before it\n"
    "  --dictionary-encoding=NAME  the dictionary is in NAME: euc-jp (the\n"
    "             default), utf-8 or shift_jis\n"
    "  --dictionary-format=FORMAT  the dictionary's lines: wordlist (the default)\n"
    "             or edict (edict, edict2, enamdict: KANJI [KANA] /gloss/)\n"
    "  --no-index-file  neither read nor write compiled index files (--index-file:\n"
    "             read and write them, the default)\n"
    "  --build-index    write the compiled index file beside the dictionary and exit\n"
    "  --verbose  say on standard error where the index came from\n"
    "  --no-loose, --no-verbose, --no-deinflect  undo those options for one run;\n"
    "             and --encoding=auto, the default charset\n"
    "  --no-config  do not read the settings file\n"
    "  --no-pager  write long answers directly (--pager: page them, the default)\n"
    "  --no-history  keep no history of the queries typed at a terminal\n"
    "             (--history: keep it, the default)\n"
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
    "(# at a line's start or after a blank begins a comment), in the file\n"
    "YOMIDEX_CONFIG names, else $XDG_CONFIG_HOME/yomidex/config, else\n"
    "~/.config/yomidex/config. It is read\n"
    "where standard input or output is a terminal, or YOMIDEX_CONFIG names it;\n"
    "the command line's options come after it and win. The dictionary is the one\n"
    "--dictionary names on the command line, else the one Yomidexconfig.dat names,\n"
    "else, where there is no Yomidexconfig.dat, the settings file's --dictionary.\n";

// Stands apart from kUsage because printHelp puts the fold table, which is generated, between the
// two.
constexpr std::string_view kUsageEnd =
    "Exit status: 0 after a quit word or the end of input; 1 when\n"
    "Yomidexconfig.dat or the dictionary cannot be read, the dictionary does not\n"
    "fit in memory, or standard input cannot be read or standard output written;\n"
    "2 for an unknown option or a bad line of the settings file. Queries given\n"
    "as arguments end as grep's: 0 when every one found something, 1 when any\n"
    "found nothing (every answer is still written), 2 when the run failed.\n"
    "\n"
    "See yomidex(1).\n";

// The steps are named here by their numbers, so a change in the order or count of kFoldStepTitles
// needs this text changed with it.
constexpr std::string_view kFoldHeading =
    "With --loose, a query finds every entry whose romaji folds to what the query\n"
    "folds to. The fold applies these steps in order (steps 2, 3 and 4 only where\n"
    "a syllable begins; step 6 once, from left to right):\n";

// The title of each step of the fold, in kFoldRules' order of steps.
constexpr std::string_view kFoldStepTitles[] = {
    "full-width forms to ASCII, capitals to lower case, and",
    "Kunrei and Nihon-shiki to Hepburn:",
    "Hepburn spellings to the index's:",
    "loanwords' kana as they sound:",
    "marks removed:",
    "long vowels:",
};

// The fold table as kFoldRules gives it: each step's rules as "from>to".
void printFoldTable(std::ostream& out) {
  out << kFoldHeading;
  // The titles decide which steps are listed: a rule whose step lies beyond the last title is not
  // printed. The whole rule table is gone through once for each step, so its rules need not be
  // grouped by step here.
  for (std::size_t step = 1; step <= std::size(kFoldStepTitles); ++step) {
    std::string line = "  " + std::to_string(step) + ". " + std::string(kFoldStepTitles[step - 1]);
    for (const FoldRule& rule : kFoldRules) {
      if (static_cast<std::size_t>(rule.step) != step) continue;
      // The same letters as EUC-JP (JIS X 0212) would show as garbage here.
      if (rule.from[0] == '\x8F') continue;
      // Each item brings its own leading blank, so a rule is never split from its separator. A
      // rule that maps to nothing is shown as its left side alone, without ">".
      std::string item = " " + std::string(rule.from);
      if (!rule.to.empty()) item += ">" + std::string(rule.to);
      // A line may be 78 bytes long, not more: with 74 bytes in it, an item of 4 still fits and
      // one of 5 starts a new line. Continuation lines begin with four blanks, and the item's own
      // makes five.
      if (line.size() + item.size() > 78) {
        out << line << '\n';
        line = "    ";
      }
      line += item;
    }
    // Writes the step's last line, which the loop leaves unwritten; a step with no rules still
    // gets its title this way.
    out << line << '\n';
  }
}

// The readers of options' values: each reads `text` into `options`, or
// says false where `text` is no value the option takes.
template <typename Value, typename Field>
bool readNamed(std::optional<Value> named, Field& field) {
  // Where the name is unknown the field keeps what it had, so a refused value does not disturb an
  // earlier one.
  if (named) field = *named;
  return named.has_value();
}

bool readCharset(std::string_view text, Charset& charset) {
  return readNamed(charsetNamed(text), charset);
}

// Files the dictionary under the place it was given in, since the two places are ranked
// differently later. The last name given stays as the single dictionary, while the list keeps them
// all in the order given.
bool readDictionary(std::string_view text, OptionPlace place, Options& options) {
  if (text.empty()) return false;
  bool kept = place == OptionPlace::kSettingsFile;
  (kept ? options.keptDictionary : options.dictionary) = text;
  // The encoding and format are copied as they stand at this moment. With "-d a
  // --dictionary-encoding=utf-8 -d b", a is stored with no charset and b with UTF-8. An empty
  // charset records that none was asked for, which the default value alone could not tell.
  std::optional<Charset> charset;
  if (options.dictionaryCharsetGiven) charset = options.dictionaryCharset;
  (kept ? options.keptDictionaries : options.dictionaries)
      .push_back({text, charset, options.dictionaryFormat});
  return true;
}

bool readDictionaryCharset(std::string_view text, OptionPlace, Options& options) {
  // Lets readDictionary tell an encoding that was asked for from the default, even where the two
  // are the same charset.
  options.dictionaryCharsetGiven = true;
  return readCharset(text, options.dictionaryCharset);
}

bool readDictionaryFormat(std::string_view text, OptionPlace, Options& options) {
  return readNamed(dictionaryFormatNamed(text), options.dictionaryFormat);
}

// A charset, or auto: nothing, for the default.
bool readConsoleCharset(std::string_view text, OptionPlace, Options& options) {
  // Has no value until readCharset returns true, and is read only then.
  Charset named;
  if (text == kEncodingDefault) {
    // Clears the choice instead of storing a charset, so that "auto" on the command line undoes an
    // --encoding from the settings file.
    options.consoleCharset.reset();
  } else if (readCharset(text, named)) {
    options.consoleCharset = named;
  } else {
    return false;
  }
  return true;
}

bool readFormat(std::string_view text, OptionPlace, Options& options) {
  return readNamed(answerFormatNamed(text), options.format);
}

bool readTextReader(std::string_view text, OptionPlace, Options& options) {
  return readNamed(textReaderNamed(text), options.textReader);
}

bool readOrder(std::string_view text, OptionPlace, Options& options) {
  return readNamed(answerOrderNamed(text), options.order);
}

bool readWordOrder(std::string_view text, OptionPlace, Options& options) {
  // An empty name is refused, so "--word-order=" is a usage error and not another way to write
  // --no-word-order.
  if (text.empty()) return false;
  options.wordOrder = text;
  return true;
}

bool readKanjiDictionary(std::string_view text, OptionPlace, Options& options) {
  if (text.empty()) return false;
  options.kanjiDictionary = text;
  return true;
}

bool readNoWordOrder(std::string_view, OptionPlace, Options& options) {
  // Stores an empty name, a value readWordOrder never stores.
  options.wordOrder = std::string_view();
  return true;
}

// An option, or its undoing form, whose not being given at all is a third
// choice: sets `field` to `value`.
template <std::optional<bool> Options::*field, bool value>
bool readChoice(std::string_view, OptionPlace, Options& options) {
  // The field and the value are template arguments, so each pairing is a plain function whose
  // address fits OptionRule::read. Either form leaves the field holding a value; it stays empty
  // only where neither was given.
  options.*field = value;
  return true;
}

bool readColour(std::string_view text, OptionPlace, Options& options) {
  const std::string_view* found =
      std::find(std::begin(kColourChoices), std::end(kColourChoices), text);
  if (found == std::end(kColourChoices)) return false;
  // The position in kColourChoices becomes the enumerator, so that array and ColourChoice must
  // keep the same order.
  options.colour = static_cast<ColourChoice>(found - std::begin(kColourChoices));
  return true;
}

// A count of up to nine decimal digits.
bool readLimit(std::string_view text, OptionPlace, Options& options) {
  // Nine digits give at most 999999999, which fits in 32 bits, so the sum below cannot overflow.
  // Leading zeros count towards the nine.
  if (text.empty() || text.size() > 9) return false;
  std::size_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "250" goes 2, 25, 250. A sign or a blank is no digit and has been refused above.
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  options.limit = number;
  return true;
}

// Flags and values are recorded by parseArguments and take effect in applyOptions; the other two
// kinds act on the CommandLine during parsing and leave no record.
enum class OptionKind {
  kFlag,      // sets `flag`; its undoing form clears it
  kValue,     // takes a value, read by `read`
  kCommand,   // runs `command` instead of the console
  kNoConfig,  // the settings file is not read
};

// One option: its names, what it is, and where it may be given.
struct OptionRule {
  std::string_view name;       // "--format"
  std::string_view shortName;  // "-d", or ""
  std::string_view undoing;    // the form that undoes it: "--no-loose", or ""
  OptionKind kind;
  bool settingsFileToo;  // it may also stand in the settings file
  // Null for every other kind, so it may be followed only after `kind` has been checked; the same
  // goes for `read` and kValue.
  bool Options::*flag;   // kFlag
  bool (*read)(std::string_view text, OptionPlace place, Options& options);  // kValue
  // kValue: what it takes, for a usage error ("one of index, best"); or,
  // for an option that stands for one value of another, that value.
  std::string_view takes;
  // True where the option stands for one value: `takes` is then handed to `read` as the value, no
  // "=" is accepted after the name, and the next argument is left alone. --show-word is so
  // readFormat given "word".
  bool fixedValue;
  // The other kinds hold kRunConsole here as a filler that is not read.
  Command command;  // kCommand
  // kValue: where not empty, its value is optional, as GNU's are: given
  // only after "=" ("--color=never"), and this where it stands alone
  // ("--color kyou" is "--color=always" and the query kyou); on a line of
  // the settings file, after a blank too.
  std::string_view alone = {};
};

// The option's own name sets the field and the undoing one clears it, whichever of them has the
// "no": --no-index-file sets noIndexFile and --index-file clears it, while --pager sets pager.
constexpr OptionRule flag(std::string_view name, std::string_view undoing, bool Options::*field,
                          std::string_view shortName = "") {
  return {name,    shortName, undoing, OptionKind::kFlag,   true, field,
          nullptr, "",        false,   Command::kRunConsole};
}
// Rows made here have no undoing form. Opposites such as --scan and --no-scan are two rows with
// fixed values that write the same field, and the later one given wins.
constexpr OptionRule value(std::string_view name, std::string_view shortName,
                           bool (*read)(std::string_view, OptionPlace, Options&),
                           std::string_view takes, bool fixedValue = false) {
  return {name,    shortName, "",    OptionKind::kValue, true,
          nullptr, read,      takes, fixedValue,         Command::kRunConsole};
}
constexpr OptionRule optionalValue(std::string_view name,
                                   bool (*read)(std::string_view, OptionPlace, Options&),
                                   std::string_view takes, std::string_view alone) {
  return {name, "",    "",    OptionKind::kValue,   true, nullptr,
          read, takes, false, Command::kRunConsole, alone};
}
// A command may not stand in the settings file: there parseArguments reports it as not a setting.
constexpr OptionRule command(std::string_view name, std::string_view shortName, Command run) {
  return {name, shortName, "", OptionKind::kCommand, false, nullptr, nullptr, "", false, run};
}

constexpr std::string_view kCharsets = "one of euc-jp, utf-8, shift_jis";

// Every option, once.
constexpr OptionRule kOptions[] = {
    flag("--loose", "--no-loose", &Options::loose),
    value("--deinflect", "", readChoice<&Options::deinflect, true>, "", true),
    value("--no-deinflect", "", readChoice<&Options::deinflect, false>, "", true),
    value("--scan", "", readChoice<&Options::scan, true>, "", true),
    value("--no-scan", "", readChoice<&Options::scan, false>, "", true),
    value("--text-reader", "", readTextReader, "one of mecab, dictionary"),
    flag("--verbose", "--no-verbose", &Options::verbose),
    flag("--no-index-file", "--index-file", &Options::noIndexFile),
    flag("--pager", "--no-pager", &Options::pager),
    flag("--history", "--no-history", &Options::history),
    value("--dictionary", "-d", readDictionary, "a file name"),
    value("--dictionary-encoding", "", readDictionaryCharset, kCharsets),
    value("--dictionary-format", "", readDictionaryFormat, kDictionaryFormatNames),
    value("--encoding", "", readConsoleCharset, "one of auto, euc-jp, utf-8, shift_jis"),
    value("--format", "", readFormat, kAnswerFormatNames),
    value("--show-word", "", readFormat, "word", true),
    value("--sort", "", readOrder, "one of index, best"),
    value("--word-order", "", readWordOrder, "a file name"),
    value("--no-word-order", "", readNoWordOrder, "", true),
    value("--limit", "", readLimit, "a count"),
    optionalValue("--color", readColour, "one of auto, always, never", "always"),
    flag("--kanji", "--no-kanji", &Options::kanji, "-k"),
    value("--kanji-dictionary", "", readKanjiDictionary, "a file name"),
    flag("--kanji-info", "--no-kanji-info", &Options::kanjiInfo),
    flag("--repeat-words", "--no-repeat-words", &Options::repeatWords),
    flag("--grammar", "--no-grammar", &Options::grammar),
    flag("--why", "--no-why", &Options::why),
    command("--help", "-h", Command::kHelp),
    command("--version", "-V", Command::kVersion),
    command("--build-index", "", Command::kBuildIndex),
    {"--no-config", "", "", OptionKind::kNoConfig, false, nullptr, nullptr, "", false,
     Command::kRunConsole},
};

// Recognised before the table is searched, so it needs no row in kOptions.
constexpr std::string_view kEndOfOptions = "--";

// The row of the option `argument` names, and whether as its undoing form
// and with its value after a "="; nothing for none.
struct Named {
  // An index into kOptions. It is also what a GivenOption carries to applyOptions, so it has a
  // meaning only with this table.
  std::size_t row;
  bool undone;
  // An empty value differs from none: "--format=" has "" attached, which the reader refuses, while
  // "--format" has nothing and takes the next argument.
  std::optional<std::string_view> attached;  // "--format=rich": "rich"
};
// Names must match in full. Shortened names, "-dFILE", "-d=FILE" and a flag with a value
// ("--loose=1") all find no row and end as unknown options.
std::optional<Named> optionNamed(std::string_view argument) {
  for (std::size_t row = 0; row < std::size(kOptions); ++row) {
    const OptionRule& rule = kOptions[row];
    if (argument == rule.name || (!rule.shortName.empty() && argument == rule.shortName)) {
      return Named{row, false, std::nullopt};
    }
    if (!rule.undoing.empty() && argument == rule.undoing) return Named{row, true, std::nullopt};
    // The size test keeps the index of the "=" in range, and the "=" keeps one name from matching
    // as the beginning of another: in "--dictionary-encoding=utf-8" the byte after "--dictionary"
    // is "-", so that row is passed over.
    if (rule.kind == OptionKind::kValue && !rule.fixedValue && argument.size() > rule.name.size() &&
        argument.substr(0, rule.name.size()) == rule.name && argument[rule.name.size()] == '=') {
      return Named{row, false, argument.substr(rule.name.size() + 1)};
    }
  }
  return std::nullopt;
}

}  // namespace

// Goes through all the arguments even after a command or an error has been settled, so queries and
// given options are still collected. Values are checked here but not applied; applyOptions must be
// called for them to take effect.
CommandLine parseArguments(const std::vector<std::string_view>& arguments, OptionPlace place) {
  CommandLine line;
  bool optionsEnded = false;
  bool decided = false;  // by --help, --version, --build-index or a usage error
  // The first decision stands: "--help --bogus" gives the help, "--bogus --help" the usage error.
  auto decide = [&](Command command) {
    if (!decided) line.command = command;
    decided = true;
  };
  // The message is stored before decide() is called, since that sets `decided` and would shut it
  // out. Only the first error's message is kept, and none after a command.
  auto wrong = [&](std::string message) {
    if (!decided) line.usageError = std::move(message);
    decide(Command::kUsageError);
  };
  auto notASetting = [&](std::string_view argument) {
    wrong("not a setting '" + std::string(argument) + "'");
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // An empty argument counts as a query, and is tested for before its first byte is read. A lone
    // "-" is no query: it goes on to the table and is reported as unknown.
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      line.queries.push_back(argument);
      // Queries do not displace a command, and a command displaces them: "kyou --help" and "--help
      // kyou" both end as help.
      if (!decided) line.command = Command::kAnswerQueries;
      continue;
    }
    if (argument == kEndOfOptions) {
      if (place == OptionPlace::kSettingsFile) notASetting(argument);
      optionsEnded = true;
      continue;
    }
    std::optional<Named> named = optionNamed(argument);
    if (!named) {
      bool typed = place == OptionPlace::kCommandLine;
      wrong("unknown option '" + std::string(argument) + "'" +
            (typed ? " (see yomidex --help)" : ""));
      continue;
    }
    const OptionRule& rule = kOptions[named->row];
    if (place == OptionPlace::kSettingsFile && !rule.settingsFileToo) {
      notASetting(argument);
      continue;
    }
    switch (rule.kind) {
      case OptionKind::kFlag:
        line.given.push_back({named->row, {}, named->undone, place});
        break;
      case OptionKind::kCommand:
        decide(rule.command);
        break;
      case OptionKind::kNoConfig:
        // Not a decision: it holds beside any command, wherever it stands among the arguments.
        line.noConfig = true;
        break;
      case OptionKind::kValue: {
        // With an attached value the argument holds more than the name, so the table's name is
        // used in messages; otherwise the name appears as typed, as in "-d needs a file name".
        std::string_view name = named->attached ? rule.name : argument;
        std::optional<std::string_view> text = named->attached;
        // A fixed value may be the empty string, as for --scan, so the tests below ask whether
        // there is a value, not whether it is empty.
        if (rule.fixedValue) text = rule.takes;
        // A line of the settings file is one option, its value after a
        // blank as ever ("--color never").
        bool settingsLine = place == OptionPlace::kSettingsFile && i + 1 < arguments.size();
        // Must come before the next argument is taken. For "--color kyou" on the command line the
        // value becomes "always" and kyou stays a query; for "--color never" in the settings file
        // this is skipped and "never" is taken below.
        if (!text && !rule.alone.empty() && !settingsLine) text = rule.alone;
        // Takes the next argument whatever it looks like, and steps over it: "--format --loose"
        // complains that '--loose' is no format, and does not turn on --loose.
        if (!text && i + 1 < arguments.size()) text = arguments[++i];
        // A fresh Options for each value, thrown away afterwards: the reader runs on it for its
        // verdict alone, so a bad value changes nothing that is kept.
        Options tried;
        if (!text) {
          wrong(std::string(name) + " needs " + std::string(rule.takes));
        } else if (!rule.read(*text, place, tried)) {
          wrong(std::string(name) + ": '" + std::string(*text) + "' is not " +
                std::string(rule.takes));
        } else {
          // The place goes along because readDictionary needs it again when the option is applied.
          line.given.push_back({named->row, *text, false, place});
        }
        break;
      }
    }
  }
  return line;
}

// The order of `given` is the order of precedence: --limit=20 followed by --limit=0 leaves no
// limit, while each --dictionary adds to its list. Options not given keep what `options` held. The
// readers' results are not looked at, because parseArguments records only values that the same
// readers have accepted.
void applyOptions(const std::vector<GivenOption>& given, Options& options) {
  for (const GivenOption& option : given) {
    const OptionRule& rule = kOptions[option.row];
    if (rule.kind == OptionKind::kFlag) options.*rule.flag = !option.undone;
    if (rule.kind == OptionKind::kValue) rule.read(option.value, option.place, options);
  }
}

// The three parts are set apart by empty lines. The flush at the end makes a failed output show in
// the state of `out` by the time this returns.
void printHelp(std::ostream& out) {
  out << kUsage << '\n';
  printFoldTable(out);
  out << '\n' << kUsageEnd << std::flush;
}

// Whether line editing is built in is the caller's to say; this only words it.
void printVersion(std::ostream& out, bool lineEditing) {
  out << "yomidex " << YOMIDEX_VERSION << '\n'
      << "line editing: " << (lineEditing ? "libedit" : "not built in") << '\n'
      << std::flush;
}

}  // namespace yomidex
