#include "app/query_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/word_answerer.h"
#include "testing/console_invariants.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"
#include "testing/failing_streams.h"
#include "testing/random_text.h"
#include "util/descriptor_input.h"

namespace yomidex {
namespace {

std::vector<std::string> readAll(const std::string& input) {
  std::istringstream in(input);
  std::vector<std::string> lines;
  std::string query;
  while (readQueryLine(in, query) == ReadStatus::kQuery) lines.push_back(query);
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

// A comment, three entries under hashi (in the file's order), ka and kan'.
Dictionary& consoleDictionary() {
  static test::DictionaryFolder folder(
      test::euc("# a comment\n橋 【はし】 bridge\n箸 【はし】 chopsticks\n端 【はし】 edge\n"
                "蚊 【か】 mosquito\n缶 【かん】 can\n"));
  static std::unique_ptr<Dictionary> dictionary = folder.open();
  return *dictionary;
}

ConsoleEnd runConsole(std::istream& in, std::ostream& out) {
  AnswerWriter writer;
  WordAnswerer answerer({{&consoleDictionary(), ""}}, writer, out);
  return runQueryConsole(streamLineReader(in, out), Charset::kEucJp, answerer);
}

std::string console(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_TRUE(endedWell(runConsole(in, out))) << input;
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

// Reading text, a line is the query whole up to the length given, and cut
// there, once said; a line of that length is not cut.
TEST(RunQueryConsole, ATextIsReadWholeUpToItsLengthAndCutThere) {
  AnswerWriter writer;
  std::ostringstream out;
  WordAnswerer answerer({{&consoleDictionary(), ""}}, writer, out);
  std::size_t cuts = 0;
  QueryLength length{300, 300, [&cuts] { ++cuts; }};
  const std::string kLong(300, 'k');
  std::istringstream in(kLong + "\n" + kLong + "a\nka\nq\n");
  EXPECT_EQ(runQueryConsole(streamLineReader(in, out), Charset::kEucJp, answerer, length),
            ConsoleEnd::kQuitWord);
  EXPECT_EQ(cuts, 1u);
  EXPECT_EQ(out.str(), kPrompt_ + "No match.\n\n" + kPrompt_ + "No match.\n\n" + kPrompt_ +
                           "ka\tmosquito\n\n" + kPrompt_);
  EXPECT_EQ(queryOfTypedLine(kLong + "a", Charset::kEucJp, 300), kLong);
}

// Where lines are read whole for text but queries are cut as the console
// cuts them, the answerer has both: the query, and the line whole.
TEST(RunQueryConsole, ALineIsGivenWholeBesideItsQueryWhereTextIsRead) {
  struct Recorder : Answerer {
    std::vector<std::pair<std::string, std::string>> asked;
    Status answer(std::string_view typed, bool& found) override {
      return answerLine(typed, typed, found);
    }
    Status answerLine(std::string_view typed, std::string_view line, bool& found) override {
      asked.emplace_back(typed, line);
      found = true;
      return Status();
    }
  } recorder;
  std::ostringstream out;
  const std::string kLong(300, 'k');
  std::istringstream in(kLong + "\nka\nquit\n");
  EXPECT_EQ(runQueryConsole(streamLineReader(in, out), Charset::kEucJp, recorder,
                            QueryLength{254, 1000, nullptr}),
            ConsoleEnd::kQuitWord);
  EXPECT_EQ(recorder.asked, (std::vector<std::pair<std::string, std::string>>{
                                {kLong.substr(0, 254), kLong}, {"ka", "ka"}}));
}

TEST(ReadQueryLine, AFailedReadIsNotTheEndOfInput) {
  const struct {
    std::string before;  // what is read before the read fails
    Lines queries;
  } kCases[] = {
      // clang-format off
      {"", {}},
      {"ka\n", {"ka"}},
      {"ka\nhas", {"ka"}},  // a line cut by the failure is not a query
      // clang-format on
  };
  for (const auto& c : kCases) {
    test::FailingInput failing(c.before);
    std::istream in(&failing);
    Lines queries;
    std::string query;
    ReadStatus status;
    while ((status = readQueryLine(in, query)) == ReadStatus::kQuery) queries.push_back(query);
    EXPECT_EQ(status, ReadStatus::kInputFailed) << c.before;
    EXPECT_EQ(queries, c.queries) << c.before;
  }
}

TEST(RunQueryConsole, EndsAsAFailureWhenItsInputOrOutputFails) {
  {
    test::FailingInput failing("ka\n");
    std::istream in(&failing);
    std::ostringstream out;
    EXPECT_EQ(runConsole(in, out), ConsoleEnd::kInputFailed);
    EXPECT_EQ(out.str(), kPrompt_ + "ka\tmosquito\n\n" + kPrompt_);
  }
  // Output that fails at the first prompt, within the first answer, and at
  // the second prompt: the console stops there and reads no further line.
  const std::size_t kRooms[] = {0, kPrompt_.size() + 3, kPrompt_.size() + 14};
  for (std::size_t room : kRooms) {
    std::istringstream in("ka\nhashi\nq\n");
    test::FailingOutput failing(room);
    std::ostream out(&failing);
    EXPECT_EQ(runConsole(in, out), ConsoleEnd::kOutputFailed) << room;
    std::string rest(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(rest, room == 0 ? "ka\nhashi\nq\n" : "hashi\nq\n") << room;
  }
}

// Keeps what is written, and how much had been written at each flush.
class FlushRecorder : public std::streambuf {
 public:
  const std::string& written() const { return written_; }
  const std::vector<std::size_t>& flushes() const { return flushes_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) written_.push_back(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  int sync() override {
    flushes_.push_back(written_.size());
    return 0;
  }

 private:
  std::string written_;
  std::vector<std::size_t> flushes_;
};

// Input through a pipe, read in blocks: the prompt is flushed only where the
// next line has not been read yet, so that the console would wait for it.
TEST(RunQueryConsole, FlushesOnlyWhereTheNextReadWouldWait) {
  const std::string kKa = "ka\tmosquito\n\n";
  const struct {
    std::string input;
    std::vector<std::size_t> flushes;
  } kCases[] = {
      {"ka\nka\nq\n", {kPrompt_.size()}},  // all read with the first line
      // The last line without its line feed: the read after it would wait.
      {"ka\nka",
       {kPrompt_.size(), 2 * kPrompt_.size() + kKa.size(), 3 * kPrompt_.size() + 2 * kKa.size()}},
  };
  for (const auto& c : kCases) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
    close(ends[1]);
    DescriptorInput input(ends[0]);
    std::istream in(&input);
    FlushRecorder recorder;
    std::ostream out(&recorder);
    EXPECT_TRUE(endedWell(runConsole(in, out))) << c.input;
    close(ends[0]);
    EXPECT_EQ(recorder.flushes(), c.flushes) << c.input;
  }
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
      "ta",
      std::string(1, '\0'),
      std::string(300, 'k'),
      std::string(253, 'a'),
  };
  EXPECT_EQ(test::firstFailure(3, 5000, kPieces, 20, test::checkConsole), "");
}

}  // namespace
}  // namespace yomidex
