#include "util/control_characters.h"

#include <cstddef>

#include "util/euc_jp.h"

namespace yomidex {
namespace {

// The bytes of the character of `text` at `at` where it is a control shown
// otherwise: 0 where it is none, else 1.
std::size_t controlAt(std::string_view text, std::size_t at) {
  unsigned char byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20) return byte == '\t' ? 0 : 1;
  if (byte == 0x7F) return 1;
  if (byte < 0x80 || byte > 0x9F) return 0;
  // A single shift that begins a character is none (see util/euc_jp.h).
  if (byte == kSingleShift2 || byte == kSingleShift3)
    return wellFormedLengthAt(text, at) > 1 ? 0 : 1;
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
  for (std::size_t at = 0; at < text.size(); at += wellFormedLengthAt(text, at)) {
    if (controlAt(text, at) != 0) return true;
  }
  return false;
}

void appendShowingControls(std::string_view text, Charset charset, std::string& out) {
  if (charset == Charset::kEucJp) {
    appendShowingControls(text, out);
    return;
  }
  std::size_t run = 0;  // the start of the bytes not yet appended
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned char byte = static_cast<unsigned char>(text[at]);
    bool c0 = (byte < 0x20 && byte != '\t') || byte == 0x7F;
    bool c1 = charset == Charset::kUtf8 && byte == 0xC2 && at + 1 < text.size() &&
              static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
              static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    if (!c0 && !c1) continue;
    out.append(text.substr(run, at - run));
    if (c1) byte = static_cast<unsigned char>(text[++at]);
    appendShown(byte, out);
    run = at + 1;
  }
  out.append(text.substr(run));
}

void appendShowingControls(std::string_view text, std::string& out) {
  std::size_t run = 0;  // the start of the bytes not yet appended
  for (std::size_t at = 0; at < text.size();) {
    if (controlAt(text, at) == 0) {
      at += wellFormedLengthAt(text, at);
      continue;
    }
    out.append(text.substr(run, at - run));
    appendShown(static_cast<unsigned char>(text[at]), out);
    run = ++at;
  }
  out.append(text.substr(run));
}

}  // namespace yomidex
