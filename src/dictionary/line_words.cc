#include "dictionary/line_words.h"

#include "dictionary/dictionary_line.h"

namespace yomidex {
namespace {

// The word that begins `line` where the parser takes it as it stands: up to
// the first separator, with no quote bracket in it. False where the full
// parser must decide (a quote bracket, a character cut by the line's end or
// a NUL); an empty word too leaves it to the parser (the word is then the
// reading).
bool plainWordAt(std::string_view line, std::string_view& word) {
  std::size_t i = 0;
  while (i < line.size()) {
    unsigned char byte = static_cast<unsigned char>(line[i]);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == '\0') break;
    if (byte >= 0xA1 && byte <= 0xFE) {
      if (i + 1 >= line.size() || line[i + 1] == '\0') return false;
      unsigned char second = static_cast<unsigned char>(line[i + 1]);
      if (byte == kKanjiSymbolRow && second == kKanjiSymbolRow) break;  // full-width space
      if (byte == kKanjiSymbolRow && (second == kQuoteOpen || second == kQuoteClose)) return false;
      i += 2;
    } else {
      ++i;
    }
  }
  word = line.substr(0, i);
  return true;
}

}  // namespace

LineWords wordsOfLine(std::string_view line) {
  DictionaryLine fields;
  LineWords words;
  if (!parseDictionaryLine(line, fields)) return words;
  words.hasReading = !fields.headword.empty();
  words.word = std::string(words.hasReading ? fields.headword : fields.reading);
  if (words.hasReading) words.reading = std::string(fields.reading);
  return words;
}

std::string_view wordOfLine(std::string_view line, std::string& buffer) {
  if (line.empty() || line[0] == kCommentMark) return {};
  std::string_view word;
  if (plainWordAt(line, word) && !word.empty()) return word;
  buffer = wordsOfLine(line).word;
  return buffer;
}

}  // namespace yomidex
