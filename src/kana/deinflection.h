// Deinflection: the dictionary forms a conjugated Japanese word can come
// from. 食べました can be 食べる in its polite past; 行かなかった, 行く in its
// negative, then that in its past. The word is worked on as kana at its end:
// a word as written keeps its stem as it stands (食べ), and a query in romaji
// is read as kana first (romaji_kana.h).
//
// The rules are data: kDeinflectionRules, and rules made from tables when
// the first deinflection needs them (the godan verbs' stems by row times
// their forms, the masu stem of every verb times what follows it, every row
// of kana times the spoken sound changes of adjectives). Each turns a
// word ending in its `ending` into one ending in its `replacement`, names
// the form it undoes, and says which words it may apply to by word classes
// (WordClass): the conjugated word must conjugate like one of `yields` (so
// that 食べなかった, past of an adjective-like ない form, is undone first by
// the adjective's past, then by the verb's negative), and the word it makes
// is one of `appliesTo`. A word found this way is only what it may be: a
// lookup keeps the entries whose parts of speech (classesOfPartOfSpeech) are
// among its classes, which tells an ichidan verb from a godan one (着て is
// 着る, v1; 切って is 切る, v5r).
//
// Chains end: at most kMostDeinflectionSteps rules are applied one after the
// other, and at most kMostDeinflections words are given for one word.

#ifndef YOMIDEX_KANA_DEINFLECTION_H_
#define YOMIDEX_KANA_DEINFLECTION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yomidex {

// What a word conjugates like, one bit each. The first are dictionary forms
// as edict tags them; the last two are forms on the way to one.
enum WordClass : std::uint32_t {
  kIchidan = 1u << 0,          // v1, v1-s: 食べる
  kGodanU = 1u << 1,           // v5u: 買う
  kGodanUSpecial = 1u << 2,    // v5u-s: 問う (問うた)
  kGodanK = 1u << 3,           // v5k: 書く
  kGodanIku = 1u << 4,         // v5k-s: 行く (行った)
  kGodanG = 1u << 5,           // v5g: 泳ぐ
  kGodanS = 1u << 6,           // v5s: 話す
  kGodanT = 1u << 7,           // v5t: 待つ
  kGodanN = 1u << 8,           // v5n: 死ぬ
  kGodanB = 1u << 9,           // v5b: 遊ぶ
  kGodanM = 1u << 10,          // v5m: 読む
  kGodanR = 1u << 11,          // v5r: 切る
  kGodanAru = 1u << 12,        // v5r-i: ある (ない)
  kGodanHonorific = 1u << 13,  // v5aru: なさる (なさいます)
  kKuru = 1u << 14,            // vk: 来る
  kSuru = 1u << 15,            // vs-i, vs-s: する, 愛する
  kSuruSpecial = 1u << 16,     // vs-s also: 愛する (愛さない)
  kSuruNoun = 1u << 17,        // vs: a noun that takes する (勉強)
  kZuru = 1u << 18,            // vz: 信ずる
  kAdjective = 1u << 19,       // adj-i: 高い; and what conjugates like it (ない, たい)
  kAdjectiveIi = 1u << 20,     // adj-ix: いい (よかった)
  kAdjectivalNoun = 1u << 21,  // adj-na: 静か (静かだ)
  kTeForm = 1u << 22,          // a te-form: what ている, てしまう are made from
  kFinal = 1u << 23,           // a form that conjugates no further
};

inline constexpr std::uint32_t kAnyWordClass = (1u << 24) - 1;

// The most rules applied one after the other: 食べさせられなかった is four
// (causative, passive, negative, past).
inline constexpr std::size_t kMostDeinflectionSteps = 8;
// The most words given for one word.
inline constexpr std::size_t kMostDeinflections = 512;

// One rule, its endings as they are written in the table: in the program's
// romaji (the keys' spelling), which the rules are read from into kana.
struct DeinflectionRule {
  std::string_view ending;
  std::string_view replacement;
  std::string_view form;  // what it undoes ("polite past"); "" for none
  std::uint32_t appliesTo;
  std::uint32_t yields;
};

// A word the one given may be a conjugation of.
struct Deinflection {
  std::string word;       // EUC-JP: the stem as it was, the ending in hiragana
  std::uint32_t classes;  // what it must be (WordClass bits)
  // The forms undone, from the dictionary form outward: 行く, then
  // "negative", then "past" for 行かなかった.
  std::vector<std::string_view> forms;
};

// The words `word` (EUC-JP) may be a conjugation of, nearest first (fewest
// rules applied), each word with the same classes once; not `word` itself.
std::vector<Deinflection> deinflect(std::string_view word);

// The classes an edict part-of-speech tag ("v5k", "adj-i") names; 0 for a
// tag that names none of them.
std::uint32_t classesOfPartOfSpeech(std::string_view tag);

// Every rule, as the tables make them (for tests and checks).
const std::vector<DeinflectionRule>& deinflectionRules();

}  // namespace yomidex

#endif  // YOMIDEX_KANA_DEINFLECTION_H_
