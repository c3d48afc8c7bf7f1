#include "kana/kana_converter.h"

namespace yomidex {

// Every katakana of the table is as long as its hiragana key, so the units
// are replaced where they stand; a row of another length makes a new string.
std::string KanaConverter::toKatakana(std::string reading) const {
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    std::string_view unit = std::string_view(reading).substr(i, 2);
    const KanaRow* row = unitTable_.hiraganaRow(unit);
    if (row == nullptr) continue;
    if (row->katakana.size() != unit.size()) return toKatakanaResized(std::move(reading), i);
    for (std::size_t k = 0; k < unit.size(); ++k) reading[i + k] = row->katakana[k];
  }
  return reading;
}

std::string KanaConverter::toKatakanaResized(std::string reading, std::size_t from) const {
  std::string katakana = reading.substr(0, from);
  for (std::size_t i = from; i < reading.size(); i += 2) {
    std::string_view unit = std::string_view(reading).substr(i, 2);
    const KanaRow* row = unitTable_.hiraganaRow(unit);
    katakana.append(row ? std::string_view(row->katakana) : unit);
  }
  return katakana;
}

}  // namespace yomidex
