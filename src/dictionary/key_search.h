// Lookups of a reading index beyond one exact key: the keys that a wildcard
// pattern matches (see util/wildcard.h), exactly or by their fold (see
// kana/romaji_fold.h). Keys are given by number, in index order; each key's
// entries are those the index files under it.

#ifndef YOMIDEX_DICTIONARY_KEY_SEARCH_H_
#define YOMIDEX_DICTIONARY_KEY_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/reading_index.h"

namespace yomidex {

// The keys that `pattern` matches. Only the keys that begin with the
// pattern's literal beginning are tried.
std::vector<std::size_t> keysMatchingWildcard(const ReadingIndex& index, std::string_view pattern);

// Whether `index` files entries under readings (keys that are not empty)
// and none of them is in kana yomidex reads: a dictionary whose readings
// are in another charset or place. Reads each key until one is in kana.
bool noReadingIsKana(const ReadingIndex& index);

// The fold of every key of a reading index, by key number: for loose lookups
// that the loose index's hash table cannot answer, such as patterns. Built
// when first needed; then only read.
class FoldedKeys {
 public:
  explicit FoldedKeys(const ReadingIndex& index);

  std::size_t size() const { return ends_.size(); }
  std::string_view fold(std::size_t k) const {
    std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(bytes_).substr(begin, ends_[k] - begin);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;  // where each fold ends in bytes_
};

// The pattern a loose lookup matches against folded keys: each literal part
// of `pattern` folded on its own.
std::string foldedWildcard(std::string_view pattern);

// The keys whose fold `foldedPattern` (see foldedWildcard) matches.
std::vector<std::size_t> keysWhoseFoldMatches(const FoldedKeys& folded,
                                              std::string_view foldedPattern);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_KEY_SEARCH_H_
