#include "dictionary/kanji_frequency.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

// A KANJIDIC of four kanji, one of them without a frequency, after the
// file's header.
const std::string kKanjidic =
    euc("# KANJIDIC JIS X 0208 Kanji Dictionary\n"
        "茶 4363 U8336 B140 G2 S9 F1116 チャ サ {tea}\n"
        "湯 4572 U6e6f B85 G3 S12 F1356 トウ ゆ {hot water}\n"
        "道 463B U9053 B162 G2 S12 F207 ドウ みち {road-way}\n"
        "鮨 6C50 U9baa B195 S17 シ すし {sushi}\n");

TEST(KanjiFrequencies, AWordIsAsFrequentAsItsRarestKanji) {
  KanjiFrequencies frequencies(kKanjidic);
  EXPECT_EQ(frequencies.size(), 3u);
  const struct {
    const char* word;
    std::uint32_t place;
  } kCases[] = {
      {"茶道", 1116},
      {"茶の湯", 1356},
      {"道", 207},
      {"鮨", KanjiFrequencies::kUnranked},    // listed with no frequency
      {"寿司", KanjiFrequencies::kUnranked},  // not listed
      {"すし", KanjiFrequencies::kNoKanji},
      {"", KanjiFrequencies::kNoKanji},
  };
  for (const auto& c : kCases) EXPECT_EQ(frequencies.rarestIn(euc(c.word)), c.place) << c.word;
  // With none read, every word is as a word of no kanji.
  EXPECT_EQ(KanjiFrequencies().rarestIn(euc("茶道")), KanjiFrequencies::kNoKanji);
}

}  // namespace
}  // namespace yomidex
