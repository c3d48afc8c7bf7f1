// Hiragana and katakana as EUC-JP writes them: every character of each
// script begins with that script's lead byte, and one kana has the same
// second byte in both, from ぁ/ァ to ん/ン (ヴ, ヵ, ヶ have no hiragana).
// What tells the two scripts apart, or reads one as the other, works on
// these bytes.

#ifndef YOMIDEX_KANA_KANA_SCRIPT_H_
#define YOMIDEX_KANA_KANA_SCRIPT_H_

#include <string>
#include <string_view>

#include "util/euc_jp.h"

namespace yomidex {

inline constexpr unsigned char kHiraganaLead = kHiraganaRow;
inline constexpr unsigned char kKatakanaLead = kKatakanaRow;
// The second byte of ん and ン, the last kana both scripts have.
inline constexpr unsigned char kLastSharedKana = 0xF3;

// `text` (EUC-JP) with each katakana that has a hiragana written as that
// hiragana; every other character as it is.
std::string katakanaAsHiragana(std::string_view text);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_KANA_SCRIPT_H_
