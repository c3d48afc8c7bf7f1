#include "dictionary/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/answer.h"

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
  putBestFirst(answer);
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
