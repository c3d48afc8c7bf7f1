#include "dictionary/dictionary_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/dictionary_invariants.h"
#include "testing/euc_jp.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::checkParsedLine;
using test::euc;

const std::string kFullWidthSpace = "\xA1\xA1";

struct LineCase {
  std::string line;
  std::string headword;
  std::string reading;
  std::string gloss;
};

void expectParsed(const LineCase& c) {
  DictionaryLine entry;
  ASSERT_TRUE(parseDictionaryLine(c.line, entry)) << c.line;
  EXPECT_EQ(entry.sourceLine, c.line.substr(0, c.line.find('\0')));
  EXPECT_EQ(entry.headword, c.headword) << c.line;
  EXPECT_EQ(entry.reading, c.reading) << c.line;
  EXPECT_EQ(entry.gloss, c.gloss) << c.line;
}

TEST(ParseDictionaryLine, FormatExamples) {
  const LineCase kCases[] = {
      {euc("漢字 【かんじ】 Chinese characters"), euc("漢字"), euc("かんじ"), "Chinese characters"},
      {euc("かな kana"), "", euc("かな"), "kana"},
      {euc("漢字\t【かんじ】\tx"), euc("漢字"), euc("かんじ"), "x"},
      {euc("漢字") + kFullWidthSpace + euc("【かんじ】") + kFullWidthSpace + "x  ", euc("漢字"),
       euc("かんじ"), "x  "},
      {euc("「引用」 【いんよう】 「quote」 text"), euc("「引用"), euc("いんよう"), "quote text"},
      {euc("語 【か ん】 x"), euc("語"), euc("か ん"), "x"},
      {euc("語【ご】 x"), "", euc("語【ご】"), "x"},
      {euc("語 x【ご】"), "", euc("語"), euc("x【ご】")},
      {euc("語 【ご】"), euc("語"), euc("ご"), ""},
      {euc("かな "), "", euc("かな"), ""},
      {euc(" 漢字 【かんじ】 x"), "", "", euc("漢字 【かんじ】 x")},
      {euc("two words 【w】 g"), "", "two", euc("words 【w】 g")},
      {euc("語 【】 x】 y"), euc("語"), euc("】 x"), "y"},
      {"# any text 【x】", "", "", ""},
  };
  for (const LineCase& c : kCases) expectParsed(c);
}

TEST(ParseDictionaryLine, CharactersAndSeparators) {
  const LineCase kCases[] = {
      // A quote bracket ends the separator run and keeps 【 from opening a reading.
      {euc("語 「【ご】 x"), "", euc("語"), euc("【ご】 x")},
      {euc("「語」 x"), "", euc("「語"), "x"},  // first-character 「 stays
      {"\xB8\xEC \xB8", "", "\xB8\xEC", ""},    // cut-off last character dropped
      {euc("ー "), "", euc("ー"), ""},          // symbols only: an entry line
      {euc(" #x"), "", "", "#x"},               // "#" after a blank: gloss
      {"\x80 x", "", "\x80", "x"},              // 0x80 is no separator
      {"\xFF\xA0 x", "", "\xFF\xA0", "x"},      // nor are 0xA0 and 0xFF
      {euc("、 "), "", euc("、"), ""},
      {euc(" 、"), "", "", euc("、")},
      {"\x8E\xB1\xB1 x", "", "\x8E\xB1\xB1", "x"},  // 0x8E is a one-byte character
      {"a\rb x\r", "", "a", "b x\r"},               // a lone CR separates
      {std::string("ab c\0de", 7), "", "ab", "c"},  // NUL ends the content
      {"a b\xA4", "", "a", "b"},                    // lone lead byte at the end
  };
  for (const LineCase& c : kCases) expectParsed(c);
}

// Lines outside the format end their open field at the end of the line.
TEST(ParseDictionaryLine, FieldsEndAtTheEndOfTheLine) {
  const LineCase kCases[] = {
      {euc("かな"), "", euc("かな"), ""},              // a word alone on its line
      {"\xA4\xAB\xA4", "", "\xA4\xAB", ""},            // headword cut off by the line end
      {euc("語 【かな"), euc("語"), euc("かな"), ""},  // no 】: reading runs to the end
      {euc("語 【か ん x"), euc("語"), euc("か ん x"), ""},
      {euc("語 【"), euc("語"), "", ""},  // 【 last: empty reading
      {euc("語 【】"), euc("語"), euc("】"), ""},
      {euc("語 【か") + "\xA4", euc("語"), euc("か"), ""},
  };
  for (const LineCase& c : kCases) expectParsed(c);
}

TEST(ParseDictionaryLine, LongLineIsParsedWhole) {
  std::string gloss(3000, 'g');
  expectParsed({euc("語 【ご】 ") + gloss, euc("語"), euc("ご"), gloss});
  std::string reading;
  for (int i = 0; i < 1000; ++i) reading += euc("か");
  expectParsed({euc("語 【") + reading + euc("】 x"), euc("語"), reading, "x"});
}

// A field is a view into the line unless quote brackets were removed from
// its middle; then it is assembled in the field's own buffer.
TEST(ParseDictionaryLine, FieldsAreViewsIntoTheLineUnlessAssembled) {
  auto within = [](std::string_view field, std::string_view line) {
    return field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size();
  };
  const struct {
    std::string line;
    bool headwordInLine, readingInLine, glossInLine;
  } kCases[] = {
      {euc("漢字 【かんじ】 Chinese characters"), true, true, true},
      {euc("「引用」 【いんよう】 text 「quote」 more"), true, true, false},
      {euc("言「葉 【こと「ば】 x"), false, false, true},
      {euc("語 【ご】 「word」"), true, true, true},  // brackets at both ends: one run
  };
  for (const auto& c : kCases) {
    DictionaryLine fields;
    ASSERT_TRUE(parseDictionaryLine(c.line, fields));
    EXPECT_EQ(within(fields.headword, c.line), c.headwordInLine) << c.line;
    EXPECT_EQ(within(fields.reading, c.line), c.readingInLine) << c.line;
    EXPECT_EQ(within(fields.gloss, c.line), c.glossInLine) << c.line;
  }
}

TEST(IsBlankLine, SeparatorsOnly) {
  const struct {
    std::string line;
    bool blank;
  } kCases[] = {
      {"", true},
      {" \t\v\f\r", true},
      {" " + kFullWidthSpace + "\t", true},
      {std::string(" \0x", 3), true},  // the test stops at NUL
      {"\xA1", false},                 // half a full-width space
      {"\xA1\xA2", false},
      {"\x80", false},
      {"\xA0", false},
      {"#", false},
      {" x", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isBlankLine(c.line), c.blank) << c.line;
    DictionaryLine entry;
    EXPECT_EQ(parseDictionaryLine(c.line, entry), !c.blank) << c.line;
  }
}

TEST(Characters, TakesOneOrTwoBytesAndRemovesQuoteBracketsAfterTheFirst) {
  std::string line = euc("「a」") + "\xA4";
  std::size_t pos = 0;
  Character ch;
  firstCharacter(line, pos, ch);
  EXPECT_EQ(ch.view(), euc("「"));  // kept as the first character
  nextCharacter(line, pos, ch);
  EXPECT_EQ(ch.view(), "a");
  nextCharacter(line, pos, ch);
  EXPECT_EQ(ch.size, 0u);  // 」 removed
  nextCharacter(line, pos, ch);
  EXPECT_EQ(ch.view(), std::string("\xA4\0", 2));  // partner past the end is a zero byte
  EXPECT_EQ(pos, line.size() + 1);
}

TEST(Characters, Separators) {
  auto character = [](std::string bytes) {
    Character ch;
    std::size_t pos = 0;
    firstCharacter(bytes, pos, ch);
    return ch;
  };
  for (const char* separator : {" ", "\t", "\n", "\v", "\f", "\r", "\xA1\xA1"}) {
    EXPECT_TRUE(isSeparator(character(separator))) << separator;
  }
  for (const char* other : {"x", "\x80", "\xA0", "\xFF", "\xA1\xA2", "\xA4\xA1", ""}) {
    EXPECT_FALSE(isSeparator(character(other))) << other;
  }
  EXPECT_FALSE(isSeparator(Character{}));  // an empty character
  EXPECT_TRUE(isFullWidthSpace(character("\xA1\xA1")));
  EXPECT_FALSE(isFullWidthSpace(character("\xA1")));
}

// Random lines: the fields are those of character-by-character parsing, and
// the invariants of every parse hold.
TEST(ParseDictionaryLine, RandomLinesKeepTheInvariants) {
  const std::vector<std::string> kPieces = {
      "a",
      "x",
      " ",
      "\t",
      "\r",
      euc("「"),
      euc("」"),
      euc("【"),
      euc("】"),
      euc("か"),
      euc("漢"),
      kFullWidthSpace,
      "#",
      "\xA4",
      "\x80",
      "\xFF",
      "\xA1",
      "\x8E",
      "plain ascii text",
      std::string(1, '\0'),
  };
  EXPECT_EQ(test::firstFailure(1213, 50000, kPieces, 16, checkParsedLine), "");
}

}  // namespace
}  // namespace yomidex
