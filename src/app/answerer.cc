/*
 * Answers one typed query by asking one or several dictionaries and handing the results to the
 * writer. answer() is the way in: it takes the kanji path at once where that is asked for, else
 * looks the query up as a whole, and may then read it again word by word or follow an empty answer
 * with hints. The answers live in answer_ and more_, which are reused from query to query, and
 * failure_ keeps the latest outcome, so it must be checked before the answers are used.
 */
#include "app/answerer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "kana/half_width_kana.h"
#include "util/control_characters.h"

namespace yomidex {
namespace {

// What separates the words of romaji text.
constexpr const char* kBlanks = " \t";

}  // namespace

// The two results together tell three cases apart: true means the text was taken on, with
// `written` saying whether all of it went out; false with `written` true means no piece is a word;
// false with `written` false means the split failed.
bool Answerer::answerAsText(std::string_view typed, bool& written) {
  // Read with its half-width katakana full-width; each word shown as the
  // text has it.
  std::vector<std::size_t> from;
  std::string read = halfWidthKanaAsFullWidth(typed, from);
  std::vector<TextPiece> pieces;
  failure_ = dictionary_.splitText(read, textOptions_.deinflect, pieces);
  written = failure_.ok();
  if (!written || std::none_of(pieces.begin(), pieces.end(),
                               [](const TextPiece& piece) { return piece.word; })) {
    return false;
  }
  bool json = writer_.format() == AnswerFormat::kJson;
  for (const TextPiece& piece : pieces) {
    if (!piece.word && !json) continue;
    // Pieces are measured in `read`, but the writer needs places in `typed`, so both ends go
    // through `from`. It must therefore have an entry for the end of `read` too, which the last
    // piece looks up.
    std::size_t start = from[piece.start];
    TextWord word{typed, start, from[piece.start + piece.size] - start};
    // A gap asks no dictionary, so without this the entries of the word before it would be written
    // under it.
    clearAnswers();
    if (piece.word) {
      answerFromEach(std::string_view(read).substr(piece.start, piece.size), textOptions_);
    }
    std::string_view shown = typed.substr(word.start, word.size);
    written = failure_.ok() && writer_.write(shown, parts(), out_, false, &word);
    if (!written) return true;
  }
  return true;
}

bool Answerer::answerRomajiAsText(std::string_view typed, bool& written) {
  std::vector<TextPiece> words;
  for (std::size_t at = 0; at < typed.size();) {
    // find_first_of gives npos after the last word, which std::min turns into the end of the text.
    // For "kyou  wa" the loop takes 0 to 4, finds an empty run at 5, which is skipped, and takes 6
    // to 8.
    std::size_t end = std::min(typed.find_first_of(kBlanks, at), typed.size());
    if (end > at) words.push_back({at, end - at, true});
    at = std::max(end, at) + 1;
  }
  written = true;
  // A single word has already been answered as a whole; `written` is true here so that the caller
  // does not take this for a failure.
  if (words.size() < 2) return false;
  bool found = false;
  for (const TextPiece& piece : words) {
    std::string_view text = typed.substr(piece.start, piece.size);
    TextWord word{typed, piece.start, piece.size};
    answerFromEach(text, textOptions_);
    found = found || foundAnything();
    written = failure_.ok() && writer_.write(text, parts(), out_, false, &word);
    if (!written) return true;
  }
  // The text counts as finding nothing only where none of its words has an entry.
  foundNothing_ = foundNothing_ || !found;
  return true;
}

// firstName is used on the first call alone, so names_ stays one longer than others_ and
// others_[i] goes by names_[i + 1]. The resize can move more_, so pointers from an earlier parts()
// must not be kept across this call.
void Answerer::alsoAsk(Dictionary& dictionary, std::string name, std::string firstName) {
  if (names_.empty()) names_.push_back(std::move(firstName));
  others_.push_back(&dictionary);
  names_.push_back(std::move(name));
  more_.resize(others_.size());
}

// Stops at the first failure, and the dictionaries after it keep the answers of an earlier query
// in more_.
bool Answerer::answerFromEach(std::string_view text, const AnswerOptions& options) {
  failure_ = dictionary_.answer(text, options, answer_);
  for (std::size_t i = 0; failure_.ok() && i < others_.size(); ++i) {
    failure_ = others_[i]->answer(text, options, more_[i]);
  }
  return failure_.ok();
}

void Answerer::clearAnswers() {
  answer_.clear();
  for (Answer& answer : more_) answer.clear();
}

bool Answerer::foundAnything() const {
  return !answer_.hits.empty() ||
         std::any_of(more_.begin(), more_.end(), [](const Answer& a) { return !a.hits.empty(); });
}

std::vector<AnswerPart> Answerer::parts() const {
  std::vector<AnswerPart> parts{
      {&answer_, names_.empty() ? std::string_view() : std::string_view(names_.front())}};
  for (std::size_t i = 0; i < more_.size(); ++i) parts.push_back({&more_[i], names_[i + 1]});
  return parts;
}

// Finds words that begin with the kanji, best first. A failed lookup gives an empty list and
// leaves failure_ alone, so the kanji itself is still written.
std::vector<std::string> Answerer::commonWordsWith(std::string_view kanji) {
  std::vector<std::string> words;
  std::string pattern = std::string(kanji) + "*";
  if (!kanjiWords_->answer(pattern, {HitDetail::kSenses, AnswerOrder::kBest, false}, scratch_)
           .ok()) {
    return words;
  }
  for (const Hit& hit : scratch_.hits) {
    if (words.size() == kMostKanjiWords) break;
    const EntryParts& parts = scratch_.partsOf(hit, true, true, entryScratch_);
    if (!parts.common()) continue;
    std::string word(parts.word);
    if (parts.hasReading) {
      word.append(kReadingOpenBytes).append(parts.reading).append(kReadingCloseBytes);
    }
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

bool Answerer::answerKanji(std::string_view typed) {
  failure_ = lookUpKanji(dictionary_, typed, answer_, kanjiAnswer_);
  if (!failure_.ok()) return false;
  std::vector<std::vector<std::string>> words;
  if (kanjiWords_ != nullptr && writer_.format() == AnswerFormat::kRich) {
    // Looks words up for just the kanji the limit lets through, in the same order, so that
    // words[k] belongs to kanji[k].
    for (std::size_t k = 0; k < writer_.shownOf(kanjiAnswer_.kanji.size()); ++k) {
      words.push_back(commonWordsWith(kanjiAnswer_.kanji[k].kanji));
    }
  }
  foundNothing_ = foundNothing_ || kanjiAnswer_.kanji.empty();
  return writer_.writeKanji(typed, kanjiAnswer_, words, out_);
}

bool Answerer::answer(std::string_view typed) {
  if (kanji_) return answerKanji(typed);
  answerFromEach(typed, options_);
  if (scanAlways_ && failure_.ok() && answer_.query.kind == QueryKind::kExact) {
    bool written = false;
    if (answerRomajiAsText(typed, written)) return written;
  }
  if (scan_ && failure_.ok() && answer_.query.kind == QueryKind::kJapanese &&
      (scanAlways_ || !foundAnything())) {
    bool written = false;
    // The answer as a whole stands where the text holds no word.
    if (answerAsText(typed, written)) return written;
    // The split itself failed. Where it merely found no word, answer_ and more_ have not been
    // touched and still hold the answer as a whole, written below.
    if (!written) return false;
  }
  foundNothing_ = foundNothing_ || (failure_.ok() && !foundAnything());
  // With a hint to come, the closing empty line is held back, and writeHeldLine() writes it below
  // the hint, even where hint() finds nothing to suggest.
  bool hinted = failure_.ok() && !foundAnything() && hints_ != nullptr;
  if (!failure_.ok() || !writer_.write(typed, parts(), out_, hinted)) return false;
  if (hinted) hint(typed);
  return writer_.writeHeldLine(out_);
}

std::vector<Dictionary::Suggestion> Answerer::hintsFor(std::string_view typed) {
  std::vector<Dictionary::Suggestion> hints;
  auto named = [&hints](std::string_view key) {
    return std::any_of(hints.begin(), hints.end(),
                       [&](const Dictionary::Suggestion& hint) { return hint.key == key; });
  };
  // The dictionary forms deinflection would find, best first; then the
  // word each most likely means.
  if (!options_.deinflect &&
      dictionary_.answer(typed, {HitDetail::kGloss, AnswerOrder::kBest, true}, scratch_).ok()) {
    for (const Hit& hit : scratch_.hits) {
      if (hints.size() == kMostHints) break;
      if (!named(hit.key)) hints.push_back({std::string(hit.key), ""});
    }
  }
  for (Dictionary::Suggestion& hint : hints) {
    // A failed lookup costs the hint its word, not its place: the key is then shown alone.
    if (!dictionary_.bestWordOf(hint.key, hint.word).ok()) hint.word.clear();
  }
  // The answer's query: a hint's answers leave it as it was.
  const std::string& romaji = answer_.query.sought;
  std::vector<Dictionary::Suggestion> suggested;
  if (hints.size() < kMostHints && !romaji.empty() &&
      dictionary_.suggest(romaji, kMostHints, suggested).ok()) {
    for (Dictionary::Suggestion& suggestion : suggested) {
      if (hints.size() == kMostHints) break;
      if (!named(suggestion.key)) hints.push_back(std::move(suggestion));
    }
  }
  return hints;
}

void Answerer::hint(std::string_view typed) {
  std::vector<Dictionary::Suggestion> hints = hintsFor(typed);
  if (hints.empty()) return;
  std::string line = "did you mean: ";
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (i > 0) line += ", ";
    line += hints[i].key;
    if (!hints[i].word.empty()) line += " " + hints[i].word;
  }
  // The answer first: the hint follows it on the screen, a terminal (hints
  // are written only to one), which the dictionary's bytes cannot drive.
  out_.flush();
  std::string shown;
  appendShowingControls(line, shown);
  *hints_ << convertText(shown, Charset::kEucJp, hintCharset_) << '\n' << std::flush;
}

}  // namespace yomidex
