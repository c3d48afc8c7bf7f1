/*
 * Tests three ways of finding keys by number: a prefix run, a wildcard match on the keys as
 * written, and a wildcard match on their folded spelling. The wildcard tests search both an index
 * built in memory and the same index after a round trip through an index file, and both must give
 * the same key numbers. Results are positions in key order, so the expected numbers depend on the
 * order of the fixture's keys.
 */
#include "dictionary/key_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "testing/index_file_round_trip.h"
#include "testing/random_text.h"
#include "testing/reference_model.h"

namespace yomidex {
namespace {

using Keys = std::vector<std::size_t>;

// Keys 0 to 6, in index order.
ReadingIndex keyIndex() {
  // Eight entries make seven keys, as both kan'ji entries share key 2. The apostrophe sorts before
  // j, which puts kan'ji ahead of kanji, key 3.
  return test::readingIndexOf({{"", "comment"},
                               {"kan'", "can"},
                               {"kan'ji", "kanji"},
                               {"kan'ji", "kanji 2"},
                               {"kanji", "not from kana"},
                               {"ko-hi-", "coffee"},
                               {"toukyou", "Tokyo"},
                               {"tsuki", "moon"}});
}

TEST(KeysBeginningWith, ARunOfKeysInOrder) {
  ReadingIndex index = keyIndex();
  // A run includes first and excludes last. With no match both are the place where the prefix
  // would sort: "a" gives 1, 1, between the empty key and kan'.
  const struct {
    const char* prefix;
    std::size_t first;
    std::size_t last;
  } kCases[] = {
      // clang-format off
      {"", 0, 7},
      {"kan", 1, 4},
      {"kan'", 1, 3},
      {"kan'ji", 2, 3},
      {"t", 5, 7},
      {"z", 7, 7},
      {"a", 1, 1},
      // clang-format on
  };
  for (const auto& c : kCases) {
    ReadingIndex::Run run = index.keysBeginningWith(c.prefix);
    EXPECT_EQ(run.first, c.first) << c.prefix;
    EXPECT_EQ(run.last, c.last) << c.prefix;
  }
}

// Built here, every key is matched; read from an index file, the keys that
// hold a pattern's longest part are found in the key bytes first.
TEST(KeysMatchingWildcard, EveryKeyThePatternMatchesAlsoFromAFile) {
  ReadingIndex built = keyIndex();
  OpenedIndexFile opened;
  ASSERT_TRUE(test::roundTrip(built, nullptr, opened));
  // Makes sure the opened index can really search its key bytes; without this the file half of the
  // test could pass without using that path.
  ASSERT_TRUE(opened.index.keysHolding("an").has_value());
  const struct {
    const char* pattern;
    Keys keys;
  } kCases[] = {
      // clang-format off
      {"*", {0, 1, 2, 3, 4, 5, 6}},
      {"kan*", {1, 2, 3}},
      {"kan'*", {1, 2}},
      {"*ji", {2, 3}},
      {"k*ji", {2, 3}},
      {"*kyou", {5}},
      {"*u*", {5, 6}},
      {"*x*", {}},
      {"kan'ji*", {2}},
      {"*an*", {1, 2, 3}},
      {"*n'j*", {2}},
      {"*iko*", {}},     // across two keys' bytes
      {"*hi-*u*", {}},
      {"*ou*ou", {5}},
      // clang-format on
  };
  // For "*iko*", the i ends kanji and the ko begins ko-hi-, so a hit in the bytes must still lie
  // within one key. "*hi-*u*" likewise has its parts in keys 4 and 5.
  for (const ReadingIndex* index : {&built, &opened.index}) {
    for (const auto& c : kCases) {
      EXPECT_EQ(keysMatchingWildcard(*index, c.pattern), c.keys) << c.pattern;
    }
  }
}

// Random keys of a few letters: every two-letter pattern finds from the
// file what matching every key finds.
TEST(KeysMatchingWildcard, RandomKeysFindTheSameFromAFile) {
  // The fixed seed makes a failing round repeatable. A round may draw no keys at all, which covers
  // the empty index, and the set drops duplicates.
  std::mt19937 random(11);
  const std::vector<std::string> kPieces = {"a", "k", "n'", "ou", "-"};
  const std::string kLetters = "akn'ou-";
  for (int round = 0; round < 30; ++round) {
    std::set<std::string> keys;
    for (int k = random() % 40; k > 0; --k) keys.insert(test::randomText(random, kPieces, 6));
    test::Listing listing;
    for (const std::string& key : keys) listing.emplace_back(key, "gloss");
    ReadingIndex built = test::readingIndexOf(listing);
    OpenedIndexFile opened;
    ASSERT_TRUE(test::roundTrip(built, nullptr, opened));
    for (char a : kLetters) {
      for (char b : kLetters) {
        // The second pattern has no closing star, so the pair must also end the key.
        for (std::string pattern : {std::string("*") + a + b + "*", std::string("*") + a + b}) {
          EXPECT_EQ(keysMatchingWildcard(opened.index, pattern),
                    keysMatchingWildcard(built, pattern))
              << pattern;
        }
      }
    }
  }
}

TEST(KeysWhoseFoldMatches, LiteralPartsAreFoldedOnTheirOwn) {
  ReadingIndex index = keyIndex();
  FoldedKeys folded(index);
  // Folds are numbered like the index's keys, so a match on fold 5, tokyo, stands for the key
  // toukyou.
  ASSERT_EQ(folded.size(), index.keyCount());
  EXPECT_EQ(folded.fold(5), "tokyo");
  const struct {
    const char* pattern;
    const char* folded;
    Keys keys;
  } kCases[] = {
      // clang-format off
      {"kan*", "kan*", {1, 2, 3}},
      {"TOKYO*", "tokyo*", {5}},
      {"tou*kyou", "to*kyo", {5}},
      {"*hi", "*hi", {4}},             // ko-hi- folds to kohi
      {"tu*", "tsu*", {6}},
      {"*", "*", {0, 1, 2, 3, 4, 5, 6}},
      // clang-format on
  };
  // Stars survive folding and split the pattern: in "tou*kyou" each side shortens alone to
  // "to*kyo", which matches tokyo with the star standing for nothing.
  for (const auto& c : kCases) {
    EXPECT_EQ(foldedWildcard(c.pattern), c.folded) << c.pattern;
    EXPECT_EQ(keysWhoseFoldMatches(folded, foldedWildcard(c.pattern)), c.keys) << c.pattern;
  }
}

}  // namespace
}  // namespace yomidex
