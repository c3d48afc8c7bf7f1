#include "dictionary/ranking.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/entry_ranks.h"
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

// The rank of an entry: its best gloss's match; whether it was found as a
// conjugation, and through how many forms; then as a word.
struct Rank {
  GlossMatch match = GlossMatch::kElsewhere;
  std::size_t formsUndone = 0;  // 0 for an entry the query found itself
  std::uint32_t word = 0;       // see entry_ranks.h
};

// The senses of an English query's entries are parsed where the answer
// does not keep them: kept, the senses of an answer of every entry would
// double its memory.
Rank rankOf(const Hit& hit, const std::vector<std::string>& wanted, EntryRanks& ranks,
            const Answer& answer, EntryScratch& scratch) {
  Rank rank;
  rank.word = ranks.rankOf(hit.position);
  if (hit.deinflectedForms != nullptr) rank.formsUndone = hit.deinflectedForms->size();
  if (wanted.empty()) return rank;
  const EntryParts& parts = answer.partsOf(hit, false, true, scratch);
  for (std::size_t s = 0; s < parts.senseCount(); ++s) {
    for (std::string_view gloss : parts.sense(s).glosses) {
      rank.match = std::min(rank.match, matchOf(gloss, wanted));
    }
  }
  return rank;
}

// The entries found as one dictionary form stand together: they share the
// forms undone. Each ranks with its group's best and its group's first.
struct Ranked {
  Rank rank;
  std::uint32_t groupBest;
  std::size_t group;  // the place of the group's first entry in the answer
  Hit hit;

  auto key() const {
    return std::make_tuple(rank.match, rank.formsUndone, groupBest, group, rank.word);
  }
};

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

void putBestFirst(Answer& answer, EntryRanks& ranks) {
  std::vector<std::string> wanted;
  if (answer.query.ranksByGloss) wanted = wordsOf(answer.query.text);
  Hits& hits = answer.hits;
  std::vector<Ranked> ranked;
  ranked.reserve(hits.size());
  EntryScratch scratch;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    ranked.push_back({rankOf(hits[i], wanted, ranks, answer, scratch), 0, 0, hits[i]});
  }
  // The query's own entries are one group (0); those of one dictionary form
  // (the same forms undone) another each, named by its first entry, and
  // ranked with its best entry, which its first keeps.
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const auto* forms = ranked[i].hit.deinflectedForms;
    if (forms == nullptr) continue;
    std::size_t first = 0;
    while (ranked[first].hit.deinflectedForms != forms) ++first;  // at i at the latest
    ranked[i].group = first;
    std::uint32_t& best = ranked[first].groupBest;
    best = first == i ? ranked[i].rank.word : std::min(best, ranked[i].rank.word);
  }
  for (Ranked& entry : ranked) {
    if (entry.hit.deinflectedForms != nullptr) entry.groupBest = ranked[entry.group].groupBest;
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.key() < b.key(); });
  for (std::size_t i = 0; i < hits.size(); ++i) hits[i] = ranked[i].hit;
}

}  // namespace yomidex
