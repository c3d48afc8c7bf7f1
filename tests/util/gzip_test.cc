/*
 * Tests decompression against gzip data made on the spot with zlib: whole files, files of several
 * members, and input that is cut, corrupt or larger than allowed. Failures are checked by status
 * code and message as well as by the text left behind.
 */
#include "util/gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace yomidex {
namespace {

// `text` compressed as one gzip member.
std::string gzipped(const std::string& text) {
  // Zeroed fields leave the allocators null, which makes zlib use its own.
  z_stream stream{};
  // 15 asks for the largest window, and adding 16 makes zlib write a gzip header and trailer
  // instead of its own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  // Sized for the worst case, because a single call with Z_FINISH has to fit everything to return
  // Z_STREAM_END.
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Drops the unused tail, which would otherwise count as bytes after the member.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(Gunzip, WholeFilesAndTheirMembers) {
  const std::string kText = "茶 【ちゃ】 tea\n";
  const struct {
    std::string what;
    std::string file;
    std::string text;
  } kCases[] = {
      {"one member", gzipped(kText), kText},
      {"two members", gzipped(kText) + gzipped("b\n"), kText + "b\n"},
      {"bytes after the last that begin none", gzipped(kText) + "junk", kText},
      {"an empty text", gzipped(""), ""},
  };
  for (const auto& c : kCases) {
    std::string text;
    ASSERT_TRUE(gunzip(c.file, 1 << 20, text).ok()) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST(Gunzip, CutShortCorruptOrTooLargeSaysWhere) {
  std::string file = gzipped(std::string(100000, 'x') + "end");
  // Starts out filled, so that the check for an empty text below proves the failed call cleared
  // it.
  std::string text = "old";
  Status cut = gunzip(file.substr(0, file.size() / 2), 1 << 20, text);
  EXPECT_EQ(cut.code(), Status::Code::kDamaged);
  EXPECT_EQ(cut.message(),
            "ends at byte " + std::to_string(file.size() / 2) + " before its stream does");
  EXPECT_EQ(text, "");  // nothing half read is kept

  std::string corrupt = file;
  // The gzip header written here is ten bytes long, so index 10 starts the deflate data. FF sets
  // the two type bits to 3, a block type that deflate reserves as an error.
  corrupt[10] = static_cast<char>(0xFF);  // the first block's header
  Status damaged = gunzip(corrupt, 1 << 20, text);
  EXPECT_EQ(damaged.code(), Status::Code::kDamaged);
  EXPECT_EQ(damaged.message().rfind("is damaged at byte ", 0), 0u) << damaged.message();

  // A "bomb": 100,003 bytes from a few hundred, read no further than the
  // bound.
  Status large = gunzip(file, 1000, text);
  EXPECT_EQ(large.code(), Status::Code::kTooLarge);
  EXPECT_EQ(large.message(), "holds more than 1000 bytes");
  // The bound is inclusive: 100000 bytes of "x" and the three of "end" fit exactly.
  EXPECT_TRUE(gunzip(file, 100003, text).ok());
}

TEST(IsGzip, TheMagicBytes) {
  EXPECT_TRUE(isGzip("\x1F\x8B\x08"));
  EXPECT_FALSE(isGzip("\x1F"));
  EXPECT_FALSE(isGzip("text"));
}

}  // namespace
}  // namespace yomidex
