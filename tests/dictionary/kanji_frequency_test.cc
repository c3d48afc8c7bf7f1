#include "dictionary/kanji_frequency.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/euc_jp.h"
#include "testing/gzipped.h"
#include "testing/index_file_round_trip.h"
#include "testing/random_text.h"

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
        "鮨 6C50 U9baa B195 S17 シ すし {sushi}\n"
        // An F that begins no field, and one among the meanings.
        "亜 3021 U4e9c B1 C7 XJ13F21 S7 ア {Asia} F9\n"
        "唖 3022 U5516 B30 S10 ア F20 {mute}\n");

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
  EXPECT_EQ(frequencies.rarestIn(euc("亜唖")), KanjiFrequencies::kUnranked);
  // With none read, every word is as a word of no kanji.
  EXPECT_EQ(KanjiFrequencies().rarestIn(euc("茶道")), KanjiFrequencies::kNoKanji);
}

// A file is read in blocks: a line a block's end cuts is read whole, and a
// line longer than a block is passed over whole, whatever it holds; in
// gzip, it is read as its text.
TEST(KanjiFrequencies, AFileIsReadAsItsText) {
  const std::string padding = "# " + std::string(80, '.') + "\n";
  std::string text;
  while (text.size() < 65536 - 20) text += padding;
  text += kKanjidic;  // its first line across the first block's end
  text += euc("唖 3022 U5516 ") + std::string(70000, 'x') + euc("\n亜 3021 F3 {Asia}") +
          std::string(70000, 'x') + euc("\n湯 4572 F1 ゆ\n");
  for (bool compressed : {false, true}) {
    std::string path = test::temporaryPath(".kanjidic");
    std::ofstream(path, std::ios::binary) << (compressed ? test::gzipped(text) : text);
    KanjiFrequencies frequencies;
    ASSERT_TRUE(KanjiFrequencies::read(path, frequencies).ok());
    std::remove(path.c_str());
    EXPECT_EQ(frequencies.rarestIn(euc("茶")), 1116u) << compressed;
    EXPECT_EQ(frequencies.rarestIn(euc("亜")), KanjiFrequencies::kUnranked) << compressed;
    EXPECT_EQ(frequencies.rarestIn(euc("湯")), 1u) << compressed;
  }
  KanjiFrequencies none;
  EXPECT_FALSE(KanjiFrequencies::read(test::temporaryPath(".none"), none).ok());
}

// Read from a file in blocks, any text gives the frequencies it gives held
// whole: of pieces that end lines anywhere, make lines longer than a block,
// and hold kanji, fields and F where they count and where they do not.
TEST(KanjiFrequencies, AFileReadsAsItsTextHeldWhole) {
  const std::vector<std::string> pieces = {"\n",
                                           " ",
                                           euc("茶 "),
                                           euc("道"),
                                           " F12",
                                           " F2600",
                                           "F7 ",
                                           euc("ア "),
                                           "{F3}",
                                           "\r\n",
                                           std::string(1, '\0'),
                                           std::string(900, 'x'),
                                           std::string(40000, 'y'),
                                           euc("湯 4572 F88 ゆ\n")};
  std::string failure = test::firstFailure(52, 60, pieces, 12, [](const std::string& text) {
    std::string path = test::temporaryPath(".kanjidic");
    std::ofstream(path, std::ios::binary) << text;
    KanjiFrequencies read;
    bool ok = KanjiFrequencies::read(path, read).ok();
    std::remove(path.c_str());
    if (!ok) return std::string("not read");
    return read.placeBytes() == KanjiFrequencies(text).placeBytes() ? std::string()
                                                                    : "another reading of " + text;
  });
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace yomidex
