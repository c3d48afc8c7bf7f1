/*
 * Turns a query into hits, by romaji, English words or the word as written, and lists keys to
 * suggest when a romaji query finds nothing. Searches come first and append to the caller's hits;
 * fill then reads the glosses, lines and line numbers, so that text is read just for the hits it
 * is given. Tables that a search needs beyond the reading index are built at first use and kept in
 * members for later calls, which is why most of the searches are not const.
 */
#include "dictionary/lookups.h"

#include <algorithm>
#include <string>
#include <utility>

namespace yomidex {

Lookups::Lookups(ReadingIndex index, std::shared_ptr<const LooseIndex> loose,
                 std::shared_ptr<const WordIndex> words,
                 std::shared_ptr<const HeadwordIndex> headwords)
    : index_(std::move(index)),
      loose_(std::move(loose)),
      words_(std::move(words)),
      headwords_(std::move(headwords)) {}

void Lookups::addKey(std::size_t k, Hits& hits) const {
  std::string_view key = index_.key(k);
  ReadingIndex::Run run = index_.entriesOf(k);
  for (std::size_t i = run.first; i < run.last; ++i) {
    hits.push_back(Hit{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k), key, {}, {}});
  }
}

void Lookups::addKeys(const std::vector<std::size_t>& keys, Hits& hits) const {
  for (std::size_t k : keys) addKey(k, hits);
}

void Lookups::exact(std::string_view romaji, Hits& hits) const {
  if (loose_) {
    addKeys(loose_->keysMatching(index_, romaji), hits);
    return;
  }
  // findKey answers keyCount(), one past the last key, when no key equals the query; nothing is
  // added then.
  std::size_t k = index_.findKey(romaji);
  if (k != index_.keyCount()) addKey(k, hits);
}

void Lookups::pattern(std::string_view pattern, Hits& hits) {
  if (!loose_) {
    addKeys(keysMatchingWildcard(index_, pattern), hits);
    return;
  }
  // The folded keys are shared with suggestedKeys, so whichever runs first builds them. The
  // pattern's literal parts are folded too, since they are compared with folds.
  if (!folded_) folded_.emplace(index_);
  addKeys(keysWhoseFoldMatches(*folded_, foldedWildcard(pattern)), hits);
}

const GlossOrder& Lookups::glossOrder() {
  if (!glossOrder_) glossOrder_.emplace(index_);
  return *glossOrder_;
}

void Lookups::english(std::string_view words, Hits& hits) {
  std::vector<std::string> wanted = wordsOf(words);
  if (wanted.empty()) return;
  // Once words_ is set, later queries use it even if buildWordIndex is turned off again.
  if (!words_ && !buildWordIndex_) {
    entriesWithWords(index_, glossOrder(), wanted, hits);
    return;
  }
  if (!words_) words_ = std::make_shared<const WordIndex>(index_, glossOrder());
  for (std::uint32_t position : words_->entriesWithAll(wanted, index_.size())) {
    hits.push_back(index_.hitAt(position));
  }
}

const HeadwordIndex& Lookups::headwordIndex() {
  if (!headwords_) headwords_ = std::make_shared<const HeadwordIndex>(index_, glossOrder());
  return *headwords_;
}

void Lookups::asWritten(std::string_view word, Hits& hits) {
  headwordIndex().entriesWritten(index_, word, hits);
}

void Lookups::wordPattern(std::string_view pattern, Hits& hits) {
  headwordIndex().entriesMatching(index_, pattern, hits);
}

std::vector<std::size_t> Lookups::suggestedKeys(std::string_view romaji, std::size_t most,
                                                std::size_t* folded) {
  if (!suggesting_) suggesting_ = loose_ ? loose_ : std::make_shared<const LooseIndex>(index_);
  std::vector<std::size_t> keys = suggesting_->keysMatching(index_, romaji);
  // Cut before `folded` is set, so that count never exceeds `most` and always tells how many keys
  // at the front of the result came from the fold match. With `most` 5, two such keys and four
  // that begin with the query, one of them a repeat, the result is full at 2 + 3.
  if (keys.size() > most) keys.resize(most);
  if (folded != nullptr) *folded = keys.size();
  ReadingIndex::Run beginning = index_.keysBeginningWith(romaji);
  for (std::size_t k = beginning.first; k < beginning.last && keys.size() < most; ++k) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  // Then those whose fold begins with the query's (mentena: men'tenan'su).
  if (keys.size() < most && !romaji.empty()) {
    // An empty query is kept out above because its pattern would be a bare "*", which matches
    // every key.
    if (!folded_) folded_.emplace(index_);
    std::string pattern = foldedWildcard(std::string(romaji) + "*");
    for (std::size_t k : keysWhoseFoldMatches(*folded_, pattern)) {
      if (keys.size() == most) break;
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
  }
  return keys;
}

void Lookups::fill(Hits& hits, HitDetail detail) {
  // Every key shown is paid for once (the hits of one key stand together),
  // and every gloss and line: keys or lines that share their bytes, which
  // only a file made by hand holds, cannot make an answer longer than a
  // well-made file's.
  ReadingIndex::ReadBudget keys = ReadingIndex::ReadBudget::ofKeys(index_);
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index_);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    Hit& hit = hits[i];
    // Only the hit before is compared: key numbers 4, 4, 7, 4 are paid for three times, so hits of
    // one key must be adjacent.
    if (i == 0 || hit.keyNumber != hits[i - 1].keyNumber) {
      keys.spend(hit.key);
      countRead(hit.key.size());
    }
    hit.gloss = index_.gloss(hit.position);
    budget.spend(hit.gloss);
    // Both other details need the line: lineOf measures an offset from where the line's bytes
    // stand in the text.
    if (detail == HitDetail::kGloss) continue;
    hit.line = index_.line(hit.position);
    budget.spend(hit.line);
  }
  if (detail != HitDetail::kLineNumber || hits.empty()) return;
  // The whole text is checked once, when its lines are first numbered.
  if (!lineNumbers_) lineNumbers_.emplace(index_.checkedText(), index_.lineSteps());
  for (Hit& hit : hits) {
    hit.lineNumber = static_cast<std::uint32_t>(lineNumbers_->lineOf(hit.line.data()));
  }
}

}  // namespace yomidex
