#include "kana/unit_table.h"

namespace yomidex {

UnitTable::UnitTable(const KeyedRows& byHiragana, const KeyedRows& byKatakana) {
  enter(byHiragana, hiraganaSlot_);
  // The hiragana map is asked first, so its rows are entered last and win.
  enter(byKatakana, kanaSlot_);
  enter(byHiragana, kanaSlot_);
  enterReadingRomaji(byHiragana, byKatakana);
}

void UnitTable::enterReadingRomaji(const KeyedRows& byHiragana, const KeyedRows& byKatakana) {
  auto enter = [&](std::string_view unit, std::string_view as) {
    const KanaRow* row = kanaRow(as);
    if (row == nullptr) return;
    if (row->romaji.size() > sizeof(UnitRomaji::bytes)) hasReadingRomaji_ = false;
    UnitRomaji& romaji = readingRomaji_[codeOf(unit)];
    romaji.size = static_cast<std::uint8_t>(row->romaji.copy(romaji.bytes, sizeof romaji.bytes));
  };
  // A unit that hiraganaRow leaves alone is looked up as it is; one that it
  // turns into katakana, as that katakana.
  for (const KeyedRows* rows : {&byKatakana, &byHiragana}) {
    for (const auto& [key, row] : *rows) {
      if (!key.empty() && key.size() <= 2 && hiraganaRow(key) == nullptr) enter(key, key);
    }
  }
  for (const auto& [key, row] : byHiragana) {
    if (key.empty() || key.size() > 2) continue;
    if (row->katakana.size() != key.size()) {
      hasReadingRomaji_ = false;
    } else {
      enter(key, row->katakana);
    }
  }
}

void UnitTable::enter(const KeyedRows& rows, Slots& slots) {
  for (const auto& [key, row] : rows) {
    if (key.empty() || key.size() > 2) continue;  // no unit has this key
    slots[codeOf(key)] = slotOf(row);
  }
}

std::uint16_t UnitTable::slotOf(const KanaRow* row) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i] == row) return static_cast<std::uint16_t>(i + 1);
  }
  rows_.push_back(row);
  return static_cast<std::uint16_t>(rows_.size());
}

}  // namespace yomidex
