#include "testing/reference_parse.h"

namespace yomidex::test {
namespace {

// The line one character at a time, as the format reads: a byte 0xA1 to
// 0xFE and the byte after it make one character, any other byte is one;
// a byte at or past the end of the line is a zero byte.
class Characters {
 public:
  explicit Characters(std::string_view line) : line_(line) {}

  // Takes the next character and returns it.
  const std::string& take() {
    unsigned char lead = byteAt(pos_);
    current_.assign(1, static_cast<char>(lead));
    ++pos_;
    if (lead >= 0xA1 && lead <= 0xFE) {
      current_ += static_cast<char>(byteAt(pos_));
      ++pos_;
    }
    return current_;
  }
  // Takes the next character; a quote bracket is taken as nothing.
  const std::string& takeDroppingQuotes() {
    take();
    if (current_ == "\xA1\xD6" || current_ == "\xA1\xD7") current_.clear();
    return current_;
  }

  const std::string& current() const { return current_; }
  // Whether the character last taken lies wholly within the line.
  bool within() const { return pos_ <= line_.size(); }
  bool atSeparator() const {
    return current_ == "\xA1\xA1" ||
           (current_.size() == 1 &&
            (current_[0] == ' ' || (current_[0] >= '\t' && current_[0] <= '\r')));
  }

 private:
  unsigned char byteAt(std::size_t pos) const {
    return pos < line_.size() ? static_cast<unsigned char>(line_[pos]) : 0;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
  std::string current_;
};

}  // namespace

ReferenceEntry referenceParse(std::string_view line) {
  ReferenceEntry entry;
  line = line.substr(0, line.find('\0'));
  entry.sourceLine = std::string(line);
  Characters ch(line);
  if (ch.take() == "#") return entry;
  while (ch.within() && !ch.atSeparator()) {
    entry.headword += ch.current();
    ch.takeDroppingQuotes();
  }
  while (ch.atSeparator()) ch.takeDroppingQuotes();
  if (ch.current() == "\xA1\xDA") {
    ch.takeDroppingQuotes();
    while (ch.within()) {
      entry.reading += ch.current();
      if (ch.takeDroppingQuotes() == "\xA1\xDB") break;
    }
    ch.takeDroppingQuotes();
    while (ch.atSeparator()) ch.takeDroppingQuotes();
  } else {
    entry.reading = entry.headword;
    entry.headword.clear();
  }
  while (ch.within()) {
    entry.gloss += ch.current();
    ch.takeDroppingQuotes();
  }
  return entry;
}

}  // namespace yomidex::test
