/*
 * Checks the layout of the kana table, which is closed by a marker row. Rows 0 to 82 pair each
 * hiragana with its katakana, rows 83 to 87 hold one code in both columns, and row 88 is the
 * terminator. The tests read rows by index, so adding or moving a row means changing these numbers
 * as well.
 */
#include "kana/kana_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace yomidex {
namespace {

// The scan has no other bound, so it relies on the terminator being there. The count it returns is
// also the terminator's index.
std::size_t rowsBeforeTerminator() {
  std::size_t n = 0;
  while (std::string(kKanaTable[n].romaji) != kKanaTableEnd) ++n;
  return n;
}

TEST(KanaTable, HoldsEightyEightRowsThenTheTerminator) {
  EXPECT_EQ(rowsBeforeTerminator(), 88u);
  KanaRow end = kanaRowOf(kKanaTable[88]);
  EXPECT_EQ(end.romaji, "end");
  EXPECT_EQ(end.hiragana, "  ");
  EXPECT_EQ(end.katakana, "  ");
}

TEST(KanaTable, FirstEightyThreeRowsAreEveryHiraganaWithItsKatakana) {
  std::set<std::string> hiragana;
  for (std::size_t i = 0; i < 83; ++i) {
    KanaRow row = kanaRowOf(kKanaTable[i]);
    // Stops the test unless there are two bytes, because the second one is read to build the
    // expected katakana.
    ASSERT_EQ(row.hiragana.size(), 2u) << i;
    EXPECT_EQ(row.hiragana[0], '\xA4') << i;
    EXPECT_EQ(row.katakana, std::string("\xA5") + row.hiragana[1]) << i;
    hiragana.insert(row.hiragana);
  }
  // 0xA4 0xA1 to 0xA4 0xF3, each exactly once.
  ASSERT_EQ(hiragana.size(), 83u);
  // From 0xA1 to 0xF3 there are 0xF3 - 0xA1 + 1 = 83 second bytes, so 83 different values between
  // these two ends leave no gap.
  EXPECT_EQ(*hiragana.begin(), "\xA4\xA1");
  EXPECT_EQ(*hiragana.rbegin(), "\xA4\xF3");
}

TEST(KanaTable, LastFiveRowsHoldOneCodeInBothColumns) {
  const struct {
    const char* romaji;
    const char* code;
  } kShared[] = {{"vu", "\xA5\xF4"},
                 {"+ka", "\xA5\xF5"},
                 {"+ke", "\xA5\xF6"},
                 {"|", "\xA1\xA6"},
                 {"-", "\xA1\xBC"}};
  for (std::size_t i = 0; i < 5; ++i) {
    KanaRow row = kanaRowOf(kKanaTable[83 + i]);
    EXPECT_EQ(row.romaji, kShared[i].romaji);
    EXPECT_EQ(row.hiragana, kShared[i].code);
    EXPECT_EQ(row.katakana, kShared[i].code);
  }
}

// Spot checks of romaji whose spelling the rules below depend on.
TEST(KanaTable, RomajiOfSelectedRows) {
  const struct {
    const char* hiragana;
    const char* romaji;
  } kCases[] = {
      // clang-format off
      {"\xA4\xF3", "n'"},
      {"\xA4\xC3", "+tu"},
      {"\xA4\xB7", "shi"},
      {"\xA4\xC1", "chi"},
      {"\xA4\xC4", "tsu"},
      {"\xA4\xD5", "fu"},
      {"\xA4\xB8", "ji"},
      {"\xA4\xC2", "di"},
      {"\xA4\xC5", "du"},
      {"\xA4\xF2", "wo"},
      {"\xA4\xE3", "+ya"},
      {"\xA4\xEE", "+wa"},
      {"\xA4\xAC", "ga"},
      {"\xA4\xD1", "pa"},
      {"\xA4\xE7", "+yo"},
      {"\xA4\xA1", "+a"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    // Rows are found by their hiragana, not by index. Without this flag, a code missing from the
    // table would pass with nothing compared.
    bool found = false;
    for (std::size_t i = 0; i < 88; ++i) {
      KanaRow row = kanaRowOf(kKanaTable[i]);
      if (row.hiragana != c.hiragana) continue;
      EXPECT_EQ(row.romaji, c.romaji);
      found = true;
    }
    EXPECT_TRUE(found) << c.romaji;
  }
}

}  // namespace
}  // namespace yomidex
