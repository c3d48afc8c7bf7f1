// Test helpers: the parser and the romaji conversion as their rules read,
// step by step and without shortcuts, to compare the program's faster forms
// against. Slow on purpose; for tests and fuzzing only.

#ifndef YOMIDEX_TESTING_REFERENCE_H_
#define YOMIDEX_TESTING_REFERENCE_H_

#include <string>
#include <string_view>

#include "testing/reference_model.h"

namespace yomidex::testing {

// One line (without its line feed), one character at a time; fields end at
// the end of the line. Meant for lines that are not blank.
ReferenceEntry referenceParse(std::string_view line);

// Every unit looked up in the converter's maps, then each pattern searched
// for from the start of the text after every rewrite.
std::string referenceRomaji(const std::string& reading);

}  // namespace yomidex::testing

#endif  // YOMIDEX_TESTING_REFERENCE_H_
