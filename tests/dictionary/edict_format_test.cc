#include "dictionary/edict_format.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

TEST(EdictAsWordList, EachFormOfLine) {
  const struct {
    const char* edict;
    const char* wordList;
  } kCases[] = {
      // edict and enamdict: the reading bracket, as the conversion tool makes it
      {"食べる [たべる] /(v1,vt) to eat/(P)/", "食べる 【たべる】 /(v1,vt) to eat/(P)/"},
      {"あの /(adj-pn) that/(P)/", "あの /(adj-pn) that/(P)/"},
      {"あ [あ] /(f) A/", "あ 【あ】 /(f) A/"},
      {"　？？？ /EDICT, EDRDG/", "                       "},  // no entry: as many blanks
      {"no slashes at all", "no slashes at all"},
      {"語 [ご /unclosed/", "語 [ご /unclosed/"},
      // edict2: a line for each headword and each reading that applies to it
      {"分かる;解る [わかる] /(v5r,vi) to understand/(P)/EntL1606560X/",
       "分かる 【わかる】 /(v5r,vi) to understand/(P)/EntL1606560X/\n"
       "解る 【わかる】 /(v5r,vi) to understand/(P)/EntL1606560X/"},
      {"今日(P);今(iK) [きょう(P);こんにち(今日)] /(n-t) today/(P)/EntL1579110X/",
       "今日 【きょう】 /(n-t) today/(P)/EntL1579110X/\n"
       "今日 【こんにち】 /(n-t) today/(P)/EntL1579110X/\n"
       "今 【きょう】 /(iK) (n-t) today/(P)/EntL1579110X/"},
      {"喰べる(iK) [たべる(ik)] /(v1) to eat/EntL2/",
       "喰べる 【たべる】 /(iK,ik) (v1) to eat/EntL2/"},
      {"かな;カナ(ik) /(n) kana/EntL3/", "かな /(n) kana/EntL3/\nカナ /(ik) (n) kana/EntL3/"},
      // each headword's readings in the readings' order, a name given twice once
      {"甲;乙 [こ(乙);お;かお(甲;乙;乙)] /g/EntL4/",
       "甲 【お】 /g/EntL4/\n甲 【かお】 /g/EntL4/\n乙 【こ】 /g/EntL4/\n乙 【お】 /g/EntL4/\n"
       "乙 【かお】 /g/EntL4/"},
      {"甲;;;;乙 [;;こ;;] /g/EntL5/", "甲 【こ】 /g/EntL5/\n乙 【こ】 /g/EntL5/"},  // empty fields
      {"甲 [こ(;)] /g/EntL6/", "甲 【こ】 /(;) g/EntL6/"},  // empty names restrict to none
      {"", ""},
  };
  std::string all;
  std::string edictOnly;  // the lines of edict's own forms, the first six
  for (const auto& c : kCases) {
    EXPECT_EQ(edictAsWordList(euc(c.edict)).view(), euc(c.wordList)) << c.edict;
    all += euc(c.edict) + "\n";
    if (&c - kCases < 6) edictOnly = all;
  }
  // In place, where no line is edict2's, as where one is: the same lines.
  for (const std::string& text : {edictOnly, edictOnly + "x [y] z", all}) {
    TextBuffer inPlace = TextBuffer::copyOf(text);
    std::vector<LineStep> steps;
    convertToWordList(inPlace, steps);
    EXPECT_EQ(inPlace.view(), edictAsWordList(text).view());
  }
  // Lines stay lines: a text's line feeds and its last line without one.
  EXPECT_EQ(edictAsWordList(euc("茶 [ちゃ] /tea/\n\n茶道 [さどう] /tea ceremony/")).view(),
            euc("茶 【ちゃ】 /tea/\n\n茶道 【さどう】 /tea ceremony/"));
}

// Each word list line is numbered by the line it came from: an edict2
// line's lines all by its own, the lines after them as before.
TEST(EdictAsWordList, NumbersLinesAsPublished) {
  std::string text = euc(
      "亜;阿 [あ] /first/EntL1/\n唖 [い] /second/\n\n娃;阿;吾 [あ;い] /third/\n愛 [あい] /love/\n");
  std::vector<LineStep> steps;
  TextBuffer wordList = edictAsWordList(text, &steps);
  LineNumbers numbers(wordList.view(), CheckedArray<LineStep>(steps.data(), steps.size()));
  std::vector<std::size_t> published;
  for (std::size_t start = 0; start < wordList.size();
       start = wordList.view().find('\n', start) + 1) {
    published.push_back(numbers.lineOf(wordList.data() + start));
  }
  EXPECT_EQ(published, (std::vector<std::size_t>{1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 5}));
}

// A text large enough to be converted in parts at the same time comes out
// as line by line: where each part is long, and where a long line leaves a
// part shorter than what the parts before it gain.
TEST(EdictAsWordList, InPlaceInPartsAsLineByLine) {
  for (bool longLine : {false, true}) {
    std::string text, expected;
    auto add = [&](const std::string& edict, const std::string& wordList) {
      text += euc(edict) + "\n";
      expected += euc(wordList) + "\n";
    };
    add("茶 [ちゃ] /tea/", "茶 【ちゃ】 /tea/");
    add("あの /that/", "あの /that/");
    while (text.size() < ((longLine ? std::size_t{9} : std::size_t{20}) << 19)) {
      text += text;
      expected += expected;
    }
    std::string gloss(std::size_t{6} << 20, 'x');
    if (longLine) add("長 [なが] /" + gloss + "/", "長 【なが】 /" + gloss + "/");
    for (int i = 0; i < 10; ++i) add("茶 [] /tea/", "茶 【】 /tea/");
    TextBuffer inPlace = TextBuffer::copyOf(text);
    std::vector<LineStep> steps;
    convertToWordList(inPlace, steps);
    EXPECT_TRUE(inPlace.view() == expected) << longLine;
    EXPECT_TRUE(steps.empty());
  }
}

// However many headwords and readings its lines hold, a text's word list
// lines stay within their bound: past it, a line gives its first pair.
TEST(EdictAsWordList, StaysWithinItsBound) {
  std::string heads, readings;
  for (int i = 0; i < 200; ++i) {
    heads += (i ? ";" : "") + std::string("H") + std::to_string(i);
    readings += (i ? ";" : "") + std::string("r") + std::to_string(i);
  }
  std::string line = heads + " [" + readings + "] /(iK) gloss/\n";
  for (std::size_t lines : {1, 10}) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += line;
    std::string wordList(edictAsWordList(text).view());
    EXPECT_LE(wordList.size(), kMostWordListBytesPerByte * text.size() + kWordListBytesOfAnyText);
    EXPECT_EQ(wordList.substr(0, 3), "H0 ");
  }
}

TEST(GlossShown, WithoutTheEntrysNumberWhichAnswersGiveApart) {
  const struct {
    const char* gloss;
    const char* shown;
    std::uint64_t number;
  } kCases[] = {
      {"/(v1) to eat/EntL1358280X/", "/(v1) to eat/", 1358280},
      {"/(v1) to eat/EntL7/", "/(v1) to eat/", 7},
      {"/(v1) to eat/", "/(v1) to eat/", 0},
      {"/EntL is a gloss/(n) x/", "/EntL is a gloss/(n) x/", 0},  // only the last field
      {"/(n) x/EntLy/", "/(n) x/EntLy/", 0},                      // EntL and digits
      {"/(n) x/EntL12Y/", "/(n) x/EntL12Y/", 0},
      {"/(n) x/EntL12", "/(n) x/", 12},
      {"", "", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(glossShown(c.gloss), c.shown) << c.gloss;
    EXPECT_EQ(entryNumberOf(c.gloss), c.number) << c.gloss;
  }
}

// The header is no entry where edict is converted in place either: a blank
// line of its bytes, every other line where it was.
TEST(ConvertToWordList, TheHeaderIsABlankLine) {
  std::string header = euc("　？？？ /EDICT, EDRDG/");
  TextBuffer text = TextBuffer::copyOf(header + euc("\n食べる [たべる] /to eat/\n"));
  std::vector<LineStep> steps;
  convertToWordList(text, steps);
  EXPECT_EQ(text.view(), std::string(header.size(), ' ') + euc("\n食べる 【たべる】 /to eat/\n"));
}

TEST(BeginsWithEdictHeader, EdictAndEnamdictInEitherCharset) {
  EXPECT_TRUE(beginsWithEdictHeader(euc("　？？？ /EDICT, EDRDG/\n")));
  EXPECT_TRUE(beginsWithEdictHeader(euc("　？？？ /ENAMDICT/\n")));
  EXPECT_TRUE(beginsWithEdictHeader("\xE3\x80\x80\xEF\xBC\x9F\xEF\xBC\x9F\xEF\xBC\x9F /EDICT2/"));
  EXPECT_FALSE(beginsWithEdictHeader(euc("食べる 【たべる】 /to eat/\n")));
  EXPECT_FALSE(beginsWithEdictHeader(euc("　？？？ /something else/")));
  EXPECT_FALSE(beginsWithEdictHeader(""));
}

}  // namespace
}  // namespace yomidex
