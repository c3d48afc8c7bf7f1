// How much of the dictionary's work runs at the same time: loading the
// file's lines, converting the readings, sorting them and folding the keys
// each split their work into parts (see util/parallel.h), one per core, at
// most kMaxParts.
//
// The cap: measured on converted edict, a start from the text spends about
// three quarters of its time in work that does not split (starting the
// process, reading the file, joining and merging the parts, filing the
// entries), and each doubling of the parts halves only the rest. From one
// part to two the start gains about 15%; from eight to sixteen it would gain
// about 2%, while every part costs a thread and hash tables of its own.

#ifndef YOMIDEX_DICTIONARY_PARTS_H_
#define YOMIDEX_DICTIONARY_PARTS_H_

#include <cstddef>

namespace yomidex {

// Parts at most, however many cores there are.
inline constexpr std::size_t kMaxParts = 8;

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_PARTS_H_
