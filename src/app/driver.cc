#include "app/driver.h"

#include <optional>
#include <string>
#include <utility>

#include "app/answer.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/line_editor.h"
#include "app/loaded_index.h"
#include "app/query_console.h"
#include "util/text_file.h"
#include "util/verified_bytes.h"

namespace yomidex {
namespace {

// The name of the dictionary file, as the configuration file gives it;
// false when that cannot be read.
bool configuredDictionary(std::string& name) {
  TextBuffer configText;
  if (readTextFile(kConfigFileName, configText, kMaxDictionaryTextBytes) != TextFileStatus::kRead) {
    return false;
  }
  name = firstWord(configText.view());
  return true;
}

// The status of a run whose output ends here: a failure when what was
// written to `out` could not all be written.
int statusAfterOutput(int status, std::ostream& out) { return out.flush() ? status : kExitFailure; }

int buildIndexFileOnly(std::ostream& out, std::ostream& err) {
  std::string name;
  std::string failure = configuredDictionary(name) ? buildIndexFile(name)
                                                   : std::string("cannot read ") + kConfigFileName;
  if (!failure.empty()) {
    err << "yomidex: " << failure << '\n' << std::flush;
    return kExitFailure;
  }
  return statusAfterOutput(kExitSuccess, out);
}

}  // namespace

int runYomidex(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
  CommandLine commandLine = parseCommandLine(arguments);
  switch (commandLine.command) {
    case Command::kHelp:
      printHelp(out);
      return statusAfterOutput(kExitSuccess, out);
    case Command::kVersion:
      printVersion(out);
      return statusAfterOutput(kExitSuccess, out);
    case Command::kUsageError:
      printUsageError(commandLine.wrongArgument, err);
      return kExitUsageError;
    case Command::kBuildIndex:
      return buildIndexFileOnly(out, err);
    case Command::kRunConsole:
    case Command::kAnswerQueries:
      break;
  }
  std::string dictionaryName;
  if (!configuredDictionary(dictionaryName)) return kExitFailure;
  LoadedIndex loaded(!commandLine.noIndexFile, commandLine.loose);
  if (!loaded.load(dictionaryName)) return kExitFailure;
  std::optional<Answerer> answerer;
  answerer.emplace(loaded.index(), loaded.loose());
  auto answer = [&](const std::string& query) {
    try {
      return answerer->answer(query, out);
    } catch (const DamagedBytes&) {
      // The index file turned out damaged: the text answers instead.
      if (!loaded.rebuildFromText()) return false;
      answerer.emplace(loaded.index(), loaded.loose());
      return answerer->answer(query, out);
    }
  };
  if (commandLine.command == Command::kAnswerQueries) {
    for (std::string_view query : commandLine.queries) {
      if (!answer(queryOfLine(query))) return kExitFailure;
    }
    return statusAfterOutput(kExitSuccess, out);
  }
  QueryReader readQuery = useLineEditor() ? readEditedQuery : streamQueryReader(in, out);
  ConsoleEnd end = runQueryConsole(readQuery, answer);
  return statusAfterOutput(endedWell(end) ? kExitSuccess : kExitFailure, out);
}

}  // namespace yomidex
