#include <gtest/gtest.h>

#include <string>

#include "kana/kana_converter.h"
#include "testing/euc_jp.h"
#include "testing/kana_invariants.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::euc;

TEST(ToKatakana, ConvertsHiraganaUnitByUnit) {
  const struct {
    std::string reading;
    std::string katakana;
  } kCases[] = {
      {euc("ひらがな"), euc("ヒラガナ")},
      {euc("きゃっ"), euc("キャッ")},
      {euc("ゐゑを"), euc("ヰヱヲ")},
      {euc("ぁん"), euc("ァン")},
      {euc("カタカナ"), euc("カタカナ")},
      {euc("ヴ・ー"), euc("ヴ・ー")},  // found, mapped to themselves
      {euc("漢字かな"), euc("漢字カナ")},
      {"\xA4\xAB\xA4", "\xA5\xAB\xA4"},                  // か, then a lone last byte
      {"\x41\xA4\xAB\xA4\xCA", "\x41\xA4\xAB\xA4\xCA"},  // one ASCII byte shifts every unit
      {"\x78\xA4\xA4\xA4\xAB", "\x78\xA4\xA5\xA4\xAB"},  // the unit 0xA4 0xA4 is い
      {"", ""},
  };
  for (const auto& c : kCases) {
    std::string katakana = kanaConverter.toKatakana(c.reading);
    EXPECT_EQ(katakana, c.katakana) << c.reading;
    EXPECT_EQ(katakana.size(), c.reading.size());
  }
}

TEST(ToKatakana, EveryHiraganaBecomesTheKatakanaWithTheSameSecondByte) {
  for (int second = 0xA1; second <= 0xF3; ++second) {
    std::string hiragana{'\xA4', static_cast<char>(second)};
    EXPECT_EQ(kanaConverter.toKatakana(hiragana), (std::string{'\xA5', static_cast<char>(second)}));
  }
  EXPECT_EQ(kanaConverter.toKatakana("\xA4\xF4"), "\xA4\xF4");  // past ん: not in the table
}

TEST(ToKatakana, RandomBytesKeepLengthAndEveryOtherUnit) {
  // Two bytes in three are 0xA4 or 0xA5, the rows of hiragana and katakana.
  auto kanaRowOrAnyByte = [](std::mt19937& random) {
    return static_cast<unsigned char>(random() % 3 ? 0xA4 + random() % 2 : random());
  };
  EXPECT_EQ(test::firstFailureOfBytes(11, 20000, 12, kanaRowOrAnyByte, test::checkToKatakana), "");
}

}  // namespace
}  // namespace yomidex
