// Test helper: the dictionary line parser as the format's rules read, one
// character at a time with stepping of its own, to compare the parser's
// faster form against. Slow on purpose; for tests and fuzzing only.

#ifndef YOMIDEX_TESTING_REFERENCE_PARSE_H_
#define YOMIDEX_TESTING_REFERENCE_PARSE_H_

#include <string>
#include <string_view>

namespace yomidex::test {

// One dictionary line, cut into its fields.
struct ReferenceEntry {
  std::string sourceLine;  // the line up to its first NUL
  std::string headword;    // empty when the line has no reading bracket
  std::string reading;     // kana as written; in the index, katakana
  std::string gloss;       // the rest of the line
};

// One line (without its line feed); fields end at the end of the line.
// Meant for lines that are not blank.
ReferenceEntry referenceParse(std::string_view line);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_REFERENCE_PARSE_H_
