// An answer: everything one typed query finds in a dictionary, made whole
// in one step (Dictionary::answer): the query classified (query.h), its
// entries looked up, filled in, parsed as far as anything after asks,
// ranked (ranking.h), and followed by the entries it finds as a conjugated
// word (deinflected_hits.h). A writer makes its bytes from the answer
// alone.
//
// Each entry of an answer is parsed at most once: its word and reading
// (line_words.h) and its senses (gloss_senses.h). The senses deinflection
// weighs are parsed when their hit is made whole and kept, in a store the
// answer keeps from query to query, for every writer after it; everything
// else (what ranking weighs, what a writer shows) is parsed where the answer
// keeps none, one entry at a time as it is reached, so that an answer of
// every entry of a dictionary never holds all of them parsed. The views of an answer point into the
// dictionary's bytes and those stores, and stay valid until the answer is
// made again.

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
  GlossSenses::Range senses;  // in `store`
  const GlossSenses* store = nullptr;
  bool wordsParsed = false;
  bool sensesParsed = false;

  std::size_t senseCount() const { return senses.size(); }
  bool common() const { return senses.common; }
  // The sense numbered `s` (from 0) of the entry.
  Sense sense(std::size_t s) const { return store->sense(senses.first + s); }
};

// Where a writer has an entry parsed that its answer did not keep: one
// entry at a time, its storage used again from entry to entry.
class EntryScratch {
 private:
  friend class Answer;
  EntryParts parts_;
  GlossSenses senses_;
  // Words that do not stand in their line as they are (a quote bracket in
  // them): a deque, so that their views stay where they are.
  std::deque<std::string> words_;
};

class Answer {
 public:
  Query query;
  Hits hits;  // the query's own entries, then those found as a conjugated word
  // Its glosses are of the edict family's, whose last field may be the
  // entry's number: shown apart (see edict_format.h).
  bool entryNumbers = false;

  // The parts of `hit`, an entry of this answer (filled in with the detail
  // they need): its words where `words`, its senses where `senses`; as kept
  // where they were parsed already, else parsed into `scratch`, and valid
  // until its next use.
  const EntryParts& partsOf(const Hit& hit, bool words, bool senses, EntryScratch& scratch) const;

  // The parts kept of `hit`, whose senses keepSenses() has parsed.
  const EntryParts& keptPartsOf(const Hit& hit) const { return parts_[hit.parts]; }

  // Forgets the hits and what was parsed of them; the storage is kept.
  void clear();

  // Parses the senses of `hit` (its gloss filled in), where not yet parsed,
  // and keeps them for every step after (see keptPartsOf).
  void keepSenses(Hit& hit);

  // The forms undone to reach a hit found as a conjugated word, kept while
  // the answer is (see Hit::deinflectedForms).
  std::vector<std::string_view>& keepForms(std::vector<std::string_view> forms) {
    return forms_.emplace_back(std::move(forms));
  }

 private:
  std::vector<EntryParts> parts_;
  GlossSenses senses_;
  std::deque<std::vector<std::string_view>> forms_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_ANSWER_H_
