/*
 * Reads katakana as hiragana by changing lead bytes in place, so the length stays the same.
 */
#include "kana/kana_script.h"

#include "util/charset.h"

namespace yomidex {

std::string katakanaAsHiragana(std::string_view text) {
  std::string hiragana(text);
  for (std::size_t at = 0; at < hiragana.size();) {
    std::size_t length = characterLength(std::string_view(hiragana).substr(at), Charset::kEucJp);
    // ア (A5 A2) becomes あ (A4 A2), but ヴ (A5 F4) lies past F3 and stays.
    if (length == 2 && static_cast<unsigned char>(hiragana[at]) == kKatakanaLead &&
        static_cast<unsigned char>(hiragana[at + 1]) <= kLastSharedKana) {
      hiragana[at] = static_cast<char>(kHiraganaLead);
    }
    at += length;
  }
  return hiragana;
}

}  // namespace yomidex
