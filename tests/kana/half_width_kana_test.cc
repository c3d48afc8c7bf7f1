#include "kana/half_width_kana.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

TEST(HalfWidthKanaAsFullWidth, EachCharacterAndTheMarksJoined) {
  const struct {
    const char* half;
    const char* full;
  } kCases[] = {
      {"ｺｰﾋｰ", "コーヒー"},
      {"ｶﾞｷﾞﾊﾟﾎﾟｳﾞ", "ガギパポヴ"},         // voiced and semi-voiced marks joined
      {"ｱﾞﾏﾟ", "ア゛マ゜"},                 // a mark no kana takes stands alone
      {"｡｢ｦｧｯ｣､･", "。「ヲァッ」、・"},     // signs and small kana
      {"茶とｺｰﾗ, tea", "茶とコーラ, tea"},  // every other character as it is
      {"", ""},
  };
  for (const auto& c : kCases) {
    std::vector<std::size_t> from;
    EXPECT_EQ(halfWidthKanaAsFullWidth(euc(c.half), from), euc(c.full)) << c.half;
  }
}

TEST(HalfWidthKanaAsFullWidth, EachByteSaysWhereItsCharacterBegan) {
  std::vector<std::size_t> from;
  std::string full = halfWidthKanaAsFullWidth(euc("aｶﾞb"), from);  // a, 8E B6 8E DE, b
  ASSERT_EQ(full, euc("aガb"));
  EXPECT_EQ(from, (std::vector<std::size_t>{0, 1, 1, 5, 6}));
}

}  // namespace
}  // namespace yomidex
