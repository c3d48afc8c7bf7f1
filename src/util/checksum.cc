#include "util/checksum.h"

#include <cstring>
#include <string>

namespace yomidex {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9u;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63u;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5u;

std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// Eight bytes as a little-endian number, on every host.
std::uint64_t read64(const unsigned char* p) {
  std::uint64_t value;
  std::memcpy(&value, p, sizeof value);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  value = __builtin_bswap64(value);
#endif
  return value;
}

std::uint64_t mixLane(std::uint64_t lane, std::uint64_t input) {
  return rotate(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t mergeLane(std::uint64_t hash, std::uint64_t lane) {
  return (hash ^ mixLane(0, lane)) * kPrime1 + kPrime4;
}

// The four lanes, fed 32-byte stripes one after the other.
class Lanes {
 public:
  explicit Lanes(std::uint64_t seed)
      : lanes_{seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1} {}

  // Feeds the whole stripes of the `size` bytes at `p`; returns where the
  // rest begins.
  const unsigned char* feed(const unsigned char* p, std::size_t size) {
    const unsigned char* end = p + size;
    for (; end - p >= static_cast<std::ptrdiff_t>(kChecksumStripe); p += kChecksumStripe) {
      for (int lane = 0; lane < 4; ++lane)
        lanes_[lane] = mixLane(lanes_[lane], read64(p + 8 * lane));
    }
    return p;
  }

  std::uint64_t merged() const {
    std::uint64_t hash =
        rotate(lanes_[0], 1) + rotate(lanes_[1], 7) + rotate(lanes_[2], 12) + rotate(lanes_[3], 18);
    for (std::uint64_t lane : lanes_) hash = mergeLane(hash, lane);
    return hash;
  }

 private:
  std::uint64_t lanes_[4];
};

// The end of a checksum: `hash` (of the stripes, or the seed's where there
// were none), the total size, and the bytes after the last stripe.
std::uint64_t finish(std::uint64_t hash, std::size_t size, const unsigned char* p,
                     const unsigned char* end) {
  hash += size;
  for (; end - p >= 8; p += 8) hash = rotate(hash ^ mixLane(0, read64(p)), 27) * kPrime1 + kPrime4;
  for (; p < end; ++p) hash = rotate(hash ^ (*p * kPrime5), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

const unsigned char* bytesOf(const void* bytes) { return static_cast<const unsigned char*>(bytes); }

}  // namespace

std::uint64_t checksum64(const void* bytes, std::size_t size, std::uint64_t seed) {
  const unsigned char* p = bytesOf(bytes);
  if (size < kChecksumStripe) return finish(seed + kPrime5, size, p, p + size);
  Lanes lanes(seed);
  const unsigned char* rest = lanes.feed(p, size);
  return finish(lanes.merged(), size, rest, p + size);
}

std::uint64_t checksum64(std::string_view first, std::string_view second, std::uint64_t seed) {
  if (first.empty()) return checksum64(second, seed);
  if (first.size() % kChecksumStripe != 0) return checksum64(std::string(first) += second, seed);
  std::size_t size = first.size() + second.size();
  Lanes lanes(seed);
  lanes.feed(bytesOf(first.data()), first.size());
  const unsigned char* p = bytesOf(second.data());
  const unsigned char* rest = lanes.feed(p, second.size());
  return finish(lanes.merged(), size, rest, p + second.size());
}

}  // namespace yomidex
