/*
 * Checks the parsing of single kanji lines into records, the splitting of a reading into its
 * searchable forms, and the conversion of a whole text into word-list lines that builds on such
 * readings. Inputs are written in UTF-8 and pass through euc, so the code under test sees EUC-JP
 * bytes. The last test checks that the output stays bounded when lines are long and have many
 * readings.
 */
#include "dictionary/kanjidic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/edict_format.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;
using Views = std::vector<std::string_view>;

TEST(ParseKanjiLine, EveryKindOfField) {
  // The record's lists hold string_views, which own no bytes, so the line is a named variable that
  // lives as long as the record is read.
  const std::string line =
      euc("亜 3021 U4e9c B1 C7 G8 S7 S8 F1509 J1 N43 XJ05033 ZQX9 Yya4 ア -つ.ぐ T1 や つぎ T2 あ "
          "{Asia} {rank next}");
  KanjiRecord k;
  ASSERT_TRUE(parseKanjiLine(line, k));
  EXPECT_EQ(k.kanji, euc("亜"));
  EXPECT_EQ(k.jis, "3021");
  // Before T1, katakana goes to on and hiragana to kun. T1 turns the readings after it into
  // nanori, and T2 sends what follows to other.
  EXPECT_EQ(k.on, (Views{euc("ア")}));
  EXPECT_EQ(k.kun, (Views{euc("-つ.ぐ")}));
  EXPECT_EQ(k.nanori, (Views{euc("や"), euc("つぎ")}));
  EXPECT_EQ(k.meanings, (Views{"Asia", "rank next"}));
  EXPECT_EQ(std::vector<std::string>({std::string(k.strokes), std::string(k.grade),
                                      std::string(k.frequency), std::string(k.radical),
                                      std::string(k.jlpt)}),
            std::vector<std::string>({"7", "8", "1509", "1", "1"}));
  // The later S is a miscount: a code, as are those of no field of their own.
  using Code = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(
      k.codes,
      (std::vector<Code>{
          {"U", "4e9c"}, {"C", "7"}, {"S", "8"}, {"N", "43"}, {"XJ", "05033"}, {"Y", "ya4"}}));
  EXPECT_EQ(k.other, (Views{"ZQX9", euc("あ")}));  // unknown, and the radical's name
}

TEST(ParseKanjiLine, LinesThatAreNoKanjis) {
  // In order: a comment, a kana heading, a code of two digits, a code of four characters that are
  // not all hex, no code, an empty line, and bytes that are no EUC-JP character.
  for (const std::string& line :
       {euc("# KANJIDIC JIS X 0208 Kanji Information File/"), euc("あ 2422 U3042 {a}"),
        euc("亜 30 U4e9c"), euc("亜 30zz U4e9c"), euc("亜"), std::string(""),
        std::string("\xFF\xFE 3021 {x}")}) {
    KanjiRecord k;
    EXPECT_FALSE(parseKanjiLine(line, k)) << line;
  }
  KanjiRecord k;  // an unclosed meaning runs to the end
  const std::string unclosed = euc("亜 3021 {Asia");
  ASSERT_TRUE(parseKanjiLine(unclosed, k));
  EXPECT_EQ(k.meanings, (Views{"Asia"}));
}

TEST(ReadingFormsOf, MarksOutAndTheStemApart) {
  // A dot inside a reading gives the joined form first and then the stem, so つ.ぐ yields つぐ and つ.
  // A dot at either end leaves no second form, and a lone hyphen leaves no form at all.
  const struct {
    const char* reading;
    std::vector<std::string> forms;
  } kCases[] = {
      {"チャ", {"チャ"}},
      {"つ.ぐ", {"つぐ", "つ"}},
      {"-あて", {"あて"}},
      {"うす-", {"うす"}},
      {"-こ.む", {"こむ", "こ"}},
      {"あ.", {"あ"}},
      {".あ", {"あ"}},
      {"-", {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> expected;
    for (const std::string& form : c.forms) expected.push_back(euc(form));
    EXPECT_EQ(readingFormsOf(euc(c.reading)), expected) << c.reading;
  }
}

TEST(KanjidicAsWordList, EachKanjiUnderEachReading) {
  std::string text =
      euc("# KANJIDIC/header/\n"
          "亜 3021 ア つ.ぐ T1 や {Asia}\n"
          "茶 3123 チャ サ ちゃ {tea}\n"
          "not a kanji's line\n"
          "乙 3235 オツ\t1 おと?】 {reading of unknown marks}\n"
          "丁 437A {no readings}\n");
  // Each form repeats the whole source line after its bracket. や follows T1 and gets no line of
  // its own; 乙, whose readings have unknown marks, and 丁, which has none, still get one line
  // without a bracket.
  EXPECT_EQ(kanjidicAsWordList(text).view(),
            euc("亜 【ア】 亜 3021 ア つ.ぐ T1 や {Asia}\n"
                "亜 【つぐ】 亜 3021 ア つ.ぐ T1 や {Asia}\n"
                "亜 【つ】 亜 3021 ア つ.ぐ T1 や {Asia}\n"
                "茶 【チャ】 茶 3123 チャ サ ちゃ {tea}\n"
                "茶 【サ】 茶 3123 チャ サ ちゃ {tea}\n"
                "茶 【ちゃ】 茶 3123 チャ サ ちゃ {tea}\n"
                "乙 乙 3235 オツ\t1 おと?】 {reading of unknown marks}\n"
                "丁 丁 437A {no readings}\n"));
}

// Many readings on long lines: past the budget a line gives its first
// alone, and a line too long to be a kanji's gives nothing.
TEST(KanjidicAsWordList, StaysWithinItsBound) {
  // One line is 862 bytes, so repeating it for each of its 60 readings would make the output over
  // 60 times the input.
  std::string readings;
  for (int i = 0; i < 60; ++i) readings += euc(i % 2 ? "ア" : "い") + std::string(i % 7, '-') + " ";
  std::string line = euc("亜 3021 ") + readings + std::string(500, 'x');
  std::string text;
  for (int i = 0; i < 100; ++i) text += line + "\n";
  // The padding alone is as long as the limit, so the text before it pushes the line past.
  text += euc("茶 3123 チャ ") + std::string(kMostKanjiLineBytes, 'x') + "\n";
  TextBuffer wordList = kanjidicAsWordList(text);
  EXPECT_LE(wordList.size(), kMostWordListBytesPerByte * text.size() + kWordListBytesOfAnyText);
  EXPECT_EQ(wordList.view().find(euc("茶 ")), std::string_view::npos);
  // Each kanji's line gives one at least.
  EXPECT_GE(std::count(wordList.view().begin(), wordList.view().end(), '\n'), 100);
}

}  // namespace
}  // namespace yomidex
