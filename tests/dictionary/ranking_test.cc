#include "dictionary/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/entry_ranks.h"
#include "dictionary/kanji_frequency.h"
#include "dictionary/reading_index_builder.h"
#include "dictionary/word_order.h"
#include "testing/euc_jp.h"
#include "testing/index_of_text.h"
#include "testing/reference_model.h"

namespace yomidex {
namespace {

// The glosses of `hits` after they are put best first for `query`.
std::vector<std::string> bestFirst(std::string_view typed,
                                   const std::vector<std::string>& glosses) {
  test::Listing listing;
  for (const std::string& gloss : glosses) listing.emplace_back("key", gloss);
  ReadingIndex index = test::readingIndexOf(listing);
  Answer answer;
  answer.query = classifyQuery(typed, false);
  for (std::size_t i = 0; i < glosses.size(); ++i) {
    answer.hits.push_back(index.hitAt(i));
    answer.hits.back().gloss = index.gloss(i);
  }
  WordOrder none;
  EntryRanks ranks(index, none, {});
  putBestFirst(answer, ranks);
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
      "/(v5r) to water/(P)/",  // exactly but for a "to" the query has not; common
  };
  EXPECT_EQ(bestFirst(water, glosses),
            (std::vector<std::string>{glosses[4], glosses[5], glosses[1], glosses[2], glosses[3],
                                      glosses[0]}));
  // Of one match: the first meaning first, then the common word, then the
  // sense of fewer glosses; a remark with brackets in it is aside too.
  const struct {
    const char* query;
    std::vector<std::string> better, worse;
  } kCases[] = {
      {"/tea ceremony", {"/(n) tea ceremony/"}, {"/(n) tea party/tea ceremony/"}},
      {"/dog", {"/(n) dog (Canis (lupus) familiaris)/"}, {"/(n) (1) hound/(2) dog/(P)/"}},
      {"/eat", {"/(v1) to eat/"}, {"/(vs) to eat/to drink/to smoke/"}},
      {"/eat", {"/(v1) to eat/to dine/(P)/"}, {"/(vs) to eat/"}},
      {"/to eat", {"/(v1) to eat/"}, {"/(n) eating/to eat (in a hurry)/(P)/"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> both = {c.worse[0], c.better[0]};
    EXPECT_EQ(bestFirst(c.query, both), (std::vector<std::string>{c.better[0], c.worse[0]}))
        << c.query << " " << c.better[0];
  }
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
                                            const WordOrder& order, bool loose = false,
                                            const KanjiFrequencies* frequencies = nullptr) {
  std::string text;
  for (const Entry& entry : entries) text += test::euc(entry.line) + "\n";
  ReadingIndex index = test::indexOfText(text);
  // The index has the entries in its own order: each is known by its line.
  auto entryOf = [&](std::size_t position) -> const Entry& {
    return *std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
      return test::euc(entry.line) == index.line(position);
    });
  };
  Answer answer;
  answer.query = classifyQuery(typed, loose);
  for (std::size_t i = 0; i < index.size(); ++i) {
    answer.hits.push_back(index.hitAt(i));
    answer.hits.back().gloss = index.gloss(i);
    answer.hits.back().line = index.line(i);
    answer.hits.back().deinflectedForms = entryOf(i).forms;
  }
  EntryRanks ranks(index, order, {});
  putBestFirst(answer, ranks, frequencies);
  std::vector<std::string> headwords;
  for (const Hit& hit : answer.hits) {
    const std::string& line = entryOf(hit.position).line;
    headwords.push_back(line.substr(0, line.find(' ')));
  }
  return headwords;
}

TEST(PutBestFirst, OwnEntriesThenFormsThenSpellingThenWordOrderThenCommon) {
  WordOrder order(TextBuffer::copyOf(test::euc("きょう /今日/京/経/\nかu /買/飼/\n")));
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
  // A common dictionary form before one the word order lists first.
  WordOrder shimu(TextBuffer::copyOf(test::euc("しm /占/\n")));
  const std::vector<std::string_view> polite = {"polite"};
  const std::vector<std::string_view> politeToo = {"polite"};
  EXPECT_EQ(headwordsBestFirst("shimasu",
                               {{"占む 【しむ】 /(v5m) to occupy/", &polite},
                                {"為る 【する】 /(vs-i) (uk) to do/(P)/", &politeToo}},
                               shimu),
            (std::vector<std::string>{"為る", "占む"}));
}

// Kana typed is weighed against the common words written in kana it may be
// a form of; a word written with a kanji, against the common words it may
// be a form of.
TEST(PutBestFirst, JapaneseWeighsItsOwnEntriesAgainstTheWordsItIsAFormOf) {
  WordOrder none;
  const std::vector<std::string_view> polite = {"polite"};
  const std::vector<std::string_view> passive = {"passive", "polite"};
  const std::vector<std::string_view> potential = {"potential", "polite"};
  const std::vector<std::string_view> negative = {"negative"};
  const std::vector<std::string_view> volitional = {"volitional"};
  const std::vector<std::string_view> te = {"te-form"};
  const std::vector<std::string_view> imperative = {"imperative"};
  const std::vector<std::string_view> passiveStem = {"passive", "masu stem"};
  const std::vector<std::string_view> becomesPolite = {"-ku naru", "polite"};
  const struct {
    const char* typed;
    std::vector<Entry> entries;
    std::vector<std::string> expected;
  } kCases[] = {
      // される is listed, and is 為る's passive: after 為る.
      {"されます",
       {{"為れる 【される】 /(v1) (uk) to be done/(P)/", &polite},
        {"為る 【する】 /(vs-i) (1) (uk) to do/(2) to make/(3) to serve as/(4) to wear/(P)/",
         &passive}},
       {"為る", "為れる"}},
      // A potential listed is a word of its own.
      {"できません",
       {{"出来る 【できる】 /(v1) (uk) to be able/(P)/", &polite},
        {"為る 【する】 /(vs-i) (1) (uk) to do/(2) to make/(3) to serve as/(4) to wear/(P)/",
         &potential}},
       {"出来る", "為る"}},
      // A word in kanji the kana typed read comes after the forms of a
      // basic word in kana they spell; but for a masu stem or a
      // volitional, and where the word in kana is not basic.
      {"しない",
       {{"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", &negative},
        {"市内 【しない】 /(n) city/(P)/", nullptr}},
       {"為る", "市内"}},
      {"しよう",
       {{"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", &volitional},
        {"使用 【しよう】 /(n) use/(P)/", nullptr}},
       {"使用", "為る"}},
      {"しない",
       {{"為る 【する】 /(vs-i) (1) (uk) to do/(P)/", &negative},
        {"市内 【しない】 /(n) city/(P)/", nullptr}},
       {"市内", "為る"}},
      // An entry in kana that names grammar alone, the form itself listed
      // as a particle or an expression, comes after the word it is a form
      // of; a word in kana of its own keeps its place.
      {"して",
       {{"して /(prt) by means of/(P)/", nullptr},
        {"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", &te}},
       {"為る", "して"}},
      {"して",
       {{"して /(n) the one who does/(P)/", nullptr},
        {"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", &te}},
       {"して", "為る"}},
      // Kana typed: the forms of a common word written in kana before
      // those of words in kanji, however many forms more (され: 為る's
      // passive, not 去る's imperative); a dictionary form of several words
      // counts as such where any is one (無くなる beside 亡くなる).
      {"され",
       {{"去る 【さる】 /(v5r) to leave/(P)/", &imperative},
        {"為る 【する】 /(oK) (vs-i) (1) (uk) to do/(P)/", &passiveStem}},
       {"為る", "去る"}},
      {"なくなります",
       {{"亡くなる 【なくなる】 /(v5r) (1) to die/(2) to pass away/(P)/", &polite},
        {"無くなる 【なくなる】 /(v5r) (uk) to be lost/(P)/", &polite},
        {"無い 【ない】 /(adj-i) (1) (uk) nonexistent/(2) not/(3) unknown/(4) less/(P)/",
         &becomesPolite}},
       {"亡くなる", "無くなる", "無い"}},
      // Written with a kanji: a word that is not common after the common
      // word it may be a form of; a common one before it.
      {"押して",
       {{"押して 【おして】 /(adv) forcibly/", nullptr},
        {"押す 【おす】 /(v5s) to push/(P)/", &te}},
       {"押す", "押して"}},
      {"押して",
       {{"押して 【おして】 /(adv) forcibly/(P)/", nullptr},
        {"押す 【おす】 /(v5s) to push/(P)/", &te}},
       {"押して", "押す"}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(headwordsBestFirst(test::euc(c.typed), c.entries, none), c.expected) << c.typed;
  }
}

// Dictionary forms of other readings that tie but for their senses: where
// KANJIDIC is read, the word of the more frequent kanji first (もって: 持つ,
// 持 119th, before 盛る, 盛 712th, though 盛る has more senses).
TEST(PutBestFirst, FormsOfOtherReadingsByTheirKanji) {
  WordOrder none;
  const std::vector<std::string_view> te = {"te-form"};
  const std::vector<std::string_view> teToo = {"te-form"};
  const std::vector<Entry> entries = {
      {"盛る 【もる】 /(v5r) (1) to serve/(2) to pile up/(3) to administer/(P)/", &te},
      {"持つ 【もつ】 /(v5t) (1) to hold/(2) to possess/(P)/", &teToo}};
  KanjiFrequencies frequencies(
      test::euc("持 3B7D U6301 B64 G3 S9 F119 ジ も.つ {hold}\n"
                "盛 4039 U76db B108 G6 S11 F712 セイ も.る {boom}\n"));
  EXPECT_EQ(headwordsBestFirst(test::euc("もって"), entries, none),
            (std::vector<std::string>{"盛る", "持つ"}));
  EXPECT_EQ(headwordsBestFirst(test::euc("もって"), entries, none, false, &frequencies),
            (std::vector<std::string>{"持つ", "盛る"}));
}

// Looked up loosely, the entries of the key typed first, whatever the word
// order says of the others.
TEST(PutBestFirst, LooselyTheKeyTypedFirst) {
  WordOrder order(TextBuffer::copyOf(test::euc("きょ /虚/\nきょう /京/今日/\n")));
  const std::vector<Entry> entries = {{"虚 【きょ】 /(n) void/(P)/", nullptr},
                                      {"今日 【きょう】 /(n) today/(P)/", nullptr},
                                      {"京 【きょう】 /(n) capital/(P)/", nullptr}};
  EXPECT_EQ(headwordsBestFirst("kyou", entries, order, true),
            (std::vector<std::string>{"京", "今日", "虚"}));
  EXPECT_EQ(headwordsBestFirst("kyo", entries, order, true),
            (std::vector<std::string>{"虚", "京", "今日"}));
}

// An English query's ties: where KANJIDIC is read, the word of the more
// frequent kanji first, whatever its reading.
TEST(PutBestFirst, EnglishTiesByTheRarestKanji) {
  ReadingIndex index = test::indexOfText(test::euc(
      "茶の湯 【ちゃのゆ】 /(n) tea ceremony/(P)/\n茶道 【さどう】 /(n) tea ceremony/(P)/\n"));
  // As KANJIDIC places 茶 (1116), 湯 (1356) and 道 (207).
  KanjiFrequencies frequencies(
      test::euc("茶 4363 U8336 B140 G2 S9 F1116 チャ サ {tea}\n"
                "湯 4572 U6e6f B85 G3 S12 F1356 トウ ゆ {hot water}\n"
                "道 463B U9053 B162 G2 S12 F207 ドウ みち {road}\n"));
  for (bool read : {false, true}) {
    Answer answer;
    answer.query = classifyQuery("/tea ceremony", false);
    for (std::size_t i = 0; i < index.size(); ++i) {
      answer.hits.push_back(index.hitAt(i));
      answer.hits.back().gloss = index.gloss(i);
      answer.hits.back().line = index.line(i);
    }
    WordOrder none;
    EntryRanks ranks(index, none, {});
    putBestFirst(answer, ranks, read ? &frequencies : nullptr);
    std::vector<std::string> keys;
    for (const Hit& hit : answer.hits) keys.emplace_back(hit.key);
    EXPECT_EQ(keys, (read ? std::vector<std::string>{"sadou", "chanoyu"}
                          : std::vector<std::string>{"chanoyu", "sadou"}));
  }
}

TEST(AnswerOrderNamed, IndexAndBest) {
  EXPECT_EQ(answerOrderNamed("best"), AnswerOrder::kBest);
  EXPECT_EQ(answerOrderNamed("index"), AnswerOrder::kIndex);
  EXPECT_EQ(answerOrderNamed("Best"), std::nullopt);
}

}  // namespace
}  // namespace yomidex
