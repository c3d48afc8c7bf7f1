// Test helper: random texts made of pieces that exercise a piece of code (its
// special characters, boundaries and long runs), for property tests.

#ifndef YOMIDEX_TESTING_RANDOM_TEXT_H_
#define YOMIDEX_TESTING_RANDOM_TEXT_H_

#include <random>
#include <string>
#include <vector>

namespace yomidex::testing {

// Up to maxPieces - 1 pieces, each chosen at random, one after the other.
inline std::string randomText(std::mt19937& random, const std::vector<std::string>& pieces,
                              unsigned maxPieces) {
  std::string text;
  for (unsigned count = random() % maxPieces; count > 0; --count) {
    text += pieces[random() % pieces.size()];
  }
  return text;
}

}  // namespace yomidex::testing

#endif  // YOMIDEX_TESTING_RANDOM_TEXT_H_
