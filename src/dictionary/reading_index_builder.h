// The index pass: turns the loaded entry store into the reading index the
// console searches. It runs once, after loading, wherever the index is built
// from the text: before the first query, and again where an index file
// turns out damaged (see dictionary.h).
// Every reading is converted to katakana and the katakana to romaji, and every
// entry is filed in the index under the romaji of its reading, so the index
// holds exactly one entry per store entry, in the order reading_index.h gives.
//
// Entries that share a reading share its conversion: each distinct reading is
// converted once. Nothing reads the store after the pass: the index takes the
// store's bytes, and the store is left empty.

#ifndef YOMIDEX_DICTIONARY_READING_INDEX_BUILDER_H_
#define YOMIDEX_DICTIONARY_READING_INDEX_BUILDER_H_

#include "dictionary/entry_store.h"
#include "dictionary/reading_index.h"

namespace yomidex {

// Fills `index` from `store`, using kanaConverter. Throws std::bad_alloc or
// std::length_error when the index does not fit in memory.
void buildReadingIndex(EntryStore& store, ReadingIndex& index);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_READING_INDEX_BUILDER_H_
