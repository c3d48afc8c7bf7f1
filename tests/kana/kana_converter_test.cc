/*
 * Checks the converter's two maps, one keyed by hiragana code and one by katakana code, and the
 * unit table derived from them. Some tests use the shared kanaConverter; others build a converter
 * from a tiny table to reach what the real one lacks: an early terminator, a repeated value, a
 * katakana of another length. Conversion reads units of two bytes, so a string that gains or loses
 * one byte is paired differently from there on.
 */
#include "kana/kana_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

// ヴ, ヵ, ヶ, ・ and ー in EUC-JP: each code fills both columns of its row and so is a key in both
// maps.
const char* const kSharedCodes[] = {"\xA5\xF4", "\xA5\xF5", "\xA5\xF6", "\xA1\xA6", "\xA1\xBC"};

TEST(KanaConverter, EachMapHoldsEveryKanaRowAndNothingOfTheTerminator) {
  EXPECT_EQ(kanaConverter.byHiragana.size(), 88u);
  EXPECT_EQ(kanaConverter.byKatakana.size(), 88u);
  EXPECT_EQ(kanaConverter.byHiragana.count("  "), 0u);
  EXPECT_EQ(kanaConverter.byKatakana.count("  "), 0u);
  // Catches a terminator row stored under some other key, which the lookups of two spaces above
  // would miss.
  for (const auto& [key, row] : kanaConverter.byHiragana) EXPECT_NE(row.romaji, "end");
}

TEST(KanaConverter, MapsShareExactlyTheFiveCodesOfBothScripts) {
  std::size_t shared = 0;
  // Counting over the whole map proves there are no more than five; the loop over kSharedCodes
  // then shows which five they are.
  for (const auto& [key, row] : kanaConverter.byHiragana)
    shared += kanaConverter.byKatakana.count(key);
  EXPECT_EQ(shared, 5u);
  for (const char* code : kSharedCodes) {
    const KanaRow* byHiragana = kanaConverter.findHiragana(code);
    ASSERT_NE(byHiragana, nullptr) << code;
    EXPECT_EQ(kanaConverter.byKatakana.at(code).romaji, byHiragana->romaji);
  }
  EXPECT_EQ(kanaConverter.findHiragana("\xA5\xF4")->romaji, "vu");
  EXPECT_EQ(kanaConverter.findHiragana("\xA1\xA6")->romaji, "|");
  EXPECT_EQ(kanaConverter.findHiragana("\xA1\xBC")->romaji, "-");
  EXPECT_EQ(kanaConverter.findHiragana("\xA5\xA2"), nullptr);  // ア is katakana only
  EXPECT_EQ(kanaConverter.findKana("\xA5\xA2")->romaji, "a");
}

TEST(KanaConverter, TableStartingWithTheTerminatorGivesEmptyMaps) {
  const KanaRecord table[] = {{"end", "  ", "  "}, {"a", "\xA4\xA2", "\xA5\xA2"}};
  KanaConverter converter(table);
  EXPECT_TRUE(converter.byHiragana.empty());
  EXPECT_TRUE(converter.byKatakana.empty());
  // The row for a comes after the terminator and is not read, so its hiragana is one unknown unit
  // and gives one [X].
  EXPECT_EQ(converter.toRomaji("\xA4\xA2"), "[X]");
}

TEST(KanaConverter, RepeatedValueInOneColumnKeepsTheEarlierRowThere) {
  const KanaRecord table[] = {
      {"a", "\xA4\xA2", "\xA5\xA2"},
      {"x", "\xA4\xA2", "\xA5\xA3"},  // same hiragana as the row above
      {"end", "  ", "  "},
  };
  // The second row is left out of the hiragana map alone. Its katakana is new, so x is still
  // reached through 0xA5 0xA3.
  KanaConverter converter(table);
  EXPECT_EQ(converter.byHiragana.size(), 1u);
  EXPECT_EQ(converter.byKatakana.size(), 2u);
  EXPECT_EQ(converter.toRomaji("\xA4\xA2"), "a");
  EXPECT_EQ(converter.toRomaji("\xA5\xA3"), "x");
}

TEST(KanaConverter, KatakanaOfAnotherLengthMakesANewString) {
  const KanaRecord table[] = {
      {"a", "\xA4\xA2", "A"},
      {"i", "\xA4\xA4", "\xA5\xA4"},
      {"end", "  ", "  "},
  };
  KanaConverter converter(table);
  // The units move: a reading is turned into romaji in two steps.
  EXPECT_FALSE(converter.unitTable().hasReadingRomaji());
  std::string katakana;
  std::string romaji;
  converter.readingToRomaji("\xA4\xA2\xA4\xA4", katakana, romaji);
  EXPECT_EQ(romaji, "[X][X]");  // "A\xA5", "\xA4": not "ai"
  // The units are い, あ, then x with 0xA4, then a lone 0xA2. The last two match no row and are
  // copied, so the あ after the x stays as it was.
  EXPECT_EQ(converter.toKatakana("\xA4\xA4\xA4\xA2x\xA4\xA2"),
            "\xA5\xA4"
            "Ax\xA4\xA2");
  EXPECT_EQ(converter.toKatakana("\xA4\xA4\xA4\xA2\xA4\xA4"),
            "\xA5\xA4"
            "A\xA5\xA4");
}

// The unit table is derived from the maps; it must answer exactly as they do,
// for every unit a reading can hold.
TEST(KanaConverter, UnitTableAgreesWithTheMapsOnEveryUnit) {
  const UnitTable& table = kanaConverter.unitTable();
  ASSERT_TRUE(table.hasReadingRomaji());
  std::string katakana;
  std::string romaji;
  // A failed ASSERT leaves only this lambda, so the loops go on to the next unit. The rows are
  // compared as pointers: the table must lead to the very row the maps hold, not to an equal copy.
  auto agree = [&](const std::string& unit) {
    ASSERT_EQ(table.hiraganaRow(unit), kanaConverter.findHiragana(unit)) << unit;
    ASSERT_EQ(table.kanaRow(unit), kanaConverter.findKana(unit)) << unit;
    kanaConverter.readingToRomaji(unit, katakana, romaji);
    ASSERT_EQ(romaji, kanaConverter.toRomaji(kanaConverter.toKatakana(unit))) << unit;
  };
  for (int first = 0; first < 256; ++first) {
    agree(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      agree(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
  }
}

}  // namespace
}  // namespace yomidex
