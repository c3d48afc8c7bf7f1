// The run's settings: what the options ask (command_line.h), with what they
// leave open settled from what the run found around it: the terminal
// (terminal.h), the configuration file (configuration.h), the cache folder
// and the line editor. Settling is a pure function: everything it reads
// was found before, by the driver, and everything after it reads the
// settings only.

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

// A dictionary of the run: its file, and how it is read.
struct DictionaryChoice {
  std::string path;
  DictionaryOptions options;
};

struct Settings {
  Options options;  // as asked
  // The dictionaries each query is answered from, in order: those
  // --dictionary names on the command line, else the one the configuration
  // names, else those the settings file's --dictionary names.
  std::vector<DictionaryChoice> dictionaries;
  // The character dictionary, where the run reads one: --kanji, or
  // --kanji-info with rich answers. A --kanji run reads word lists only
  // for rich answers, and only where one is named; it has none otherwise.
  std::optional<DictionaryChoice> kanji;
  std::string dictionaryPath;    // the first's
  DictionaryOptions dictionary;  // how the first is read; for the others, all but their
                                 // charset and format
  AnswerFormat format = AnswerFormat::kPlain;
  bool colour = false;  // rich answers are coloured: --color, else the terminal's
  bool pager = false;   // long answers are paged: standard output is a terminal, no --no-pager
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
