/*
 * Looks the query up in the character dictionary, gathers common words for the kanji to be shown,
 * then hands both to the writer in one call.
 */
#include "app/kanji_answerer.h"

#include <algorithm>

#include "dictionary/dictionary_line.h"

namespace yomidex {

Status KanjiAnswerer::answer(std::string_view typed, bool& found) {
  Status status = lookUpKanji(kanji_, typed, answer_, kanjiAnswer_);
  if (!status.ok()) return status;
  std::vector<std::vector<std::string>> words;
  // Without a word list `words` stays empty; otherwise words[k] belongs to kanji[k], even where no
  // word was found.
  if (words_ != nullptr && writer_.facts().listsRelated) {
    for (std::size_t k = 0; k < writer_.shownOf(kanjiAnswer_.kanji.size()); ++k) {
      words.push_back(commonWordsWith(kanjiAnswer_.kanji[k].kanji));
    }
  }
  found = !kanjiAnswer_.kanji.empty();
  return writer_.writeKanji(typed, kanjiAnswer_, words, out_) ? Status() : outputFailed();
}

std::vector<std::string> KanjiAnswerer::commonWordsWith(std::string_view kanji) {
  std::vector<std::string> words;
  std::string pattern = std::string(kanji) + "*";
  // A failed word lookup leaves only this kanji's list empty: the answer is still written.
  if (!words_->answer(pattern, {HitDetail::kSenses, AnswerOrder::kBest, false}, scratch_).ok()) {
    return words;
  }
  for (const Hit& hit : scratch_.hits) {
    if (words.size() == kMostKanjiWords) break;
    const ParsedEntry& entry = scratch_.parsedOf(hit, EntryFields::kAll, entryScratch_);
    if (!entry.common()) continue;
    std::string word(entry.word);
    if (entry.hasReading) {
      word.append(kReadingOpenBytes).append(entry.reading).append(kReadingCloseBytes);
    }
    // The reading is compared too, so one spelling with two readings can be listed twice; a repeat
    // takes no place under the limit.
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

}  // namespace yomidex
