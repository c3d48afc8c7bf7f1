#include <cstring>

#include "kana/kana_converter.h"
#include "kana/romaji_rules.h"

namespace yomidex {

namespace {

// The rewriting passes, which change only text that holds the small-kana
// mark.
void applyRulesWhereMarked(std::string& romaji) {
  if (romaji.find(kSmallKanaMark) != std::string::npos) {
    doubleSmallTsu(romaji);
    applyContractionRules(romaji);
  }
}

template <typename Visit>
void forEachUnitRomaji(const UnitTable& table, std::string_view reading, Visit visit) {
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    const KanaRow* row = table.kanaRow(reading.substr(i, 2));
    visit(row ? std::string_view(row->romaji) : kUnknownUnitMarker);
  }
}

}  // namespace

std::string KanaConverter::toRomaji(std::string_view reading) const {
  std::string romaji;
  toRomaji(reading, romaji);
  return romaji;
}

void KanaConverter::toRomaji(std::string_view reading, std::string& romaji) const {
  // Sized exactly first: a short result then stays inside the string object.
  std::size_t size = 0;
  forEachUnitRomaji(unitTable_, reading, [&](std::string_view romaji) { size += romaji.size(); });
  romaji.resize(size);
  char* out = romaji.data();
  forEachUnitRomaji(unitTable_, reading, [&](std::string_view unit) {
    for (char c : unit) *out++ = c;  // a few bytes: no library call
  });
  applyRulesWhereMarked(romaji);
}

void KanaConverter::readingToRomaji(std::string_view reading, std::string& katakana,
                                    std::string& romaji) const {
  if (!unitTable_.hasReadingRomaji()) {
    katakana.assign(reading);
    katakana = toKatakana(std::move(katakana));
    toRomaji(katakana, romaji);
    return;
  }
  // Room for three bytes a unit, the most a unit's romaji (or the marker)
  // takes: each unit's three bytes are copied whole and the end moved by
  // its size.
  static_assert(sizeof(UnitTable::UnitRomaji::bytes) == kUnknownUnitMarker.size());
  romaji.resize((reading.size() + 1) / 2 * kUnknownUnitMarker.size());
  char* out = romaji.data();
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    const UnitTable::UnitRomaji& unit = unitTable_.readingRomaji(reading.substr(i, 2));
    if (unit.size == 0) {
      kUnknownUnitMarker.copy(out, kUnknownUnitMarker.size());
      out += kUnknownUnitMarker.size();
    } else {
      std::memcpy(out, unit.bytes, sizeof unit.bytes);
      out += unit.size;
    }
  }
  romaji.resize(static_cast<std::size_t>(out - romaji.data()));
  applyRulesWhereMarked(romaji);
}

}  // namespace yomidex
