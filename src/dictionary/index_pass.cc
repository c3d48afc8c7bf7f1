#include "dictionary/index_pass.h"

#include <string>
#include <vector>

#include "dictionary/filing.h"
#include "kana/kana_converter.h"

namespace yomidex {
void buildReadingIndex(EntryStore& store, ReadingIndex& index) {
  // The katakana sweep and the romaji sweep share one walk over the store, in
  // its order: an entry's romaji depends on its own katakana reading only, so
  // finishing each entry before the next gives what two full sweeps give.
  // Nothing reads the store after the pass, so its entries move into the
  // index rather than being copied.
  std::vector<EntryNode> entries;
  entries.reserve(store.size());
  while (!store.empty()) {
    EntryNode node = store.extract(store.begin());
    DictionaryEntry& entry = node.mapped();
    entry.reading = kanaConverter.toKatakana(std::move(entry.reading));
    node.key() = kanaConverter.toRomaji(entry.reading);
    entries.push_back(std::move(node));
  }
  fileInOrder(entries, index);
}

}  // namespace yomidex
