#include "app/query_console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/invariants.h"
#include "testing/random_text.h"
#include "testing/reference_model.h"

namespace yomidex {
namespace {

std::vector<std::string> readAll(const std::string& input) {
  std::istringstream in(input);
  std::vector<std::string> lines;
  std::string query;
  while (readQueryLine(in, query)) lines.push_back(query);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(ReadQueryLine, LineEndsAndEndOfInput) {
  const struct {
    std::string input;
    Lines queries;
  } kCases[] = {
      {"", {}},
      {"kitte\n", {"kitte"}},
      {"kitte", {"kitte"}},      // last line without a line feed
      {"a\r\nb\n", {"a", "b"}},  // CR LF
      {"a\rb\n", {"a\rb"}},      // a lone CR stays
      {"a\r", {"a\r"}},          // CR at the end of input stays
      {"a\r\r\n", {"a\r"}},
      {"\n\n", {"", ""}},
      {std::string("q\0x\n", 4), {"q"}},  // the query ends at NUL
  };
  for (const auto& c : kCases) EXPECT_EQ(readAll(c.input), c.queries) << c.input;
}

TEST(ReadQueryLine, LongLinesGiveTheirFirst254Bytes) {
  std::string exact(254, 'a');
  std::string longer = std::string(254, 'b') + std::string(46, 'c');
  EXPECT_EQ(readAll(exact + "\n" + longer + "\nnext\n"),
            (Lines{exact, std::string(254, 'b'), "next"}));
  EXPECT_EQ(readAll(std::string(253, 'a') + "\r\n"), (Lines{std::string(253, 'a')}));
  EXPECT_EQ(readAll(std::string(254, 'a') + "\r\n"), (Lines{exact}));
  EXPECT_EQ(readAll(std::string(253, 'a') + "\rx\n"), (Lines{std::string(253, 'a') + "\r"}));
}

TEST(IsQuitWord, WholeWordsOnly) {
  for (const char* word : {"q", "qu", "qui", "quit"}) EXPECT_TRUE(isQuitWord(word)) << word;
  for (const char* word : {"Q", "QUIT", "quit ", " q", "quitt", "", "qq", "uit"}) {
    EXPECT_FALSE(isQuitWord(word)) << word;
  }
}

std::string console(const std::string& input) {
  ReadingIndex index = testing::readingIndexOf({{"", ""},
                                                {"hashi", "bridge"},
                                                {"hashi", "chopsticks"},
                                                {"hashi", "edge"},
                                                {"ka", "mosquito"},
                                                {"kan'", "can"}});
  std::istringstream in(input);
  std::ostringstream out;
  runQueryConsole(index, in, out);
  return out.str();
}

const std::string kPrompt_ = "Reading to search for: ";

TEST(RunQueryConsole, AnswersEachLineUntilAQuitWord) {
  const struct {
    std::string input;
    std::string output;
  } kCases[] = {
      {"q\n", kPrompt_},
      {"qu\n", kPrompt_},
      {"qui\n", kPrompt_},
      {"quit\nka\n", kPrompt_},
      {"ka\nquit\n", kPrompt_ + "ka\tmosquito\n\n" + kPrompt_},
      {"hashi\nq\n", kPrompt_ + "hashi\tbridge\nhashi\tchopsticks\nhashi\tedge\n\n" + kPrompt_},
      {"kan\nq\n", kPrompt_ + "No match.\n\n" + kPrompt_},  // no prefix matching
      {"\nq\n", kPrompt_ + "\t\n\n" + kPrompt_},
      {"Q\nquit \n", kPrompt_ + "No match.\n\n" + kPrompt_ + "No match.\n\n" + kPrompt_},
      {"", kPrompt_},                                    // end of input
      {"ka", kPrompt_ + "ka\tmosquito\n\n" + kPrompt_},  // last line without line feed
  };
  for (const auto& c : kCases) EXPECT_EQ(console(c.input), c.output) << c.input;
}

TEST(RunQueryConsole, RandomInputGetsOneAnswerPerLineAndStopsAtTheQuitWord) {
  const std::vector<std::string> kPieces = {
      "\n",
      "\r\n",
      "\r",
      "q",
      "u",
      "i",
      "t",
      "Q",
      " ",
      "ka",
      "n'",
      "hashi",
      std::string(1, '\0'),
      std::string(300, 'k'),
      std::string(253, 'a'),
  };
  EXPECT_EQ(testing::firstFailure(3, 5000, kPieces, 20, testing::checkConsole), "");
}

}  // namespace
}  // namespace yomidex
