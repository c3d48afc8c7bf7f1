#include "app/answerer.h"

#include <string>
#include <vector>

#include "util/control_characters.h"

namespace yomidex {

bool Answerer::answer(std::string_view typed) {
  failure_ = dictionary_.answer(typed, options_, answer_);
  foundNothing_ = foundNothing_ || (failure_.ok() && answer_.hits.empty());
  if (!failure_.ok() || !writer_.write(typed, answer_, out_)) return false;
  if (answer_.hits.empty() && hints_ != nullptr && !answer_.query.sought.empty()) {
    hint(answer_.query.sought);
  }
  return true;
}

void Answerer::hint(const std::string& romaji) {
  std::vector<Dictionary::Suggestion> suggestions;
  if (!dictionary_.suggest(romaji, kMostHints, suggestions).ok() || suggestions.empty()) return;
  std::string line = "did you mean: ";
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    if (i > 0) line += ", ";
    line += suggestions[i].key;
    if (hintWords_ && !suggestions[i].word.empty()) line += " (" + suggestions[i].word + ")";
  }
  // The answer first: the hint follows it on the screen, a terminal (hints
  // are written only to one), which the dictionary's bytes cannot drive.
  out_.flush();
  std::string shown;
  appendShowingControls(line, shown);
  *hints_ << convertText(shown, Charset::kEucJp, hintCharset_) << '\n' << std::flush;
}

}  // namespace yomidex
