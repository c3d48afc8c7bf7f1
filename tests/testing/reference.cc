/*
 * Cuts one dictionary line into headword, reading and gloss, and spells a kana reading in romaji
 * by plain search and rewrite. The parser walks the line through a shared position and current
 * character, so each field begins where the one before it stopped. The two functions share no
 * state.
 */
#include "testing/reference.h"

#include "dictionary/dictionary_line.h"
#include "kana/kana_converter.h"
#include "kana/romaji_rules.h"

namespace yomidex::testing {

ReferenceEntry referenceParse(std::string_view line) {
  ReferenceEntry entry;
  // With no NUL, find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('\0'));
  entry.sourceLine = std::string(line);
  std::size_t pos = 0;
  Character ch;
  firstCharacter(line, pos, ch);
  // A comment line keeps its source text and leaves the other fields empty.
  if (ch.view() == "#") return entry;
  auto within = [&] { return pos <= line.size(); };
  while (within() && !isSeparator(ch)) {
    entry.headword += ch.view();
    nextCharacter(line, pos, ch);
  }
  while (isSeparator(ch)) nextCharacter(line, pos, ch);
  if (ch.view() == "\xA1\xDA") {
    nextCharacter(line, pos, ch);
    while (within()) {
      entry.reading += ch.view();
      nextCharacter(line, pos, ch);
      if (ch.view() == "\xA1\xDB") break;
    }
    nextCharacter(line, pos, ch);
    while (isSeparator(ch)) nextCharacter(line, pos, ch);
  } else {
    // With no opening bracket, the first field was the reading, so it moves over and the headword
    // is left empty.
    entry.reading = entry.headword;
    entry.headword.clear();
  }
  while (within()) {
    entry.gloss += ch.view();
    nextCharacter(line, pos, ch);
  }
  return entry;
}

std::string referenceRomaji(const std::string& reading) {
  std::string text;
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    const KanaRow* row = kanaConverter.findKana(reading.substr(i, 2));
    text += row ? row->romaji : std::string(kUnknownUnitMarker);
  }
  for (std::size_t at; (at = text.find(kDoublingPattern)) != std::string::npos;) {
    std::size_t after = at + kDoublingPattern.size();
    text.replace(at, kDoublingPattern.size(), after < text.size() ? text.substr(after, 1) : "");
  }
  // Rules run in table order, each until its pattern is gone. A replacement that held its own
  // pattern would keep this loop going forever.
  for (const ContractionRule& rule : kContractionRules) {
    for (std::size_t at; (at = text.find(rule.pattern)) != std::string::npos;) {
      text.replace(at, rule.pattern.size(), rule.replacement);
    }
  }
  return text;
}

}  // namespace yomidex::testing
