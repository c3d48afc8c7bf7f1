// A 64-bit checksum of bytes, to tell bytes that were changed from bytes as
// written: four lanes of multiply-rotate mixing, several bytes per cycle.
// It finds accidental damage (a flipped bit, a cut or torn write, bytes of
// another file) with all but certainty; it is not meant to withstand bytes
// chosen to collide.

#ifndef YOMIDEX_UTIL_CHECKSUM_H_
#define YOMIDEX_UTIL_CHECKSUM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace yomidex {

std::uint64_t checksum64(const void* bytes, std::size_t size, std::uint64_t seed = 0);

inline std::uint64_t checksum64(std::string_view bytes, std::uint64_t seed = 0) {
  return checksum64(bytes.data(), bytes.size(), seed);
}

// checksum64 of `first` followed by `second`, without joining them: `first`
// must be a whole number of kChecksumStripe bytes.
inline constexpr std::size_t kChecksumStripe = 32;
std::uint64_t checksum64(std::string_view first, std::string_view second, std::uint64_t seed);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_CHECKSUM_H_
