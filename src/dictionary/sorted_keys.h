// Sorted keys: distinct byte strings in byte order, each with the end of its
// run of items, the items of all keys one after the other in key order. The
// reading index's keys (each with its run of entries) and the word index's
// words (each with its run of postings) are such keys; this is the one way
// both are read and searched.
//
// In form: an array of twelve-byte entries (a key's offset and size in the
// key bytes, and the end of its run), as an index file holds it, and the key
// bytes. Where they are a mapped file's, every read is checked first (see
// util/verified_bytes.h), and an offset or end out of range throws
// DamagedBytes.

#ifndef YOMIDEX_DICTIONARY_SORTED_KEYS_H_
#define YOMIDEX_DICTIONARY_SORTED_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/verified_bytes.h"

namespace yomidex {

// One key: its bytes in the key bytes, and the end of its run of items (the
// run begins where the previous key's ends). Twelve bytes, as an index file
// holds it.
struct KeyEntry {
  std::uint32_t offset;
  std::uint32_t size;
  std::uint32_t end;
};
static_assert(sizeof(KeyEntry) == 12);

// The items of one key, or the keys of a range: [first, last).
struct Run {
  std::size_t first = 0;
  std::size_t last = 0;
  bool empty() const { return first == last; }
  std::size_t size() const { return last - first; }
};

class SortedKeys {
 public:
  SortedKeys() = default;
  // `keys` ascending by their bytes in `bytes` (checked as `keys` are), with
  // ascending ends up to `itemCount`.
  SortedKeys(CheckedArray<KeyEntry> keys, std::string_view bytes, std::size_t itemCount)
      : keys_(keys), bytes_(bytes), itemCount_(itemCount) {}

  std::size_t size() const { return keys_.size(); }
  const CheckedArray<KeyEntry>& entries() const { return keys_; }
  std::string_view bytes() const { return bytes_; }

  // The bytes of key `k`, and of the key `entry` describes.
  std::string_view key(std::size_t k) const { return bytesOf(keys_[k]); }
  std::string_view bytesOf(const KeyEntry& entry) const;

  // The items of key `k`.
  Run itemsOf(std::size_t k) const;

  // The number of the first key not before `bytes`, or size().
  std::size_t firstNotBefore(std::string_view bytes) const;

  // The number of `wanted` among the keys, or size() where it is none.
  std::size_t find(std::string_view wanted) const {
    std::size_t k = firstNotBefore(wanted);
    return k < size() && key(k) == wanted ? k : size();
  }

  // The keys that begin with `prefix`: a run of keys, since they are in
  // order.
  Run beginningWith(std::string_view prefix) const;

  // The number of the key whose run holds item `item`.
  std::size_t keyOfItem(std::size_t item) const;

 private:
  CheckedArray<KeyEntry> keys_;
  std::string_view bytes_;
  std::size_t itemCount_ = 0;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_SORTED_KEYS_H_
