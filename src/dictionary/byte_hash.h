// What the open-addressing hash tables of the dictionary share: the hash of
// a byte string (its high 32 bits pick the slot and tell keys apart), and a
// hint that asks for a slot well before it is read, since a slot is mostly
// not in the cache.

#ifndef YOMIDEX_DICTIONARY_BYTE_HASH_H_
#define YOMIDEX_DICTIONARY_BYTE_HASH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace yomidex {

inline std::uint64_t hashBytes(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = bytes.size() * kMultiplier;
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, bytes.size() - i < 8 ? bytes.size() - i : 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  return hash ^ (hash >> 32);
}

inline void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_BYTE_HASH_H_
