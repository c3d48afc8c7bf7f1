#include "dictionary/mecab_splitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::euc;

// MeCab's reading of texts over a small word list: where MeCab or its
// IPADIC dictionary is not installed, there is nothing to test.
class MeCabSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!MeCab::open(why)) GTEST_SKIP() << why;
  }

  // The pieces of `text` (UTF-8), each as "[bytes]" for a word (with
  // "=lookup" where it is looked up otherwise) or "bytes" for what is none.
  std::string piecesOf(const std::string& text) {
    std::string euc = test::euc(text);
    std::vector<TextPiece> pieces;
    std::vector<std::string> said;
    MeCabSplitter splitter(*dictionary_, true,
                           [&](const std::string& line) { said.push_back(line); });
    EXPECT_TRUE(splitter.split(euc, pieces).ok());
    std::string shown;
    for (const TextPiece& piece : pieces) {
      std::string bytes = euc.substr(piece.start, piece.size);
      if (!piece.word) {
        shown += bytes;
        continue;
      }
      shown += "[" + bytes + (piece.lookup.empty() ? "" : "=" + piece.lookup) + "]";
    }
    EXPECT_EQ(said.size(), 1u);
    return shown;
  }

  test::DictionaryFolder folder_{
      euc("今日 【きょう】 /(n-t) today/(P)/\n寿司 【すし】 /(n) sushi/(P)/\n"
          "食べる 【たべる】 /(v1,vt) to eat/(P)/\n勉強 【べんきょう】 /(n,vs) study/(P)/\n"
          "学生 【がくせい】 /(n) student/(P)/\n一覧 【いちらん】 /(n) list/(P)/\n"
          "表示 【ひょうじ】 /(n,vs) display/(P)/\nお茶 【おちゃ】 /(n) tea/(P)/\n"
          "茶 【ちゃ】 /(n) tea/(P)/\n東京 【とうきょう】 /(n) Tokyo/(P)/\n"
          "都 【と】 /(n) metropolis/\n東京都 【とうきょうと】 /(n) Tokyo Metropolis/\n"
          "一人 【ひとり】 /(n) one person/(P)/\n何時 【なんじ】 /(n) what time/(P)/\n"
          "一日中 【いちにちじゅう】 /(n) all day/(P)/\n家 【いえ】 /(n) house/(P)/\n")};
  std::unique_ptr<Dictionary> dictionary_ = folder_.open();
};

TEST_F(MeCabSplitterTest, GroupsMorphemesIntoTheWordsALearnerLooksUp) {
  const struct {
    const char* text;
    const char* pieces;  // UTF-8
  } kCases[] = {
      // A verb with everything that conjugates it, by its dictionary form.
      {"今日は寿司を食べさせられなかった。", "[今日]は[寿司]を[食べさせられなかった=食べる]。"},
      {"食べている", "[食べている=食べる]"},
      // A list of actions: -たり, -だり end the form as its past does.
      {"食べたり勉強したり", "[食べたり=食べる][勉強したり=勉強]"},
      // A noun with する or です.
      {"勉強します", "[勉強します=勉強]"},
      {"学生です。", "[学生です=学生]。"},
      // Nouns joined as far as the joined form is a word; a prefix with
      // its noun.
      {"一覧表示", "[一覧][表示]"},
      {"東京都", "[東京都]"},
      {"お茶を", "[お茶]を"},
      // What holds no Japanese, and words the dictionary lacks, are none.
      {"file を表示", "file を[表示]"},
      {"猫", "猫"},
  };
  for (const auto& c : kCases) EXPECT_EQ(piecesOf(c.text), euc(c.pieces)) << c.text;
}

// A word that does not conjugate carries the key of its reading in this
// sentence, which its answer puts first.
TEST_F(MeCabSplitterTest, AWordCarriesTheKeyOfItsReadingHere) {
  const struct {
    const char* text;
    std::size_t piece;
    const char* key;
  } kCases[] = {
      {"今日は", 0, "kyou"},
      {"東京都", 0, "toukyouto"},
      {"勉強します", 0, "ben'kyou"},
      {"食べた", 0, ""},  // conjugated: its dictionary form's reading is not MeCab's
      // MeCab reads a numeral and its counter each alone (イチ, ニン), but
      // a number that asks as the word reads; a suffix standing alone as
      // a suffix (家 カ).
      {"一人で", 0, ""},
      {"何時ですか", 0, "nan'ji"},
      {"一日中家に", 1, ""},
  };
  for (const auto& c : kCases) {
    std::vector<TextPiece> pieces;
    MeCabSplitter splitter(*dictionary_, true);
    ASSERT_TRUE(splitter.split(euc(c.text), pieces).ok());
    ASSERT_GT(pieces.size(), c.piece);
    EXPECT_TRUE(pieces[c.piece].word) << c.text;
    EXPECT_EQ(pieces[c.piece].key, c.key) << c.text;
  }
}

// What is no word says what it is, where MeCab tells.
TEST_F(MeCabSplitterTest, WhatIsNoWordHasItsRole) {
  std::vector<TextPiece> pieces;
  MeCabSplitter splitter(*dictionary_, true);
  std::string text = euc("今日は、file を猫");
  ASSERT_TRUE(splitter.split(text, pieces).ok());
  std::vector<std::string> roles;
  for (const TextPiece& piece : pieces) {
    roles.push_back(text.substr(piece.start, piece.size) + ":" + std::string(piece.role));
  }
  EXPECT_EQ(roles,
            (std::vector<std::string>{euc("今日:"), euc("は:particle"), euc("、:symbol"),
                                      "file:ascii", " :", euc("を:particle"), euc("猫:unknown")}));
}

// Bytes no charset holds, control characters, half-width katakana: every
// byte is in a piece, in order, whichever reader reads.
TEST_F(MeCabSplitterTest, EveryByteIsInAPieceInOrder) {
  for (std::string text : {std::string("\xFF\xFE") + euc("寿司"), euc("寿司\x01食べた"),
                           std::string("\x8E\xB6\x8E\xDE") + euc("寿司"), euc("　寿司　")}) {
    std::vector<TextPiece> pieces;
    MeCabSplitter splitter(*dictionary_, true);
    ASSERT_TRUE(splitter.split(text, pieces).ok());
    std::size_t at = 0;
    for (const TextPiece& piece : pieces) {
      EXPECT_EQ(piece.start, at);
      at += piece.size;
    }
    EXPECT_EQ(at, text.size());
  }
}

// A MeCab dictionary that is missing, damaged (cut short, or not the size
// it records) or in a charset yomidex does not read is not used: one line
// says why, and the dictionary's words read the text, as without MeCab.
TEST_F(MeCabSplitterTest, AMeCabDictionaryThatCannotBeUsedLeavesTheTextToTheDictionarysWords) {
  namespace fs = std::filesystem;
  fs::path installed = "/var/lib/mecab/dic/ipadic";
  if (!fs::exists(installed / "sys.dic")) GTEST_SKIP() << "no EUC-JP IPADIC";
  // In the fixture's folder, removed with it.
  fs::path folders = fs::path(folder_.path()).parent_path();
  auto copyOf = [&](const std::string& name) {
    fs::path folder = folders / name;
    fs::create_directory(folder);
    for (const char* file : {"char.bin", "matrix.bin", "unk.dic", "dicrc"}) {
      fs::copy_file(fs::canonical(installed / file), folder / file);
    }
    return folder;
  };
  std::ifstream installedLexicon(installed / "sys.dic", std::ios::binary);
  std::string lexicon((std::istreambuf_iterator<char>(installedLexicon)),
                      std::istreambuf_iterator<char>());
  const struct {
    const char* name;
    std::string sysDic;  // "" for none
    const char* why;
  } kCases[] = {
      {"missing", "", "no IPADIC dictionary for MeCab"},
      {"cut", lexicon.substr(0, lexicon.size() / 2), "is damaged"},
      {"grown", lexicon + "x", "is damaged"},
      {"other",
       lexicon.substr(0, 40) + std::string("SHIFT_JIS") + std::string(23, '\0') +
           lexicon.substr(72),
       "in a charset yomidex does not read (SHIFT_JIS)"},
  };
  for (const auto& c : kCases) {
    fs::path folder = copyOf(c.name);
    if (!c.sysDic.empty()) std::ofstream(folder / "sys.dic", std::ios::binary) << c.sysDic;
    std::vector<std::string> said;
    MeCabSplitter splitter(*dictionary_, true,
                           [&](const std::string& line) { said.push_back(line); },
                           {folder.string()});
    std::vector<TextPiece> pieces;
    ASSERT_TRUE(splitter.split(euc("寿司を食べた"), pieces).ok()) << c.name;
    std::vector<TextPiece> byWords;
    ASSERT_TRUE(dictionary_->splitText(euc("寿司を食べた"), true, byWords).ok());
    EXPECT_EQ(pieces, byWords) << c.name;
    ASSERT_EQ(said.size(), 1u) << c.name;
    EXPECT_NE(said[0].find(c.why), std::string::npos) << said[0];
  }
}

}  // namespace
}  // namespace yomidex
