/*
 * Checks how the headword and reading are taken from an EUC-JP dictionary line, and how entries
 * are then found by that headword. The full parser, wordsOfLine, is pinned by a table of lines;
 * the shorter wordOfLine is then held to the parser's word on random lines, so the table vouches
 * for both. The last test builds a whole index and looks up words as they are written.
 */
#include "dictionary/line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_loader.h"
#include "dictionary/headword_index.h"
#include "dictionary/reading_index_builder.h"
#include "testing/describe.h"
#include "testing/euc_jp.h"
#include "testing/index_of_text.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::euc;

TEST(WordsOfLine, HeadwordReadingOrWordAlone) {
  const struct {
    const char* line;  // UTF-8, turned into EUC-JP
    const char* word;
    const char* reading;
    bool hasReading;
  } kCases[] = {
      // clang-format off
      {"今日 【きょう】 today", "今日", "きょう", true},
      {"今日\t【きょう】", "今日", "きょう", true},
      {"ありがとう thank you", "ありがとう", "", false},
      {"ありがとう", "ありがとう", "", false},
      {"今「日」 【き「ょ」う】 x", "今日", "きょう", true},   // quote brackets removed
      {"今日　【きょう】 x", "今日", "きょう", true},          // a full-width space separates
      {"# a comment", "", "", false},
      {"", "", "", false},
      // clang-format on
  };
  for (const auto& c : kCases) {
    std::string line = euc(c.line);
    std::deque<std::string> store;
    LineWords words = wordsOfLine(line, store);
    EXPECT_EQ(words.word, euc(c.word)) << c.line;
    EXPECT_EQ(words.reading, euc(c.reading)) << c.line;
    EXPECT_EQ(words.hasReading, c.hasReading) << c.line;
  }
}

// The word taken where it stands must be the word the parser gives.
std::string checkWordOfLine(const std::string& line) {
  // Each function gets its own storage, so neither result can depend on what the other left
  // behind.
  std::string buffer;
  std::deque<std::string> store;
  if (wordOfLine(line, buffer) != wordsOfLine(line, store).word) {
    return test::describe("the word differs from the parser's for", line);
  }
  return {};
}

TEST(WordOfLine, AgreesWithTheParserOnRandomLines) {
  // Single bytes such as 0xA4 stand among the two-byte characters so that brackets and blanks also
  // turn up out of step with the character pairs. The NUL is built by length, because a "\0"
  // literal would convert to an empty string.
  const std::vector<std::string> kPieces = {
      "a",       "x",       " ",       "\t",      "\r",
      "\v",      euc("「"), euc("」"), euc("【"), euc("】"),
      euc("か"), euc("漢"), euc("　"), "#",       "\xA4",
      "\x80",    "\xFF",    "\xA1",    "\x8E",    std::string(1, '\0'),
  };
  EXPECT_EQ(test::firstFailure(2024, 50000, kPieces, 12, checkWordOfLine), "");
}

TEST(HeadwordIndex, FindsEntriesByTheirWordAsWritten) {
  ReadingIndex index = test::indexOfText(
      euc("# c\n今日 【きょう】 today\n今日 【こんにち】 these days\n"
          "きょう capital\n今「日」 【きょう】 quoted\nきょう 【きょう】 bracketed\n"));
  HeadwordIndex headwords(index, GlossOrder(index));
  // Only a whole headword matches: 今 merely begins 今日, and "today" occurs only in glosses, so both
  // find nothing. The quoted entry is found under 今日 because its quote brackets are dropped from
  // the word.
  const struct {
    const char* word;
    std::vector<std::string> glosses;  // in index order
  } kCases[] = {
      // clang-format off
      {"今日", {"these days", "today", "quoted"}},  // kon'nichi, then kyou
      {"きょう", {"capital", "bracketed"}},
      {"今", {}},
      {"today", {}},
      // clang-format on
  };
  for (const auto& c : kCases) {
    Hits hits;
    headwords.entriesWritten(index, euc(c.word), hits);
    std::vector<std::string> glosses;
    for (const Hit& hit : hits) glosses.emplace_back(index.gloss(hit.position));
    EXPECT_EQ(glosses, c.glosses) << c.word;
  }
}

}  // namespace
}  // namespace yomidex
