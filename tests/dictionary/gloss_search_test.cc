/*
 * Checks the search of glosses by English words from its parts up: how a text splits into words,
 * whether a text holds one word whole, and which entries of a small index hold all the words asked
 * for. The words sought are in lower case, the form the splitting yields, while the glosses keep
 * their own case.
 */
#include "dictionary/gloss_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/reference_model.h"

namespace yomidex {
namespace {

TEST(WordsOf, RunsOfAsciiLettersAndDigitsInLowerCase) {
  using Words = std::vector<std::string>;
  const struct {
    const char* text;
    Words words;
  } kCases[] = {
      // clang-format off
      {"", {}},
      {"/ ,;", {}},
      {"tea ceremony", {"tea", "ceremony"}},
      {"/(n) Tea-Ceremony/(P)/", {"n", "tea", "ceremony", "p"}},
      {"B2B x86", {"b2b", "x86"}},
      {"caf\xC3\xA9 tea", {"caf", "tea"}},  // bytes beyond ASCII separate
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
}

// A match counts only where no letter or digit touches it: steam fails before it, teapot after it.
// In "teatea tea" the first two places fail and the third holds, so one failed place must not end
// the search.
TEST(HoldsWord, WholeWordsWithoutCase) {
  const struct {
    const char* text;
    const char* word;
    bool holds;
  } kCases[] = {
      // clang-format off
      {"/(n) tea ceremony/", "tea", true},
      {"/(n) Tea/", "tea", true},
      {"/(n) TEA/", "tea", true},
      {"/(n) steam/", "tea", false},
      {"/(n) teapot/", "tea", false},
      {"/(n) teatea tea/", "tea", true},  // a later place is whole
      {"tea", "tea", true},
      {"te", "tea", false},
      {"x86 cpu", "x86", true},
      {"x866", "x86", false},
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(holdsWord(c.text, c.word), c.holds) << c.text;
}

TEST(EntriesWithWords, EveryWordInAnyOrderInIndexOrder) {
  // With one entry a key and the empty key sorted first, each key's number equals its entry's
  // position: cha is 1, sadou 4.
  ReadingIndex index = test::readingIndexOf({{"", "comment"},
                                             {"cha", "tea"},
                                             {"chadou", "tea ceremony; the way of tea"},
                                             {"maccha", "powdered green tea"},
                                             {"sadou", "Ceremony (tea)"}});
  using Found = std::vector<std::pair<std::size_t, std::size_t>>;
  // An empty list of words finds nothing, not every entry.
  const struct {
    std::vector<std::string> words;
    Found found;  // (key, position)
  } kCases[] = {
      // clang-format off
      {{"tea"}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {{"tea", "ceremony"}, {{2, 2}, {4, 4}}},
      {{"ceremony", "tea"}, {{2, 2}, {4, 4}}},
      {{"green", "tea"}, {{3, 3}}},
      {{"coffee"}, {}},
      {{}, {}},
      // clang-format on
  };
  for (const auto& c : kCases) {
    Found found;
    Hits hits;
    entriesWithWords(index, GlossOrder(index), c.words, hits);
    // A hit carries its key, which findKey turns into the number the table lists.
    for (const Hit& hit : hits) found.emplace_back(index.findKey(hit.key), hit.position);
    EXPECT_EQ(found, c.found) << c.words.size();
  }
}

}  // namespace
}  // namespace yomidex
