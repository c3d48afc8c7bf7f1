// The entries of a reading index by their word as the dictionary writes it
// (see line_words.h), for queries that type a word as written (今日 finds
// 今日). Built when first needed, from each entry's line; then only read.

#ifndef YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
#define YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/gloss_search.h"
#include "dictionary/hits.h"
#include "dictionary/reading_index.h"

namespace yomidex {

class HeadwordIndex {
 public:
  // `order` is the gloss order of `index`: lines are read from first to last.
  HeadwordIndex(const ReadingIndex& index, const GlossOrder& order);

  // Adds to `hits` the entries of `index` (the index this was built from)
  // whose word is `word`, byte for byte, in index order.
  void entriesWritten(const ReadingIndex& index, std::string_view word, Hits& hits) const;

 private:
  // For each position, the high bits of its word's hash (0 for a comment,
  // which has no word); and the positions with a word, by those bits.
  std::vector<std::uint32_t> checkOf_;
  std::vector<std::uint32_t> byCheck_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
