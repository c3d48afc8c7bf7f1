#include "dictionary/dictionary_loader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/text_file.h"
#include "testing/euc_jp.h"
#include "testing/invariants.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using testing::euc;

// The store as (key, sourceLine) pairs, in its order.
std::vector<std::pair<std::string, std::string>> load(std::string bytes) {
  applyTextMode(bytes);
  EntryStore store;
  loadDictionary(bytes, store);
  std::vector<std::pair<std::string, std::string>> filed;
  for (const auto& [key, entry] : store) filed.emplace_back(key, entry.sourceLine);
  return filed;
}

using Filed = std::vector<std::pair<std::string, std::string>>;

TEST(LoadDictionary, EmptyAndBlankFilesYieldNothing) {
  EXPECT_EQ(load(""), Filed{});
  EXPECT_EQ(load("\n\n  \n\t\n\xA1\xA1\n"), Filed{});
}

TEST(LoadDictionary, CommentsAreFiledUnderTheEmptyReading) {
  EXPECT_EQ(load("# one\n\n# two\n"), (Filed{{"", "# one"}, {"", "# two"}}));
}

TEST(LoadDictionary, EqualReadingsKeepFileOrderAndKeysAreOrderedAsBytes) {
  std::string file = euc("箸 【はし】 chopsticks\n") + euc("橋 【はし】 bridge\n") +
                     euc("か ka\n") + euc("かん kan\n") + euc("端 【はし】 edge\n");
  EXPECT_EQ(load(file), (Filed{{euc("か"), euc("か ka")},
                               {euc("かん"), euc("かん kan")},
                               {euc("はし"), euc("箸 【はし】 chopsticks")},
                               {euc("はし"), euc("橋 【はし】 bridge")},
                               {euc("はし"), euc("端 【はし】 edge")}}));
}

TEST(LoadDictionary, LastLineWithoutLineFeedIsALine) {
  EXPECT_EQ(load("a x\nb y"), (Filed{{"a", "a x"}, {"b", "b y"}}));
  // A 0x1A ends the text; the part of its line before it is the last line.
  EXPECT_EQ(load("a x\nb y\x1A"
                 "c z\n"),
            (Filed{{"a", "a x"}, {"b", "b y"}}));
}

TEST(LoadDictionary, CarriageReturnLineEndsReadLikeLineFeeds) {
  EXPECT_EQ(load("a x\r\nb y \r\n"), load("a x\nb y \n"));
  EXPECT_EQ(load("a x\r\n"), (Filed{{"a", "a x"}}));
}

TEST(LoadDictionary, LinesOfAnyLengthAreReadWhole) {
  std::string exact = "a " + std::string(1021, 'g');  // 1023 bytes
  std::string longer = "b " + std::string(5000, 'g');
  Filed filed = load(exact + "\n" + longer + "\nc z\n");
  ASSERT_EQ(filed.size(), 3u);
  EXPECT_EQ(filed[0].second, exact);
  EXPECT_EQ(filed[1].second, longer);
  EXPECT_EQ(filed[2].second, "c z");
}

TEST(LoadDictionary, NulEndsALineButNotTheFile) {
  EXPECT_EQ(load(std::string("a x\0junk\nb y\n", 13)), (Filed{{"a", "a x"}, {"b", "b y"}}));
  EXPECT_EQ(load(std::string("\0a\n", 3)), Filed{});  // nothing before the NUL: blank
}

TEST(LoadDictionary, RandomFilesYieldOneEntryPerNonBlankLine) {
  const std::vector<std::string> kPieces = {
      "\n",
      "\r\n",
      "\r",
      " ",
      "\t",
      "\x1A",
      std::string(1, '\0'),
      "#",
      "a",
      "\xA1\xA1",
      euc("【"),
      euc("】"),
      euc("「"),
      euc("かな"),
      "\xA4",
      "gloss text ",
      std::string(1100, 'x'),
  };
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string file = testing::randomText(random, kPieces, 24);
    ASSERT_EQ(testing::checkLoadedFile(file), "");
  }
}

}  // namespace
}  // namespace yomidex
