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

// A node's place in the sort: the first 16 bytes of its key as two numbers
// that order like the bytes (shorter keys padded with zero bytes), the key's
// length, and the node's position. Keys of at most 16 bytes are compared
// without touching the node.
struct SortKey {
  static constexpr std::size_t kPrefixBytes = 16;

  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t length;  // saturated: only "longer than the prefix" matters
  std::uint32_t position;
};

std::uint64_t bigEndian(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

SortKey sortKeyOf(const std::string& key, std::size_t position) {
  unsigned char bytes[SortKey::kPrefixBytes] = {};
  std::memcpy(bytes, key.data(), std::min(key.size(), sizeof bytes));
  std::uint32_t length = static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), UINT32_MAX));
  return {bigEndian(bytes), bigEndian(bytes + 8), length, static_cast<std::uint32_t>(position)};
}

}  // namespace

void fileInOrder(std::vector<EntryNode>& nodes,
                 std::multimap<std::string, DictionaryEntry>& container) {
  std::vector<SortKey> order(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) order[i] = sortKeyOf(nodes[i].key(), i);
  // Equal keys are ordered by position, which makes the sort stable.
  std::sort(order.begin(), order.end(), [&](const SortKey& a, const SortKey& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    if (a.length <= SortKey::kPrefixBytes || b.length <= SortKey::kPrefixBytes) {
      // Equal prefixes: the shorter key is a prefix of the other, or equal to it.
      if (a.length != b.length) return a.length < b.length;
    } else if (int byKey = nodes[a.position].key().compare(nodes[b.position].key())) {
      return byKey < 0;
    }
    return a.position < b.position;
  });
  // A hint of end() puts an entry after all entries with an equal key, also
  // when the container held entries before.
  for (const SortKey& next : order) {
    container.insert(container.end(), std::move(nodes[next.position]));
  }
  nodes.clear();
}

}  // namespace yomidex
