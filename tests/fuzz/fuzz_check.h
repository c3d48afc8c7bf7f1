// Shared by the fuzz targets: a broken invariant ends the run loudly, so the
// fuzzer saves the input that broke it.

#ifndef YOMIDEX_FUZZ_FUZZ_CHECK_H_
#define YOMIDEX_FUZZ_FUZZ_CHECK_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace yomidex::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void require(const std::string& problem) {
  if (problem.empty()) return;
  std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
  std::abort();
}

}  // namespace yomidex::fuzz

#endif  // YOMIDEX_FUZZ_FUZZ_CHECK_H_
