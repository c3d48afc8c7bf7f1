#include "dictionary/ranking.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/gloss_search.h"
#include "dictionary/gloss_senses.h"
#include "dictionary/word_order.h"
#include "kana/deinflection.h"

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

// Edict's tags of a spelling that is irregular, outdated or rare.
constexpr std::string_view kIrregularSpellingTags[] = {"iK", "ik", "oK", "ok", "io"};

bool spelledIrregularly(const EntryParts& parts) {
  for (std::size_t s = 0; s < parts.senseCount(); ++s) {
    for (std::string_view tag : parts.sense(s).misc) {
      if (std::find(std::begin(kIrregularSpellingTags), std::end(kIrregularSpellingTags), tag) !=
          std::end(kIrregularSpellingTags)) {
        return true;
      }
    }
  }
  return false;
}

// Whether an entry's parts of speech make it a verb or an adjective, whose
// forms change (a noun that takes する, an adjectival noun, do not).
bool inflects(const EntryParts& parts) {
  for (std::size_t s = 0; s < parts.senseCount(); ++s) {
    for (std::string_view tag : parts.sense(s).pos) {
      if ((classesOfPartOfSpeech(tag) & ~(kSuruNoun | kAdjectivalNoun)) != 0) return true;
    }
  }
  return false;
}

// How an entry ranks as a word: by its spelling, its place in the word
// order, whether it is common, and then by how many senses it has: where
// the order gives two words one place (夜 first of よる, 寄る of よr), the
// one with more senses is the more frequent more often (measured on
// bench/everyday-words.txt: see README). Less is better.
struct WordRank {
  bool irregular = false;
  std::uint32_t place = WordOrder::kNotListed;
  bool common = false;
  std::size_t senses = 0;

  auto key() const { return std::make_tuple(irregular, place, !common, SIZE_MAX - senses); }
  bool operator<(const WordRank& other) const { return key() < other.key(); }
};

// The rank of an entry: its best gloss's match; whether it was found as a
// conjugation, and through how many forms; then as a word.
struct Rank {
  GlossMatch match = GlossMatch::kElsewhere;
  std::size_t formsUndone = 0;  // 0 for an entry the query found itself
  WordRank word;
};

// Its senses are parsed where the answer does not keep them: kept, the
// senses of an answer of every entry would double its memory.
Rank rankOf(const Hit& hit, const std::vector<std::string>& wanted, const WordOrder& order,
            const Answer& answer, EntryScratch& scratch) {
  const EntryParts& parts = answer.partsOf(hit, true, true, scratch);
  Rank rank;
  rank.word.common = parts.common();
  rank.word.irregular = spelledIrregularly(parts);
  rank.word.place =
      order.placeOf(parts.word, parts.hasReading ? parts.reading : parts.word, inflects(parts));
  rank.word.senses = parts.senseCount();
  if (hit.deinflectedForms != nullptr) rank.formsUndone = hit.deinflectedForms->size();
  if (wanted.empty()) return rank;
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
  WordRank groupBest;
  std::size_t group;  // the place of the group's first entry in the answer
  Hit hit;

  auto key() const {
    return std::make_tuple(rank.match, rank.formsUndone, groupBest.key(), group, rank.word.key());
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

void putBestFirst(Answer& answer, const WordOrder& order) {
  std::vector<std::string> wanted;
  if (answer.query.ranksByGloss) wanted = wordsOf(answer.query.text);
  Hits& hits = answer.hits;
  std::vector<Ranked> ranked;
  ranked.reserve(hits.size());
  EntryScratch scratch;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    ranked.push_back({rankOf(hits[i], wanted, order, answer, scratch), {}, 0, hits[i]});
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
    WordRank& best = ranked[first].groupBest;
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
