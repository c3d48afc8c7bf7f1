// Text compressed as gzip does it, for tests of what reads such files.

#ifndef YOMIDEX_TESTING_GZIPPED_H_
#define YOMIDEX_TESTING_GZIPPED_H_

#include <zlib.h>

#include <string>

namespace yomidex::test {

// `text` compressed as one gzip member.
inline std::string gzipped(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_GZIPPED_H_
