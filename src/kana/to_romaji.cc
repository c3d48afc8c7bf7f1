#include "kana/kana_converter.h"
#include "kana/romaji_rules.h"

namespace yomidex {

namespace {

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
  if (romaji.find(kSmallKanaMark) != std::string::npos) {
    doubleSmallTsu(romaji);
    applyContractionRules(romaji);
  }
}

}  // namespace yomidex
