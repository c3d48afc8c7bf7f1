// Fuzz target: a whole dictionary file, loaded, its index written to an
// index file and read back.

#include "fuzz/fuzz_check.h"
#include "testing/dictionary_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkIndexFileOfFile(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
