#include "dictionary/word_order.h"

#include <algorithm>

#include "kana/kana_script.h"
#include "kana/reading_key.h"
#include "util/charset.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// The first line's mark of a file in UTF-8.
constexpr std::string_view kUtf8Mark = "coding: utf-8";

// Where the hiragana that `word` (EUC-JP) ends in begin: its size where it
// ends in none.
std::size_t hiraganaEndOf(std::string_view word) {
  std::size_t tail = word.size();
  for (std::size_t at = 0; at < word.size();) {
    std::size_t length = characterLength(word.substr(at), Charset::kEucJp);
    bool hiragana = length == 2 && static_cast<unsigned char>(word[at]) == kHiraganaLead;
    if (!hiragana) {
      tail = word.size();
    } else if (tail == word.size()) {
      tail = at;
    }
    at += length;
  }
  return tail;
}

// The letter the format writes for okurigana that begin with the hiragana
// `kana`: the first of its romaji as it is typed (t for ち, つ and っ, h for
// ふ); 0 for none.
char okuriLetterOf(std::string_view kana) {
  if (kana == kSmallTsu) return 't';
  std::string romaji = readingKeyOf(kana);
  if (romaji.empty() || romaji[0] < 'a' || romaji[0] > 'z') return 0;
  if (romaji == "chi" || romaji == "tsu") return 't';
  if (romaji == "fu") return 'h';
  return romaji[0];
}

// The line's reading and its words where it is an entry: a reading, one
// blank, and words between slashes.
bool readEntry(std::string_view line, std::string_view& reading, std::string_view& words) {
  if (line.empty() || line[0] == ';') return false;
  std::size_t blank = line.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  reading = line.substr(0, blank);
  words = line.substr(blank + 1);
  while (!words.empty() && (words.back() == '\r' || words.back() == ' ')) words.remove_suffix(1);
  return words.size() >= 2 && words.front() == '/' && words.back() == '/';
}

// The place of `word` among `words` as a line of the format writes them
// ("/今日/京;note/[う/買/]/"), or WordOrder::kNotListed.
// Every field between slashes is read toward the cap (words, notes, blocks,
// empty fields alike), and only the line's first kMostBytesRead bytes.
std::uint32_t placeAmong(std::string_view words, std::string_view word) {
  words = words.substr(0, WordOrder::kMostBytesRead);
  std::uint32_t place = 0;
  bool inBlock = false;
  std::size_t at = 1;  // after the first slash
  for (std::uint32_t read = 0; at < words.size() && read < WordOrder::kMostWordsRead; ++read) {
    std::size_t end = words.find('/', at);
    if (end == std::string_view::npos) break;
    std::string_view candidate = words.substr(at, end - at);
    at = end + 1;
    if (inBlock) {
      if (candidate == "]") inBlock = false;
      continue;
    }
    if (!candidate.empty() && candidate[0] == '[') {
      inBlock = true;
      continue;
    }
    candidate = candidate.substr(0, candidate.find(';'));    // its note aside
    if (candidate.empty() || candidate[0] == '(') continue;  // a program, not a word
    if (candidate == word) return place;
    ++place;
  }
  return WordOrder::kNotListed;
}

}  // namespace

WordOrder::WordOrder(TextBuffer text) {
  if (isUtf8(text.view())) {
    converted_ = convertText(text.view(), Charset::kUtf8, Charset::kEucJp);
    readReadings(converted_);
  } else {
    read_ = std::move(text);
    readReadings(read_.view());
  }
}

bool WordOrder::isUtf8(std::string_view text) {
  return text.substr(0, text.find('\n')).find(kUtf8Mark) != std::string_view::npos;
}

void WordOrder::readReadings(std::string_view text) {
  readings_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view reading, words;
    if (readEntry(text.substr(at, end - at), reading, words))
      readings_.emplace_back(reading, words);
    at = end + 1;
  }
  // The format's own files list the okuri-ari readings in descending order,
  // then the others in ascending order: those two runs are merged at once.
  auto byReading = [](const auto& a, const auto& b) { return a.first < b.first; };
  auto descending =
      std::is_sorted_until(readings_.begin(), readings_.end(),
                           [&](const auto& a, const auto& b) { return byReading(b, a); });
  std::reverse(readings_.begin(), descending);
  if (std::is_sorted(descending, readings_.end(), byReading)) {
    std::inplace_merge(readings_.begin(), descending, readings_.end(), byReading);
  } else {
    std::stable_sort(readings_.begin(), readings_.end(), byReading);
  }
}

std::string_view WordOrder::wordsOf(std::string_view reading) const {
  auto at = std::lower_bound(readings_.begin(), readings_.end(), reading,
                             [](const auto& entry, std::string_view r) { return entry.first < r; });
  if (at == readings_.end() || at->first != reading) return {};
  return at->second;
}

std::uint32_t WordOrder::placeOf(std::string_view headword, std::string_view reading,
                                 bool inflects) const {
  if (readings_.empty() || reading.empty()) return kNotListed;
  std::string hiragana = katakanaAsHiragana(reading);
  std::uint32_t place = placeAmong(wordsOf(hiragana), headword);
  // A verb or adjective listed under its whole reading too (古い under
  // ふるい and ふるi) takes the better place; a noun only its own.
  if (!inflects) return place;
  return std::min(place, okuriAriPlaceOf(headword, hiragana));
}

std::uint32_t WordOrder::okuriAriPlaceOf(std::string_view headword,
                                         const std::string& hiragana) const {
  // Okuri-ari: the headword's stem, before the hiragana it ends in, under
  // the reading's kana before the same hiragana and the letter of the first.
  std::size_t tail = hiraganaEndOf(headword);
  if (tail == headword.size() || tail == 0) return kNotListed;
  std::string_view okurigana = headword.substr(tail);
  if (hiragana.size() <= okurigana.size() ||
      std::string_view(hiragana).substr(hiragana.size() - okurigana.size()) != okurigana) {
    return kNotListed;
  }
  char letter = okuriLetterOf(okurigana.substr(0, 2));
  if (letter == 0) return kNotListed;
  std::string key = hiragana.substr(0, hiragana.size() - okurigana.size());
  key += letter;
  return placeAmong(wordsOf(key), headword.substr(0, tail));
}

}  // namespace yomidex
