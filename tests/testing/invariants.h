// The invariants that must hold for every input, whatever its bytes: checked
// by the fuzz targets on arbitrary input and by ordinary tests on random
// input. Each check returns an empty string when the invariant holds, else a
// description of what broke.

#ifndef YOMIDEX_TESTING_INVARIANTS_H_
#define YOMIDEX_TESTING_INVARIANTS_H_

#include <string>
#include <string_view>

namespace yomidex::testing {

// One dictionary line (without its line feed): a blank line yields nothing;
// any other yields the fields the step-by-step reference gives; `sourceLine`
// is the line up to its first NUL; every other field is a subsequence of it;
// and stepping through a field by characters finds no quote bracket, except
// as a headword's first character when it was the line's first.
std::string checkParsedLine(std::string_view line);

// A whole dictionary file, loaded in one part and in several: every
// non-blank line of its text yields exactly one entry, the index holds one
// entry per stored entry, lists exactly what the multimap reference model
// lists, in its order, and a lookup of each key finds that key's entries.
std::string checkLoadedFile(std::string_view fileBytes);

// toKatakana keeps the length and every unit that byHiragana does not hold.
std::string checkToKatakana(const std::string& reading);

// toRomaji returns only printable ASCII, the same as the step-by-step
// reference.
std::string checkToRomaji(const std::string& reading);

// A reading made only of table kana, one per byte of `choice`, never yields
// "[X]".
std::string checkTableKanaRomaji(std::string_view choice);

// The romaji fold of any bytes: at most half as long again, ASCII when they
// are, and the same through both of its forms.
std::string checkFold(std::string_view text);

// The console over a small fixed index, fed `input`: one answer per query
// line, for that line's query; it never reads past a quit word and ends at
// the end of input. Fed the same bytes from a stream whose read fails where
// they end: the same answers to the lines read whole, and an end as a
// failure.
std::string checkConsole(std::string_view input);

}  // namespace yomidex::testing

#endif  // YOMIDEX_TESTING_INVARIANTS_H_
