#include "dictionary/ranking.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/gloss_search.h"
#include "dictionary/gloss_senses.h"

namespace yomidex {
namespace {

// How closely a gloss meets an English query's words, best first.
enum class GlossMatch { kExactly, kAtItsStart, kElsewhere };

// The words of `gloss` as ranking reads them: without a parenthesised remark
// at its end, and without a leading "to".
std::vector<std::string> rankedWordsOf(std::string_view gloss) {
  while (!gloss.empty() && gloss.back() == ' ') gloss.remove_suffix(1);
  if (!gloss.empty() && gloss.back() == ')') {
    std::size_t open = gloss.rfind('(');
    if (open != std::string_view::npos && open > 0) gloss = gloss.substr(0, open);
  }
  std::vector<std::string> words = wordsOf(gloss);
  if (!words.empty() && words.front() == "to") words.erase(words.begin());
  return words;
}

GlossMatch matchOf(std::string_view gloss, const std::vector<std::string>& wanted) {
  std::vector<std::string> words = rankedWordsOf(gloss);
  if (words == wanted) return GlossMatch::kExactly;
  if (words.size() > wanted.size() && std::equal(wanted.begin(), wanted.end(), words.begin())) {
    return GlossMatch::kAtItsStart;
  }
  return GlossMatch::kElsewhere;
}

// The rank of an entry: its best gloss's match, then whether it is common.
struct Rank {
  GlossMatch match = GlossMatch::kElsewhere;
  bool common = false;

  bool operator<(const Rank& other) const {
    if (match != other.match) return match < other.match;
    return common && !other.common;
  }
};

// Its senses are parsed where the answer does not keep them: kept, the
// senses of an answer of every entry would double its memory.
Rank rankOf(const Hit& hit, const std::vector<std::string>& wanted, const Answer& answer,
            EntryScratch& scratch) {
  const EntryParts& parts = answer.partsOf(hit, false, true, scratch);
  Rank rank;
  rank.common = parts.common();
  if (wanted.empty()) return rank;
  for (std::size_t s = 0; s < parts.senseCount(); ++s) {
    for (std::string_view gloss : parts.sense(s).glosses) {
      rank.match = std::min(rank.match, matchOf(gloss, wanted));
    }
  }
  return rank;
}

}  // namespace

bool answerOrderNamed(std::string_view name, AnswerOrder& order) {
  if (name == "index") {
    order = AnswerOrder::kIndex;
  } else if (name == "best") {
    order = AnswerOrder::kBest;
  } else {
    return false;
  }
  return true;
}

void putBestFirst(Answer& answer) {
  std::vector<std::string> wanted;
  if (answer.query.ranksByGloss) wanted = wordsOf(answer.query.text);
  Hits& hits = answer.hits;
  std::vector<std::pair<Rank, Hit>> ranked;
  ranked.reserve(hits.size());
  EntryScratch scratch;
  for (const Hit& hit : hits) ranked.emplace_back(rankOf(hit, wanted, answer, scratch), hit);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < hits.size(); ++i) hits[i] = ranked[i].second;
}

}  // namespace yomidex
