// The in-memory dictionary: the record one dictionary line yields, and the
// two containers that hold the records.
//
// Both containers keep every entry filed: entries with equal keys stay in the
// order they were filed, a new one after all those already there. Keys are
// byte strings ordered as unsigned bytes, a proper prefix first.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_

#include <map>
#include <string>

namespace yomidex {

// One dictionary line, cut into its fields. A plain value: copied whole into
// each container.
struct DictionaryEntry {
  std::string sourceLine;  // the whole line as read
  std::string headword;    // empty when the line has no reading bracket
  std::string reading;     // kana as written; after the index pass, katakana
  std::string gloss;       // the rest of the line; the one field printed
};

// Entries keyed by their reading as written in the dictionary file.
using EntryStore = std::multimap<std::string, DictionaryEntry>;

// Entries keyed by the romaji of their reading; what the console searches.
using ReadingIndex = std::multimap<std::string, DictionaryEntry>;

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_
