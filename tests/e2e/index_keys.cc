// Test and benchmark hook: prints every distinct key of the reading index
// built from the dictionary file named on the command line, one per line, in
// index order, then exits. yomidex itself prints only its console; this
// helper lets tests and benchmarks query every key.
//
// With --syllable-steps first, each line is the key, a tab, and what steps 2
// and 3 of the romaji fold make of it.

#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "dictionary/dictionary_loader.h"
#include "dictionary/reading_index_builder.h"
#include "kana/romaji_fold.h"
#include "util/text_file.h"

int main(int argc, char** argv) {
  using namespace yomidex;
  bool syllableSteps = argc == 3 && std::string_view(argv[1]) == "--syllable-steps";
  if (argc != 2 && !syllableSteps) return 1;
  TextBuffer text;
  if (!readTextFile(argv[argc - 1], text).ok()) return 1;
  EntryStore store;
  loadDictionary(std::move(text), store);
  ReadingIndex index;
  buildReadingIndex(store, index);
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    std::string_view key = index.key(k);
    std::cout << key;
    if (syllableSteps) {
      std::cout << '\t' << applyFoldStep(FoldStep::kHepburn, applyFoldStep(FoldStep::kKunrei, key));
    }
    std::cout << '\n';
  }
  return 0;
}
