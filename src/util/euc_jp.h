// EUC-JP, the dictionary's charset, as every floor reads it: where a
// character ends, which rows hold kana and kanji, what a blank is, and the
// few characters the program names. Written here once.
//
// A character is a byte below 0x80 (ASCII), or begins with a lead byte:
// a byte of the main set (JIS X 0208), 0xA1 to 0xFE, and one more; 0x8E
// (single shift 2) and a half-width katakana, 0xA1 to 0xDF; 0x8F (single
// shift 3) and two bytes of the main set's range (JIS X 0212). A main-set
// character's first byte is its row.

#ifndef YOMIDEX_UTIL_EUC_JP_H_
#define YOMIDEX_UTIL_EUC_JP_H_

#include <cstddef>
#include <string_view>

namespace yomidex {

inline constexpr unsigned char kSingleShift2 = 0x8E;
inline constexpr unsigned char kSingleShift3 = 0x8F;

// A byte of a main-set character: either of its two.
constexpr bool isMainSetByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// A half-width katakana's byte after kSingleShift2.
constexpr bool isHalfWidthKatakanaByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// The length of the character that begins with `lead`, as far as the lead
// byte alone tells (what a conversion steps past where it cannot convert).
constexpr std::size_t lengthByLead(unsigned char lead) {
  return lead == kSingleShift3 ? 3 : lead >= kSingleShift2 ? 2 : 1;
}

// The length of the character at `at` of `text`, where it is well formed:
// its lead byte is followed by the bytes it takes; 1 where it is not (a
// malformed lead byte is a character of its own).
constexpr std::size_t wellFormedLengthAt(std::string_view text, std::size_t at) {
  auto byteAt = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  unsigned char lead = byteAt(0);
  if (lead == kSingleShift3) return isMainSetByte(byteAt(1)) && isMainSetByte(byteAt(2)) ? 3 : 1;
  if (lead == kSingleShift2) return isHalfWidthKatakanaByte(byteAt(1)) ? 2 : 1;
  if (isMainSetByte(lead)) return isMainSetByte(byteAt(1)) ? 2 : 1;
  return 1;
}

// Rows of the main set.
inline constexpr unsigned char kSymbolRow = 0xA1;    // the full-width space, ー, 【】, 「」
inline constexpr unsigned char kHiraganaRow = 0xA4;  // ぁ to ん
inline constexpr unsigned char kKatakanaRow = 0xA5;  // ァ to ヶ
// The kanji: level 1 from 0xB0, level 2 up to 0xF4.
inline constexpr unsigned char kFirstKanjiRow = 0xB0;
inline constexpr unsigned char kLastKanjiRow = 0xF4;

// Whether `character` is one main-set character of `row`.
constexpr bool isOfRow(std::string_view character, unsigned char row) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == row &&
         isMainSetByte(static_cast<unsigned char>(character[1]));
}

// Whether `character` is one kanji of the main set.
constexpr bool isKanji(std::string_view character) {
  if (character.size() != 2) return false;
  unsigned char row = static_cast<unsigned char>(character[0]);
  return row >= kFirstKanjiRow && row <= kLastKanjiRow &&
         isMainSetByte(static_cast<unsigned char>(character[1]));
}

// Whether `character` is one hiragana or katakana.
constexpr bool isKana(std::string_view character) {
  return isOfRow(character, kHiraganaRow) || isOfRow(character, kKatakanaRow);
}

// Whether every character of `text` is one that `accepts` takes (true for
// no text), each character the bytes its lead byte says (lengthByLead).
template <typename Accepts>
bool everyCharacter(std::string_view text, Accepts accepts) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = lengthByLead(static_cast<unsigned char>(text[at]));
    if (!accepts(text.substr(at, length))) return false;
    at += length;
  }
  return true;
}

// Characters the program names.
inline constexpr std::string_view kFullWidthSpace = "\xA1\xA1";  // 　
inline constexpr std::string_view kLongVowelMark = "\xA1\xBC";   // ー, which either script holds
inline constexpr std::string_view kMiddleDot = "\xA1\xA6";       // ・, between loanwords' parts
inline constexpr std::string_view kSmallTsu = "\xA4\xC3";        // っ
inline constexpr std::string_view kSyllabicN = "\xA4\xF3";       // ん

// Whether `character` is a kana or the long vowel mark: what a word written
// in kana is made of.
constexpr bool isKanaOrLongMark(std::string_view character) {
  return isKana(character) || character == kLongVowelMark;
}

// The blanks a query's words may be typed apart by: ASCII's space and tab
// (kAsciiBlanks), and the full-width space.
inline constexpr const char* kAsciiBlanks = " \t";
constexpr bool isAsciiBlank(char c) { return c == ' ' || c == '\t'; }
inline constexpr std::string_view kBlanks[] = {" ", "\t", kFullWidthSpace};

// `text` without the blanks before and after it: any of the `count`
// strings at `blanks` (by default kBlanks).
inline std::string_view withoutBlanksAround(std::string_view text,
                                            const std::string_view* blanks = kBlanks,
                                            std::size_t count = std::size(kBlanks)) {
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::size_t b = 0; b < count; ++b) {
      std::string_view blank = blanks[b];
      if (text.substr(0, blank.size()) == blank) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_EUC_JP_H_
