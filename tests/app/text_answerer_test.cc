#include "app/text_answerer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "testing/answer_fixtures.h"
#include "testing/euc_jp.h"
#include "testing/random_text.h"
#include "testing/text_invariants.h"

namespace yomidex {
namespace {

using test::answered;
using test::euc;

// A text answerer over the word list, reading text as `reading` says, in
// `format`.
class TextAnswerTest : public ::testing::Test {
 protected:
  std::string answer(const std::string& query, TextReading reading,
                     AnswerFormat format = AnswerFormat::kPlain) {
    return answerBy(std::make_unique<DictionarySplitter>(*words_, reading.deinflect), query,
                    reading, format);
  }
  std::string answerBy(std::unique_ptr<TextSplitter> splitter, const std::string& query,
                       TextReading reading, AnswerFormat format = AnswerFormat::kPlain) {
    AnswerWriter writer(format);
    std::ostringstream out;
    auto words =
        std::make_unique<WordAnswerer>(std::vector<AnswerSource>{{words_.get(), ""}}, writer, out);
    TextAnswerer answerer(std::move(splitter), std::move(words), reading);
    return answered(answerer, out, query);
  }

  test::OpenDictionary words_{test::wordListText()};
};

TEST_F(TextAnswerTest, JapaneseThatFindsNothingIsReadWordByWord) {
  const struct {
    const char* query;
    const char* answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      // clang-format off
      {"茶を食べました",
       "[茶]\ncha\t/(n) tea/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n"
       "[食べました]\n(taberu: polite past)\ntaberu\t/(v1,vt) to eat/(P)/\n\n"},
      {"ちゃ", "cha\t/(n) tea/(P)/\n\n"},         // found as a whole: not read as text
      {"。。", "No match.\n\n"},                  // no word at all
      {"cha wo", "No match.\n\n"},                // romaji is split only where asked
      {"ｃｈａ", "No match.\n\n"},                 // full-width letters are no kana
      // clang-format on
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(answer(c.query, TextReading{false, true}), euc(c.answer)) << c.query;
  }
}

TEST_F(TextAnswerTest, EveryQueryIsTextWhereAsked) {
  const struct {
    const char* query;
    bool deinflect;
    const char* answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      // clang-format off
      {"ちゃ", true, "[ちゃ]\ncha\t/(n) tea/(P)/\n\n"},
      {"cha  wo", true, "[cha]\ncha\t/(n) tea/(P)/\n\n[wo]\nwo\t/(prt) object marker/(P)/\n\n"},
      {"cha xyz", true, "[cha]\ncha\t/(n) tea/(P)/\n\n[xyz]\nNo match.\n\n"},
      {"xyz", true, "No match.\n\n"},             // one word: the query itself
      {"食べました", false, "No match.\n\n"},      // conjugated words only where asked
      // clang-format on
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(answer(c.query, TextReading{true, c.deinflect}), euc(c.answer)) << c.query;
  }
}

// A reader that cuts every text into the pieces it was made with: what
// MeCab's reader gives, without MeCab.
class FixedSplitter : public TextSplitter {
 public:
  explicit FixedSplitter(std::vector<TextPiece> pieces) : pieces_(std::move(pieces)) {}
  Status split(std::string_view, std::vector<TextPiece>& pieces) override {
    pieces = pieces_;
    return Status();
  }

 private:
  std::vector<TextPiece> pieces_;
};

// A few kana in which no word of two characters is found, or which leave
// a piece that is no word nor grammar, are a word misspelt: hinted at as a
// whole, not split (but with --scan, which reads every query as text).
TEST_F(TextAnswerTest, AFewKanaThatReadAsNoWordAreAWordMisspelt) {
  const struct {
    const char* query;
    bool always;
    const char* answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      // clang-format off
      {"ちゃを", false, "[ちゃ]\ncha\t/(n) tea/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n"},
      {"をを", false, "No match.\n\n"},                       // no word of two characters
      {"ちゃをぬ", false, "No match.\n\n"},                   // ぬ is no word
      {"をを", true, "[を]\nwo\t/(prt) object marker/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n"},
      {"ををををぬぬぬ", false,                                // longer than a word
       "[を]\nwo\t/(prt) object marker/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n"
       "[を]\nwo\t/(prt) object marker/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n  ぬぬぬ\n\n"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    TextReading reading;
    reading.always = c.always;
    reading.asLearner = reading.repeatWords = true;
    EXPECT_EQ(answer(c.query, reading), euc(c.answer)) << c.query;
  }
  // The ょ of とうき|ょ, which MeCab's reader finds no word.
  TextReading reading;
  reading.asLearner = true;
  EXPECT_EQ(answerBy(std::make_unique<FixedSplitter>(
                         std::vector<TextPiece>{{0, 6, true}, {6, 2, false, "", "", kUnknownRole}}),
                     "ちゃをを", reading),
            euc("No match.\n\n"));
}

// Text as it is pasted: where a query holding kana or kanji finds nothing
// as what its first byte makes it (romaji, a pattern, English), it is text
// too; without mixed text it answers as ever.
TEST_F(TextAnswerTest, MixedTextIsTextWhereItFindsNothingAsItsOwnKind) {
  const struct {
    const char* query;
    bool mixed;
    const char* answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      // clang-format off
      {"tea 茶を", true, "[茶]\ncha\t/(n) tea/(P)/\n\n[を]\nwo\t/(prt) object marker/(P)/\n\n"},
      {"茶*食べた", true,
       "[茶]\ncha\t/(n) tea/(P)/\n\n[食べた]\n(taberu: past)\ntaberu\t/(v1,vt) to eat/(P)/\n\n"},
      {"/zzz 茶", true, "[茶]\ncha\t/(n) tea/(P)/\n\n"},
      // Found as their own kind: as ever.
      {"/tea 茶", true,
       "cha\t/(n) tea/(P)/\nmaccha\t/(n) green tea/\nsadou\t/(n) tea ceremony/(P)/\n\n"},
      {"茶*", true, "cha\t/(n) tea/(P)/\nsadou\t/(n) tea ceremony/(P)/\n\n"},
      {"tea 茶を", false, "No match.\n\n"},
      {"茶*食べた", false, "No match.\n\n"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    TextReading reading;
    reading.mixedText = c.mixed;
    EXPECT_EQ(answer(c.query, reading), euc(c.answer)) << c.query << " " << c.mixed;
  }
}

// json writes the text once, an object of its own, then each piece with
// its segment, the pieces where no word begins too: an answer as long as
// the text, not as its square.
TEST_F(TextAnswerTest, JsonWritesTheTextOnceThenEveryPieceWithItsSegment) {
  const std::string kEntry =
      R"("key":"cha","headword":"茶","reading":"ちゃ",)"
      R"("senses":[{"pos":["n"],"misc":[],"glosses":["tea"]}],"common":true,"line":2})";
  EXPECT_EQ(answer("茶、茶", TextReading{true, true}, AnswerFormat::kJson),
            R"({"query":"茶、茶","segments":3})"
            "\n"
            R"({"segment":{"text":"茶","start":0,"length":1},)" +
                kEntry + "\n" + R"({"segment":{"text":"、","start":1,"length":1},"matches":0})" +
                "\n" + R"({"segment":{"text":"茶","start":2,"length":1},)" + kEntry + "\n");
}

// As a learner reads: what stands between words answered on a line of its
// own (json: each piece with its role), a word answered again only by a
// line that points to the first, unless asked; grammar looked up where
// asked.
TEST_F(TextAnswerTest, ALearnerSeesGrammarAsGrammarAndEachWordOnce) {
  const std::string kText = "WWW 茶を食べた。茶を";  // its pieces count EUC-JP bytes
  const std::vector<TextPiece> kPieces = {
      {0, 3, false, "", "", kAsciiRole},
      {3, 1, false},
      {4, 2, true},
      {6, 2, false, "", "", kParticleRole},
      {8, 6, true, euc("食べる")},
      {14, 2, false, "", "", kSymbolRole},
      {16, 2, true},
      {18, 2, false, "", "", kParticleRole},
  };
  const char* kTea = "[茶]\ncha\t/(n) tea/(P)/\n\n";
  const char* kEat = "[食べた]\ntaberu\t/(v1,vt) to eat/(P)/\n\n";
  const char* kWo = "[を]\nwo\t/(prt) object marker/(P)/\n\n";
  const struct {
    bool repeatWords;
    bool grammar;
    std::string answer;  // UTF-8, turned into EUC-JP
  } kCases[] = {
      {false, false,
       std::string("  WWW\n") + kTea + "  を\n" + kEat + "  。\n[茶] see above\n  を\n\n"},
      {true, false, std::string("  WWW\n") + kTea + "  を\n" + kEat + "  。\n" + kTea + "  を\n\n"},
      {false, true,
       std::string("  WWW\n") + kTea + kWo + kEat + "  。\n[茶] see above\n[を] see above\n\n"},
  };
  for (const auto& c : kCases) {
    TextReading reading;
    reading.asLearner = reading.mixedText = true;
    reading.repeatWords = c.repeatWords;
    reading.grammar = c.grammar;
    EXPECT_EQ(answerBy(std::make_unique<FixedSplitter>(kPieces), kText, reading), euc(c.answer))
        << c.repeatWords << c.grammar;
  }
  TextReading reading;
  reading.asLearner = reading.mixedText = true;
  std::string json =
      answerBy(std::make_unique<FixedSplitter>(kPieces), kText, reading, AnswerFormat::kJson);
  for (const char* part :
       {R"({"segment":{"text":"WWW","start":0,"length":3},"pos":"ascii","matches":0})",
        R"({"segment":{"text":"を","start":5,"length":1},"pos":"particle","matches":0})",
        R"({"segment":{"text":"茶","start":10,"length":1},"see":4})"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

// A word's answer made for one text is written again for the same word
// in the texts after it: byte for byte what a fresh answerer writes, in
// every format, its own word in it.
TEST_F(TextAnswerTest, AnAnswerWrittenAgainIsTheAnswerMadeAnew) {
  const std::vector<std::string> kTexts = {"茶を食べた", "抹茶、茶を", "茶を食べました", "茶を"};
  for (AnswerFormat format :
       {AnswerFormat::kPlain, AnswerFormat::kWord, AnswerFormat::kRich, AnswerFormat::kJson}) {
    AnswerWriter writer(format);
    std::ostringstream out;
    auto words =
        std::make_unique<WordAnswerer>(std::vector<AnswerSource>{{words_.get(), ""}}, writer, out);
    TextReading reading{true, true};
    TextAnswerer answerer(std::make_unique<DictionarySplitter>(*words_, true), std::move(words),
                          reading);
    for (const std::string& text : kTexts) {
      EXPECT_EQ(answered(answerer, out, text), answer(text, reading, format))
          << text << " " << static_cast<int>(format);
    }
  }
}

// The shapes that once cost most, and random pieces of every kind: each
// read in order, every word answered, json as long as the text.
TEST(TextReading, EveryShapeIsReadWordByWordInAnAnswerAsLongAsIt) {
  auto repeated = [](const std::string& piece, std::string head = "") {
    while (head.size() < 6000) head += euc(piece);
    return head;
  };
  for (const std::string& text :
       {repeated("あ"), repeated("っ"), repeated("ー"), repeated("ん"), repeated("ぁ"),
        repeated("ゃ"), repeated("べ", euc("食")), repeated("食べ"), repeated("ちょっと、"),
        repeated("コーヒーを"), repeated("茶。") + "\x8E", repeated("a*")}) {
    EXPECT_EQ(test::checkTextReading(text), "") << text.substr(0, 12);
  }
  const std::vector<std::string> kPieces = {
      euc("あ"),
      euc("っ"),
      euc("ー"),
      euc("ん"),
      euc("ぁ"),
      euc("ゃ"),
      euc("食"),
      euc("べ"),
      euc("茶"),
      euc("を"),
      euc("ちょ"),
      euc("コー"),
      euc("。"),
      "*",
      " ",
      "a",
      "\x8E",
      "\xA4",
      std::string(1, '\0'),
      "\n",
  };
  EXPECT_EQ(test::firstFailure(5, 2000, kPieces, 40, test::checkTextReading), "");
}

}  // namespace
}  // namespace yomidex
