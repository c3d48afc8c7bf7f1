#include "dictionary/headword_index.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "dictionary/line_words.h"
#include "util/byte_hash.h"
#include "util/large_block.h"
#include "util/parallel.h"
#include "util/radix_sort.h"
#include "util/wildcard.h"

namespace yomidex {
namespace {

// The high bits of a word's hash, never 0 (which marks no word).
std::uint32_t checkOfWord(std::string_view word) {
  std::uint32_t check = static_cast<std::uint32_t>(hashBytes(word) >> 32);
  return check == 0 ? 1 : check;
}

// How many of a word's first bytes the first sort by words goes by.
constexpr std::size_t kSortedBytes = 4;

// A word's first kSortedBytes bytes as a number that orders words as their
// bytes do (a shorter word padded with zeros).
std::uint32_t firstBytes(std::string_view word) {
  std::uint32_t bytes = 0;
  for (std::size_t i = 0; i < kSortedBytes; ++i) {
    bytes = bytes << 8 | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0);
  }
  return bytes;
}

// Dictionaries with fewer lines than this are read in one part.
constexpr std::size_t kLinesPerPart = 65536;

// The most lines whose checks agree with a query's but whose words differ
// that a lookup in a table read from a file reads before it takes the table
// for one made by hand (the checks are 32 bits).
constexpr std::size_t kMostDifferingWords = 8;

// Adds the hits of `positions` to `hits` in index order, each entry once
// whatever a table read from a file holds.
void addInIndexOrder(const ReadingIndex& index, std::vector<std::size_t>& positions, Hits& hits) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (std::size_t position : positions) hits.push_back(index.hitAt(position));
}

}  // namespace

HeadwordIndex::HeadwordIndex(const ReadingIndex& index, const GlossOrder& order)
    : ownedCheckOf_(index.size(), 0) {
  // Each part reads its share of the lines, from first to last, and hashes
  // their words, writing only its own positions' checks and words.
  const std::vector<std::uint32_t>& positions = order.positions();
  std::size_t count = positions.size();
  std::size_t parts = partCountFor(count, kLinesPerPart);
  std::vector<std::vector<std::uint32_t>> worded(parts);
  LargeVector<std::string_view> wordOf(index.size());
  LargeVector<std::uint32_t> firstBytesOf(index.size());
  std::vector<std::deque<std::string>> parsedWords(parts);  // words that are no run of a line
  ReadingIndex::ReadBudget::Pool pool(ReadingIndex::ReadBudget::ofEntries(index), parts);
  runParts(parts, [&](std::size_t p) {
    std::string parsed;
    ReadingIndex::ReadBudget budget = pool.part();
    for (std::size_t i = partStart(count, p, parts); i < partStart(count, p + 1, parts); ++i) {
      std::uint32_t position = positions[i];
      std::string_view line = index.line(position);
      budget.spend(line);
      std::string_view word = wordOfLine(line, parsed);
      if (word.empty()) continue;
      if (word.data() == parsed.data()) word = parsedWords[p].emplace_back(word);
      ownedCheckOf_[position] = checkOfWord(word);
      wordOf[position] = word;
      firstBytesOf[position] = firstBytes(word);
      worded[p].push_back(position);
    }
  });
  for (const std::vector<std::uint32_t>& part : worded) {
    ownedByCheck_.insert(ownedByCheck_.end(), part.begin(), part.end());
  }
  ownedByWord_ = ownedByCheck_;
  radixSortByKey(ownedByCheck_, [&](std::uint32_t position) { return ownedCheckOf_[position]; });
  orderByWord(wordOf, firstBytesOf);
  s_.checkOf = CheckedArray<std::uint32_t>(ownedCheckOf_.data(), ownedCheckOf_.size());
  s_.byCheck = CheckedArray<std::uint32_t>(ownedByCheck_.data(), ownedByCheck_.size());
  s_.byWord = CheckedArray<std::uint32_t>(ownedByWord_.data(), ownedByWord_.size());
}

void HeadwordIndex::orderByWord(const LargeVector<std::string_view>& wordOf,
                                const LargeVector<std::uint32_t>& firstBytesOf) {
  // By the first bytes of each word at once, then each run of equal first
  // bytes by whole words, equal words by position (the index's order):
  // most runs are a few words long.
  radixSortByKey(ownedByWord_, [&](std::uint32_t position) { return firstBytesOf[position]; });
  for (auto run = ownedByWord_.begin(); run != ownedByWord_.end();) {
    std::uint32_t first = firstBytesOf[*run];
    auto end = run + 1;
    while (end != ownedByWord_.end() && firstBytesOf[*end] == first) ++end;
    if (end - run > 1) {
      std::sort(run, end, [&](std::uint32_t a, std::uint32_t b) {
        int order = wordOf[a].compare(wordOf[b]);
        return order < 0 || (order == 0 && a < b);
      });
    }
    run = end;
  }
}

const HeadwordIndex::Storage& HeadwordIndex::checkedStorage() const {
  s_.checkOf.checkedBytes();
  s_.byCheck.checkedBytes();
  s_.byWord.checkedBytes();
  return s_;
}

std::uint32_t HeadwordIndex::checkAt(std::uint32_t position) const {
  if (position >= s_.checkOf.size()) throw DamagedBytes{};
  return s_.checkOf[position];
}

std::string_view HeadwordIndex::wordAt(const ReadingIndex& index, std::uint32_t position,
                                       std::string& parsed,
                                       ReadingIndex::ReadBudget& budget) const {
  if (position >= s_.checkOf.size()) throw DamagedBytes{};
  std::string_view line = index.line(position);
  budget.spend(line);
  return wordOfLine(line, parsed);
}

void HeadwordIndex::entriesMatching(const ReadingIndex& index, std::string_view pattern,
                                    Hits& hits) const {
  std::vector<std::size_t> positions;
  std::string parsed;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  std::string_view beginning = literalBeginning(pattern);
  const VerifiedBytes* verified = s_.byWord.verified();
  const std::uint32_t* at = s_.byWord.begin();
  const std::uint32_t* end = s_.byWord.end();
  if (!beginning.empty()) {
    at = std::lower_bound(at, end, beginning, [&](const std::uint32_t& stored, std::string_view) {
      return wordAt(index, checkedRead(verified, stored), parsed, budget) < beginning;
    });
  }
  for (; at != end; ++at) {
    std::uint32_t position = checkedRead(verified, *at);
    std::string_view word = wordAt(index, position, parsed, budget);
    if (word.substr(0, beginning.size()) != beginning) break;
    if (matchesWildcard(word, pattern)) positions.push_back(position);
  }
  addInIndexOrder(index, positions, hits);
}

std::size_t HeadwordIndex::wordsBeginning(const ReadingIndex& index, std::string_view text,
                                          const std::vector<std::size_t>& ends,
                                          std::vector<std::size_t>& words, WordsRead& read) const {
  // Each line is read once: the budget is of distinct entries.
  std::string parsed;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  const VerifiedBytes* verified = s_.byWord.verified();
  auto wordOf = [&](const std::uint32_t& stored) {
    std::uint32_t position = checkedRead(verified, stored);
    auto [at, added] = read.byPosition.emplace(position, std::string_view());
    if (added) {
      std::string_view word = wordAt(index, position, parsed, budget);
      at->second = word.data() == parsed.data() ? read.parsed.emplace_back(word) : word;
    }
    return at->second;
  };
  // The words that begin with a longer and longer beginning of the text
  // stand together in byte order, each run within the one before.
  const std::uint32_t* first = s_.byWord.begin();
  const std::uint32_t* last = s_.byWord.end();
  std::size_t reach = 0;
  for (std::size_t end : ends) {
    std::string_view beginning = text.substr(0, end);
    first = std::lower_bound(first, last, beginning,
                             [&](const std::uint32_t& stored, std::string_view wanted) {
                               return wordOf(stored) < wanted;
                             });
    last = std::partition_point(first, last, [&](const std::uint32_t& stored) {
      return wordOf(stored).substr(0, end) == beginning;
    });
    if (first == last) break;
    reach = end;
    if (wordOf(*first) == beginning) words.push_back(end);
  }
  return reach;
}

void HeadwordIndex::entriesWritten(const ReadingIndex& index, std::string_view word,
                                   Hits& hits) const {
  std::vector<std::size_t> positions;
  std::string parsed;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  std::uint32_t check = checkOfWord(word);
  const VerifiedBytes* verified = s_.byCheck.verified();
  const std::uint32_t* end = s_.byCheck.end();
  const std::uint32_t* first = std::lower_bound(
      s_.byCheck.begin(), end, check, [&](const std::uint32_t& stored, std::uint32_t wanted) {
        return checkAt(checkedRead(verified, stored)) < wanted;
      });
  std::size_t differing = 0;
  for (const std::uint32_t* at = first; at != end; ++at) {
    std::uint32_t position = checkedRead(verified, *at);
    if (checkAt(position) != check) break;
    // Equal checks: the words are compared.
    std::string_view line = index.line(position);
    budget.spend(line);
    if (wordOfLine(line, parsed) == word) {
      positions.push_back(position);
    } else if (verified != nullptr && ++differing > kMostDifferingWords) {
      throw DamagedBytes{};
    }
  }
  addInIndexOrder(index, positions, hits);
}

}  // namespace yomidex
