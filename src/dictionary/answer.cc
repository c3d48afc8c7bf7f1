#include "dictionary/answer.h"

#include "dictionary/edict_format.h"
#include "dictionary/line_words.h"

namespace yomidex {
namespace {

// Parses the words of `hit` into `entry`, where not yet parsed: kept in
// `store` where they do not stand in its line as they are.
void parseWords(const Hit& hit, ParsedEntry& entry, std::deque<std::string>& store) {
  if (entry.wordsParsed) return;
  LineWords lineWords = wordsOfLine(hit.line, store);
  entry.word = lineWords.word;
  entry.reading = lineWords.reading;
  entry.hasReading = lineWords.hasReading;
  entry.wordsParsed = true;
}

// Parses the senses of `hit` into `entry`, where not yet parsed: kept in
// `store`.
void parseSenses(const Hit& hit, ParsedEntry& entry, GlossSenses& store) {
  if (entry.sensesParsed) return;
  entry.senses = store.add(hit.gloss);
  entry.store = &store;
  entry.sensesParsed = true;
}

}  // namespace

void Answer::clear() {
  hits.clear();
  parsed_.clear();
  senses_.clear();
  forms_.clear();
}

void Answer::keepSenses(Hit& hit) {
  if (hit.parsed == Hit::kNotParsed) {
    hit.parsed = static_cast<std::uint32_t>(parsed_.size());
    parsed_.emplace_back();
  }
  parseSenses(hit, parsed_[hit.parsed], senses_);
}

const ParsedEntry& Answer::parsedOf(const Hit& hit, EntryFields fields,
                                    EntryScratch& scratch) const {
  bool words = fields != EntryFields::kSenses;
  bool senses = fields != EntryFields::kWords;
  if (hit.parsed != Hit::kNotParsed) {
    const ParsedEntry& kept = parsed_[hit.parsed];
    if ((kept.wordsParsed || !words) && (kept.sensesParsed || !senses)) return kept;
    scratch.parsed_ = kept;
  } else {
    scratch.parsed_ = ParsedEntry();
  }
  scratch.senses_.clear();
  scratch.words_.clear();
  if (words) parseWords(hit, scratch.parsed_, scratch.words_);
  if (senses) parseSenses(hit, scratch.parsed_, scratch.senses_);
  return scratch.parsed_;
}

std::string_view Answer::glossShown(const Hit& hit) const {
  return entryNumbers ? yomidex::glossShown(hit.gloss) : hit.gloss;
}

std::uint64_t Answer::sequenceOf(const Hit& hit) const {
  return entryNumbers ? entryNumberOf(hit.gloss) : 0;
}

}  // namespace yomidex
