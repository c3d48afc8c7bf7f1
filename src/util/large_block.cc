#include "util/large_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace yomidex {
namespace {

constexpr std::size_t kSmallPageSize = 4096;

void* allocateSmallBlock(std::size_t& bytes) {
  if (bytes == 0) bytes = 1;
  void* block = std::calloc(bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* copyToNewBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes) {
  void* grown = allocateLargeBlock(newBytes);
  if (used > 0) std::memcpy(grown, block, used);
  freeLargeBlock(block, bytes);
  return grown;
}

}  // namespace

#if defined(__linux__)

void* allocateLargeBlock(std::size_t& bytes) {
  if (bytes < kHugePageSize) return allocateSmallBlock(bytes);
  bytes = (bytes + kSmallPageSize - 1) / kSmallPageSize * kSmallPageSize;
  // Mapped with a huge page's room to spare, then cut to an aligned block.
  std::size_t mapped = bytes + kHugePageSize;
  if (mapped < bytes) throw std::bad_alloc();
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(map);
  auto aligned = (start + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  if (aligned > start) munmap(map, aligned - start);
  std::size_t tail = mapped - (aligned - start) - bytes;
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  void* block = reinterpret_cast<void*>(aligned);
  // Only whole huge pages: a last one only partly used would be touched
  // whole. Advice only: ignored where not supported.
  madvise(block, bytes / kHugePageSize * kHugePageSize, MADV_HUGEPAGE);
  return block;
}

void freeLargeBlock(void* block, std::size_t bytes) {
  if (bytes < kHugePageSize) {
    std::free(block);
  } else if (block != nullptr) {
    munmap(block, bytes);
  }
}

void* growLargeBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes) {
  if (newBytes < bytes) newBytes = bytes;
  if (block == nullptr || bytes < kHugePageSize)
    return copyToNewBlock(block, bytes, used, newBytes);
  newBytes = (newBytes + kSmallPageSize - 1) / kSmallPageSize * kSmallPageSize;
  void* grown = mremap(block, bytes, newBytes, MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) throw std::bad_alloc();
  madvise(grown, newBytes / kHugePageSize * kHugePageSize, MADV_HUGEPAGE);
  return grown;
}

#else

void* growLargeBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes) {
  if (newBytes < bytes) newBytes = bytes;
  return copyToNewBlock(block, bytes, used, newBytes);
}

void* allocateLargeBlock(std::size_t& bytes) { return allocateSmallBlock(bytes); }

void freeLargeBlock(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace yomidex
