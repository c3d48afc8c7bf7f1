#include "kana/kana_converter.h"

namespace yomidex {

std::string KanaConverter::toKatakana(std::string reading) const {
  std::string katakana;
  katakana.reserve(reading.size());
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    std::string_view unit = std::string_view(reading).substr(i, 2);
    const KanaRow* row = unitTable_.hiraganaRow(unit);
    katakana.append(row ? std::string_view(row->katakana) : unit);
  }
  return katakana;
}

}  // namespace yomidex
