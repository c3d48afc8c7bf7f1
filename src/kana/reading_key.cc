/*
 * Makes reading keys through the shared converter.
 */
#include "kana/reading_key.h"

#include "kana/kana_converter.h"

namespace yomidex {

void readingKeyOf(std::string_view reading, std::string& katakana, std::string& key) {
  kanaConverter.readingToRomaji(reading, katakana, key);
}

// Starts with empty buffers on each call, so no storage carries over between readings.
std::string readingKeyOf(std::string_view reading) {
  std::string katakana;
  std::string key;
  readingKeyOf(reading, katakana, key);
  return key;
}

}  // namespace yomidex
