#include "dictionary/dictionary_line.h"

#include <cstring>

namespace yomidex {
namespace {

unsigned char byteAt(std::string_view line, std::size_t pos) {
  return pos < line.size() ? static_cast<unsigned char>(line[pos]) : 0;
}

bool isLeadByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

bool isSeparatorByte(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool isQuoteBracket(const Character& ch) {
  return ch.is(kKanjiSymbolRow, kQuoteOpen) || ch.is(kKanjiSymbolRow, kQuoteClose);
}

// True while the last character taken lies wholly within the line: neither
// the zero byte past its end nor a lead byte whose partner would lie there.
bool withinLine(std::string_view line, std::size_t pos) { return pos <= line.size(); }

void append(std::string& field, const Character& ch) { field.append(ch.view()); }

// The line's content: its bytes up to the first NUL.
std::string_view contentOf(std::string_view line) {
  const void* nul = std::memchr(line.data(), '\0', line.size());
  return nul ? line.substr(0, static_cast<const char*>(nul) - line.data()) : line;
}

}  // namespace

void firstCharacter(std::string_view line, std::size_t& pos, Character& ch) {
  ch.bytes[0] = byteAt(line, pos++);
  ch.size = 1;
  if (isLeadByte(ch.bytes[0])) {
    ch.bytes[1] = byteAt(line, pos++);
    ch.size = 2;
  }
}

void nextCharacter(std::string_view line, std::size_t& pos, Character& ch) {
  firstCharacter(line, pos, ch);
  if (isQuoteBracket(ch)) ch.size = 0;
}

bool isFullWidthSpace(const Character& ch) {
  return ch.size >= 2 && ch.bytes[0] == kKanjiSymbolRow && ch.bytes[1] == kKanjiSymbolRow;
}

bool isSeparator(const Character& ch) {
  if (isFullWidthSpace(ch)) return true;
  return ch.size < 2 && isSeparatorByte(ch.size == 0 ? 0 : ch.bytes[0]);
}

bool isBlankLine(std::string_view line) {
  line = contentOf(line);
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(line[i]);
    if (byte < 0xA1) {
      if (!isSeparatorByte(byte)) return false;
    } else if (byte == kKanjiSymbolRow && byteAt(line, i + 1) == kKanjiSymbolRow) {
      ++i;  // the full-width space
    } else {
      return false;
    }
  }
  return true;
}

bool parseDictionaryLine(std::string_view rawLine, DictionaryEntry& entry) {
  std::string_view line = contentOf(rawLine);
  if (isBlankLine(line)) return false;
  entry.sourceLine.assign(line);
  entry.headword.clear();
  entry.reading.clear();
  entry.gloss.clear();

  std::size_t pos = 0;
  Character ch;
  firstCharacter(line, pos, ch);
  if (ch.size == 1 && ch.bytes[0] == kCommentMark) return true;

  while (withinLine(line, pos) && !isSeparator(ch)) {
    append(entry.headword, ch);
    nextCharacter(line, pos, ch);
  }
  while (isSeparator(ch)) nextCharacter(line, pos, ch);

  if (ch.is(kKanjiSymbolRow, kReadingOpen)) {
    nextCharacter(line, pos, ch);  // the character after 【 always belongs to the reading
    while (withinLine(line, pos)) {
      append(entry.reading, ch);
      nextCharacter(line, pos, ch);
      if (ch.is(kKanjiSymbolRow, kReadingClose)) break;
    }
    nextCharacter(line, pos, ch);
    while (isSeparator(ch)) nextCharacter(line, pos, ch);
  } else {
    entry.reading.swap(entry.headword);  // the headword is the reading
  }

  while (withinLine(line, pos)) {
    append(entry.gloss, ch);
    nextCharacter(line, pos, ch);
  }
  return true;
}

}  // namespace yomidex
