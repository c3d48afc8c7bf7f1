#include "dictionary/index_pass.h"

#include <string>
#include <vector>

#include "dictionary/filing.h"
#include "kana/kana_converter.h"

namespace yomidex {
namespace {

void katakanaSweep(EntryStore& store) {
  for (auto& [key, entry] : store) entry.reading = kanaConverter.toKatakana(entry.reading);
}

void romajiSweep(EntryStore& store, ReadingIndex& index) {
  std::vector<DictionaryEntry*> entries;
  std::vector<std::string> keys;
  entries.reserve(store.size());
  keys.reserve(store.size());
  for (auto& [key, entry] : store) {
    entries.push_back(&entry);
    keys.push_back(kanaConverter.toRomaji(entry.reading));
  }
  // The store's copy of an entry is never read after this sweep: moved, not copied.
  fileInOrder(keys, index, [&](std::size_t i) { return std::move(*entries[i]); });
}

}  // namespace

void buildReadingIndex(EntryStore& store, ReadingIndex& index) {
  katakanaSweep(store);
  romajiSweep(store, index);
}

}  // namespace yomidex
