/*
 * Checks how raw bytes become text, first on a string in memory, then through the readers that
 * fill a TextBuffer from a path. The file tests share a fixture that gives each a temporary
 * folder, writes exact bytes there and lets them compare status, text and the line feed kept just
 * past the text. Streams, devices and FIFOs are tried on Linux only.
 */
#include "util/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace yomidex {
namespace {

namespace fs = std::filesystem;

TEST(ApplyTextMode, DropsCarriageReturnBeforeLineFeedAndEndsAtControlZ) {
  // A hex escape takes every hex digit after it, so the 0x1A before cd needs a literal of its own.
  // The NUL case passes explicit lengths, because a string built from a bare literal would stop at
  // the NUL.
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
    // Binary mode keeps CR LF and 0x1A on disk as given. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before a caller reads the path.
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
  ASSERT_EQ(readTextFile(path, text).code(), Status::Code::kOk);
  EXPECT_EQ(text.view(), "a\nb\n" + big);
  EXPECT_EQ(text.data()[text.size()], '\n');  // the closing line feed
}

TEST_F(ReadTextFileTest, ReadsFilesOfEverySizeAroundTheBlockSizes) {
  // The sizes lie at or next to 4 KiB, 64 KiB and 2 MiB. With size 1 the only byte is itself a
  // line feed, and the closing one must still follow it.
  for (std::size_t size :
       {1u, 4095u, 4096u, (64u << 10) - 1, 64u << 10, (2u << 20) - 2, 2u << 20, (2u << 20) + 1}) {
    std::string bytes(size, 'x');
    bytes[size / 2] = '\n';
    TextBuffer text;
    ASSERT_EQ(readTextFile(write("sized", bytes), text).code(), Status::Code::kOk) << size;
    EXPECT_EQ(text.view(), bytes) << size;
    EXPECT_EQ(text.data()[text.size()], '\n') << size;
  }
}

TEST_F(ReadTextFileTest, ReadsAStreamWhoseSizeIsNotKnownInAdvance) {
#ifdef __linux__
  TextBuffer text;
  // Files under /proc report a size of 0 yet have content, so a reader that relied on the reported
  // size would return nothing here.
  ASSERT_EQ(readTextFile("/proc/self/status", text).code(), Status::Code::kOk);
  EXPECT_NE(text.view().find("Name:"), std::string_view::npos);
#endif
}

TEST_F(ReadTextFileTest, StopsAsSoonAsTheTextPassesTheLimit) {
  // The limit of 100 counts bytes of text, not of the file. Sixty CRs and sixty LFs lose just the
  // one CR that touches an LF, leaving 119, too many. Fifty x, fifty CRs and an LF are 101 bytes
  // but 50 + 49 + 1 = 100 of text, which fits.
  const struct {
    std::string bytes;
    Status::Code status;
  } kCases[] = {
      {std::string(100, 'x'), Status::Code::kOk},
      {std::string(101, 'x'), Status::Code::kTooLarge},
      {std::string(1000, 'x'), Status::Code::kTooLarge},
      {std::string(100, 'x') + "\x1A" + std::string(1000, 'y'), Status::Code::kOk},
      {std::string(60, '\r') + std::string(60, '\n'), Status::Code::kTooLarge},
      {std::string(50, 'x') + std::string(50, '\r') + "\n", Status::Code::kOk},
  };
  std::string crlfLines;  // 120 bytes whose text is 90
  for (int i = 0; i < 30; ++i) crlfLines += "ab\r\n";
  for (const auto& c : kCases) {
    // Old content shows that a failed read leaves the buffer empty rather than untouched.
    TextBuffer text = TextBuffer::copyOf("stale");
    EXPECT_EQ(readTextFile(write("limited", c.bytes), text, 100).code(), c.status)
        << c.bytes.size();
    if (c.status != Status::Code::kOk) {
      EXPECT_EQ(text.size(), 0u);
    }
  }
  TextBuffer text;
  ASSERT_EQ(readTextFile(write("crlf", crlfLines), text, 100).code(), Status::Code::kOk);
  std::string expected = crlfLines;
  applyTextMode(expected);
  EXPECT_EQ(text.view(), expected);
}

#ifdef __linux__
TEST_F(ReadTextFileTest, ADeviceThatNeverEndsIsReadUpToTheLimit) {
  TextBuffer text;
  // Zero bytes are ordinary text and hold no 0x1A, so the 5 MiB limit is all that can end this
  // read.
  EXPECT_EQ(readTextFile("/dev/zero", text, std::size_t{5} << 20).code(), Status::Code::kTooLarge);
  EXPECT_EQ(text.size(), 0u);
}

TEST_F(ReadTextFileTest, APipeIsTranslatedAcrossItsReads) {
  // The first read of a stream of unknown size fills 64 KiB less one byte:
  // a CR LF is split there, and the text passes several block sizes.
  std::string bytes(200000, 'x');
  const std::size_t kSplit = (64u << 10) - 2;
  bytes[kSplit] = '\r';
  bytes[kSplit + 1] = '\n';
  bytes[150000] = '\r';
  std::string expected = bytes;
  expected.erase(kSplit, 1);
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to write blocks until a reader opens it, so the writer needs its own thread.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
  TextBuffer text;
  // An ASSERT here could return before the join, and destroying a joinable thread terminates the
  // program.
  EXPECT_EQ(readTextFile(fifo, text).code(), Status::Code::kOk);
  writer.join();
  EXPECT_EQ(text.view(), expected);
}
// The small files beside a dictionary are regular files only: a FIFO with
// no writer, a device or a folder in their place is refused at once, never
// waited for or read.
TEST_F(ReadTextFileTest, ASmallFileMustBeARegularFile) {
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir_.string()}) {
    TextBuffer text;
    Status status = readRegularTextFile(path, text, 1000);
    EXPECT_EQ(status.code(), Status::Code::kUnusable) << path;
    EXPECT_EQ(status.message(), "is not a regular file") << path;
  }
  TextBuffer text;
  EXPECT_EQ(readRegularTextFile(write("settings", "a\r\nb\n"), text, 1000).code(),
            Status::Code::kOk);
  EXPECT_EQ(text.view(), "a\nb\n");
  EXPECT_EQ(readRegularTextFile((dir_ / "missing").string(), text, 1000).code(),
            Status::Code::kCannotOpen);
}
#endif

// Where asked, a text past the limit is its first bytes, not a failure.
TEST_F(ReadTextFileTest, ASmallFileMayBeCutAtTheLimit) {
  std::string path = write("configuration", "dict.txt " + std::string(100000, 'x'));
  TextBuffer text;
  EXPECT_EQ(readRegularTextFile(path, text, 1000).code(), Status::Code::kTooLarge);
  ASSERT_TRUE(readRegularTextFile(path, text, 1000, true).ok());
  // The name and its space take 9 bytes, which leaves 991 of the 1000 for x.
  EXPECT_EQ(text.view(), "dict.txt " + std::string(991, 'x'));
  EXPECT_EQ(text.data()[text.size()], '\n');
}

TEST_F(ReadTextFileTest, EmptyFileIsReadAsEmptyText) {
  TextBuffer text = TextBuffer::copyOf("stale");
  ASSERT_EQ(readTextFile(write("empty", ""), text).code(), Status::Code::kOk);
  EXPECT_EQ(text.view(), "");
  EXPECT_EQ(text.data()[0], '\n');
}

TEST_F(ReadTextFileTest, MissingFileCannotBeOpened) {
  TextBuffer text;
  EXPECT_EQ(readTextFile((dir_ / "missing").string(), text).code(), Status::Code::kCannotOpen);
  EXPECT_EQ(readTextFile("", text).code(), Status::Code::kCannotOpen);
}

TEST_F(ReadTextFileTest, DirectoryIsNotReadAsText) {
  TextBuffer text;
  // The exact code is left open: some systems refuse to open a folder, others open it and fail at
  // the first read.
  EXPECT_NE(readTextFile(dir_.string(), text).code(), Status::Code::kOk);
}

}  // namespace
}  // namespace yomidex
