// Fuzz target: one dictionary line (the input up to its first line feed).

#include "fuzz/fuzz_check.h"
#include "testing/dictionary_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = yomidex::fuzz::bytesOf(data, size);
  yomidex::fuzz::require(yomidex::test::checkParsedLine(input.substr(0, input.find('\n'))));
  return 0;
}
