#include "dictionary/query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kana/reading_key.h"
#include "testing/describe.h"
#include "testing/euc_jp.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

TEST(ClassifyQuery, KindAndNormalisedText) {
  const struct {
    const char* typed;  // UTF-8, turned into EUC-JP
    bool loose;
    QueryKind kind;
    const char* text;
    const char* romaji;
  } kCases[] = {
      // clang-format off
      {"kyou", false, QueryKind::kExact, "kyou", ""},
      {"", false, QueryKind::kExact, "", ""},
      {"a/b", false, QueryKind::kExact, "a/b", ""},
      {" kyou ", false, QueryKind::kExact, " kyou ", ""},   // exactly: blanks are bytes
      {" kyou\t", true, QueryKind::kExact, "kyou", ""},     // loosely: ignored
      {"　kyou　", true, QueryKind::kExact, "kyou", ""},     // the full-width space too
      {"ｋｙｏｕ", true, QueryKind::kExact, "kyou", ""},      // full-width letters are romaji
      {"ｋｙｏｕ", false, QueryKind::kJapanese, "ｋｙｏｕ", "[X][X][X][X]"},
      {"kan*", false, QueryKind::kPattern, "kan*", ""},
      {"*", false, QueryKind::kPattern, "*", ""},
      {"か*", false, QueryKind::kPattern, "ka*", ""},       // kana parts as romaji
      {"*きょう*ji", false, QueryKind::kPattern, "*kyou*ji", ""},
      {"ー*・*", false, QueryKind::kPattern, "-*|*", ""},    // kana marks too
      // A character the converter cannot read: a pattern over words as written.
      {"茶*", false, QueryKind::kWordPattern, "茶*", ""},
      {"*茶", false, QueryKind::kWordPattern, "*茶", ""},
      {"*々*", false, QueryKind::kWordPattern, "*々*", ""},
      {"ゝ*", false, QueryKind::kWordPattern, "ゝ*", ""},
      {"きょう*茶", false, QueryKind::kWordPattern, "きょう*茶", ""},  // mixed: as typed
      {"ka*茶", false, QueryKind::kWordPattern, "ka*茶", ""},
      {"/tea", false, QueryKind::kEnglish, "tea", ""},
      {"/", false, QueryKind::kEnglish, "", ""},
      {"/te*", false, QueryKind::kEnglish, "te*", ""},     // a slash decides, even with a star
      {" /tea", true, QueryKind::kEnglish, "tea", ""},
      {"きょう", false, QueryKind::kJapanese, "きょう", "kyou"},
      {"キョウ", false, QueryKind::kJapanese, "キョウ", "kyou"},
      {"きって", false, QueryKind::kJapanese, "きって", "kitte"},
      {"今日", false, QueryKind::kJapanese, "今日", "[X][X]"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    Query query = classifyQuery(test::euc(c.typed), c.loose);
    EXPECT_EQ(query.kind, c.kind) << c.typed;
    EXPECT_EQ(query.text, test::euc(c.text)) << c.typed;
    EXPECT_EQ(query.romaji, c.romaji) << c.typed;
  }
}

// A query that no key of any dictionary can equal (a `*`, a leading `/`, a
// first byte of 0x80 or above) is never of the exact kind, so the kinds
// beyond it change no answer to a key; and a key, typed, is always exact.
TEST(ClassifyQuery, OnlyQueriesThatNoKeyEqualsLeaveTheExactKind) {
  for (int first = 0; first < 256; ++first) {
    for (const char* rest : {"", "a", "*", "/", "ka"}) {
      std::string typed = std::string(1, static_cast<char>(first)) + rest;
      bool keyCannotEqual =
          first == '*' || first == '/' || first >= 0x80 || typed.find('*') != std::string::npos;
      EXPECT_EQ(classifyQuery(typed, false).kind != QueryKind::kExact, keyCannotEqual) << typed;
    }
  }
}

// The same property from the keys' side: the key of any reading (kana,
// other characters, stray bytes, odd lengths), typed, is the exact query of
// itself, so no other kind can take a query that a key equals.
TEST(ClassifyQuery, EveryKeyTypedIsAnExactQueryOfItself) {
  const std::vector<std::string> kPieces = {
      test::euc("き"),
      test::euc("ょ"),
      test::euc("う"),
      test::euc("ッ"),
      test::euc("ん"),
      test::euc("ー"),
      test::euc("・"),
      test::euc("ヴ"),
      test::euc("漢"),
      test::euc("々"),
      test::euc("＊"),
      test::euc("／"),
      "*",
      "/",
      "a",
      " ",
      "\xA4",
      "\x8E",
      "\xFF",
      std::string(1, '\0'),
  };
  std::string failure = test::firstFailure(7, 20000, kPieces, 8, [](const std::string& reading) {
    std::string key = readingKeyOf(reading);
    Query query = classifyQuery(key, false);
    if (query.kind != QueryKind::kExact || query.text != key) {
      return test::describe("a key is not its own exact query, of the reading", reading);
    }
    return std::string();
  });
  EXPECT_EQ(failure, "");
}

// The kinds are told apart here alone: the rest of the program reads a
// query's fields, so that a new kind is a new row of one table.
TEST(QueryKinds, AreNamedOnlyByTheQuery) {
  const std::filesystem::path sources = YOMIDEX_SOURCES;
  ASSERT_TRUE(std::filesystem::is_directory(sources / "dictionary"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "query.h" || name == "query.cc") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("QueryKind::"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace yomidex
