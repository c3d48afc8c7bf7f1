// Conversion of text between the character sets yomidex speaks: EUC-JP (the
// dictionary's), UTF-8 and Shift_JIS, with the platform's own converters
// (iconv of the C library; the code-page conversions on Windows), never
// tables of our own. A character with no counterpart in the target, and a
// malformed sequence in the source, each become the target's replacement
// character: nothing is dropped, and a conversion always ends.

#ifndef YOMIDEX_UTIL_CHARSET_H_
#define YOMIDEX_UTIL_CHARSET_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yomidex {

enum class Charset {
  kEucJp,
  kUtf8,
  kShiftJis,
};

// The charset a name names ("euc-jp", "utf-8", "shift_jis", in any case,
// and the usual spellings of each); nothing for any other name.
std::optional<Charset> charsetNamed(std::string_view name);

// The name of `charset` that options take ("utf-8").
std::string_view nameOf(Charset charset);

// Whether `text` is all ASCII, which is the same in every charset here.
inline bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The bytes of the character that begins `text` (not empty) in `charset`:
// as its first byte says, but never past the end, and in UTF-8 and EUC-JP
// never over an ASCII byte, so that a malformed character takes no ASCII
// with it.
std::size_t characterLength(std::string_view text, Charset charset);

// The characters of `text` in `charset`, each as characterLength steps.
std::size_t characterCount(std::string_view text, Charset charset);

// Whether `text` is well formed in `charset`: every byte above ASCII part of
// a whole character of it (in UTF-8, the shortest form of a scalar value).
bool isWellFormed(std::string_view text, Charset charset);

// `text` in `from` converted to `to`; the same bytes where the two are the
// same. Replacement: U+FFFD in UTF-8, 〓 (U+3013) in EUC-JP and Shift_JIS.
std::string convertText(std::string_view text, Charset from, Charset to);
// The same into `converted`, whose storage is used again where it can be:
// for many texts one after the other.
void convertText(std::string_view text, Charset from, Charset to, std::string& converted);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_CHARSET_H_
