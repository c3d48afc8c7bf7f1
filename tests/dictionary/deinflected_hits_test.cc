#include "dictionary/deinflected_hits.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"

namespace yomidex {
namespace {

using test::DictionaryFolder;
using test::euc;

// Words told apart only by their parts of speech: きる and かえる are an
// ichidan and a godan verb each.
constexpr std::string_view kText =
    "切手 【きって】 /(n) stamp/(P)/\n"
    "着る 【きる】 /(v1,vt) to wear/(P)/\n"
    "切る 【きる】 /(v5r,vt) (1) to cut/(2) to end/\n"
    "帰る 【かえる】 /(v5r,vi) to return/(P)/\n"
    "変える 【かえる】 /(v1,vt) to change/\n"
    "高い 【たかい】 /(adj-i) high/(P)/\n"
    "勉強 【べんきょう】 /(n,vs) study/(P)/\n"
    "来る 【くる】 /(vk,vi) to come/(P)/\n"
    "行く 【いく】 /(v5k-s,vi) to go/(P)/\n"
    "読む 【よむ】 /(v5m,vt) to read/(P)/\n"
    "静か 【しずか】 /(adj-na) quiet/(P)/\n"
    "かえ /(n) a word that is no verb/\n";

// Each entry an answer gives: its key, its forms undone after a colon where
// it was found as a conjugated word, and its gloss, one a line.
std::string answerOf(Dictionary& dictionary, const std::string& typed) {
  Answer made;
  EXPECT_TRUE(dictionary.answer(typed, {HitDetail::kGloss, AnswerOrder::kIndex, true}, made).ok());
  std::string answer;
  for (const Hit& hit : made.hits) {
    answer.append(hit.key);
    if (hit.deinflectedForms != nullptr) {
      answer += ':';
      for (std::string_view form : *hit.deinflectedForms) answer.append(" ").append(form);
    }
    answer.append(" ").append(hit.gloss).append("\n");
  }
  return answer;
}

struct Case {
  std::string query;
  std::string answer;
};

TEST(DeinflectedHits, FindTheDictionaryFormsThePartsOfSpeechAllow) {
  const Case kCases[] = {
      // Romaji, kana and as written alike.
      {"yon'da", "yomu: past /(v5m,vt) to read/(P)/\n"},
      {euc("よみました"), "yomu: polite past /(v5m,vt) to read/(P)/\n"},
      {euc("読まなかった"), "yomu: negative past /(v5m,vt) to read/(P)/\n"},
      // The query's own entries first; then each verb only by its own class.
      {"kitte", "kitte /(n) stamp/(P)/\nkiru: te-form /(v5r,vt) (1) to cut/(2) to end/\n"},
      {"kite", "kiru: te-form /(v1,vt) to wear/(P)/\nkuru: te-form /(vk,vi) to come/(P)/\n"},
      {"kaette", "kaeru: te-form /(v5r,vi) to return/(P)/\n"},
      {"kaete", "kaeru: te-form /(v1,vt) to change/\n"},
      // An adjective's rules are not a verb's, nor a godan verb's an
      // ichidan one's.
      {"kaekunai", ""},
      {"kaeranai", "kaeru: negative /(v5r,vi) to return/(P)/\n"},
      {"kaenai", "kaeru: negative /(v1,vt) to change/\n"},
      {"takakunakatta", "takai: negative past /(adj-i) high/(P)/\n"},
      {"takaranai", ""},
      // The irregulars, and a noun that takes する.
      {"konai", "kuru: negative /(vk,vi) to come/(P)/\n"},
      {euc("来ない"), "kuru: negative /(vk,vi) to come/(P)/\n"},
      {"itta", "iku: past /(v5k-s,vi) to go/(P)/\n"},
      {euc("勉強しました"), "ben'kyou: polite past /(n,vs) study/(P)/\n"},
      {euc("べんきょうする"), "ben'kyou: /(n,vs) study/(P)/\n"},
      {euc("静かでした"), "shizuka: polite past /(adj-na) quiet/(P)/\n"},
      // The verbs after a te-form written in kanji: 下さい, 頂く.
      {euc("読んで下さい"), "yomu: te-form -te kudasai /(v5m,vt) to read/(P)/\n"},
      {euc("来て頂きました"), "kuru: te-form -te itadaku polite past /(vk,vi) to come/(P)/\n"},
      // Patterns and English find nothing more; nor what no rule undoes.
      {"yon'*", ""},
      {"/read", "yomu /(v5m,vt) to read/(P)/\n"},
      {"yomu", "yomu /(v5m,vt) to read/(P)/\n"},
      {"yonda", ""},
  };
  DictionaryFolder folder(euc(std::string(kText)));
  std::unique_ptr<Dictionary> dictionary = folder.open();
  for (const Case& c : kCases) EXPECT_EQ(answerOf(*dictionary, c.query), c.answer) << c.query;
}

TEST(DeinflectedHits, LooselyReadRomajiAsPeopleTypeIt) {
  const Case kCases[] = {
      {"yonda", "yomu: past /(v5m,vt) to read/(P)/\n"},
      {"benkyoushimashita", "ben'kyou: polite past /(n,vs) study/(P)/\n"},
      {"KITE", "kiru: te-form /(v1,vt) to wear/(P)/\nkuru: te-form /(vk,vi) to come/(P)/\n"},
  };
  DictionaryFolder folder(euc(std::string(kText)));
  DictionaryOptions options;
  options.loose = true;
  std::unique_ptr<Dictionary> dictionary = folder.open(options);
  for (const Case& c : kCases) EXPECT_EQ(answerOf(*dictionary, c.query), c.answer) << c.query;
}

}  // namespace
}  // namespace yomidex
