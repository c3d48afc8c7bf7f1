// Fuzz target: any bytes as a compiled index file, opened and read through
// every lookup.

#include "fuzz/fuzz_check.h"
#include "testing/dictionary_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkIndexFileBytes(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
