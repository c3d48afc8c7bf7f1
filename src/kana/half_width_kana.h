// Half-width katakana (JIS X 0201's, in EUC-JP 0x8E and a byte of 0xA1 to
// 0xDF) read as the full-width katakana that dictionaries write: text
// pasted from old systems or narrow displays (ｺｰﾋｰ) is read as コーヒー, a
// voiced or semi-voiced mark after a kana joined to it where the two make
// one (ｶﾞ → ガ, ﾊﾟ → パ).

#ifndef YOMIDEX_KANA_HALF_WIDTH_KANA_H_
#define YOMIDEX_KANA_HALF_WIDTH_KANA_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yomidex {

// `text` (EUC-JP) with its half-width katakana written full-width, every
// other byte as it is; and in `from`, for each byte of the result and one
// past its end, the byte of `text` where the character that byte belongs
// to begins (its end: text.size()).
std::string halfWidthKanaAsFullWidth(std::string_view text, std::vector<std::size_t>& from);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_HALF_WIDTH_KANA_H_
