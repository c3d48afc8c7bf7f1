// An answer: everything one typed query finds in a dictionary, made whole
// in one step (Dictionary::answer): the query classified (query.h), its
// entries looked up, filled in, parsed as far as anything after asks,
// ranked (ranking.h), and followed by the entries it finds as a conjugated
// word (deinflected_hits.h). A writer makes its bytes from the answer
// alone.
//
// Each entry of an answer is parsed at most once, when its hit is made
// whole: its word and reading (line_words.h) and its senses
// (gloss_senses.h), in stores the answer keeps from query to query. The
// views of an answer point into the dictionary's bytes and those stores,
// and stay valid until the answer is made again.

#ifndef YOMIDEX_DICTIONARY_ANSWER_H_
#define YOMIDEX_DICTIONARY_ANSWER_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/gloss_senses.h"
#include "dictionary/hits.h"
#include "dictionary/query.h"
#include "dictionary/ranking.h"

namespace yomidex {

struct AnswerOptions {
  HitDetail detail = HitDetail::kGloss;     // what each entry carries for its writer
  AnswerOrder order = AnswerOrder::kIndex;  // --sort
  bool deinflect = false;                   // --deinflect
};

// The parts of an entry of an answer, parsed.
struct EntryParts {
  std::string_view word;     // the headword, or the reading where there is none
  std::string_view reading;  // the reading in 【 】, where the line has one
  bool hasReading = false;
  GlossSenses::Range senses;  // in the answer's senses
  bool wordsParsed = false;
  bool sensesParsed = false;
};

class Answer {
 public:
  Query query;
  Hits hits;  // the query's own entries, then those found as a conjugated word

  // The parts of `hit`, an entry of this answer: its words where the answer
  // was made with HitDetail::kWords or more, its senses with kSenses or
  // more (and wherever ranking or deinflection read them).
  const EntryParts& partsOf(const Hit& hit) const { return parts_[hit.parts]; }
  Sense sense(std::size_t s) const { return senses_.sense(s); }

  // Forgets the hits and what was parsed of them; the storage is kept.
  void clear();

  // Parses what `hit` (its gloss, and its line where `words`, filled in)
  // is made of, as far as asked and not yet parsed.
  void parse(Hit& hit, bool words, bool senses);

  // The forms undone to reach a hit found as a conjugated word, kept while
  // the answer is (see Hit::deinflectedForms).
  std::vector<std::string_view>& keepForms(std::vector<std::string_view> forms) {
    return forms_.emplace_back(std::move(forms));
  }

 private:
  std::vector<EntryParts> parts_;
  GlossSenses senses_;
  // Words that do not stand in their line as they are (a quote bracket in
  // them): a deque, so that their views stay where they are.
  std::deque<std::string> words_;
  std::deque<std::vector<std::string_view>> forms_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_ANSWER_H_
