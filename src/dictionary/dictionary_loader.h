// The load phase: turns the text of a dictionary file into entries of the
// entry store. Every line that is not blank yields exactly one entry; a last
// line without a line feed is a line like any other. The store takes the
// text itself: entries refer to its bytes, and only fields that are not a run
// of the text as they stand are copied.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_

#include "dictionary/entry_store.h"
#include "util/text_file.h"

namespace yomidex {

// `text` is the whole file, already read as text (see text_file.h). Replaces
// what `store` held. Throws std::bad_alloc or std::length_error when the
// dictionary does not fit in memory.
void loadDictionary(TextBuffer text, EntryStore& store);

// As loadDictionary, with the file's lines cut into `parts` stretches (at
// least one) that are loaded at the same time and then joined. The entries
// and their order are the same for every number of parts; only the table of
// readings differs: a reading that several stretches share is in it once for
// each (see EntryStore). loadDictionary chooses the number by the size of the
// file and the cores.
void loadDictionaryInParts(TextBuffer text, EntryStore& store, std::size_t parts);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_
