// Sorting numbers by a 32-bit key in time proportional to their count: two
// passes of a counting sort, on the low and then the high 16 bits of the
// key (a comparison sort for a few). Stable: numbers with equal keys keep
// their order.

#ifndef YOMIDEX_UTIL_RADIX_SORT_H_
#define YOMIDEX_UTIL_RADIX_SORT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace yomidex {

// Fewer numbers than this are sorted by comparison: two passes over the
// 65536 counts of each half of the key cost more than sorting them.
inline constexpr std::size_t kLeastRadixSorted = 16384;

// `values` in ascending order of keyOf(value).
template <typename KeyOf>
void radixSortByKey(std::vector<std::uint32_t>& values, const KeyOf& keyOf) {
  if (values.size() < kLeastRadixSorted) {
    std::stable_sort(values.begin(), values.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keyOf(a) < keyOf(b); });
    return;
  }
  std::vector<std::uint32_t> sorted(values.size());
  for (int shift : {0, 16}) {
    std::vector<std::size_t> start(65536 + 1, 0);
    for (std::uint32_t value : values) ++start[((keyOf(value) >> shift) & 0xFFFF) + 1];
    for (std::size_t digit = 1; digit < start.size(); ++digit) start[digit] += start[digit - 1];
    for (std::uint32_t value : values) sorted[start[(keyOf(value) >> shift) & 0xFFFF]++] = value;
    values.swap(sorted);
  }
}

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_RADIX_SORT_H_
