// Large blocks of memory, taken straight from the system. A first touch of a
// fresh page is costly on the machines this runs on; a huge page takes one
// fault where small pages take 512. So where the platform has them (Linux), a
// block of at least kHugePageSize bytes is aligned to it and its whole huge
// pages are advised for transparent huge pages; smaller blocks, and all blocks
// elsewhere, come from calloc.
//
// A block is zero from the start without being cleared: memory fresh from
// the system is. Pages that are never touched cost nothing.

#ifndef YOMIDEX_UTIL_LARGE_BLOCK_H_
#define YOMIDEX_UTIL_LARGE_BLOCK_H_

#include <cstddef>
#include <type_traits>
#include <utility>

namespace yomidex {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// A zeroed block of at least `bytes` bytes; `bytes` becomes its size. Throws
// std::bad_alloc when the system has no such block.
void* allocateLargeBlock(std::size_t& bytes);

// Returns a block of `bytes` bytes (the size allocateLargeBlock gave).
void freeLargeBlock(void* block, std::size_t bytes);

// A block of at least `newBytes` bytes (which becomes its size, and is at
// least `bytes`) holding the first `used` bytes of `block`, a block of
// `bytes` bytes that it replaces. Where the platform can (Linux, large
// blocks), the pages move to the new place rather than being copied, so the
// two blocks never take memory at the same time. Throws std::bad_alloc as
// allocateLargeBlock does; `block` is then unchanged.
void* growLargeBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes);

// A zeroed array of `size` values of T in a large block; move-only. For types
// whose all-zero bytes are a valid value.
template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  LargeArray() = default;
  explicit LargeArray(std::size_t size) : bytes_(size * sizeof(T)), size_(size) {
    data_ = static_cast<T*>(allocateLargeBlock(bytes_));
  }
  LargeArray(LargeArray&& other) noexcept { swap(other); }
  LargeArray& operator=(LargeArray&& other) noexcept {
    LargeArray(std::move(other)).swap(*this);
    return *this;
  }
  ~LargeArray() { freeLargeBlock(data_, bytes_); }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void swap(LargeArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
  }

  T* data_ = nullptr;
  std::size_t bytes_ = 0;
  std::size_t size_ = 0;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_LARGE_BLOCK_H_
