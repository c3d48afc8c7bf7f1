/*
 * Checks that kanji frequency places survive a trip through bytes, and that bytes or an identity
 * that do not match are refused. Places parsed from a two-kanji KANJIDIC are written with their
 * source's identity, then read back under it or another.
 */
#include "dictionary/kanji_frequency_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

const std::string kKanjidic =
    euc("茶 4363 U8336 B140 G2 S9 F1116 チャ サ {tea}\n"
        "道 463B U9053 B162 G2 S12 F207 ドウ みち {road-way}\n");

const FileIdentity kRead{1, 2, 3, 4, 5};

TEST(KanjiPlacesFile, HoldsThePlacesOfTheKanjidicItWasReadFrom) {
  KanjiFrequencies read;
  std::string file = kanjiPlacesFile(KanjiFrequencies(kKanjidic), kRead);
  ASSERT_TRUE(readKanjiPlacesFile(file, kRead, read));
  EXPECT_EQ(read.size(), 2u);
  // The larger number is the rarer kanji: of 1116 and 207, the word gets 1116.
  EXPECT_EQ(read.rarestIn(euc("茶道")), 1116u);
  EXPECT_EQ(read.rarestIn(euc("湯")), KanjiFrequencies::kUnranked);
}

TEST(KanjiPlacesFile, AnyOtherFileIsPassedOver) {
  const std::string file = kanjiPlacesFile(KanjiFrequencies(kKanjidic), kRead);
  auto flipped = [&](std::size_t at) {
    std::string bytes = file;
    // XOR with 1 changes any byte and keeps the length, so only content can give it away.
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return bytes;
  };
  // The cut and longer cases are off by two bytes, one whole place.
  const struct {
    const char* what;
    std::string bytes;
    FileIdentity identity;
  } kCases[] = {
      {"KANJIDIC changed since", file, FileIdentity{1, 2, 3, 4, 6}},
      {"another KANJIDIC", file, FileIdentity{9, 2, 3, 4, 5}},
      {"cut short", file.substr(0, file.size() - 2), kRead},
      {"longer", file + "xx", kRead},
      {"empty", "", kRead},
      {"the magic", flipped(0), kRead},
      {"the version", flipped(8), kRead},
      {"the checksum", flipped(56), kRead},
      {"a place", flipped(file.size() - 1), kRead},
  };
  for (const auto& c : kCases) {
    KanjiFrequencies read;
    EXPECT_FALSE(readKanjiPlacesFile(c.bytes, c.identity, read)) << c.what;
    EXPECT_EQ(read.size(), 0u) << c.what;
  }
}

TEST(KanjiPlacesFile, PlacesPastTheRankedCountAsNone) {
  // At two bytes a place, each reads as 0xFFFF, 65535, in either byte order.
  std::string bytes(2 * KanjiFrequencies::kPlaces, '\xFF');
  KanjiFrequencies frequencies = KanjiFrequencies::ofPlaceBytes(bytes);
  EXPECT_EQ(frequencies.size(), 0u);
  EXPECT_EQ(frequencies.rarestIn(euc("茶")), KanjiFrequencies::kUnranked);
}

}  // namespace
}  // namespace yomidex
