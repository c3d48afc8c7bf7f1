// Fixed-width unsigned numbers as little-endian bytes, the same on every
// host, for files that other hosts may read.

#ifndef YOMIDEX_UTIL_LITTLE_ENDIAN_H_
#define YOMIDEX_UTIL_LITTLE_ENDIAN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yomidex {

// Whether this host keeps numbers in memory as little-endian bytes, so that
// arrays of them in a file can be read in place.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
inline constexpr bool kHostIsLittleEndian = false;
#else
inline constexpr bool kHostIsLittleEndian = true;
#endif

template <typename T>
void putLittleEndian(char* at, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    at[i] = static_cast<char>(static_cast<unsigned char>(value >> (8 * i)));
  }
}

template <typename T>
T getLittleEndian(const char* at) {
  T value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;)
    value = static_cast<T>(value << 8) | static_cast<unsigned char>(at[i]);
  return value;
}

// `value` appended to `bytes` as little-endian bytes.
template <typename T>
void appendLittleEndian(std::string& bytes, T value) {
  char encoded[sizeof(T)];
  putLittleEndian(encoded, value);
  bytes.append(encoded, sizeof encoded);
}

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_LITTLE_ENDIAN_H_
