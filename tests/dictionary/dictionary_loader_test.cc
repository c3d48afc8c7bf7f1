/*
 * Checks how the bytes of a dictionary file become the entries of an EntryStore. The fixed cases
 * go through load(), which applies text mode, loads the result in a given number of parts and
 * returns pairs sorted by reading, so each expectation is a plain list. Splitting must not change
 * the outcome, so some cases repeat one file with several part counts. The last test runs random
 * files through shared checkers instead.
 */
#include "dictionary/dictionary_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "testing/dictionary_invariants.h"
#include "testing/euc_jp.h"
#include "testing/random_text.h"
#include "util/text_file.h"

namespace yomidex {
namespace {

using test::euc;

using Filed = std::vector<std::pair<std::string, std::string>>;

// The store as (reading, gloss) pairs, in its order: by reading, then file.
Filed load(std::string bytes, std::size_t parts = 1) {
  applyTextMode(bytes);
  EntryStore store;
  loadDictionaryInParts(TextBuffer::copyOf(bytes), store, parts);
  Filed filed;
  for (const DictionaryEntry& entry : store.entries) {
    // Copied into strings, because the store ends with this call.
    filed.emplace_back(store.readingView(entry.reading), store.bytes.lineFrom(entry.gloss));
  }
  // Must be stable: entries with equal readings keep the store's order, which the file-order test
  // relies on.
  std::stable_sort(filed.begin(), filed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return filed;
}

TEST(LoadDictionary, EmptyAndBlankFilesYieldNothing) {
  EXPECT_EQ(load(""), Filed{});
  EXPECT_EQ(load("\n\n  \n\t\n\xA1\xA1\n"), Filed{});
}

TEST(LoadDictionary, CommentsAreFiledUnderTheEmptyReading) {
  EXPECT_EQ(load("# one\n\n# two\n"), (Filed{{"", ""}, {"", ""}}));
}

TEST(LoadDictionary, EqualReadingsKeepFileOrderAndKeysAreOrderedAsBytes) {
  // か is a byte prefix of かん, so it sorts first; the three はし lines, split up by other readings,
  // must stay in file order. Six parts are more than the five lines.
  std::string file = euc("箸 【はし】 chopsticks\n") + euc("橋 【はし】 bridge\n") +
                     euc("か ka\n") + euc("かん kan\n") + euc("端 【はし】 edge\n");
  Filed expected = {{euc("か"), "ka"},
                    {euc("かん"), "kan"},
                    {euc("はし"), "chopsticks"},
                    {euc("はし"), "bridge"},
                    {euc("はし"), "edge"}};
  for (std::size_t parts = 1; parts <= 6; ++parts) EXPECT_EQ(load(file, parts), expected) << parts;
}

TEST(LoadDictionary, LastLineWithoutLineFeedIsALine) {
  // The second literal is split after \x1A because the c that follows is a hex digit and would
  // join the escape.
  EXPECT_EQ(load("a x\nb y"), (Filed{{"a", "x"}, {"b", "y"}}));
  // A 0x1A ends the text; the part of its line before it is the last line.
  EXPECT_EQ(load("a x\nb y\x1A"
                 "c z\n"),
            (Filed{{"a", "x"}, {"b", "y"}}));
}

TEST(LoadDictionary, CarriageReturnLineEndsReadLikeLineFeeds) {
  // parseDictionaryLine keeps a trailing CR in the gloss, so the CR of a line end has to be gone
  // before parsing.
  EXPECT_EQ(load("a x\r\nb y \r\n"), load("a x\nb y \n"));
  EXPECT_EQ(load("a x\r\n"), (Filed{{"a", "x"}}));
}

TEST(LoadDictionary, LinesOfAnyLengthAreReadWhole) {
  std::string exact(kLineBufferSize - 3, 'g');  // "a " and these: the format's longest line
  std::string longer(5000, 'h');
  EXPECT_EQ(load("a " + exact + "\nb " + longer + "\nc z\n"),
            (Filed{{"a", exact}, {"b", longer}, {"c", "z"}}));
}

TEST(LoadDictionary, NulEndsALineButNotTheFile) {
  // The explicit length, 13, carries the literal past its NUL; without it the string would end at
  // "a x".
  EXPECT_EQ(load(std::string("a x\0junk\nb y\n", 13)), (Filed{{"a", "x"}, {"b", "y"}}));
  EXPECT_EQ(load(std::string("\0a\n", 3)), Filed{});  // nothing before the NUL: blank
}

// Glosses that are not a run of their line as it stands are copied: each
// still reads back exactly, in one part and in several.
TEST(LoadDictionary, GlossesThatAreNotARunOfTheLineReadBackExactly) {
  std::string file = euc("語 【ご】 a「b」c\n") + std::string("x y\0z\n", 6) + "w v\xA4\n" +
                     euc("「引」 【いん】 「q」\n") + euc("言「葉 【こと「ば】 g\n");
  // ASCII readings come first, as their bytes are below those of EUC-JP kana.
  Filed expected = {
      {"w", "v"}, {"x", "y"}, {euc("いん"), "q"}, {euc("ことば"), "g"}, {euc("ご"), "abc"}};
  for (std::size_t parts = 1; parts <= 4; ++parts) EXPECT_EQ(load(file, parts), expected) << parts;
}

TEST(LoadDictionary, RandomFilesMatchTheReferenceModel) {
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
  // All three runs take the same arguments but for the check; an empty result means no failure.
  EXPECT_EQ(test::firstFailure(7, 3000, kPieces, 24, test::checkLoadedFile), "");
  EXPECT_EQ(test::firstFailure(7, 3000, kPieces, 24, test::checkSearchesOfFile), "");
  EXPECT_EQ(test::firstFailure(7, 3000, kPieces, 24, test::checkIndexFileOfFile), "");
}

}  // namespace
}  // namespace yomidex
