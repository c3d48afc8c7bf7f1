// The entries of a reading index by their word as the dictionary writes it:
// the headword, or the reading where the line has no reading bracket (there
// the word itself is the reading). For queries that type a word as written
// (今日 finds 今日). Built when first needed, from each entry's line; then
// only read.

#ifndef YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
#define YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/gloss_search.h"
#include "dictionary/reading_index.h"

namespace yomidex {

// What an answer line shows of a dictionary line beside its gloss: its
// headword and reading as the parser gives them.
struct LineWords {
  std::string word;     // the headword, or the reading where there is none
  std::string reading;  // the reading in 【 】, where the line has one
  bool hasReading = false;
};
LineWords wordsOfLine(std::string_view line);

class HeadwordIndex {
 public:
  // `order` is the gloss order of `index`: lines are read from first to last.
  HeadwordIndex(const ReadingIndex& index, const GlossOrder& order);

  // The positions of the entries whose word is `word`, byte for byte;
  // ascending.
  std::vector<std::size_t> positionsOf(const ReadingIndex& index, std::string_view word) const;

 private:
  // For each position, the high bits of its word's hash (0 for a comment,
  // which has no word); and the positions with a word, by those bits.
  std::vector<std::uint32_t> checkOf_;
  std::vector<std::uint32_t> byCheck_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
