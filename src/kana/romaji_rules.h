// The rewriting rules that turn the romaji of single kana units into the
// romaji users type. After every unit of a reading has been replaced by its
// romaji, two passes rewrite the text:
//
//  1. Doubling: each small tsu ("+tu") becomes a copy of the character that
//     follows it ("ki+tute" -> "kitte"), or nothing at the end of the text.
//  2. Contraction: the rules of kContractionRules, one after the other, each
//     until its pattern is gone ("ki+ya" -> "kya", "shi+ya" -> "sha").
//
// Each pass repeatedly rewrites the leftmost occurrence of its pattern and then
// searches again from the start of the text. Every replacement is shorter than
// its pattern, so each pass ends; both run in time linear in the text.

#ifndef YOMIDEX_KANA_ROMAJI_RULES_H_
#define YOMIDEX_KANA_ROMAJI_RULES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace yomidex {

// A pattern and the shorter text that replaces it.
struct ContractionRule {
  std::string_view pattern;
  std::string_view replacement;
};

// Applied in this order. Rules 10 to 12 match the tails of rules 1 to 9 and
// must run after them: applied to "shi+ya", "i+ya" alone would leave "shya".
inline constexpr std::size_t kContractionRuleCount = 21;
inline constexpr ContractionRule kContractionRules[kContractionRuleCount] = {
    {"ji+ya", "ja"},   {"ji+yu", "ju"},   {"ji+yo", "jo"},                    //
    {"shi+ya", "sha"}, {"shi+yu", "shu"}, {"shi+yo", "sho"},                  //
    {"chi+ya", "cha"}, {"chi+yu", "chu"}, {"chi+yo", "cho"},                  //
    {"i+ya", "ya"},    {"i+yu", "yu"},    {"i+yo", "yo"},                     //
    {"fu+a", "fa"},    {"fu+i", "fi"},    {"fu+e", "fe"},    {"fu+o", "fo"},  //
    {"vu+a", "va"},    {"vu+i", "vi"},    {"vu+e", "ve"},    {"vu+o", "vo"},  //
    {"de+i", "di"},
};

// The romaji of the small tsu (っ and ッ), which doubles what follows it.
inline constexpr std::string_view kDoublingPattern = "+tu";

// Written in place of a unit that is not in the kana table.
inline constexpr std::string_view kUnknownUnitMarker = "[X]";

// Every pattern marks a small kana with this byte: text without it is left
// unchanged by both passes.
inline constexpr char kSmallKanaMark = '+';

// Pass 1: replaces each "+tu" by a copy of the character after it.
void doubleSmallTsu(std::string& romaji);

// Pass 2: applies kContractionRules in order.
void applyContractionRules(std::string& romaji);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_ROMAJI_RULES_H_
