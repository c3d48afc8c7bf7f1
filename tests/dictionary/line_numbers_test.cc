#include "dictionary/line_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace yomidex {
namespace {

// Every byte's line, in texts of a few lines and of many strides of them,
// with empty lines, long lines and a last line with or without a line feed.
TEST(LineNumbers, EveryByteIsOnTheLineItsLineFeedsSay) {
  std::mt19937 random(3);
  for (std::size_t lines : {0, 1, 2, 127, 128, 129, 1000}) {
    std::string text;
    for (std::size_t l = 0; l < lines; ++l) {
      text.append(random() % 4 == 0 ? 0 : random() % 40, 'x');
      if (l + 1 < lines || random() % 2 == 0) text += '\n';
    }
    LineNumbers numbers(text);
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(numbers.lineOf(text.data() + i), line) << lines << " lines, byte " << i;
      if (text[i] == '\n') ++line;
    }
  }
}

}  // namespace
}  // namespace yomidex
