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

namespace yomidex {

// gzip's magic: the first two bytes of every gzip file.
inline constexpr std::string_view kGzipMagic = "\x1F\x8B";

// Whether `bytes` begin as a gzip file does.
inline bool isGzip(std::string_view bytes) {
  return bytes.substr(0, kGzipMagic.size()) == kGzipMagic;
}

// Whether the file at `path` begins as a gzip file does; false where it
// cannot be read.
bool fileIsGzip(const std::string& path);

// The bytes the gzip file `compressed` holds (its members one after the
// other; bytes after the last that begin no member are ignored, as gzip
// does), into `text`. Fails with kTooLarge where they pass `most` bytes, and
// with kDamaged where the file is cut short or corrupt, its message saying
// at which byte of the file ("ends at byte 120 before its stream does",
// "is damaged at byte 45: invalid block type").
Status gunzip(std::string_view compressed, std::size_t most, std::string& text);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_GZIP_H_
