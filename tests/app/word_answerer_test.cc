#include "app/word_answerer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "testing/answer_fixtures.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

std::string dictionaryText() {
  return test::euc(
      "# a comment\n茶 【ちゃ】 tea\nコーヒー coffee\n弧 【こひ】 arc\n抹茶 【まっちゃ】 green "
      "tea\n"
      "東京 【とうきょう】 Tokyo\n今「日」 【きょう】 today\n"
      "食べる 【たべる】 /(v1,vt) (1) to eat/(2) to live on/(P)/\n"
      "引用 【いんよう】 /(n) a \"quote\" \\ and\ttab/\n");
}

// The answer to `query`, as the program writes it for each kind of query.
struct Case {
  const char* query;  // UTF-8, turned into EUC-JP
  const char* answer;
};

class AnswerTest : public ::testing::Test {
 protected:
  std::string answer(const std::string& query, bool loose,
                     AnswerFormat format = AnswerFormat::kPlain, Charset console = Charset::kEucJp,
                     bool colour = false, std::size_t limit = 0) {
    std::unique_ptr<Dictionary>& dictionary = loose ? loose_ : exact_;
    if (!dictionary)
      dictionary = folder_.open(DictionaryOptions{false, loose, Charset::kEucJp, {}, {}, {}});
    AnswerWriter writer(format, console, colour, limit);
    std::ostringstream out;
    WordAnswerer answerer({{&*dictionary, ""}}, writer, out);
    bool found = false;
    EXPECT_TRUE(answerer.answer(query, found).ok()) << query;
    return out.str();
  }

  void expectAnswers(const Case* begin, const Case* end, bool loose,
                     AnswerFormat format = AnswerFormat::kPlain) {
    for (const Case* c = begin; c != end; ++c) {
      EXPECT_EQ(answer(test::euc(c->query), loose, format), test::euc(c->answer)) << c->query;
    }
  }

  test::DictionaryFolder folder_{dictionaryText()};
  std::unique_ptr<Dictionary> exact_;
  std::unique_ptr<Dictionary> loose_;
};

TEST_F(AnswerTest, EachKindExactly) {
  const Case kCases[] = {
      // clang-format off
      {"cha", "cha\ttea\n\n"},
      {"matcha", "No match.\n\n"},
      {"*cha", "cha\ttea\nmaccha\tgreen tea\n\n"},
      {"ko*", "ko-hi-\tcoffee\nkohi\tarc\n\n"},
      {"koh*", "kohi\tarc\n\n"},
      {"x*", "No match.\n\n"},
      {"/TEA", "cha\ttea\nmaccha\tgreen tea\n\n"},
      {"/", "No match.\n\n"},
      {"/ ;", "No match.\n\n"},
      {"/te*", "No match.\n\n"},  // an English query, whose word is te
      {"", "\t\n\n"},             // the comment
      {" cha", "No match.\n\n"},
      // Japanese: the key of the reading, and the word as written; each
      // entry once.
      {"ちゃ", "cha\ttea\n\n"},
      {"チャ", "cha\ttea\n\n"},
      {"東京", "toukyou\tTokyo\n\n"},
      {"コーヒー", "ko-hi-\tcoffee\n\n"},
      {"今日", "kyou\ttoday\n\n"},  // a quote bracket is no part of the word
      {"茶", "cha\ttea\n\n"},
      {"抹", "No match.\n\n"},
      {"ま*", "maccha\tgreen tea\n\n"},   // a pattern's kana as romaji
      {"*ちゃ", "cha\ttea\nmaccha\tgreen tea\n\n"},
      // clang-format on
  };
  expectAnswers(std::begin(kCases), std::end(kCases), false);
}

TEST_F(AnswerTest, EachKindLoosely) {
  const Case kCases[] = {
      // clang-format off
      {"matcha", "maccha\tgreen tea\n\n"},
      {"  matcha\t", "maccha\tgreen tea\n\n"},
      {"ｍａｔｃｈａ", "maccha\tgreen tea\n\n"},
      {"koh*", "ko-hi-\tcoffee\nkohi\tarc\n\n"},
      {"TOKYO*", "toukyou\tTokyo\n\n"},
      {"/green, tea!", "maccha\tgreen tea\n\n"},
      {"とうきょ", "toukyou\tTokyo\n\n"},
      {"　東京　", "toukyou\tTokyo\n\n"},
      // clang-format on
  };
  expectAnswers(std::begin(kCases), std::end(kCases), true);
}

TEST_F(AnswerTest, TheWordFormatShowsHeadwordAndReading) {
  const Case kCases[] = {
      // clang-format off
      {"cha", "cha\t茶【ちゃ】\ttea\n\n"},
      {"ko-hi-", "ko-hi-\tコーヒー\tcoffee\n\n"},  // no reading bracket: the word alone
      {"kyou", "kyou\t今日【きょう】\ttoday\n\n"},
      {"", "\t\t\n\n"},
      {"nothing", "No match.\n\n"},
      // clang-format on
  };
  expectAnswers(std::begin(kCases), std::end(kCases), false, AnswerFormat::kWord);
}

TEST_F(AnswerTest, AnswersAreWrittenInTheConsolesCharset) {
  EXPECT_EQ(answer("cha", false, AnswerFormat::kWord, Charset::kUtf8), "cha\t茶【ちゃ】\ttea\n\n");
  EXPECT_EQ(answer("cha", false, AnswerFormat::kWord, Charset::kShiftJis),
            "cha\t\x92\x83\x81\x79\x82\xBF\x82\xE1\x81\x7A\ttea\n\n");
  EXPECT_EQ(answer("nothing", false, AnswerFormat::kPlain, Charset::kUtf8), "No match.\n\n");
}

// Senses numbered, parts of speech once for each run that shares them, the
// key where the query was a pattern, English or loose.
TEST_F(AnswerTest, TheRichFormatShowsEachEntryAsABlock) {
  const Case kCases[] = {
      // clang-format off
      {"taberu", "食べる【たべる】 (common)\n  1. (v1,vt) to eat\n  2. to live on\n\n"},
      {"tabe*", "食べる【たべる】 [taberu] (common)\n  1. (v1,vt) to eat\n  2. to live on\n\n"},
      {"/live", "食べる【たべる】 [taberu] (common)\n  1. (v1,vt) to eat\n  2. to live on\n\n"},
      {"ko-hi-", "コーヒー\n  1. coffee\n\n"},  // no reading bracket, no conventions
      {"c*", "茶【ちゃ】 [cha]\n  1. tea\n\n"},
      {"nothing", "No match.\n\n"},
      // clang-format on
  };
  expectAnswers(std::begin(kCases), std::end(kCases), false, AnswerFormat::kRich);
  EXPECT_EQ(answer("cha", false, AnswerFormat::kRich, Charset::kUtf8, true),
            "\x1B[1m茶\x1B[0m\x1B[36m【ちゃ】\x1B[0m\n  \x1B[33m1.\x1B[0m tea\n\n");
}

// At most so many entries, then how many more there are, in each format.
TEST_F(AnswerTest, ALimitCutsAnswersAndSaysHowManyMore) {
  const struct {
    AnswerFormat format;
    std::size_t limit;
    const char* answer;  // to "*ch*": cha, then maccha; UTF-8, turned into EUC-JP
  } kCases[] = {
      // clang-format off
      {AnswerFormat::kPlain, 0, "cha\ttea\nmaccha\tgreen tea\n\n"},
      {AnswerFormat::kPlain, 2, "cha\ttea\nmaccha\tgreen tea\n\n"},
      {AnswerFormat::kPlain, 1, "cha\ttea\n… and 1 more\n\n"},
      {AnswerFormat::kWord, 1, "cha\t茶【ちゃ】\ttea\n… and 1 more\n\n"},
      {AnswerFormat::kRich, 1, "茶【ちゃ】 [cha]\n  1. tea\n\n… and 1 more\n\n"},
      {AnswerFormat::kJson, 1, R"({"query":"*ch*","more":1})" "\n"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    std::string got = answer("*ch*", false, c.format, Charset::kEucJp, false, c.limit);
    if (c.format == AnswerFormat::kJson) got = got.substr(got.find('\n') + 1);
    EXPECT_EQ(got, test::euc(c.answer)) << c.limit << " " << static_cast<int>(c.format);
  }
}

// JSON Lines in UTF-8 whatever the console's charset, one object per entry
// or one for a query that found nothing.
TEST_F(AnswerTest, TheJsonFormatIsJsonLinesInUtf8) {
  const Case kCases[] = {
      // clang-format off
      {"taberu", R"({"query":"taberu","key":"taberu","headword":"食べる","reading":"たべる",)"
                 R"("senses":[{"pos":["v1","vt"],"misc":[],"glosses":["to eat"]},)"
                 R"({"pos":["v1","vt"],"misc":[],"glosses":["to live on"]}],"common":true,"line":8})"
                 "\n"},
      {"ko-hi-", R"({"query":"ko-hi-","key":"ko-hi-","headword":null,"reading":"コーヒー",)"
                 R"("senses":[{"pos":[],"misc":[],"glosses":["coffee"]}],"common":false,"line":3})"
                 "\n"},
      {"in'you", R"({"query":"in'you","key":"in'you","headword":"引用","reading":"いんよう",)"
                 R"("senses":[{"pos":["n"],"misc":[],"glosses":["a \"quote\" \\ and\u0009tab"]}],)"
                 R"("common":false,"line":9})"
                 "\n"},
      {"nothing", R"({"query":"nothing","matches":0})" "\n"},
      // Every control character escaped, DEL and C1 too.
      {"\x1B[2J\x7F\x9B", R"({"query":"\u001b[2J\u007f\u009b","matches":0})" "\n"},
      // clang-format on
  };
  for (const Case& c : kCases) {
    for (Charset console : {Charset::kEucJp, Charset::kShiftJis}) {
      EXPECT_EQ(answer(c.query, false, AnswerFormat::kJson, console), c.answer) << c.query;
    }
  }
  // The query as typed, in UTF-8 too.
  const std::string kStart = R"({"query":"ちゃ","key":"cha",)";
  EXPECT_EQ(answer(test::euc("ちゃ"), false, AnswerFormat::kJson).substr(0, kStart.size()), kStart);
}

// The usage error of --format lists each format of the table once.
TEST(AnswerFormatNamed, TheNamesListedAreTheFormats) {
  std::string_view listed = kAnswerFormatNames.substr(std::string_view("one of ").size());
  std::vector<AnswerFormat> named;
  for (std::size_t at = 0; at <= listed.size();) {
    std::size_t end = std::min(listed.find(", ", at), listed.size());
    std::optional<AnswerFormat> format = answerFormatNamed(listed.substr(at, end - at));
    ASSERT_TRUE(format.has_value()) << listed.substr(at, end - at);
    named.push_back(*format);
    at = end + 2;
  }
  EXPECT_EQ(named, (std::vector<AnswerFormat>{AnswerFormat::kPlain, AnswerFormat::kWord,
                                              AnswerFormat::kRich, AnswerFormat::kJson}));
  EXPECT_EQ(answerFormatNamed("html"), std::nullopt);
}

// Several word lists answer each query as one answer: each one's entries
// under its name (but in plain answers, the console's own), "No match."
// only where none has an entry, the limit over the whole.
class SeveralDictionariesTest : public ::testing::Test {
 protected:
  std::string answer(const std::string& query, AnswerFormat format, std::size_t limit = 0) {
    AnswerWriter writer(format, Charset::kEucJp, false, limit);
    std::ostringstream out;
    WordAnswerer answerer({{words_.get(), "words"}, {names_.get(), "names"}}, writer, out);
    return test::answered(answerer, out, query);
  }

  test::OpenDictionary words_{test::wordListText()};
  test::OpenDictionary names_{test::namesText()};
};

TEST_F(SeveralDictionariesTest, EachAnswersInTurnUnderItsName) {
  const struct {
    const char* query;
    AnswerFormat format;
    std::size_t limit;
    const char* answer;  // UTF-8, turned into EUC-JP (but json)
  } kCases[] = {
      // clang-format off
      {"cha*", AnswerFormat::kPlain, 0, "cha\t/(n) tea/(P)/\nchaya\t/Chaya (surname)/\n\n"},
      {"cha*", AnswerFormat::kWord, 0,
       "<words>\ncha\t茶【ちゃ】\t/(n) tea/(P)/\n<names>\nchaya\t茶屋【ちゃや】\t/Chaya (surname)/\n\n"},
      {"chaya", AnswerFormat::kWord, 0, "<names>\nchaya\t茶屋【ちゃや】\t/Chaya (surname)/\n\n"},
      {"xyz", AnswerFormat::kWord, 0, "No match.\n\n"},
      {"cha*", AnswerFormat::kRich, 1,
       "<words>\n茶【ちゃ】 [cha] (common)\n  1. (n) tea\n\n… and 1 more\n\n"},
      {"azuma", AnswerFormat::kJson, 0,
       R"({"query":"azuma","dictionary":"names","key":"azuma","headword":"東","reading":"あずま",)"
       R"j("senses":[{"pos":[],"misc":[],"glosses":["Azuma (surname)"]}],"common":false,"line":2})j"
       "\n"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    std::string expected = c.format == AnswerFormat::kJson ? c.answer : test::euc(c.answer);
    EXPECT_EQ(answer(c.query, c.format, c.limit), expected) << c.query;
  }
}

// A hint names keys to try, each with the word it most likely means: the
// dictionary forms of a conjugated query, then the keys a loose lookup or
// a longer key finds. It stands right under "No match.", on its own
// stream, before the answer's closing empty line.
TEST(WordAnswererHints, FollowAQueryThatFindsNothing) {
  test::OpenDictionary words{test::wordListText()};
  const struct {
    const char* query;
    bool deinflect;
    const char* hint;  // UTF-8, turned into EUC-JP; "" for none
  } kCases[] = {
      {"tokyo", false, "did you mean: toukyou 東京\n"},
      {"tabemashita", false, "did you mean: taberu 食べる\n"},
      {"tabemashita", true, ""},  // found: no hint
      {"xyzzy", false, ""},
      {"cha", false, ""},
  };
  for (const auto& c : kCases) {
    AnswerWriter writer;
    std::ostringstream out;
    std::ostringstream hints;
    AnswerOptions options;
    options.deinflect = c.deinflect;
    WordAnswerer answerer({{words.get(), ""}}, writer, out, options);
    answerer.hintTo(hints, Charset::kEucJp);
    std::string answer = test::answered(answerer, out, c.query);
    EXPECT_EQ(hints.str(), test::euc(c.hint)) << c.query;
    EXPECT_EQ(answer.substr(answer.size() - 2), "\n\n") << c.query;
  }
}

// A text's word puts first the entries of its reading there, and within
// them those written as the text writes it.
TEST(WordAnswerer, PutsTheReadingAndTheWordAsWrittenFirst) {
  test::DictionaryFolder folder(
      test::euc("目盛 【めもり】 scale\nメモリ memory\n"
                "目盛り 【めもり】 scale too\n目守 【まもり】 guard\n"));
  std::unique_ptr<Dictionary> dictionary = folder.open();
  const struct {
    const char* key;
    const char* written;  // UTF-8
    const char* answer;
  } kCases[] = {
      {"memori", "", "memori\tscale\nmemori\tscale too\nmemori\tmemory\n\n"},
      {"memori", "メモリ", "memori\tmemory\nmemori\tscale\nmemori\tscale too\n\n"},
      {"", "目盛り", "memori\tscale too\nmemori\tscale\nmemori\tmemory\n\n"},
  };
  for (const auto& c : kCases) {
    AnswerWriter writer;
    std::ostringstream out;
    WordAnswerer answerer({{dictionary.get(), ""}}, writer, out);
    ASSERT_TRUE(answerer.find(test::euc("めもり"), {HitDetail::kWords}).ok());
    answerer.putFirst(c.key, test::euc(c.written));
    ASSERT_TRUE(answerer.writeAnswer("memori").ok());
    EXPECT_EQ(out.str(), test::euc(c.answer)) << c.key << " " << c.written;
  }
}

}  // namespace
}  // namespace yomidex
