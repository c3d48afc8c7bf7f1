#include "app/text_answerer.h"

#include <algorithm>
#include <string>
#include <unordered_map>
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
  options_.deinflect = reading.deinflect;
  if (reading.bestFirst) options_.order = AnswerOrder::kBest;
  // As a learner reads, each word's entries written as the text writes it
  // come first: their words are read.
  if (reading.asLearner && options_.detail == HitDetail::kGloss)
    options_.detail = HitDetail::kWords;
}

namespace {

// Whether a piece of text of `role` is grammar: a particle, an auxiliary
// alone, a symbol.
bool isGrammar(std::string_view role) {
  return role == kParticleRole || role == kAuxiliaryRole || role == kSymbolRole;
}

// The most characters of a query in kana that may be a word misspelt
// rather than a text: とうきょ for とうきょう.
constexpr std::size_t kMostMisspeltCharacters = 6;

// Whether `text`, read as `pieces`, looks like one word misspelt rather
// than a text of words: a few kana in which no word of two characters or
// more is found, or which leave a piece that is no word, no grammar and no
// blank (the ょ of とうき|ょ). Such a query is hinted at, not split.
bool looksMisspelt(std::string_view text, const std::vector<TextPiece>& pieces) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); at += wellFormedLengthAt(text, at), ++characters) {
    std::string_view character = text.substr(at, wellFormedLengthAt(text, at));
    if (!isKana(character) && character != kLongVowelMark) return false;
  }
  if (characters > kMostMisspeltCharacters) return false;
  bool longWord = false;
  for (const TextPiece& piece : pieces) {
    std::string_view bytes = text.substr(piece.start, piece.size);
    if (piece.word) {
      longWord = longWord || characterCount(bytes, Charset::kEucJp) >= 2;
    } else if (piece.role == kUnknownRole ||
               (piece.role.empty() && !withoutBlanksAround(bytes).empty())) {
      return true;
    }
  }
  return !longWord;
}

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
  return answerLine(typed, typed, found);
}

Status TextAnswerer::answerLine(std::string_view typed, std::string_view line, bool& found) {
  // Its kind, from its bytes alone: a text read always (--scan) is never
  // looked up whole. What is read as text is the whole line.
  const Query kind = classifyQuery(typed, false);
  bool mixed = reading_.mixedText && !kind.readsAsText && holdsKanaOrKanji(line);
  bool text = kind.readsAsText || mixed;
  bool handled = false;
  if (reading_.always && text) {
    Status status = answerText(line, handled);
    found = true;
    if (handled || !status.ok()) return status;
  }
  Status status = words_->find(typed, words_->options());
  if (!status.ok()) return status;
  if (reading_.always && kind.splitsAtBlanks && !mixed) {
    status = answerRomajiText(typed, handled, found);
    if (handled || !status.ok()) return status;
  }
  if (text && !reading_.always && !words_->found()) {
    status = answerText(line, handled);
    found = true;
    if (handled || !status.ok()) return status;
  }
  // The answer as a whole stands where the text holds no word.
  found = words_->found();
  return words_->writeAnswer(typed);
}

Status TextAnswerer::answerText(std::string_view typed, bool& handled) {
  std::size_t most = splitter_->mostTextBytes();
  if (typed.size() > most) {
    typed = typed.substr(0, most);
    if (cut_) cut_(most);
  }
  // Read with its half-width katakana full-width; each word shown as the
  // text has it.
  std::vector<std::size_t> from;
  std::string read = halfWidthKanaAsFullWidth(typed, from);
  std::vector<TextPiece> pieces;
  Status status = splitter_->split(read, pieces);
  handled = status.ok() &&
            std::any_of(pieces.begin(), pieces.end(),
                        [](const TextPiece& piece) { return piece.word; }) &&
            (reading_.always || !reading_.asLearner || !looksMisspelt(read, pieces));
  if (!handled) return status;
  bool gapsShown = words_->writesGaps();
  std::size_t segments =
      gapsShown
          ? pieces.size()
          : static_cast<std::size_t>(std::count_if(
                pieces.begin(), pieces.end(), [](const TextPiece& piece) { return piece.word; }));
  status = words_->writeText(typed, segments);
  if (!status.ok()) return status;
  std::size_t characters = 0;  // of the text before the piece
  // What stands since the last word answered (as a learner reads): the
  // start and end of its bytes in `typed`.
  std::size_t asideFrom = 0;
  std::size_t asideTo = 0;
  bool closed = true;  // by the empty line of a word's answer
  auto writeAside = [&] {
    std::string_view aside = withoutBlanksAround(typed.substr(asideFrom, asideTo - asideFrom));
    asideFrom = asideTo;
    closed = closed && aside.empty();
    return aside.empty() ? Status() : words_->writeAside(aside);
  };
  // The words answered (as a learner reads), by what they were looked up
  // as: a word again is answered by a line that points to the first.
  std::unordered_map<std::string, TextWord> answered;
  for (const TextPiece& piece : pieces) {
    std::size_t start = from[piece.start];
    TextWord word{typed, start, from[piece.start + piece.size] - start, characters, piece.role};
    characters += characterCount(word.bytes(), Charset::kEucJp);
    std::string_view bytes = std::string_view(read).substr(piece.start, piece.size);
    bool asked = piece.word || (reading_.grammar && isGrammar(piece.role));
    std::string sameWord;  // what tells this word from others
    if (asked && reading_.asLearner && !reading_.repeatWords) {
      sameWord.append(piece.lookup.empty() ? bytes : piece.lookup).append(1, '\0') += piece.key;
    }
    auto earlier = sameWord.empty() ? answered.end() : answered.find(sameWord);
    words_->clear();
    std::string madeFor;                // what its answer is made of, where it is found
    const std::string* made = nullptr;  // that answer, made before
    bool found = false;
    if (asked && earlier == answered.end()) {
      status = findWord(piece, bytes, madeFor, made, found);
      if (!status.ok()) return status;
    }
    // Grammar looked up that finds nothing stands aside as other grammar.
    bool answers = piece.word || earlier != answered.end() || found;
    if (!answers && !gapsShown) {
      if (reading_.asLearner && asideTo == asideFrom) asideFrom = word.start;
      if (reading_.asLearner) asideTo = word.start + word.size;
      continue;
    }
    status = writeAside();
    closed = earlier == answered.end();
    if (status.ok() && !closed) {
      status = words_->writeSeeAbove(word, earlier->second);
    } else if (status.ok()) {
      if (answers && !sameWord.empty()) answered.emplace(std::move(sameWord), word);
      status = writeWord(word, madeFor, made, found);
    }
    if (!status.ok()) return status;
  }
  status = writeAside();
  if (status.ok() && !closed) status = words_->writeAside("");
  return status;
}

Status TextAnswerer::findWord(const TextPiece& piece, std::string_view bytes, std::string& madeFor,
                              const std::string*& made, bool& found) {
  // What was made for the same word before is written again.
  madeFor.append(piece.lookup).append(1, '\0').append(piece.key).append(1, '\0').append(bytes);
  auto before = made_.find(madeFor);
  if (before != made_.end()) {
    made = &before->second;
    found = true;
    return Status();
  }
  Status status = findWord(piece, bytes);
  found = words_->found();
  return status;
}

Status TextAnswerer::writeWord(const TextWord& word, std::string& madeFor, const std::string* made,
                               bool found) {
  if (made != nullptr) return words_->writeWordAgain(word, *made);
  std::string making;
  Status status = words_->writeWord(word, found && !madeFor.empty() ? &making : nullptr);
  if (!status.ok() || making.empty()) return status;
  // Kept up to a bound, then made again from the first.
  madeBytes_ += madeFor.size() + making.size();
  if (madeBytes_ > kMostMadeBytes) {
    made_.clear();
    madeBytes_ = madeFor.size() + making.size();
  }
  made_.emplace(std::move(madeFor), std::move(making));
  return status;
}

Status TextAnswerer::findWord(const TextPiece& piece, std::string_view bytes) {
  // By its dictionary form where the reader gave one; as it stands where
  // that finds nothing. As a learner reads, the form the reader gives is
  // the word's: it is deinflected only where it finds nothing (選べる, no
  // headword, is 選ぶ's potential).
  AnswerOptions asGiven = options_;
  if (reading_.asLearner) asGiven.deinflect = asGiven.deinflectJapanese = false;
  Status status = words_->find(piece.lookup.empty() ? bytes : piece.lookup, asGiven);
  if (status.ok() && (!piece.lookup.empty() || reading_.asLearner) && !words_->found()) {
    words_->clear();
    status = words_->find(bytes, options_);
  }
  // As a learner reads, the entries of the word as the text writes it
  // come first too (メモリ before 目盛 under memori), after the reading.
  if (!piece.key.empty() || reading_.asLearner) {
    words_->putFirst(piece.key, reading_.asLearner ? bytes : std::string_view());
  }
  return status;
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
