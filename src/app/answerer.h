// Answerers: how the console, for each line it reads, and the run, for each
// query given as an argument, answer a query. One small interface, and an
// implementation for each kind of answer a run gives, each one job:
//
//   WordAnswerer   (word_answerer.h) the entries of one or several word
//                  lists, then a hint where nothing is found
//   TextAnswerer   (text_answerer.h) text read word after word, each word
//                  handed to a WordAnswerer
//   KanjiAnswerer  (kanji_answerer.h) the kanji of a character dictionary,
//                  with the common words written with each
//
// A run answers with one of them, chosen by its plan (app/settings.h).

#ifndef YOMIDEX_APP_ANSWERER_H_
#define YOMIDEX_APP_ANSWERER_H_

#include <string_view>

#include "util/status.h"

namespace yomidex {

class Answerer {
 public:
  virtual ~Answerer() = default;

  // Writes the answer to `typed` (EUC-JP, cut as the console cuts it) and
  // says in `found` whether it found anything. Fails where the answer could
  // not be written (the output has failed) or a dictionary could not give
  // it (its Status says why: see dictionary/dictionary.h).
  virtual Status answer(std::string_view typed, bool& found) = 0;

  // The same for a line that may be read whole as text: `typed` is its
  // query as the console cuts it, `line` the whole line (EUC-JP, up to
  // kMostTextBytes), which an answerer that reads text reads where it
  // reads the query as text. Others answer `typed`.
  virtual Status answerLine(std::string_view typed, std::string_view line, bool& found) {
    (void)line;
    return answer(typed, found);
  }
};

// The failure of an answer whose output has failed.
inline Status outputFailed() {
  return Status(Status::Code::kCannotRead, "cannot write the answers");
}

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWERER_H_
