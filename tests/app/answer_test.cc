/*
 * Checks how the bytes of a query decide its kind, and what answer each kind gets with and without
 * loose matching. The fixture builds one small index of readings with English glosses, derives the
 * loose index from it, and makes a new Answerer and output stream for each query.
 */
#include "app/answer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/reference_model.h"

namespace yomidex {
namespace {

TEST(KindOf, SlashFirstThenStarThenExact) {
  const struct {
    const char* query;
    QueryKind kind;
  } kCases[] = {
      // clang-format off
      {"kyou", QueryKind::kExact},
      {"", QueryKind::kExact},
      {"kan*", QueryKind::kPattern},
      {"*", QueryKind::kPattern},
      {"\xA4\xAB*", QueryKind::kPattern},
      {"/tea", QueryKind::kEnglish},
      {"/", QueryKind::kEnglish},
      {"/te*", QueryKind::kEnglish},  // a slash decides, even with a star
      {"a/b", QueryKind::kExact},
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(kindOf(c.query), c.kind) << c.query;
}

class AnswererTest : public ::testing::Test {
 protected:
  // The entry with an empty reading gives the empty query something to find, so its answer is a
  // line holding a lone tab and not `No match.`
  AnswererTest()
      : index_(test::readingIndexOf({{"", ""},
                                     {"cha", "tea"},
                                     {"ko-hi-", "coffee"},
                                     {"kohi", "arc"},
                                     {"maccha", "green tea"},
                                     {"toukyou", "Tokyo"}})),
        loose_(index_) {}

  // Loose matching is switched on by passing the second index and off by passing null. The check
  // covers `No match.` too: a query that finds nothing still returns true.
  std::string answer(const std::string& query, bool loose) {
    Answerer answerer(index_, loose ? &loose_ : nullptr);
    std::ostringstream out;
    EXPECT_TRUE(answerer.answer(query, out));
    return out.str();
  }

  // Must stay above loose_: members are initialised in the order they are declared, and loose_ is
  // built from this index.
  ReadingIndex index_;
  LooseIndex loose_;
};

TEST_F(AnswererTest, EachKindExactlyAndLoosely) {
  const struct {
    const char* query;
    bool loose;
    const char* answer;
  } kCases[] = {
      // clang-format off
      {"cha", false, "cha\ttea\n\n"},
      {"matcha", false, "No match.\n\n"},
      {"matcha", true, "maccha\tgreen tea\n\n"},
      {"*cha", false, "cha\ttea\nmaccha\tgreen tea\n\n"},
      {"ko*", false, "ko-hi-\tcoffee\nkohi\tarc\n\n"},
      {"koh*", false, "kohi\tarc\n\n"},
      {"koh*", true, "ko-hi-\tcoffee\nkohi\tarc\n\n"},
      {"TOKYO*", true, "toukyou\tTokyo\n\n"},
      {"x*", false, "No match.\n\n"},
      {"/TEA", false, "cha\ttea\nmaccha\tgreen tea\n\n"},
      {"/green, tea!", true, "maccha\tgreen tea\n\n"},
      {"/", false, "No match.\n\n"},
      {"/ ;", false, "No match.\n\n"},
      {"/te*", false, "No match.\n\n"},  // an English query, whose word is te
      {"", false, "\t\n\n"},
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(answer(c.query, c.loose), c.answer) << c.query;
}

}  // namespace
}  // namespace yomidex
