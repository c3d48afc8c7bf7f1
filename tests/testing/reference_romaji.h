// Test helper: the romaji conversion as its rules read, step by step and
// without shortcuts, to compare the converter's faster form against. Slow on
// purpose; for tests and fuzzing only.

#ifndef YOMIDEX_TESTING_REFERENCE_ROMAJI_H_
#define YOMIDEX_TESTING_REFERENCE_ROMAJI_H_

#include <string>

namespace yomidex::test {

// Every unit looked up in the converter's maps, then each pattern searched
// for from the start of the text after every rewrite.
std::string referenceRomaji(const std::string& reading);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_REFERENCE_ROMAJI_H_
