// Fuzz target: a whole dictionary file, loaded, then searched every way the
// console searches beyond one key (patterns, English words).

#include "fuzz/fuzz_check.h"
#include "testing/dictionary_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkSearchesOfFile(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
