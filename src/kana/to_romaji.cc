#include "kana/kana_converter.h"
#include "kana/romaji_rules.h"

namespace yomidex {

std::string KanaConverter::toRomaji(std::string reading) const {
  std::string romaji;
  romaji.reserve(reading.size() * 2);
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    const KanaRow* row = unitTable_.kanaRow(std::string_view(reading).substr(i, 2));
    romaji.append(row ? std::string_view(row->romaji) : kUnknownUnitMarker);
  }
  if (romaji.find(kSmallKanaMark) != std::string::npos) {
    doubleSmallTsu(romaji);
    applyContractionRules(romaji);
  }
  return romaji;
}

}  // namespace yomidex
