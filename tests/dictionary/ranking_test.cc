#include "dictionary/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/word_order.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

// The glosses of `hits` after they are put best first for `query`.
std::vector<std::string> bestFirst(std::string_view typed,
                                   const std::vector<std::string>& glosses) {
  Answer answer;
  answer.query = classifyQuery(typed, false);
  for (std::size_t i = 0; i < glosses.size(); ++i) {
    answer.hits.push_back(Hit{static_cast<std::uint32_t>(i), 0, "key", glosses[i], {}});
  }
  putBestFirst(answer, WordOrder());
  std::vector<std::string> order;
  for (const Hit& hit : answer.hits) order.emplace_back(hit.gloss);
  return order;
}

// In index order, each group's entries stand after those of the groups
// below it, and the common ones after the others: best first turns them
// round, and keeps the index's order within each.
TEST(PutBestFirst, EnglishGroupsThenCommonThenIndexOrder) {
  std::string_view water = "/Water";
  std::vector<std::string> glosses = {
      "/(n) hot water/",                                    // elsewhere
      "/(n) water supply/(P)/",                             // at a gloss's start, common
      "/(n) water level/",                                  // at a gloss's start
      "/(n) sea/salt water/(P)/",                           // elsewhere, common
      "/(n) (1) cold/(2) water (esp. cool, fresh water)/",  // exactly, once its remark is aside
      "/(v5r) to water/(P)/",                               // exactly, a leading "to" aside; common
  };
  EXPECT_EQ(bestFirst(water, glosses),
            (std::vector<std::string>{glosses[5], glosses[4], glosses[1], glosses[2], glosses[3],
                                      glosses[0]}));
  std::string_view phrase = "/tea ceremony";
  EXPECT_EQ(bestFirst(phrase, {"/(n) tea party/tea ceremony/", "/(n) tea ceremony/"}),
            (std::vector<std::string>{"/(n) tea party/tea ceremony/", "/(n) tea ceremony/"}));
}

TEST(PutBestFirst, OtherQueriesCommonFirst) {
  std::string_view exact = "kyou";
  std::vector<std::string> glosses = {"/(n) capital/", "/(n) today/(P)/", "/(n) evil/",
                                      "/(n) bridge/(P)/"};
  EXPECT_EQ(bestFirst(exact, glosses),
            (std::vector<std::string>{glosses[1], glosses[3], glosses[0], glosses[2]}));
}

// The headwords of entries (dictionary lines, EUC-JP) put best first for
// the query `typed` by `order`; entries with forms are found as a
// conjugation through them, those with the same forms as one dictionary
// form.
struct Entry {
  std::string line;
  const std::vector<std::string_view>* forms;
};
std::vector<std::string> headwordsBestFirst(std::string_view typed,
                                            const std::vector<Entry>& entries,
                                            const WordOrder& order) {
  Answer answer;
  answer.query = classifyQuery(typed, false);
  std::vector<std::string> lines;
  for (const Entry& entry : entries) lines.push_back(test::euc(entry.line));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string_view line = lines[i];
    Hit hit{static_cast<std::uint32_t>(i), 0, "key", line.substr(line.find('/')), line};
    hit.deinflectedForms = entries[i].forms;
    answer.hits.push_back(hit);
  }
  putBestFirst(answer, order);
  std::vector<std::string> headwords;
  for (const Hit& hit : answer.hits)
    headwords.push_back(entries[hit.position].line.substr(0, entries[hit.position].line.find(' ')));
  return headwords;
}

TEST(PutBestFirst, OwnEntriesThenFormsThenSpellingThenWordOrderThenCommon) {
  WordOrder order(test::euc("きょう /今日/京/経/\nかu /買/飼/\n"));
  const std::vector<std::string_view> past = {"past"};
  const std::vector<std::string_view> pastToo = {"past"};
  const std::vector<std::string_view> twoForms = {"negative", "past"};
  EXPECT_EQ(headwordsBestFirst("kyou",
                               {{"卿 【きょう】 /(n) lord/(P)/", nullptr},
                                {"経 【きょう】 /(n) sutra/", nullptr},
                                {"京 【きょう】 /(n) capital/(P)/", nullptr},
                                {"今日 【きょう】 /(oK) (n) today/(P)/", nullptr},
                                {"今日 【きょう】 /(n) today/(P)/", nullptr}},
                               order),
            (std::vector<std::string>{"今日", "京", "経", "卿", "今日"}));
  // Fewer forms first; one dictionary form's entries together, as its best.
  EXPECT_EQ(headwordsBestFirst("katta",
                               {{"飼う 【かう】 /(v5u) to keep/", &twoForms},
                                {"交う 【かう】 /(v5u) to mingle/", &past},
                                {"勝つ 【かつ】 /(v5t) to win/(P)/", &pastToo},
                                {"買う 【かう】 /(v5u) to buy/(P)/", &past},
                                {"河童 【かっぱ】 /(n) kappa/", nullptr}},
                               order),
            (std::vector<std::string>{"河童", "買う", "交う", "勝つ", "飼う"}));
}

TEST(AnswerOrderNamed, IndexAndBest) {
  AnswerOrder order;
  EXPECT_TRUE(answerOrderNamed("best", order));
  EXPECT_EQ(order, AnswerOrder::kBest);
  EXPECT_TRUE(answerOrderNamed("index", order));
  EXPECT_EQ(order, AnswerOrder::kIndex);
  EXPECT_FALSE(answerOrderNamed("Best", order));
}

}  // namespace
}  // namespace yomidex
