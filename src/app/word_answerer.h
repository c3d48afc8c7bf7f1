// The words answerer: each query answered from the run's word lists, one
// after the other as one answer (see AnswerSource), written by an answer
// writer (answer_writer.h); where it finds nothing, a hint may follow.
//
// Its steps are open to the answerers built on it (text_answerer.h): find
// the entries of a text, ask whether any were found, write what was found
// as the answer to a query or to one word of a text.

#ifndef YOMIDEX_APP_WORD_ANSWERER_H_
#define YOMIDEX_APP_WORD_ANSWERER_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_writer.h"
#include "app/answerer.h"
#include "dictionary/dictionary.h"
#include "util/status.h"

namespace yomidex {

// The most keys a hint names.
inline constexpr std::size_t kMostHints = 3;

// A word list of the run, and the name its answers are shown under where
// several answer ("" where it alone does).
struct AnswerSource {
  Dictionary* dictionary;
  std::string name;
};

class WordAnswerer : public Answerer {
 public:
  // `sources` (one at least, the first the one that gives hints), `writer`
  // and `out` must outlive the answerer. Each answer is made as `options`
  // ask, with the detail `writer` shows.
  WordAnswerer(std::vector<AnswerSource> sources, AnswerWriter& writer, std::ostream& out,
               AnswerOptions options = {});
  WordAnswerer(const WordAnswerer&) = delete;
  WordAnswerer& operator=(const WordAnswerer&) = delete;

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

  // After each answer, a line on `why` for each entry it shows, what placed
  // it there (--why: see Dictionary::whyPlaced), in `console`'s charset:
  // "why: suru 為る【する】: its own entry; ...".
  void explainTo(std::ostream& why, Charset console) {
    why_ = &why;
    whyCharset_ = console;
    if (options_.detail == HitDetail::kGloss) options_.detail = HitDetail::kWords;
  }

  // Finds, writes and hints.
  Status answer(std::string_view typed, bool& found) override;

  // The steps of an answer. find() makes the answer to `text` from every
  // word list as `options` ask (clear() makes it empty); found() says
  // whether it holds any entry, query() what the first word list took the
  // text for. writeAnswer() writes it as the answer to the query `typed`,
  // a hint after it where it found nothing; writeWord() as the answer to
  // the word `word` of a text (see TextWord).
  Status find(std::string_view text, const AnswerOptions& options);
  void clear();
  bool found() const;
  const Query& query() const { return answers_.front().query; }
  // Puts the entries filed under `key` (where not empty) first in each
  // answer, the others after them, and in each of these groups those
  // written as `written` (where not empty) first, each in its order: the
  // reading a text gives its word, and the word as the text writes it
  // (which needs the answer found with the detail HitDetail::kWords).
  void putFirst(std::string_view key, std::string_view written = {});
  Status writeAnswer(std::string_view typed);
  // `made`, where given, keeps what was made of it for writeWordAgain (see
  // AnswerWriter::writeWord).
  Status writeWord(const TextWord& word, std::string* made = nullptr);
  Status writeWordAgain(const TextWord& word, std::string_view made);
  // Writes what goes before the answers to the `segments` words of `text`.
  Status writeText(std::string_view text, std::size_t segments);
  // Writes, in place of the answer to `word`, that it was answered above
  // as `earlier`; and what stands between two words of a text (see
  // AnswerWriter).
  Status writeSeeAbove(const TextWord& word, const TextWord& earlier);
  Status writeAside(std::string_view aside);
  // Whether the pieces of a text where no word begins are written too.
  bool writesGaps() const { return writer_.facts().writesTextGaps; }
  // How answers are made.
  const AnswerOptions& options() const { return options_; }

 private:
  std::vector<AnswerSource> sources_;
  AnswerWriter& writer_;
  std::ostream& out_;
  AnswerOptions options_;
  std::vector<Answer> answers_;  // one a source, in order
  // The answers as the writer writes them: each with its source's name.
  std::vector<DictionaryAnswer> written_;
  std::ostream* hints_ = nullptr;
  Charset hintCharset_ = Charset::kEucJp;
  std::ostream* why_ = nullptr;
  Charset whyCharset_ = Charset::kEucJp;
  Answer scratch_;  // answers made for a hint

  // The word list that gives hints.
  Dictionary& first() const { return *sources_.front().dictionary; }

  // The keys and words to name in a hint for `typed`, which found nothing.
  std::vector<Dictionary::Suggestion> hintsFor(std::string_view typed);
  void hint(std::string_view typed);
  // Writes what placed each entry shown of the answer on why_.
  void explain();
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_WORD_ANSWERER_H_
