/*
 * Turns a record table into two maps, one per kana column, and answers exact lookups in them. The
 * constructor walks the table once for each map. The unit table is then built from pointers to the
 * maps' own rows.
 */
#include "kana/kana_converter.h"

namespace yomidex {
namespace {

KanaRowMap indexByColumn(const KanaRecord* table, std::string KanaRow::*column) {
  KanaRowMap map;
  for (const KanaRecord* record = table; record->romaji != std::string_view(kKanaTableEnd);
       ++record) {
    KanaRow row = kanaRowOf(*record);
    std::string key = row.*column;
    map.emplace(std::move(key), std::move(row));  // keeps an earlier row with this key
  }
  return map;
}

// The row pointers hold because std::map never moves its nodes; erasing a row would leave one
// dangling.
KeyedRows keyedRowsOf(const KanaRowMap& map) {
  KeyedRows rows;
  rows.reserve(map.size());
  for (const auto& [key, row] : map) rows.emplace_back(key, &row);
  return rows;
}

const KanaRow* find(const KanaRowMap& map, std::string_view unit) {
  auto it = map.find(std::string(unit));
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

KanaConverter::KanaConverter() : KanaConverter(kKanaTable) {}

// Members are initialized in declaration order, so both maps are full before unitTable_ reads
// them.
KanaConverter::KanaConverter(const KanaRecord* table)
    : byHiragana(indexByColumn(table, &KanaRow::hiragana)),
      byKatakana(indexByColumn(table, &KanaRow::katakana)),
      unitTable_(keyedRowsOf(byHiragana), keyedRowsOf(byKatakana)) {}

const KanaRow* KanaConverter::findHiragana(std::string_view unit) const {
  return find(byHiragana, unit);
}

// ・ and ー have one code in both maps, so the first lookup finds them.
const KanaRow* KanaConverter::findKana(std::string_view unit) const {
  const KanaRow* row = find(byHiragana, unit);
  return row ? row : find(byKatakana, unit);
}

const KanaConverter kanaConverter;

}  // namespace yomidex
