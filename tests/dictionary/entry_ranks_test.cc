#include "dictionary/entry_ranks.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary_loader.h"
#include "dictionary/reading_index_builder.h"
#include "dictionary/word_order.h"
#include "testing/euc_jp.h"
#include "testing/index_of_text.h"

namespace yomidex {
namespace {

using test::euc;

// The rank of the entry of the dictionary line `line` (UTF-8) by `order`.
std::uint32_t rankOfLine(const std::string& line, const WordOrder& order) {
  EntryRanks ranks(test::indexOfText(euc(line) + "\n"), order, {});
  return ranks.rankOf(0);
}

TEST(WordRankOf, EachWeightBeforeTheNext) {
  WordOrder order(TextBuffer::copyOf(
      euc("きょう /今日/京/経/\nよる /夜/\nよr /寄/\nかu /買/飼/\nすr /擦/為/\nかk /書/掻/\n"
          "なr /鳴/成/\nこう /公/斯/\nきr /切/\n")));
  const struct {
    const char* better;
    const char* worse;
  } kCases[] = {
      // A regular spelling, unlisted, before an irregular one listed first.
      {"卿 【きょう】 /(n) lord/", "今日 【きょう】 /(oK) (n) today/(P)/"},
      {"卿 【きょう】 /(n) lord/", "今日 【きょう】 /(io) (n) today/(P)/"},
      // But a common word written in kana whatever its kanji: its kanji's
      // spelling is not its own, and a reading finds it as it is written.
      {"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", "擦る 【する】 /(v5r) to rub/(P)/"},
      // Usually in kana, but by a kanji not called irregular: the word
      // order as ever, for a word of a few senses.
      {"書く 【かく】 /(v5k) to write/(P)/", "掻く 【かく】 /(v5k) (uk) to scratch/(P)/"},
      // A basic word usually written in kana, of many senses or an adverb,
      // before a word in kanji the word order lists first.
      {"成る 【なる】 /(v5r) (1) (uk) to become/(2) to result in/(3) to consist of/(4) to "
       "succeed/(P)/",
       "鳴る 【なる】 /(v5r) to sound/(P)/"},
      {"斯う 【こう】 /(adv) (uk) in this way/(P)/", "公 【こう】 /(n) public/(P)/"},
      // Not a loanword, which a reading seldom means.
      {"切る 【きる】 /(v5r) to cut/(P)/", "キル /(n) kill/(P)/"},
      // A word of old or rare use in every sense after the others.
      {"卿 【きょう】 /(n) lord/", "京 【きょう】 /(arch) (n) capital/(P)/"},
      {"京 【きょう】 /(n) (1) (arch) capital/(2) city/", "卿 【きょう】 /(n) lord/"},
      // Earlier in the word order; listed before unlisted, common or not.
      {"今日 【きょう】 /(n) today/", "京 【きょう】 /(n) capital/(P)/"},
      {"経 【きょう】 /(n) sutra/", "卿 【きょう】 /(n) lord/(P)/"},
      // A verb by its stem and okurigana.
      {"買う 【かう】 /(v5u) to buy/", "飼う 【かう】 /(v5u) to keep/(P)/"},
      // One place: common first, then more senses.
      {"夜 【よる】 /(n) night/(P)/", "寄る 【よる】 /(v5r) to approach/"},
      {"夜 【よる】 /(n) (1) evening/(2) night/", "寄る 【よる】 /(v5r) to approach/"},
  };
  for (const auto& c : kCases) {
    EXPECT_LT(rankOfLine(c.better, order), rankOfLine(c.worse, order)) << c.better;
  }
}

TEST(EntryRanks, MadeAsAskedForOrAllAtOnceAlike) {
  std::string text =
      euc("京 【きょう】 /(n) capital/(P)/\n今日 【きょう】 /(n) today/(P)/\n"
          "卿 【きょう】 /(n) lord/\n夜 【よる】 /(n) night/\n");
  ReadingIndex index = test::indexOfText(text);
  WordOrder order(TextBuffer::copyOf(euc("きょう /今日/京/\n")));
  EntryRanks asked(index, order, {});
  EntryRanks all(index, order, {});
  EXPECT_EQ(asked.rankOf(2), all.rankOf(2));
  EXPECT_FALSE(all.complete());
  EXPECT_EQ(all.bytes(), "");  // kept only whole
  all.makeAll();
  ASSERT_TRUE(all.complete());
  EXPECT_EQ(all.bytes().size(), 4 * index.size());
  for (std::uint32_t p = 0; p < index.size(); ++p) {
    std::uint32_t rank = asked.rankOf(p);
    EXPECT_EQ(rank, all.rankOf(p));
  }
  EXPECT_TRUE(asked.complete());
  EXPECT_THROW(asked.rankOf(static_cast<std::uint32_t>(index.size())), std::out_of_range);
}

}  // namespace
}  // namespace yomidex
