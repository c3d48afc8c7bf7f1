/*
 * Reads keys, glosses and whole lines out of one set of views, whether the bytes belong to an
 * index built here or come with checks still to be made. Where s_.verified is set, bytes are
 * checked as they are reached, and what does not fit together throws DamagedBytes. A gloss is
 * found by an offset that falls either in the text or in the arena, and findKey() and
 * fillKeyTable() must agree on hash and key numbers.
 */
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
  // The parts move to their final place on the heap first; the views below are then taken from
  // there, not from the emptied parameters. s_.owner keeps them alive, so it must go wherever the
  // views go.
  auto parts = std::make_shared<BuiltParts>(BuiltParts{std::move(bytes), std::move(keyBytes),
                                                       std::move(keys), std::move(glosses),
                                                       std::move(arenaLines)});
  s_.arenaLines = CheckedArray<ArenaLine>(parts->arenaLines.data(), parts->arenaLines.size());
  s_.lineSteps =
      CheckedArray<LineStep>(parts->bytes.lineSteps().data(), parts->bytes.lineSteps().size());
  s_.keys = CheckedArray<Key>(parts->keys.data(), parts->keys.size());
  s_.glosses = CheckedArray<std::uint32_t>(parts->glosses.data(), parts->glosses.size());
  s_.keyBytes = parts->keyBytes;
  s_.text = parts->bytes.text();
  s_.arena = parts->bytes.arena().from(static_cast<std::uint32_t>(parts->bytes.arena().start()));
  s_.arenaStart = parts->bytes.arena().start();
  s_.owner = std::move(parts);
  keys_ = SortedKeys(s_.keys, s_.keyBytes, s_.glosses.size());
}

// For a caller that reads the storage directly: the checks that the methods here make piece by
// piece are made at once, and the results of checkedBytes() are dropped because only the check
// matters.
const ReadingIndex::Storage& ReadingIndex::checkedStorage() const {
  s_.keys.checkedBytes();
  s_.glosses.checkedBytes();
  s_.arenaLines.checkedBytes();
  s_.lineSteps.checkedBytes();
  if (s_.verified) {
    s_.verified->check(s_.keyBytes.data(), s_.keyBytes.size());
    // One byte more than the text: the line feed after it, which gloss() and line() read too.
    s_.verified->check(s_.text.data(), s_.text.size() + 1);
    s_.verified->check(s_.arena.data(), s_.arena.size());
  }
  return s_;
}

// Offsets up to and including the text's size lie in the text, those from arenaStart on in the
// arena. With a text of 100 bytes and an arena of 50 starting at 200, offset 100 is an empty gloss
// at the last line feed, 210 is byte 10 of the arena, and 150 throws.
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
  // The line feed was searched for in bytes perhaps not yet checked, so the line and its line feed
  // are checked before the line is returned.
  if (s_.verified) s_.verified->check(line.data(), line.size() + 1);
  countRead(line.size() + 1);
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
    const ArenaLine* begin = s_.arenaLines.begin();
    const ArenaLine* end = s_.arenaLines.end();
    // Needs arenaLines sorted by gloss offset. Only the elements the search touches are checked.
    const ArenaLine* at =
        std::lower_bound(begin, end, offset, [&](const ArenaLine& a, std::uint64_t wanted) {
          return checkedRead(s_.verified, a).gloss < wanted;
        });
    if (at == end) throw DamagedBytes{};
    const ArenaLine& found = checkedRead(s_.verified, *at);
    // The search gives the first offset not below the one wanted, so a gloss without a line of its
    // own shows as a different offset here.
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
  countRead(found.size() + 1);
  return found;
}

bool ReadingIndex::ReadBudget::Pool::take(std::uint64_t bytes) {
  std::uint64_t left = left_.load(std::memory_order_relaxed);
  do {
    if (left < bytes) return false;
  } while (!left_.compare_exchange_weak(left, left - bytes, std::memory_order_relaxed));
  return true;
}

void ReadingIndex::ReadBudget::draw(std::uint64_t bytes) {
  // At least kPiece at a time, so that small reads seldom touch the shared pool; what is not spent
  // stays in left_.
  std::uint64_t piece = std::max(bytes, kPiece);
  if (pool_ == nullptr || !pool_->take(piece)) throw DamagedBytes{};
  left_ += piece;
}

std::size_t ReadingIndex::findKey(std::string_view wanted) const {
  if (!s_.keySlots.empty()) {
    OpenAddressTable table =
        OpenAddressTable::over(s_.keySlots.begin(), s_.keySlots.size(), s_.keySlots.verified());
    std::size_t place = table.find(hashBytes(wanted), [&](std::uint32_t k) {
      // The key number comes from the slot, so it is tested before it is used as an index.
      if (k >= keyCount()) throw DamagedBytes{};
      return keys_.key(k) == wanted;  // compares at most the bytes of `wanted`
    });
    return table.holds(place) ? table.value(place) : keyCount();
  }
  return keys_.find(wanted);
}

std::optional<std::vector<std::size_t>> ReadingIndex::keysHolding(std::string_view part) const {
  // No value means that the search cannot answer, while an empty list means that no key holds
  // `part`. The search only moves forward through the keys, which is right only where their bytes
  // lie in key order.
  if (!s_.keyBytesInOrder || part.empty()) return std::nullopt;
  if (s_.verified) s_.verified->check(s_.keyBytes.data(), s_.keyBytes.size());
  std::vector<std::size_t> keys;
  std::size_t k = 0;  // no key before it holds a later place
  const CheckedArray<Key>& entries = s_.keys;
  auto startOf = [&](std::size_t key) { return entries[key].offset; };
  for (std::size_t at = s_.keyBytes.find(part); at != std::string_view::npos;
       at = s_.keyBytes.find(part, at + 1)) {
    // The last key from k on that begins at or before `at`: galloping ahead
    // from k to a key that begins after it, then a binary search.
    std::size_t low = k;
    std::size_t high = k;
    // From key 0, `high` goes to 1, 3, 7 and so on, with `low` one step behind; matches close
    // together cost few probes however many keys there are.
    for (std::size_t step = 1; high < entries.size() && startOf(high) <= at; step *= 2) {
      low = high;
      high = std::min(entries.size(), high + step);
    }
    const Key* after = std::upper_bound(
        entries.begin() + low, entries.begin() + high, at, [&](std::size_t place, const Key& key) {
          return place < checkedRead(entries.verified(), key).offset;
        });
    if (after == entries.begin() + low) continue;  // no key from k on begins by `at`
    k = static_cast<std::size_t>(after - entries.begin()) - 1;
    const Key& key = entries[k];
    // With the keys "ka" and "kana" stored as "kakana", "ak" at 1 ends at 3, past the end of "ka"
    // at 2, and is skipped; "an" at 3 ends at 5, within "kana", and counts. The sum is made in 64
    // bits so that it cannot wrap.
    if (at + part.size() > std::uint64_t{key.offset} + key.size) continue;  // across keys
    // Matches come in rising order, so a key that holds `part` twice can only repeat the last one
    // added.
    if (keys.empty() || keys.back() != k) keys.push_back(k);
  }
  return keys;
}

void ReadingIndex::keysInOrder(std::vector<Key>& keys, std::string& bytes) const {
  keys.clear();
  bytes.clear();
  keys.reserve(keyCount());
  ReadBudget budget = ReadBudget::ofKeys(*this);
  for (std::size_t k = 0; k < keyCount(); ++k) {
    std::string_view key = this->key(k);
    // Spent before the key is copied, so that damaged sizes run out of budget instead of growing
    // `bytes`.
    budget.spend(key);
    // The offset is the key's place in the new `bytes`; `end` is carried over as it was.
    keys.push_back(Key{static_cast<std::uint32_t>(bytes.size()),
                       static_cast<std::uint32_t>(key.size()), s_.keys[k].end});
    bytes.append(key);
  }
}

std::size_t ReadingIndex::keyTableSlotCount(std::size_t keyCount) {
  return OpenAddressTable::slotCountFor(keyCount);
}

// `slots` must have room for keyTableSlotCount(keys.size()) slots. Each slot's value is the key's
// place in `keys`, which findKey() returns as the key number, so `keys` must be in the index's
// order.
void ReadingIndex::fillKeyTable(const std::vector<Key>& keys, std::string_view keyBytes,
                                std::uint64_t* slots) {
  OpenAddressTable table = OpenAddressTable::over(slots, keyTableSlotCount(keys.size()), nullptr);
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    std::uint64_t hash = hashBytes(keyBytes.substr(keys[k].offset, keys[k].size));
    // The keys are distinct: each goes to the first free slot it probes.
    table.put(table.find(hash, [](std::uint32_t) { return false; }), hash, k);
  }
}

}  // namespace yomidex
