#include "kana/deinflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana/reading_key.h"
#include "kana/romaji_kana.h"
#include "testing/euc_jp.h"
#include "testing/kana_invariants.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::euc;

// Whether `deinflect(word)` gives `form` as a word of `classes`, with
// these forms undone: "" where it does; else the words it gives, for a
// message.
std::string formsFound(const std::string& word, const std::string& form, std::uint32_t classes,
                       std::vector<std::string_view>& undone) {
  std::string seen;
  for (const Deinflection& d : deinflect(word)) {
    if (d.word == form && (d.classes & classes) != 0) {
      undone = d.forms;
      return "";
    }
    seen += d.word + " ";
  }
  return seen.empty() ? "(no word)" : seen;
}

TEST(Deinflection, EveryRuleSpellsKana) {
  for (const DeinflectionRule& rule : deinflectionRules()) {
    std::string kana;
    EXPECT_TRUE(rule.ending.empty() || kanaOfKey(rule.ending, kana)) << rule.ending;
    EXPECT_TRUE(rule.replacement.empty() || kanaOfKey(rule.replacement, kana)) << rule.replacement;
  }
}

struct DeinflectionCase {
  std::string conjugated;
  std::string dictionaryForm;
  std::uint32_t classes;
  std::vector<std::string_view> forms;
};

TEST(Deinflection, FindsTheDictionaryFormOfEachForm) {
  const DeinflectionCase kCases[] = {
      // Polite forms.
      {"たべます", "たべる", kIchidan, {"polite"}},
      {"たべました", "たべる", kIchidan, {"polite past"}},
      {"よみません", "よむ", kGodanM, {"polite negative"}},
      {"よみませんでした", "よむ", kGodanM, {"polite negative past"}},
      {"いきましょう", "いく", kGodanIku, {"polite volitional"}},
      // Plain past, negative, negative past.
      {"たべた", "たべる", kIchidan, {"past"}},
      {"かいた", "かく", kGodanK, {"past"}},
      {"およいだ", "およぐ", kGodanG, {"past"}},
      {"はなした", "はなす", kGodanS, {"past"}},
      {"まった", "まつ", kGodanT, {"past"}},
      {"しんだ", "しぬ", kGodanN, {"past"}},
      {"あそんだ", "あそぶ", kGodanB, {"past"}},
      {"よんだ", "よむ", kGodanM, {"past"}},
      {"きった", "きる", kGodanR, {"past"}},
      {"かった", "かう", kGodanU, {"past"}},
      {"とうた", "とう", kGodanUSpecial, {"past"}},
      {"いった", "いく", kGodanIku, {"past"}},
      {"たべない", "たべる", kIchidan, {"negative"}},
      {"かわない", "かう", kGodanU, {"negative"}},
      {"いかなかった", "いく", kGodanIku, {"negative", "past"}},
      {"たべなかった", "たべる", kIchidan, {"negative", "past"}},
      // Te-form, and what is made from it.
      {"たべて", "たべる", kIchidan, {"te-form"}},
      {"きて", "きる", kIchidan, {"te-form"}},
      {"きって", "きる", kGodanR, {"te-form"}},
      {"たべている", "たべる", kIchidan, {"te-form", "-te iru"}},
      {"よんでいた", "よむ", kGodanM, {"te-form", "-te iru", "past"}},
      {"たべてる", "たべる", kIchidan, {"te-form", "-te iru"}},
      {"たべてしまう", "たべる", kIchidan, {"te-form", "-te shimau"}},
      {"たべちゃった", "たべる", kIchidan, {"te-form", "-te shimau", "past"}},
      {"よんじゃう", "よむ", kGodanM, {"te-form", "-te shimau"}},
      // Wishes.
      {"たべたい", "たべる", kIchidan, {"-tai"}},
      {"いきたくない", "いく", kGodanIku, {"-tai", "negative"}},
      {"のみたかった", "のむ", kGodanM, {"-tai", "past"}},
      // Potential, passive, causative, causative-passive.
      {"よめる", "よむ", kGodanM, {"potential"}},
      {"よめない", "よむ", kGodanM, {"potential", "negative"}},
      {"たべられる", "たべる", kIchidan, {"potential or passive"}},
      {"よまれる", "よむ", kGodanM, {"passive"}},
      {"よませる", "よむ", kGodanM, {"causative"}},
      {"たべさせる", "たべる", kIchidan, {"causative"}},
      {"たべさせられる", "たべる", kIchidan, {"causative", "potential or passive"}},
      {"よまされる", "よむ", kGodanM, {"causative-passive"}},
      {"たべさせられなかった",
       "たべる",
       kIchidan,
       {"causative", "potential or passive", "negative", "past"}},
      // Volitional, conditional, imperative, -nagara, -zu.
      {"たべよう", "たべる", kIchidan, {"volitional"}},
      {"いこう", "いく", kGodanIku, {"volitional"}},
      {"たべれば", "たべる", kIchidan, {"conditional"}},
      {"よめば", "よむ", kGodanM, {"conditional"}},
      {"たべたら", "たべる", kIchidan, {"-tara"}},
      {"よんだら", "よむ", kGodanM, {"-tara"}},
      {"たべろ", "たべる", kIchidan, {"imperative"}},
      {"よめ", "よむ", kGodanM, {"imperative"}},
      {"たべながら", "たべる", kIchidan, {"-nagara"}},
      {"よみながら", "よむ", kGodanM, {"-nagara"}},
      {"たべず", "たべる", kIchidan, {"-zu"}},
      {"よまず", "よむ", kGodanM, {"-zu"}},
      // Adjectives.
      {"たかかった", "たかい", kAdjective, {"past"}},
      {"たかくない", "たかい", kAdjective, {"negative"}},
      {"たかくなかった", "たかい", kAdjective, {"negative", "past"}},
      {"たかくて", "たかい", kAdjective, {"te-form"}},
      {"たかければ", "たかい", kAdjective, {"conditional"}},
      {"たかさ", "たかい", kAdjective, {"-sa"}},
      {"たかそう", "たかい", kAdjective, {"-sou"}},
      {"よかった", "いい", kAdjectiveIi, {"past"}},
      {"よかった", "よい", kAdjective, {"past"}},
      {"しずかだ", "しずか", kAdjectivalNoun, {"copula"}},
      {"しずかでした", "しずか", kAdjectivalNoun, {"polite past"}},
      // The irregulars.
      {"しました", "する", kSuru, {"polite past"}},
      {"べんきょうしました", "べんきょう", kSuruNoun, {"polite past"}},
      {"勉強しました", "勉強", kSuruNoun, {"polite past"}},
      {"こない", "くる", kKuru, {"negative"}},
      {"きた", "くる", kKuru, {"past"}},
      {"来ない", "来る", kKuru, {"negative"}},
      {"来た", "来る", kKuru, {"past"}},
      {"来い", "来る", kKuru, {"imperative"}},
      {"ない", "ある", kGodanAru, {"negative"}},
      {"なかった", "ある", kGodanAru, {"negative", "past"}},
      {"なさいます", "なさる", kGodanHonorific, {"polite"}},
      // As written: the stem stays, the okurigana is undone.
      {"食べました", "食べる", kIchidan, {"polite past"}},
      {"行った", "行く", kGodanIku, {"past"}},
      {"高くない", "高い", kAdjective, {"negative"}},
      // Polite forms and what is made of them.
      {"たべまして", "たべる", kIchidan, {"polite te-form"}},
      {"いきましたら", "いく", kGodanIku, {"polite -tara"}},
      {"よみますれば", "よむ", kGodanM, {"polite conditional"}},
      {"たべませんで", "たべる", kIchidan, {"polite negative te-form"}},
      {"べんきょうしまして", "べんきょう", kSuruNoun, {"polite te-form"}},
      {"きましたら", "くる", kKuru, {"polite -tara"}},
      // Negatives in ん, ずに, ねば; なきゃ, なくちゃ, なけりゃ; ねえ.
      {"たべん", "たべる", kIchidan, {"negative (-n)"}},
      {"いかん", "いく", kGodanIku, {"negative (-n)"}},
      {"こん", "くる", kKuru, {"negative (-n)"}},
      {"せん", "する", kSuru, {"negative (-n)"}},
      {"たべずに", "たべる", kIchidan, {"-zu ni"}},
      {"いかねば", "いく", kGodanIku, {"-neba"}},
      {"たべなきゃ", "たべる", kIchidan, {"negative", "conditional (-kya)"}},
      {"いかなくちゃ", "いく", kGodanIku, {"negative", "-kute wa"}},
      // Must, and its polite forms.
      {"たべなければならない", "たべる", kIchidan, {"negative", "-kereba naranai", "negative"}},
      {"しなければなりません", "する", kSuru, {"negative", "-kereba naranai", "polite negative"}},
      {"いかなければいけません",
       "いく",
       kGodanIku,
       {"negative", "-kereba ikenai", "polite negative"}},
      {"たべなくてはならない", "たべる", kIchidan, {"negative", "-kute wa naranai", "negative"}},
      {"しないでください", "する", kSuru, {"negative te-form", "-te kudasai"}},
      {"こないで", "くる", kKuru, {"negative te-form"}},
      // An adjective's spoken -e of every row; its -tari.
      {"さめえ", "さむい", kAdjective, {"spoken"}},
      {"あちぇえ", "あつい", kAdjective, {"spoken"}},
      {"やせえ", "やすい", kAdjective, {"spoken"}},
      {"たかかったり", "たかい", kAdjective, {"-tari"}},
      // An う verb's older past and te-form; polite chains.
      {"のたもうた", "のたまう", kGodanU, {"past (-outa)"}},
      {"おうて", "あう", kGodanU, {"te-form (-oute)"}},
      {"たべましょっか", "たべる", kIchidan, {"polite volitional (-kka)"}},
      {"かいませんかった", "かう", kGodanU, {"polite negative past"}},
      // What follows a final form, a negative or a dictionary form unchanged.
      {"したならば", "する", kSuru, {"past", "-nara"}},
      {"うごかないなら", "うごく", kGodanK, {"negative", "-nara"}},
      {"かくでしょう", "かく", kGodanK, {"polite presumptive"}},
      {"たべただろう", "たべる", kIchidan, {"past", "presumptive"}},
      {"すべきでない", "する", kSuru, {"-beki", "negative"}},
      {"なくば", "ない", kAdjective, {"-kuba"}},
      {"ふかすぎです", "ふかい", kAdjective, {"-sugi", "polite copula"}},
      {"ひらきすぎです", "ひらく", kGodanK, {"-sugi", "polite copula"}},
      {"してよいです", "する", kSuru, {"te-form", "-te yoi", "polite"}},
      {"おきうる", "おきる", kIchidan, {"-uru"}},
      {"なり得ません", "なる", kGodanR, {"-uru", "polite negative"}},
      // Older and spoken forms: -んとする, -んばかり, -にゃ, -ゃ, -き; する's
      // older passive and causative; ずる's -ん and -さす.
      {"いかんとする", "いく", kGodanIku, {"-n to suru"}},
      {"たべんとした", "たべる", kIchidan, {"-n to suru", "past"}},
      {"いわんばかり", "いう", kGodanU, {"-n bakari"}},
      {"たべにゃ", "たべる", kIchidan, {"-neba (-nya)"}},
      {"いかにゃ", "いく", kGodanIku, {"-neba (-nya)"}},
      {"かや", "かう", kGodanU, {"conditional (-ya)"}},
      {"たかき", "たかい", kAdjective, {"attributive (-ki)"}},
      {"あいせられる", "あいする", kSuru, {"passive"}},
      {"せさせる", "する", kSuru, {"causative"}},
      {"ろんぜん", "ろんずる", kZuru, {"negative (-n)"}},
      {"ろんぜさす", "ろんずる", kZuru, {"causative (-sasu)"}},

      {"たべなけりゃ", "たべる", kIchidan, {"negative", "conditional (-rya)"}},
      {"たべねえ", "たべる", kIchidan, {"negative", "spoken"}},
      {"たべりゃ", "たべる", kIchidan, {"conditional (-rya)"}},
      {"いけりゃ", "いく", kGodanIku, {"conditional (-rya)"}},
      {"たべないでいる", "たべる", kIchidan, {"negative te-form", "-te iru"}},
      {"いかないでおく", "いく", kGodanIku, {"negative te-form", "-te oku"}},
      {"たべざる", "たべる", kIchidan, {"-zaru"}},
      {"たべたがる", "たべる", kIchidan, {"-tagaru"}},
      {"いきたがった", "いく", kGodanIku, {"-tagaru", "past"}},
      {"たべやがった", "たべる", kIchidan, {"-yagaru", "past"}},
      {"たべさす", "たべる", kIchidan, {"causative (-sasu)"}},
      {"はなさす", "はなす", kGodanS, {"causative (-su)"}},
      {"たべよっか", "たべる", kIchidan, {"volitional (-kka)"}},
      {"いこっか", "いく", kGodanIku, {"volitional (-kka)"}},
      // Adjectives.
      {"たかくありません", "たかい", kAdjective, {"polite negative"}},
      {"たかくありませんでした", "たかい", kAdjective, {"polite negative past"}},
      {"さむがる", "さむい", kAdjective, {"-garu"}},
      {"かなしみ", "かなしい", kAdjective, {"-mi"}},
      {"さびしげ", "さびしい", kAdjective, {"-ge"}},
      // What is made from a te-form.
      {"たべてある", "たべる", kIchidan, {"te-form", "-te aru"}},
      {"かいてあった", "かく", kGodanK, {"te-form", "-te aru", "past"}},
      {"たべてきた", "たべる", kIchidan, {"te-form", "-te kuru", "past"}},
      {"もってきます", "もつ", kGodanT, {"te-form", "-te kuru", "polite"}},
      {"よんでいく", "よむ", kGodanM, {"te-form", "-te iku"}},
      {"たべてみた", "たべる", kIchidan, {"te-form", "-te miru", "past"}},
      {"かってほしい", "かう", kGodanU, {"te-form", "-te hoshii"}},
      {"たべては", "たべる", kIchidan, {"te-form", "-te wa"}},
      {"たべてわ", "たべる", kIchidan, {"te-form", "-te wa"}},  // tabetewa
      {"たべちゃ", "たべる", kIchidan, {"te-form", "-te wa"}},
      {"よんじゃ", "よむ", kGodanM, {"te-form", "-te wa"}},
      {"たべておる", "たべる", kIchidan, {"te-form", "-te oru"}},
      {"たべとる", "たべる", kIchidan, {"te-form", "-te oru"}},
      {"たべちまった", "たべる", kIchidan, {"te-form", "-te shimau", "past"}},
      {"のんじまう", "のむ", kGodanM, {"te-form", "-te shimau"}},
      // ぬ, まい, なさい, な (a command and a prohibition), べき, ても.
      {"たべぬ", "たべる", kIchidan, {"-nu"}},
      {"かかぬ", "かく", kGodanK, {"-nu"}},
      {"せぬ", "する", kSuru, {"-nu"}},
      {"たべまい", "たべる", kIchidan, {"-mai"}},
      {"たべるまい", "たべる", kIchidan, {"-mai"}},
      {"いくまい", "いく", kGodanIku, {"-mai"}},
      {"すまい", "する", kSuru, {"-mai"}},
      {"こまい", "くる", kKuru, {"-mai"}},
      {"たべなさい", "たべる", kIchidan, {"-nasai"}},
      {"かきなさい", "かく", kGodanK, {"-nasai"}},
      {"しなさい", "する", kSuru, {"-nasai"}},
      {"たべな", "たべる", kIchidan, {"command (-na)"}},
      {"たべるな", "たべる", kIchidan, {"prohibitive"}},
      {"いくな", "いく", kGodanIku, {"prohibitive"}},
      {"いくべきだ", "いく", kGodanIku, {"-beki", "copula"}},
      {"すべき", "する", kSuru, {"-beki"}},
      {"たべても", "たべる", kIchidan, {"te-form", "-te mo"}},
      {"よんでも", "よむ", kGodanM, {"te-form", "-te mo"}},
      // The masu stem, alone and before what follows it.
      {"たべ", "たべる", kIchidan, {"masu stem"}},
      {"よみ", "よむ", kGodanM, {"masu stem"}},
      {"たべそう", "たべる", kIchidan, {"-sou"}},
      {"ふりそうだ", "ふる", kGodanR, {"-sou", "copula"}},
      {"つかいやすい", "つかう", kGodanU, {"-yasui"}},
      {"よみにくかった", "よむ", kGodanM, {"-nikui", "past"}},
      {"たべおわる", "たべる", kIchidan, {"-owaru"}},
      {"食べ終わった", "食べる", kIchidan, {"-owaru", "past"}},
      {"書き始めた", "書く", kGodanK, {"-hajimeru", "past"}},
      {"食べ過ぎた", "食べる", kIchidan, {"-sugiru", "past"}},
      {"高過ぎる", "高い", kAdjective, {"-sugiru"}},
      // ずに with what follows a te-form; the contracted conditional.
      {"たべずにいる", "たべる", kIchidan, {"-zu ni", "-te iru"}},
      {"いかずにおく", "いく", kGodanIku, {"-zu ni", "-te oku"}},
      {"たべずにしまった", "たべる", kIchidan, {"-zu ni", "-te shimau", "past"}},
      {"かきゃ", "かく", kGodanK, {"conditional (-ya)"}},
      {"ありゃ", "ある", kGodanAru, {"conditional (-ya)"}},
      // Kansai.
      {"たべへん", "たべる", kIchidan, {"negative (-hen)"}},
      {"いかへん", "いく", kGodanIku, {"negative (-hen)"}},
      {"せえへん", "する", kSuru, {"negative (-hen)"}},
      {"けえへん", "くる", kKuru, {"negative (-hen)"}},
      {"いかはる", "いく", kGodanIku, {"honorific (-haru)"}},
      {"かうた", "かう", kGodanU, {"past"}},
      {"いうて", "いう", kGodanU, {"te-form"}},
      // Spoken sound changes.
      {"すげえ", "すごい", kAdjective, {"spoken"}},
      {"すげー", "すごい", kAdjective, {"spoken"}},
      {"たけえ", "たかい", kAdjective, {"spoken"}},
      {"さみい", "さむい", kAdjective, {"spoken"}},
      {"しらねー", "しる", kGodanR, {"negative", "spoken"}},
      {"わかんない", "わかる", kGodanR, {"negative", "spoken"}},
      {"つまんない", "つまらない", kAdjective, {"spoken"}},
      // The copula, and adjectives before です.
      {"しずかな", "しずか", kAdjectivalNoun, {"attributive"}},
      {"しずかに", "しずか", kAdjectivalNoun, {"adverb"}},
      {"しずかではない", "しずか", kAdjectivalNoun, {"negative"}},
      {"しずかなら", "しずか", kAdjectivalNoun, {"-nara"}},
      {"しずかでしょう", "しずか", kAdjectivalNoun, {"polite presumptive"}},
      {"しずかになった", "しずか", kAdjectivalNoun, {"-ni naru", "past"}},
      {"たかいです", "たかい", kAdjective, {"polite"}},
      {"たかくないです", "たかい", kAdjective, {"negative", "polite"}},
      {"たかかったです", "たかい", kAdjective, {"polite past"}},
      {"たかくなった", "たかい", kAdjective, {"-ku naru", "past"}},
      {"よさそう", "いい", kAdjectiveIi, {"-sou"}},
      // The honorific verbs; 為る, する as written; ずる verbs; 愛する.
      {"くださいませ", "くださる", kGodanHonorific, {"polite imperative"}},
      {"ございます", "ござる", kGodanR, {"polite"}},
      {"為ない", "為る", kSuru, {"negative"}},
      {"為ます", "為る", kSuru, {"polite"}},
      {"しんずれば", "しんずる", kZuru, {"conditional"}},
      {"しんぜず", "しんずる", kZuru, {"-zu"}},
      {"しんじられない", "しんずる", kZuru, {"potential or passive", "negative"}},
      {"あいさない", "あいする", kSuruSpecial, {"negative"}},
      {"あいせる", "あいする", kSuruSpecial, {"potential"}},
      // Stems that end in a kanji, or in kana of the i and e rows.
      {"来ない", "来る", kKuru, {"negative"}},
      {"こさせない", "くる", kKuru, {"causative", "negative"}},
      {"きない", "きる", kIchidan, {"negative"}},
      {"いない", "いる", kIchidan, {"negative"}},
      {"ねない", "ねる", kIchidan, {"negative"}},
  };
  for (const DeinflectionCase& c : kCases) {
    std::vector<std::string_view> undone;
    std::string seen = formsFound(euc(c.conjugated), euc(c.dictionaryForm), c.classes, undone);
    EXPECT_EQ(seen, "") << c.conjugated << " gave no " << c.dictionaryForm;
    EXPECT_EQ(undone, c.forms) << c.conjugated;
    // Typed in romaji, the word is read back into the same kana first.
    std::string key = readingKeyOf(euc(c.conjugated));
    std::string kana;
    if (!spellsKana(key)) continue;  // written with kanji
    ASSERT_TRUE(kanaOfKey(key, kana)) << key;
    EXPECT_EQ(formsFound(kana, euc(c.dictionaryForm), c.classes, undone), "") << key;
  }
}

TEST(Deinflection, TellsClassesApart) {
  // Forms that must not be taken as a conjugation of a word of these
  // classes: an adjective's rules are not a godan verb's, nor the other way.
  const DeinflectionCase kCases[] = {
      {"きって", "きる", kIchidan, {}},       // 着る's te-form is きて
      {"きて", "きる", kGodanR, {}},          // 切る's is きって
      {"かえくない", "かえる", kGodanR, {}},  // an adjective's negative of a verb
      {"はしらない", "はしる", kAdjective, {}},
      {"かいた", "かう", kGodanU, {}},  // 買う's past is かった
      {"たかかった", "たかい", kGodanK, {}},
      // 来る in kana is こない, きます, きた, こさせない: く and an ichidan
      // ending is no form of it, nor of an ichidan verb (whose stems end
      // in the i or e rows), in hiragana or katakana.
      {"くない", "くる", kKuru | kIchidan, {}},
      {"くます", "くる", kKuru | kIchidan, {}},
      {"くた", "くる", kKuru | kIchidan, {}},
      {"くさせない", "くる", kKuru | kIchidan, {}},
      {"クナイ", "クる", kKuru | kIchidan, {}},
      {"やってくない", "やってくる", kKuru, {}},
      {"こない", "こる", kIchidan, {}},
      {"ない", "る", kAnyWordClass, {}},  // no stem at all
      // One or more forms for each class that it has no such form.
      {"たべった", "たべる", kIchidan, {}},  // a godan past
      {"たべらない", "たべる", kIchidan, {}},
      {"たべく", "たべる", kIchidan, {}},
      {"かかて", "かく", kGodanK, {}},
      {"かきる", "かく", kGodanK, {}},
      {"かかる", "かく", kGodanK, {}},
      {"いきた", "いく", kGodanIku, {}},  // 行く's past is いった
      {"はなしった", "はなす", kGodanS, {}},
      {"およぎて", "およぐ", kGodanG, {}},
      {"まちた", "まつ", kGodanT, {}},
      {"しにた", "しぬ", kGodanN, {}},
      {"よみた", "よむ", kGodanM, {}},
      {"あそびた", "あそぶ", kGodanB, {}},
      {"きりた", "きる", kGodanR, {}},
      {"とった", "とう", kGodanUSpecial, {}},  // 問う's past is とうた
      {"あらない", "ある", kGodanAru, {}},     // ある's negative is ない
      {"あれる", "ある", kGodanAru, {}},       // ある has no potential
      {"なさらる", "なさる", kGodanHonorific, {}},
      {"すない", "する", kSuru, {}},
      {"べんきょうさない", "べんきょう", kSuruNoun, {}},  // 愛さない, but not this
      {"べんきょうせる", "べんきょう", kSuruNoun, {}},
      {"くない", "くる", kKuru, {}},
      {"きない", "くる", kKuru, {}},
      {"しんざない", "しんずる", kZuru, {}},
      {"たかいない", "たかい", kAdjective, {}},
      {"たかいて", "たかい", kAdjective, {}},
      {"たかな", "たかい", kAdjective, {}},
      {"しずかくない", "しずか", kAdjectivalNoun, {}},
      {"しずかかった", "しずか", kAdjectivalNoun, {}},
      {"よくない", "いい", kAdjective, {}},  // よくない is いい's, an adj-ix
      {"abc", "abcる", kAnyWordClass, {}},   // a masu stem is in kana or kanji
      // Common words that end as a form does, and are none.
      {"できる", "でる", kIchidan, {}},
      {"いきる", "いる", kIchidan, {}},
      {"うつくしい", "うつくすい", kAdjective, {}},  // しい is no spoken すい
      {"さす", "する", kSuru, {}},
  };
  for (const DeinflectionCase& c : kCases) {
    std::vector<std::string_view> undone;
    EXPECT_NE(formsFound(euc(c.conjugated), euc(c.dictionaryForm), c.classes, undone), "")
        << c.conjugated;
  }
}

TEST(Deinflection, ChainsEnd) {
  // However long the word, a search gives a bounded list.
  std::string word;
  for (int i = 0; i < 40; ++i) word += euc("させられなかった");
  std::vector<Deinflection> found = deinflect(word);
  EXPECT_LE(found.size(), kMostDeinflections);
  for (const Deinflection& d : found) EXPECT_LE(d.forms.size(), kMostDeinflectionSteps);
  EXPECT_TRUE(deinflect("").empty());
  EXPECT_TRUE(deinflect("abc").empty());
}

TEST(Deinflection, AnyTextEndsBounded) {
  const std::vector<std::string> kPieces = {euc("た"), euc("べ"), euc("ま"), euc("し"), euc("て"),
                                            euc("い"), euc("な"), euc("か"), euc("っ"), euc("ん"),
                                            euc("る"), euc("食"), "ta",      "shi",     "n'",
                                            "te",      "nn",      "a",       "\xA4",    "\x8F"};
  EXPECT_EQ(test::firstFailure(29, 3000, kPieces, 16, test::checkDeinflection), "");
}

TEST(Deinflection, ClassesOfPartsOfSpeech) {
  EXPECT_EQ(classesOfPartOfSpeech("v1"), kIchidan);
  EXPECT_EQ(classesOfPartOfSpeech("v5k-s"), kGodanIku);
  EXPECT_EQ(classesOfPartOfSpeech("vs"), kSuruNoun);
  EXPECT_EQ(classesOfPartOfSpeech("adj-i"), kAdjective);
  EXPECT_EQ(classesOfPartOfSpeech("n"), 0u);
  EXPECT_EQ(classesOfPartOfSpeech("vt"), 0u);
}

}  // namespace
}  // namespace yomidex
