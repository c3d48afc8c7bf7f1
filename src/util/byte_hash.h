// The hash of a byte string, for hash tables (see open_address_table.h):
// fast, not meant to withstand chosen keys; its high 32 bits are mixed as
// well as its low ones. And a hint that asks for memory well before it is
// read.

#ifndef YOMIDEX_UTIL_BYTE_HASH_H_
#define YOMIDEX_UTIL_BYTE_HASH_H_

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

#endif  // YOMIDEX_UTIL_BYTE_HASH_H_
