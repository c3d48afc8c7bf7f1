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

}  // namespace

int runYomidex(const std::vector<std::string_view>& arguments, std::istream& in,
               std::ostream& out) {
  switch (commandOf(arguments)) {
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
  if (!buildIndex(index)) return kExitFileFailure;
  if (useLineEditor()) {
    runQueryConsole(index, readEditedQuery, out);
  } else {
    runQueryConsole(index, in, out);
  }
  return kExitSuccess;
}

}  // namespace yomidex
