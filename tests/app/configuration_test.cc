#include "app/configuration.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

TEST(FirstWord, SkipsWhitespaceAndIgnoresTheRest) {
  const struct {
    std::string text;
    std::string word;
  } kCases[] = {
      {"dict.txt\n", "dict.txt"},
      {"  dict.txt other words\n", "dict.txt"},
      {"\n\n\t\v\f\r dict.txt", "dict.txt"},
      {"my dict.txt\n", "my"},                             // a name cannot hold a blank
      {"\xBC\xAD\xBD\xF1.txt\n", "\xBC\xAD\xBD\xF1.txt"},  // EUC-JP bytes are word bytes
      {"../data/dict\r\n", "../data/dict"},
      {"", ""},
      {" \t\r\n \n", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(firstWord(c.text), c.word) << c.text;
}

}  // namespace
}  // namespace yomidex
