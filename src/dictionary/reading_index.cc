#include "dictionary/reading_index.h"

#include <algorithm>

namespace yomidex {

std::size_t ReadingIndex::findKey(std::string_view key) const {
  auto at =
      std::lower_bound(keys_.begin(), keys_.end(), key, [&](const Key& k, std::string_view wanted) {
        return std::string_view(keyBytes_).substr(k.offset, k.size) < wanted;
      });
  if (at == keys_.end() || key != std::string_view(keyBytes_).substr(at->offset, at->size)) {
    return keyCount();
  }
  return static_cast<std::size_t>(at - keys_.begin());
}

std::size_t ReadingIndex::keyAt(std::size_t position) const {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), position,
                             [](std::size_t p, const Key& k) { return p < k.end; });
  return static_cast<std::size_t>(at - keys_.begin());
}

ReadingIndex::Run ReadingIndex::keysBeginningWith(std::string_view prefix) const {
  auto keyOf = [&](const Key& k) { return std::string_view(keyBytes_).substr(k.offset, k.size); };
  auto first =
      std::lower_bound(keys_.begin(), keys_.end(), prefix,
                       [&](const Key& k, std::string_view wanted) { return keyOf(k) < wanted; });
  // From there on, the keys that begin with the prefix come first.
  auto last = std::partition_point(first, keys_.end(), [&](const Key& k) {
    return keyOf(k).substr(0, prefix.size()) == prefix;
  });
  return {static_cast<std::size_t>(first - keys_.begin()),
          static_cast<std::size_t>(last - keys_.begin())};
}

}  // namespace yomidex
