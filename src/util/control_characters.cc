#include "util/control_characters.h"

#include <cstddef>

namespace yomidex {
namespace {

// EUC-JP: a byte of a two-byte character, 0xA1-0xFE; after 0x8E (SS2) one
// of the half-width katakana 0xA1-0xDF; after 0x8F (SS3) two of 0xA1-0xFE.
bool isCharacterByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The bytes of the character of `text` at `at` where it is a control shown
// otherwise: 0 where it is none, else 1.
std::size_t controlAt(std::string_view text, std::size_t at) {
  unsigned char byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20) return byte == '\t' ? 0 : 1;
  if (byte == 0x7F) return 1;
  if (byte < 0x80 || byte > 0x9F) return 0;
  auto next = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  if (byte == 0x8E) return next(1) >= 0xA1 && next(1) <= 0xDF ? 0 : 1;
  if (byte == 0x8F) return isCharacterByte(next(1)) && isCharacterByte(next(2)) ? 0 : 1;
  return 1;
}

// How many bytes the character at `at` has, where it is no control: one
// where its lead byte is not followed by the bytes it needs, which a
// converter then replaces (the byte after it is a character of its own).
std::size_t characterSize(std::string_view text, std::size_t at) {
  auto byteAt = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  unsigned char lead = byteAt(0);
  if (lead == 0x8F) return isCharacterByte(byteAt(1)) && isCharacterByte(byteAt(2)) ? 3 : 1;
  if (lead == 0x8E) return byteAt(1) >= 0xA1 && byteAt(1) <= 0xDF ? 2 : 1;
  if (isCharacterByte(lead)) return isCharacterByte(byteAt(1)) ? 2 : 1;
  return 1;
}

void appendShown(unsigned char control, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  if (control < 0x20 || control == 0x7F) {
    out.append(1, '^').append(1, static_cast<char>(control ^ 0x40));
  } else {
    out.append("\\x").append(1, kHex[control >> 4]).append(1, kHex[control & 0xF]);
  }
}

}  // namespace

bool holdsControlCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += characterSize(text, at)) {
    if (controlAt(text, at) != 0) return true;
  }
  return false;
}

void appendShowingControls(std::string_view text, std::string& out) {
  std::size_t run = 0;  // the start of the bytes not yet appended
  for (std::size_t at = 0; at < text.size();) {
    if (controlAt(text, at) == 0) {
      at += characterSize(text, at);
      continue;
    }
    out.append(text.substr(run, at - run));
    appendShown(static_cast<unsigned char>(text[at]), out);
    run = ++at;
  }
  out.append(text.substr(run));
}

}  // namespace yomidex
