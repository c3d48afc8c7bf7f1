#include "app/driver.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/configuration.h"
#include "app/line_editor.h"
#include "app/query_console.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/index_pass.h"
#include "dictionary/loose_index.h"
#include "dictionary/text_file.h"

namespace yomidex {
namespace {

// The dictionary file named by the configuration file, or false when either
// cannot be opened or read to its end.
bool readDictionaryText(TextBuffer& dictionaryText) {
  TextBuffer configText;
  if (readTextFile(kConfigFileName, configText) != TextFileStatus::kRead) return false;
  std::string dictionaryName = firstWord(configText.view());
  return readTextFile(dictionaryName, dictionaryText) == TextFileStatus::kRead;
}

// Reads, loads and indexes the dictionary; false when it cannot be read or
// does not fit in memory.
bool buildIndex(ReadingIndex& index) {
  try {
    TextBuffer dictionaryText;
    if (!readDictionaryText(dictionaryText)) return false;
    EntryStore store;
    loadDictionary(std::move(dictionaryText), store);
    buildReadingIndex(store, index);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Folds the keys of `index` for loose lookups; false when they do not fit in
// memory.
bool buildLooseIndex(const ReadingIndex& index, LooseIndex& loose) {
  try {
    loose = LooseIndex(index);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace

int runYomidex(const std::vector<std::string_view>& arguments, std::istream& in,
               std::ostream& out) {
  CommandLine commandLine = parseCommandLine(arguments);
  switch (commandLine.command) {
    case Command::kHelp:
      printHelp(out);
      return kExitSuccess;
    case Command::kVersion:
      printVersion(out);
      return kExitSuccess;
    case Command::kRunConsole:
      break;
  }
  ReadingIndex index;
  LooseIndex loose;
  if (!buildIndex(index) || (commandLine.loose && !buildLooseIndex(index, loose))) {
    return kExitFileFailure;
  }
  QueryAnswerer answer = [&](const std::string& query) { answerQuery(index, query, out); };
  if (commandLine.loose) {
    answer = [&](const std::string& query) { answerLooseQuery(index, loose, query, out); };
  }
  QueryReader readQuery = [&](std::string& query) {
    out << kPrompt << std::flush;
    return readQueryLine(in, query);
  };
  if (useLineEditor()) readQuery = readEditedQuery;
  runQueryConsole(readQuery, answer);
  return kExitSuccess;
}

}  // namespace yomidex
