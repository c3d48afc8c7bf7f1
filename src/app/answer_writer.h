// Answer writers: how the answer to one query (dictionary/answer.h) becomes
// the bytes written for it.
// A writer owns the buffer an answer is made in and the conversion from the
// dictionary's EUC-JP to the console's charset. An answer is made before
// it is written (a long one in pieces of whole entries, where no pager needs
// it whole); the console says when its stream is flushed.
//
// The formats (--format):
//
//   plain  a line per hit: the entry's key, a tab and its gloss; then an
//          empty line. "No match." and an empty line where nothing is found.
//   word   (--show-word) as plain, with the headword (and the reading in
//          【 】 where the line has one) and a tab before the gloss
//   rich   for people: a block per entry, the word and its reading first
//          (with the key where the query was a pattern, English or loose,
//          and a mark for a common word), then each sense numbered on a line
//          of its own, its parts of speech where they differ from the sense
//          before, its other tags, and its glosses joined by "; "; an empty
//          line after each block. Coloured where the writer is asked to.
//   json   for programs: JSON Lines, one object per entry and nothing else,
//          always UTF-8 (see the manual for its fields); for a query that
//          finds nothing, one object {"query", "matches": 0}.
//
// Only plain is the console's own protocol; the others are asked for.

#ifndef YOMIDEX_APP_ANSWER_WRITER_H_
#define YOMIDEX_APP_ANSWER_WRITER_H_

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/pager.h"
#include "dictionary/answer.h"
#include "dictionary/kanji_lookup.h"
#include "util/charset.h"

namespace yomidex {

struct AnswerContext;

inline constexpr std::string_view kNoMatch = "No match.";

enum class AnswerFormat {
  kPlain,
  kWord,
  kRich,
  kJson,
};

// The format a name names (plain, word, rich, json); nothing for another.
std::optional<AnswerFormat> answerFormatNamed(std::string_view name);

// The names --format takes, as its usage error lists them: the table's.
inline constexpr std::string_view kAnswerFormatNames = "one of plain, word, rich, json";

// What the run asks of a format, beside how it writes answers.
struct FormatFacts {
  // The console prompts before each line it reads: all but json, whose
  // output is JSON Lines and nothing else (so it has no line editor).
  bool prompts;
  // Answers list what is related to each entry, from the other kind of
  // dictionary: the kanji of a word (--kanji-info), the common words
  // written with a kanji. Only rich answers do, so only they have the
  // character dictionary read for words, or a word list for kanji.
  bool listsRelated;
  // The pieces of a text where no word begins are written too.
  bool writesTextGaps;
  // Answers are made in UTF-8, whatever the console's charset.
  bool inUtf8;
  // Answers may be coloured (--color).
  bool coloured;
};

const FormatFacts& factsOf(AnswerFormat format);

// A word of a text read as words (dictionary/text_words.h), whose answer is
// written under it: in plain, word and rich answers after a line holding
// the word in brackets ("[食べました]"); in json the text is an object of
// its own before its words ({"query", "segments"}: how many follow), and
// each object of a word names it as its "segment" (its text, and its start
// and length in characters of the text) in place of a "query".
struct TextWord {
  std::string_view text;  // the whole text, EUC-JP, as typed
  std::size_t start = 0;  // the word's bytes in it
  std::size_t size = 0;
  // The characters of the text before the word: counted as the words go,
  // so that a text's answer takes time linear in it.
  std::size_t charactersBefore = 0;
  // What a piece that is no word of the dictionary is, where the reader
  // knows ("particle", "auxiliary", "symbol", "ascii", "unknown"; see
  // TextPiece): json gives it as the piece's "pos".
  std::string_view role = {};

  std::string_view bytes() const { return text.substr(start, size); }
};

// One dictionary's answer, where several answer each query: its answer,
// and the dictionary's name (its file's name; "" where it alone answers).
// Word and rich answers write each dictionary's entries under a line
// "<name>"; json gives each entry its "dictionary".
struct DictionaryAnswer {
  const Answer* answer;
  std::string_view dictionary;
};

class AnswerWriter {
 public:
  // `colour`: rich answers carry the terminal's colour sequences. `limit`:
  // at most that many entries an answer, then a line that says how many
  // more there are (in json, an object {"query", "more"}); 0 for no limit.
  explicit AnswerWriter(AnswerFormat format = AnswerFormat::kPlain,
                        Charset console = Charset::kEucJp, bool colour = false,
                        std::size_t limit = 0);

  // How much of each entry the format shows beyond its gloss: what its
  // answers are to be made with.
  HitDetail detail() const;

  AnswerFormat format() const { return format_; }
  const FormatFacts& facts() const { return factsOf(format_); }
  // How many of an answer's `total` entries (or kanji) it shows: all, or
  // the limit.
  std::size_t shownOf(std::size_t total) const {
    return limit_ == 0 ? total : std::min(limit_, total);
  }

  // Shows answers taller than the screen through `pager` (see pager.h):
  // for a writer whose output is a terminal.
  void pageThrough(std::optional<Pager> pager) { pager_ = std::move(pager); }

  // Shows the control characters of the dictionary's text as text (see
  // util/control_characters.h), json but escapes them anyway: for a writer
  // whose output is a terminal. Elsewhere the bytes stay as stored.
  void showControlsAsText() { showControls_ = true; }

  // What becomes of the empty line that ends an answer: written, or held
  // back for writeHeldLine() to write after what must stand right under
  // the answer (a hint).
  enum class LastLine { kWritten, kHeld };

  // Writes `answer`, the answer to `typed` (EUC-JP, as the console cut it)
  // made with detail(), to `out`. False when `out` has failed (found where
  // it is flushed, or its buffer is written out).
  bool write(std::string_view typed, const Answer& answer, std::ostream& out);
  // The same for the answer of several dictionaries, `answers` (not
  // empty), in order: "No match." only where none has an entry, and the
  // limit counts all their entries.
  bool write(std::string_view typed, const std::vector<DictionaryAnswer>& answers,
             std::ostream& out, LastLine last = LastLine::kWritten);
  // The same for the answer to `word`, a word of a text, written under it
  // as above. Where `made` is given, what was made of the answer is kept
  // there, to be written again for another word of the same entries
  // (writeWordAgain); it is left empty where the answer holds what is the
  // word's own (an entry found as a conjugation of it).
  bool writeWord(const TextWord& word, const std::vector<DictionaryAnswer>& answers,
                 std::ostream& out, std::string* made = nullptr);
  // Writes the answer `made` for another word, as the answer to `word`:
  // the same bytes writeWord would write, without making them again.
  bool writeWordAgain(const TextWord& word, std::string_view made, std::ostream& out);

  // Writes what goes before the answers to the `segments` words of `text`
  // (writeWord): json's object of the text.
  bool writeText(std::string_view text, std::size_t segments, std::ostream& out);

  // Writes, in place of its answer, that the word `word` of a text was
  // answered above as `earlier`: plain, word and rich a line
  // "[食べた] see above" ("[食べます] see 食べた above" where written
  // otherwise); json an object {"segment", "see"}, the earlier word's
  // start in characters.
  bool writeSeeAbove(const TextWord& word, const TextWord& earlier, std::ostream& out);

  // Writes `aside`, what stands between two words of a text that are
  // answered (particles, symbols, words no dictionary has) as the text has
  // it, on one line of its own indented by two blanks: plain, word and
  // rich. json writes each such piece as a word (writeWord) instead. An
  // empty `aside` is the end of a text whose answer ends so: an empty line
  // closes it, as a word's answer is closed.
  bool writeAside(std::string_view aside, std::ostream& out);

  // Writes the empty line write() held back, if any.
  bool writeHeldLine(std::ostream& out);

  // Writes `answer`, the kanji the query `typed` finds (--kanji), to `out`,
  // as write() writes words, the limit counting kanji:
  //   plain, word  a line per kanji: the kanji, its readings (on, then kun
  //                after "; " where it has both), its meanings joined by
  //                "; ", and its strokes, grade and frequency ("S9 G2
  //                F1116"), separated by tabs; then an empty line
  //   rich         a block per kanji: the kanji, then a line each for its
  //                on, kun (okurigana apart: つ・ぐ) and name readings, its
  //                meanings, its numbers, and `words[k]` (common words
  //                written with it) where not empty
  //   json         an object per kanji: "query", "kanji", "on", "kun",
  //                "nanori", "meanings", "strokes", "grade", "frequency",
  //                "radical", "jlpt" (null where the line has none), "codes"
  //                (the JIS code and every other code, by its letters) and
  //                "other" (fields of no known kind)
  bool writeKanji(std::string_view typed, const KanjiAnswer& answer,
                  const std::vector<std::vector<std::string>>& words, std::ostream& out);

  // Rich answers list under each entry the kanji of its word, a line each:
  // the lines `kanjiOf` gives for the word as written.
  void showKanjiOf(std::function<std::vector<std::string>(std::string_view word)> kanjiOf) {
    kanjiOf_ = std::move(kanjiOf);
  }

  // The line a rich answer's entry shows for `kanji`: "茶: tea; ...".
  static std::string kanjiInfoLine(const KanjiRecord& kanji);

 private:
  // Writes what `make` puts into an answer of no entries: lines of a text
  // that are no word's answer.
  bool writeLines(const std::function<void(AnswerContext&)>& make, std::ostream& out);
  // answer_ in the charset it is written in.
  std::string_view converted();
  // Writes what answer_ holds to `out`.
  void writeOut(std::ostream& out);

  AnswerFormat format_;
  Charset console_;
  bool colour_;
  bool showControls_ = false;
  std::size_t limit_;
  std::string answer_;
  std::string converted_;  // answer_ in the charset written, where it differs
  std::string utf8_;       // json: a string's UTF-8, kept from string to string
  EntryScratch scratch_;   // each entry the answer did not keep, parsed
  std::optional<Pager> pager_;
  bool heldLine_ = false;
  std::function<std::vector<std::string>(std::string_view)> kanjiOf_;

  // Writes the answer to `typed`, or to the word `word` of a text where
  // not null.
  bool writeAnswer(std::string_view typed, const TextWord* word,
                   const std::vector<DictionaryAnswer>& answers, std::ostream& out, LastLine last,
                   std::string* made = nullptr);
  // Ends answer_ as an answer of `total` entries, `shown` of them: its
  // "No match." or its limit, then its closing line.
  void close(std::size_t total, std::size_t shown, AnswerContext& context);
  // Closes answer_, then writes it (send).
  bool finish(std::size_t total, std::size_t shown, AnswerContext& context, std::ostream& out,
              LastLine last);
  // Writes answer_ to `out`, through the pager where it is taller than
  // the screen.
  bool send(std::ostream& out, LastLine last);
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWER_WRITER_H_
