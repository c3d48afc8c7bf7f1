// The loose index: the keys of a reading index by their fold (see
// kana/romaji_fold.h), for the lookup that forgives how romaji is typed. A
// loose lookup finds every key whose fold equals the fold of the query, in
// the order of the reading index; each key's entries are those the reading
// index files under it. Built only when a loose lookup is asked for, after
// the reading index; then only read.
//
// In form it is a hash table of the distinct folds, each the head of a chain
// of the keys that fold to it, in ascending order.

#ifndef YOMIDEX_DICTIONARY_LOOSE_INDEX_H_
#define YOMIDEX_DICTIONARY_LOOSE_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/large_block.h"
#include "dictionary/reading_index.h"

namespace yomidex {

class LooseIndex {
 public:
  LooseIndex() = default;
  // Folds every key of `index`. No reference to `index` is kept. Throws
  // std::bad_alloc or std::length_error when the folds do not fit in memory.
  explicit LooseIndex(const ReadingIndex& index);

  // The numbers of the keys (see ReadingIndex::key) whose fold equals the
  // fold of `query`, ascending.
  std::vector<std::size_t> keysMatching(std::string_view query) const;

 private:
  static constexpr std::uint32_t kNoKey = UINT32_MAX;

  // Key k's fold in the bytes of its part, and the next key with the same
  // fold.
  struct FoldedKey {
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t next;
  };
  std::string_view foldOf(std::uint32_t key) const {
    std::size_t part = 0;
    while (key >= partEnds_[part]) ++part;
    return std::string_view(folded_[part]).substr(keys_[key].offset, keys_[key].size);
  }
  // Folds keys [first, last) into the bytes of `part`, their hashes into
  // `hashes`.
  void foldKeys(const ReadingIndex& index, std::size_t part, std::size_t first, std::size_t last,
                std::uint64_t* hashes);
  // The first key whose fold is `fold`, and the hash table slot where it
  // stands or would stand.
  std::size_t slotOf(std::string_view fold, std::uint64_t hash) const;

  std::vector<std::string> folded_;      // the folds, a range of keys in each part's bytes
  std::vector<std::uint32_t> partEnds_;  // the end of each part's range
  std::vector<FoldedKey> keys_;          // by key number
  // Open addressing, at most half full: high hash bits << 32 | (first key of
  // a fold + 1), or 0 when empty.
  LargeArray<std::uint64_t> slots_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LOOSE_INDEX_H_
