#include "util/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

// きょう (U+304D U+3087 U+3046) and 今日 in each charset.
const std::string kEucJp = "\xA4\xAD\xA4\xE7\xA4\xA6\xBA\xA3\xC6\xFC";
const std::string kUtf8 = "\xE3\x81\x8D\xE3\x82\x87\xE3\x81\x86\xE4\xBB\x8A\xE6\x97\xA5";
const std::string kShiftJis = "\x82\xAB\x82\xE5\x82\xA4\x8D\xA1\x93\xFA";

TEST(ConvertText, BetweenEachPairOfCharsets) {
  const struct {
    std::string text;
    Charset from;
    Charset to;
    std::string converted;
  } kCases[] = {
      {kEucJp, Charset::kEucJp, Charset::kUtf8, kUtf8},
      {kUtf8, Charset::kUtf8, Charset::kEucJp, kEucJp},
      {kEucJp, Charset::kEucJp, Charset::kShiftJis, kShiftJis},
      {kShiftJis, Charset::kShiftJis, Charset::kUtf8, kUtf8},
      {"kyou " + kEucJp + "\n", Charset::kEucJp, Charset::kUtf8, "kyou " + kUtf8 + "\n"},
      {kEucJp, Charset::kEucJp, Charset::kEucJp, kEucJp},
      {"", Charset::kUtf8, Charset::kEucJp, ""},
      // Replacements: 〓 in EUC-JP and Shift_JIS, U+FFFD in UTF-8.
      {"\xF0\x9F\x98\x80", Charset::kUtf8, Charset::kEucJp, "\xA2\xAE"},  // no counterpart
      {"a\xFF"
       "b",
       Charset::kUtf8, Charset::kShiftJis,
       "a\x81\xAC"
       "b"},                                                      // malformed
      {"\xA4", Charset::kEucJp, Charset::kUtf8, "\xEF\xBF\xBD"},  // cut short
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(convertText(c.text, c.from, c.to), c.converted) << c.text;
  }
}

TEST(CharsetNamed, SpellingsInAnyCase) {
  const struct {
    const char* name;
    std::optional<Charset> charset;
  } kCases[] = {
      {"euc-jp", Charset::kEucJp},  {"EUC-JP", Charset::kEucJp}, {"eucjp", Charset::kEucJp},
      {"utf-8", Charset::kUtf8},    {"UTF8", Charset::kUtf8},    {"shift_jis", Charset::kShiftJis},
      {"sjis", Charset::kShiftJis}, {"latin1", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(charsetNamed(c.name), c.charset) << c.name;
}

}  // namespace
}  // namespace yomidex
