#include "dictionary/headword_index.h"

#include <algorithm>

#include "dictionary/dictionary_line.h"
#include "util/byte_hash.h"

namespace yomidex {
namespace {

// The word that begins `line` where the parser takes it as it stands: up to
// the first separator, with no quote bracket in it. Nothing where the full
// parser must decide (a comment, a quote bracket).
bool plainWordAt(std::string_view line, std::string_view& word) {
  if (line.empty() || line[0] == kCommentMark) return false;
  std::size_t i = 0;
  while (i < line.size()) {
    unsigned char byte = static_cast<unsigned char>(line[i]);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == '\0') break;
    if (byte >= 0xA1 && byte <= 0xFE) {
      if (i + 1 >= line.size()) return false;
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

HeadwordIndex::HeadwordIndex(const ReadingIndex& index, const GlossOrder& order) {
  filed_.reserve(order.positions().size());
  for (std::uint32_t position : order.positions()) {
    std::string_view line = index.line(position);
    std::string_view word;
    std::string parsed;
    if (!plainWordAt(line, word)) {
      if (!line.empty() && line[0] == kCommentMark) continue;
      parsed = wordsOfLine(line).word;
      word = parsed;
    }
    if (word.empty()) continue;
    filed_.push_back({hashBytes(word), position});
  }
  std::sort(filed_.begin(), filed_.end(), [](const Filed& a, const Filed& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.position < b.position;
  });
}

std::vector<std::size_t> HeadwordIndex::positionsOf(const ReadingIndex& index,
                                                    std::string_view word) const {
  std::vector<std::size_t> positions;
  std::uint64_t hash = hashBytes(word);
  auto at = std::lower_bound(filed_.begin(), filed_.end(), hash,
                             [](const Filed& f, std::uint64_t h) { return f.hash < h; });
  for (; at != filed_.end() && at->hash == hash; ++at) {
    // Equal hashes: the words are compared.
    std::string_view line = index.line(at->position);
    std::string_view plain;
    if (plainWordAt(line, plain) ? plain == word : wordsOfLine(line).word == word) {
      positions.push_back(at->position);
    }
  }
  return positions;
}

}  // namespace yomidex
