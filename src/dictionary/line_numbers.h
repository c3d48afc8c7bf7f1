// The numbers of a dictionary text's lines: the first line is 1, and each
// line feed begins the next. Made by one pass over the text, when a format
// first asks for an entry's line number; then each number is a binary search
// in a table of every kStride-th line feed, small enough to stay in the
// cache, and one in the stride it names.
//
// A dictionary read in another format has its lines made word list lines
// (line_format.h), where one published line may give several (an edict2
// line, one for each headword and reading): a line's number is then the
// number of the line it came from in the file as published, which the
// steps of the conversion give.

#ifndef YOMIDEX_DICTIONARY_LINE_NUMBERS_H_
#define YOMIDEX_DICTIONARY_LINE_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/verified_bytes.h"

namespace yomidex {

// Where the numbering of a converted text's lines turns aside from one for
// one: line `line` of the text and those after it come from published lines
// `published`, `published` + 1, ..., up to the next step. Ascending by
// `line`; none where every line is the published line of its number.
struct LineStep {
  std::uint32_t line;
  std::uint32_t published;
};

// Adds the steps of published line `published`, which gave the `count` lines
// (at least one) of the text from line `line` on: each line after the first
// comes from the same published line, and the line after them from the next.
void addLineSteps(std::uint32_t line, std::uint32_t published, std::uint32_t count,
                  std::vector<LineStep>& steps);

class LineNumbers {
 public:
  // `text` and `steps` must outlive this object.
  explicit LineNumbers(std::string_view text, CheckedArray<LineStep> steps = {});

  // The number of the line that `byte`, one of the text's, stands in, in
  // the file as published.
  std::size_t lineOf(const char* byte) const;

 private:
  static constexpr std::size_t kStride = 128;

  // The number of the text's line `line` in the file as published.
  std::size_t publishedLineOf(std::size_t line) const;

  const char* text_;
  CheckedArray<LineStep> steps_;
  std::vector<std::uint32_t> lineFeeds_;    // offsets, ascending
  std::vector<std::uint32_t> everyStride_;  // lineFeeds_[0], lineFeeds_[kStride], ...
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LINE_NUMBERS_H_
