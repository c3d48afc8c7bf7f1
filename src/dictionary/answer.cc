#include "dictionary/answer.h"

#include "dictionary/line_words.h"

namespace yomidex {
namespace {

// Parses what `parts` lacks of `hit`, as far as asked: its words, kept in
// `words` where they do not stand in its line as they are, and its senses,
// kept in `senses`.
void parseInto(const Hit& hit, bool words, bool senses, EntryParts& parts,
               std::deque<std::string>& wordStore, GlossSenses& senseStore) {
  if (words && !parts.wordsParsed) {
    LineWords lineWords = wordsOfLine(hit.line, wordStore);
    parts.word = lineWords.word;
    parts.reading = lineWords.reading;
    parts.hasReading = lineWords.hasReading;
    parts.wordsParsed = true;
  }
  if (senses && !parts.sensesParsed) {
    parts.senses = senseStore.add(hit.gloss);
    parts.store = &senseStore;
    parts.sensesParsed = true;
  }
}

}  // namespace

void Answer::clear() {
  hits.clear();
  parts_.clear();
  senses_.clear();
  words_.clear();
  forms_.clear();
}

void Answer::parse(Hit& hit, bool words, bool senses) {
  if (hit.parts == Hit::kNotParsed) {
    hit.parts = static_cast<std::uint32_t>(parts_.size());
    parts_.emplace_back();
  }
  parseInto(hit, words, senses, parts_[hit.parts], words_, senses_);
}

const EntryParts& Answer::partsOf(const Hit& hit, bool words, bool senses,
                                  EntryScratch& scratch) const {
  if (hit.parts != Hit::kNotParsed) {
    const EntryParts& kept = parts_[hit.parts];
    if ((kept.wordsParsed || !words) && (kept.sensesParsed || !senses)) return kept;
    scratch.parts_ = kept;
  } else {
    scratch.parts_ = EntryParts();
  }
  scratch.senses_.clear();
  scratch.words_.clear();
  parseInto(hit, words, senses, scratch.parts_, scratch.words_, scratch.senses_);
  return scratch.parts_;
}

}  // namespace yomidex
