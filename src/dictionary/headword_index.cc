#include "dictionary/headword_index.h"

#include <algorithm>

#include "dictionary/line_words.h"
#include "dictionary/parts.h"
#include "util/byte_hash.h"
#include "util/parallel.h"
#include "util/radix_sort.h"

namespace yomidex {
namespace {

// The high bits of a word's hash, never 0 (which marks no word).
std::uint32_t checkOfWord(std::string_view word) {
  std::uint32_t check = static_cast<std::uint32_t>(hashBytes(word) >> 32);
  return check == 0 ? 1 : check;
}

// Dictionaries with fewer lines than this are read in one part.
constexpr std::size_t kLinesPerPart = 65536;

}  // namespace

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
    ReadingIndex::ReadBudget budget =
        ReadingIndex::ReadBudget::ofEntries(index);  // each part reads its own lines
    for (std::size_t i = partStart(count, p, parts); i < partStart(count, p + 1, parts); ++i) {
      std::uint32_t position = positions[i];
      std::string_view line = index.line(position);
      budget.spend(line);
      std::string_view word = wordOfLine(line, parsed);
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

void HeadwordIndex::entriesWritten(const ReadingIndex& index, std::string_view word,
                                   Hits& hits) const {
  std::vector<std::size_t> positions;
  std::string parsed;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  std::uint32_t check = checkOfWord(word);
  auto at = std::lower_bound(
      byCheck_.begin(), byCheck_.end(), check,
      [&](std::uint32_t position, std::uint32_t c) { return checkOf_[position] < c; });
  for (; at != byCheck_.end() && checkOf_[*at] == check; ++at) {
    // Equal checks: the words are compared.
    std::string_view line = index.line(*at);
    budget.spend(line);
    if (wordOfLine(line, parsed) == word) positions.push_back(*at);
  }
  std::sort(positions.begin(), positions.end());
  for (std::size_t position : positions) hits.push_back(index.hitAt(position));
}

}  // namespace yomidex
