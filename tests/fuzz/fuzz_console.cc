// Fuzz target: the query console over a small fixed index, fed arbitrary
// standard input.

#include "fuzz/fuzz_check.h"
#include "testing/console_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkConsole(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
