// Test helper: random texts made of pieces that exercise a piece of code (its
// special characters, boundaries and long runs), for property tests.

#ifndef YOMIDEX_TESTING_RANDOM_TEXT_H_
#define YOMIDEX_TESTING_RANDOM_TEXT_H_

#include <random>
#include <string>
#include <vector>

namespace yomidex::test {

// Up to maxPieces - 1 pieces, each chosen at random, one after the other.
inline std::string randomText(std::mt19937& random, const std::vector<std::string>& pieces,
                              unsigned maxPieces) {
  std::string text;
  for (unsigned count = random() % maxPieces; count > 0; --count) {
    text += pieces[random() % pieces.size()];
  }
  return text;
}

// Runs `check` (which describes what broke, or returns "") on `rounds` random
// texts of `pieces`, drawn from a generator seeded with `seed`. The first
// description, or "" when every text passes.
template <typename Check>
std::string firstFailure(unsigned seed, int rounds, const std::vector<std::string>& pieces,
                         unsigned maxPieces, Check check) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    std::string failure = check(randomText(random, pieces, maxPieces));
    if (!failure.empty()) return failure;
  }
  return {};
}

// Up to maxBytes - 1 bytes, each drawn by `drawByte(random)`.
template <typename DrawByte>
std::string randomBytes(std::mt19937& random, unsigned maxBytes, DrawByte drawByte) {
  std::string bytes(random() % maxBytes, '\0');
  for (char& byte : bytes) byte = static_cast<char>(drawByte(random));
  return bytes;
}

// Any byte, each as likely.
inline unsigned char anyByte(std::mt19937& random) { return static_cast<unsigned char>(random()); }

// As firstFailure, on `rounds` random byte strings of randomBytes.
template <typename DrawByte, typename Check>
std::string firstFailureOfBytes(unsigned seed, int rounds, unsigned maxBytes, DrawByte drawByte,
                                Check check) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    std::string failure = check(randomBytes(random, maxBytes, drawByte));
    if (!failure.empty()) return failure;
  }
  return {};
}

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_RANDOM_TEXT_H_
