#include "app/driver.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/answer.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/line_editor.h"
#include "app/query_console.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index_builder.h"
#include "util/text_file.h"

namespace yomidex {
namespace {

// The dictionary file named by the configuration file, or false when either
// cannot be opened or read to its end.
bool readDictionaryText(TextBuffer& dictionaryText) {
  TextBuffer configText;
  if (readTextFile(kConfigFileName, configText, kMaxDictionaryTextBytes) != TextFileStatus::kRead) {
    return false;
  }
  std::string dictionaryName = firstWord(configText.view());
  return readTextFile(dictionaryName, dictionaryText, kMaxDictionaryTextBytes) ==
         TextFileStatus::kRead;
}

// What `step` returns; false when it throws because what it builds does not
// fit in memory.
template <typename Step>
bool fitsInMemory(Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Reads, loads and indexes the dictionary; false when it cannot be read or
// does not fit in memory.
bool buildIndex(ReadingIndex& index) {
  return fitsInMemory([&] {
    TextBuffer dictionaryText;
    if (!readDictionaryText(dictionaryText)) return false;
    EntryStore store;
    loadDictionary(std::move(dictionaryText), store);
    buildReadingIndex(store, index);
    return true;
  });
}

// The status of a run whose output ends here: a failure when what was
// written to `out` could not all be written.
int statusAfterOutput(int status, std::ostream& out) { return out.flush() ? status : kExitFailure; }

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
    case Command::kRunConsole:
    case Command::kAnswerQueries:
      break;
  }
  ReadingIndex index;
  LooseIndex loose;
  if (!buildIndex(index) || (commandLine.loose && !fitsInMemory([&] {
                               loose = LooseIndex(index);
                               return true;
                             }))) {
    return kExitFailure;
  }
  Answerer answerer(index, commandLine.loose ? &loose : nullptr);
  if (commandLine.command == Command::kAnswerQueries) {
    for (std::string_view query : commandLine.queries) {
      if (!answerer.answer(queryOfLine(query), out)) return kExitFailure;
    }
    return statusAfterOutput(kExitSuccess, out);
  }
  QueryReader readQuery = useLineEditor() ? readEditedQuery : streamQueryReader(in, out);
  ConsoleEnd end = runQueryConsole(
      readQuery, [&](const std::string& query) { return answerer.answer(query, out); });
  return statusAfterOutput(endedWell(end) ? kExitSuccess : kExitFailure, out);
}

}  // namespace yomidex
