#include "util/euc_jp.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

TEST(WellFormedLengthAt, TakesTheBytesALeadByteNeeds) {
  const struct {
    std::string text;
    std::size_t length;
  } kCases[] = {
      {"a", 1},
      {"\xA4\xA2", 2},      // あ
      {"\xB0\xA1", 2},      // 亜
      {"\x8E\xB1", 2},      // ｱ, half-width
      {"\x8F\xB0\xA1", 3},  // a kanji of the supplementary set
      {"\xA4", 1},          // cut by the end
      {"\xA4"
       "a",
       1},              // followed by ASCII
      {"\x8E\xE0", 1},  // no half-width katakana
      {"\x8F\xB0", 1},  // cut short
      {"\x8F\xB0"
       "a",
       1},
      {"\x80", 1},  // no lead byte
      {"\xFF\xA1", 1},
      {std::string("\xA4\0", 2), 1},
  };
  for (const auto& c : kCases) EXPECT_EQ(wellFormedLengthAt(c.text, 0), c.length) << c.text;
}

TEST(LengthByLead, AsTheLeadByteAloneTells) {
  EXPECT_EQ(lengthByLead('a'), 1u);
  EXPECT_EQ(lengthByLead(0x85), 1u);
  EXPECT_EQ(lengthByLead(kSingleShift2), 2u);
  EXPECT_EQ(lengthByLead(kSingleShift3), 3u);
  EXPECT_EQ(lengthByLead(0xA4), 2u);
}

TEST(Rows, KanjiAndKana) {
  const struct {
    const char* character;  // EUC-JP
    bool kanji;
    bool kana;
  } kCases[] = {
      {"\xB0\xA1", true, false},   // 亜
      {"\xC3\xE3", true, false},   // 茶
      {"\xA4\xA2", false, true},   // あ
      {"\xA5\xA2", false, true},   // ア
      {"\xA1\xB9", false, false},  // 々
      {"\xA1\xBC", false, false},  // ー
      {"a", false, false},
      {"\xB0", false, false},
      {"\xA4\xA2\xA4\xA2", false, false},  // two characters
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isKanji(c.character), c.kanji) << c.character;
    EXPECT_EQ(isKana(c.character), c.kana) << c.character;
  }
}

}  // namespace
}  // namespace yomidex
