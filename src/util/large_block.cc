/*
 * Gives out zeroed blocks, from calloc when small and, on Linux, from anonymous mappings of whole
 * huge pages when large. No record is kept of which source a block has: freeing and growing tell
 * by its size alone, so the caller must hand back the exact size it was given. Rounding makes that
 * work, as on Linux no block has a size from 512 KiB up to just under 2 MiB.
 */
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

void* allocateSmallBlock(std::size_t& bytes) {
  // calloc may return null for zero bytes, which would read as a failure below.
  if (bytes == 0) bytes = 1;
  void* block = std::calloc(bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* copyToNewBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes) {
  // Allocated before the old block is freed: if this throws, the caller still holds its block.
  void* grown = allocateLargeBlock(newBytes);
  if (used > 0) std::memcpy(grown, block, used);
  freeLargeBlock(block, bytes);
  return grown;
}

}  // namespace

#if defined(__linux__)

std::size_t largeBlockSizeFor(std::size_t bytes) {
  if (bytes < kSmallestHugeBlock) return bytes == 0 ? 1 : bytes;
  if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
  // Rounds up: 512 KiB becomes 2 MiB, and 2 MiB plus one byte becomes 4 MiB.
  return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

void* allocateLargeBlock(std::size_t& bytes) {
  bytes = largeBlockSizeFor(bytes);
  if (bytes < kHugePageSize) return allocateSmallBlock(bytes);
  // Mapped with a huge page's room to spare, then cut to an aligned block.
  std::size_t mapped = bytes + kHugePageSize;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(map);
  auto aligned = (start + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  if (aligned > start) munmap(map, aligned - start);
  // For a 2 MiB block mapped at 5 MiB, 4 MiB are mapped, the block starts at 6 MiB, and 1 MiB is
  // cut from each end.
  std::size_t tail = mapped - (aligned - start) - bytes;
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  void* block = reinterpret_cast<void*>(aligned);
  madvise(block, bytes, MADV_HUGEPAGE);  // advice only: ignored where not supported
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
  newBytes = largeBlockSizeFor(newBytes);
  // Whole pages move, so `used` plays no part here: bytes past it keep what they held, where a
  // copied block has zeros.
  void* grown = mremap(block, bytes, newBytes, MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) throw std::bad_alloc();
  madvise(grown, newBytes, MADV_HUGEPAGE);
  return grown;
}

#else

void* growLargeBlock(void* block, std::size_t bytes, std::size_t used, std::size_t& newBytes) {
  if (newBytes < bytes) newBytes = bytes;
  return copyToNewBlock(block, bytes, used, newBytes);
}

std::size_t largeBlockSizeFor(std::size_t bytes) { return bytes == 0 ? 1 : bytes; }

void* allocateLargeBlock(std::size_t& bytes) { return allocateSmallBlock(bytes); }

void freeLargeBlock(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace yomidex
