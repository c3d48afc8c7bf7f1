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
    if (isMainSetByte(byte)) {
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

LineWords wordsOfLine(std::string_view line, std::deque<std::string>& store) {
  DictionaryLine fields;
  LineWords words;
  if (!parseDictionaryLine(line, fields)) return words;
  // A field the parser assembled (quote brackets taken out) is kept.
  auto kept = [&](std::string_view field) {
    bool inLine = field.empty() || (field.data() >= line.data() &&
                                    field.data() + field.size() <= line.data() + line.size());
    return inLine ? field : std::string_view(store.emplace_back(field));
  };
  words.hasReading = !fields.headword.empty();
  words.word = kept(words.hasReading ? fields.headword : fields.reading);
  if (words.hasReading) words.reading = kept(fields.reading);
  return words;
}

std::string_view wordOfLine(std::string_view line, std::string& buffer) {
  if (line.empty() || line[0] == kCommentMark) return {};
  std::string_view word;
  if (plainWordAt(line, word) && !word.empty()) return word;
  std::deque<std::string> store;
  buffer = std::string(wordsOfLine(line, store).word);
  return buffer;
}

}  // namespace yomidex
