/*
 * Tests conversion between EUC-JP, UTF-8 and Shift_JIS, the lookup of charsets by name, and the
 * check for well-formed text. Most tests run a table of cases and print the input of one that
 * fails. Where iconv is at hand, it serves as the yardstick for the two-byte characters of EUC-JP.
 */
#include "util/charset.h"

#include <gtest/gtest.h>

#include <string>

#if !defined(_WIN32)
#include <iconv.h>
#endif

namespace yomidex {
namespace {

// きょう (U+304D U+3087 U+3046) and 今日 in each charset.
const std::string kEucJp = "\xA4\xAD\xA4\xE7\xA4\xA6\xBA\xA3\xC6\xFC";
const std::string kUtf8 = "\xE3\x81\x8D\xE3\x82\x87\xE3\x81\x86\xE4\xBB\x8A\xE6\x97\xA5";
const std::string kShiftJis = "\x82\xAB\x82\xE5\x82\xA4\x8D\xA1\x93\xFA";

// Bad input never fails a case here, it is replaced: the stray FF between "a" and "b" becomes one
// mark and both letters survive, and a lone lead byte becomes one U+FFFD. ASCII passes through
// unchanged.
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

#if !defined(_WIN32)
// Each two-byte character of EUC-JP turns into what the system's converter
// makes of it alone (U+FFFD where it makes nothing), at its first
// conversion and at every later one, alone and among others.
TEST(ConvertText, EucJpTwoByteCharactersAsTheConverterMakesThem) {
  // iconv_open takes the target charset first, and reports failure as -1 cast to its handle type,
  // not as null.
  iconv_t converter = iconv_open("UTF-8", "EUC-JP");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string all;
  std::string allConverted;
  // Both bytes run from A1 to FE, which makes 94 times 94, or 8836, pairs, assigned or not.
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string character{static_cast<char>(lead), static_cast<char>(trail)};
      char out[16];
      char* in = character.data();
      std::size_t inLeft = 2;
      char* outAt = out;
      std::size_t outLeft = sizeof out;
      // Null buffers put the converter back in its initial state, so a pair that failed cannot
      // affect the next.
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      // Success is a count that may be above zero, so only -1 means failure. The call moves outAt
      // past what it wrote, which makes out to outAt the converted character.
      bool made = iconv(converter, &in, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
      std::string expected = made ? std::string(out, outAt) : "\xEF\xBF\xBD";
      EXPECT_EQ(convertText(character, Charset::kEucJp, Charset::kUtf8), expected) << lead << trail;
      // The same call again on purpose: a later conversion must give what the first gave.
      EXPECT_EQ(convertText(character, Charset::kEucJp, Charset::kUtf8), expected) << lead << trail;
      // The letter after each pair mixes one-byte and two-byte characters in the joined text and
      // keeps neighbouring results apart.
      all += character + "a";
      allConverted += expected + "a";
    }
  }
  iconv_close(converter);
  // Each pair has been converted alone by now, so this covers later conversions among other
  // characters.
  EXPECT_EQ(convertText(all, Charset::kEucJp, Charset::kUtf8), allConverted);
}
#endif

// An unknown name and an empty one both give no charset, not a default.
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

// The rejected UTF-8 includes C0 AF, a two-byte form of "/", ED A0 80, which would be U+D800, and
// F4 90 80 80, which would be U+110000. In EUC-JP, 8E needs a half-width katakana byte after it,
// so B1 passes and E0 does not, while 8F takes two bytes. In Shift_JIS, B1 stands alone but 8D
// needs a second byte.
TEST(IsWellFormed, WholeCharactersOnly) {
  const struct {
    const char* text;
    Charset charset;
    bool wellFormed;
  } kCases[] = {
      {"", Charset::kUtf8, true},
      {"kyou \xE4\xBB\x8A\xE6\x97\xA5", Charset::kUtf8, true},  // 今日
      {"\xF0\x9F\x8D\xA3", Charset::kUtf8, true},               // U+1F363
      {"\xE4\xBB", Charset::kUtf8, false},                      // cut short
      {"\xE4\xBB"
       "a",
       Charset::kUtf8, false},
      {"\xC0\xAF", Charset::kUtf8, false},          // overlong
      {"\xED\xA0\x80", Charset::kUtf8, false},      // a surrogate
      {"\xF4\x90\x80\x80", Charset::kUtf8, false},  // past U+10FFFF
      {"\xFF", Charset::kUtf8, false},
      {"\xBA\xA3\xC6\xFC", Charset::kEucJp, true},  // 今日
      {"\x8E\xB1\x8F\xB0\xA1", Charset::kEucJp, true},
      {"\xBA", Charset::kEucJp, false},
      {"\x8E\xE0", Charset::kEucJp, false},
      {"\xBA\xA3\xC6\xFC", Charset::kShiftJis, false},
      {"\x8D\xA1\x93\xFA\xB1", Charset::kShiftJis, true},  // 今日ｱ
      {"\x8D", Charset::kShiftJis, false},
      {"\xA0", Charset::kShiftJis, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isWellFormed(c.text, c.charset), c.wellFormed) << c.text;
  }
}

}  // namespace
}  // namespace yomidex
