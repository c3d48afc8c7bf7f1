// How much of the dictionary's work runs at the same time: loading the
// file's lines, converting the readings, sorting them and folding the keys
// each split their work into parts (see util/parallel.h), at most one per
// core and at most kMaxParts.

#ifndef YOMIDEX_DICTIONARY_PARTS_H_
#define YOMIDEX_DICTIONARY_PARTS_H_

#include <cstddef>

namespace yomidex {

// Parts at most, whatever the cores.
inline constexpr std::size_t kMaxParts = 2;

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_PARTS_H_
