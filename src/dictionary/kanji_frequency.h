// How often each kanji is met: KANJIDIC's frequency field (F), the kanji's
// place among the 2,500 most frequent in newspapers, read from a KANJIDIC
// file (gzip too) once. A word's frequency as its kanji tell it is its
// rarest kanji's place: 茶道 (茶 1116, 道 207) is met more often than
// 茶の湯 (湯 1356). Answers ranked best first weigh it where words of other
// readings tie, which no word order compares (ranking.h): English answers
// where their glosses tie, conjugations where their dictionary forms do.

#ifndef YOMIDEX_DICTIONARY_KANJI_FREQUENCY_H_
#define YOMIDEX_DICTIONARY_KANJI_FREQUENCY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/status.h"

namespace yomidex {

class KanjiFrequencies {
 public:
  // The place of a kanji KANJIDIC gives none (not among the 2,500): after
  // every place it gives.
  static constexpr std::uint32_t kUnranked = 2501;
  // The place of a word that holds no kanji: after every word that does.
  static constexpr std::uint32_t kNoKanji = kUnranked + 1;

  // None: every word is kNoKanji.
  KanjiFrequencies() = default;
  // Those of the KANJIDIC lines of `text` (EUC-JP).
  explicit KanjiFrequencies(std::string_view text);

  // Reads the KANJIDIC file at `path` (plain or gzip) into `frequencies`.
  static Status read(const std::string& path, KanjiFrequencies& frequencies);

  // The place of the rarest kanji of `word` (EUC-JP); kNoKanji where it
  // holds none.
  std::uint32_t rarestIn(std::string_view word) const;

  // How many kanji have a place.
  std::size_t size() const { return ranked_; }

  // The kanji that can have a place: those of JIS X 0208's rows 0xB0 to
  // 0xF4, 94 to a row.
  static constexpr std::size_t kPlaces = (0xF4 - 0xB0 + 1) * 94;
  // Every kanji's place (0 for none), 2 little-endian bytes each, by the
  // kanji's code; and the frequencies such bytes give (a place of
  // kUnranked or more counts as none).
  std::string placeBytes() const;
  static KanjiFrequencies ofPlaceBytes(std::string_view bytes);

 private:
  // By the two bytes of a kanji of JIS X 0208 (rows 0xB0 to 0xF4), its
  // place; 0 where it has none.
  std::vector<std::uint16_t> places_;
  std::size_t ranked_ = 0;

  // Reads the frequency of each whole line of `text`; returns what follows
  // its last line feed.
  std::string_view addLines(std::string_view text);
  // Reads the frequency of the KANJIDIC line `line`, where it has one.
  void addLine(std::string_view line);
  // As read(), for a file in gzip, which is held whole once unpacked.
  static Status readCompressed(const std::string& path, KanjiFrequencies& frequencies);
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_KANJI_FREQUENCY_H_
