#include "kana/unit_table.h"

namespace yomidex {

UnitTable::UnitTable(const KeyedRows& byHiragana, const KeyedRows& byKatakana) {
  enter(byHiragana, hiraganaSlot_);
  // The hiragana map is asked first, so its rows are entered last and win.
  enter(byKatakana, kanaSlot_);
  enter(byHiragana, kanaSlot_);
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
