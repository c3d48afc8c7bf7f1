// The command line: yomidex [OPTION]... [QUERY]...
//
//   --loose    lookups forgive how romaji is typed: a query finds every key
//              that folds to what it folds to (see kana/romaji_fold.h)
//   --help, -h a short usage on standard output, instead of the console
//   --version, -V
//              "yomidex ", the version, and whether line editing is built
//              in, instead of the console
//   --encoding=NAME
//              the console's charset (euc-jp, utf-8, shift_jis): what it
//              writes is converted to NAME, what it reads from NAME; by
//              default the terminal's where standard input and output are
//              terminals, else euc-jp (bytes as they are)
//   --format=plain|word|rich|json
//              how answers are written (see answer_writer.h); plain by
//              default
//   --show-word
//              the same as --format=word
//   --sort=index|best
//              the order of each answer's entries: the index's (the
//              default, but in text read by MeCab), or best matches first
//              (see dictionary/ranking.h)
//   --word-order=FILE, --no-word-order
//              the conversion dictionary whose word order --sort=best
//              follows (dictionary/word_order.h), or none; by default
//              kDefaultWordOrder, where it can be read
//   --limit=N  at most N entries an answer, then a line that says how many
//              more there are; 0 (the default) for no limit
//   --deinflect, --no-deinflect
//              whether a query also finds the dictionary forms it may be a
//              conjugation of (see dictionary/deinflected_hits.h); not by
//              default, but in text read as words (see --scan)
//   --scan, --no-scan
//              whether every query in Japanese is read as text, word after
//              word (dictionary/text_words.h), or none; without either, one
//              that finds nothing as a whole is
//   --text-reader=mecab|dictionary
//              who cuts text into words: MeCab where it is installed (the
//              default; dictionary/mecab_splitter.h), else the dictionary's
//              words; or the dictionary's words alone
//   --repeat-words, --no-repeat-words
//              whether a word of a text read by MeCab is answered again
//              where it was answered earlier in the text, or (the default)
//              by a line that points there
//   --why, --no-why
//              after each answer, a line on standard error for each entry it
//              shows, with what placed it there (word_answerer.h)
//   --grammar, --no-grammar
//              whether the particles, auxiliaries and symbols of a text read
//              by MeCab are looked up too (not by default)
//   --no-history, --history
//              whether the line editor keeps its history in a file (see
//              history.h); it does by default
//   --no-pager, --pager
//              whether answers taller than the screen are paged where
//              standard output is a terminal (see pager.h); they are by
//              default
//   --color=auto|always|never
//              whether rich answers are coloured; auto: where standard
//              output is a terminal, NO_COLOR is not set and TERM is not
//              dumb
//   --dictionary=FILE, -d FILE
//              the dictionary file; Yomidexconfig.dat is not read. Given
//              more than once, each is asked in turn, read in the charset
//              and format given before it (else the run's)
//   --dictionary-encoding=NAME
//              the dictionary's bytes are in NAME (euc-jp, utf-8,
//              shift_jis): converted to EUC-JP before they are read
//   --dictionary-format=wordlist|edict
//              how the dictionary's lines are read (dictionary/line_format.h);
//              given, a file compressed with gzip is read as what it holds
//   --no-index-file
//              neither read nor write the compiled index file
//   --build-index
//              build the index from the dictionary's text and write its
//              compiled index file, instead of the console
//   --verbose, --no-verbose
//              say on standard error where the index came from, and why an
//              index file was passed over
//   --kanji, -k, --no-kanji
//              answer each query from the character dictionary instead of
//              the word list (dictionary/kanji_lookup.h)
//   --kanji-dictionary=FILE
//              the character dictionary; by default kDefaultKanjiDictionary
//   --kanji-info, --no-kanji-info
//              rich answers list each entry's kanji with their meanings
//   --no-loose, --index-file, --encoding=auto
//              undo --loose, --no-index-file and --encoding (after a
//              settings file)
//   --no-config
//              the settings file (settings_file.h) is not read
//   --         ends the options: every argument after it is a query
//
// With no QUERY the console starts. With one or more, each is answered as
// the console would answer it, in order, with no prompt, and the program
// exits. Options may stand before or after queries. Any other argument that
// begins with `-` and comes before `--` is a usage error (a lone `-` too),
// and so is an option whose value is missing or not one it takes.
//
// The first of --help, --version, --build-index and a usage error on the
// command line decides; --help and --version exit with status 0, a usage
// error with 2.
//
// Every option is one row of one table (command_line.cc): its names, its
// form that undoes it, how its value is read and where it may be given. The
// settings file's lines are read by the same parser as the command line,
// where the table lets an option stand there.

#ifndef YOMIDEX_APP_COMMAND_LINE_H_
#define YOMIDEX_APP_COMMAND_LINE_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "dictionary/line_format.h"
#include "dictionary/ranking.h"
#include "dictionary/text_words.h"
#include "util/charset.h"

namespace yomidex {

enum class ColourChoice { kAuto, kAlways, kNever };

enum class Command {
  kRunConsole,
  kAnswerQueries,
  kHelp,
  kVersion,
  kBuildIndex,
  kUsageError,
};

// Where options are given: each is read the same way in both, but some may
// stand in only one of them.
enum class OptionPlace { kCommandLine, kSettingsFile };

// What the options ask, each left at its default where none is given. The
// views point into the arguments or the settings file's text.
// A dictionary --dictionary names, with the charset and format given before
// it (where any).
struct NamedDictionary {
  std::string_view path;
  std::optional<Charset> charset;
  std::optional<DictionaryFormat> format;

  bool operator==(const NamedDictionary& other) const {
    return path == other.path && charset == other.charset && format == other.format;
  }
};

struct Options {
  std::optional<std::string_view> dictionary;      // --dictionary, -d, on the command line
  std::optional<std::string_view> keptDictionary;  // the same, in the settings file
  // Every dictionary named, in order: on the command line, and in the
  // settings file (where the last of each also stands above).
  std::vector<NamedDictionary> dictionaries;
  std::vector<NamedDictionary> keptDictionaries;
  Charset dictionaryCharset = Charset::kEucJp;  // --dictionary-encoding
  bool dictionaryCharsetGiven = false;
  std::optional<DictionaryFormat> dictionaryFormat;  // --dictionary-format
  std::optional<Charset> consoleCharset;             // --encoding
  std::optional<AnswerFormat> format;                // --format, --show-word
  ColourChoice colour = ColourChoice::kAuto;         // --color
  bool pager = true;                                 // --no-pager, --pager
  std::size_t limit = 0;                             // --limit
  std::optional<AnswerOrder> order;                  // --sort
  std::optional<std::string_view> wordOrder;         // --word-order; "" for --no-word-order
  bool loose = false;                                // --loose, --no-loose
  std::optional<bool> deinflect;                     // --deinflect, --no-deinflect
  std::optional<bool> scan;                          // --scan, --no-scan
  TextReader textReader = TextReader::kMeCab;        // --text-reader
  bool repeatWords = false;                          // --repeat-words, --no-repeat-words
  bool grammar = false;                              // --grammar, --no-grammar
  bool why = false;                                  // --why, --no-why
  bool noIndexFile = false;                          // --no-index-file, --index-file
  bool verbose = false;                              // --verbose, --no-verbose
  bool history = true;                               // --history, --no-history
  bool kanji = false;                                // --kanji, -k, --no-kanji
  std::optional<std::string_view> kanjiDictionary;   // --kanji-dictionary
  bool kanjiInfo = false;                            // --kanji-info, --no-kanji-info
};

// One option as given: its row of the table, its value (its text; "" for
// none) and whether it was given in its undoing form.
struct GivenOption {
  std::size_t row = 0;
  std::string_view value;
  bool undone = false;
  OptionPlace place = OptionPlace::kCommandLine;
};

// What a list of arguments asks: the options, read and found good, in
// order (applied by applyOptions), and the queries.
struct CommandLine {
  Command command = Command::kRunConsole;
  std::vector<GivenOption> given;
  std::vector<std::string_view> queries;  // in order
  bool noConfig = false;                  // --no-config
  std::string usageError;                 // what made a usage error, for a person
};

// What `arguments` (the command line without the program's name, or the
// arguments of one line of the settings file) given at `place` ask.
CommandLine parseArguments(const std::vector<std::string_view>& arguments,
                           OptionPlace place = OptionPlace::kCommandLine);

// Sets what `given` asks in `options`, in order: a later option wins.
void applyOptions(const std::vector<GivenOption>& given, Options& options);

void printHelp(std::ostream& out);
// "yomidex ", the version, and whether line editing is built in.
void printVersion(std::ostream& out, bool lineEditing);

inline constexpr int kExitUsageError = 2;

}  // namespace yomidex

#endif  // YOMIDEX_APP_COMMAND_LINE_H_
