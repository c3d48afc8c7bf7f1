// The run's settings, its plan: what the options ask (command_line.h), with
// what they leave open settled from what the run found around it: the
// terminal (terminal.h), the configuration file (configuration.h), the
// cache folder and the line editor. The plan says which kind of answer the
// run gives (answerer.h), which dictionaries it opens and how it names
// them, how its answers are written, and whether hints and history apply.
// Settling is a pure function: everything it reads was found before, by
// the driver, and everything after it reads the plan only, never the
// options.

#ifndef YOMIDEX_APP_SETTINGS_H_
#define YOMIDEX_APP_SETTINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/terminal.h"
#include "app/text_answerer.h"
#include "dictionary/dictionary.h"
#include "util/charset.h"
#include "util/status.h"

namespace yomidex {

// What the run found before its settings are settled.
struct Surroundings {
  Terminal terminal;
  // The configuration file, where it was read (no --dictionary named one).
  Configuration configuration;
  // The user's cache of index files (util/user_cache.h); "" for none.
  std::string cacheFolder;
  // The line editor is built in and loads (line_editor.h); asked only where
  // a user types at a terminal that terminfo describes.
  bool lineEditorLoads = false;
  // The user's folder of state kept from run to run; "" for none.
  std::string stateFolder;
};

// The conversion dictionary whose word order --sort=best follows where no
// option names one: Debian's skkdic, where installed.
#ifdef _WIN32
inline constexpr std::string_view kDefaultWordOrder = "";
#else
inline constexpr std::string_view kDefaultWordOrder = "/usr/share/skk/SKK-JISYO.L";
#endif

// The character dictionary of --kanji and --kanji-info where no option
// names one: Debian's kanjidic, where installed.
#ifdef _WIN32
inline constexpr std::string_view kDefaultKanjiDictionary = "";
#else
inline constexpr std::string_view kDefaultKanjiDictionary = "/usr/share/edict/kanjidic";
#endif

// A dictionary of the run: its file, how it is read, and the name its
// answers are shown under where several answer each query ("" where one
// alone does: see AnswerSource).
struct DictionaryChoice {
  std::string path;
  DictionaryOptions options;
  std::string name = {};
};

// The kinds of answer a run gives: each its answerer (answerer.h).
enum class AnswerKind {
  kWords,  // entries of the word lists
  kText,   // the same, queries in Japanese read as text where they find nothing
  kKanji,  // kanji of the character dictionary (--kanji)
};

struct Settings {
  Options options;  // as asked; read by settle() alone
  AnswerKind answers = AnswerKind::kWords;
  // How each answer of words is made (its detail is the writer's); how
  // text is read (kText). Where every query is read as text (--scan), a
  // query may be a whole text of kMostTextBytes, not a line as the console
  // cuts it.
  AnswerOptions answerOptions;
  TextReading text;
  // A hint follows an answer of words that finds nothing: standard input
  // and standard error are terminals.
  bool hints = false;
  // Where the index came from, and what a dictionary looks like, is said
  // on standard error (--verbose).
  bool verbose = false;
  // After each answer, what placed each entry shown, on standard error
  // (--why).
  bool why = false;
  // The charset of what is said on standard error, whose control
  // characters are shown as text: the locale's, which names files.
  Charset messages = Charset::kEucJp;
  // The dictionaries each query is answered from, in order: those
  // --dictionary names on the command line, else the one the configuration
  // names, else those the settings file's --dictionary names.
  std::vector<DictionaryChoice> dictionaries;
  // The character dictionary, where the run reads one: --kanji, or
  // --kanji-info where answers list what is related (rich). A --kanji run
  // reads word lists only for such answers, and only where one is named;
  // it has none otherwise.
  std::optional<DictionaryChoice> kanji;
  // Where the character dictionary's place was named by an option (not the
  // default): a failure to open it says so.
  bool kanjiNamed = false;
  DictionaryOptions dictionary;  // how the first is read; for the others, all but their
                                 // charset and format
  AnswerFormat format = AnswerFormat::kPlain;
  std::size_t limit = 0;  // --limit
  bool colour = false;    // rich answers are coloured: --color, else the terminal's
  bool pager = false;     // long answers are paged: standard output is a terminal, no --no-pager
  // The dictionary's control characters are shown as text (ESC as ^[):
  // standard output is a terminal. Through pipes and files its bytes stay.
  bool controlsShown = false;
  // What the console reads and writes: --encoding; by default the
  // terminal's where a user types at one, else EUC-JP (bytes as they are);
  // for queries given as arguments, the shell's (terminal.h).
  Charset console = Charset::kEucJp;
  // Lines are read through the line editor: it loads, and the console is a
  // terminal that terminfo describes, and answers are not JSON Lines.
  bool lineEditor = false;
  // Ctrl-C at the console ends the line typed before it ends the run: a
  // user types at a terminal.
  bool endsLineOnInterrupt = false;
  // The history file of the line editor (history.h): "" where there is no
  // line editor, --no-history asks for none, or no folder is known.
  std::string historyPath;
};

// Settles `options` for `command` (one that runs: the console, the queries
// given or --build-index) in `found`. The dictionary is the command line's;
// else the one the configuration file names; else, where there is no
// configuration file, the settings file's. Fails where none is named: the
// configuration file's failure.
Status settle(Command command, const Options& options, const Surroundings& found,
              Settings& settings);

}  // namespace yomidex

#endif  // YOMIDEX_APP_SETTINGS_H_
