// EUC-JP, the dictionary's charset, as every floor reads it: where a
// character ends, which characters are kanji and kana, what a blank is,
// and the few characters the program names. Written here once.
//
// A character is a byte below 0x80 (ASCII), or begins with a lead byte:
// 0xA1 to 0xFE takes one byte more (JIS X 0208), 0x8E one more (a
// half-width katakana), 0x8F two more (JIS X 0212). Any other byte is a
// character of its own.

#ifndef YOMIDEX_UTIL_EUC_JP_H_
#define YOMIDEX_UTIL_EUC_JP_H_

#include <cstddef>
#include <string_view>

namespace yomidex {

// What separates the words of romaji typed with blanks.
inline constexpr const char* kAsciiBlanks = " \t";

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_EUC_JP_H_
