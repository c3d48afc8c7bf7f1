#include "dictionary/line_numbers.h"

#include <algorithm>
#include <cstring>

namespace yomidex {

void addLineSteps(std::uint32_t line, std::uint32_t published, std::uint32_t count,
                  std::vector<LineStep>& steps) {
  if (count == 1) return;
  for (std::uint32_t k = 1; k < count; ++k) steps.push_back({line + k, published});
  steps.push_back({line + count, published + 1});
}

LineNumbers::LineNumbers(std::string_view text, CheckedArray<LineStep> steps)
    : text_(text.data()), steps_(steps) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
    const char* lineFeed = static_cast<const char*>(found);
    lineFeeds_.push_back(static_cast<std::uint32_t>(lineFeed - text.data()));
    at = lineFeed + 1;
  }
  for (std::size_t i = 0; i < lineFeeds_.size(); i += kStride)
    everyStride_.push_back(lineFeeds_[i]);
}

std::size_t LineNumbers::lineOf(const char* byte) const {
  // The line feeds before the byte, and one.
  auto offset = static_cast<std::uint32_t>(byte - text_);
  // The line feeds before the stride whose first is the first not before
  // the byte, and those before the byte in the stride before that.
  std::size_t stride = static_cast<std::size_t>(
      std::lower_bound(everyStride_.begin(), everyStride_.end(), offset) - everyStride_.begin());
  if (stride == 0) return publishedLineOf(1);
  auto first = lineFeeds_.begin() + static_cast<std::ptrdiff_t>((stride - 1) * kStride);
  auto last = lineFeeds_.begin() +
              static_cast<std::ptrdiff_t>(std::min(stride * kStride, lineFeeds_.size()));
  return publishedLineOf(
      static_cast<std::size_t>(std::lower_bound(first, last, offset) - lineFeeds_.begin()) + 1);
}

std::size_t LineNumbers::publishedLineOf(std::size_t line) const {
  // The last step at or before the line, each read checked.
  std::size_t low = 0;
  std::size_t high = steps_.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (steps_[middle].line <= line) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == 0) return line;
  const LineStep& step = steps_[low - 1];
  return std::size_t{step.published} + (line - step.line);
}

}  // namespace yomidex
