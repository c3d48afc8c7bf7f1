/*
 * Checks the step that turns loaded entries into a sorted index: the loader fills an EntryStore,
 * buildReadingIndex moves its entries into a ReadingIndex, and the tests compare the resulting key
 * and gloss pairs or look keys up. Order is the main concern, first by key, then by the reading as
 * written, then by place in the file.
 */
#include "dictionary/reading_index_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_loader.h"
#include "testing/euc_jp.h"
#include "testing/reference_model.h"

namespace yomidex {
namespace {

using test::euc;
using test::Listing;

// Loads `file` in `parts` parts, builds the index and lists it as key and gloss pairs in index
// order.
Listing index(const std::string& file, std::size_t parts = 1) {
  EntryStore store;
  loadDictionaryInParts(TextBuffer::copyOf(file), store, parts);
  // Counted before the build, which leaves the store empty.
  std::size_t stored = store.entries.size();
  ReadingIndex index;
  buildReadingIndex(store, index);
  EXPECT_EQ(index.size(), stored);  // one index entry per store entry
  EXPECT_TRUE(store.entries.empty());
  return test::listingOf(index);
}

TEST(BuildReadingIndex, FilesEveryEntryUnderTheRomajiOfItsReading) {
  std::string file = euc("切手 【きって】 stamp\n") + euc("漢字 【かんじ】 kanji\n") +
                     euc("# note\n") + euc("語 【漢字】 kanji reading\n");
  // A comment line is kept as an entry with an empty key and gloss, so it sorts first. A reading
  // in kanji has no romaji and gives one [X] for each character; "[" is below the small letters,
  // so it comes before kan'ji.
  EXPECT_EQ(index(file), (Listing{
                             {"", ""},
                             {"[X][X]", "kanji reading"},
                             {"kan'ji", "kanji"},
                             {"kitte", "stamp"},
                         }));
}

// Under one key: the reading as written (hiragana before katakana), then the
// order of the file; also when the file was loaded in parts that each saw
// the same readings.
TEST(BuildReadingIndex, UnderOneKeyReadingThenFileOrder) {
  std::string file = euc("珈琲 【コーヒー】 first line\n") + euc("x 【こーひー】 second line\n") +
                     euc("y 【こーひー】 third line\n") + euc("z 【コーヒー】 fourth line\n") +
                     euc("w 【こーひー】 fifth line\n");
  Listing expected = {{"ko-hi-", "second line"},
                      {"ko-hi-", "third line"},
                      {"ko-hi-", "fifth line"},
                      {"ko-hi-", "first line"},
                      {"ko-hi-", "fourth line"}};
  // Five lines in up to five parts: at one extreme a single part sees every reading, at the other
  // the repeated readings are spread over several.
  for (std::size_t parts = 1; parts <= 5; ++parts) EXPECT_EQ(index(file, parts), expected) << parts;
}

TEST(BuildReadingIndex, KeysAreOrderedAsUnsignedBytesAProperPrefixFirst) {
  std::string file = euc("a 【かん】 kan'\n") + euc("b 【か】 ka\n") + euc("c 【漢】 kanji\n") +
                     euc("d 【かあ】 kaa\n") + euc("e 【アー】 a-\n");
  EXPECT_EQ(
      index(file),
      (Listing{{"[X]", "kanji"}, {"a-", "a-"}, {"ka", "ka"}, {"kaa", "kaa"}, {"kan'", "kan'"}}));
}

TEST(BuildReadingIndex, LookupFindsExactlyTheKey) {
  EntryStore store;
  loadDictionary(TextBuffer::copyOf(euc("箸 【はし】 chopsticks\n橋 【はし】 bridge\nか ka\n")),
                 store);
  ReadingIndex index;
  buildReadingIndex(store, index);
  ReadingIndex::Run run = index.find("hashi");
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(index.gloss(run.first), "chopsticks");
  EXPECT_EQ(index.gloss(run.first + 1), "bridge");
  // The index holds just hashi and ka. The misses are a prefix and an extension of each key, the
  // empty key, and one past the last key.
  for (const char* miss : {"hash", "hashii", "", "k", "kaa", "z"})
    EXPECT_TRUE(index.find(miss).empty()) << miss;
}

TEST(BuildReadingIndex, EmptyStoreGivesEmptyIndex) {
  EXPECT_TRUE(index("").empty());
  EXPECT_TRUE(ReadingIndex().find("").empty());
}

}  // namespace
}  // namespace yomidex
