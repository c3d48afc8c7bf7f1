// Test helper: what broke, and the bytes it broke on, readable in a test's
// or a fuzzer's report (bytes outside printable ASCII as \xNN).

#ifndef YOMIDEX_TESTING_DESCRIBE_H_
#define YOMIDEX_TESTING_DESCRIBE_H_

#include <string>
#include <string_view>

namespace yomidex::test {

inline std::string describe(std::string_view what, std::string_view bytes) {
  std::string text(what);
  text += ": \"";
  for (unsigned char byte : bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text + "\"";
}

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_DESCRIBE_H_
