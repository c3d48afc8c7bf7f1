/*
 * Checks reading a dictionary file as text, where CR LF becomes LF and a 0x1A byte ends the text.
 * applyTextMode is tested on strings in memory, readTextFile on real files that the fixture
 * writes. After a successful read the buffer has a line feed just past its text, which size() does
 * not count.
 */
#include "dictionary/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace yomidex {
namespace {

namespace fs = std::filesystem;

TEST(ApplyTextMode, DropsCarriageReturnBeforeLineFeedAndEndsAtControlZ) {
  // The literal with 0x1A before "cd" is split because a hex escape would take c and d as further
  // digits. The NUL case gives its lengths, 5 bytes in and 4 out, since a plain literal would stop
  // at the NUL.
  const struct {
    std::string bytes;
    std::string text;
  } kCases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\n", "a\rb\n"},  // a lone CR stays
      {"a\r\r\n", "a\r\n"},  // only the CR directly before LF goes
      {"a\r", "a\r"},        // CR at the very end stays
      {"\r\n\r\n", "\n\n"},
      {"ab\x1A"
       "cd\n",
       "ab"},                // 0x1A ends the text
      {"a\r\x1A\n", "a\r"},  // the CR is not before a LF of the text
      {"\x1A", ""},
      {std::string("a\0b\r\n", 5), std::string("a\0b\n", 4)},  // NUL is an ordinary byte here
      {"", ""},
  };
  for (const auto& c : kCases) {
    std::string bytes = c.bytes;
    applyTextMode(bytes);
    EXPECT_EQ(bytes, c.text);
  }
}

// Gives each test a directory of its own, named after the test, and removes it with its contents
// afterwards.
class ReadTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("yomidex_text_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the CR and 0x1A bytes as given. The temporary stream closes at the end of
    // this statement, so the file is complete before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(ReadTextFileTest, ReadsTheWholeFileAsText) {
  std::string big(3 << 20, 'x');  // several read blocks
  std::string path = write("dict", "a\r\nb\n" + big +
                                       "\x1A"
                                       "ignored");
  TextBuffer text;
  ASSERT_EQ(readTextFile(path, text), TextFileStatus::kRead);
  EXPECT_EQ(text.view(), "a\nb\n" + big);
  EXPECT_EQ(text.data()[text.size()], '\n');  // the closing line feed
}

TEST_F(ReadTextFileTest, ReadsFilesOfEverySizeAroundTheBlockSizes) {
  for (std::size_t size :
       {1u, 4095u, 4096u, (64u << 10) - 1, 64u << 10, (2u << 20) - 2, 2u << 20, (2u << 20) + 1}) {
    std::string bytes(size, 'x');
    // One line feed in the middle; for size 1 it is the whole text.
    bytes[size / 2] = '\n';
    TextBuffer text;
    ASSERT_EQ(readTextFile(write("sized", bytes), text), TextFileStatus::kRead) << size;
    EXPECT_EQ(text.view(), bytes) << size;
    EXPECT_EQ(text.data()[text.size()], '\n') << size;
  }
}

TEST_F(ReadTextFileTest, ReadsAStreamWhoseSizeIsNotKnownInAdvance) {
#ifdef __linux__
  TextBuffer text;
  // Files under /proc report a size of 0, so a reader that trusted the reported size would return
  // nothing here.
  ASSERT_EQ(readTextFile("/proc/self/status", text), TextFileStatus::kRead);
  EXPECT_NE(text.view().find("Name:"), std::string_view::npos);
#endif
}

TEST_F(ReadTextFileTest, EmptyFileIsReadAsEmptyText) {
  // The old contents must be replaced even when the file has no bytes to put in their place.
  TextBuffer text = TextBuffer::copyOf("stale");
  ASSERT_EQ(readTextFile(write("empty", ""), text), TextFileStatus::kRead);
  EXPECT_EQ(text.view(), "");
  EXPECT_EQ(text.data()[0], '\n');
}

TEST_F(ReadTextFileTest, MissingFileCannotBeOpened) {
  TextBuffer text;
  EXPECT_EQ(readTextFile((dir_ / "missing").string(), text), TextFileStatus::kCannotOpen);
  EXPECT_EQ(readTextFile("", text), TextFileStatus::kCannotOpen);
}

TEST_F(ReadTextFileTest, DirectoryIsNotReadAsText) {
  TextBuffer text;
  // Only success is ruled out, because platforms differ on whether opening a directory fails or
  // only reading from it does.
  EXPECT_NE(readTextFile(dir_.string(), text), TextFileStatus::kRead);
}

}  // namespace
}  // namespace yomidex
