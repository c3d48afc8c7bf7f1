// Fuzz target: any bytes as a text read as words, by the dictionary's words
// and by MeCab (where installed), answered in plain and json over a small
// word list.

#include "fuzz/fuzz_check.h"
#include "testing/text_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yomidex::fuzz::require(yomidex::test::checkTextReading(yomidex::fuzz::bytesOf(data, size)));
  return 0;
}
