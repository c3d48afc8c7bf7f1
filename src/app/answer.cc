#include "app/answer.h"

#include <vector>

namespace yomidex {

bool Answerer::answer(std::string_view typed) {
  Query query = classifyQuery(typed, dictionary_.loose());
  failure_ = dictionary_.find(query, writer_.detail(), answering_, hits_);
  foundNothing_ = foundNothing_ || (failure_.ok() && hits_.empty());
  AnsweredQuery answered{typed, query.kind == QueryKind::kPattern ||
                                    query.kind == QueryKind::kWordPattern ||
                                    query.kind == QueryKind::kEnglish || dictionary_.loose()};
  if (!failure_.ok() || !writer_.write(answered, hits_, out_)) return false;
  if (hits_.empty() && hints_ != nullptr && query.kind == QueryKind::kExact) hint(query);
  return true;
}

void Answerer::hint(const Query& query) {
  std::vector<Dictionary::Suggestion> suggestions;
  if (!dictionary_.suggest(query.text, kMostHints, suggestions).ok() || suggestions.empty()) return;
  std::string line = "did you mean: ";
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    if (i > 0) line += ", ";
    line += suggestions[i].key;
    if (hintWords_ && !suggestions[i].word.empty()) line += " (" + suggestions[i].word + ")";
  }
  // The answer first: the hint follows it on the screen.
  out_.flush();
  *hints_ << convertText(line, Charset::kEucJp, hintCharset_) << '\n' << std::flush;
}

}  // namespace yomidex
