// The numbers of a dictionary text's lines: the first line is 1, and each
// line feed begins the next. Made by one pass over the text, when a format
// first asks for an entry's line number; then each number is a binary
// search.

#ifndef YOMIDEX_DICTIONARY_LINE_NUMBERS_H_
#define YOMIDEX_DICTIONARY_LINE_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace yomidex {

class LineNumbers {
 public:
  // `text` must outlive this object.
  explicit LineNumbers(std::string_view text);

  // The number of the line that `byte`, one of the text's, stands in.
  std::size_t lineOf(const char* byte) const;

 private:
  const char* text_;
  std::vector<std::uint32_t> lineFeeds_;  // offsets, ascending
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LINE_NUMBERS_H_
