// The kana converter: the rows of kKanaTable indexed by hiragana and by
// katakana, and the two conversions the index pass applies to every reading.
// A reading is processed in two-byte units taken at even offsets from its
// start (the last unit is one byte when the length is odd); no byte is
// inspected to find character boundaries.
//
// The one instance, kanaConverter, is built during static initialization,
// before main runs, and only read afterwards.

#ifndef YOMIDEX_KANA_KANA_CONVERTER_H_
#define YOMIDEX_KANA_KANA_CONVERTER_H_

#include <map>
#include <string>
#include <string_view>

#include "kana/kana_table.h"
#include "kana/unit_table.h"

namespace yomidex {

// One of the converter's maps: rows by their hiragana or by their katakana.
using KanaRowMap = std::map<std::string, KanaRow>;

class KanaConverter {
 public:
  // Indexes kKanaTable.
  KanaConverter();
  // Indexes `table`, which must hold a record whose romaji is "end": the walk
  // stops there. When a kana value repeats within a column, that column's map
  // keeps the earlier row.
  explicit KanaConverter(const KanaRecord* table);

  // The maps point into themselves through the unit table: no copies.
  KanaConverter(const KanaConverter&) = delete;
  KanaConverter& operator=(const KanaConverter&) = delete;

  // `reading` with every unit that byHiragana holds replaced by that row's
  // katakana; every other unit is copied unchanged.
  std::string toKatakana(std::string reading) const;

  // `reading` in romaji: each unit replaced by its row's romaji (hiragana map
  // first, then katakana map) or by "[X]", then small-tsu doubling, then the
  // contraction rules. See romaji_rules.h.
  std::string toRomaji(std::string_view reading) const;
  // The same into `romaji`, whose storage is used again.
  void toRomaji(std::string_view reading, std::string& romaji) const;

  // toRomaji(toKatakana(reading)) into `romaji`: in one pass over the units
  // where the unit table can (see UnitTable::hasReadingRomaji), else through
  // `katakana`. Both keep their storage.
  void readingToRomaji(std::string_view reading, std::string& katakana, std::string& romaji) const;

  // Exact-key lookups in the maps: the row for `unit`, or null.
  const KanaRow* findHiragana(std::string_view unit) const;
  const KanaRow* findKana(std::string_view unit) const;  // hiragana map first

  const UnitTable& unitTable() const { return unitTable_; }

  // Keyed by the row's hiragana and by its katakana; each holds a copy of the
  // whole row.
  KanaRowMap byHiragana;
  KanaRowMap byKatakana;

 private:
  std::string toKatakanaResized(std::string reading, std::size_t from) const;

  UnitTable unitTable_;  // derived from the two maps
};

// The program's one converter, over kKanaTable.
extern const KanaConverter kanaConverter;

}  // namespace yomidex

#endif  // YOMIDEX_KANA_KANA_CONVERTER_H_
