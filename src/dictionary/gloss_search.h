// English search of the glosses: the entries whose gloss holds each of a
// few words as whole words. A word is a run of ASCII letters and digits;
// every other byte separates words. Letters are compared without case.

#ifndef YOMIDEX_DICTIONARY_GLOSS_SEARCH_H_
#define YOMIDEX_DICTIONARY_GLOSS_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/hits.h"
#include "dictionary/reading_index.h"

namespace yomidex {

// The words of `text`, in lower case, in order; repeats kept.
std::vector<std::string> wordsOf(std::string_view text);

// The first word of `text` at or after `at`, in lower case, in `word`; the
// place just after it, or std::string_view::npos where no word is left.
std::size_t nextWord(std::string_view text, std::size_t at, std::string& word);

// Whether `text` holds `word` (lower case, not empty) as a whole word.
bool holdsWord(std::string_view text, std::string_view word);

// How closely a gloss (or a kanji's meaning) meets an English query's
// words, best first: it is the query's words (their case, and a
// parenthesised remark at its end, brackets within it too, aside: "water
// (esp. cool, fresh water)" is "water"); the same but for a leading "to"
// the query has not ("to water" for "water"); it begins with them;
// elsewhere.
enum class GlossMatch { kExactly, kExactlyButTo, kAtItsStart, kElsewhere };

// How `gloss` meets `wanted` (wordsOf the query).
GlossMatch glossMatchOf(std::string_view gloss, const std::vector<std::string>& wanted);

// The entries of a reading index in the order their glosses stand among the
// dictionary's bytes: a search that reads every gloss reads them from first
// to last, rather than jumping about. Built when first needed; then only
// read.
class GlossOrder {
 public:
  explicit GlossOrder(const ReadingIndex& index);
  const std::vector<std::uint32_t>& positions() const { return positions_; }

 private:
  std::vector<std::uint32_t> positions_;
};

// Adds to `hits` the entries whose gloss holds every one of `words` (lower
// case), in index order; none when there are no words. `order` is that of
// `index`.
void entriesWithWords(const ReadingIndex& index, const GlossOrder& order,
                      const std::vector<std::string>& words, Hits& hits);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_GLOSS_SEARCH_H_
