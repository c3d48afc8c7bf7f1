// Text-mode reading of a file. The program reads both of its files as text,
// the same way on every platform: the file is opened in binary and translated
// here. A carriage return directly before a line feed is not part of the text,
// and a byte 0x1A ends the text (it and everything after it are dropped).

#ifndef YOMIDEX_DICTIONARY_TEXT_FILE_H_
#define YOMIDEX_DICTIONARY_TEXT_FILE_H_

#include <string>

namespace yomidex {

enum class TextFileStatus {
  kRead,        // the whole text was read
  kCannotOpen,  // the file could not be opened
  kReadError,   // the file opened but could not be read to its end
};

// Reads the file named `path` (bytes, used exactly as given) into `text`,
// translated as above. On failure `text` holds nothing useful.
TextFileStatus readTextFile(const std::string& path, std::string& text);

// The text-mode translation, in place: cuts `bytes` at its first 0x1A and
// drops each carriage return that directly precedes a line feed.
void applyTextMode(std::string& bytes);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_TEXT_FILE_H_
