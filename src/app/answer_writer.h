// Answer writers: how the hits of one query become the bytes written for it.
// A writer owns the buffer an answer is made in and the conversion from the
// dictionary's EUC-JP to the console's charset; an answer is made whole
// before its first byte is written, then written at once (the console says
// when its stream is flushed).
//
// Every answer has one shape: a line per hit, then an empty line; or "No
// match." and an empty line. What a line holds is the format's:
//
//   plain  the entry's key, a tab and its gloss
//   word   (--show-word) the key, a tab, the headword (and the reading in
//          【 】 where the line has one), a tab and the gloss
//
// A new format is a new row of the table of formats in answer_writer.cc.

#ifndef YOMIDEX_APP_ANSWER_WRITER_H_
#define YOMIDEX_APP_ANSWER_WRITER_H_

#include <ostream>
#include <string>
#include <string_view>

#include "dictionary/hits.h"
#include "util/charset.h"

namespace yomidex {

inline constexpr std::string_view kNoMatch = "No match.";

enum class AnswerFormat {
  kPlain,
  kWord,
};

class AnswerWriter {
 public:
  explicit AnswerWriter(AnswerFormat format = AnswerFormat::kPlain,
                        Charset console = Charset::kEucJp);

  // Whether the format shows more of a line than its gloss: hits are then
  // to carry their lines.
  bool needsLines() const;

  // Writes the answer made of `hits` to `out`. False when `out` has failed
  // (found where it is flushed, or its buffer is written out).
  bool write(const Hits& hits, std::ostream& out);

 private:
  AnswerFormat format_;
  Charset console_;
  std::string answer_;
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWER_WRITER_H_
