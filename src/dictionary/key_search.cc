#include "dictionary/key_search.h"

#include <algorithm>
#include <optional>

#include "kana/reading_key.h"
#include "kana/romaji_fold.h"
#include "util/wildcard.h"

namespace yomidex {
namespace {

// The shortest literal part of a pattern that is looked for in the key
// bytes: a single byte is in most keys, and matching every key is cheaper.
constexpr std::size_t kLeastPartToFind = 2;

}  // namespace

std::vector<std::size_t> keysMatchingWildcard(const ReadingIndex& index, std::string_view pattern) {
  std::vector<std::size_t> keys;
  // A pattern that may match anywhere: the keys that hold its longest
  // literal part, where the index can find them in one pass, are all there
  // is to match.
  std::vector<std::string_view> parts = literalRuns(pattern);
  std::string_view longest =
      *std::max_element(parts.begin(), parts.end(),
                        [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofKeys(index);
  auto match = [&](std::size_t k) {
    std::string_view key = index.key(k);
    budget.spend(key);
    if (matchesWildcard(key, pattern)) keys.push_back(k);
  };
  if (parts.front().empty() && longest.size() >= kLeastPartToFind) {
    if (std::optional<std::vector<std::size_t>> holding = index.keysHolding(longest)) {
      for (std::size_t k : *holding) match(k);
      return keys;
    }
  }
  ReadingIndex::Run candidates = index.keysBeginningWith(literalBeginning(pattern));
  for (std::size_t k = candidates.first; k < candidates.last; ++k) match(k);
  return keys;
}

bool noReadingIsKana(const ReadingIndex& index) {
  bool anyReading = false;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofKeys(index);
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    std::string_view key = index.key(k);
    budget.spend(key);
    if (key.empty()) continue;  // comments
    if (spellsKana(key)) return false;
    anyReading = true;
  }
  return anyReading;
}

FoldedKeys::FoldedKeys(const ReadingIndex& index) {
  ends_.reserve(index.keyCount());
  std::string fold;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofKeys(index);
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    std::string_view key = index.key(k);
    budget.spend(key);
    foldRomaji(key, fold);
    bytes_ += fold;
    ends_.push_back(bytes_.size());
  }
}

std::string foldedWildcard(std::string_view pattern) {
  std::vector<std::string> parts;
  for (std::string_view part : literalRuns(pattern)) parts.push_back(foldRomaji(part));
  return joinWithWildcards(parts);
}

std::vector<std::size_t> keysWhoseFoldMatches(const FoldedKeys& folded,
                                              std::string_view foldedPattern) {
  std::vector<std::size_t> keys;
  for (std::size_t k = 0; k < folded.size(); ++k) {
    if (matchesWildcard(folded.fold(k), foldedPattern)) keys.push_back(k);
  }
  return keys;
}

}  // namespace yomidex
