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

// Makes room in `text` for `size` bytes, a string or a TextBuffer, and
// gives where its bytes begin.
char* roomFor(std::string& text, std::size_t size) {
  text.resize(size);
  return text.data();
}
char* roomFor(TextBuffer& text, std::size_t size) {
  text.reserve(size);
  text.resize(size);
  return text.mutableData();
}

// Inflates `stream` until its member ends or its input is used up, appending
// to `text`; stops with kTooLarge past `most` bytes.
template <typename Text>
Status inflateMember(z_stream& stream, std::size_t most, Text& text, std::size_t compressedSize) {
  for (;;) {
    std::size_t room = std::min(kChunk, most + 1 - std::min(most + 1, text.size()));
    if (room == 0) {
      return Status(Status::Code::kTooLarge, "holds more than " + std::to_string(most) + " bytes");
    }
    std::size_t before = text.size();
    stream.next_out = reinterpret_cast<Bytef*>(roomFor(text, before + room) + before);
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

template <typename Text>
Status inflateAll(std::string_view compressed, std::size_t most, Text& text) {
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
  return status;
}

}  // namespace

Status gunzip(std::string_view compressed, std::size_t most, std::string& text) {
  text.clear();
  Status status = inflateAll(compressed, most, text);
  if (!status.ok()) text.clear();
  return status;
}

Status gunzip(std::string_view compressed, std::size_t most, TextBuffer& text) {
  text = TextBuffer();
  Status status = inflateAll(compressed, most, text);
  if (!status.ok()) text = TextBuffer();
  return status;
}

}  // namespace yomidex
