#include "dictionary/line_numbers.h"

#include <algorithm>
#include <cstring>

namespace yomidex {

LineNumbers::LineNumbers(std::string_view text) : text_(text.data()) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
    const char* lineFeed = static_cast<const char*>(found);
    lineFeeds_.push_back(static_cast<std::uint32_t>(lineFeed - text.data()));
    at = lineFeed + 1;
  }
}

std::size_t LineNumbers::lineOf(const char* byte) const {
  // The line feeds before the byte, and one.
  auto offset = static_cast<std::uint32_t>(byte - text_);
  return static_cast<std::size_t>(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), offset) -
                                  lineFeeds_.begin()) +
         1;
}

}  // namespace yomidex
