#include "util/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace yomidex {
namespace {

// A block is never smaller than asked, and freeing it needs only the size
// asked: the size a block is given is a function of it.
TEST(LargeBlock, SizeIsAtLeastTheBytesAsked) {
  const std::size_t kCases[] = {0,
                                1,
                                4095,
                                kSmallestHugeBlock - 1,
                                kSmallestHugeBlock,
                                kHugePageSize,
                                kHugePageSize + 1,
                                5 * kHugePageSize - 3};
  for (std::size_t asked : kCases) {
    std::size_t bytes = asked;
    void* block = allocateLargeBlock(bytes);
    EXPECT_EQ(bytes, largeBlockSizeFor(asked)) << asked;
    EXPECT_GE(bytes, asked);
    EXPECT_EQ(static_cast<unsigned char*>(block)[bytes - 1], 0) << asked;
    freeLargeBlock(block, bytes);
  }
}

// Vectors and strings in large blocks grow across the sizes where blocks
// change kind, and keep what they hold.
TEST(LargeBlock, ContainersKeepTheirValuesAsTheyGrow) {
  LargeVector<std::uint32_t> numbers;
  LargeString bytes;
  for (std::uint32_t i = 0; i < 3 * kHugePageSize / sizeof(std::uint32_t); ++i) {
    numbers.push_back(i);
    if (i % 4 == 0) bytes.push_back(static_cast<char>('a' + i % 26));
  }
  for (std::uint32_t i = 0; i < numbers.size(); i += 4099) ASSERT_EQ(numbers[i], i);
  for (std::size_t i = 0; i < bytes.size(); i += 4099) {
    ASSERT_EQ(bytes[i], static_cast<char>('a' + (4 * i) % 26));
  }
  LargeVector<std::uint32_t> moved = std::move(numbers);
  EXPECT_EQ(moved.back(), 3 * kHugePageSize / sizeof(std::uint32_t) - 1);
}

}  // namespace
}  // namespace yomidex
