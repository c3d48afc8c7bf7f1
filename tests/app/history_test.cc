#include "app/history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace yomidex {
namespace {

namespace fs = std::filesystem;

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test's own: tests run at once (ctest -j) each in a process of
    // their own, which the seed of the test run, made from the clock, did
    // not tell apart.
    folder_ = fs::temp_directory_path() / ("yomidex_history_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    fs::permissions(folder_, fs::perms::owner_all);
    path_ = (folder_ / "history").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string file() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string path_;
};

// Two sessions at the same time keep each other's queries: each is written
// after the lines the file holds then.
TEST_F(HistoryTest, SessionsAtOnceKeepEachOthersQueries) {
  // Both begin before anything is written, so neither can know the other's queries from its start.
  History first(path_, Charset::kUtf8);
  History second(path_, Charset::kUtf8);
  first.keep("aaa-first");
  second.keep("bbb-second");
  first.keep("ccc-third");
  EXPECT_EQ(file(), "aaa-first\nbbb-second\nccc-third\n");
  // A later session recalls them all; its own line editor's lines are its
  // own.
  History later(path_, Charset::kUtf8);
  EXPECT_EQ(later.lines(), (std::vector<std::string>{"aaa-first", "bbb-second", "ccc-third"}));
  EXPECT_EQ(first.lines(), (std::vector<std::string>{"aaa-first", "ccc-third"}));
}

TEST_F(HistoryTest, KeepsTheLastLinesOnly) {
  History history(path_, Charset::kUtf8);
  // Five more than are kept: q0 to q4 are dropped, which leaves q5 in front.
  for (std::size_t i = 0; i < kMostHistoryLines + 5; ++i) history.keep("q" + std::to_string(i));
  History later(path_, Charset::kUtf8);
  ASSERT_EQ(later.lines().size(), kMostHistoryLines);
  EXPECT_EQ(later.lines().front(), "q5");
  EXPECT_EQ(later.lines().back(), "q" + std::to_string(kMostHistoryLines + 4));
}

TEST_F(HistoryTest, PassesOverLinesNotOfTheConsolesCharset) {
  // The second line is not UTF-8; the last is not EUC-JP, where E4 BB would pair and 8A be left
  // over. The empty line is passed over under both charsets.
  std::ofstream(path_, std::ios::binary) << "kyou\n\xBA\xA3\xC6\xFC\n\n\xE4\xBB\x8A\n";
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(History(path_, Charset::kUtf8).lines(),
            (std::vector<std::string>{"kyou", "\xE4\xBB\x8A"}));
  EXPECT_EQ(History(path_, Charset::kEucJp).lines(),
            (std::vector<std::string>{"kyou", "\xBA\xA3\xC6\xFC"}));
}

// A file larger than any history is kept aside whole, said once, and a new
// history begins in its place.
TEST_F(HistoryTest, SetsAsideAFileLargerThanAHistory) {
  std::string large;
  // Lines of 7 to 11 bytes, 1088890 bytes in all.
  for (int i = 0; i < 100000; ++i) large += "query" + std::to_string(i) + "\n";
  std::ofstream(path_, std::ios::binary) << large;
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  History history(path_, Charset::kUtf8);
  EXPECT_TRUE(history.lines().empty());
  ASSERT_TRUE(history.note());
  EXPECT_NE(history.note()->find(path_ + ".old"), std::string::npos);
  history.keep("kyou");
  EXPECT_EQ(file(), "kyou\n");
  std::ifstream aside(path_ + ".old", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), large);
  // The file now holds only `kyou`, so the next session has nothing to report.
  EXPECT_FALSE(History(path_, Charset::kUtf8).note());
}

}  // namespace
}  // namespace yomidex
