// A direct lookup table over conversion units, derived from the converter's
// maps (see kana_converter.h). A unit is the two bytes at an even offset of a
// reading, or its lone last byte when the length is odd. For every unit the
// table gives the same row that an exact-key lookup in the maps gives, in one
// array access; and, where turning a reading into katakana leaves its units
// where they are, the romaji of both steps at once.

#ifndef YOMIDEX_KANA_UNIT_TABLE_H_
#define YOMIDEX_KANA_UNIT_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "kana/kana_table.h"
#include "util/large_block.h"

namespace yomidex {

// The rows of one of the converter's maps, each with its key.
using KeyedRows = std::vector<std::pair<std::string_view, const KanaRow*>>;

class UnitTable {
 public:
  // Rows whose key is one or two bytes long are entered; longer keys can
  // never equal a unit. The rows and their keys stay where they are, and
  // must outlive the table.
  UnitTable(const KeyedRows& byHiragana, const KeyedRows& byKatakana);

  // The row `byHiragana` holds for `unit`, or null.
  const KanaRow* hiraganaRow(std::string_view unit) const { return rowAt(hiraganaSlot_, unit); }
  // The row `byHiragana` holds for `unit`, else the one `byKatakana` holds,
  // else null.
  const KanaRow* kanaRow(std::string_view unit) const { return rowAt(kanaSlot_, unit); }

  // The romaji of a reading's unit: that of the row kanaRow gives for what
  // hiraganaRow turns the unit into (the unit itself where it gives none).
  // Up to three bytes; `size` 0 where kanaRow gives no row.
  struct UnitRomaji {
    char bytes[3];
    std::uint8_t size;
  };
  const UnitRomaji& readingRomaji(std::string_view unit) const {
    return readingRomaji_[codeOf(unit)];
  }
  // Whether readingRomaji holds: every row hiraganaRow gives has a katakana
  // as long as the unit (so that turning a reading into katakana leaves
  // every unit where it was), and every romaji fits.
  bool hasReadingRomaji() const { return hasReadingRomaji_; }

 private:
  // Two-byte units take codes 0 to 65535, lone bytes 65536 to 65791.
  static constexpr std::size_t kUnitCodes = 65536 + 256;
  static std::size_t codeOf(std::string_view unit);

  using Slots = LargeArray<std::uint16_t>;  // 0: no row; n: rows_[n - 1]
  void enter(const KeyedRows& rows, Slots& slots);
  std::uint16_t slotOf(const KanaRow* row);
  const KanaRow* rowAt(const Slots& slots, std::string_view unit) const {
    std::uint16_t slot = slots[codeOf(unit)];
    return slot == 0 ? nullptr : rows_[slot - 1];
  }

  void enterReadingRomaji(const KeyedRows& byHiragana, const KeyedRows& byKatakana);

  // The tables are kUnitCodes long and zero from the start without being
  // cleared: only the pages that hold the units of rows are ever touched,
  // which keeps a start that converts nothing from faulting the rest in.
  std::vector<const KanaRow*> rows_;
  Slots hiraganaSlot_{kUnitCodes};
  Slots kanaSlot_{kUnitCodes};
  LargeArray<UnitRomaji> readingRomaji_{kUnitCodes};
  bool hasReadingRomaji_ = true;
};

inline std::size_t UnitTable::codeOf(std::string_view unit) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(unit[i]));
  };
  return unit.size() == 2 ? (byte(0) << 8 | byte(1)) : 65536 + byte(0);
}

}  // namespace yomidex

#endif  // YOMIDEX_KANA_UNIT_TABLE_H_
