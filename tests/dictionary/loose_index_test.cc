/*
 * Checks lookup by a folded spelling, where long vowels, letter case and n or m before b make no
 * difference. A LooseIndex is built from a ReadingIndex and is handed that same index again at
 * each query; the answer is a list of key numbers in index order.
 */
#include "dictionary/loose_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/reference_model.h"

namespace yomidex {
namespace {

using Keys = std::vector<std::size_t>;

TEST(LooseIndex, FindsEveryKeyThatFoldsAlikeInIndexOrder) {
  // Numbers count distinct keys, not entries: both ko-hi- entries share key 1, so kohi is key 2
  // and toukyou, the eighth entry, is key 6.
  ReadingIndex index = test::readingIndexOf({{"", "comment"},
                                             {"ko-hi-", "coffee"},
                                             {"ko-hi-", "coffee 2"},
                                             {"kohi", "kohi"},
                                             {"kou", "kou"},
                                             {"shin'bun'", "newspaper"},
                                             {"tokyou", "race"},
                                             {"toukyou", "Tokyo"}});
  LooseIndex loose(index);
  const struct {
    std::string query;
    Keys keys;
  } kCases[] = {
      // clang-format off
      {"koohii", {1, 2}},  // ko-hi- and kohi
      {"KOHI", {1, 2}},
      {"ko", {3}},
      {"tokyo", {5, 6}},
      {"shimbun", {4}},
      {"", {0}},
      {"-", {0}},  // folds to the empty text
      {"kyoto", {}},
      {"k", {}},
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(loose.keysMatching(index, c.query), c.keys) << c.query;
}

TEST(LooseIndex, ManyKeysOfOneFoldAndAnEmptyIndex) {
  test::Listing listing;
  // Key k is "a" followed by k dashes. Each is a proper prefix of the next, so the keys are
  // already in index order and the expected answer is simply 0 to 1999.
  std::string key = "a";
  for (int i = 0; i < 2000; ++i) {
    listing.emplace_back(key, "gloss");
    key += "-";  // every key folds to "a"
  }
  ReadingIndex index = test::readingIndexOf(listing);
  Keys all(2000);
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
  EXPECT_EQ(LooseIndex(index).keysMatching(index, "aa"), all);

  ReadingIndex empty;
  EXPECT_EQ(LooseIndex(empty).keysMatching(empty, "a"), Keys{});
  EXPECT_EQ(LooseIndex().keysMatching(empty, ""), Keys{});
}

}  // namespace
}  // namespace yomidex
