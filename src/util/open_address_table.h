// A hash table of 32-bit values with open addressing and linear probing,
// for tables built once and then only read, whose keys live elsewhere: a
// slot holds the high 32 bits of its key's hash (see byte_hash.h) and the
// value, and the caller says whether the key of a value is the one sought.
// A table built here never holds more than three quarters of its slots, and its
// slots are a large block (see large_block.h): zero without being cleared,
// and touched only where used. A table may also be read where its slots
// were written before, such as in a mapped file: such a table is taken for
// one made by hand, and DamagedBytes thrown, where a lookup probes more than
// kMostProbesOfAReadTable slots. (In a table three quarters full, a run of
// that many taken slots comes about once in 10^16 slots.)

#ifndef YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_
#define YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "util/byte_hash.h"
#include "util/large_block.h"
#include "util/verified_bytes.h"

namespace yomidex {

class OpenAddressTable {
 public:
  static constexpr std::size_t kMostProbesOfAReadTable = 1024;

  OpenAddressTable() = default;
  // Room for `values` values. Throws std::bad_alloc as large blocks do.
  explicit OpenAddressTable(std::size_t values) {
    std::size_t slots = slotCountFor(values);
    owned_ = LargeArray<std::uint64_t>(slots);
    slots_ = owned_.data();
    mask_ = slots - 1;
  }

  // The table whose `count` slots (a power of two) are at `slots`, to be
  // only read; each read is checked by `verified` where that is not null.
  static OpenAddressTable over(const std::uint64_t* slots, std::size_t count,
                               const VerifiedBytes* verified) {
    OpenAddressTable table;
    table.slots_ = const_cast<std::uint64_t*>(slots);
    table.mask_ = count - 1;
    table.verified_ = verified;
    return table;
  }

  // The slots of a table built for `values` values.
  static std::size_t slotCountFor(std::size_t values) {
    std::size_t slots = 64;
    while (slots < values + values / 3) slots *= 2;
    return slots;
  }

  bool empty() const { return slots_ == nullptr; }
  const std::uint64_t* slots() const { return slots_; }
  std::size_t slotCount() const { return slots_ == nullptr ? 0 : mask_ + 1; }

  // The place of the value whose key has `hash` and for which `isKey(value)`
  // holds, or of the free slot where it would go. Throws DamagedBytes where
  // no slot is free, or a read table needs too many probes, which only a
  // damaged table can.
  template <typename IsKey>
  std::size_t find(std::uint64_t hash, const IsKey& isKey) const {
    std::uint32_t check = checkOf(hash);
    std::size_t slot = check & mask_;
    std::size_t most = verified_ != nullptr && mask_ >= kMostProbesOfAReadTable
                           ? kMostProbesOfAReadTable - 1
                           : mask_;
    for (std::size_t probes = 0; probes <= most; ++probes, slot = (slot + 1) & mask_) {
      std::uint64_t held = slotAt(slot);
      if (held == 0) return slot;
      if (static_cast<std::uint32_t>(held >> 32) == check &&
          isKey(static_cast<std::uint32_t>(held) - 1)) {
        return slot;
      }
    }
    throw DamagedBytes{};
  }

  // The bytes of slot `slot` as a number: see put.
  std::uint64_t slot(std::size_t slot) const { return slotAt(slot); }

  // Whether a value stands at `place` (which find gave).
  bool holds(std::size_t place) const { return slotAt(place) != 0; }
  std::uint32_t value(std::size_t place) const {
    return static_cast<std::uint32_t>(slotAt(place)) - 1;
  }
  // Puts `value` (below UINT32_MAX), whose key has `hash`, at `place`. Only
  // in a table built here.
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
  std::uint64_t slotAt(std::size_t slot) const { return checkedRead(verified_, slots_[slot]); }

  LargeArray<std::uint64_t> owned_;
  std::uint64_t* slots_ = nullptr;
  std::size_t mask_ = 0;
  const VerifiedBytes* verified_ = nullptr;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_OPEN_ADDRESS_TABLE_H_
