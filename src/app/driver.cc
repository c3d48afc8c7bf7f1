#include "app/driver.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "app/answer.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/diagnosis.h"
#include "app/line_editor.h"
#include "app/loaded_index.h"
#include "app/query_console.h"
#include "util/text_file.h"
#include "util/verified_bytes.h"

namespace yomidex {
namespace {

// The name of the dictionary file, as the configuration file gives it;
// false, with why in `failure`, when it gives none.
bool configuredDictionary(std::string& name, std::string& failure) {
  TextBuffer configText;
  int error = 0;
  if (readTextFile(kConfigFileName, configText, kMaxDictionaryTextBytes, &error) !=
      TextFileStatus::kRead) {
    failure = configurationFailure(error == 0 ? EIO : error);
    return false;
  }
  name = firstWord(configText.view());
  if (name.empty()) {
    failure = configurationFailure(0);
    return false;
  }
  return true;
}

// The dictionary the command line names, or else the configuration file;
// false, with why in `failure`, when there is none.
bool dictionaryName(const CommandLine& commandLine, std::string& name, std::string& failure) {
  if (commandLine.dictionary) {
    name = std::string(*commandLine.dictionary);
    return true;
  }
  return configuredDictionary(name, failure);
}

// Ends a run that cannot start: why, on standard error where that is a
// terminal; status 1.
int cannotStart(const std::string& failure, std::ostream& err) {
  if (standardErrorIsTerminal()) err << "yomidex: " << failure << '\n' << std::flush;
  return kExitFailure;
}

// The status of a run whose output ends here: a failure when what was
// written to `out` could not all be written.
int statusAfterOutput(int status, std::ostream& out) { return out.flush() ? status : kExitFailure; }

int buildIndexFileOnly(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  std::string name;
  std::string failure;
  if (dictionaryName(commandLine, name, failure)) {
    failure = buildIndexFile(name, commandLine.dictionaryCharset);
  }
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
      printUsageError(commandLine, err);
      return kExitUsageError;
    case Command::kBuildIndex:
      return buildIndexFileOnly(commandLine, out, err);
    case Command::kRunConsole:
    case Command::kAnswerQueries:
      break;
  }
  std::string name;
  std::string failure;
  if (!dictionaryName(commandLine, name, failure)) return cannotStart(failure, err);
  LoadedIndex loaded(
      IndexOptions{!commandLine.noIndexFile, commandLine.loose, commandLine.dictionaryCharset});
  if (!loaded.load(name)) return cannotStart(dictionaryFailure(loaded.failure(), name), err);
  if (standardErrorIsTerminal()) {
    std::optional<std::string> warning = dictionaryWarning(loaded.index(), name);
    if (warning) err << "yomidex: " << *warning << '\n' << std::flush;
  }
  Charset console = commandLine.consoleCharset.value_or(consoleIsTerminal() ? terminalCharset()
                                                                            : Charset::kEucJp);
  AnswerStyle style{commandLine.showWord, console};
  std::optional<Answerer> answerer;
  answerer.emplace(loaded.index(), loaded.loose(), style);
  auto answer = [&](const std::string& query) {
    try {
      return answerer->answer(query, out);
    } catch (const DamagedBytes&) {
      // The index file turned out damaged: the text answers instead.
      if (!loaded.rebuildFromText()) return false;
      answerer.emplace(loaded.index(), loaded.loose(), style);
      return answerer->answer(query, out);
    }
  };
  if (commandLine.command == Command::kAnswerQueries) {
    for (std::string_view query : commandLine.queries) {
      if (!answer(queryOfTypedLine(query, console))) return kExitFailure;
    }
    return statusAfterOutput(kExitSuccess, out);
  }
  // Lines as typed, in the console's charset; each made a query.
  QueryReader readQuery = convertingReader(
      useLineEditor() ? LineReader(readEditedLine) : streamLineReader(in, out), console);
  ConsoleEnd end = runQueryConsole(readQuery, answer);
  return statusAfterOutput(endedWell(end) ? kExitSuccess : kExitFailure, out);
}

}  // namespace yomidex
