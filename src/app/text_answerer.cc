/*
 * Answers a query whole or word by word, choosing from its kind, the reading asked for and whether
 * the whole finds anything. The words answerer holds one current answer, which each lookup fills
 * and each write reads, so the order of lookups and writes matters. Both word-by-word paths decide
 * whether they apply before they touch that answer or write anything; where they decline, the
 * whole query can still be looked up, or its answer written as it stands.
 */
#include "app/text_answerer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/query.h"
#include "kana/half_width_kana.h"
#include "util/charset.h"
#include "util/euc_jp.h"

namespace yomidex {

TextAnswerer::TextAnswerer(std::unique_ptr<TextSplitter> splitter,
                           std::unique_ptr<WordAnswerer> words, TextReading reading)
    : splitter_(std::move(splitter)),
      words_(std::move(words)),
      reading_(reading),
      options_(words_->options()) {
  // Options of the words answerer, copied once it is in place; deinflection alone differs, so a
  // query answered whole keeps its own setting.
  options_.deinflect = reading.deinflect;
}

namespace {

// Whether `typed` (EUC-JP) holds a kana or a kanji.
bool holdsKanaOrKanji(std::string_view typed) {
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t size = wellFormedLengthAt(typed, at);
    std::string_view character = typed.substr(at, size);
    // Half-width katakana take two bytes in EUC-JP, the first of them the single shift, and count
    // as kana here.
    if (isKana(character) || isKanji(character) ||
        (size == 2 && static_cast<unsigned char>(character[0]) == kSingleShift2)) {
      return true;
    }
    at += size;
  }
  return false;
}

}  // namespace

Status TextAnswerer::answer(std::string_view typed, bool& found) {
  // Its kind, from its bytes alone: a text read always (--scan) is never
  // looked up whole.
  const Query kind = classifyQuery(typed, false);
  bool mixed = reading_.mixedText && !kind.readsAsText && holdsKanaOrKanji(typed);
  bool text = kind.readsAsText || mixed;
  bool handled = false;
  if (reading_.always && text) {
    Status status = answerText(typed, handled);
    found = true;
    if (handled || !status.ok()) return status;
  }
  Status status = words_->find(typed, words_->options());
  if (!status.ok()) return status;
  // A mixed query was already tried as text above, so it is not cut at blanks here; it goes on to
  // the answer as a whole.
  if (reading_.always && kind.splitsAtBlanks && !mixed) {
    status = answerRomajiText(typed, handled, found);
    if (handled || !status.ok()) return status;
  }
  if (text && !reading_.always && !words_->found()) {
    status = answerText(typed, handled);
    found = true;
    if (handled || !status.ok()) return status;
  }
  // The answer as a whole stands where the text holds no word.
  found = words_->found();
  return words_->writeAnswer(typed);
}

Status TextAnswerer::answerText(std::string_view typed, bool& handled) {
  // Read with its half-width katakana full-width; each word shown as the
  // text has it.
  std::vector<std::size_t> from;
  std::string read = halfWidthKanaAsFullWidth(typed, from);
  std::vector<TextPiece> pieces;
  Status status = splitter_->split(read, pieces);
  handled = status.ok() && std::any_of(pieces.begin(), pieces.end(),
                                       [](const TextPiece& piece) { return piece.word; });
  if (!handled) return status;
  bool gapsShown = words_->writesGaps();
  std::size_t segments =
      gapsShown
          ? pieces.size()
          : static_cast<std::size_t>(std::count_if(
                pieces.begin(), pieces.end(), [](const TextPiece& piece) { return piece.word; }));
  // The count given must match the writeWord() calls below: a word, a gap and a word make 3 where
  // gaps are shown, else 2.
  status = words_->writeText(typed, segments);
  if (!status.ok()) return status;
  std::size_t characters = 0;  // of the text before the piece
  for (const TextPiece& piece : pieces) {
    // Pieces are placed in `read`, but words are shown from `typed`, and `from` leads from one to
    // the other. It is asked for the end of each piece too, so it needs an entry just past the
    // last byte.
    std::size_t start = from[piece.start];
    TextWord word{typed, start, from[piece.start + piece.size] - start, characters};
    // Counted before a gap is skipped: after a word of 2 characters and a gap of 1, the next word
    // stands at 3 whether or not the gap is written.
    characters += characterCount(typed.substr(word.start, word.size), Charset::kEucJp);
    if (!piece.word && !gapsShown) continue;
    // A gap is written with no lookup of its own; without this it would show the hits of the word
    // before it.
    words_->clear();
    if (piece.word) {
      // By its dictionary form where the reader gave one; as it stands
      // where that finds nothing.
      std::string_view bytes = std::string_view(read).substr(piece.start, piece.size);
      status = words_->find(piece.lookup.empty() ? bytes : piece.lookup, options_);
      if (status.ok() && !piece.lookup.empty() && !words_->found()) {
        words_->clear();
        status = words_->find(bytes, options_);
      }
      if (!piece.key.empty()) words_->putFirst(piece.key);
    }
    if (status.ok()) status = words_->writeWord(word);
    if (!status.ok()) return status;
  }
  return Status();
}

Status TextAnswerer::answerRomajiText(std::string_view typed, bool& handled, bool& found) {
  std::vector<TextPiece> words;
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t end = std::min(typed.find_first_of(kAsciiBlanks, at), typed.size());
    if (end > at) words.push_back({at, end - at, true});
    at = std::max(end, at) + 1;
  }
  // One word is left to the caller, whose lookup of the whole query is still in words_, ready to
  // be written.
  handled = words.size() >= 2;
  if (!handled) return Status();
  found = false;
  Status status = words_->writeText(typed, words.size());
  if (!status.ok()) return status;
  std::size_t characters = 0;  // of the text before the word
  std::size_t counted = 0;     // the bytes they take
  for (const TextPiece& piece : words) {
    // Adds what lies between the last word's start and this one's, blanks included: in "neko inu"
    // the second word stands at 0 + 5 = 5.
    characters += characterCount(typed.substr(counted, piece.start - counted), Charset::kEucJp);
    counted = piece.start;
    std::string_view text = typed.substr(piece.start, piece.size);
    status = words_->find(text, options_);
    found = found || words_->found();
    if (status.ok()) {
      status = words_->writeWord(TextWord{typed, piece.start, piece.size, characters});
    }
    if (!status.ok()) return status;
  }
  return Status();
}

}  // namespace yomidex
