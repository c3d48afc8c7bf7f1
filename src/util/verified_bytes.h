// Bytes checked block by block against recorded checksums (see checksum.h),
// each block the first time any of its bytes is read rather than all at
// once: a large file can be opened at once, and no byte is used before its
// block has been found as it was written. Blocks are `blockSize` bytes from
// the start of the bytes; the last one may be shorter.
//
// Reads may come from several threads: a block checked twice at the same
// time is merely checked twice.

#ifndef YOMIDEX_UTIL_VERIFIED_BYTES_H_
#define YOMIDEX_UTIL_VERIFIED_BYTES_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/large_block.h"

namespace yomidex {

// Thrown when bytes turn out damaged: a block does not match its checksum,
// or what they hold cannot be what was written (an offset out of range).
struct DamagedBytes {};

// The bytes that readers of mapped or built data were handed (keys,
// glosses, lines), counted only where YOMIDEX_COUNT_READS is defined, as in
// the fuzz targets' build: a target bounds the work of each lookup by what
// its input can justify. Elsewhere counting is nothing at all, and the
// count stays 0.
#ifdef YOMIDEX_COUNT_READS
inline constexpr bool kReadsCounted = true;
inline std::atomic<std::uint64_t> countedReadBytes{0};
inline void countRead(std::size_t bytes) {
  countedReadBytes.fetch_add(bytes, std::memory_order_relaxed);
}
inline std::uint64_t readCount() { return countedReadBytes.load(); }
inline void restartReadCount() { countedReadBytes = 0; }
#else
inline constexpr bool kReadsCounted = false;
inline void countRead(std::size_t) {}
inline std::uint64_t readCount() { return 0; }
inline void restartReadCount() {}
#endif

// The checksum of one block: checksum64 with this seed, so that a block of
// zeros has no checksum of zero.
inline constexpr std::uint64_t kBlockChecksumSeed = 0x79646B78;  // "ydkx"

class VerifiedBytes {
 public:
  // `checksums` holds one little-endian 64-bit checksum per block of
  // `bytes`, in order; both must outlive this object.
  VerifiedBytes(std::string_view bytes, std::string_view checksums, std::size_t blockSize);

  std::string_view bytes() const { return bytes_; }

  // Checks every block that `size` bytes from `data` touch. Throws
  // DamagedBytes when one does not match, or they do not lie within bytes().
  void check(const void* data, std::size_t size) const {
    if (size == 0) return;
    if (!holds(data, size)) throw DamagedBytes{};
    std::size_t first = (static_cast<const char*>(data) - bytes_.data()) / blockSize_;
    std::size_t last =
        (static_cast<const char*>(data) - bytes_.data() + (size == 0 ? 0 : size - 1)) / blockSize_;
    for (std::size_t block = first; block <= last; ++block) {
      if (!isChecked(block)) checkBlock(block);
    }
  }

  // Whether `size` bytes from `data` lie within bytes().
  bool holds(const void* data, std::size_t size) const {
    const char* at = static_cast<const char*>(data);
    return at >= bytes_.data() && size <= bytes_.size() &&
           static_cast<std::size_t>(at - bytes_.data()) <= bytes_.size() - size;
  }

 private:
  void checkBlock(std::size_t block) const;
  // A flag a block, read and set atomically. Zero from the start without
  // being cleared (see large_block.h): a large file's flags cost only the
  // pages of the blocks read.
  bool isChecked(std::size_t block) const {
    return __atomic_load_n(&checked_[block], __ATOMIC_ACQUIRE) != 0;
  }

  std::string_view bytes_;
  std::string_view checksums_;
  std::size_t blockSize_;
  mutable LargeArray<std::uint8_t> checked_;
};

// `value`, one of the bytes that `verified` checks, once checked; as it is
// where `verified` is null (bytes that need no check).
template <typename T>
const T& checkedRead(const VerifiedBytes* verified, const T& value) {
  if (verified) verified->check(&value, sizeof value);
  return value;
}

// An array of `T`s, in bytes that a VerifiedBytes checks (a mapped file's)
// or in memory that needs no check: every element is checked before it is
// read. The one way the indexes read their arrays, wherever they live.
template <typename T>
class CheckedArray {
 public:
  CheckedArray() = default;
  CheckedArray(const T* data, std::size_t size, const VerifiedBytes* verified = nullptr)
      : data_(data), size_(size), verified_(verified) {}
  // The whole `T`s that `bytes` holds.
  static CheckedArray over(std::string_view bytes, const VerifiedBytes* verified) {
    return CheckedArray(reinterpret_cast<const T*>(bytes.data()), bytes.size() / sizeof(T),
                        verified);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return checkedRead(verified_, data_[i]); }

  // The elements unchecked, for a search that reads each through operator[]
  // or checkedRead; and all of them, checked at once (to be written out).
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::string_view checkedBytes() const {
    if (verified_) verified_->check(data_, size_ * sizeof(T));
    return {reinterpret_cast<const char*>(data_), size_ * sizeof(T)};
  }
  const VerifiedBytes* verified() const { return verified_; }

 private:
  const T* data_ = nullptr;
  std::size_t size_ = 0;
  const VerifiedBytes* verified_ = nullptr;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_VERIFIED_BYTES_H_
