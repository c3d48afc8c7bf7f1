/*
 * Checks the answers taken from a character dictionary: which kanji a query finds, in what order,
 * and how the formats write them. The fixture opens a small character dictionary and a word list,
 * and joins a new writer, stream and KanjiAnswerer for each query. The word list is optional and
 * shows only in rich answers.
 */
#include "app/kanji_answerer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/answer_fixtures.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::answered;
using test::euc;

class KanjiAnswerTest : public ::testing::Test {
 protected:
  // The answer to `query` from the character dictionary, with the word
  // list's common words where `withWords`.
  std::string answer(const std::string& query, AnswerFormat format, bool withWords = false,
                     std::size_t limit = 0) {
    AnswerWriter writer(format, Charset::kEucJp, false, limit);
    std::ostringstream out;
    // Null in place of the word list means that no common words are listed. The answerer is
    // declared last, so it is destroyed before the writer and the stream it was given.
    KanjiAnswerer answerer(*kanji_, withWords ? words_.get() : nullptr, writer, out);
    return answered(answerer, out, query);
  }

  test::OpenDictionary kanji_{test::kanjidicText(), DictionaryFormat::kKanjidic};
  test::OpenDictionary words_{test::wordListText()};
};

TEST_F(KanjiAnswerTest, EachKindOfQueryInPlainAnswers) {
  // The second column has the on readings and then, after a `;`, the kun ones; this kanji has none
  // here, so it has no `;`.
  const std::string kCha = "茶\tチャ サ\ttea; tea plant\tS9 G2 F1116\n";
  const std::string kMichi = "道\tドウ トウ; みち\troad-way; street; district\tS12 G2 F155\n";
  const std::string kHigashi = "東\tトウ; ひがし\teast\tS8 G2 F37\n";
  // `茶道` keeps the order of the word although 道 is the more frequent (F155 against F1116), while
  // the reading `tou` puts 東 (F37) ahead of 道 (F155).
  const struct {
    const char* query;
    std::string answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      {"cha", kCha + "\n"},
      {"ちゃ", kCha + "\n"},
      {"茶道", kCha + kMichi + "\n"},     // each kanji of a word, in order
      {"道茶道", kMichi + kCha + "\n"},   // each once
      {"tou", kHigashi + kMichi + "\n"},  // common first: by frequency
      {"/east", kHigashi + "\n"},
      {"/tea plant", kCha + "\n"},
      {"xyz", "No match.\n\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(answer(c.query, AnswerFormat::kPlain), euc(c.answer)) << c.query;
  }
}

TEST_F(KanjiAnswerTest, RichAnswersListTheCommonWordsWrittenWithEachKanji) {
  const std::string kBlock =
      "茶\n  on: チャ サ\n  names: さ\n  meanings: tea; tea plant\n"
      "  numbers: strokes 9, grade 2, frequency 1116, radical 140, old level 3\n";
  EXPECT_EQ(answer("cha", AnswerFormat::kRich), euc(kBlock + "\n"));
  EXPECT_EQ(answer("cha", AnswerFormat::kRich, true),
            euc(kBlock + "  words: 茶【ちゃ】, 茶道【さどう】\n\n"));
  // Words are for people: the other formats list none.
  EXPECT_EQ(answer("cha", AnswerFormat::kWord, true), answer("cha", AnswerFormat::kPlain, false));
}

TEST_F(KanjiAnswerTest, JsonObjectsAndTheLimit) {
  // Two kanji match and the limit is 1, so the first is written whole and a closing object counts
  // the one left out. The expected text does not go through euc: JSON stays UTF-8 although the
  // writer is given EUC-JP.
  EXPECT_EQ(answer("tou", AnswerFormat::kJson, false, 1),
            R"({"query":"tou","kanji":"東","on":["トウ"],"kun":["ひがし"],)"
            R"("nanori":["あい","あずま"],"meanings":["east"],"strokes":8,"grade":2,)"
            R"("frequency":37,"radical":75,"jlpt":4,"codes":{"jis":"456C","U":["6771"],)"
            R"("N":["2397"],"Y":["dong1"],"W":["dong"]},"other":[]})"
            "\n"
            R"({"query":"tou","more":1})"
            "\n");
  EXPECT_EQ(answer("xyz", AnswerFormat::kJson), R"({"query":"xyz","matches":0})"
                                                "\n");
}

}  // namespace
}  // namespace yomidex
