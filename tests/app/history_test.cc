#include "app/history.h"

#include <gtest/gtest.h>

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
    folder_ =
        fs::temp_directory_path() /
        ("yomidex_history_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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
  History first(path_);
  History second(path_);
  first.keep("aaa-first");
  second.keep("bbb-second");
  first.keep("ccc-third");
  EXPECT_EQ(file(), "aaa-first\nbbb-second\nccc-third\n");
  // A later session recalls them all; its own line editor's lines are its
  // own.
  History later(path_);
  EXPECT_EQ(later.lines(), (std::vector<std::string>{"aaa-first", "bbb-second", "ccc-third"}));
  EXPECT_EQ(first.lines(), (std::vector<std::string>{"aaa-first", "ccc-third"}));
}

TEST_F(HistoryTest, KeepsTheLastLinesOnly) {
  History history(path_);
  for (std::size_t i = 0; i < kMostHistoryLines + 5; ++i) history.keep("q" + std::to_string(i));
  History later(path_);
  ASSERT_EQ(later.lines().size(), kMostHistoryLines);
  EXPECT_EQ(later.lines().front(), "q5");
  EXPECT_EQ(later.lines().back(), "q" + std::to_string(kMostHistoryLines + 4));
}

}  // namespace
}  // namespace yomidex
