#include "dictionary/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionary/index_file_format.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"
#include "testing/gzipped.h"
#include "util/gzip.h"

namespace yomidex {
namespace {

using test::DictionaryFolder;
using test::euc;
using test::fromIndexFile;
using test::plainHits;

// Lines under many keys, so that the index file's keys fill several of its
// checked blocks.
std::string manyKeys() {
  std::string text = euc("茶 【ちゃ】 tea\n");
  const char* kKana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た", "ち"};
  for (const char* a : kKana) {
    for (const char* b : kKana) {
      for (const char* c : kKana) {
        text += euc(std::string("語 【") + a + b + c + "】 word\n");
      }
    }
  }
  return text;
}

TEST(DictionaryOpen, TakesTheIndexFileOnlyWhereItFits) {
  const std::string kText = euc("茶 【ちゃ】 tea\n抹茶 【まっちゃ】 green tea\n");
  const struct {
    const char* what;
    void (*before)(const DictionaryFolder& folder);  // done between the two opens
    DictionaryOptions second;
    bool fromFile;
  } kCases[] = {
      {"the file as written", [](const DictionaryFolder&) {}, {}, true},
      {"no index file",
       [](const DictionaryFolder&) {},
       {false, false, Charset::kEucJp, {}, {}, {}},
       false},
      {"removed",
       [](const DictionaryFolder& folder) { std::remove(folder.indexFilePath().c_str()); },
       {},
       false},
      {"the dictionary changed",
       [](const DictionaryFolder& folder) { folder.write(euc("茶 【ちゃ】 green\n")); },
       {},
       false},
      {"damaged where it is opened",
       [](const DictionaryFolder& folder) { folder.damageIndexFile(kKeysSection, 0); },
       {},
       false},
      {"in another charset",
       [](const DictionaryFolder&) {},
       {true, false, Charset::kUtf8, {}, {}, {}},
       false},
      {"in another format",
       [](const DictionaryFolder&) {},
       {true, false, Charset::kEucJp, DictionaryFormat::kEdict, {}, {}},
       false},
      {"loosely: the loose index is added",
       [](const DictionaryFolder&) {},
       {true, true, Charset::kEucJp, {}, {}, {}},
       true},
  };
  for (const auto& c : kCases) {
    DictionaryFolder folder(kText);
    ASSERT_FALSE(fromIndexFile(*folder.open())) << c.what;  // the first start writes the file
    ASSERT_TRUE(std::filesystem::exists(folder.indexFilePath())) << c.what;
    c.before(folder);
    std::unique_ptr<Dictionary> dictionary = folder.open(c.second);
    ASSERT_NE(dictionary, nullptr) << c.what;
    EXPECT_EQ(fromIndexFile(*dictionary), c.fromFile) << c.what;
  }
}

TEST(DictionaryOpen, FailuresSayWhatAndWhy) {
  DictionaryFolder folder("");
  std::unique_ptr<Dictionary> dictionary;
  Status status = Dictionary::open(folder.path() + "-missing", {}, dictionary);
  EXPECT_EQ(status.code(), Status::Code::kCannotOpen);
  EXPECT_EQ(status.message(),
            "cannot open the dictionary " + folder.path() + "-missing: No such file or directory");
  EXPECT_EQ(dictionary, nullptr);
  EXPECT_EQ(Dictionary::buildIndexFile(folder.path() + "-missing", {}).code(),
            Status::Code::kCannotOpen);
}

TEST(DictionaryOpen, WithoutTheIndexFileNoneIsWritten) {
  DictionaryFolder folder(euc("茶 【ちゃ】 tea\n"));
  folder.open({false, false, Charset::kEucJp, {}, {}, {}});
  EXPECT_FALSE(std::filesystem::exists(folder.indexFilePath()));
  ASSERT_TRUE(Dictionary::buildIndexFile(folder.path(), {}).ok());
  EXPECT_TRUE(fromIndexFile(*folder.open({true, true, Charset::kEucJp, {}, {}, {}})));
}

// The first English query builds the word index, the first word as written
// the headword index, and the file is written again with each: a later
// start reads them and writes nothing.
TEST(DictionaryFind, TheFirstQueriesThatNeedMoreIndexesAddThemToTheFile) {
  DictionaryFolder folder(manyKeys());
  folder.open();  // writes the index file
  auto writes = [](const Dictionary& dictionary) {
    std::size_t count = 0;
    for (const std::string& line : dictionary.report()) {
      count += line.rfind("writing the index file", 0) == 0 ? 1 : 0;
    }
    return count;
  };
  for (std::size_t expected : {2, 0}) {
    std::unique_ptr<Dictionary> dictionary = folder.open();
    ASSERT_TRUE(fromIndexFile(*dictionary));
    EXPECT_EQ(plainHits(*dictionary, "/tea"), "cha\ttea\n");
    std::string words = plainHits(*dictionary, "/word");
    EXPECT_EQ(std::count(words.begin(), words.end(), '\n'), 12 * 12 * 12);
    EXPECT_EQ(plainHits(*dictionary, euc("茶")), "cha\ttea\n");
    std::string written = plainHits(*dictionary, euc("語"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 12 * 12 * 12);
    EXPECT_EQ(writes(*dictionary), expected);
  }
}

// A pattern with a kanji (or any character no kana reads) matches words as
// written, in index order, from the text and from the index file alike; a
// pattern of kana keeps matching keys.
TEST(DictionaryFind, PatternsOverWordsAsWritten) {
  DictionaryFolder folder(
      euc("茶 【ちゃ】 tea\n茶道 【さどう】 tea ceremony\n紅茶 【こうちゃ】 black tea\n"
          "緑茶 【りょくちゃ】 green tea\n喫茶店 【きっさてん】 coffee shop\n"
          "茶碗 【ちゃわん】 rice bowl\nちゃ kana only\nお茶 【おちゃ】 polite tea\n"));
  const struct {
    const char* pattern;
    const char* answer;
  } kCases[] = {
      {"茶*", "cha\ttea\nchawan'\trice bowl\nsadou\ttea ceremony\n"},  // a prefix
      {"*茶", "cha\ttea\nkoucha\tblack tea\nocha\tpolite tea\nryokucha\tgreen tea\n"},
      {"喫*店", "kissaten'\tcoffee shop\n"},  // the middle
      {"*茶*店", "kissaten'\tcoffee shop\n"},
      {"お*茶", "ocha\tpolite tea\n"},                              // kana and kanji
      {"ちゃ*", "cha\ttea\ncha\tkana only\nchawan'\trice bowl\n"},  // kana: keys
      {"茶*x", ""},
  };
  for (bool fromFile : {false, true}) {
    std::unique_ptr<Dictionary> dictionary = folder.open();
    ASSERT_EQ(fromIndexFile(*dictionary), fromFile);
    for (const auto& c : kCases) {
      EXPECT_EQ(plainHits(*dictionary, euc(c.pattern)), c.answer) << c.pattern << fromFile;
    }
  }
}

// Damage found by a lookup, not at the open: the dictionary builds its index
// from the text and answers the same, at this query and every later one.
TEST(DictionaryFind, DamageFoundAtAQueryIsAnsweredFromTheText) {
  DictionaryFolder folder(manyKeys());
  std::string tea = plainHits(*folder.open({false, false, Charset::kEucJp, {}, {}, {}}), "cha");
  std::string all = plainHits(*folder.open({false, false, Charset::kEucJp, {}, {}, {}}), "*");
  ASSERT_EQ(tea, "cha\ttea\n");
  for (const char* query : {"cha", "*", "/word"}) {
    DictionaryFolder damaged(manyKeys());
    damaged.open();  // writes the index file
    damaged.damageIndexFile(kKeysSection, 0);
    std::unique_ptr<Dictionary> dictionary = damaged.open();
    ASSERT_TRUE(fromIndexFile(*dictionary)) << query;  // the damage is not seen at the open
    std::string first = plainHits(*dictionary, query);
    EXPECT_FALSE(fromIndexFile(*dictionary)) << query;
    EXPECT_EQ(first, plainHits(*folder.open({false, false, Charset::kEucJp, {}, {}, {}}), query))
        << query;
    EXPECT_EQ(plainHits(*dictionary, "cha"), tea) << query;
    EXPECT_EQ(plainHits(*dictionary, "*"), all) << query;
  }
}

// A line whose headword runs from one block of the index file into the
// next, its gloss in the next: damage that turns the last byte of the first
// block into a line feed must be found by the walk back to the line's start,
// not give a line cut there.
TEST(DictionaryFind, TheWalkBackToALinesStartReadsOnlyCheckedBytes) {
  const std::string kHeadword(20000, 'a');
  const std::string kLine = kHeadword + euc(" 【か】 gloss");
  DictionaryFolder folder("# " + std::string(20000, 'c') + "\n" + kLine + "\n");
  folder.open();
  std::uint64_t data = folder.indexFileHeader(header::kDataOffset);
  std::uint64_t text = folder.indexFileHeader(header::kSections + 16 * kTextSection);
  // The last byte of the first block that ends within the headword.
  std::uint64_t headword = text + 20003;
  std::uint64_t lastOfBlock = data + ((headword - data) / kBlockSize + 1) * kBlockSize - 1;
  ASSERT_GT(lastOfBlock, text + 20003);  // in the headword
  ASSERT_LT(lastOfBlock, text + 20003 + kHeadword.size());
  folder.damageIndexFile(kTextSection, lastOfBlock - text, 'a' ^ '\n');
  std::unique_ptr<Dictionary> dictionary = folder.open();
  ASSERT_TRUE(fromIndexFile(*dictionary));
  Answer answer;
  ASSERT_TRUE(dictionary->answer("ka", {HitDetail::kWords}, answer).ok());
  ASSERT_EQ(answer.hits.size(), 1u);
  EXPECT_EQ(answer.hits[0].line, kLine);
  EXPECT_FALSE(fromIndexFile(*dictionary));
}

TEST(DictionaryFind, DamageWithTheTextGoneFailsAndSaysWhy) {
  DictionaryFolder folder(manyKeys());
  folder.open();
  folder.damageIndexFile(kKeysSection, 0);
  std::unique_ptr<Dictionary> dictionary = folder.open();
  std::remove(folder.path().c_str());
  Answer answer;
  for (const char* query : {"cha", "cha", "*"}) {  // the first finds the damage
    Status status = dictionary->answer(query, {}, answer);
    EXPECT_EQ(status.code(), Status::Code::kCannotOpen) << query;
    EXPECT_EQ(status.message(),
              "cannot open the dictionary " + folder.path() + ": No such file or directory")
        << query;
  }
}

TEST(DictionaryFind, TheWarningReadsAreRetriedToo) {
  DictionaryFolder folder(manyKeys());
  folder.open();
  folder.damageIndexFile(kKeysSection, 0);
  std::unique_ptr<Dictionary> dictionary = folder.open();
  EXPECT_EQ(dictionary->textWhereNoReadingIsKana(16), std::nullopt);
  EXPECT_FALSE(fromIndexFile(*dictionary));

  DictionaryFolder noKana(euc("茶 【茶】 tea\n"));
  EXPECT_EQ(noKana.open()->textWhereNoReadingIsKana(3), euc("茶 "));
}

// Each kind of query made into a whole answer in one step, in index order
// and best first, with and without deinflection: the entries' keys, "~"
// before one found as a conjugated word, and whether the keys are shown.
TEST(DictionaryAnswer, EachKindWithEachWayOfAnswering) {
  DictionaryFolder folder(
      euc("京 【きょう】 /(n) capital/\n今日 【きょう】 /(n) today/(P)/\n"
          "食べる 【たべる】 /(v1,vt) to eat/(P)/\n食べ物 【たべもの】 /(n) food/(P)/\n"
          "水 【みず】 /(n) hot water/\n湯 【ゆ】 /(n) water/(P)/\n"));
  const AnswerOptions kIndex{HitDetail::kSenses, AnswerOrder::kIndex, false};
  const AnswerOptions kBest{HitDetail::kSenses, AnswerOrder::kBest, false};
  const AnswerOptions kBestDeinflected{HitDetail::kSenses, AnswerOrder::kBest, true};
  const struct {
    const char* typed;
    AnswerOptions options;
    const char* keys;
  } kCases[] = {
      // clang-format off
      {"kyou", kIndex, "kyou kyou(P)"},
      {"kyou", kBest, "kyou(P) kyou"},
      {"きょう", kBest, "kyou(P) kyou"},
      {"今日", kBest, "kyou(P)"},
      {"tabe*", kIndex, "[tabemono(P)] [taberu(P)]"},
      {"食*", kIndex, "[tabemono(P)] [taberu(P)]"},
      {"/water", kIndex, "[mizu] [yu(P)]"},
      {"/water", kBest, "[yu(P)] [mizu]"},
      {"tabemashita", kIndex, ""},
      {"tabemashita", kBestDeinflected, "~taberu(P)"},
      {"食べました", kBestDeinflected, "~taberu(P)"},
      {"tabe*", kBestDeinflected, "[tabemono(P)] [taberu(P)]"},
      // clang-format on
  };
  std::unique_ptr<Dictionary> dictionary = folder.open();
  Answer answer;
  EntryScratch scratch;
  for (const auto& c : kCases) {
    ASSERT_TRUE(dictionary->answer(euc(c.typed), c.options, answer).ok()) << c.typed;
    std::string keys;
    for (const Hit& hit : answer.hits) {
      const ParsedEntry& entry = answer.parsedOf(hit, EntryFields::kAll, scratch);
      std::string key = std::string(hit.key) + (entry.common() ? "(P)" : "");
      if (answer.query.showsKeys) key = "[" + key + "]";
      if (hit.deinflectedForms != nullptr) key = "~" + key;
      keys += (keys.empty() ? "" : " ") + key;
    }
    EXPECT_EQ(keys, c.keys) << c.typed;
  }
}

// Damage found while an answer deinflects, or while keys to try are found,
// is retried from the text as any other lookup's.
TEST(DictionaryAnswer, DamageFoundByDeinflectionOrAHintIsRetried) {
  std::string text = euc("食べる 【たべる】 /(v1,vt) to eat/(P)/\n") + manyKeys();
  DictionaryFolder fromText(text);
  std::unique_ptr<Dictionary> reference =
      fromText.open({false, false, Charset::kEucJp, {}, {}, {}});
  const AnswerOptions kDeinflected{HitDetail::kGloss, AnswerOrder::kIndex, true};
  Answer expected;
  ASSERT_TRUE(reference->answer("tabemashita", kDeinflected, expected).ok());
  ASSERT_EQ(expected.hits.size(), 1u);
  std::vector<Dictionary::Suggestion> expectedKeys;
  ASSERT_TRUE(reference->suggest("kaka", 3, expectedKeys).ok());
  ASSERT_FALSE(expectedKeys.empty());

  // The damage where only that step reads, far from the text's end (which
  // the open reads): the gloss of the dictionary form found, and the line
  // of the first key to try.
  DictionaryFolder folder(text);
  folder.open();  // writes the index file
  folder.damageIndexFile(kTextSection, 20);
  std::unique_ptr<Dictionary> dictionary = folder.open();
  ASSERT_TRUE(fromIndexFile(*dictionary));
  Answer answer;
  ASSERT_TRUE(dictionary->answer("tabemashita", kDeinflected, answer).ok());
  EXPECT_FALSE(fromIndexFile(*dictionary));
  ASSERT_EQ(answer.hits.size(), 1u);
  EXPECT_EQ(answer.hits[0].gloss, expected.hits[0].gloss);

  DictionaryFolder hinted(text);
  hinted.open();
  hinted.damageIndexFile(kTextSection, text.find(euc("かかか")));
  std::unique_ptr<Dictionary> hinting = hinted.open();
  ASSERT_TRUE(fromIndexFile(*hinting));
  std::vector<Dictionary::Suggestion> keys;
  ASSERT_TRUE(hinting->suggest("kaka", 3, keys).ok());
  EXPECT_FALSE(fromIndexFile(*hinting));
  ASSERT_EQ(keys.size(), expectedKeys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].key, expectedKeys[i].key);
}

// Keys to try: those a loose lookup finds, then those that begin with the
// query; in each, the key of the commonest word first.
TEST(DictionarySuggest, PutsTheKeyOfTheCommonestWordFirst) {
  DictionaryFolder folder(
      euc("斗きょう 【ときょう】 /(n) piece of wood/\n"
          "東京 【とうきょう】 /(n) Tokyo/(P)/\n"
          "徒競走 【ときょうそう】 /(n) footrace/(P)/\n"
          "時計 【とけい】 /(n) clock/(P)/\n"));
  std::unique_ptr<Dictionary> dictionary = folder.open();
  std::vector<Dictionary::Suggestion> keys;
  ASSERT_TRUE(dictionary->suggest("tokyo", 3, keys).ok());
  std::vector<std::string> named;
  for (const Dictionary::Suggestion& key : keys) named.push_back(key.key);
  EXPECT_EQ(named, (std::vector<std::string>{"toukyou", "tokyou", "tokyousou"}));
  EXPECT_EQ(keys.front().word, euc("東京"));
}

// A compressed dictionary of the edict family has its index file as any
// other: a later start reads it; the text it holds is bounded.
TEST(DictionaryOpen, ACompressedEdictHasItsIndexFile) {
  DictionaryFolder folder(test::gzipped(euc("食べる [たべる] /(v1,vt) to eat/(P)/\n")));
  DictionaryOptions options;
  options.format = DictionaryFormat::kEdict;
  options.readsCompressed = true;
  EXPECT_FALSE(fromIndexFile(*folder.open(options)));
  std::unique_ptr<Dictionary> dictionary = folder.open(options);
  ASSERT_TRUE(fromIndexFile(*dictionary));
  EXPECT_EQ(plainHits(*dictionary, "taberu"), "taberu\t/(v1,vt) to eat/(P)/\n");
  // Read as a word list, or as the bytes it is, it is another text.
  EXPECT_FALSE(fromIndexFile(*folder.open()));
  options.mostTextBytes = 10;
  std::unique_ptr<Dictionary> bounded;
  Status status = Dictionary::open(folder.path(), options, bounded);
  EXPECT_EQ(status.code(), Status::Code::kTooLarge);
  EXPECT_EQ(status.message(),
            "the compressed dictionary " + folder.path() + " holds more than 10 bytes");
}

// A compressed file holds at most what a dictionary of its size can: a
// "bomb" of a few kilobytes is refused at that bound, not read to the
// text's.
TEST(DictionaryOpen, ACompressedFileHoldsAtMostWhatItsSizeAllows) {
  for (std::size_t megabytes : {1, 8}) {
    std::string zeros = test::gzipped(std::string(megabytes << 20, '0'));
    DictionaryFolder folder(zeros);
    DictionaryOptions options;
    options.useIndexFile = false;
    options.format = DictionaryFormat::kEdict;
    options.readsCompressed = true;
    std::unique_ptr<Dictionary> dictionary;
    Status status = Dictionary::open(folder.path(), options, dictionary);
    if (megabytes << 20 <= mostGzipBytesOf(zeros.size())) {
      EXPECT_TRUE(status.ok()) << megabytes;
    } else {
      EXPECT_EQ(status.message(), "the compressed dictionary " + folder.path() +
                                      " holds more than " +
                                      std::to_string(mostGzipBytesOf(zeros.size())) + " bytes");
    }
  }
}

// The words of `typed`'s answer best first, and how often the report says
// each of `said` since the dictionary was opened.
struct RankedAnswer {
  std::string words;
  std::vector<std::size_t> said;
};
RankedAnswer rankedAnswer(Dictionary& dictionary, std::string_view typed,
                          const std::vector<std::string>& said) {
  Answer answer;
  EXPECT_TRUE(
      dictionary.answer(typed, {HitDetail::kWords, AnswerOrder::kBest, false}, answer).ok());
  RankedAnswer ranked;
  EntryScratch scratch;
  for (const Hit& hit : answer.hits) {
    ranked.words += std::string(answer.parsedOf(hit, EntryFields::kWords, scratch).word) + " ";
  }
  for (const std::string& line : said) {
    ranked.said.push_back(
        std::count_if(dictionary.report().begin(), dictionary.report().end(),
                      [&](const std::string& reported) { return reported.rfind(line, 0) == 0; }));
  }
  return ranked;
}

// The first answer ranked best first keeps the entries' ranks in the index
// file, with the word order they were made by: a later start reads them,
// not the word order, while it is the one named and as it was (a word order
// changed just before is read again, as its change may not show yet).
TEST(DictionaryRanks, KeptInTheIndexFileWhileTheWordOrderIsAsItWas) {
  DictionaryFolder folder(
      euc("京 【きょう】 /(n) capital/(P)/\n今日 【きょう】 /(n) today/(P)/\n"));
  std::string order = folder.cacheFolder() + "-order";
  { std::ofstream(order, std::ios::binary) << euc("きょう /今日/京/\n"); }
  const std::vector<std::string> kSaid = {"entry ranks read from", "word order read from",
                                          "writing the index file"};
  const struct {
    const char* what;
    std::string wordOrder;
    const char* words;
    std::vector<std::size_t> said;
  } kCases[] = {
      {"made by none, and kept", "", "京 今日 ", {0, 0, 2}},
      {"read back", "", "京 今日 ", {1, 0, 0}},
      {"made by another", order, "今日 京 ", {0, 1, 1}},
      {"made again: changed just before", order, "今日 京 ", {0, 1, 1}},
      {"made again: another", "", "京 今日 ", {0, 0, 1}},
  };
  for (const auto& c : kCases) {
    DictionaryOptions options;
    options.wordOrderPath = c.wordOrder;
    options.bestFirst = true;
    std::unique_ptr<Dictionary> dictionary = folder.open(options);
    RankedAnswer ranked = rankedAnswer(*dictionary, "kyou", kSaid);
    EXPECT_EQ(ranked.words, euc(c.words)) << c.what;
    EXPECT_EQ(ranked.said, c.said) << c.what;
  }
  // Made by --build-index too, beside the dictionary.
  ASSERT_TRUE(Dictionary::buildIndexFile(folder.path(), {}).ok());
  DictionaryOptions options;
  options.bestFirst = true;
  std::unique_ptr<Dictionary> dictionary = folder.open(options);
  RankedAnswer ranked = rankedAnswer(*dictionary, "kyou", kSaid);
  EXPECT_EQ(ranked.said, (std::vector<std::size_t>{1, 0, 0}));
  EXPECT_EQ(dictionary->report().front(), "index read from " + folder.path() + ".ydx");
  std::remove(order.c_str());
}

// Damage to the ranks is found when they are read, and the answer made
// from the text, as for any other part of the file.
TEST(DictionaryRanks, DamagedRanksAreMadeFromTheText) {
  DictionaryFolder folder(manyKeys());
  DictionaryOptions options;
  options.bestFirst = true;
  std::string expected = rankedAnswer(*folder.open(options), "cha", {}).words;
  folder.damageIndexFile(kEntryRanksSection, 0);
  std::unique_ptr<Dictionary> dictionary = folder.open(options);
  ASSERT_TRUE(fromIndexFile(*dictionary));
  EXPECT_EQ(rankedAnswer(*dictionary, "cha", {}).words, expected);
  EXPECT_FALSE(fromIndexFile(*dictionary));
}

}  // namespace
}  // namespace yomidex
