// The answerer: how the console, for each line it reads, and the run, for
// each query given as an argument, answer a query. The typed query (EUC-JP,
// cut as the console cuts it) is answered by the dictionary in one step
// (dictionary/answer.h), and the answer written by an answer writer
// (answer_writer.h); where it found nothing, a hint may follow.

#ifndef YOMIDEX_APP_ANSWERER_H_
#define YOMIDEX_APP_ANSWERER_H_

#include <ostream>
#include <string_view>

#include "app/answer_writer.h"
#include "dictionary/dictionary.h"
#include "util/status.h"

namespace yomidex {

// The most keys a hint names.
inline constexpr std::size_t kMostHints = 3;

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

  // Why the dictionary could not answer; success where it could.
  const Status& failure() const { return failure_; }

  // Whether a query answered so far found nothing.
  bool foundNothingOnce() const { return foundNothing_; }

  // After the answer to a query of romaji (or kana) that found nothing, one line on
  // `hints` names up to three keys to try instead (see
  // Dictionary::suggest), with their words where `withWords`: for a person
  // at a terminal. It is no part of the answer, which is written out first.
  void hintTo(std::ostream& hints, Charset console, bool withWords) {
    hints_ = &hints;
    hintCharset_ = console;
    hintWords_ = withWords;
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
  bool hintWords_ = false;

  void hint(const std::string& romaji);
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWERER_H_
