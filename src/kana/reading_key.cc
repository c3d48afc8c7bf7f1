#include "kana/reading_key.h"

#include <utility>

#include "kana/kana_converter.h"

namespace yomidex {

void readingKeyOf(std::string_view reading, std::string& katakana, std::string& key) {
  katakana.assign(reading);
  katakana = kanaConverter.toKatakana(std::move(katakana));
  kanaConverter.toRomaji(katakana, key);
}

std::string readingKeyOf(std::string_view reading) {
  std::string katakana;
  std::string key;
  readingKeyOf(reading, katakana, key);
  return key;
}

}  // namespace yomidex
