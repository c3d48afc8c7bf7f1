/*
 * Tests that an arena numbers its bytes from a given start, that offsets can be carried over when
 * one arena is appended to another, and that growth stops at the 32-bit limit.
 */
#include "util/byte_arena.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace yomidex {
namespace {

// From 100, "ab" takes 100 and 101, and "cd" with its added line feed takes 102 to 104, so the
// empty span lies at 105.
TEST(ByteArena, NumbersItsBytesFromItsStart) {
  ByteArena arena(100);
  ByteSpan ab = arena.add("ab");
  std::uint32_t line = arena.addLine("cd");
  ByteSpan empty = arena.add("");
  EXPECT_EQ(ab.offset, 100u);
  EXPECT_EQ(line, 102u);
  EXPECT_EQ(empty.offset, 105u);
  EXPECT_EQ(arena.view(ab), "ab");
  EXPECT_EQ(arena.from(line), "cd\n");
  EXPECT_TRUE(arena.holds(100));
  EXPECT_FALSE(arena.holds(99));
}

TEST(ByteArena, AppendedArenaTellsHowItsOffsetsMove) {
  const struct {
    std::uint64_t start;    // of both arenas
    std::uint32_t outside;  // an offset below the start: not the arena's
  } kCases[] = {
      {0, 0},
      {10, 3},
  };
  for (const auto& c : kCases) {
    ByteArena joined(c.start);
    joined.add("first");
    ByteArena part(c.start);
    ByteSpan span = part.add("second");
    OffsetShift shift = joined.append(std::move(part));
    EXPECT_EQ(joined.view(shift(span)), "second") << c.start;
    // With a start of 0 there is no offset below the arena to test.
    if (c.start > 0) {
      EXPECT_EQ(shift(c.outside), c.outside) << c.start;
    }
    EXPECT_EQ(part.size(), 0u);
  }
}

// Three bytes use up the room. An empty line still needs its line feed, so it throws too, and the
// failed calls leave the size at 3.
TEST(ByteArena, OffsetsEndAt32Bits) {
  ByteArena arena(kMaxByteOffset - 3);
  arena.add("abc");
  EXPECT_THROW(arena.add("d"), std::length_error);
  EXPECT_THROW(arena.addLine(""), std::length_error);
  EXPECT_EQ(arena.size(), 3u);
}

}  // namespace
}  // namespace yomidex
