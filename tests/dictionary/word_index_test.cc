#include "dictionary/word_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dictionary/index_file_format.h"
#include "testing/index_file_round_trip.h"
#include "testing/random_text.h"
#include "testing/reference_model.h"
#include "util/little_endian.h"

namespace yomidex {
namespace {

using Positions = std::vector<std::uint32_t>;

// What reading every gloss finds: the reference the word index must equal.
Positions foundByReading(const ReadingIndex& index, const std::vector<std::string>& words) {
  Hits hits;
  entriesWithWords(index, GlossOrder(index), words, hits);
  Positions positions;
  for (const Hit& hit : hits) positions.push_back(static_cast<std::uint32_t>(hit.position));
  return positions;
}

TEST(WordIndex, EveryWordInAnyOrderAsWholeWordsWithoutCase) {
  ReadingIndex index = test::readingIndexOf({{"", "comment"},
                                             {"cha", "tea"},
                                             {"chadou", "tea ceremony; the way of tea"},
                                             {"maccha", "powdered green tea"},
                                             {"sadou", "Ceremony (TEA)"},
                                             {"yu", "hot water; teapot"}});
  WordIndex words(index, GlossOrder(index));
  const struct {
    std::vector<std::string> words;
    Positions found;
  } kCases[] = {
      // clang-format off
      {{"tea"}, {1, 2, 3, 4}},
      {{"tea", "ceremony"}, {2, 4}},
      {{"ceremony", "tea", "tea"}, {2, 4}},  // a word twice counts once
      {{"green", "tea"}, {3}},
      {{"teapot"}, {5}},
      {{"te"}, {}},                          // no part of a word
      {{"coffee"}, {}},
      {{"tea", "coffee"}, {}},
      {{"zzz"}, {}},                         // after every word
      {{"0"}, {}},                           // before every word
      {{}, {}},
      // clang-format on
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(words.entriesWithAll(c.words, index.size()), c.found) << c.words.size();
  }
}

// Random glosses of a few words in mixed case among separators: the word
// index, built and read back from an index file, finds what reading every
// gloss finds, for each word and each pair.
TEST(WordIndex, FindsWhatReadingEveryGlossFindsAlsoFromAFile) {
  const std::vector<std::string> kVocabulary = {"tea", "Tea", "TEA", "water", "x86", "a", "b2b"};
  const std::vector<std::string> kPieces = {
      "tea", "Tea", "TEA", "water", "x86", "a", "b2b", " ", "/", "(P)", "-", "\xA4\xA2", "teapot"};
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    test::Listing listing;
    for (int entry = random() % 30; entry > 0; --entry) {
      listing.emplace_back("k" + std::to_string(listing.size()),
                           test::randomText(random, kPieces, 8));
    }
    ReadingIndex index = test::readingIndexOf(listing);
    WordIndex built(index, GlossOrder(index));
    OpenedIndexFile opened;
    ASSERT_TRUE(test::roundTrip(index, nullptr, opened, &built));
    ASSERT_NE(opened.words, nullptr);
    for (const std::string& first : kVocabulary) {
      for (const std::string& second : kVocabulary) {
        std::vector<std::string> words = wordsOf(first + " " + second);
        Positions expected = foundByReading(index, words);
        EXPECT_EQ(built.entriesWithAll(words, index.size()), expected) << round;
        EXPECT_EQ(opened.words->entriesWithAll(words, opened.index.size()), expected) << round;
      }
    }
  }
}

// A file made by hand, its checksums made anew: postings out of order, a
// posting past the entries and a run that ends past the postings are found
// when read.
TEST(WordIndex, AWordIndexMadeByHandIsFoundWhenRead) {
  ReadingIndex index = test::readingIndexOf({{"a", "tea"}, {"b", "tea"}, {"c", "tea water"}});
  WordIndex built(index, GlossOrder(index));
  std::string path = test::temporaryPath(".ydx");
  ASSERT_TRUE(writeIndexFile(path, index, {nullptr, &built}, test::settledSource()).ok());
  std::string good;
  {
    std::ifstream file(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(file), {});
  }
  auto section = [&](Section s) {
    return getLittleEndian<std::uint64_t>(good.data() + header::kSections + 16 * s);
  };
  // The words are "tea" (postings 0, 1, 2) and "water" (posting 2).
  const struct {
    const char* what;
    std::uint64_t at;
    std::uint32_t value;
  } kForgeries[] = {
      {"postings out of order", section(kPostingsSection) + 4, 0},
      {"a posting past the entries", section(kPostingsSection), 3},
      {"a run past the postings", section(kWordsSection) + 8, 5},
  };
  for (const auto& forgery : kForgeries) {
    std::string forged = good;
    putLittleEndian(forged.data() + forgery.at, forgery.value);
    {
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << test::resealed(forged);
    }
    OpenedIndexFile opened;
    ASSERT_TRUE(openIndexFile(path, IndexFilePlace::kBeside, test::settledSource(), opened).ok())
        << forgery.what;
    EXPECT_THROW(opened.words->entriesWithAll({"tea"}, opened.index.size()), DamagedBytes)
        << forgery.what;
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace yomidex
