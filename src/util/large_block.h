// Large blocks of memory, taken straight from the system. A first touch of a
// fresh page is costly on the machines this runs on; a huge page takes one
// fault where small pages take 512, and costs less than a hundred of them.
// So where the platform has them (Linux), a block of at least a quarter of a
// huge page is made a whole number of huge pages, aligned to them and advised
// for transparent huge pages: the rest of its last page costs address space
// only, until that page is touched (a huge page is touched whole). Smaller
// blocks, and all blocks elsewhere, come from calloc.
//
// A block is zero from the start without being cleared: memory fresh from
// the system is. Pages that are never touched cost nothing.
//
// LargeVector is a std::vector whose storage is such a block: the arrays that
// building an index fills, most of which are a few megabytes.

#ifndef YOMIDEX_UTIL_LARGE_BLOCK_H_
#define YOMIDEX_UTIL_LARGE_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace yomidex {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// Blocks from this size on are made of huge pages.
inline constexpr std::size_t kSmallestHugeBlock = kHugePageSize / 4;

// The size of the block allocateLargeBlock gives for `bytes` bytes.
std::size_t largeBlockSizeFor(std::size_t bytes);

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

// A standard allocator of large blocks, for containers that hold a large
// array. Stateless: any two are equal.
template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > SIZE_MAX / 2 / sizeof(T)) throw std::bad_array_new_length();
    std::size_t bytes = n * sizeof(T);
    return static_cast<T*>(allocateLargeBlock(bytes));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    freeLargeBlock(block, largeBlockSizeFor(n * sizeof(T)));
  }

  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const LargeBlockAllocator<U>&) const noexcept {
    return false;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_LARGE_BLOCK_H_
