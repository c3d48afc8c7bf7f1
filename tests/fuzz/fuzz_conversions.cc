// Fuzz target: toKatakana, toRomaji, the romaji fold, romaji read back into
// kana and deinflection on arbitrary bytes, and toRomaji on a reading of
// table kana chosen by the bytes.

#include "fuzz/fuzz_check.h"
#include "testing/kana_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string reading(yomidex::fuzz::bytesOf(data, size));
  yomidex::fuzz::require(yomidex::test::checkToKatakana(reading));
  yomidex::fuzz::require(yomidex::test::checkToRomaji(reading));
  yomidex::fuzz::require(yomidex::test::checkTableKanaRomaji(reading));
  yomidex::fuzz::require(yomidex::test::checkFold(reading));
  yomidex::fuzz::require(yomidex::test::checkDeinflection(reading));
  return 0;
}
