#include "dictionary/dictionary_line.h"

#include <cstdint>
#include <cstring>

namespace yomidex {
namespace {

unsigned char byteAt(std::string_view line, std::size_t pos) {
  return pos < line.size() ? static_cast<unsigned char>(line[pos]) : 0;
}

bool isSeparatorByte(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool isQuoteBracket(const Character& ch) {
  return ch.is(kKanjiSymbolRow, kQuoteOpen) || ch.is(kKanjiSymbolRow, kQuoteClose);
}

// True while the last character taken lies wholly within the line: neither
// the zero byte past its end nor a lead byte whose partner would lie there.
bool withinLine(std::string_view line, std::size_t pos) { return pos <= line.size(); }

// Builds one field from characters of the line. Characters that lie next to
// each other in the line are gathered into one run. A field of one run is a
// view into the line; only a field of several runs (quote brackets removed
// from its middle) is copied, run by run, into its buffer.
class FieldBuilder {
 public:
  FieldBuilder(std::string_view line, std::string_view& field, std::string& buffer)
      : line_(line), field_(field), buffer_(buffer) {}

  // Appends `ch`, a character of the line that ends just before `pos`.
  void append(const Character& ch, std::size_t pos) {
    if (ch.size == 0) return;
    std::size_t start = pos - ch.size;
    if (start != runEnd_) {
      closeRun();
      runStart_ = start;
    }
    runEnd_ = pos;
  }

  // Appends the bytes from `start` to `end`, which follow what was appended.
  void appendRun(std::size_t start, std::size_t end) {
    if (start == end) return;
    if (start != runEnd_) {
      closeRun();
      runStart_ = start;
    }
    runEnd_ = end;
  }

  // Sets the field; call once it is complete.
  void finish() {
    closeRun();
    field_ =
        runs_ > 1 ? std::string_view(buffer_) : line_.substr(firstStart_, firstEnd_ - firstStart_);
  }

 private:
  void closeRun() {
    if (runStart_ == runEnd_) return;
    if (runs_ == 0) {
      firstStart_ = runStart_;
      firstEnd_ = runEnd_;
    } else {
      if (runs_ == 1) buffer_.assign(line_.substr(firstStart_, firstEnd_ - firstStart_));
      buffer_.append(line_.substr(runStart_, runEnd_ - runStart_));
    }
    ++runs_;
    runStart_ = runEnd_;
  }

  std::string_view line_;
  std::string_view& field_;
  std::string& buffer_;
  std::size_t runStart_ = 0;
  std::size_t runEnd_ = 0;
  std::size_t firstStart_ = 0;
  std::size_t firstEnd_ = 0;
  int runs_ = 0;
};

// True when the eight bytes at `bytes` are all below 0x80.
bool isAsciiWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

bool isQuoteBracketAt(std::string_view line, std::size_t i) {
  return byteAt(line, i) == kKanjiSymbolRow &&
         (byteAt(line, i + 1) == kQuoteOpen || byteAt(line, i + 1) == kQuoteClose);
}

// Appends `ch`, which ends just before `pos`, and every character after it
// that lies wholly within the line, quote brackets removed: what taking the
// characters one by one to the end of the line would append, at the speed of
// a byte scan.
void appendRestOfLine(std::string_view line, std::size_t pos, const Character& ch,
                      FieldBuilder& field) {
  std::size_t runStart = pos - ch.size;
  std::size_t i = pos;
  while (i < line.size()) {
    if (i + sizeof(std::uint64_t) <= line.size() && isAsciiWord(line.data() + i)) {
      i += sizeof(std::uint64_t);  // eight one-byte characters, none of them a bracket
    } else if (!isMainSetByte(static_cast<unsigned char>(line[i]))) {
      ++i;
    } else if (i + 1 == line.size()) {
      break;  // a lead byte whose partner would lie past the end
    } else if (isQuoteBracketAt(line, i)) {
      field.appendRun(runStart, i);
      i += 2;
      runStart = i;
    } else {
      i += 2;
    }
  }
  field.appendRun(runStart, i);
}

// The line's content: its bytes up to the first NUL.
std::string_view contentOf(std::string_view line) {
  if (line.empty()) return line;
  const void* nul = std::memchr(line.data(), '\0', line.size());
  return nul ? line.substr(0, static_cast<const char*>(nul) - line.data()) : line;
}

}  // namespace

void firstCharacter(std::string_view line, std::size_t& pos, Character& ch) {
  ch.bytes[0] = byteAt(line, pos++);
  ch.size = 1;
  if (isMainSetByte(ch.bytes[0])) {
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

bool parseDictionaryLine(std::string_view rawLine, DictionaryLine& fields) {
  std::string_view line = contentOf(rawLine);
  if (isBlankLine(line)) return false;
  fields.sourceLine = line;
  fields.headword = fields.reading = fields.gloss = std::string_view();

  std::size_t pos = 0;
  Character ch;
  firstCharacter(line, pos, ch);
  if (ch.size == 1 && ch.bytes[0] == kCommentMark) return true;

  FieldBuilder headword(line, fields.headword, fields.headwordBytes);
  while (withinLine(line, pos) && !isSeparator(ch)) {
    headword.append(ch, pos);
    nextCharacter(line, pos, ch);
  }
  headword.finish();
  while (isSeparator(ch)) nextCharacter(line, pos, ch);

  if (ch.is(kKanjiSymbolRow, kReadingOpen)) {
    FieldBuilder reading(line, fields.reading, fields.readingBytes);
    nextCharacter(line, pos, ch);  // the character after 【 always belongs to the reading
    while (withinLine(line, pos)) {
      reading.append(ch, pos);
      nextCharacter(line, pos, ch);
      if (ch.is(kKanjiSymbolRow, kReadingClose)) break;
    }
    reading.finish();
    nextCharacter(line, pos, ch);
    while (isSeparator(ch)) nextCharacter(line, pos, ch);
  } else {
    fields.reading = fields.headword;  // the headword is the reading
    fields.headword = std::string_view();
  }

  if (withinLine(line, pos)) {
    FieldBuilder gloss(line, fields.gloss, fields.glossBytes);
    appendRestOfLine(line, pos, ch, gloss);
    gloss.finish();
  }
  return true;
}

}  // namespace yomidex
