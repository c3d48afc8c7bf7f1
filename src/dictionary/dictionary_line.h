// The dictionary line format and its parser.
//
// A dictionary file is EUC-JP text with one entry per line:
//
//   headword, separators, [【 reading 】, separators,] gloss
//
// A byte 0xA1 to 0xFE begins a two-byte character and takes the next byte
// along; every other byte is a one-byte character. Separators are the bytes
// 0x09 to 0x0D and 0x20 and the full-width space 0xA1 0xA1. The quote brackets
// 「 」 are removed from every field, except one that is the line's first
// character. A line whose first byte is "#" is a comment; a line made only of
// separators is blank and yields nothing. A NUL byte ends a line's content.
// Without a reading bracket the headword is the reading and the headword
// field is empty. A field that would run past the end of the line ends there.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_LINE_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "util/euc_jp.h"

namespace yomidex {

// Lines of the format hold at most kLineBufferSize - 1 bytes before their line
// feed. Longer lines are read whole and parsed like any other.
inline constexpr std::size_t kLineBufferSize = 1024;

// One character of a line: zero, one or two bytes. It is empty only after a
// quote bracket has been removed.
struct Character {
  unsigned char bytes[2] = {0, 0};
  std::size_t size = 0;

  std::string_view view() const { return {reinterpret_cast<const char*>(bytes), size}; }
  bool is(unsigned char first, unsigned char second) const {
    return size == 2 && bytes[0] == first && bytes[1] == second;
  }
};

// Characters with a role in the line (EUC-JP).
inline constexpr unsigned char kKanjiSymbolRow = kSymbolRow;  // first byte of all four
inline constexpr unsigned char kReadingOpen = 0xDA;           // 【
inline constexpr unsigned char kReadingClose = 0xDB;          // 】
// The reading brackets whole, as a line writes them.
inline constexpr std::string_view kReadingOpenBytes = "\xA1\xDA";
inline constexpr std::string_view kReadingCloseBytes = "\xA1\xDB";
inline constexpr unsigned char kQuoteOpen = 0xD6;   // 「
inline constexpr unsigned char kQuoteClose = 0xD7;  // 」
inline constexpr char kCommentMark = '#';

// Takes the character at `pos` (0) into `ch` and advances `pos` past it. A
// byte taken at or past the end of `line` is a zero byte. A quote bracket
// taken here is kept.
void firstCharacter(std::string_view line, std::size_t& pos, Character& ch);

// As firstCharacter, from `pos`; a quote bracket leaves `ch` empty.
void nextCharacter(std::string_view line, std::size_t& pos, Character& ch);

// The full-width space 0xA1 0xA1.
bool isFullWidthSpace(const Character& ch);

// The full-width space, or one of the bytes 0x09 to 0x0D and 0x20.
bool isSeparator(const Character& ch);

// True when `line`, up to its first NUL, is made only of separators.
bool isBlankLine(std::string_view line);

// The fields of one line. Each field is a view into the line where its bytes
// stand together there, which is the rule; a field from whose middle quote
// brackets were removed is assembled in the field's own buffer below, and its
// view points there. Views stay valid while the line's bytes and this object
// are neither changed nor moved.
struct DictionaryLine {
  std::string_view sourceLine;  // the line up to its first NUL
  std::string_view headword;    // empty when the line has no reading bracket
  std::string_view reading;     // kana as written
  std::string_view gloss;       // the rest of the line

  DictionaryLine() = default;
  DictionaryLine(const DictionaryLine&) = delete;
  DictionaryLine& operator=(const DictionaryLine&) = delete;

  std::string headwordBytes;  // assembled fields
  std::string readingBytes;
  std::string glossBytes;
};

// Cuts `line` (without its line feed) into `fields`. Returns false for a
// blank line, which yields no entry.
bool parseDictionaryLine(std::string_view line, DictionaryLine& fields);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_LINE_H_
