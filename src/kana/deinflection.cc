#include "kana/deinflection.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <unordered_set>

#include "kana/kana_script.h"
#include "kana/romaji_kana.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// Word classes by the edict tags that name them.
struct TagClasses {
  std::string_view tag;
  std::uint32_t classes;
};
constexpr TagClasses kTagClasses[] = {
    {"v1", kIchidan},
    {"v1-s", kIchidan},
    {"v5u", kGodanU},
    {"v5u-s", kGodanUSpecial},
    {"v5k", kGodanK},
    {"v5k-s", kGodanIku},
    {"v5g", kGodanG},
    {"v5s", kGodanS},
    {"v5t", kGodanT},
    {"v5n", kGodanN},
    {"v5b", kGodanB},
    {"v5m", kGodanM},
    {"v5r", kGodanR},
    {"v5r-i", kGodanAru},
    {"v5aru", kGodanHonorific},
    // Yodan ru verbs, whose forms in use are a godan verb's; ござる's masu
    // stem is ござい (below).
    {"v4r", kGodanR},
    {"vk", kKuru},
    {"vs-i", kSuru},
    {"vs-s", kSuru | kSuruSpecial},
    {"vs", kSuruNoun},
    {"vz", kZuru},
    {"adj-i", kAdjective},
    {"adj-ix", kAdjectiveIi},
    {"adj-na", kAdjectivalNoun},
};

// What conjugates like an ichidan verb, as written: 来る keeps 来 as 食べる
// keeps 食べ (来ない, 来た, 来られる), so the ichidan rules apply to it.
constexpr std::uint32_t kIchidanLike = kIchidan | kKuru;

// Every verb's dictionary form, to which what follows it unchanged applies
// (行くまい, 行くな, 行くなら).
constexpr std::uint32_t kAnyVerb = kIchidan | kGodanU | kGodanUSpecial | kGodanK | kGodanIku |
                                   kGodanG | kGodanS | kGodanT | kGodanN | kGodanB | kGodanM |
                                   kGodanR | kGodanAru | kGodanHonorific | kKuru | kSuru | kZuru;

// The kana an ichidan verb's stem ends in where it ends in kana: the i and
// e rows (食べ, 起き, い of いる). A rule of the ichidan verbs (and of 来る
// as written) applies to no other: く of くない is no stem of 来る, whose
// forms in kana (こない, きます) have rules of their own below.
constexpr std::string_view kIchidanStemKana[] = {
    "i",  "ki", "gi", "shi", "ji", "chi", "ni", "hi", "bi", "pi", "mi", "ri", "e",
    "ke", "ge", "se", "ze",  "te", "de",  "ne", "he", "be", "pe", "me", "re"};

// What follows a verb's masu stem (食べ, 書き, し, 来 as き), the same for
// every verb: its ending after the stem, the form, and what it yields.
struct StemSuffix {
  std::string_view suffix;
  std::string_view form;
  std::uint32_t yields;
};
constexpr StemSuffix kMasuStemSuffixes[] = {
    {"masu", "polite", kFinal},
    {"mashita", "polite past", kFinal},
    {"masen'", "polite negative", kFinal},
    {"masen'deshita", "polite negative past", kFinal},
    {"mashou", "polite volitional", kFinal},
    {"mashokka", "polite volitional (-kka)", kFinal},  // 食べましょっか
    {"masen'katta", "polite negative past", kFinal},   // 買いませんかった
    {"mashite", "polite te-form", kFinal},
    {"mashitara", "polite -tara", kFinal},
    {"masureba", "polite conditional", kFinal},
    {"masen'de", "polite negative te-form", kFinal},
    {"tai", "-tai", kAdjective},
    {"tagaru", "-tagaru", kGodanR},
    {"yagaru", "-yagaru", kGodanR},
    {"nagara", "-nagara", kFinal},
    {"sugiru", "-sugiru", kIchidan},
    {"sugi", "-sugi", kAdjectivalNoun},  // 開きすぎです
    {"uru", "-uru", kIchidan},           // 起きうる; as written, あり得ます
    {"sou", "-sou", kAdjectivalNoun},
    {"nasai", "-nasai", kFinal},
    {"na", "command (-na)", kFinal},  // 食べな, 書きな
    {"", "masu stem", kFinal},        // 食べ, 書き
    {"yasui", "-yasui", kAdjective},
    {"nikui", "-nikui", kAdjective},
    {"durai", "-zurai", kAdjective},
    {"hajimeru", "-hajimeru", kIchidan},
    {"owaru", "-owaru", kGodanR},
    {"tsudukeru", "-tsuzukeru", kIchidan},
    {"dasu", "-dasu", kGodanS},
    // No -kiru (待ちきれない): it would make できる a form of 出る, and
    // いきる one of いる.
    {"haru", "honorific (-haru)", kGodanR},  // Kansai: 食べはる, 行きはる
};

// The masu stems of the verbs that are not godan (whose stems are in the
// godan table): what the stem ends in, and the dictionary form's ending
// that replaces it.
struct MasuStem {
  std::uint32_t classes;
  std::string_view stem;
  std::string_view dictionaryEnding;
};
constexpr MasuStem kMasuStems[] = {
    {kIchidanLike, "", "ru"},  // 食べ, and 来 as written
    {kKuru, "ki", "kuru"},    {kSuru, "shi", "suru"},
    {kZuru, "ji", "zuru"},    {kGodanR, "gozai", "gozaru"},  // ございます
};

// The rules that are not made from the godan tables below. Each row:
// ending, replacement, form, applies to, yields.
constexpr DeinflectionRule kDeinflectionRules[] = {
    // Ichidan verbs (and 来る as written).
    {"nai", "ru", "negative", kIchidanLike, kAdjective},
    {"te", "ru", "te-form", kIchidanLike, kTeForm},
    {"ta", "ru", "past", kIchidanLike, kFinal},
    {"tara", "ru", "-tara", kIchidanLike, kFinal},
    {"tari", "ru", "-tari", kIchidanLike, kFinal},
    {"rareru", "ru", "potential or passive", kIchidanLike, kIchidan},
    {"reru", "ru", "potential", kIchidan, kIchidan},  // colloquial: 食べれる
    {"saseru", "ru", "causative", kIchidanLike, kIchidan},
    {"you", "ru", "volitional", kIchidanLike, kFinal},
    {"reba", "ru", "conditional", kIchidanLike, kFinal},
    {"ro", "ru", "imperative", kIchidan, kFinal},
    {"yo", "ru", "imperative", kIchidan, kFinal},
    {"i", "ru", "imperative", kKuru, kFinal},  // 来い
    {"zu", "ru", "-zu", kIchidanLike, kFinal},
    {"n'", "ru", "negative (-n)", kIchidanLike, kFinal},  // 食べん
    {"zuni", "ru", "-zu ni", kIchidanLike, kFinal | kTeForm},
    {"neba", "ru", "-neba", kIchidanLike, kFinal},
    {"nya", "ru", "-neba (-nya)", kIchidanLike, kFinal},    // 食べにゃ
    {"n'tosuru", "ru", "-n to suru", kIchidanLike, kSuru},  // 食べんとする
    {"n'bakari", "ru", "-n bakari", kIchidanLike, kFinal | kAdjectivalNoun},
    {"rya", "ru", "conditional (-rya)", kIchidanLike, kFinal},   // 食べりゃ
    {"naide", "ru", "negative te-form", kIchidanLike, kTeForm},  // 食べないでいる
    {"zaru", "ru", "-zaru", kIchidanLike, kFinal},
    {"sasu", "ru", "causative (-sasu)", kIchidanLike, kGodanS},  // 食べさす
    {"yokka", "ru", "volitional (-kka)", kIchidanLike, kFinal},
    {"nu", "ru", "-nu", kIchidanLike, kFinal},
    {"mai", "ru", "-mai", kIchidanLike, kFinal},              // 食べまい
    {"hen'", "ru", "negative (-hen)", kIchidanLike, kFinal},  // Kansai: 食べへん
    {"hin'", "ru", "negative (-hen)", kIchidanLike, kFinal},
    {"kure", "kureru", "imperative", kIchidan, kFinal},

    // Any verb's dictionary form, and what follows it unchanged; and what
    // follows a form of any word that conjugates no further (kFinal: its
    // past, したなら) or an adjective's (しないなら) unchanged.
    {"mai", "", "-mai", kAnyVerb, kFinal},  // 行くまい
    {"na", "", "prohibitive", kAnyVerb, kFinal},
    {"nara", "", "-nara", kAnyVerb | kAdjective | kFinal, kFinal},
    {"naraba", "", "-nara", kAnyVerb | kAdjective | kFinal, kFinal},
    {"deshou", "", "polite presumptive", kAnyVerb | kAdjective | kFinal, kFinal},
    {"darou", "", "presumptive", kAnyVerb | kAdjective | kFinal, kFinal},
    {"beki", "", "-beki", kAnyVerb, kFinal | kAdjectivalNoun},  // 行くべきだ
    {"beshi", "", "-beki", kAnyVerb, kFinal},

    // 来る in kana.
    {"konai", "kuru", "negative", kKuru, kAdjective},
    {"kite", "kuru", "te-form", kKuru, kTeForm},
    {"kita", "kuru", "past", kKuru, kFinal},
    {"kitara", "kuru", "-tara", kKuru, kFinal},
    {"korareru", "kuru", "potential or passive", kKuru, kIchidan},
    {"koreru", "kuru", "potential", kKuru, kIchidan},
    {"kosaseru", "kuru", "causative", kKuru, kIchidan},
    {"koyou", "kuru", "volitional", kKuru, kFinal},
    {"kureba", "kuru", "conditional", kKuru, kFinal},
    {"koi", "kuru", "imperative", kKuru, kFinal},
    {"kozu", "kuru", "-zu", kKuru, kFinal},
    {"kon'", "kuru", "negative (-n)", kKuru, kFinal},
    {"koneba", "kuru", "-neba", kKuru, kFinal},
    {"konu", "kuru", "-nu", kKuru, kFinal},
    {"komai", "kuru", "-mai", kKuru, kFinal},
    {"konaide", "kuru", "negative te-form", kKuru, kTeForm},
    {"keehen'", "kuru", "negative (-hen)", kKuru, kFinal},  // Kansai
    {"koohen'", "kuru", "negative (-hen)", kKuru, kFinal},
    {"kiihin'", "kuru", "negative (-hen)", kKuru, kFinal},

    // する, and the verbs that end in it.
    {"shinai", "suru", "negative", kSuru, kAdjective},
    {"shinaide", "suru", "negative te-form", kSuru, kTeForm},  // しないでください
    // The forms only verbs like 愛する have: 愛さない, not 勉強さない.
    {"sanai", "suru", "negative", kSuruSpecial, kAdjective},
    {"sazu", "suru", "-zu", kSuruSpecial, kFinal},
    {"seru", "suru", "potential", kSuruSpecial, kIchidan},  // 愛せる
    {"shite", "suru", "te-form", kSuru, kTeForm},
    {"shita", "suru", "past", kSuru, kFinal},
    {"shitara", "suru", "-tara", kSuru, kFinal},
    {"shitari", "suru", "-tari", kSuru, kFinal},
    {"dekiru", "suru", "potential", kSuru, kIchidan},
    {"sareru", "suru", "passive", kSuru, kIchidan},
    {"saseru", "suru", "causative", kSuru, kIchidan},
    {"shiyou", "suru", "volitional", kSuru, kFinal},
    {"sureba", "suru", "conditional", kSuru, kFinal},
    {"shiro", "suru", "imperative", kSuru, kFinal},
    {"seyo", "suru", "imperative", kSuru, kFinal},
    {"sezu", "suru", "-zu", kSuru, kFinal},
    {"sen'", "suru", "negative (-n)", kSuru, kFinal},
    {"sezuni", "suru", "-zu ni", kSuru, kFinal | kTeForm},
    {"seneba", "suru", "-neba", kSuru, kFinal},
    // The older passive and causative of せ (愛せられる, 為せさせる).
    {"serareru", "suru", "passive", kSuru, kIchidan},
    {"sesaseru", "suru", "causative", kSuru, kIchidan},
    {"senu", "suru", "-nu", kSuru, kFinal},
    {"sumai", "suru", "-mai", kSuru, kFinal},
    {"shimai", "suru", "-mai", kSuru, kFinal},
    {"seehen'", "suru", "negative (-hen)", kSuru, kFinal},  // Kansai
    {"sehen'", "suru", "negative (-hen)", kSuru, kFinal},
    {"shiihin'", "suru", "negative (-hen)", kSuru, kFinal},
    {"subeki", "suru", "-beki", kSuru, kFinal | kAdjectivalNoun},  // for するべき
    // A noun that takes する: 勉強する is 勉強, tagged vs. No form of its own.
    {"suru", "", "", kSuruNoun, kSuru},

    // ずる verbs.
    {"jinai", "zuru", "negative", kZuru, kAdjective},
    {"zenai", "zuru", "negative", kZuru, kAdjective},
    {"jite", "zuru", "te-form", kZuru, kTeForm},
    {"jita", "zuru", "past", kZuru, kFinal},
    {"jitara", "zuru", "-tara", kZuru, kFinal},
    {"jiyou", "zuru", "volitional", kZuru, kFinal},
    {"zureba", "zuru", "conditional", kZuru, kFinal},
    {"jiro", "zuru", "imperative", kZuru, kFinal},
    {"zeyo", "zuru", "imperative", kZuru, kFinal},
    {"zezu", "zuru", "-zu", kZuru, kFinal},
    {"zenu", "zuru", "-nu", kZuru, kFinal},
    {"zen'", "zuru", "negative (-n)", kZuru, kFinal},         // 論ぜん
    {"zesasu", "zuru", "causative (-sasu)", kZuru, kGodanS},  // 論ぜさす
    {"jirareru", "zuru", "potential or passive", kZuru, kIchidan},
    {"zerareru", "zuru", "passive", kZuru, kIchidan},
    {"jisaseru", "zuru", "causative", kZuru, kIchidan},
    {"zesaseru", "zuru", "causative", kZuru, kIchidan},

    // ある's negative is ない (its other forms are those of a godan ru).
    {"nai", "aru", "negative", kGodanAru, kAdjective},
    // なさる, くださる: なさい.
    {"i", "ru", "imperative", kGodanHonorific, kFinal},
    {"imase", "ru", "polite imperative", kGodanHonorific, kFinal},  // くださいませ

    // Adjectives, and what conjugates like one (ない, たい).
    {"katta", "i", "past", kAdjective, kFinal},
    {"kunai", "i", "negative", kAdjective, kAdjective},
    {"kute", "i", "te-form", kAdjective, kFinal},
    {"kereba", "i", "conditional", kAdjective, kFinal},
    {"kattara", "i", "-tara", kAdjective, kFinal},
    {"kattari", "i", "-tari", kAdjective, kFinal},
    {"ku", "i", "adverb", kAdjective, kFinal},
    {"sa", "i", "-sa", kAdjective, kFinal},
    {"sou", "i", "-sou", kAdjective, kAdjectivalNoun},
    {"sugiru", "i", "-sugiru", kAdjective, kIchidan},
    {"sugi", "i", "-sugi", kAdjective, kAdjectivalNoun},  // 深すぎです
    {"kuarimasen'", "i", "polite negative", kAdjective, kFinal},
    {"kuarimasen'deshita", "i", "polite negative past", kAdjective, kFinal},
    {"kerya", "i", "conditional (-rya)", kAdjective, kFinal},  // なけりゃ
    {"kya", "i", "conditional (-kya)", kAdjective, kFinal},    // なきゃ
    {"kucha", "i", "-kute wa", kAdjective, kFinal},            // なくちゃ
    {"ki", "i", "attributive (-ki)", kAdjective, kFinal},      // 高き
    {"kuba", "i", "-kuba", kAdjective, kFinal},                // なくば
    // Must: なければならない (なる's forms: なりません), なければいけない.
    {"kerebanaru", "i", "-kereba naranai", kAdjective, kGodanR},
    {"kerebaikeru", "i", "-kereba ikenai", kAdjective, kIchidan},
    {"kutehanaru", "i", "-kute wa naranai", kAdjective, kGodanR},
    {"kutehaikeru", "i", "-kute wa ikenai", kAdjective, kIchidan},
    {"kuteyoi", "i", "-kute yoi", kAdjective, kAdjective},
    {"kuteii", "i", "-kute ii", kAdjective, kAdjectiveIi},

    {"mi", "i", "-mi", kAdjective, kFinal},
    {"ge", "i", "-ge", kAdjective, kAdjectivalNoun},
    {"garu", "i", "-garu", kAdjective, kGodanR},
    {"kunaru", "i", "-ku naru", kAdjective, kGodanR},
    {"desu", "", "polite", kAdjective, kFinal},  // 高いです, 高くないです
    {"kattadesu", "i", "polite past", kAdjective, kFinal},
    // Spoken: ら before な said as ん (分かんない, つまんない).
    {"n'nai", "ranai", "spoken", kAdjective, kAdjective},
    // いい, whose forms are made from よい.
    {"yokatta", "ii", "past", kAdjectiveIi, kFinal},
    {"yokunai", "ii", "negative", kAdjectiveIi, kAdjective},
    {"yokute", "ii", "te-form", kAdjectiveIi, kFinal},
    {"yokereba", "ii", "conditional", kAdjectiveIi, kFinal},
    {"yosasou", "ii", "-sou", kAdjectiveIi, kAdjectivalNoun},
    {"yoku", "ii", "adverb", kAdjectiveIi, kFinal},
    {"yosa", "ii", "-sa", kAdjectiveIi, kFinal},
    {"yosasou", "yoi", "-sou", kAdjective, kAdjectivalNoun},  // not よそう
    {"nasasou", "nai", "-sou", kAdjective, kAdjectivalNoun},  // 食べなさそう

    // Adjectival nouns with the copula.
    {"da", "", "copula", kAdjectivalNoun, kFinal},
    {"desu", "", "polite copula", kAdjectivalNoun, kFinal},
    {"datta", "", "past", kAdjectivalNoun, kFinal},
    {"deshita", "", "polite past", kAdjectivalNoun, kFinal},
    {"janai", "", "negative", kAdjectivalNoun, kAdjective},
    {"denai", "", "negative", kAdjectivalNoun, kAdjective},
    {"dewanai", "", "negative", kAdjectivalNoun, kAdjective},
    {"jaarimasen'", "", "polite negative", kAdjectivalNoun, kFinal},
    {"dewaarimasen'", "", "polite negative", kAdjectivalNoun, kFinal},
    {"dehanai", "", "negative", kAdjectivalNoun, kAdjective},  // は as written
    {"dehaarimasen'", "", "polite negative", kAdjectivalNoun, kFinal},
    {"jaarimasen'deshita", "", "polite negative past", kAdjectivalNoun, kFinal},
    {"dewaarimasen'deshita", "", "polite negative past", kAdjectivalNoun, kFinal},
    {"dehaarimasen'deshita", "", "polite negative past", kAdjectivalNoun, kFinal},
    {"darou", "", "presumptive", kAdjectivalNoun, kFinal},
    {"deshou", "", "polite presumptive", kAdjectivalNoun, kFinal},
    {"nara", "", "-nara", kAdjectivalNoun, kFinal},
    {"de", "", "te-form", kAdjectivalNoun, kFinal},
    {"ni", "", "adverb", kAdjectivalNoun, kFinal},
    {"na", "", "attributive", kAdjectivalNoun, kFinal},
    {"ninaru", "", "-ni naru", kAdjectivalNoun, kGodanR},

    // What is made from a te-form.
    {"teiru", "te", "-te iru", kTeForm, kIchidan},
    {"deiru", "de", "-te iru", kTeForm, kIchidan},
    {"teru", "te", "-te iru", kTeForm, kIchidan},
    {"deru", "de", "-te iru", kTeForm, kIchidan},
    {"teshimau", "te", "-te shimau", kTeForm, kGodanU},
    {"deshimau", "de", "-te shimau", kTeForm, kGodanU},
    {"chau", "te", "-te shimau", kTeForm, kGodanU},
    {"jau", "de", "-te shimau", kTeForm, kGodanU},
    {"teoku", "te", "-te oku", kTeForm, kGodanK},
    {"deoku", "de", "-te oku", kTeForm, kGodanK},
    {"toku", "te", "-te oku", kTeForm, kGodanK},
    {"doku", "de", "-te oku", kTeForm, kGodanK},
    {"tekudasai", "te", "-te kudasai", kTeForm, kFinal},
    {"dekudasai", "de", "-te kudasai", kTeForm, kFinal},
    {"chimau", "te", "-te shimau", kTeForm, kGodanU},
    {"jimau", "de", "-te shimau", kTeForm, kGodanU},
    {"teoru", "te", "-te oru", kTeForm, kGodanR},
    {"deoru", "de", "-te oru", kTeForm, kGodanR},
    {"toru", "te", "-te oru", kTeForm, kGodanR},
    {"doru", "de", "-te oru", kTeForm, kGodanR},
    {"tearu", "te", "-te aru", kTeForm, kGodanR | kGodanAru},
    {"dearu", "de", "-te aru", kTeForm, kGodanR | kGodanAru},
    {"tekuru", "te", "-te kuru", kTeForm, kKuru},
    {"dekuru", "de", "-te kuru", kTeForm, kKuru},
    {"teiku", "te", "-te iku", kTeForm, kGodanIku},
    {"deiku", "de", "-te iku", kTeForm, kGodanIku},
    {"temiru", "te", "-te miru", kTeForm, kIchidan},
    {"demiru", "de", "-te miru", kTeForm, kIchidan},
    {"teyoi", "te", "-te yoi", kTeForm, kAdjective},
    {"deyoi", "de", "-te yoi", kTeForm, kAdjective},
    {"teii", "te", "-te ii", kTeForm, kAdjectiveIi},
    {"deii", "de", "-te ii", kTeForm, kAdjectiveIi},
    {"tehoshii", "te", "-te hoshii", kTeForm, kAdjective},
    {"dehoshii", "de", "-te hoshii", kTeForm, kAdjective},
    {"teha", "te", "-te wa", kTeForm, kFinal},  // は as written
    {"deha", "de", "-te wa", kTeForm, kFinal},
    {"tewa", "te", "-te wa", kTeForm, kFinal},  // as typed in romaji
    {"dewa", "de", "-te wa", kTeForm, kFinal},
    {"cha", "te", "-te wa", kTeForm, kFinal},
    {"ja", "de", "-te wa", kTeForm, kFinal},
    {"temo", "te", "-te mo", kTeForm, kFinal},
    {"demo", "de", "-te mo", kTeForm, kFinal},
    {"temorau", "te", "-te morau", kTeForm, kGodanU},
    {"demorau", "de", "-te morau", kTeForm, kGodanU},
    {"tekureru", "te", "-te kureru", kTeForm, kIchidan},
    {"dekureru", "de", "-te kureru", kTeForm, kIchidan},
    {"teageru", "te", "-te ageru", kTeForm, kIchidan},
    {"deageru", "de", "-te ageru", kTeForm, kIchidan},
    {"teitadaku", "te", "-te itadaku", kTeForm, kGodanK},
    {"deitadaku", "de", "-te itadaku", kTeForm, kGodanK},
    // ずに, which takes the same verbs after it as a te-form does.
    {"zuniiru", "zuni", "-te iru", kTeForm, kIchidan},
    {"zunioku", "zuni", "-te oku", kTeForm, kGodanK},
    {"zunishimau", "zuni", "-te shimau", kTeForm, kGodanU},
};

// The stems of a godan verb, by the kana its dictionary form ends in: the
// a, i, e and o stems and the spoken contraction of the conditional (書けば:
// 書きゃ), for the verbs of `stemClasses`, and its te-form and past, for
// those of `teClasses`. A form on a stem left empty is not made: a row of a
// special class gives only what sets it apart (行く: 行った).
struct GodanStems {
  std::uint32_t stemClasses;
  std::uint32_t teClasses;
  std::string_view ending;  // of the dictionary form
  std::string_view a, i, e, o, ya, te, past;
};
constexpr GodanStems kGodanStems[] = {
    {kGodanU | kGodanUSpecial, kGodanU, "u", "wa", "i", "e", "o", "ya", "tte", "tta"},  // 買や
    // 問うた; and in Kansai every う verb: 買うた, 言うて.
    {0, kGodanUSpecial | kGodanU, "u", "", "", "", "", "", "ute", "uta"},
    {kGodanK | kGodanIku, kGodanK, "ku", "ka", "ki", "ke", "ko", "kya", "ite", "ita"},
    {0, kGodanIku, "ku", "", "", "", "", "", "tte", "tta"},  // 行った
    {kGodanG, kGodanG, "gu", "ga", "gi", "ge", "go", "gya", "ide", "ida"},
    {kGodanS, kGodanS, "su", "sa", "shi", "se", "so", "sha", "shite", "shita"},
    {kGodanT, kGodanT, "tsu", "ta", "chi", "te", "to", "cha", "tte", "tta"},
    {kGodanN, kGodanN, "nu", "na", "ni", "ne", "no", "nya", "n'de", "n'da"},
    {kGodanB, kGodanB, "bu", "ba", "bi", "be", "bo", "bya", "n'de", "n'da"},
    {kGodanM, kGodanM, "mu", "ma", "mi", "me", "mo", "mya", "n'de", "n'da"},
    {kGodanR | kGodanAru | kGodanHonorific, kGodanR | kGodanAru | kGodanHonorific, "ru", "ra", "ri",
     "re", "ro", "rya", "tte", "tta"},
    {kGodanHonorific, 0, "ru", "", "i", "", "", "", "", ""},  // なさいます
};

enum class Stem { kA, kI, kE, kO, kYa, kTe, kPast };

// The forms of a godan verb: its stem and what follows it.
struct GodanForm {
  std::string_view form;
  Stem stem;
  std::string_view suffix;
  std::uint32_t yields;
  std::uint32_t notFor = 0;  // the classes that have no such form
};
constexpr GodanForm kGodanForms[] = {
    // ある's negative is ない (below); it has no potential.
    {"negative", Stem::kA, "nai", kAdjective, kGodanAru},
    {"negative (-n)", Stem::kA, "n'", kFinal},  // 行かん
    {"-zu ni", Stem::kA, "zuni", kFinal | kTeForm},
    {"-neba", Stem::kA, "neba", kFinal},
    {"-neba (-nya)", Stem::kA, "nya", kFinal},                      // 行かにゃ
    {"-n to suru", Stem::kA, "n'tosuru", kSuru},                    // 行かんとする
    {"-n bakari", Stem::kA, "n'bakari", kFinal | kAdjectivalNoun},  // 言わんばかり
    {"conditional (-rya)", Stem::kE, "rya", kFinal},                // 行けりゃ
    {"negative te-form", Stem::kA, "naide", kTeForm, kGodanAru},
    {"-zaru", Stem::kA, "zaru", kFinal},
    {"causative (-su)", Stem::kA, "su", kGodanS},    // 話さす
    {"volitional (-kka)", Stem::kO, "kka", kFinal},  // 行こっか
    {"potential", Stem::kE, "ru", kIchidan, kGodanAru},
    {"passive", Stem::kA, "reru", kIchidan},
    {"causative", Stem::kA, "seru", kIchidan},
    {"causative-passive", Stem::kA, "sareru", kIchidan},
    {"volitional", Stem::kO, "u", kFinal},
    {"conditional", Stem::kE, "ba", kFinal},
    {"imperative", Stem::kE, "", kFinal},
    {"-zu", Stem::kA, "zu", kFinal},
    {"-nu", Stem::kA, "nu", kFinal},
    {"conditional (-ya)", Stem::kYa, "", kFinal},              // 書きゃ
    {"negative (-hen)", Stem::kA, "hen'", kFinal, kGodanAru},  // Kansai: 行かへん
    {"honorific (-haru)", Stem::kA, "haru", kGodanR},          // Kansai: 行かはる
    {"te-form", Stem::kTe, "", kTeForm},
    {"past", Stem::kPast, "", kFinal},
    {"-tara", Stem::kPast, "ra", kFinal},
    {"-tari", Stem::kPast, "ri", kFinal},
};

std::string_view stemOf(const GodanStems& verb, Stem stem) {
  switch (stem) {
    case Stem::kA:
      return verb.a;
    case Stem::kI:
      return verb.i;
    case Stem::kE:
      return verb.e;
    case Stem::kO:
      return verb.o;
    case Stem::kYa:
      return verb.ya;
    case Stem::kTe:
      return verb.te;
    case Stem::kPast:
      return verb.past;
  }
  return {};
}

// Verbs that follow a stem and that text also writes with a kanji: each
// rule whose ending ends in `kana` is also read with `asWritten` (EUC-JP)
// in its place.
struct WrittenKana {
  std::string_view kana;  // romaji
  std::string_view asWritten;
};
constexpr WrittenKana kWrittenKana[] = {
    {"sugiru", "\xB2\xE1\xA4\xAE\xA4\xEB"},     // 過ぎる: 食べ過ぎる, 高過ぎた
    {"hajimeru", "\xBB\xCF\xA4\xE1\xA4\xEB"},   // 始める: 書き始める
    {"owaru", "\xBD\xAA\xA4\xEF\xA4\xEB"},      // 終わる: 食べ終わる
    {"tsudukeru", "\xC2\xB3\xA4\xB1\xA4\xEB"},  // 続ける: 読み続ける
    {"dasu", "\xBD\xD0\xA4\xB9"},               // 出す: 走り出す
    {"uru", "\xC6\xC0\xA4\xEB"},                // 得る: あり得る
};

// A rule read into kana.
struct KanaRule {
  std::string_view ending;  // EUC-JP, as the rules' arena holds them
  std::string_view replacement;
  const DeinflectionRule* rule;
  std::string_view reversed;  // the ending's characters, last first
  std::uint32_t order;        // in the tables
};

std::string kanaOf(std::string_view romaji) {
  std::string kana;
  if (!romaji.empty() && !kanaSpelledBy(romaji, kana)) {
    throw std::logic_error("a deinflection rule that spells no kana: " + std::string(romaji));
  }
  return kana;
}

// The spoken sound changes of an adjective's ending: its last two vowels
// become one long one (すごい: すげえ, すげー; 高い: たけえ; 寒い: さみい
// and さめえ; 暑い: あちぇえ; ない: ねえ), in every row of kana.
struct KanaRow {
  std::string_view a, i, u, e, o;
  bool saysUiAsIi;  // 寒い: さみい; not the s row, where words end in しい as they are
  std::string_view uiAsE;  // what u and i become as e: the t row's ちぇ (暑い: あちぇえ)
};
constexpr KanaRow kKanaRows[] = {
    {"a", "i", "u", "e", "o", false, "e"},       {"ka", "ki", "ku", "ke", "ko", true, "ke"},
    {"ga", "gi", "gu", "ge", "go", true, "ge"},  {"sa", "shi", "su", "se", "so", false, "se"},
    {"za", "ji", "zu", "ze", "zo", false, "ze"}, {"ta", "chi", "tsu", "te", "to", true, "chi+e"},
    {"da", "di", "du", "de", "do", false, "de"}, {"na", "ni", "nu", "ne", "no", true, "ne"},
    {"ha", "hi", "fu", "he", "ho", false, "he"}, {"ba", "bi", "bu", "be", "bo", true, "be"},
    {"pa", "pi", "pu", "pe", "po", false, "pe"}, {"ma", "mi", "mu", "me", "mo", true, "me"},
    {"ra", "ri", "ru", "re", "ro", true, "re"},
};
struct SoundChange {
  std::string_view KanaRow::*plain;   // the vowel before the final i
  std::string_view KanaRow::*spoken;  // what the two become, followed by:
  std::string_view lengthened;        // the long vowel, as kana or as ー
};
constexpr SoundChange kSoundChanges[] = {
    {&KanaRow::a, &KanaRow::e, "e"},     {&KanaRow::a, &KanaRow::e, "-"},
    {&KanaRow::o, &KanaRow::e, "e"},     {&KanaRow::o, &KanaRow::e, "-"},
    {&KanaRow::u, &KanaRow::i, "i"},     {&KanaRow::u, &KanaRow::i, "-"},
    {&KanaRow::u, &KanaRow::uiAsE, "e"}, {&KanaRow::u, &KanaRow::uiAsE, "-"},
};

// Spellings made for the rules, which view them: kept in one arena that
// never moves, with room for all the tables make.
constexpr std::size_t kMadeSpellingsRoom = 16 * 1024;
std::string_view kept(const std::string& spelling) {
  static std::string* const spellings = [] {
    auto* arena = new std::string;
    arena->reserve(kMadeSpellingsRoom);
    return arena;
  }();
  if (spellings->size() + spelling.size() > spellings->capacity())
    throw std::logic_error("the deinflection rules' spellings outgrew their room");
  std::size_t at = spellings->size();
  *spellings += spelling;
  return std::string_view(*spellings).substr(at);
}

void addGodanRules(std::vector<DeinflectionRule>& rules) {
  for (const GodanStems& verb : kGodanStems) {
    for (const GodanForm& form : kGodanForms) {
      std::string_view stem = stemOf(verb, form.stem);
      bool onTe = form.stem == Stem::kTe || form.stem == Stem::kPast;
      std::uint32_t classes = (onTe ? verb.teClasses : verb.stemClasses) & ~form.notFor;
      if (stem.empty() || classes == 0) continue;
      std::string_view ending = kept(std::string(stem) + std::string(form.suffix));
      rules.push_back({ending, verb.ending, form.form, classes, form.yields});
    }
  }
}

// Each verb's masu stem and what follows it, the godan verbs' from their
// i stems.
void addMasuStemRules(std::vector<DeinflectionRule>& rules) {
  auto addStem = [&](std::uint32_t classes, std::string_view stem, std::string_view ending) {
    for (const StemSuffix& suffix : kMasuStemSuffixes) {
      std::string_view made = kept(std::string(stem) + std::string(suffix.suffix));
      rules.push_back({made, ending, suffix.form, classes, suffix.yields});
    }
  };
  for (const MasuStem& verb : kMasuStems) addStem(verb.classes, verb.stem, verb.dictionaryEnding);
  for (const GodanStems& verb : kGodanStems) {
    if (!verb.i.empty() && verb.stemClasses != 0) addStem(verb.stemClasses, verb.i, verb.ending);
  }
}

void addSoundChangeRules(std::vector<DeinflectionRule>& rules) {
  for (const KanaRow& row : kKanaRows) {
    for (const SoundChange& change : kSoundChanges) {
      if (change.spoken == &KanaRow::i && !row.saysUiAsIi) continue;
      std::string_view ending =
          kept(std::string(row.*change.spoken) + std::string(change.lengthened));
      std::string_view plain = kept(std::string(row.*change.plain) + "i");
      rules.push_back({ending, plain, "spoken", kAdjective, kFinal});
    }
    // The older written past and te-form of an う verb whose stem ends in
    // a: a and u said as a long o (のたまう: のたもうた, 会う: おうて).
    std::string_view said = kept(std::string(row.o) + "u");
    std::string_view plain = kept(std::string(row.a) + "u");
    rules.push_back({kept(std::string(said) + "ta"), plain, "past (-outa)", kGodanU, kFinal});
    rules.push_back({kept(std::string(said) + "te"), plain, "te-form (-oute)", kGodanU, kTeForm});
  }
}

std::vector<DeinflectionRule> makeRules() {
  std::vector<DeinflectionRule> rules(std::begin(kDeinflectionRules), std::end(kDeinflectionRules));
  rules.reserve(rules.size() + std::size(kGodanStems) * std::size(kGodanForms) +
                (std::size(kMasuStems) + std::size(kGodanStems)) * std::size(kMasuStemSuffixes) +
                std::size(kKanaRows) * (std::size(kSoundChanges) + 2));
  addGodanRules(rules);
  addMasuStemRules(rules);
  addSoundChangeRules(rules);
  return rules;
}

// The last kana of `text` (its last two bytes): what an ichidan stem ends in.
std::uint16_t lastKanaOf(std::string_view text) {
  if (text.size() < 2) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(text[text.size() - 2]) << 8 |
                                    static_cast<unsigned char>(text.back()));
}

// Whether `rule` is one of the ichidan verbs' (and 来る's as written),
// whose ending follows the verb's stem: its replacement is る, and it
// applies to nothing else.
bool isIchidanRule(const DeinflectionRule& rule) {
  return rule.replacement == "ru" && (rule.appliesTo & ~kIchidanLike) == 0;
}

// Whether `word` ends in `ending` at a character's start.
bool endsWith(std::string_view word, std::string_view ending) {
  if (ending.size() > word.size() || word.substr(word.size() - ending.size()) != ending) {
    return false;
  }
  std::size_t at = 0;
  std::size_t start = word.size() - ending.size();
  while (at < start) at += lengthByLead(static_cast<unsigned char>(word[at]));
  return at == start;
}

// The rules in kana, by their endings: those a word ends in are found at
// once.
class KanaRules {
 public:
  KanaRules(const KanaRules&) = delete;
  KanaRules& operator=(const KanaRules&) = delete;
  KanaRules() {
    // The kana are spelled into one arena that never moves: its room is
    // reserved first, at two bytes a letter of romaji, for each rule and
    // for each way it may be written.
    std::vector<std::pair<std::string, std::string_view>> written;  // kana, as written
    std::size_t room = 0;
    for (const WrittenKana& w : kWrittenKana) {
      written.emplace_back(kanaOf(w.kana), w.asWritten);
      room += w.asWritten.size();
    }
    for (const DeinflectionRule& rule : deinflectionRules())
      room += 2 * (2 * rule.ending.size() + rule.replacement.size()) * (1 + written.size());
    arena_.reserve(room);
    rules_.reserve(deinflectionRules().size() * 5 / 4);
    std::string_view replacement;
    const DeinflectionRule* previous = nullptr;
    for (const DeinflectionRule& rule : deinflectionRules()) {
      // Rules come in runs of one replacement: it is spelled once a run.
      if (previous == nullptr || rule.replacement != previous->replacement)
        replacement = spelled(kanaOf(rule.replacement));
      previous = &rule;
      std::string_view ending = spelled(kanaOf(rule.ending));
      if (ending.empty()) {
        anyEnding_.push_back({ending, replacement, &rule, {}, 0});
        continue;
      }
      addRule(ending, replacement, rule);
      // The same rule, its ending's last kana written with a kanji.
      for (const auto& [kana, asWritten] : written) {
        if (!endsWith(ending, kana)) continue;
        std::string other(ending.substr(0, ending.size() - kana.size()));
        addRule(spelled(other + std::string(asWritten)), replacement, rule);
      }
    }
    std::sort(rules_.begin(), rules_.end(), [](const KanaRule& a, const KanaRule& b) {
      return std::tie(a.reversed, a.order) < std::tie(b.reversed, b.order);
    });
    for (std::string_view romaji : kIchidanStemKana)
      ichidanStemKana_.push_back(lastKanaOf(kanaOf(romaji)));
    std::sort(ichidanStemKana_.begin(), ichidanStemKana_.end());
  }

  // Whether `rule` may take `stem` (EUC-JP, the word without the rule's
  // ending) for the stem of the word it makes: an ichidan rule takes a stem
  // that ends in a kanji or in kana of the i or e rows, hiragana or
  // katakana alike, and no empty one.
  bool takesStem(const KanaRule& rule, std::string_view stem) const {
    if (!isIchidanRule(*rule.rule)) return true;
    if (stem.size() < 2 || static_cast<unsigned char>(stem.back()) < 0x80) return false;
    if (stem.size() >= 3 && static_cast<unsigned char>(stem[stem.size() - 3]) == kSingleShift3)
      return true;  // a kanji of the supplementary set
    unsigned char lead = static_cast<unsigned char>(stem[stem.size() - 2]);
    if (lead >= kFirstKanjiRow) return true;
    if (lead != kHiraganaLead && lead != kKatakanaLead) return false;
    std::uint16_t asHiragana =
        static_cast<std::uint16_t>(kHiraganaLead << 8 | static_cast<unsigned char>(stem.back()));
    return std::binary_search(ichidanStemKana_.begin(), ichidanStemKana_.end(), asHiragana);
  }

  // The classes of the word `rule` makes of `stem`: its own, and する's
  // where an ichidan rule meets 為, する as written (為ない, 為ます).
  std::uint32_t classesMade(const KanaRule& rule, std::string_view stem) const {
    std::uint32_t classes = rule.rule->appliesTo;
    if (isIchidanRule(*rule.rule) && stem.size() >= 2 &&
        stem.substr(stem.size() - 2) == kSuruAsWritten) {
      classes |= kSuru;
    }
    return classes;
  }

  // The rules with no ending, which apply to any word (食べ: 食べる).
  const std::vector<KanaRule>& anyEnding() const { return anyEnding_; }

  // Sets `rules` to the rules whose ending `word` ends in, at a character's
  // start, in the tables' order. The rules are sorted by their endings
  // reversed: those `word` ends in are found by its last character, its
  // last two, and so on, while some ending goes on that way.
  void endingsOf(std::string_view word, std::vector<const KanaRule*>& rules) const {
    rules.clear();
    std::vector<std::size_t> starts;  // of the word's characters
    for (std::size_t at = 0; at < word.size();
         at += lengthByLead(static_cast<unsigned char>(word[at]))) {
      starts.push_back(at);
    }
    std::string reversed;
    std::size_t end = word.size();
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
      if (end - *start != 2) break;  // the endings hold characters of two bytes only
      reversed.append(word.substr(*start, 2));
      end = *start;
      auto at = std::lower_bound(
          rules_.begin(), rules_.end(), reversed,
          [](const KanaRule& rule, const std::string& wanted) { return rule.reversed < wanted; });
      if (at == rules_.end() || at->reversed.substr(0, reversed.size()) != reversed) break;
      for (; at != rules_.end() && at->reversed == reversed; ++at) rules.push_back(&*at);
    }
    std::sort(rules.begin(), rules.end(),
              [](const KanaRule* a, const KanaRule* b) { return a->order < b->order; });
  }

 private:
  // EUC-JP: 為, the kanji of する as written.
  static constexpr std::string_view kSuruAsWritten = "\xB0\xD9";

  // Adds the rule that turns `ending` into `replacement`, both kept in the
  // arena, with its ending reversed there.
  void addRule(std::string_view ending, std::string_view replacement,
               const DeinflectionRule& rule) {
    if (ending.size() % 2 != 0)
      throw std::logic_error("a deinflection rule's ending is not made of kana and kanji");
    std::string reversed;
    for (std::size_t at = ending.size(); at > 0; at -= 2) reversed.append(ending.substr(at - 2, 2));
    rules_.push_back(
        {ending, replacement, &rule, spelled(reversed), static_cast<std::uint32_t>(rules_.size())});
  }

  // `kana` kept in the arena.
  std::string_view spelled(const std::string& kana) {
    if (arena_.size() + kana.size() > arena_.capacity())
      throw std::logic_error("the deinflection rules' kana outgrew their room");
    std::size_t at = arena_.size();
    arena_ += kana;
    return std::string_view(arena_).substr(at);
  }

  std::string arena_;  // every rule's kana, which the rules view
  std::vector<KanaRule> rules_;
  std::vector<KanaRule> anyEnding_;
  std::vector<std::uint16_t> ichidanStemKana_;  // as lastKanaOf gives them, sorted
};

const KanaRules& kanaRules() {
  static const KanaRules rules;
  return rules;
}

}  // namespace

const std::vector<DeinflectionRule>& deinflectionRules() {
  static const std::vector<DeinflectionRule> rules = makeRules();
  return rules;
}

std::uint32_t classesOfPartOfSpeech(std::string_view tag) {
  for (const TagClasses& named : kTagClasses) {
    if (named.tag == tag) return named.classes;
  }
  return 0;
}

std::vector<Deinflection> deinflect(std::string_view word) {
  std::vector<Deinflection> found;
  std::vector<std::size_t> steps;  // rules applied to make each word found
  std::unordered_set<std::string> seen;
  auto seenKey = [](const std::string& w, std::uint32_t classes) {
    return w + '\0' + std::to_string(classes);
  };
  // The word itself, as any form, begins the search and is dropped after.
  found.push_back({std::string(word), kAnyWordClass, {}});
  steps.push_back(0);
  seen.insert(seenKey(found[0].word, kAnyWordClass));
  // Applies `kana`, whose ending the word found at `next` ends in, where
  // it may.
  auto apply = [&](std::size_t next, const KanaRule& kana) {
    const Deinflection& from = found[next];
    if ((from.classes & kana.rule->yields) == 0) return;
    std::string_view stem =
        std::string_view(from.word).substr(0, from.word.size() - kana.ending.size());
    if (!kanaRules().takesStem(kana, stem)) return;
    std::string made(stem);
    made += kana.replacement;
    std::uint32_t classes = kanaRules().classesMade(kana, stem);
    if (made.empty() || !seen.insert(seenKey(made, classes)).second) return;
    if (found.size() == kMostDeinflections + 1) return;
    std::vector<std::string_view> forms;
    if (!kana.rule->form.empty()) forms.push_back(kana.rule->form);
    forms.insert(forms.end(), from.forms.begin(), from.forms.end());
    found.push_back({std::move(made), classes, std::move(forms)});
    steps.push_back(steps[next] + 1);
  };
  std::vector<const KanaRule*> endings;
  for (std::size_t next = 0; next < found.size(); ++next) {
    if (steps[next] == kMostDeinflectionSteps) continue;
    for (const KanaRule& kana : kanaRules().anyEnding()) {
      if (endsWith(found[next].word, kana.ending)) apply(next, kana);
    }
    kanaRules().endingsOf(found[next].word, endings);
    for (const KanaRule* kana : endings) apply(next, *kana);
  }
  found.erase(found.begin());
  return found;
}

}  // namespace yomidex
