// The key a reading is filed under: the reading turned into katakana, then
// that into romaji, by kanaConverter (see kana_converter.h). The index pass
// makes every reading's key this way, and a query typed in kana is made into
// the key it would be filed under the same way, so the two always agree.
//
// A unit that is not kana becomes kUnknownUnitMarker ("[X]"): a key that
// holds it came from a reading written in something other than kana, and
// only a key without it spells a reading.

#ifndef YOMIDEX_KANA_READING_KEY_H_
#define YOMIDEX_KANA_READING_KEY_H_

#include <string>
#include <string_view>

#include "kana/romaji_rules.h"

namespace yomidex {

// The key of `reading`, into `key`; `katakana` is a buffer for the step
// between. Both keep their storage, so that many readings are converted
// without allocating.
void readingKeyOf(std::string_view reading, std::string& katakana, std::string& key);

// The key of `reading`.
std::string readingKeyOf(std::string_view reading);

// Whether `key` spells a reading that was kana throughout: it is not empty
// and holds no kUnknownUnitMarker.
inline bool spellsKana(std::string_view key) {
  return !key.empty() && key.find(kUnknownUnitMarker) == std::string_view::npos;
}

}  // namespace yomidex

#endif  // YOMIDEX_KANA_READING_KEY_H_
