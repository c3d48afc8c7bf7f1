// The reading index: every entry of the dictionary filed under the romaji of
// its reading; what the console searches. Built once by the index pass, then
// only read.
//
// Its order is the romaji key (bytes compared as unsigned, a proper prefix
// first), then the reading as written (compared the same way), then the order
// of the file: what filing each entry of the entry store, in the store's
// order, after all entries with an equal key of a multimap gives. A lookup
// returns the entries filed under exactly a key, in that order.
//
// In form it is three arrays: the distinct keys in order, each with the end
// of its run of entries; the glosses of all entries in index order, as
// offsets into the dictionary's bytes; and the bytes of the keys.

#ifndef YOMIDEX_DICTIONARY_READING_INDEX_H_
#define YOMIDEX_DICTIONARY_READING_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/dictionary_bytes.h"

namespace yomidex {

class ReadingIndex {
 public:
  // One distinct key: its bytes in the key bytes, and the end of its run of
  // entries (the run begins where the previous key's ends).
  struct Key {
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t end;
  };

  // The entries filed under one key: positions [first, last) in index order.
  struct Run {
    std::size_t first = 0;
    std::size_t last = 0;
    bool empty() const { return first == last; }
    std::size_t size() const { return last - first; }
  };

  ReadingIndex() = default;

  // Takes the parts as built: `keys` strictly ascending with ascending ends,
  // the last end equal to the number of `glosses`.
  ReadingIndex(DictionaryBytes bytes, std::string keyBytes, std::vector<Key> keys,
               std::vector<std::uint32_t> glosses)
      : bytes_(std::move(bytes)),
        keyBytes_(std::move(keyBytes)),
        keys_(std::move(keys)),
        glosses_(std::move(glosses)) {}

  // Entries in all.
  std::size_t size() const { return glosses_.size(); }
  bool empty() const { return glosses_.empty(); }

  // The distinct keys, in order.
  std::size_t keyCount() const { return keys_.size(); }
  std::string_view key(std::size_t k) const {
    return std::string_view(keyBytes_).substr(keys_[k].offset, keys_[k].size);
  }
  Run entriesOf(std::size_t k) const { return {k == 0 ? 0 : keys_[k - 1].end, keys_[k].end}; }

  // The number of `key` among the keys, or keyCount() when nothing is filed
  // under it.
  std::size_t findKey(std::string_view key) const;

  // The keys that begin with `prefix`: numbers [first, last), a run of
  // keys since they are in order.
  Run keysBeginningWith(std::string_view prefix) const;

  // The entries filed under exactly `key`; an empty run when there are none.
  Run find(std::string_view key) const {
    std::size_t k = findKey(key);
    return k == keyCount() ? Run{} : entriesOf(k);
  }

  // The number of the key under which the entry at `position` is filed.
  std::size_t keyAt(std::size_t position) const;

  // Where the gloss of the entry at `position` begins among the
  // dictionary's bytes: glosses that come first in the file come first.
  std::uint32_t glossOffset(std::size_t position) const { return glosses_[position]; }

  // The gloss of the entry at `position` in index order.
  std::string_view gloss(std::size_t position) const { return bytes_.lineFrom(glosses_[position]); }

 private:
  DictionaryBytes bytes_;
  std::string keyBytes_;
  std::vector<Key> keys_;
  std::vector<std::uint32_t> glosses_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_READING_INDEX_H_
