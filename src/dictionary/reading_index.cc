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

}  // namespace yomidex
