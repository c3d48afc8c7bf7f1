// The answerer: how the console, for each line it reads, and the run, for
// each query given as an argument, answer a query. The typed query (EUC-JP,
// cut as the console cuts it) is answered by the dictionary in one step
// (dictionary/answer.h), and the answer written by an answer writer
// (answer_writer.h); where it found nothing, a hint may follow.

#ifndef YOMIDEX_APP_ANSWERER_H_
#define YOMIDEX_APP_ANSWERER_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "dictionary/dictionary.h"
#include "dictionary/kanji_lookup.h"
#include "util/status.h"

namespace yomidex {

// The most keys a hint names.
inline constexpr std::size_t kMostHints = 3;
// The most words a rich kanji answer lists under a kanji.
inline constexpr std::size_t kMostKanjiWords = 5;

class Answerer {
 public:
  // All three must outlive the answerer. `order` and `deinflect`: how each
  // answer is made (see AnswerOptions); its detail is what `writer` shows.
  Answerer(Dictionary& dictionary, AnswerWriter& writer, std::ostream& out,
           AnswerOrder order = AnswerOrder::kIndex, bool deinflect = false)
      : dictionary_(dictionary),
        writer_(writer),
        out_(out),
        options_{writer.detail(), order, deinflect} {}

  // Writes the answer to `typed`. False when it could not be written:
  // `out` has failed, or the dictionary could not answer (failure() then
  // says why).
  bool answer(std::string_view typed);

  // Reads queries in Japanese as text, word after word (see
  // dictionary/text_words.h): every one where `always` (--scan), else
  // those that find nothing as a whole; conjugated words are found where
  // `deinflect`. Each word's answer is written as its own query's would
  // be, under it (see TextWord); a piece of the text where no word begins
  // is written only in json. A text with no word at all is answered as one
  // query that finds nothing. With `always`, a query of romaji with blanks
  // is read word by word too, blanks between its words.
  void readTextAsWords(bool always, bool deinflect) {
    scan_ = true;
    scanAlways_ = always;
    textOptions_ = options_;
    textOptions_.deinflect = deinflect;
  }

  // Answers from `dictionary` too, after the dictionaries before it: each
  // answer is theirs in turn (see AnswerPart), the first's named
  // `firstName` and this one's `name`. The first dictionary alone splits
  // text and gives hints.
  void alsoAsk(Dictionary& dictionary, std::string name, std::string firstName);

  // Answers each query with kanji instead of words: the dictionary is a
  // character dictionary (dictionary/kanji_lookup.h). Rich answers list
  // under each kanji up to kMostKanjiWords common words written with it,
  // best first, from `words` (a word list) where it is not null.
  void answerWithKanji(Dictionary* words) {
    kanji_ = true;
    kanjiWords_ = words;
  }

  // Why the dictionary could not answer; success where it could.
  const Status& failure() const { return failure_; }

  // Whether a query answered so far found nothing.
  bool foundNothingOnce() const { return foundNothing_; }

  // After the answer to a query that found nothing, one line on `hints`
  // names up to three keys to try instead, each with the word it most
  // likely means (as --sort=best ranks): first the dictionary forms the
  // query may be a conjugation of, where deinflection is off; then, for a
  // query of romaji (or kana), the keys Dictionary::suggest gives. It is
  // for a person at a terminal, and no part of the answer: it stands right
  // under its "No match.", before the answer's closing empty line.
  void hintTo(std::ostream& hints, Charset console) {
    hints_ = &hints;
    hintCharset_ = console;
  }

 private:
  Dictionary& dictionary_;
  AnswerWriter& writer_;
  std::ostream& out_;
  AnswerOptions options_;
  Answer answer_;
  Status failure_;
  bool foundNothing_ = false;
  std::ostream* hints_ = nullptr;
  Charset hintCharset_ = Charset::kEucJp;
  Answer scratch_;  // answers made for a hint
  // The dictionaries asked after the first, their answers, and the names
  // of all (none where the first alone answers).
  std::vector<Dictionary*> others_;
  std::vector<Answer> more_;
  std::vector<std::string> names_;
  bool kanji_ = false;  // see answerWithKanji
  Dictionary* kanjiWords_ = nullptr;
  KanjiAnswer kanjiAnswer_;
  EntryScratch entryScratch_;  // a word of a kanji, parsed
  bool scan_ = false;          // see readTextAsWords
  bool scanAlways_ = false;
  AnswerOptions textOptions_{options_};  // how the words of a text are answered

  // Answers `typed` as text where it holds a word: false where it holds
  // none, or where the answer could not be written (`written` then says
  // so, and failure() why).
  bool answerAsText(std::string_view typed, bool& written);
  // Answers `text` from every dictionary as `options` ask: the first's into
  // answer_, the others' into more_; false (failure() says why) where one
  // cannot.
  bool answerFromEach(std::string_view text, const AnswerOptions& options);
  void clearAnswers();
  bool foundAnything() const;
  // The answers as the writer writes them.
  std::vector<AnswerPart> parts() const;
  // The same for a query of romaji: its words are what blanks separate,
  // each answered as its own query, found or not; false where it holds one
  // word or none.
  bool answerRomajiAsText(std::string_view typed, bool& written);

  // Answers `typed` with kanji (see answerWithKanji).
  bool answerKanji(std::string_view typed);
  // Up to kMostKanjiWords common words written with `kanji`, best first:
  // each its word and its reading in 【 】.
  std::vector<std::string> commonWordsWith(std::string_view kanji);

  // The keys and words to name in a hint for `typed`, which found nothing.
  std::vector<Dictionary::Suggestion> hintsFor(std::string_view typed);
  void hint(std::string_view typed);
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWERER_H_
