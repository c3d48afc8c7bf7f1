#include "app/word_answerer.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "dictionary/query.h"
#include "kana/romaji_fold.h"
#include "util/charset.h"
#include "util/control_characters.h"

namespace yomidex {

WordAnswerer::WordAnswerer(std::vector<AnswerSource> sources, AnswerWriter& writer,
                           std::ostream& out, AnswerOptions options)
    : sources_(std::move(sources)),
      writer_(writer),
      out_(out),
      options_(options),
      answers_(sources_.size()) {
  options_.detail = writer.detail();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    // The writer's list points into answers_, which therefore must not be resized after this;
    // later lookups change the answers in place.
    written_.push_back({&answers_[i], sources_[i].name});
  }
}

Status WordAnswerer::answer(std::string_view typed, bool& found) {
  Status status = find(typed, options_);
  if (!status.ok()) return status;
  found = this->found();
  return writeAnswer(typed);
}

Status WordAnswerer::find(std::string_view text, const AnswerOptions& options) {
  // Each word list in turn; none after one that cannot answer.
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    Status status = sources_[i].dictionary->answer(text, options, answers_[i]);
    // The lists after a failed one still hold what they held before, so the answers must not be
    // written after a failure.
    if (!status.ok()) return status;
  }
  return Status();
}

void WordAnswerer::clear() {
  for (Answer& answer : answers_) answer.clear();
}

void WordAnswerer::putFirst(std::string_view key, std::string_view written) {
  EntryScratch scratch;
  for (Answer& answer : answers_) {
    if (!written.empty()) {
      std::stable_partition(answer.hits.begin(), answer.hits.end(), [&](const Hit& hit) {
        return answer.parsedOf(hit, EntryFields::kWords, scratch).word == written;
      });
    }
    if (!key.empty()) {
      std::stable_partition(answer.hits.begin(), answer.hits.end(),
                            [key](const Hit& hit) { return hit.key == key; });
    }
  }
}

bool WordAnswerer::found() const {
  return std::any_of(answers_.begin(), answers_.end(),
                     [](const Answer& answer) { return !answer.hits.empty(); });
}

Status WordAnswerer::writeAnswer(std::string_view typed) {
  bool hinted = hints_ != nullptr && !found();
  AnswerWriter::LastLine last =
      hinted ? AnswerWriter::LastLine::kHeld : AnswerWriter::LastLine::kWritten;
  if (!writer_.write(typed, written_, out_, last)) return outputFailed();
  if (hinted) hint(typed);
  if (why_ != nullptr) explain();
  return writer_.writeHeldLine(out_) ? Status() : outputFailed();
}

void WordAnswerer::explain() {
  // What it shows: the limit counts every dictionary's entries.
  std::size_t left = writer_.shownOf(std::accumulate(
      answers_.begin(), answers_.end(), std::size_t{0},
      [](std::size_t total, const Answer& answer) { return total + answer.hits.size(); }));
  out_.flush();
  EntryScratch scratch;
  for (std::size_t a = 0; a < answers_.size(); ++a) {
    for (std::size_t i = 0; i < answers_[a].hits.size() && left > 0; ++i, --left) {
      const Hit& hit = answers_[a].hits[i];
      const ParsedEntry& entry = answers_[a].parsedOf(hit, EntryFields::kWords, scratch);
      std::string line = "why: " + std::string(hit.key) + " " + std::string(entry.word);
      if (entry.hasReading) {
        line.append(kReadingOpenBytes).append(entry.reading).append(kReadingCloseBytes);
      }
      line += ": " + sources_[a].dictionary->whyPlaced(answers_[a], hit);
      // On standard error, the dictionary's control characters as text.
      std::string shown;
      appendShowingControls(line, shown);
      *why_ << convertText(shown, Charset::kEucJp, whyCharset_) << '\n';
    }
  }
  why_->flush();
}

Status WordAnswerer::writeText(std::string_view text, std::size_t segments) {
  return writer_.writeText(text, segments, out_) ? Status() : outputFailed();
}

Status WordAnswerer::writeSeeAbove(const TextWord& word, const TextWord& earlier) {
  return writer_.writeSeeAbove(word, earlier, out_) ? Status() : outputFailed();
}

Status WordAnswerer::writeAside(std::string_view aside) {
  return writer_.writeAside(aside, out_) ? Status() : outputFailed();
}

Status WordAnswerer::writeWord(const TextWord& word, std::string* made) {
  return writer_.writeWord(word, written_, out_, made) ? Status() : outputFailed();
}

Status WordAnswerer::writeWordAgain(const TextWord& word, std::string_view made) {
  return writer_.writeWordAgain(word, made, out_) ? Status() : outputFailed();
}

namespace {

// Whether `typed` may be English words: ASCII letters (and blanks between
// words), two or more.
bool looksLikeEnglish(std::string_view typed) {
  std::size_t letters = 0;
  for (char c : typed) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && c != ' ') return false;
    letters += letter;
  }
  return letters >= 2;
}

}  // namespace

std::vector<Dictionary::Suggestion> WordAnswerer::hintsFor(std::string_view typed) {
  std::vector<Dictionary::Suggestion> hints;
  auto named = [&hints](std::string_view key) {
    return std::any_of(hints.begin(), hints.end(),
                       [&](const Dictionary::Suggestion& hint) { return hint.key == key; });
  };
  // The dictionary forms deinflection would find, best first, of the query
  // and, typed in Kunrei-shiki or Nihon-shiki, of its Hepburn (tabemasita:
  // taberu); then the word each most likely means.
  std::vector<std::string> forms = {std::string(typed)};
  if (isAscii(typed)) {
    std::string hepburn = inIndexSyllables(typed);
    if (hepburn != typed) forms.push_back(hepburn);
  }
  for (const std::string& form : forms) {
    if (options_.deinflects(query()) && form == typed) continue;
    if (!first().answer(form, {HitDetail::kGloss, AnswerOrder::kBest, true}, scratch_).ok()) {
      continue;
    }
    for (const Hit& hit : scratch_.hits) {
      if (hints.size() == kMostHints) break;
      if (!named(hit.key)) hints.push_back({std::string(hit.key), ""});
    }
  }
  for (Dictionary::Suggestion& hint : hints) {
    if (!first().bestWordOf(hint.key, hint.word).ok()) hint.word.clear();
  }
  // The answer's query: a hint's answers leave it as it was.
  const std::string& romaji = query().sought;
  std::vector<Dictionary::Suggestion> suggested;
  if (hints.size() < kMostHints && !romaji.empty() &&
      first().suggest(romaji, kMostHints, suggested).ok()) {
    for (Dictionary::Suggestion& suggestion : suggested) {
      if (hints.size() == kMostHints) break;
      if (!named(suggestion.key)) hints.push_back(std::move(suggestion));
    }
  }
  // English typed without its mark: the query as English, with the word
  // it finds first (water: /water 水), where no key named gives that word.
  if (hints.size() < kMostHints && looksLikeEnglish(typed)) {
    std::string english = std::string(1, kEnglishMark) + std::string(typed);
    if (first().answer(english, {HitDetail::kWords, AnswerOrder::kBest, false}, scratch_).ok() &&
        !scratch_.hits.empty()) {
      EntryScratch entry;
      std::string word(scratch_.parsedOf(scratch_.hits.front(), EntryFields::kWords, entry).word);
      // Not where a key named already gives that word (tokyo: 東京).
      if (std::none_of(hints.begin(), hints.end(),
                       [&](const Dictionary::Suggestion& hint) { return hint.word == word; })) {
        hints.push_back({english, word});
      }
    }
  }
  return hints;
}

void WordAnswerer::hint(std::string_view typed) {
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
  // Done while the line is still EUC-JP, ahead of its conversion to the hints' charset.
  appendShowingControls(line, shown);
  *hints_ << convertText(shown, Charset::kEucJp, hintCharset_) << '\n' << std::flush;
}

}  // namespace yomidex
