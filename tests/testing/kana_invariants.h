// The invariants of the kana conversions and the romaji fold that must hold
// for every input, whatever its bytes: checked by the fuzz targets on
// arbitrary input and by ordinary tests on random input. Each check returns
// an empty string when the invariant holds, else a description of what
// broke.

#ifndef YOMIDEX_TESTING_KANA_INVARIANTS_H_
#define YOMIDEX_TESTING_KANA_INVARIANTS_H_

#include <string>
#include <string_view>

namespace yomidex::test {

// toKatakana keeps the length and every unit that byHiragana does not hold.
std::string checkToKatakana(const std::string& reading);

// toRomaji returns only printable ASCII, never `*` or `/` (which mark
// queries of other kinds), the same as the step-by-step
// reference.
std::string checkToRomaji(const std::string& reading);

// A reading made only of table kana, one per byte of `choice`, never yields
// "[X]".
std::string checkTableKanaRomaji(std::string_view choice);

// The romaji fold of any bytes: at most half as long again, ASCII when they
// are, and the same through both of its forms.
std::string checkFold(std::string_view text);

// Romaji read back into kana spells that romaji again (loosely: folds as
// it does); deinflecting any bytes, or the kana they spell, ends with a
// bounded list of non-empty words, each reached by a bounded chain.
std::string checkDeinflection(std::string_view text);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_KANA_INVARIANTS_H_
