#include "dictionary/headword_index.h"

#include <algorithm>

#include "dictionary/dictionary_line.h"
#include "dictionary/parts.h"
#include "util/byte_hash.h"
#include "util/parallel.h"
#include "util/radix_sort.h"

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

// The high bits of a word's hash, never 0 (which marks no word).
std::uint32_t checkOfWord(std::string_view word) {
  std::uint32_t check = static_cast<std::uint32_t>(hashBytes(word) >> 32);
  return check == 0 ? 1 : check;
}

// Dictionaries with fewer lines than this are read in one part.
constexpr std::size_t kLinesPerPart = 65536;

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

HeadwordIndex::HeadwordIndex(const ReadingIndex& index, const GlossOrder& order)
    : checkOf_(index.size(), 0) {
  // Each part reads its share of the lines, from first to last, and hashes
  // their words, writing only its own positions' checks.
  const std::vector<std::uint32_t>& positions = order.positions();
  std::size_t count = positions.size();
  std::size_t parts = partCountFor(count, kLinesPerPart, kMaxParts);
  std::vector<std::vector<std::uint32_t>> worded(parts);
  runParts(parts, [&](std::size_t p) {
    std::string parsed;
    for (std::size_t i = partStart(count, p, parts); i < partStart(count, p + 1, parts); ++i) {
      std::uint32_t position = positions[i];
      std::string_view line = index.line(position);
      std::string_view word;
      if (!plainWordAt(line, word)) {
        if (!line.empty() && line[0] == kCommentMark) continue;
        parsed = wordsOfLine(line).word;
        word = parsed;
      }
      if (word.empty()) continue;
      checkOf_[position] = checkOfWord(word);
      worded[p].push_back(position);
    }
  });
  for (const std::vector<std::uint32_t>& part : worded) {
    byCheck_.insert(byCheck_.end(), part.begin(), part.end());
  }
  radixSortByKey(byCheck_, [&](std::uint32_t position) { return checkOf_[position]; });
}

std::vector<std::size_t> HeadwordIndex::positionsOf(const ReadingIndex& index,
                                                    std::string_view word) const {
  std::vector<std::size_t> positions;
  std::uint32_t check = checkOfWord(word);
  auto at = std::lower_bound(
      byCheck_.begin(), byCheck_.end(), check,
      [&](std::uint32_t position, std::uint32_t c) { return checkOf_[position] < c; });
  for (; at != byCheck_.end() && checkOf_[*at] == check; ++at) {
    // Equal checks: the words are compared.
    std::string_view line = index.line(*at);
    std::string_view plain;
    if (plainWordAt(line, plain) ? plain == word : wordsOfLine(line).word == word) {
      positions.push_back(*at);
    }
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

}  // namespace yomidex
