// The run's settings: what the command line asks (command_line.h), with
// what it leaves open settled from the configuration file
// (configuration.h) and the terminal's defaults (terminal.h), in one value.
// Everything after this step reads the settings only.

#ifndef YOMIDEX_APP_SETTINGS_H_
#define YOMIDEX_APP_SETTINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "app/command_line.h"
#include "app/terminal.h"
#include "dictionary/dictionary.h"
#include "util/charset.h"
#include "util/status.h"

namespace yomidex {

struct Settings {
  Command command = Command::kRunConsole;  // kRunConsole, kAnswerQueries or kBuildIndex
  std::string dictionaryPath;              // --dictionary, or the configuration's
  DictionaryOptions dictionary;
  AnswerFormat format = AnswerFormat::kPlain;
  bool colour = false;    // rich answers are coloured: --color, else the terminal's
  std::size_t limit = 0;  // --limit: at most so many entries an answer; 0 for all
  AnswerOrder order = AnswerOrder::kIndex;  // --sort
  bool deinflect = false;                   // --deinflect
  bool pager = false;  // long answers are paged: standard output is a terminal, no --no-pager
  // What the console reads and writes: --encoding; by default the
  // terminal's where a user types at one, else EUC-JP (bytes as they are);
  // for queries given as arguments, the shell's (terminal.h).
  Charset console = Charset::kEucJp;
  // Lines are read through the line editor: it is built in and the console
  // is a terminal that terminfo describes.
  bool lineEditor = false;
  std::vector<std::string_view> queries;  // in order
  bool verbose = false;                   // --verbose: the dictionary's report on standard error
};

// Settles `commandLine` (one that runs: not --help, --version or a usage
// error) at `terminal`. The dictionary is the command line's; else the one
// the configuration file names; else, where there is no configuration
// file, `keptDictionary` (the settings file's, settings_file.h). Fails
// where none is named: the configuration file's failure (see
// readConfiguration).
Status settle(const CommandLine& commandLine, const Terminal& terminal,
              const std::optional<std::string>& keptDictionary, Settings& settings);

}  // namespace yomidex

#endif  // YOMIDEX_APP_SETTINGS_H_
