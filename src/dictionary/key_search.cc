#include "dictionary/key_search.h"

#include "kana/romaji_fold.h"
#include "util/wildcard.h"

namespace yomidex {

std::vector<std::size_t> keysMatchingWildcard(const ReadingIndex& index, std::string_view pattern) {
  std::vector<std::size_t> keys;
  ReadingIndex::Run candidates = index.keysBeginningWith(literalBeginning(pattern));
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofKeys(index);
  for (std::size_t k = candidates.first; k < candidates.last; ++k) {
    std::string_view key = index.key(k);
    budget.spend(key);
    if (matchesWildcard(key, pattern)) keys.push_back(k);
  }
  return keys;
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
  for (std::string_view part : literalParts(pattern)) parts.push_back(foldRomaji(part));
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
