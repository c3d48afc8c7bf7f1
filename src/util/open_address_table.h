// A hash table of 32-bit values with open addressing and linear probing,
// for tables built once and then only read, whose keys live elsewhere: a
// slot holds the high 32 bits of its key's hash (see byte_hash.h) and the
// value, and the caller says whether the key of a value is the one sought.
// It never holds more than two thirds of its slots, and its slots are a
// large block (see large_block.h): zero without being cleared, and touched
// only where used.

#ifndef YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_
#define YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "util/byte_hash.h"
#include "util/large_block.h"

namespace yomidex {

class OpenAddressTable {
 public:
  OpenAddressTable() = default;
  // Room for `values` values. Throws std::bad_alloc as large blocks do.
  explicit OpenAddressTable(std::size_t values) {
    std::size_t slots = 64;
    while (slots < values + values / 2) slots *= 2;
    slots_ = LargeArray<std::uint64_t>(slots);
    mask_ = slots - 1;
  }

  bool empty() const { return slots_.size() == 0; }

  // The place of the value whose key has `hash` and for which `isKey(value)`
  // holds, or of the free slot where it would go.
  template <typename IsKey>
  std::size_t find(std::uint64_t hash, const IsKey& isKey) const {
    std::uint32_t check = checkOf(hash);
    for (std::size_t slot = check & mask_;; slot = (slot + 1) & mask_) {
      std::uint64_t held = slots_[slot];
      if (held == 0) return slot;
      if (static_cast<std::uint32_t>(held >> 32) == check &&
          isKey(static_cast<std::uint32_t>(held) - 1)) {
        return slot;
      }
    }
  }

  // Whether a value stands at `place` (which find gave).
  bool holds(std::size_t place) const { return slots_[place] != 0; }
  std::uint32_t value(std::size_t place) const {
    return static_cast<std::uint32_t>(slots_[place]) - 1;
  }
  // Puts `value` (below UINT32_MAX), whose key has `hash`, at `place`.
  void put(std::size_t place, std::uint64_t hash, std::uint32_t value) {
    slots_[place] = std::uint64_t{checkOf(hash)} << 32 | (std::uint64_t{value} + 1);
  }

  // Asks for the first slot a key of `hash` probes: the slot is mostly not
  // in the cache, and asking well before it is read lets lookups overlap.
  void prefetchSlot(std::uint64_t hash) const { prefetch(&slots_[checkOf(hash) & mask_]); }

 private:
  static std::uint32_t checkOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
  }

  LargeArray<std::uint64_t> slots_;
  std::size_t mask_ = 0;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_
