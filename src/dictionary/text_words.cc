#include "dictionary/text_words.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "dictionary/deinflected_hits.h"
#include "dictionary/lookups.h"
#include "dictionary/query.h"
#include "kana/kana_script.h"
#include "kana/reading_key.h"
#include "util/charset.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

std::size_t characterAt(std::string_view text, std::size_t at) {
  return characterLength(text.substr(at), Charset::kEucJp);
}

bool isHiragana(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == kHiraganaLead && at + 1 < text.size();
}

// The kana script of the character at `at`: its lead byte, hiragana's or
// katakana's; 0 for the long vowel mark, which both may hold; -1 for
// another character.
int kanaScriptAt(std::string_view text, std::size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (at + 1 >= text.size()) return -1;
  if (lead == kHiraganaLead || lead == kKatakanaLead) return lead;
  return text.substr(at, kLongVowelMark.size()) == kLongVowelMark ? 0 : -1;
}

// The ends (bytes from `at`) of the first kMostWordCharacters characters
// of `text` from `at`, ascending.
std::vector<std::size_t> characterEnds(std::string_view text, std::size_t at) {
  std::vector<std::size_t> ends;
  for (std::size_t end = at; end < text.size() && ends.size() < kMostWordCharacters;) {
    end += characterAt(text, end);
    ends.push_back(end - at);
  }
  return ends;
}

// Whether `stretch` is a word the way a query typed as it is would find
// one: by its key or as written, or as a conjugated form. Only a stretch
// in Japanese: one of Latin letters is no romaji of the text, nor one with
// a `*` a pattern.
bool findsAWord(Lookups& lookups, bool loose, bool deinflect, std::string_view stretch) {
  Answer answer;
  answer.query = classifyQuery(stretch, loose);
  if (!answer.query.readsAsText) return false;
  findHits(answer.query, lookups, answer.hits);
  if (!answer.hits.empty() || !deinflect) return !answer.hits.empty();
  lookups.fill(answer.hits, HitDetail::kGloss);
  findDeinflectedHits(lookups, loose, HitDetail::kGloss, answer);
  return !answer.hits.empty();
}

}  // namespace

std::optional<TextReader> textReaderNamed(std::string_view name) {
  if (name == "mecab") return TextReader::kMeCab;
  if (name == "dictionary") return TextReader::kDictionary;
  return std::nullopt;
}

std::vector<TextPiece> splitIntoWords(std::string_view text, const WordsAt& wordsAt) {
  // The lengths of the words at each place, asked once: the look-ahead asks
  // the places it weighs before they are reached. Kept only for the places
  // ahead, a word's length at most.
  std::unordered_map<std::size_t, std::vector<std::size_t>> known;
  auto wordsFrom = [&](std::size_t at) -> const std::vector<std::size_t>& {
    auto [found, added] = known.try_emplace(at);
    if (added) {
      if (at < text.size()) wordsAt(at, found->second);
      std::sort(found->second.begin(), found->second.end());
    }
    return found->second;
  };
  auto beginsAWord = [&](std::size_t at) { return at == text.size() || !wordsFrom(at).empty(); };
  std::vector<TextPiece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::vector<std::size_t>& lengths = wordsFrom(at);
    if (lengths.empty()) {
      std::size_t size = characterAt(text, at);
      if (!pieces.empty() && !pieces.back().word) {
        pieces.back().size += size;
      } else {
        pieces.push_back({at, size, false});
      }
      known.erase(at);
      at += size;
      continue;
    }
    // The longest, unless the next place begins no word and a shorter one
    // is followed by a word that runs over that place.
    std::size_t length = lengths.back();
    if (!beginsAWord(at + length)) {
      for (auto shorter = lengths.rbegin() + 1; shorter != lengths.rend(); ++shorter) {
        const std::vector<std::size_t>& next = wordsFrom(at + *shorter);
        if (!next.empty() && *shorter + next.back() > length) {
          length = *shorter;
          break;
        }
      }
    }
    pieces.push_back({at, length, true});
    for (std::size_t passed = at; passed < at + length; ++passed) known.erase(passed);
    at += length;
  }
  return pieces;
}

void DictionaryWords::operator()(std::size_t at, std::vector<std::size_t>& lengths) {
  Lookups& lookups = lookups_;
  std::string_view text = text_;
  std::string_view rest = text.substr(at);
  std::vector<std::size_t> ends = characterEnds(text, at);
  // As written; and how far some word as written begins so.
  std::size_t reach = lookups.wordsBeginning(rest, ends, lengths, read_);
  // In kana, by the key of each beginning that is kana throughout; and how
  // far some key begins so.
  const ReadingIndex& index = lookups.index();
  std::string katakana;
  std::string key;
  // A word in kana is in one script: コーヒー, not はコ.
  int script = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    std::size_t end = ends[i];
    int next = kanaScriptAt(text, at + (i == 0 ? 0 : ends[i - 1]));
    if (next < 0 || (next != 0 && script != 0 && next != script)) break;
    if (next != 0) script = next;
    readingKeyOf(rest.substr(0, end), katakana, key);
    if (!spellsKana(key)) break;
    if (index.findKey(key) < index.keyCount()) lengths.push_back(end);
    if (!index.keysBeginningWith(key).empty()) reach = std::max(reach, end);
  }
  if (!deinflect_) return;
  // A conjugated form: what begins a word, then hiragana. Only one longer
  // than the words found matters.
  std::size_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  std::size_t limit = reach;
  for (std::size_t added = 0;
       at + limit < text.size() && isHiragana(text, at + limit) && added < kMostEndingCharacters;
       ++added) {
    limit += characterAt(text, at + limit);
  }
  std::vector<std::size_t> candidates;
  for (std::size_t end = 0; end < limit;) {
    end += characterAt(text, at + end);
    if (end > longest) candidates.push_back(end);
  }
  for (auto end = candidates.rbegin(); end != candidates.rend(); ++end) {
    if (findsAWord(lookups, loose_, deinflect_, rest.substr(0, *end))) {
      lengths.push_back(*end);
      return;
    }
  }
}

}  // namespace yomidex
