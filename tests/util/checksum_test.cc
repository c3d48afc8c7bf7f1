#include "util/checksum.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

std::string bytesOfSize(std::size_t size, char salt) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 131 + salt);
  return bytes;
}

// Two pieces give the checksum of the bytes joined, whatever their sizes.
TEST(Checksum, OfTwoPiecesIsOfThemJoined) {
  for (std::size_t first : {0, 1, 31, 32, 33, 64, 384}) {
    for (std::size_t second : {0, 1, 7, 8, 31, 32, 33, 100, 1000}) {
      std::string a = bytesOfSize(first, 'a');
      std::string b = bytesOfSize(second, 'b');
      EXPECT_EQ(checksum64(a, b, 5), checksum64(a + b, 5)) << first << " + " << second;
    }
  }
}

}  // namespace
}  // namespace yomidex
