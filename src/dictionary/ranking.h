// Best matches first (--sort=best): a step between the hits of a query and
// the writer of its answer, which puts the entries a person most likely
// means at the top. The order is stable, and made only of what the query
// and each entry's gloss (gloss_senses.h) say:
//
//   for an English query, first the entries with a sense one of whose
//   glosses is exactly the query's words (its case, a leading "to " and a
//   parenthesised remark at its end aside: "water (esp. cool, fresh water)"
//   is "water"), then those with a gloss that begins with them, then the
//   rest;
//   for every kind, within each of those groups, the common entries (edict's
//   (P)) before the others;
//   then the index's order.

#ifndef YOMIDEX_DICTIONARY_RANKING_H_
#define YOMIDEX_DICTIONARY_RANKING_H_

#include <string_view>

namespace yomidex {
class Answer;
}

namespace yomidex {

// How the entries of an answer are ordered.
enum class AnswerOrder { kIndex, kBest };

// The order a name names (index, best); false for another.
bool answerOrderNamed(std::string_view name, AnswerOrder& order);

// The hits of `answer` (their glosses filled in) put best first for its
// query, as above.
void putBestFirst(Answer& answer);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_RANKING_H_
