// The load phase: turns the text of a dictionary file into entries filed in
// the entry store under their reading as written. Every line that is not
// blank yields exactly one entry; a last line without a line feed is a line
// like any other. Entries with equal readings keep the order of the file.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_

#include <string_view>

#include "dictionary/dictionary_entry.h"

namespace yomidex {

// `text` is the whole file, already read as text (see text_file.h).
void loadDictionary(std::string_view text, EntryStore& store);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_LOADER_H_
