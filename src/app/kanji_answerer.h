// The kanji answerer (--kanji): each query answered with the kanji of a
// character dictionary (dictionary/kanji_lookup.h), written by an answer
// writer (answer_writer.h). Rich answers list under each kanji up to
// kMostKanjiWords common words written with it, best first, from a word
// list where the run has one.

#ifndef YOMIDEX_APP_KANJI_ANSWERER_H_
#define YOMIDEX_APP_KANJI_ANSWERER_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "app/answerer.h"
#include "dictionary/dictionary.h"
#include "dictionary/kanji_lookup.h"

namespace yomidex {

// The most words a rich kanji answer lists under a kanji.
inline constexpr std::size_t kMostKanjiWords = 5;

class KanjiAnswerer : public Answerer {
 public:
  // `kanji`, `writer`, `out` and `words` (a word list, or null for none)
  // must outlive the answerer.
  KanjiAnswerer(Dictionary& kanji, Dictionary* words, AnswerWriter& writer, std::ostream& out)
      : kanji_(kanji), words_(words), writer_(writer), out_(out) {}

  Status answer(std::string_view typed, bool& found) override;

 private:
  Dictionary& kanji_;
  Dictionary* words_;
  AnswerWriter& writer_;
  std::ostream& out_;
  Answer answer_;   // the character dictionary's
  Answer scratch_;  // the word list's
  KanjiAnswer kanjiAnswer_;
  EntryScratch entryScratch_;  // a word of a kanji, parsed

  // Up to kMostKanjiWords common words written with `kanji`, best first:
  // each its word and its reading in 【 】.
  std::vector<std::string> commonWordsWith(std::string_view kanji);
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_KANJI_ANSWERER_H_
