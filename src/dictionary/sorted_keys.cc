/*
 * Binary searches over the key entries turn a key, a prefix or an item number into positions, and
 * each entry or key is checked as it is reached, not all up front.
 */
#include "dictionary/sorted_keys.h"

#include <algorithm>

namespace yomidex {

std::string_view SortedKeys::bytesOf(const KeyEntry& stored) const {
  const KeyEntry& entry = checkedRead(keys_.verified(), stored);
  // Subtracting avoids the sum of offset and size, which could wrap in 32 bits; the first test
  // keeps the subtraction from wrapping.
  if (entry.offset > bytes_.size() || entry.size > bytes_.size() - entry.offset) {
    throw DamagedBytes{};
  }
  std::string_view bytes = bytes_.substr(entry.offset, entry.size);
  if (keys_.verified()) keys_.verified()->check(bytes.data(), bytes.size());
  return bytes;
}

Run SortedKeys::itemsOf(std::size_t k) const {
  Run run{k == 0 ? 0 : keys_[k - 1].end, keys_[k].end};
  if (run.first > run.last || run.last > itemCount_) throw DamagedBytes{};
  return run;
}

std::size_t SortedKeys::firstNotBefore(std::string_view wanted) const {
  const KeyEntry* at = std::lower_bound(
      keys_.begin(), keys_.end(), wanted,
      [&](const KeyEntry& k, std::string_view bytes) { return bytesOf(k) < bytes; });
  return static_cast<std::size_t>(at - keys_.begin());
}

// An empty prefix gives all keys; one that no key has gives an empty run.
Run SortedKeys::beginningWith(std::string_view prefix) const {
  std::size_t first = firstNotBefore(prefix);
  // From there on, the keys that begin with the prefix come first.
  const KeyEntry* last = std::partition_point(
      keys_.begin() + first, keys_.end(),
      [&](const KeyEntry& k) { return bytesOf(k).substr(0, prefix.size()) == prefix; });
  return {first, static_cast<std::size_t>(last - keys_.begin())};
}

// Ends are exclusive, so the first end above the item marks its key: with ends 3 and 5, item 3
// belongs to key 1, and item 5 gives size().
std::size_t SortedKeys::keyOfItem(std::size_t item) const {
  const KeyEntry* at = std::upper_bound(
      keys_.begin(), keys_.end(), item,
      [&](std::size_t i, const KeyEntry& k) { return i < checkedRead(keys_.verified(), k).end; });
  return static_cast<std::size_t>(at - keys_.begin());
}

}  // namespace yomidex
