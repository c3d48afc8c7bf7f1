#include "kana/romaji_kana.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kana/kana_table.h"
#include "kana/reading_key.h"
#include "kana/romaji_fold.h"
#include "kana/romaji_rules.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// The longest spelling of one kana or of one contracted pair.
constexpr std::size_t kLongestSpelling = 4;

// Every spelling the converter writes for one unit or a contracted pair,
// with the hiragana it stands for, in a small sorted array.
class Spellings {
 public:
  Spellings() {
    for (const KanaRecord* r = kKanaTable; std::string_view(r->romaji) != kKanaTableEnd; ++r) {
      add(r->romaji, r->hiragana);
    }
    for (const KanaRecord* r = kKanaTable; std::string_view(r->romaji) != kKanaTableEnd; ++r) {
      if (r->romaji[0] == kSmallKanaMark) continue;
      for (const KanaRecord* s = kKanaTable; std::string_view(s->romaji) != kKanaTableEnd; ++s) {
        if (s->romaji[0] != kSmallKanaMark || std::string_view(s->romaji) == kDoublingPattern) {
          continue;
        }
        // As the converter spells the two: each unit's romaji, contracted.
        std::string spelled = std::string(r->romaji) + s->romaji;
        std::string key = spelled;
        applyContractionRules(key);
        if (key != spelled) add(key, std::string(r->hiragana) + s->hiragana);
      }
    }
    // A kana's own spelling first: "ya" is や, though い and a small ゃ
    // contract to it too. The sort is stable, and the rows came first.
    std::stable_sort(spellings_.begin(), spellings_.end(),
                     [](const Spelling& a, const Spelling& b) { return a.romaji() < b.romaji(); });
    std::size_t s = 0;
    for (std::size_t byte = 0; byte <= kFirstBytes; ++byte) {
      while (s < spellings_.size() &&
             static_cast<unsigned char>(spellings_[s].romajiBytes[0]) < byte) {
        ++s;
      }
      begins_[byte] = s;
    }
  }

  // The hiragana of the longest spelling at the start of `romaji`, and its
  // length; 0 where none begins there.
  std::size_t longestAt(std::string_view romaji, std::string_view& kana) const {
    std::size_t longest = 0;
    unsigned char first = static_cast<unsigned char>(romaji[0]);
    if (first >= kFirstBytes) return 0;
    for (std::size_t s = begins_[first]; s < begins_[first + 1]; ++s) {
      std::string_view spelled = spellings_[s].romaji();
      if (spelled.size() > longest && romaji.substr(0, spelled.size()) == spelled) {
        longest = spelled.size();
        kana = spellings_[s].kana();
      }
    }
    return longest;
  }

 private:
  // One spelling, in place: a few bytes each.
  struct Spelling {
    char romajiBytes[kLongestSpelling];
    char kanaBytes[4];
    std::uint8_t romajiSize;
    std::uint8_t kanaSize;
    std::string_view romaji() const { return {romajiBytes, romajiSize}; }
    std::string_view kana() const { return {kanaBytes, kanaSize}; }
  };

  void add(std::string_view romaji, std::string_view kana) {
    if (romaji.size() > kLongestSpelling || kana.size() > 4) return;
    Spelling spelling{};
    std::copy(romaji.begin(), romaji.end(), spelling.romajiBytes);
    std::copy(kana.begin(), kana.end(), spelling.kanaBytes);
    spelling.romajiSize = static_cast<std::uint8_t>(romaji.size());
    spelling.kanaSize = static_cast<std::uint8_t>(kana.size());
    spellings_.push_back(spelling);
  }

  static constexpr std::size_t kFirstBytes = 128;  // spellings are ASCII
  std::vector<Spelling> spellings_;
  // Where the spellings that begin with each byte begin; those of byte b
  // end where those of b + 1 begin.
  std::size_t begins_[kFirstBytes + 1] = {};
};

const Spellings& spellings() {
  static const Spellings table;
  return table;
}

bool isVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }
bool isConsonant(char c) { return c >= 'a' && c <= 'z' && !isVowel(c); }

// Reads `romaji` into hiragana, spelling by spelling; `looseN` reads an "n"
// before a consonant (or at the end) as ん.
bool readSpellings(std::string_view romaji, bool looseN, std::string& kana) {
  kana.clear();
  std::size_t i = 0;
  while (i < romaji.size()) {
    char c = romaji[i];
    bool next = i + 1 < romaji.size();
    if (looseN && c == 'n' && (!next || (isConsonant(romaji[i + 1]) && romaji[i + 1] != 'y'))) {
      kana += kSyllabicN;
      i += 1;
      continue;
    }
    if (next && isConsonant(c) && romaji[i + 1] == c) {
      kana += kSmallTsu;  // the small tsu doubles what follows it
      i += 1;
      continue;
    }
    std::string_view unit;
    std::size_t length = spellings().longestAt(romaji.substr(i), unit);
    if (length == 0) return false;
    kana += unit;
    i += length;
  }
  return !kana.empty();
}

}  // namespace

bool kanaOfKey(std::string_view romaji, std::string& kana) {
  return readSpellings(romaji, false, kana) && readingKeyOf(kana) == romaji;
}

bool kanaSpelledBy(std::string_view romaji, std::string& kana) {
  return readSpellings(romaji, false, kana);
}

bool kanaOfTypedRomaji(std::string_view typed, std::string& kana) {
  std::string text = inIndexSyllables(typed);
  // Typed, "nn" before a vowel is ん and a syllable of n (konnichiha), not a
  // small tsu: the loose reading comes first.
  if (readSpellings(text, true, kana) && foldRomaji(readingKeyOf(kana)) == foldRomaji(typed)) {
    return true;
  }
  return kanaOfKey(text, kana);
}

}  // namespace yomidex
