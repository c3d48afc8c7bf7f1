#include "app/configuration.h"

namespace yomidex {

std::string firstWord(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  std::size_t start = text.find_first_not_of(kWhitespace);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_first_of(kWhitespace, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace yomidex
