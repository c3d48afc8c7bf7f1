/*
 * Runs small EUC-JP dictionary texts through the loader and the index builder, then compares the
 * rows in the order the index yields them. A helper flattens each entry to key, reading and gloss,
 * so one comparison can check content and order together.
 */
#include "dictionary/index_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_loader.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using testing::euc;

struct Indexed {
  std::string key;
  std::string reading;
  std::string gloss;
  bool operator==(const Indexed& o) const {
    return key == o.key && reading == o.reading && gloss == o.gloss;
  }
};

std::vector<Indexed> index(const std::string& file) {
  EntryStore store;
  loadDictionary(file, store);
  std::size_t stored = store.size();
  ReadingIndex index;
  buildReadingIndex(store, index);
  EXPECT_EQ(index.size(), stored);  // one index entry per store entry
  // The rows own their strings, because the store and index they are filled from end with this
  // function.
  std::vector<Indexed> result;
  for (const auto& [key, entry] : index) result.push_back({key, entry.reading, entry.gloss});
  return result;
}

TEST(BuildReadingIndex, FilesEveryEntryUnderItsRomajiWithAKatakanaReading) {
  std::string file = euc("切手 【きって】 stamp\n") + euc("漢字 【かんじ】 kanji\n") +
                     euc("# note\n") + euc("語 【漢字】 kanji reading\n");
  // The empty key of the # line sorts first, then '[' before 'k'. A reading written in two kanji
  // gives one [X] for each.
  EXPECT_EQ(index(file), (std::vector<Indexed>{
                             {"", "", ""},
                             {"[X][X]", euc("漢字"), "kanji reading"},
                             {"kan'ji", euc("カンジ"), "kanji"},
                             {"kitte", euc("キッテ"), "stamp"},
                         }));
}

TEST(BuildReadingIndex, HiraganaReadingComesBeforeTheSameInKatakana) {
  // All three end up with the same key and reading; the katakana line moves last although it is
  // first in the file, and the hiragana lines keep their file order.
  std::string file = euc("珈琲 【コーヒー】 first line\n") + euc("x 【こーひー】 second line\n") +
                     euc("y 【こーひー】 third line\n");
  std::vector<Indexed> indexed = index(file);
  ASSERT_EQ(indexed.size(), 3u);
  EXPECT_EQ(indexed[0].gloss, "second line");
  EXPECT_EQ(indexed[1].gloss, "third line");
  EXPECT_EQ(indexed[2].gloss, "first line");
  for (const Indexed& entry : indexed) {
    EXPECT_EQ(entry.key, "ko-hi-");
    EXPECT_EQ(entry.reading, euc("コーヒー"));
  }
}

TEST(BuildReadingIndex, EmptyStoreGivesEmptyIndex) { EXPECT_TRUE(index("").empty()); }

}  // namespace
}  // namespace yomidex
