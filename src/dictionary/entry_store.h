// The entry store: every entry of a loaded dictionary, keyed by its reading
// as written in the file. What the load phase fills and the index pass
// reads.
//
// In meaning it is a multimap from reading to entry; its order is the
// reading as written, then the order of the file. In form it is compact: the
// entries in file order, each naming its reading by number in a table of
// readings, and every field a run of the dictionary's bytes rather than a
// copy. The table holds each reading once for each stretch of the file that
// was loaded on its own (see dictionary_loader.h), numbered in file order:
// where two numbers name equal readings, every entry naming the lower comes
// first in the file.

#ifndef YOMIDEX_DICTIONARY_ENTRY_STORE_H_
#define YOMIDEX_DICTIONARY_ENTRY_STORE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_bytes.h"
#include "util/byte_arena.h"
#include "util/large_block.h"

namespace yomidex {

// One dictionary line's entry. Of its fields only the reading (the key of
// the store, and what the index pass converts) and where the gloss begins
// are kept: the headword, and the reading as shown, are read again from the
// entry's line (which the gloss's place finds) where an answer or a lookup
// of words as written needs them (see line_words.h).
struct DictionaryEntry {
  std::uint32_t reading;  // the reading as written: EntryStore::readings[reading]
  std::uint32_t gloss;    // where the gloss begins; it runs to the next line feed
};

// Where the line of an entry whose gloss was copied to the arena begins in
// the text: every other entry's line is the one its gloss stands in.
struct ArenaLine {
  std::uint32_t gloss;      // the gloss's offset, in the arena
  std::uint32_t lineStart;  // the offset of its line in the text
};

struct EntryStore {
  DictionaryBytes bytes;
  LargeVector<ByteSpan> readings;        // see above
  LargeVector<DictionaryEntry> entries;  // in file order
  std::vector<ArenaLine> arenaLines;     // ascending by gloss

  std::string_view readingView(std::uint32_t reading) const {
    return bytes.view(readings[reading]);
  }
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_ENTRY_STORE_H_
