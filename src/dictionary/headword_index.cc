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

// The most lines whose checks agree with a query's but whose words differ
// that a lookup in a table read from a file reads before it takes the table
// for one made by hand (the checks are 32 bits).
constexpr std::size_t kMostDifferingWords = 8;

}  // namespace

HeadwordIndex::HeadwordIndex(const ReadingIndex& index, const GlossOrder& order)
    : ownedCheckOf_(index.size(), 0) {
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
      ownedCheckOf_[position] = checkOfWord(word);
      worded[p].push_back(position);
    }
  });
  for (const std::vector<std::uint32_t>& part : worded) {
    ownedByCheck_.insert(ownedByCheck_.end(), part.begin(), part.end());
  }
  radixSortByKey(ownedByCheck_, [&](std::uint32_t position) { return ownedCheckOf_[position]; });
  s_.checkOf = ownedCheckOf_.data();
  s_.entryCount = ownedCheckOf_.size();
  s_.byCheck = ownedByCheck_.data();
  s_.wordedCount = ownedByCheck_.size();
}

const HeadwordIndex::Storage& HeadwordIndex::checkedStorage() const {
  if (s_.verified) {
    s_.verified->check(s_.checkOf, s_.entryCount * sizeof(std::uint32_t));
    s_.verified->check(s_.byCheck, s_.wordedCount * sizeof(std::uint32_t));
  }
  return s_;
}

std::uint32_t HeadwordIndex::checkAt(std::uint32_t position) const {
  if (position >= s_.entryCount) throw DamagedBytes{};
  return checkedRead(s_.verified, s_.checkOf[position]);
}

void HeadwordIndex::entriesWritten(const ReadingIndex& index, std::string_view word,
                                   Hits& hits) const {
  std::vector<std::size_t> positions;
  std::string parsed;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  std::uint32_t check = checkOfWord(word);
  const std::uint32_t* end = s_.byCheck + s_.wordedCount;
  const std::uint32_t* first = std::lower_bound(
      s_.byCheck, end, check, [&](const std::uint32_t& stored, std::uint32_t wanted) {
        return checkAt(checkedRead(s_.verified, stored)) < wanted;
      });
  std::size_t differing = 0;
  for (const std::uint32_t* at = first; at != end; ++at) {
    std::uint32_t position = checkedRead(s_.verified, *at);
    if (checkAt(position) != check) break;
    // Equal checks: the words are compared.
    std::string_view line = index.line(position);
    budget.spend(line);
    if (wordOfLine(line, parsed) == word) {
      positions.push_back(position);
    } else if (s_.verified != nullptr && ++differing > kMostDifferingWords) {
      throw DamagedBytes{};
    }
  }
  // Each entry once, whatever a table read from a file holds.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (std::size_t position : positions) hits.push_back(index.hitAt(position));
}

}  // namespace yomidex
