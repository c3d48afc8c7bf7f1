/*
 * Checks the table of dictionary text formats by going from an option's name to its format, from a
 * format to its row, and from a text's first bytes to the format they announce. A name or
 * beginning that matches nothing gives nullopt rather than a default.
 */
#include "dictionary/line_format.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

TEST(DictionaryFormatNamed, NamesTheFormatsOptionsName) {
  EXPECT_EQ(dictionaryFormatNamed("edict"), DictionaryFormat::kEdict);
  EXPECT_EQ(dictionaryFormatNamed("wordlist"), DictionaryFormat::kWordList);
  EXPECT_EQ(dictionaryFormatNamed("edict2"), std::nullopt);
  EXPECT_EQ(dictionaryFormatNamed(""), std::nullopt);  // the character dictionary's
}

// The usage error lists every name an option takes, in the rows' order.
TEST(LineFormats, TheNamesListedAreTheRows) {
  std::string listed = "one of ";
  for (DictionaryFormat format :
       {DictionaryFormat::kWordList, DictionaryFormat::kEdict, DictionaryFormat::kKanjidic}) {
    std::string_view name = lineFormatOf(format).name;
    if (name.empty()) continue;
    // The opening "one of " is 7 bytes long, so a comma goes in only once a name has been added
    // after it.
    if (listed.size() > 7) listed += ", ";
    listed += name;
  }
  EXPECT_EQ(listed, kDictionaryFormatNames);
}

TEST(LineFormats, OnlyConvertedTextsGrow) {
  EXPECT_EQ(mostWordListBytesOf(DictionaryFormat::kWordList, 100), 100u);
  EXPECT_EQ(mostWordListBytesOf(DictionaryFormat::kEdict, 100),
            kMostWordListBytesPerByte * 100 + kWordListBytesOfAnyText);
  // With 0 bytes of input the per-byte part vanishes and only the fixed allowance is left.
  EXPECT_EQ(mostWordListBytesOf(DictionaryFormat::kKanjidic, 0), kWordListBytesOfAnyText);
}

TEST(NamedFormatBeginning, FindsEdictsHeader) {
  EXPECT_EQ(namedFormatBeginning("\xA1\xA1\xA1\xA9\xA1\xA9\xA1\xA9 /EDICT, EDRDG/"),
            DictionaryFormat::kEdict);
  EXPECT_EQ(namedFormatBeginning("kitte /stamp/"), std::nullopt);
}

}  // namespace
}  // namespace yomidex
