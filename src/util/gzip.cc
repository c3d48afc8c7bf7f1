#include "util/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace yomidex {
namespace {

// zlib's window bits for a gzip stream only (15, the largest window, and
// 16 for gzip's header and trailer).
constexpr int kGzipWindowBits = 15 + 16;
// Output made at a time.
constexpr std::size_t kChunk = std::size_t{1} << 16;

Status damagedAt(std::size_t byte, std::string_view why) {
  return Status(Status::Code::kDamaged,
                "is damaged at byte " + std::to_string(byte) + ": " + std::string(why));
}

// Inflates `stream` until its member ends or its input is used up, appending
// to `text`; stops with kTooLarge past `most` bytes.
Status inflateMember(z_stream& stream, std::size_t most, std::string& text,
                     std::size_t compressedSize) {
  for (;;) {
    std::size_t room = std::min(kChunk, most + 1 - std::min(most + 1, text.size()));
    if (room == 0) {
      return Status(Status::Code::kTooLarge, "holds more than " + std::to_string(most) + " bytes");
    }
    std::size_t before = text.size();
    text.resize(before + room);
    stream.next_out = reinterpret_cast<Bytef*>(&text[before]);
    stream.avail_out = static_cast<uInt>(room);
    int result = inflate(&stream, Z_NO_FLUSH);
    text.resize(before + room - stream.avail_out);
    std::size_t at = compressedSize - stream.avail_in;
    if (result == Z_STREAM_END) return Status();
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT) {
      return damagedAt(at, stream.msg != nullptr ? stream.msg : "corrupt data");
    }
    if (result == Z_MEM_ERROR) return Status(Status::Code::kNoMemory, "does not fit in memory");
    if (result == Z_BUF_ERROR && stream.avail_in == 0) {
      return Status(Status::Code::kDamaged,
                    "ends at byte " + std::to_string(at) + " before its stream does");
    }
  }
}

}  // namespace

bool fileIsGzip(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char magic[2] = {0, 0};
  std::size_t got = std::fread(magic, 1, sizeof magic, file);
  std::fclose(file);
  return isGzip(std::string_view(magic, got));
}

Status gunzip(std::string_view compressed, std::size_t most, std::string& text) {
  text.clear();
  if (compressed.size() > std::numeric_limits<uInt>::max()) {
    return Status(Status::Code::kTooLarge, "is larger than 4 GiB");
  }
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
    return Status(Status::Code::kNoMemory, "does not fit in memory");
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  Status status;
  for (;;) {
    status = inflateMember(stream, most, text, compressed.size());
    if (!status.ok()) break;
    // Another member follows where the rest begins as one.
    std::string_view rest = compressed.substr(compressed.size() - stream.avail_in);
    if (!isGzip(rest) || inflateReset(&stream) != Z_OK) break;
  }
  inflateEnd(&stream);
  if (!status.ok()) text.clear();
  return status;
}

}  // namespace yomidex
