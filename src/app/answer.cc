/*
 * Answers one typed query by classifying it, looking it up and writing the hits, then, when
 * nothing was found, offers near spellings on a separate stream.
 */
#include "app/answer.h"

#include <vector>

#include "kana/reading_key.h"

namespace yomidex {

// False when the lookup or the write failed; failure_ tells the two apart, since a failed write
// leaves it ok.
bool Answerer::answer(std::string_view typed) {
  Query query = classifyQuery(typed, dictionary_.loose());
  failure_ = dictionary_.find(query, writer_.detail(), answering_, hits_);
  // Stays true once one lookup succeeds with no hits; a failed lookup does not count.
  foundNothing_ = foundNothing_ || (failure_.ok() && hits_.empty());
  AnsweredQuery answered{typed, query.kind == QueryKind::kPattern ||
                                    query.kind == QueryKind::kWordPattern ||
                                    query.kind == QueryKind::kEnglish || dictionary_.loose()};
  if (!failure_.ok() || !writer_.write(answered, hits_, out_)) return false;
  if (hits_.empty() && hints_ != nullptr) hint(query);
  return true;
}

void Answerer::hint(const Query& query) {
  // The romaji sought: typed, or the key of a reading typed in kana.
  std::string_view romaji;
  if (query.kind == QueryKind::kExact) romaji = query.text;
  if (query.kind == QueryKind::kJapanese && spellsKana(query.romaji)) romaji = query.romaji;
  // Pattern and English queries end here, as does Japanese whose romaji does not spell kana.
  if (romaji.empty()) return;
  std::vector<Dictionary::Suggestion> suggestions;
  // A failed suggestion search only drops the hint; the answer already written still counts as a
  // success.
  if (!dictionary_.suggest(romaji, kMostHints, suggestions).ok() || suggestions.empty()) return;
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
