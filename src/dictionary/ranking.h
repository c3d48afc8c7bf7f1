// Best matches first (--sort=best): a step between the hits of a query and
// the writer of its answer, which puts the entries a person most likely
// means at the top. The order is stable, and made only of what the query,
// each entry's words and gloss (gloss_senses.h) and the word order say:
//
//   for an English query, first the entries with a sense one of whose
//   glosses is exactly the query's words (its case and a parenthesised
//   remark at its end aside: "water (esp. cool, fresh water)" is "water"),
//   then those where it is but for a leading "to" the query has not ("to
//   water"), then those with a gloss that begins with them, then the rest;
//   within each, the entries whose first meaning (the first gloss of their
//   first sense) it is, then common words, then words of Japanese before
//   loanwords, then, where KANJIDIC is read, those whose rarest kanji is
//   the more frequent (kanji_frequency.h: 茶道 before 茶の湯 for "tea
//   ceremony"), then those whose sense holds fewer glosses;
//   then, looked up loosely, the entries filed under the key typed (kyou:
//   今日 before 虚, kyo); then the query's own entries before those found
//   as a conjugation of
//   it (deinflected_hits.h), common dictionary forms first, then those
//   through fewer forms, the entries of one dictionary form together (as
//   its best entry ranks); but a query written with a kanji puts its own
//   entries that are not common after the common dictionary forms (押して:
//   押す first), and a query in kana puts a verb that is the passive or
//   causative of a common word written in kana, listed as a word, right
//   after that word (されます: 為る before 為れる), and its own entries not
//   written in kana after the forms of a basic word in kana it spells, but
//   for a masu stem or a volitional, which many nouns' readings spell too
//   (しない: 為る before 市内; しよう: 使用 first), and so do its own entries
//   in kana that name grammar alone (して: 為る first); typed in kana, the
//   forms of a common word written in kana before the others (され: 為る's
//   passive before 去る's imperative); dictionary forms of other readings
//   that tie but for their senses by their rarest kanji, where KANJIDIC is
//   read (もって: 持つ before 盛る);
//   then, as words, by their ranks (entry_ranks.h): spellings edict calls
//   irregular, outdated or rare (iK, ik, oK, ok, io) after the others, and
//   words of old or rare use; a basic word written in kana (為る, 成る)
//   before the rest, among the entries of one reading; then
//   by the word's place in the word order of a conversion dictionary
//   (word_order.h), words it lists before those it does not; then the
//   common entries (edict's (P)) first; then those with more senses;
//   then the index's order.

#ifndef YOMIDEX_DICTIONARY_RANKING_H_
#define YOMIDEX_DICTIONARY_RANKING_H_

#include <optional>
#include <string>
#include <string_view>

namespace yomidex {
class Answer;
class EntryRanks;
class KanjiFrequencies;
struct Hit;
}  // namespace yomidex

namespace yomidex {

// How the entries of an answer are ordered.
enum class AnswerOrder { kIndex, kBest };

// The order a name names (index, best); false for another.
std::optional<AnswerOrder> answerOrderNamed(std::string_view name);

// Whether putting `answer` best first weighs the kanji frequencies: it is
// English, or holds conjugations.
bool weighsKanjiFrequencies(const Answer& answer);

// The hits of `answer` (their glosses filled in) put best first for its
// query, as above, the entries ranked as words by `ranks`, and by
// `frequencies` too where given (see weighsKanjiFrequencies). Throws as
// EntryRanks::rankOf does.
void putBestFirst(Answer& answer, EntryRanks& ranks, const KanjiFrequencies* frequencies = nullptr);

// What placed `hit`, an entry of `answer`, where putBestFirst put it, for a
// person (--why): how its gloss meets an English query, whether it was
// found as a conjugation and through how many forms, then its rank as a
// word (EntryRanks::describe).
std::string whyPlaced(const Answer& answer, const Hit& hit, EntryRanks& ranks,
                      const KanjiFrequencies* frequencies = nullptr);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_RANKING_H_
