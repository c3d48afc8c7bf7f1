// Fuzz target: a whole dictionary file, through the text-mode layer, the load
// phase and the index pass.

#include "fuzz/fuzz_check.h"
#include "testing/dictionary_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkLoadedFile(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
