// The text answerer: queries in Japanese read as text, word after word
// (--scan, and a query in Japanese that finds nothing as a whole), each
// word handed to a words answerer (word_answerer.h) and its answer written
// as its own query's would be, under it (see TextWord). How a text is cut
// into words is a splitter's (dictionary/text_words.h), which the run's
// plan chooses.
//
// A piece of the text where no word begins is written only in json. A text
// with no word at all is answered as one query that finds nothing. Where
// every query is read as text, a query of romaji with blanks is read word
// by word too, its words what blanks separate, each answered found or not.

#ifndef YOMIDEX_APP_TEXT_ANSWERER_H_
#define YOMIDEX_APP_TEXT_ANSWERER_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/answerer.h"
#include "app/word_answerer.h"
#include "dictionary/text_words.h"

namespace yomidex {

// How a run reads text.
struct TextReading {
  // Every query in Japanese is read as text (--scan), not only those that
  // find nothing as a whole.
  bool always = false;
  // Conjugated words are found in text.
  bool deinflect = true;
  // Who cuts it into words.
  TextReader reader = TextReader::kMeCab;
  // A query that holds kana or kanji among anything else (ASCII words,
  // digits, `*`, a leading `/`) is text too, as it is pasted, where it
  // finds nothing as a whole (or always, with --scan): its own kind is
  // asked first.
  bool mixedText = false;
  // Text is answered as a learner reads it (MeCab's reader): what stands
  // between two words answered is written on a line of its own (json: each
  // piece with its role), and a word answered earlier in the text only by
  // a line that points there, unless `repeatWords`.
  bool asLearner = false;
  bool repeatWords = false;
  // Each word's entries best first (--sort=best's order after the reading
  // in the text): as a learner reads, unless --sort is given.
  bool bestFirst = false;
  // Particles, auxiliaries and symbols are looked up too, as words.
  bool grammar = false;
  // As a learner reads, a few kana that read as no word are a word
  // misspelt (とうきょ): answered whole, and so hinted at, not split;
  // but where every query is read as text.
};

class TextAnswerer : public Answerer {
 public:
  // `splitter` cuts each text into words; `words` answers each word, and
  // each query that is not read as text.
  TextAnswerer(std::unique_ptr<TextSplitter> splitter, std::unique_ptr<WordAnswerer> words,
               TextReading reading);

  Status answer(std::string_view typed, bool& found) override;
  // A line that is read as text is read whole.
  Status answerLine(std::string_view typed, std::string_view line, bool& found) override;

  // `cut` is called with the bytes read of each text that its reader reads
  // only so far of (TextSplitter::mostTextBytes), to say so.
  void sayWhereCut(std::function<void(std::size_t most)> cut) { cut_ = std::move(cut); }

 private:
  std::unique_ptr<TextSplitter> splitter_;
  std::unique_ptr<WordAnswerer> words_;
  TextReading reading_;
  AnswerOptions options_;  // how the words of a text are answered
  std::function<void(std::size_t)> cut_;
  // The answers made for the words of the run's texts, by what each is made
  // of (the word's lookup, key and bytes): texts say the same words again
  // and again, and each answer is the same but for its word. At most
  // kMostMadeBytes, then made again.
  static constexpr std::size_t kMostMadeBytes = std::size_t{16} << 20;
  std::unordered_map<std::string, std::string> made_;
  std::size_t madeBytes_ = 0;

  // Answers `typed` as text where it holds a word; `handled` is false where
  // it holds none.
  Status answerText(std::string_view typed, bool& handled);
  // Finds the entries of `piece`, a word of a text whose bytes (as read)
  // are `bytes`.
  Status findWord(const TextPiece& piece, std::string_view bytes);
  // The same, where the answer made for the same word earlier in the run
  // is kept: `made` points to it (else the words answerer holds the
  // entries found); `madeFor` is what the answer is made of, `found`
  // whether it finds anything.
  Status findWord(const TextPiece& piece, std::string_view bytes, std::string& madeFor,
                  const std::string*& made, bool& found);
  // Writes the answer to `word`: `made` again, or the one found, kept for
  // the words after it.
  Status writeWord(const TextWord& word, std::string& madeFor, const std::string* made, bool found);
  // The same for a query of romaji, its words what blanks separate;
  // `handled` is false where it holds one word or none.
  Status answerRomajiText(std::string_view typed, bool& handled, bool& found);
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_TEXT_ANSWERER_H_
