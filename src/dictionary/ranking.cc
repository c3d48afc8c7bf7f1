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
#include "util/euc_jp.h"
#include "util/radix_sort.h"

namespace yomidex {
namespace {

// Where an entry's best gloss meets an English query: the match, then
// whether that gloss is the entry's first meaning (the first gloss of its
// first sense), which comes before a later one of the same match; then a
// common word first; then a word of Japanese before a loanword (大きい
// before ビッグ for "big"); then how many glosses share its sense (the
// fewer, the more the query is what the word means: 食べる's "to eat" alone
// before 喫する's "to eat/to drink/to smoke"). Less is better.
using Meeting = std::tuple<GlossMatch, bool, bool, bool, std::size_t>;
constexpr Meeting kNoMeeting = {GlossMatch::kElsewhere, true, true, true, SIZE_MAX};

// Whether `word` is written in katakana throughout, as a loanword is.
bool isLoanword(std::string_view word) {
  for (std::size_t at = 0; at + 1 < word.size(); at += 2) {
    std::string_view character = word.substr(at, 2);
    if (!isOfRow(character, kKatakanaRow) && character != kLongVowelMark) return false;
  }
  return word.size() >= 2 && word.size() % 2 == 0;
}

// The rank of an entry: its best gloss's meeting; whether it was found as a
// conjugation, and through how many forms; then as a word.
struct Rank {
  Meeting match = kNoMeeting;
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
  const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kAll, scratch);
  bool notCommon = !EntryRanks::common(rank.word);
  bool loanword = !entry.hasReading && isLoanword(entry.word);
  for (std::size_t s = 0; s < entry.senseCount(); ++s) {
    const auto& glosses = entry.sense(s).glosses;
    for (std::size_t g = 0; g < glosses.size(); ++g) {
      rank.match = std::min(rank.match, Meeting{glossMatchOf(glosses[g], wanted), s > 0 || g > 0,
                                                notCommon, loanword, glosses.size()});
    }
  }
  return rank;
}

// Where an entry stands before its rank as a word is weighed: its best
// gloss's meeting; then the query's own entries before those found as a
// conjugation, and of those, the ones of common dictionary forms first
// (為る before 占む for します), then those through fewer forms (出来る's
// polite negative before 為る's potential for できません), then by the best
// rank of the entries of their dictionary form (found through the same
// forms), and together with the first of them in the answer. All but the
// meeting are zero for a query's own entries.
struct Standing {
  Meeting match = kNoMeeting;
  bool conjugation = false;
  bool groupNotCommon = false;
  std::size_t formsUndone = 0;
  std::uint32_t groupBest = 0;
  std::size_t group = 0;

  auto key() const {
    return std::make_tuple(match, conjugation, groupNotCommon, formsUndone, groupBest, group);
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

std::string whyPlaced(const Answer& answer, const Hit& hit, EntryRanks& ranks) {
  std::vector<std::string> wanted;
  if (answer.query.seeksGlossWords) wanted = wordsOf(answer.query.text);
  EntryScratch scratch;
  Rank rank = rankOf(hit, wanted, ranks, answer, scratch);
  std::string said;
  if (!wanted.empty()) {
    constexpr const char* kMatches[] = {"gloss: exactly the words", "gloss: the words but for to",
                                        "gloss: begins with the words", "gloss: holds the words"};
    said.append(kMatches[static_cast<int>(std::get<0>(rank.match))]);
    if (!std::get<1>(rank.match)) said.append(", its first meaning");
    said.append("; ");
  }
  said.append(rank.formsUndone == 0 ? "its own entry"
                                    : "a conjugation, " + std::to_string(rank.formsUndone) +
                                          (rank.formsUndone == 1 ? " form" : " forms"));
  return said + "; " + EntryRanks::describe(rank.word);
}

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
      standings[i].conjugation = true;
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
