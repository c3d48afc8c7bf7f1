#include "dictionary/word_order.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

// A conversion dictionary in small: okuri-ari and okuri-nasi entries, notes,
// blocks, comments, and lines that are no entry.
const char kFixture[] =
    ";; -*- mode: fundamental; coding: euc-jp -*-\n"
    ";; okuri-ari entries.\n"
    "かu /買/飼/[う/買/飼/]/\n"
    "たb /食/喰/\n"
    "たかi /高/\n"
    "いt /行/言/\n"
    "よr /寄/因/\n"
    ";; okuri-nasi entries.\n"
    "きょう /今日/京/強;strong/経/\n"
    "よる /夜/\n"
    "にほん /日本/二本/\n"
    "とりあつかい /取り扱い/取扱い/\n"
    "こーひー /珈琲/コーヒー/\n"
    "かんじ /(concat \"x\")/漢字/感じ/\n"
    "malformed line without words\n"
    "きょう/今日/\n"
    "まちがい /間違い\n"
    "\n";

TEST(WordOrder, PlacesWordsAsTheDictionaryOrdersThem) {
  WordOrder order(TextBuffer::copyOf(euc(kFixture)));
  struct Case {
    const char* headword;
    const char* reading;
    std::uint32_t place;
  } kCases[] = {
      {"今日", "きょう", 0},
      {"京", "きょう", 1},
      {"強", "きょう", 2},  // its note aside
      {"経", "きょう", 3},
      {"卿", "きょう", WordOrder::kNotListed},
      {"今日", "キョウ", 0},  // a reading in katakana
      {"夜", "よる", 0},
      {"日本", "にほん", 0},
      {"取り扱い", "とりあつかい", 0},  // ends in kana, listed as it is
      {"コーヒー", "こーひー", 1},
      {"漢字", "かんじ", 0},  // a program is no word
      // Okuri-ari: the stem under the stem's kana and the okurigana's letter.
      {"買う", "かう", 0},
      {"飼う", "かう", 1},
      {"食べる", "たべる", 0},
      {"喰べる", "たべる", 1},
      {"高い", "たかい", 0},
      {"行く", "いく", WordOrder::kNotListed},  // いk is not listed
      {"行った", "いった", 0},                  // っ is t
      {"寄る", "よる", 0},
      {"買う", "かわ", WordOrder::kNotListed},        // the reading does not end as it does
      {"かう", "かう", WordOrder::kNotListed},        // all kana: no stem
      {"間違い", "まちがい", WordOrder::kNotListed},  // a line with no closing slash
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(order.placeOf(euc(c.headword), euc(c.reading)), c.place)
        << c.headword << " " << c.reading;
  }
  EXPECT_EQ(order.readingCount(), 11u);
}

TEST(WordOrder, ReadsTheFormatsOwnOrderOfReadings) {
  // Okuri-ari readings descending, then the others ascending, as the
  // format's own files list them; read from a file's buffer as it is.
  WordOrder order(
      TextBuffer::copyOf(euc(";; okuri-ari entries.\n"
                             "よr /寄/\nたかi /高/\nたb /食/\nかu /買/\nいt /言/行/\n"
                             ";; okuri-nasi entries.\n"
                             "かんじ /漢字/\nきょう /今日/\nよる /夜/\n")));
  const char* kWords[][2] = {{"寄る", "よる"},   {"高い", "たかい"},   {"食べる", "たべる"},
                             {"買う", "かう"},   {"言った", "いった"}, {"漢字", "かんじ"},
                             {"今日", "きょう"}, {"夜", "よる"}};
  for (const auto& word : kWords) {
    EXPECT_EQ(order.placeOf(euc(word[0]), euc(word[1])), 0u) << word[0];
  }
}

TEST(WordOrder, ReadsUtf8WhereTheFirstLineSaysSo) {
  WordOrder order(TextBuffer::copyOf(";; -*- coding: utf-8 -*-\nきょう /今日/京/\n"));
  EXPECT_EQ(order.placeOf(euc("京"), euc("きょう")), 1u);
}

TEST(WordOrder, AnyTextIsReadAndBounded) {
  // Binary, empty, and a line of more words than are read.
  std::string many = euc("あ /");
  for (int i = 0; i < 100000; ++i) many += "x/";
  many += euc("亜/\n");
  const std::string kTexts[] = {"", std::string("\0\xFF\x8F/ /\n\n", 9), many, "/ /\n", " /a/\n"};
  for (const std::string& text : kTexts) {
    WordOrder order(TextBuffer::copyOf(text));
    EXPECT_EQ(order.placeOf(euc("亜"), euc("あ")), WordOrder::kNotListed);
    EXPECT_EQ(order.placeOf("", ""), WordOrder::kNotListed);
  }
  EXPECT_EQ(WordOrder().placeOf(euc("今日"), euc("きょう")), WordOrder::kNotListed);
}

// Every field read counts toward the cap, whatever it holds, and only a
// line's first bytes are read: a word behind more is unlisted, however the
// line walks around the count of words.
TEST(WordOrder, NoShapeOfLineIsReadPastTheCap) {
  auto behind = [](const std::string& filler, std::size_t times) {
    std::string line = euc("こう /");
    for (std::size_t i = 0; i < times; ++i) line += filler;
    return line + euc("考/\n");
  };
  const struct {
    const char* what;
    std::string text;
    std::uint32_t place;
  } kCases[] = {
      {"the word first", behind("", 0), 0},
      {"behind empty fields", behind("/", WordOrder::kMostWordsRead), WordOrder::kNotListed},
      {"behind programs", behind("(concat)/", WordOrder::kMostWordsRead), WordOrder::kNotListed},
      {"in an unclosed block", behind("[u/", 1), WordOrder::kNotListed},
      {"behind a few empty fields", behind("/", 10), 0},
      {"behind a long field", behind(std::string(WordOrder::kMostBytesRead, 'x') + "/", 1),
       WordOrder::kNotListed},
  };
  for (const auto& c : kCases) {
    WordOrder order(TextBuffer::copyOf(c.text));
    EXPECT_EQ(order.placeOf(euc("考"), euc("こう"), false), c.place) << c.what;
  }
}

}  // namespace
}  // namespace yomidex
