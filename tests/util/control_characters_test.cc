#include "util/control_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

TEST(ShowingControls, ControlsBecomeTextAndEveryCharacterStays) {
  const struct {
    std::string text;
    std::string shown;
  } kCases[] = {
      // clang-format off
      {"tea\tcup", "tea\tcup"},                               // tab stays
      {"\x1B]52;c;cHduZWQ=\x07", "^[]52;c;cHduZWQ=^G"},       // OSC 52, the clipboard
      {"\x1B]0;title\x07", "^[]0;title^G"},                   // OSC 0, the window's title
      {"\x1B[2Jgone", "^[[2Jgone"},                           // the screen cleared
      {"over\rwritten", "over^Mwritten"},
      {std::string("a\0b", 3), "a^@b"},
      {"del\x7F", "del^?"},
      {"\x9B" "2J", "\\x9b2J"},                               // C1 CSI
      {"\x80\x9F", "\\x80\\x9f"},
      {"\xA4\xAB\xA4\xCA", "\xA4\xAB\xA4\xCA"},               // かな
      {"\x8E\xB6", "\x8E\xB6"},                               // half-width カ
      {"\x8F\xB0\xA1", "\x8F\xB0\xA1"},                       // JIS X 0212
      {"\x8E\x1B", "\\x8e^["},                                // no half-width kana after SS2
      {"\x8F\xB0", "\\x8f\xB0"},                              // SS3 cut short
      {"\xA4\x1B[2J", "\xA4^[[2J"},                           // a lead byte hides no control
      {"\xA4\x9B", "\xA4\\x9b"},
      {"", ""},
      // clang-format on
  };
  for (const auto& c : kCases) {
    std::string shown;
    appendShowingControls(c.text, shown);
    EXPECT_EQ(shown, c.shown) << c.text;
    EXPECT_EQ(holdsControlCharacters(c.text), c.text != c.shown) << c.text;
  }
}

// Messages name files in the locale's charset: each shows its own C1
// controls, and keeps its characters whole.
TEST(ShowingControls, InTheCharsetOfTheText) {
  const struct {
    Charset charset;
    std::string text;
    std::string shown;
  } kCases[] = {
      // clang-format off
      {Charset::kUtf8, "d\x1B]0;T\x07.txt", "d^[]0;T^G.txt"},
      {Charset::kUtf8, "\xC2\x9B" "2J", "\\x9b2J"},                  // C1 CSI, U+009B
      {Charset::kUtf8, "\xE8\xBE\x9E\xE6\x9B\xB8.txt", "\xE8\xBE\x9E\xE6\x9B\xB8.txt"},  // 辞書
      {Charset::kUtf8, "\xC2\xA0\x7F", "\xC2\xA0^?"},
      {Charset::kShiftJis, "\x8E\x9B\x1B[", "\x8E\x9B^[["},         // 0x9B a trail byte
      {Charset::kEucJp, "\x9B" "2J", "\\x9b2J"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    std::string shown;
    appendShowingControls(c.text, c.charset, shown);
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

}  // namespace
}  // namespace yomidex
