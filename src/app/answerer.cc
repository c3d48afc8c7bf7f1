#include "app/answerer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "util/control_characters.h"

namespace yomidex {

bool Answerer::answer(std::string_view typed) {
  failure_ = dictionary_.answer(typed, options_, answer_);
  foundNothing_ = foundNothing_ || (failure_.ok() && answer_.hits.empty());
  bool hinted = failure_.ok() && answer_.hits.empty() && hints_ != nullptr;
  if (!failure_.ok() || !writer_.write(typed, answer_, out_, hinted)) return false;
  if (hinted) hint(typed);
  return writer_.writeHeldLine(out_);
}

std::string Answerer::bestWordOf(std::string_view key) {
  if (!dictionary_.answer(key, {HitDetail::kWords, AnswerOrder::kBest, false}, scratch_).ok() ||
      scratch_.hits.empty()) {
    return "";
  }
  EntryScratch parsed;
  return std::string(scratch_.partsOf(scratch_.hits.front(), true, false, parsed).word);
}

std::vector<Dictionary::Suggestion> Answerer::hintsFor(std::string_view typed) {
  std::vector<std::string> keys;
  // The dictionary forms deinflection would find, best first.
  if (!options_.deinflect &&
      dictionary_.answer(typed, {HitDetail::kGloss, AnswerOrder::kBest, true}, scratch_).ok()) {
    for (const Hit& hit : scratch_.hits) {
      if (keys.size() == kMostHints) break;
      if (std::find(keys.begin(), keys.end(), hit.key) == keys.end()) keys.emplace_back(hit.key);
    }
  }
  // The answer's query: a hint's answers leave it as it was.
  const std::string& romaji = answer_.query.sought;
  std::vector<Dictionary::Suggestion> suggested;
  if (keys.size() < kMostHints && !romaji.empty() &&
      dictionary_.suggest(romaji, kMostHints, suggested).ok()) {
    for (const Dictionary::Suggestion& s : suggested) {
      if (keys.size() == kMostHints) break;
      if (std::find(keys.begin(), keys.end(), s.key) == keys.end()) keys.push_back(s.key);
    }
  }
  std::vector<Dictionary::Suggestion> hints;
  for (const std::string& key : keys) hints.push_back({key, bestWordOf(key)});
  return hints;
}

void Answerer::hint(std::string_view typed) {
  std::vector<Dictionary::Suggestion> hints = hintsFor(typed);
  if (hints.empty()) return;
  std::string line = "did you mean: ";
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (i > 0) line += ", ";
    line += hints[i].key;
    if (!hints[i].word.empty()) line += " " + hints[i].word;
  }
  // The answer first: the hint follows it on the screen, a terminal (hints
  // are written only to one), which the dictionary's bytes cannot drive.
  out_.flush();
  std::string shown;
  appendShowingControls(line, shown);
  *hints_ << convertText(shown, Charset::kEucJp, hintCharset_) << '\n' << std::flush;
}

}  // namespace yomidex
