// Filing many entries at once. Filing one entry inserts it after every entry
// with an equal key; filing a sequence does that for each in turn. Here the
// same order comes from a stable sort on the keys and insertion at the end of
// the container, without a search of the tree for each entry.

#ifndef YOMIDEX_DICTIONARY_FILING_H_
#define YOMIDEX_DICTIONARY_FILING_H_

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "dictionary/dictionary_entry.h"

namespace yomidex {

// Files takeEntry(i) under keys[i], for i = 0, 1, ... in turn, into
// `container`. The keys are moved into the container.
template <typename TakeEntry>
void fileInOrder(std::vector<std::string>& keys,
                 std::multimap<std::string, DictionaryEntry>& container, TakeEntry takeEntry) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  // A hint of end() puts an entry after all entries with an equal key, also
  // when the container held entries before.
  for (std::size_t i : order)
    container.emplace_hint(container.end(), std::move(keys[i]), takeEntry(i));
}

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_FILING_H_
