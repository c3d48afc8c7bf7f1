#include "dictionary/gloss_senses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yomidex {
namespace {

// The senses of a gloss parsed into `store`, written out: each sense as
// "pos|misc|gloss; gloss", senses split by " / ", and " (P)" at the end of a
// common entry.
std::string described(std::string_view gloss, GlossSenses& store) {
  auto joined = [](Views parts, const char* between) {
    std::string text;
    for (std::string_view part : parts) text.append(text.empty() ? "" : between).append(part);
    return text;
  };
  GlossSenses::Range range = store.add(gloss);
  std::string text;
  for (std::size_t s = range.first; s < range.last; ++s) {
    Sense sense = store.sense(s);
    if (!text.empty()) text += " / ";
    text +=
        joined(sense.pos, ",") + "|" + joined(sense.misc, ",") + "|" + joined(sense.glosses, "; ");
  }
  return range.common ? text + " (P)" : text;
}

TEST(GlossSenses, ParsesEdictsConventions) {
  const struct {
    const char* gloss;
    const char* senses;
  } kCases[] = {
      // clang-format off
      {"/(n-adv,n-t) today/this day/(P)/", "n-adv,n-t||today; this day (P)"},
      {"/(v1,vt) (1) to eat/(2) to live on (e.g. a salary)/to live off/(P)/",
       "v1,vt||to eat / v1,vt||to live on (e.g. a salary); to live off (P)"},
      // A sense with tags of its own keeps them; the next one without takes them.
      {"/(n) (1) north/(2) (adj-no) northern/(3) northward/",
       "n||north / adj-no||northern / adj-no||northward"},
      // Other tags, and a field of use in braces.
      {"/(n) (uk) {comp} cursor/", "n|uk,comp|cursor"},
      // A group that is not tags is gloss text, and so is all after it.
      {"/(n) water (esp. cool, fresh water)/", "n||water (esp. cool, fresh water)"},
      {"/(esp. cool) water/", "||(esp. cool) water"},
      {"/(n) (See 茶道) tea ceremony/", "n||(See 茶道) tea ceremony"},
      // edict2's entry number is dropped; empty fields say nothing.
      {"/(n) cat//EntL1467640X/", "n||cat"},
      // Not edict's conventions: one sense, all of it.
      {"a gloss without slashes", "||a gloss without slashes"},
      {"/", ""},
      {"", ""},
      {"/(P)/", " (P)"},
      {"/(unknowntag) x/", "||(unknowntag) x"},
      {"/(v5k-s,vi) to go/", "v5k-s,vi||to go"},
      {"/(n/", "||(n"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    GlossSenses alone;
    EXPECT_EQ(described(c.gloss, alone), c.senses) << c.gloss;
  }
  // One store for all of them, as an answer keeps its entries' senses: each
  // gloss's senses are its own, whatever came before.
  GlossSenses shared;
  for (const auto& c : kCases) EXPECT_EQ(described(c.gloss, shared), c.senses) << c.gloss;
  // Cleared, the store parses as a new one.
  shared.clear();
  EXPECT_EQ(described(kCases[1].gloss, shared), kCases[1].senses);
}

TEST(GlossSenses, TellsPartsOfSpeech) {
  for (const char* tag : {"n", "v1", "v5k-s", "v5aru", "adj-i", "adj-na", "vs", "vs-i", "exp"}) {
    EXPECT_TRUE(isPartOfSpeech(tag)) << tag;
  }
  for (const char* tag : {"uk", "P", "v", "vx", "abbr", "", "comp"}) {
    EXPECT_FALSE(isPartOfSpeech(tag)) << tag;
  }
}

}  // namespace
}  // namespace yomidex
