// The index pass: turns the loaded entry store into the reading index the
// console searches. It runs once, after loading and before the first prompt,
// in two sweeps over the store in its order:
//
//  1. katakana sweep: every stored reading is replaced by its katakana form
//     (the key stays the reading as written);
//  2. romaji sweep: every entry is filed in the index under the romaji of its
//     reading, so the index holds exactly one entry per store entry.

#ifndef YOMIDEX_DICTIONARY_INDEX_PASS_H_
#define YOMIDEX_DICTIONARY_INDEX_PASS_H_

#include "dictionary/dictionary_entry.h"

namespace yomidex {

// Fills `index` from `store`, using kanaConverter. Nothing reads the store
// after this pass, so the romaji sweep moves each entry into the index: the
// store is left empty.
void buildReadingIndex(EntryStore& store, ReadingIndex& index);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_PASS_H_
