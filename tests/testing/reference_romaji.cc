/*
 * Spells a reading in romaji in three passes, each working on the text the last one left: two-byte
 * units are looked up, doubling patterns are resolved, then contractions are applied.
 */
#include "testing/reference_romaji.h"

#include "kana/kana_converter.h"
#include "kana/romaji_rules.h"

namespace yomidex::test {

std::string referenceRomaji(const std::string& reading) {
  std::string text;
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    const KanaRow* row = kanaConverter.findKana(reading.substr(i, 2));
    text += row ? row->romaji : std::string(kUnknownUnitMarker);
  }
  for (std::size_t at; (at = text.find(kDoublingPattern)) != std::string::npos;) {
    std::size_t after = at + kDoublingPattern.size();
    // The character after the pattern is copied over it and also stays in place, which doubles it.
    // At the end of the text the pattern is just removed.
    text.replace(at, kDoublingPattern.size(), after < text.size() ? text.substr(after, 1) : "");
  }
  for (const ContractionRule& rule : kContractionRules) {
    for (std::size_t at; (at = text.find(rule.pattern)) != std::string::npos;) {
      text.replace(at, rule.pattern.size(), rule.replacement);
    }
  }
  return text;
}

}  // namespace yomidex::test
