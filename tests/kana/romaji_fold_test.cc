#include "kana/romaji_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/kana_invariants.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

struct FoldCase {
  std::string text;
  std::string folded;
};

void expectFolds(const FoldCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(foldRomaji(cases[i].text), cases[i].folded) << cases[i].text;
  }
}

TEST(FoldRomaji, EachRule) {
  const FoldCase kCases[] = {
      // 1: letters
      {"Tokyo", "tokyo"},
      {"KITTE", "kitte"},
      {"r\xC4\x81men", "ramen"},                                                       // ā
      {"t\xC5\x8Dky\xC5\x8D", "tokyo"},                                                // ō
      {"\xC5\x8Csaka", "osaka"},                                                       // Ō
      {"on\xC4\xABsan j\xC5\xAB n\xC4\x93", "onisan ju ne"},                           // ī ū ē
      {"t\xC3\xB4ky\xC3\xB4 r\xC3\xA2 \xC3\xAE \xC3\xBB \xC3\xAA", "tokyo ra i u e"},  // â î û ê ô
      {"\xC3\x82\xC3\x8E\xC3\x9B\xC3\x8A\xC3\x94", "aiueo"},  // Â Î Û Ê Ô
      // 2: Kunrei and Nihon-shiki
      {"sinbun", "shinbun"},
      {"kanzi", "kanji"},
      {"tikatetu", "chikatetsu"},
      {"huzisan", "fujisan"},
      {"syasin", "shashin"},
      {"syukudai", "shukudai"},
      {"syokuzi", "shokuji"},
      {"zyanken", "janken"},
      {"zyu", "ju"},
      {"zyosi", "joshi"},
      {"jya jyu jyo", "ja ju jo"},
      {"otya", "ocha"},
      {"tyuui", "chui"},
      {"tyokin", "chokin"},
      // 3: Hepburn
      {"matcha", "maccha"},
      {"shimbun", "shinbun"},
      {"sempai", "senpai"},
      {"gummo", "gummo"},  // m before m stays: the index's doubled m
      {"sanma", "sanma"},
      // 5: marks
      {"shin'bun'", "shinbun"},
      {"ko-hi-", "kohi"},
      {"u+ru", "uru"},
      {"a|b", "ab"},
      // 6: long vowels
      {"toukyou", "tokyo"},
      {"koohii", "kohi"},
      {"kuuki", "kuki"},
      {"okaasan", "okasan"},
      {"oneesan", "onesan"},
      {"sensei", "sensei"},  // ei stays
  };
  expectFolds(kCases, std::size(kCases));
}

// Steps 2, 3 and 4 rewrite where a syllable begins, not any run of letters.
TEST(FoldRomaji, SyllablesNotRunsOfLetters) {
  const FoldCase kCases[] = {
      {"shu", "shu"},                            // not s + hu
      {"chi", "chi"},                            // not c + hi
      {"tsu", "tsu"},                            // not t + su
      {"chuu", "chu"},      {"kitte", "kitte"},  // a t that doubles the next consonant
      {"matti", "macchi"},                       // doubled t before Kunrei ti: t + chi, then tch
      {"massi", "masshi"},                       // doubled s before Kunrei si
      {"kanti", "kanchi"},                       // moraic n, then a syllable
      {"kan'i", "kani"},    {"[X][X]si", "[x][x]shi"},
      {"jissai", "jissai"},  // ss before a: nothing to rewrite
  };
  expectFolds(kCases, std::size(kCases));
}

// A loanword's extended katakana, as the index spells them and as people
// type them, fold alike.
TEST(FoldRomaji, LoanwordsAsTheyAreTyped) {
  const struct {
    const char* key;
    const char* typed;
  } kCases[] = {
      {"chi+ekku", "chekku"},       {"shi+eru", "sheru"},         {"ji+etto", "jetto"},
      {"sekyurite+i", "sekyuriti"}, {"pa-te+i-", "pa-thi-"},      {"de+yuetto", "dyuetto"},
      {"to+u-", "tu-"},             {"tsu+a-", "tsa-"},           {"fu+yu-jon'", "fyu-jon"},
      {"u+in'dou", "windou"},       {"u+in'dou", "uindou"},       {"sofutou+ea", "sofutowea"},
      {"u+o-ta-", "wo-ta-"},        {"u+o-ta-", "wota"},          {"i+esu", "yesu"},
  };
  for (const auto& c : kCases) EXPECT_EQ(foldRomaji(c.key), foldRomaji(c.typed)) << c.typed;
}

TEST(FoldRomaji, StepsApplyInOrder) {
  const FoldCase kCases[] = {
      // clang-format off
      {"zi+e", "je"},           // 2 before 4: Kunrei's zi is ji, then ji+e je
      {"ti+e", "che"},
      {"SI", "shi"},            // 1 before 2: lower case first
      {"itti", "icchi"},        // 2 before 3: ti -> chi makes tch
      {"shim'bun", "shimbun"},  // 3 before 4: the mark still parts m and b
      {"ko-o", "ko"},           // 4 before 5: without the mark, oo
      {"tuu", "tsu"},           // 2 before 5
      {"ooo", "oo"},            // 5 once, from left to right
      {"oou", "ou"},
      {"", ""},
      {"\xA4\xAD", "\xA4\xAD"},  // bytes outside every rule stay
      // clang-format on
  };
  expectFolds(kCases, std::size(kCases));
}

TEST(FoldRomaji, EveryTableExampleHolds) {
  for (const FoldRule& rule : kFoldRules) {
    std::string_view example = rule.example;
    std::size_t arrow = example.find(" -> ");
    ASSERT_NE(arrow, std::string_view::npos) << example;
    std::string before(example.substr(0, arrow));
    std::string after(example.substr(arrow + 4));
    EXPECT_EQ(applyFoldStep(rule.step, before), after) << example;
  }
}

TEST(FoldRomaji, RandomTextKeepsTheInvariants) {
  const std::vector<std::string> kPieces = {
      "a", "i", "u", "e", "o",   "s",        "h",        "t",    "c",        "z",
      "j", "y", "n", "m", "b",   "p",        "k",        "'",    "+",        "|",
      "-", "S", "T", "X", "[X]", "\xC5\x8D", "\xC3\xA2", "\xC5", "\xA4\xAD", std::string(1, '\0')};
  EXPECT_EQ(test::firstFailure(14, 20000, kPieces, 24, test::checkFold), "");
}

}  // namespace
}  // namespace yomidex
