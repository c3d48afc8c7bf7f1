#include "dictionary/filing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yomidex {

EntryNode makeEntryNode() {
  // Nodes can only be made inside a container: made in a scratch one and
  // detached at once, so its tree never holds more than one node.
  EntryStore scratch;
  return scratch.extract(scratch.emplace());
}

namespace {

// A node's place in the sort: the first eight bytes of its key, as a number
// that orders like the bytes (shorter keys padded with zero bytes), and its
// position. Most comparisons are settled by the prefix without touching the
// node.
struct SortKey {
  std::uint64_t prefix;
  std::size_t position;
};

std::uint64_t prefixOf(const std::string& key) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, key.data(), std::min(key.size(), sizeof bytes));
  std::uint64_t prefix = 0;
  for (unsigned char byte : bytes) prefix = prefix << 8 | byte;
  return prefix;
}

}  // namespace

void fileInOrder(std::vector<EntryNode>& nodes,
                 std::multimap<std::string, DictionaryEntry>& container) {
  std::vector<SortKey> order(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) order[i] = {prefixOf(nodes[i].key()), i};
  // Equal keys are ordered by position, which makes the sort stable.
  std::sort(order.begin(), order.end(), [&](const SortKey& a, const SortKey& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    int byKey = nodes[a.position].key().compare(nodes[b.position].key());
    return byKey != 0 ? byKey < 0 : a.position < b.position;
  });
  // A hint of end() puts an entry after all entries with an equal key, also
  // when the container held entries before.
  for (const SortKey& next : order)
    container.insert(container.end(), std::move(nodes[next.position]));
  nodes.clear();
}

}  // namespace yomidex
