#include "dictionary/ranking.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/entry_ranks.h"
#include "dictionary/gloss_search.h"
#include "dictionary/gloss_senses.h"
#include "util/radix_sort.h"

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
  const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kSenses, scratch);
  for (std::size_t s = 0; s < entry.senseCount(); ++s) {
    for (std::string_view gloss : entry.sense(s).glosses) {
      rank.match = std::min(rank.match, matchOf(gloss, wanted));
    }
  }
  return rank;
}

// Where an entry stands before its rank as a word is weighed: its best
// gloss's match; the forms undone; and, for an entry found as a conjugation,
// the best rank of the entries of its dictionary form (found through the
// same forms) and the first of them in the answer, so that they stand
// together. All but the match are zero for a query's own entries.
struct Standing {
  GlossMatch match = GlossMatch::kElsewhere;
  // The query's own entries (0), then its dictionary forms (1).
  int tier = 0;
  bool groupNotCommon = false;
  std::size_t formsUndone = 0;
  std::uint32_t groupBest = 0;
  std::size_t group = 0;

  // Then common words first (為る before 占む for します), then those
  // through fewer forms (出来る's polite negative before 為る's potential
  // for できません), then by the best rank of each.
  auto key() const {
    return std::make_tuple(match, tier, groupNotCommon, formsUndone, groupBest, group);
  }
  bool operator<(const Standing& other) const { return key() < other.key(); }
  bool operator==(const Standing& other) const { return key() == other.key(); }
};

// The distinct standings of `standings`, in order: a few (the gloss
// matches, the dictionary forms found), however many entries.
std::vector<Standing> distinctOf(const std::vector<Standing>& standings) {
  std::vector<Standing> distinct;
  for (const Standing& standing : standings) {
    auto at = std::lower_bound(distinct.begin(), distinct.end(), standing);
    if (at == distinct.end() || !(*at == standing)) distinct.insert(at, standing);
  }
  return distinct;
}

}  // namespace

std::optional<AnswerOrder> answerOrderNamed(std::string_view name) {
  if (name == "index") return AnswerOrder::kIndex;
  if (name == "best") return AnswerOrder::kBest;
  return std::nullopt;
}

void putBestFirst(Answer& answer, EntryRanks& ranks) {
  std::vector<std::string> wanted;
  if (answer.query.seeksGlossWords) wanted = wordsOf(answer.query.text);
  Hits& hits = answer.hits;
  std::vector<std::uint32_t> wordRanks(hits.size());
  std::vector<Standing> standings(hits.size());
  // The first entry of each dictionary form's group, by the forms undone.
  std::unordered_map<const std::vector<std::string_view>*, std::size_t> firstOf;
  EntryScratch scratch;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    Rank rank = rankOf(hits[i], wanted, ranks, answer, scratch);
    wordRanks[i] = rank.word;
    standings[i].match = rank.match;
    standings[i].formsUndone = rank.formsUndone;
    if (hits[i].deinflectedForms == nullptr) continue;
    auto [first, isFirst] = firstOf.emplace(hits[i].deinflectedForms, i);
    standings[i].group = first->second;
    std::uint32_t& best = standings[first->second].groupBest;
    best = isFirst ? rank.word : std::min(best, rank.word);
  }
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (hits[i].deinflectedForms != nullptr) {
      standings[i].tier = 1;
      standings[i].groupBest = standings[standings[i].group].groupBest;
      standings[i].groupNotCommon = !EntryRanks::common(standings[i].groupBest);
    }
  }
  // By rank as words, then (stably) by standing where standings differ.
  std::vector<std::uint32_t> order(hits.size());
  std::iota(order.begin(), order.end(), 0);
  radixSortByKey(order, [&](std::uint32_t i) { return wordRanks[i]; });
  std::vector<Standing> distinct = distinctOf(standings);
  if (distinct.size() > 1) {
    std::vector<std::uint32_t> place(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
      place[i] = static_cast<std::uint32_t>(
          std::lower_bound(distinct.begin(), distinct.end(), standings[i]) - distinct.begin());
    }
    radixSortByKey(order, [&](std::uint32_t i) { return place[i]; });
  }
  Hits sorted;
  sorted.reserve(hits.size());
  for (std::uint32_t i : order) sorted.push_back(hits[i]);
  hits.swap(sorted);
}

}  // namespace yomidex
