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
  // A query in Japanese finds them too, whatever `deinflect` says: on
  // unless --no-deinflect.
  bool deinflectJapanese = false;

  // Whether `query` finds the dictionary forms it may be a conjugation of.
  bool deinflects(const Query& query) const {
    return deinflect || (deinflectJapanese && query.conjugated == Conjugated::kAsTyped);
  }
};

// What is parsed of an entry of an answer: its words, its senses, or both.
enum class EntryFields { kWords, kSenses, kAll };

// An entry of an answer, parsed.
struct ParsedEntry {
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
  ParsedEntry parsed_;
  GlossSenses senses_;
  // Words that do not stand in their line as they are (a quote bracket in
  // them): a deque, so that their views stay where they are.
  std::deque<std::string> words_;
};

class Answer {
 public:
  Query query;
  Hits hits;  // the query's own entries, then those found as a conjugated word
  // Its glosses may end with the entry's number (line_format.h), which
  // answers show apart: see glossShown and sequenceOf.
  bool entryNumbers = false;

  // The gloss of `hit` as answers show it: without the entry's number.
  std::string_view glossShown(const Hit& hit) const;
  // The entry's number of `hit` (edict2's sequence); 0 where it has none.
  std::uint64_t sequenceOf(const Hit& hit) const;

  // `hit`, an entry of this answer (filled in with the detail they need),
  // parsed: its words, its senses or both, as `fields` ask; as kept
  // where they were parsed already, else parsed into `scratch`, and valid
  // until its next use.
  const ParsedEntry& parsedOf(const Hit& hit, EntryFields fields, EntryScratch& scratch) const;

  // What is kept parsed of `hit`, whose senses keepSenses() has parsed.
  const ParsedEntry& keptParsedOf(const Hit& hit) const { return parsed_[hit.parsed]; }

  // Forgets the hits and what was parsed of them; the storage is kept.
  void clear();

  // Parses the senses of `hit` (its gloss filled in), where not yet parsed,
  // and keeps them for every step after (see keptParsedOf).
  void keepSenses(Hit& hit);

  // The forms undone to reach a hit found as a conjugated word, kept while
  // the answer is (see Hit::deinflectedForms).
  std::vector<std::string_view>& keepForms(std::vector<std::string_view> forms) {
    return forms_.emplace_back(std::move(forms));
  }

 private:
  std::vector<ParsedEntry> parsed_;
  GlossSenses senses_;
  std::deque<std::vector<std::string_view>> forms_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_ANSWER_H_
