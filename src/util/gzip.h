// Files compressed with gzip (RFC 1952), such as dictionaries as they are
// published (edict2.gz), read whole through zlib. What a compressed file
// holds is bounded as any text is: reading stops as soon as it passes the
// bound, however small the file (a "bomb" of a few kilobytes that holds
// gigabytes costs no more than the bound).

#ifndef YOMIDEX_UTIL_GZIP_H_
#define YOMIDEX_UTIL_GZIP_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "util/status.h"
#include "util/text_file.h"

namespace yomidex {

// gzip's magic: the first two bytes of every gzip file.
inline constexpr std::string_view kGzipMagic = "\x1F\x8B";

// Whether `bytes` begin as a gzip file does.
inline bool isGzip(std::string_view bytes) {
  return bytes.substr(0, kGzipMagic.size()) == kGzipMagic;
}

// The bytes the gzip file `compressed` holds (its members one after the
// other; bytes after the last that begin no member are ignored, as gzip
// does), into `text`. Fails with kTooLarge where they pass `most` bytes, and
// with kDamaged where the file is cut short or corrupt, its message saying
// at which byte of the file ("ends at byte 120 before its stream does",
// "is damaged at byte 45: invalid block type").
Status gunzip(std::string_view compressed, std::size_t most, std::string& text);
// The same, straight into `text`, the buffer that is kept: the text is
// never held twice.
Status gunzip(std::string_view compressed, std::size_t most, TextBuffer& text);

// What a compressed dictionary may hold: at most kMostGzipBytesPerByte
// times the file's size and kGzipBytesOfAnyFile more (published
// dictionaries hold about three times their size). Deflate itself allows
// 1032 times; what holds more is refused, not read.
inline constexpr std::size_t kMostGzipBytesPerByte = 64;
inline constexpr std::size_t kGzipBytesOfAnyFile = std::size_t{4} << 20;
inline std::size_t mostGzipBytesOf(std::size_t compressedSize) {
  return kMostGzipBytesPerByte * compressedSize + kGzipBytesOfAnyFile;
}

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_GZIP_H_
