// The numbers of a dictionary text's lines: the first line is 1, and each
// line feed begins the next. Made by one pass over the text, when a format
// first asks for an entry's line number; then each number is a binary search
// in a table of every kStride-th line feed, small enough to stay in the
// cache, and one in the stride it names.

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
  static constexpr std::size_t kStride = 128;

  const char* text_;
  std::vector<std::uint32_t> lineFeeds_;    // offsets, ascending
  std::vector<std::uint32_t> everyStride_;  // lineFeeds_[0], lineFeeds_[kStride], ...
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LINE_NUMBERS_H_
