/*
 * Checks the kana conversions, the romaji fold and the deinflection against reference results and
 * fixed bounds, on any input bytes. The deinflection check links the parts: it turns romaji into
 * kana, spells the kana as romaji again to compare, and deinflects both the kana and the raw text.
 * The first broken rule ends a check with a description of the input.
 */
#include "testing/kana_invariants.h"

#include <algorithm>
#include <vector>

#include "kana/deinflection.h"
#include "kana/kana_converter.h"
#include "kana/kana_table.h"
#include "kana/reading_key.h"
#include "kana/romaji_fold.h"
#include "kana/romaji_kana.h"
#include "kana/romaji_rules.h"
#include "testing/describe.h"
#include "testing/reference_romaji.h"

namespace yomidex::test {

std::string checkToKatakana(const std::string& reading) {
  std::string katakana = kanaConverter.toKatakana(reading);
  if (katakana.size() != reading.size()) return describe("katakana changed the length of", reading);
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    std::string unit = reading.substr(i, 2);
    // Only units missing from the hiragana map must stay as they are; at an odd length the last
    // unit is a single byte.
    if (kanaConverter.byHiragana.count(unit) == 0 && katakana.compare(i, unit.size(), unit) != 0) {
      return describe("katakana changed a unit outside the hiragana map in", reading);
    }
  }
  return {};
}

std::string checkToRomaji(const std::string& reading) {
  std::string romaji = kanaConverter.toRomaji(reading);
  for (char c : romaji) {
    if (c < 0x20 || c > 0x7E) return describe("romaji not printable ASCII for", reading);
    // A key never holds these, so queries that do are free for other kinds
    // of search: patterns and English words.
    if (c == '*' || c == '/') return describe("romaji holds * or / for", reading);
  }
  if (romaji != referenceRomaji(reading))
    return describe("romaji differs from the rules for", reading);
  return {};
}

std::string checkTableKanaRomaji(std::string_view choice) {
  std::vector<KanaRow> rows;
  // The table ends with a marker row, found by comparing text rather than pointers.
  for (std::size_t i = 0; std::string_view(kKanaTable[i].romaji) != kKanaTableEnd; ++i) {
    rows.push_back(kanaRowOf(kKanaTable[i]));
  }
  std::string reading;
  for (unsigned char byte : choice) {
    // Byte 7 picks row 3 (wrapped to the table) and, being odd, its katakana.
    const KanaRow& row = rows[(byte >> 1) % rows.size()];
    reading += byte & 1 ? row.katakana : row.hiragana;
  }
  if (kanaConverter.toRomaji(reading).find(kUnknownUnitMarker) != std::string::npos) {
    return describe("[X] from a reading of table kana", reading);
  }
  return {};
}

std::string checkFold(std::string_view text) {
  std::string folded = foldRomaji(text);
  if (folded.size() > text.size() + text.size() / 2)
    return describe("the fold grew more than half", text);
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii && !std::all_of(folded.begin(), folded.end(), [](char c) { return (c & 0x80) == 0; })) {
    return describe("the fold of ASCII text is not ASCII", text);
  }
  std::string again;
  // This form writes into a string the caller passes; it must agree with the returning form.
  foldRomaji(text, again);
  if (again != folded) return describe("the two forms of the fold differ for", text);
  return {};
}

namespace {

// Bounds both the number of results and the length of each chain, so a rule that kept feeding
// itself would show up here.
std::string checkDeinflectionOf(std::string_view word) {
  std::vector<Deinflection> found = deinflect(word);
  if (found.size() > kMostDeinflections) return describe("too many deinflections of", word);
  for (const Deinflection& d : found) {
    if (d.word.empty()) return describe("an empty deinflection of", word);
    if (d.forms.size() > kMostDeinflectionSteps) return describe("too long a chain for", word);
  }
  return {};
}

}  // namespace

std::string checkDeinflection(std::string_view text) {
  std::string kana;
  // A false return only means that the text can't be read as a key, which is no failure.
  if (kanaOfKey(text, kana)) {
    // A key must come back exactly, byte for byte, unlike typed romaji below.
    if (readingKeyOf(kana) != text) return describe("kana that spell other romaji for", text);
    if (std::string broke = checkDeinflectionOf(kana); !broke.empty()) return broke;
  }
  // Typed romaji may be spelled in several ways, so either an equal fold or an exact match is
  // enough; it fails only when both differ.
  if (kanaOfTypedRomaji(text, kana) && foldRomaji(readingKeyOf(kana)) != foldRomaji(text) &&
      readingKeyOf(kana) != text) {
    return describe("typed romaji read as kana that fold otherwise:", text);
  }
  // The raw bytes are deinflected whether or not they could be read as kana.
  return checkDeinflectionOf(text);
}

}  // namespace yomidex::test
