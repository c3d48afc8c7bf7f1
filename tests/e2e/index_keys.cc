// Test and benchmark hook: prints every distinct key of the reading index
// built from the dictionary file named on the command line, one per line, in
// index order, then exits. yomidex itself takes no arguments and prints only
// its console; this helper lets tests and benchmarks query every key.

#include <iostream>
#include <string>
#include <utility>

#include "dictionary/dictionary_loader.h"
#include "dictionary/index_pass.h"
#include "dictionary/text_file.h"

int main(int argc, char** argv) {
  using namespace yomidex;
  TextBuffer text;
  if (argc != 2 || readTextFile(argv[1], text) != TextFileStatus::kRead) return 1;
  EntryStore store;
  loadDictionary(std::move(text), store);
  ReadingIndex index;
  buildReadingIndex(store, index);
  for (std::size_t k = 0; k < index.keyCount(); ++k) std::cout << index.key(k) << '\n';
  return 0;
}
