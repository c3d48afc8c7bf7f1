// Test helper: a dictionary from this text. The reading index of a word
// list of `text` (EUC-JP, as read: text mode applied), loaded and indexed
// as a start from the text makes it, for tests of what is built on an
// index.

#ifndef YOMIDEX_TESTING_INDEX_OF_TEXT_H_
#define YOMIDEX_TESTING_INDEX_OF_TEXT_H_

#include <string_view>

#include "dictionary/reading_index.h"

namespace yomidex::test {

ReadingIndex indexOfText(std::string_view text);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_INDEX_OF_TEXT_H_
