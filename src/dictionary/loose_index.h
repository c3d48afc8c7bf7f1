// The loose index: the keys of a reading index by their fold (see
// kana/romaji_fold.h), for the lookup that forgives how romaji is typed. A
// loose lookup finds every key whose fold equals the fold of the query, in
// the order of the reading index; each key's entries are those the reading
// index files under it. Built only when a loose lookup is asked for, after
// the reading index; then only read, together with that reading index.
//
// In form it is a hash table of the distinct folds, each the head of a chain
// of the keys that fold to it, from the last key to the first. The folds
// themselves are not kept: a fold is made again where two must be compared,
// which is cheaper than the memory that keeping them all would touch.

#ifndef YOMIDEX_DICTIONARY_LOOSE_INDEX_H_
#define YOMIDEX_DICTIONARY_LOOSE_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dictionary/reading_index.h"
#include "util/open_address_table.h"

namespace yomidex {

class LooseIndex {
 public:
  LooseIndex() = default;
  // Folds every key of `index`. Throws std::bad_alloc when the table does
  // not fit in memory.
  explicit LooseIndex(const ReadingIndex& index);

  // Where a loose index's parts are (such as in a mapped file), and what
  // keeps them alive: for each of `keyCount` keys the key before it with the
  // same fold, and the table of the folds' last keys.
  struct Storage {
    CheckedArray<std::uint32_t> next;  // one a key
    OpenAddressTable table;
    std::shared_ptr<const void> owner;
  };
  explicit LooseIndex(Storage storage);

  // The numbers of the keys of `index`, the reading index this was built
  // from, whose fold equals the fold of `query`; ascending.
  std::vector<std::size_t> keysMatching(const ReadingIndex& index, std::string_view query) const;

  // The parts, as an index file holds them: the key before `k` with the
  // same fold, or kNoKey (throws DamagedBytes when that is not a key before
  // `k`); and the table of the last key of each fold.
  std::uint32_t nextOf(std::uint32_t k) const;
  std::size_t keyCount() const { return next_.size(); }
  const OpenAddressTable& table() const { return table_; }

  // What a key's "next" holds when no earlier key has its fold.
  static constexpr std::uint32_t kNoKey = UINT32_MAX;

 private:
  // The place in the table of the chain of the fold of `text`, or of the
  // free slot where it would stand; the keys it folds paid from `budget`
  // where there is one.
  std::size_t placeOf(const ReadingIndex& index, std::string_view text, std::uint64_t hash,
                      ReadingIndex::ReadBudget* budget) const;

  std::vector<std::uint32_t> ownedNext_;
  CheckedArray<std::uint32_t> next_;
  // The last key of each fold's chain, by the fold's bytes.
  OpenAddressTable table_;
  std::shared_ptr<const void> owner_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LOOSE_INDEX_H_
