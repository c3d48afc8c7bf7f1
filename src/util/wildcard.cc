#include "util/wildcard.h"

namespace yomidex {

bool matchesWildcard(std::string_view text, std::string_view pattern) {
  // The last `*` seen and where in the text its run ends so far: on a
  // mismatch, that run takes one byte more. Earlier `*`s need not be tried
  // again, since the last one can take up whatever they would.
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t star = kNone;
  std::size_t starEnd = 0;
  std::size_t t = 0;
  std::size_t p = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == kWildcard) {
      star = p++;
      starEnd = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != kNone) {
      p = star + 1;
      t = ++starEnd;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == kWildcard) ++p;
  return p == pattern.size();
}

std::vector<std::string_view> literalRuns(std::string_view pattern) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t star = pattern.find(kWildcard);
    parts.push_back(pattern.substr(0, star));
    if (star == std::string_view::npos) return parts;
    pattern.remove_prefix(star + 1);
  }
}

std::string withSingleWildcards(std::string_view pattern) {
  std::string single;
  for (char c : pattern) {
    if (c != kWildcard || single.empty() || single.back() != kWildcard) single += c;
  }
  return single;
}

std::string joinWithWildcards(const std::vector<std::string>& parts) {
  std::string pattern;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) pattern += kWildcard;
    pattern += parts[i];
  }
  return pattern;
}

}  // namespace yomidex
