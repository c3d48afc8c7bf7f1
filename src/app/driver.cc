#include "app/driver.h"

#include <string>

#include "app/configuration.h"
#include "app/query_console.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/index_pass.h"
#include "dictionary/text_file.h"

namespace yomidex {
namespace {

// The dictionary file named by the configuration file, or false when either
// cannot be opened or read to its end.
bool readDictionaryText(std::string& dictionaryText) {
  std::string configText;
  if (readTextFile(kConfigFileName, configText) != TextFileStatus::kRead) return false;
  std::string dictionaryName = firstWord(configText);
  return readTextFile(dictionaryName, dictionaryText) == TextFileStatus::kRead;
}

}  // namespace

int runYomidex(std::istream& in, std::ostream& out) {
  EntryStore store;
  {
    std::string dictionaryText;
    if (!readDictionaryText(dictionaryText)) return kExitFileFailure;
    loadDictionary(dictionaryText, store);
  }  // the file's text is released before indexing
  ReadingIndex index;
  buildReadingIndex(store, index);
  runQueryConsole(index, in, out);
  return kExitSuccess;
}

}  // namespace yomidex
