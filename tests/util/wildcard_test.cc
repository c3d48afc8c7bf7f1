#include "util/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yomidex {
namespace {

TEST(MatchesWildcard, StarTakesAnyRunAndTheRestMatchesExactly) {
  // In abcabd the star first takes nothing, ab matches and c fails against d; the star then grows
  // to abc and the rest fits.
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } kCases[] = {
      // clang-format off
      {"", "", true},
      {"", "*", true},
      {"", "**", true},
      {"a", "", false},
      {"kan'ji", "kan*", true},
      {"kan'ji", "*kan'ji", true},
      {"kan'ji", "k*ji", true},
      {"kan'ji", "*", true},
      {"kan'ji", "kan", false},        // the whole text
      {"kan'ji", "*kan", false},
      {"kan'ji", "k*j", false},
      {"kanji", "k*n*j*i", true},
      {"kanji", "k*n*n*i", false},
      {"aaaab", "*a*a*b", true},       // the last star takes what earlier ones would
      {"aaaaa", "*a*a*b", false},
      {"abcabd", "*abd", true},        // a false start is taken back
      {"mississippi", "m*iss*ppi", true},
      {"Kyou", "kyou*", false},        // bytes compared as they are
      {"\xA4\xAB\xA4\xF3", "\xA4\xAB*", true},
      // clang-format on
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(matchesWildcard(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
  }
}

TEST(MatchesWildcard, LongTextsAgainstManyStarsEndQuickly) {
  std::string text(20000, 'a');
  std::string pattern;
  for (int i = 0; i < 100; ++i) pattern += "*a";
  EXPECT_TRUE(matchesWildcard(text, pattern));
  // The text has no b, so a matcher that retried every star would try a huge number of splits
  // before failing.
  EXPECT_FALSE(matchesWildcard(text, pattern + "b"));
}

// A run of stars matches what one does: a query of a million stars costs
// what one costs.
TEST(WithSingleWildcards, MakesEachRunOfStarsOne) {
  const struct {
    const char* pattern;
    const char* single;
  } kCases[] = {{"", ""}, {"kan", "kan"}, {"**", "*"}, {"*a**b***", "*a*b*"}};
  for (const auto& c : kCases) EXPECT_EQ(withSingleWildcards(c.pattern), c.single) << c.pattern;
  EXPECT_EQ(withSingleWildcards(std::string(1 << 20, '*')), "*");
}

TEST(LiteralParts, SplitAtEveryStarAndJoinBack) {
  using Parts = std::vector<std::string_view>;
  const struct {
    const char* pattern;
    Parts parts;
  } kCases[] = {
      // clang-format off
      {"", {""}},
      {"kan", {"kan"}},
      {"kan*", {"kan", ""}},
      {"*a**b", {"", "a", "", "b"}},
      // clang-format on
  };
  for (const auto& c : kCases) {
    // A pattern with n stars has n + 1 pieces, empty ones kept: three stars in *a**b give four.
    // Dropping the empty ones would make the join below lose stars.
    EXPECT_EQ(literalRuns(c.pattern), c.parts) << c.pattern;
    EXPECT_EQ(literalBeginning(c.pattern), c.parts.front()) << c.pattern;
    std::vector<std::string> parts(c.parts.begin(), c.parts.end());
    EXPECT_EQ(joinWithWildcards(parts), c.pattern);
  }
}

}  // namespace
}  // namespace yomidex
