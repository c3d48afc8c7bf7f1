#include "dictionary/answer.h"

#include "dictionary/line_words.h"

namespace yomidex {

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
  EntryParts& parts = parts_[hit.parts];
  if (words && !parts.wordsParsed) {
    LineWords lineWords = wordsOfLine(hit.line, words_);
    parts.word = lineWords.word;
    parts.reading = lineWords.reading;
    parts.hasReading = lineWords.hasReading;
    parts.wordsParsed = true;
  }
  if (senses && !parts.sensesParsed) {
    parts.senses = senses_.add(hit.gloss);
    parts.sensesParsed = true;
  }
}

}  // namespace yomidex
