#include "dictionary/answer.h"

#include "dictionary/line_words.h"

namespace yomidex {
namespace {

// Parses the words of `hit` into `parts`, where not yet parsed: kept in
// `store` where they do not stand in its line as they are.
void parseWords(const Hit& hit, EntryParts& parts, std::deque<std::string>& store) {
  if (parts.wordsParsed) return;
  LineWords lineWords = wordsOfLine(hit.line, store);
  parts.word = lineWords.word;
  parts.reading = lineWords.reading;
  parts.hasReading = lineWords.hasReading;
  parts.wordsParsed = true;
}

// Parses the senses of `hit` into `parts`, where not yet parsed: kept in
// `store`.
void parseSenses(const Hit& hit, EntryParts& parts, GlossSenses& store) {
  if (parts.sensesParsed) return;
  parts.senses = store.add(hit.gloss);
  parts.store = &store;
  parts.sensesParsed = true;
}

}  // namespace

void Answer::clear() {
  hits.clear();
  parts_.clear();
  senses_.clear();
  forms_.clear();
}

void Answer::keepSenses(Hit& hit) {
  if (hit.parts == Hit::kNotParsed) {
    hit.parts = static_cast<std::uint32_t>(parts_.size());
    parts_.emplace_back();
  }
  parseSenses(hit, parts_[hit.parts], senses_);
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
  if (words) parseWords(hit, scratch.parts_, scratch.words_);
  if (senses) parseSenses(hit, scratch.parts_, scratch.senses_);
  return scratch.parts_;
}

}  // namespace yomidex
