/*
 * Sorts gathered hits by position, then drops repeats in place.
 */
#include "dictionary/hits.h"

#include <algorithm>

namespace yomidex {

void putInIndexOrder(Hits& hits) {
  auto byPosition = [](const Hit& a, const Hit& b) { return a.position < b.position; };
  auto samePosition = [](const Hit& a, const Hit& b) { return a.position == b.position; };
  std::sort(hits.begin(), hits.end(), byPosition);
  // Needs the sort first, as unique compares only neighbours; std::sort is not stable, so which
  // duplicate stays is unspecified.
  hits.erase(std::unique(hits.begin(), hits.end(), samePosition), hits.end());
}

}  // namespace yomidex
