// Wildcard patterns over bytes: `*` stands for any run of bytes, the empty
// run included, anywhere and any number of times; every other byte stands
// for itself. A match is of the whole text.

#ifndef YOMIDEX_UTIL_WILDCARD_H_
#define YOMIDEX_UTIL_WILDCARD_H_

#include <string>
#include <string_view>
#include <vector>

namespace yomidex {

inline constexpr char kWildcard = '*';

inline bool holdsWildcard(std::string_view text) {
  return text.find(kWildcard) != std::string_view::npos;
}

// Whether `pattern` matches the whole of `text`. Time at most proportional
// to the product of their lengths; no recursion.
bool matchesWildcard(std::string_view text, std::string_view pattern);

// The bytes of `pattern` before its first `*`: every text it matches begins
// with them.
inline std::string_view literalBeginning(std::string_view pattern) {
  return pattern.substr(0, pattern.find(kWildcard));
}

// The literal parts of `pattern`, between its `*`s (empty ones included):
// "a*b**" gives "a", "b", "", "".
std::vector<std::string_view> literalRuns(std::string_view pattern);

// `pattern` with each run of `*`s one `*`: it matches what `pattern`
// matches, in time that a long run does not multiply.
std::string withSingleWildcards(std::string_view pattern);

// A pattern of `parts` joined by `*`: the inverse of literalRuns.
std::string joinWithWildcards(const std::vector<std::string>& parts);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_WILDCARD_H_
