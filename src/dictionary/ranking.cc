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
#include "dictionary/kanji_frequency.h"
#include "dictionary/query.h"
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
using Meeting = std::tuple<GlossMatch, bool, bool, bool, std::uint32_t, std::size_t>;
constexpr Meeting kNoMeeting = {GlossMatch::kElsewhere, true, true, true, UINT32_MAX, SIZE_MAX};

// Whether `word` is written in katakana throughout, as a loanword is.
bool isLoanword(std::string_view word) {
  return !word.empty() && everyCharacter(word, [](std::string_view character) {
    return isOfRow(character, kKatakanaRow) || character == kLongVowelMark;
  });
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
            const KanjiFrequencies* frequencies, const Answer& answer, EntryScratch& scratch) {
  Rank rank;
  rank.word = ranks.rankOf(hit.position);
  if (hit.deinflectedForms != nullptr) rank.formsUndone = hit.deinflectedForms->size();
  if (wanted.empty()) return rank;
  const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kAll, scratch);
  bool notCommon = !EntryRanks::common(rank.word);
  bool loanword = !entry.hasReading && isLoanword(entry.word);
  std::uint32_t rarest = frequencies == nullptr ? 0 : frequencies->rarestIn(entry.word);
  for (std::size_t s = 0; s < entry.senseCount(); ++s) {
    const auto& glosses = entry.sense(s).glosses;
    for (std::size_t g = 0; g < glosses.size(); ++g) {
      rank.match = std::min(rank.match, Meeting{glossMatchOf(glosses[g], wanted), s > 0 || g > 0,
                                                notCommon, loanword, rarest, glosses.size()});
    }
  }
  return rank;
}

// Where an entry stands before its rank as a word is weighed: its best
// gloss's meeting; then the query's own entries before those found as a
// conjugation, and of those, the ones of common dictionary forms first
// (為る before 占む for します); typed in kana, those of a common word
// written in kana (為る's passive stem before 去る's imperative for され);
// then those through fewer forms (出来る's polite negative before 為る's
// potential for できません), then by the best rank of the entries of their
// dictionary form (found through the same forms): where two such ranks of
// other readings tie but for their senses, the more frequent kanji first
// (持つ before 盛る for もって); and together with the first of them in the
// answer. All but the meeting are zero for a query's own entries.
//
// A query written in kana that may be a conjugation of a common word
// written in kana (為る, 成る) is weighed apart: a verb that is that word's
// passive or causative listed as a word (為れる, される, 為る's passive;
// 為せる, させる) comes right after that word's entries (`yielded`), so
// that される and されます find 為る first. A potential (出来る) or a
// negative (無い) listed is a word of its own, and keeps its place. And
// the query's own entries not written in kana, which text would not have
// written so, come after the forms of a basic word in kana (為る, 有る,
// 無い) that the kana spell (しない: 為る before 市内), but for a masu stem
// or a volitional, which many nouns' readings spell too (し, しよう: 死,
// 使用); so do its own entries in kana that name grammar alone, the form
// itself listed as an expression or a particle, which the word explains
// (して, すれば: 為る; なければなりません: 無い).
struct Standing {
  Meeting match = kNoMeeting;
  bool otherKey = false;  // loosely, an entry not filed under the key typed
  bool conjugation = false;
  bool groupNotCommon = false;
  bool groupNotInKana = false;  // typed in kana: of no common word written so
  std::size_t formsUndone = 0;
  std::uint32_t groupBest = 0;
  // By the kanji frequencies, where read; 0 for a group that holds a
  // common word written in kana.
  std::uint32_t groupRarest = 0;
  std::size_t group = 0;
  bool yielded = false;

  auto key() const {
    return std::make_tuple(match, otherKey, groupNotCommon, conjugation, groupNotInKana,
                           formsUndone, EntryRanks::beforeSenses(groupBest), groupRarest, groupBest,
                           group, yielded);
  }
  bool operator<(const Standing& other) const { return key() < other.key(); }
  bool operator==(const Standing& other) const { return key() == other.key(); }
};

// The forms a verb is listed under as a word of its own which is a form of
// another (為れる, される, is 為る's passive; 為せる, させる, its
// causative), where a potential (出来る) or a negative (無い) is a word of
// its own.
constexpr std::string_view kListedForms[] = {"passive", "causative"};

// Whether the forms `inner` are those of `outer` but for the first (from
// the dictionary form outward), which is one of kListedForms: a word of
// `inner` is that form of the word of `outer`.
bool isListedFormOf(const std::vector<std::string_view>& inner,
                    const std::vector<std::string_view>& outer) {
  return outer.size() == inner.size() + 1 &&
         std::find(std::begin(kListedForms), std::end(kListedForms), outer.front()) !=
             std::end(kListedForms) &&
         std::equal(inner.begin(), inner.end(), outer.begin() + 1);
}

// The outermost forms whose kana are those of many a noun as well (し,
// してい, しよう: 死, 指定, 使用).
constexpr std::string_view kNounLikeForms[] = {"masu stem", "volitional"};

// Where the query is written in kana, whether the entry `hit` of `answer`,
// ranked `rank`, yields to a conjugation through `forms` of a common word
// written in kana, ranked `formsBest` (see Standing): it is the query's own
// entry, not written in kana (and no common word in kana) or written in
// kana and naming grammar alone, and that word is a basic one reached by
// other than a noun-like form; or it is a verb whose dictionary form (the
// query, for its own entry) is a form of that word listed as a word.
bool yieldsTo(const Answer& answer, const Hit& hit, std::uint32_t rank,
              const std::vector<std::string_view>& forms, std::uint32_t formsBest,
              EntryScratch& scratch) {
  static const std::vector<std::string_view> kOwnEntry;
  if (hit.deinflectedForms == nullptr && EntryRanks::basicInKana(formsBest) && !forms.empty() &&
      std::find(std::begin(kNounLikeForms), std::end(kNounLikeForms), forms.back()) ==
          std::end(kNounLikeForms)) {
    const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kAll, scratch);
    if (everyCharacter(entry.word, isKanaOrLongMark) ? namesGrammarAlone(*entry.store, entry.senses)
                                                     : !EntryRanks::commonInKana(rank)) {
      return true;
    }
  }
  if (!isListedFormOf(hit.deinflectedForms ? *hit.deinflectedForms : kOwnEntry, forms)) {
    return false;
  }
  const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kSenses, scratch);
  return inflects(*entry.store, entry.senses);
}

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

// Where the query is written in kana, puts each entry that yields to a
// conjugation of a common word written in kana (see Standing) right after
// the best such conjugation's entries. `firstOf`: the first entry of each
// conjugation's group.
void weighKanaWords(
    const Answer& answer, const std::vector<std::uint32_t>& wordRanks,
    const std::unordered_map<const std::vector<std::string_view>*, std::size_t>& firstOf,
    std::vector<Standing>& standings, EntryScratch& scratch) {
  if (answer.query.script != Script::kKana) return;
  std::vector<std::size_t> kanaWords;  // the first entries of their groups
  for (const auto& [forms, first] : firstOf) {
    if (EntryRanks::commonInKana(standings[first].groupBest)) kanaWords.push_back(first);
  }
  if (kanaWords.empty()) return;
  std::sort(kanaWords.begin(), kanaWords.end(),
            [&](std::size_t a, std::size_t b) { return standings[a] < standings[b]; });
  std::vector<Standing> weighed = standings;
  for (std::size_t i = 0; i < standings.size(); ++i) {
    for (std::size_t first : kanaWords) {
      const Hit& hit = answer.hits[i];
      if (!yieldsTo(answer, hit, wordRanks[i], *answer.hits[first].deinflectedForms,
                    standings[first].groupBest, scratch)) {
        continue;
      }
      weighed[i] = standings[first];
      weighed[i].yielded = true;
      break;
    }
  }
  standings.swap(weighed);
}

// How frequent the word of `hit` is by its kanji, where `frequencies` are
// read: its rarest kanji's place; 0 (the most frequent) where they are not.
std::uint32_t rarestKanjiOf(const Hit& hit, const KanjiFrequencies* frequencies,
                            const Answer& answer, EntryScratch& scratch) {
  if (frequencies == nullptr) return 0;
  return frequencies->rarestIn(answer.parsedOf(hit, EntryFields::kWords, scratch).word);
}

// The standings of the hits of `answer` and their ranks as words.
struct Standings {
  std::vector<Standing> of;
  std::vector<std::uint32_t> wordRanks;
};

Standings standingsOf(const Answer& answer, EntryRanks& ranks,
                      const KanjiFrequencies* frequencies) {
  std::vector<std::string> wanted;
  if (answer.query.seeksGlossWords) wanted = wordsOf(answer.query.text);
  const Hits& hits = answer.hits;
  Standings standings;
  standings.wordRanks.resize(hits.size());
  standings.of.resize(hits.size());
  std::vector<Standing>& of = standings.of;
  // By the first entry of each dictionary form's group, whether the group
  // holds a common word written in kana, whose kanji say nothing of it.
  std::vector<bool> inKana(hits.size(), false);
  // The first entry of each dictionary form's group, by the forms undone.
  std::unordered_map<const std::vector<std::string_view>*, std::size_t> firstOf;
  EntryScratch scratch;
  bool holdsKanji = answer.query.script == Script::kKanji;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    Rank rank = rankOf(hits[i], wanted, ranks, frequencies, answer, scratch);
    standings.wordRanks[i] =
        answer.query.oneReading ? rank.word : EntryRanks::amongReadings(rank.word);
    of[i].match = rank.match;
    of[i].formsUndone = rank.formsUndone;
    if (hits[i].deinflectedForms == nullptr) {
      of[i].otherKey =
          answer.query.loose && !answer.query.sought.empty() && hits[i].key != answer.query.sought;
      of[i].groupNotCommon = holdsKanji && !EntryRanks::common(rank.word);
      continue;
    }
    auto [first, isFirst] = firstOf.emplace(hits[i].deinflectedForms, i);
    of[i].group = first->second;
    Standing& group = of[first->second];
    if (EntryRanks::commonInKana(rank.word)) inKana[first->second] = true;
    if (isFirst || rank.word < group.groupBest) {
      group.groupBest = rank.word;
      group.groupRarest = rarestKanjiOf(hits[i], frequencies, answer, scratch);
    }
  }
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (hits[i].deinflectedForms != nullptr) {
      const Standing& group = of[of[i].group];
      bool heldInKana = inKana[of[i].group];
      of[i].conjugation = true;
      of[i].groupBest = group.groupBest;
      of[i].groupRarest = heldInKana ? 0 : group.groupRarest;
      of[i].groupNotCommon = !EntryRanks::common(group.groupBest);
      of[i].groupNotInKana = answer.query.script == Script::kKana && !heldInKana;
    }
  }
  weighKanaWords(answer, standings.wordRanks, firstOf, of, scratch);
  return standings;
}

// Whether any hit of `hits` was found as a conjugation.
bool holdsConjugations(const Hits& hits) {
  return std::any_of(hits.begin(), hits.end(),
                     [](const Hit& hit) { return hit.deinflectedForms != nullptr; });
}

}  // namespace

bool weighsKanjiFrequencies(const Answer& answer) {
  return answer.query.seeksGlossWords || holdsConjugations(answer.hits);
}

std::string whyPlaced(const Answer& answer, const Hit& hit, EntryRanks& ranks,
                      const KanjiFrequencies* frequencies) {
  std::vector<std::string> wanted;
  if (answer.query.seeksGlossWords) wanted = wordsOf(answer.query.text);
  EntryScratch scratch;
  Rank rank = rankOf(hit, wanted, ranks, frequencies, answer, scratch);
  std::string said;
  if (!wanted.empty()) {
    constexpr const char* kMatches[] = {"gloss: exactly the words", "gloss: the words but for to",
                                        "gloss: begins with the words", "gloss: holds the words"};
    said.append(kMatches[static_cast<int>(std::get<0>(rank.match))]);
    if (!std::get<1>(rank.match)) said.append(", its first meaning");
    std::uint32_t rarest = std::get<4>(rank.match);
    if (frequencies != nullptr && rarest < KanjiFrequencies::kUnranked) {
      said.append(", its rarest kanji ").append(std::to_string(rarest)).append(" of 2,500");
    }
    said.append("; ");
  }
  said.append(rank.formsUndone == 0 ? "its own entry"
                                    : "a conjugation, " + std::to_string(rank.formsUndone) +
                                          (rank.formsUndone == 1 ? " form" : " forms"));
  // Only an answer with conjugations weighs an entry by the others (of a
  // few, so that weighing them all again for each entry costs little).
  if (holdsConjugations(answer.hits)) {
    Standings standings = standingsOf(answer, ranks, frequencies);
    for (std::size_t i = 0; i < answer.hits.size(); ++i) {
      if (answer.hits[i].position != hit.position ||
          answer.hits[i].deinflectedForms != hit.deinflectedForms) {
        continue;
      }
      const Standing& standing = standings.of[i];
      bool writtenApart = rank.formsUndone == 0 &&
                          !everyCharacter(answer.parsedOf(hit, EntryFields::kWords, scratch).word,
                                          isKanaOrLongMark);
      if (standing.yielded && writtenApart) {
        said.append(", not written in kana as typed: after the forms of a basic word in kana");
      } else if (standing.yielded) {
        said.append(", a form of another word listed as a word: after that word");
      }
      if (rank.formsUndone == 0 && standing.groupNotCommon) {
        said.append(", not common: after the common words it may be a form of");
      }
      if (rank.formsUndone > 0 && standing.groupRarest > 0 &&
          standing.groupRarest < KanjiFrequencies::kUnranked) {
        said.append(", its dictionary form's rarest kanji ")
            .append(std::to_string(standing.groupRarest))
            .append(" of 2,500");
      }
    }
  }
  if (!answer.query.oneReading) rank.word = EntryRanks::amongReadings(rank.word);
  return said + "; " + EntryRanks::describe(rank.word);
}

std::optional<AnswerOrder> answerOrderNamed(std::string_view name) {
  if (name == "index") return AnswerOrder::kIndex;
  if (name == "best") return AnswerOrder::kBest;
  return std::nullopt;
}

void putBestFirst(Answer& answer, EntryRanks& ranks, const KanjiFrequencies* frequencies) {
  Standings standings = standingsOf(answer, ranks, frequencies);
  Hits& hits = answer.hits;
  // By rank as words, then (stably) by standing where standings differ.
  std::vector<std::uint32_t> order(hits.size());
  std::iota(order.begin(), order.end(), 0);
  radixSortByKey(order, [&](std::uint32_t i) { return standings.wordRanks[i]; });
  std::vector<Standing> distinct = distinctOf(standings.of);
  if (distinct.size() > 1) {
    std::vector<std::uint32_t> place(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
      place[i] = static_cast<std::uint32_t>(
          std::lower_bound(distinct.begin(), distinct.end(), standings.of[i]) - distinct.begin());
    }
    radixSortByKey(order, [&](std::uint32_t i) { return place[i]; });
  }
  Hits sorted;
  sorted.reserve(hits.size());
  for (std::uint32_t i : order) sorted.push_back(hits[i]);
  hits.swap(sorted);
}

}  // namespace yomidex
