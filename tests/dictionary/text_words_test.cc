#include "dictionary/text_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary_loader.h"
#include "dictionary/lookups.h"
#include "dictionary/reading_index_builder.h"
#include "testing/euc_jp.h"
#include "testing/index_of_text.h"

namespace yomidex {
namespace {

using test::euc;

// The pieces of `text` (UTF-8) split by the words of `words`: the size in
// bytes of each, "[n]" for a word and "(n)" for a piece no word begins.
std::string splitBy(const std::set<std::string>& words, const std::string& text) {
  std::set<std::string> known;
  for (const std::string& word : words) known.insert(euc(word));
  std::string euc = test::euc(text);
  std::vector<TextPiece> pieces =
      splitIntoWords(euc, [&](std::size_t at, std::vector<std::size_t>& lengths) {
        for (const std::string& word : known) {
          if (euc.compare(at, word.size(), word) == 0) lengths.push_back(word.size());
        }
      });
  std::string shown;
  for (const TextPiece& piece : pieces) {
    shown += (piece.word ? "[" : "(") + std::to_string(piece.size) + (piece.word ? "]" : ")");
  }
  return shown;
}

TEST(SplitIntoWords, LongestFirstWithOneLookAhead) {
  const std::set<std::string> kWords = {"今日",   "今日は", "は",   "寿司", "を", "食べ",
                                        "食べる", "東京",   "京都", "都",   "東"};
  const struct {
    const char* text;
    const char* pieces;  // the sizes in bytes of words [n] and other pieces (n)
  } kCases[] = {
      {"今日は寿司を", "[6][4][2]"},   // the longest first word: 今日は
      {"寿司を食べる", "[4][2][6]"},   // 食べる over 食べ
      {"寿司、を。", "[4](2)[2](2)"},  // what begins no word is a piece of its own
      {"ab寿司12", "(2)[4](2)"},       // Latin letters and digits, a piece each stretch
      {"東京都", "[4][2]"},            // the longest, 東京, then 都: no look-ahead
      {"食べる。", "[6](2)"},          // punctuation after a word takes none either
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(splitBy(kWords, c.text), c.pieces) << c.text;
  }
  // Where the longest (東京) would strand a character no word begins (京
  // begins none here) while a shorter first word (東) is followed by one
  // that runs over it (京都), the shorter is taken.
  EXPECT_EQ(splitBy({"東京", "東", "京都"}, "東京都"), "[2][4]");
  EXPECT_EQ(splitBy({"東京", "東"}, "東京都"), "[4](2)");  // no word covers 都
}

// The words of a small dictionary found in text: as written, in kana of
// either script (never mixed), and as a conjugated form.
TEST(DictionaryWordsAt, WrittenKanaAndConjugated) {
  std::string text =
      euc("寿司 【すし】 /(n) sushi/(P)/\nを /(prt) object marker/(P)/\n"
          "食べる 【たべる】 /(v1,vt) to eat/(P)/\n珈琲 【コーヒー】 /(n) coffee/(P)/\n"
          "箱 【はこ】 /(n) box/(P)/\nは /(prt) topic marker/(P)/\n");
  ReadingIndex index = test::indexOfText(text);
  Lookups lookups(index, nullptr);
  auto words = [&](const std::string& utf8, bool deinflect) {
    std::string euc = test::euc(utf8);
    std::vector<TextPiece> pieces =
        splitIntoWords(euc, DictionaryWords(lookups, false, deinflect, euc));
    std::vector<std::string> found;
    for (const TextPiece& piece : pieces) {
      found.push_back((piece.word ? "" : "-") + euc.substr(piece.start, piece.size));
    }
    return found;
  };
  EXPECT_EQ(words("寿司を食べました。", true),
            (std::vector<std::string>{euc("寿司"), euc("を"), euc("食べました"), euc("-。")}));
  EXPECT_EQ(words("すしをたべた", true),
            (std::vector<std::string>{euc("すし"), euc("を"), euc("たべた")}));
  EXPECT_EQ(words("はコーヒー", true), (std::vector<std::string>{euc("は"), euc("コーヒー")}));
  EXPECT_EQ(words("食べました", false), (std::vector<std::string>{euc("-食べました")}));
  // Latin letters are no romaji of a text, even where a key begins so.
  EXPECT_EQ(words("hako箱", true), (std::vector<std::string>{euc("-hako"), euc("箱")}));
}

}  // namespace
}  // namespace yomidex
