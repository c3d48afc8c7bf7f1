#include "dictionary/reading_index.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "util/byte_hash.h"
#include "util/open_address_table.h"

namespace yomidex {
namespace {

// What a built index owns.
struct BuiltParts {
  DictionaryBytes bytes;
  LargeString keyBytes;
  LargeVector<ReadingIndex::Key> keys;
  LargeVector<std::uint32_t> glosses;
  std::vector<ArenaLine> arenaLines;
};

}  // namespace

ReadingIndex::ReadingIndex(DictionaryBytes bytes, LargeString keyBytes, LargeVector<Key> keys,
                           LargeVector<std::uint32_t> glosses, std::vector<ArenaLine> arenaLines) {
  auto parts = std::make_shared<BuiltParts>(BuiltParts{std::move(bytes), std::move(keyBytes),
                                                       std::move(keys), std::move(glosses),
                                                       std::move(arenaLines)});
  s_.arenaLines = parts->arenaLines.data();
  s_.arenaLineCount = parts->arenaLines.size();
  s_.keys = parts->keys.data();
  s_.keyCount = parts->keys.size();
  s_.glosses = parts->glosses.data();
  s_.entryCount = parts->glosses.size();
  s_.keyBytes = parts->keyBytes;
  s_.text = parts->bytes.text();
  s_.arena = parts->bytes.arena().from(static_cast<std::uint32_t>(parts->bytes.arena().start()));
  s_.arenaStart = parts->bytes.arena().start();
  s_.owner = std::move(parts);
}

const ReadingIndex::Storage& ReadingIndex::checkedStorage() const {
  if (s_.verified) {
    s_.verified->check(s_.keys, s_.keyCount * sizeof(Key));
    s_.verified->check(s_.glosses, s_.entryCount * sizeof(std::uint32_t));
    s_.verified->check(s_.keyBytes.data(), s_.keyBytes.size());
    s_.verified->check(s_.text.data(), s_.text.size() + 1);
    s_.verified->check(s_.arena.data(), s_.arena.size());
    s_.verified->check(s_.arenaLines, s_.arenaLineCount * sizeof(ArenaLine));
  }
  return s_;
}

std::string_view ReadingIndex::keyOf(const Key& k) const {
  if (k.offset > s_.keyBytes.size() || k.size > s_.keyBytes.size() - k.offset) throw DamagedBytes{};
  std::string_view bytes = s_.keyBytes.substr(k.offset, k.size);
  if (s_.verified) s_.verified->check(bytes.data(), bytes.size());
  return bytes;
}

std::string_view ReadingIndex::key(std::size_t k) const { return keyOf(keyEntry(k)); }

ReadingIndex::Run ReadingIndex::entriesOf(std::size_t k) const {
  Run run{k == 0 ? 0 : keyEntry(k - 1).end, keyEntry(k).end};
  if (run.first > run.last || run.last > s_.entryCount) throw DamagedBytes{};
  return run;
}

std::string_view ReadingIndex::gloss(std::size_t position) const {
  std::uint64_t offset = glossOffset(position);
  std::string_view rest;
  if (offset <= s_.text.size()) {
    // The line feed after the text is one of its bytes here.
    rest = std::string_view(s_.text.data() + offset, s_.text.size() + 1 - offset);
  } else if (offset >= s_.arenaStart && offset - s_.arenaStart < s_.arena.size()) {
    rest = s_.arena.substr(offset - s_.arenaStart);
  } else {
    throw DamagedBytes{};
  }
  const void* lineFeed = std::memchr(rest.data(), '\n', rest.size());
  if (lineFeed == nullptr) throw DamagedBytes{};
  std::string_view line(rest.data(), static_cast<const char*>(lineFeed) - rest.data());
  if (s_.verified) s_.verified->check(line.data(), line.size() + 1);
  return line;
}

std::string_view ReadingIndex::checkedText() const {
  if (s_.verified) s_.verified->check(s_.text.data(), s_.text.size());
  return s_.text;
}

std::string_view ReadingIndex::line(std::size_t position) const {
  std::uint64_t offset = glossOffset(position);
  std::size_t start = 0;
  if (offset <= s_.text.size()) {
    // The line the gloss stands in (an empty gloss stands at its line feed).
    start = static_cast<std::size_t>(offset);
    while (start > 0 && s_.text[start - 1] != '\n') --start;
  } else {
    const ArenaLine* begin = s_.arenaLines;
    const ArenaLine* end = begin + s_.arenaLineCount;
    const ArenaLine* at =
        std::lower_bound(begin, end, offset, [&](const ArenaLine& a, std::uint64_t wanted) {
          return checkedRead(s_.verified, a).gloss < wanted;
        });
    if (at == end) throw DamagedBytes{};
    const ArenaLine& found = checkedRead(s_.verified, *at);
    if (found.gloss != offset || found.lineStart > s_.text.size()) throw DamagedBytes{};
    start = found.lineStart;
  }
  std::string_view rest = std::string_view(s_.text.data() + start, s_.text.size() + 1 - start);
  std::string_view found = rest.substr(0, rest.find('\n'));
  // Every byte the walks read, the line feed that ended the walk back
  // among them: a damaged one in a block not yet checked could end the line
  // early.
  std::size_t before = start > 0 ? 1 : 0;
  if (s_.verified) s_.verified->check(found.data() - before, found.size() + 1 + before);
  return found;
}

std::size_t ReadingIndex::firstKeyNotBefore(std::string_view bytes) const {
  const Key* begin = s_.keys;
  const Key* at = std::lower_bound(begin, begin + s_.keyCount, bytes,
                                   [&](const Key& k, std::string_view wanted) {
                                     return keyOf(checkedRead(s_.verified, k)) < wanted;
                                   });
  return static_cast<std::size_t>(at - begin);
}

std::size_t ReadingIndex::findKey(std::string_view wanted) const {
  if (s_.keySlotCount != 0) {
    OpenAddressTable table = OpenAddressTable::over(s_.keySlots, s_.keySlotCount, s_.verified);
    std::size_t place = table.find(hashBytes(wanted), [&](std::uint32_t k) {
      if (k >= s_.keyCount) throw DamagedBytes{};
      return key(k) == wanted;
    });
    return table.holds(place) ? table.value(place) : keyCount();
  }
  std::size_t k = firstKeyNotBefore(wanted);
  return k < keyCount() && key(k) == wanted ? k : keyCount();
}

std::optional<std::vector<std::size_t>> ReadingIndex::keysHolding(std::string_view part) const {
  if (!s_.keyBytesInOrder || part.empty()) return std::nullopt;
  if (s_.verified) s_.verified->check(s_.keyBytes.data(), s_.keyBytes.size());
  std::vector<std::size_t> keys;
  std::size_t k = 0;  // no key before it holds a later place
  auto startOf = [&](std::size_t key) { return keyEntry(key).offset; };
  for (std::size_t at = s_.keyBytes.find(part); at != std::string_view::npos;
       at = s_.keyBytes.find(part, at + 1)) {
    // The last key from k on that begins at or before `at`: galloping ahead
    // from k to a key that begins after it, then a binary search.
    std::size_t low = k;
    std::size_t high = k;
    for (std::size_t step = 1; high < s_.keyCount && startOf(high) <= at; step *= 2) {
      low = high;
      high = std::min(s_.keyCount, high + step);
    }
    const Key* after =
        std::upper_bound(s_.keys + low, s_.keys + high, at, [&](std::size_t place, const Key& key) {
          return place < checkedRead(s_.verified, key).offset;
        });
    if (after == s_.keys + low) continue;  // no key from k on begins by `at`
    k = static_cast<std::size_t>(after - s_.keys) - 1;
    const Key& key = keyEntry(k);
    if (at + part.size() > std::uint64_t{key.offset} + key.size) continue;  // across keys
    if (keys.empty() || keys.back() != k) keys.push_back(k);
  }
  return keys;
}

void ReadingIndex::keysInOrder(std::vector<Key>& keys, std::string& bytes) const {
  keys.clear();
  bytes.clear();
  keys.reserve(keyCount());
  for (std::size_t k = 0; k < keyCount(); ++k) {
    std::string_view key = this->key(k);
    keys.push_back(Key{static_cast<std::uint32_t>(bytes.size()),
                       static_cast<std::uint32_t>(key.size()), keyEntry(k).end});
    bytes.append(key);
  }
}

std::size_t ReadingIndex::keyTableSlotCount(std::size_t keyCount) {
  return OpenAddressTable::slotCountFor(keyCount);
}

void ReadingIndex::fillKeyTable(const std::vector<Key>& keys, std::string_view keyBytes,
                                std::uint64_t* slots) {
  OpenAddressTable table = OpenAddressTable::over(slots, keyTableSlotCount(keys.size()), nullptr);
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    std::uint64_t hash = hashBytes(keyBytes.substr(keys[k].offset, keys[k].size));
    // The keys are distinct: each goes to the first free slot it probes.
    table.put(table.find(hash, [](std::uint32_t) { return false; }), hash, k);
  }
}

std::size_t ReadingIndex::keyAt(std::size_t position) const {
  const Key* begin = s_.keys;
  const Key* at = std::upper_bound(
      begin, begin + s_.keyCount, position,
      [&](std::size_t p, const Key& k) { return p < checkedRead(s_.verified, k).end; });
  return static_cast<std::size_t>(at - begin);
}

ReadingIndex::Run ReadingIndex::keysBeginningWith(std::string_view prefix) const {
  std::size_t first = firstKeyNotBefore(prefix);
  // From there on, the keys that begin with the prefix come first.
  const Key* begin = s_.keys;
  const Key* last = std::partition_point(begin + first, begin + s_.keyCount, [&](const Key& k) {
    return keyOf(checkedRead(s_.verified, k)).substr(0, prefix.size()) == prefix;
  });
  return {first, static_cast<std::size_t>(last - begin)};
}

}  // namespace yomidex
