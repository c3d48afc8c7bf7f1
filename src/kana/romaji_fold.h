// The romaji fold: one spelling for the many ways a reading is typed in
// romaji. The reading index spells every key one way (Hepburn as the kana
// table gives it: "shin'bun'", "toukyou", "ko-hi-", "maccha"); people type
// Hepburn as taught ("shimbun", "matcha"), Kunrei-shiki from school ("sinbun",
// "tya"), long vowels dropped, doubled or with a macron ("tokyo", "koohii",
// "tōkyō"). The fold maps all of these to the same text, and is applied alike
// to queries and keys: a loose lookup finds the keys that fold to what the
// query folds to.
//
// The fold applies the steps of kFoldRules in order, each over the whole
// text that the step before left:
//
//   1. letters: full-width forms of ASCII (U+FF01 to U+FF5E, as an input
//      method left on types them) to ASCII, ASCII capitals to lower case,
//      and the vowels with a macron or a circumflex to the plain vowel, as
//      UTF-8 and as EUC-JP (JIS X 0212: what a line typed in any console
//      encoding becomes);
//   2. Kunrei-shiki and Nihon-shiki syllables to the index's spelling;
//   3. Hepburn's own spellings to the index's;
//   4. the index's spelling of the extended katakana of loanwords (chi+e,
//      te+i) and the ways people type them (che, ti, thi) to one;
//   5. the marks ' + | - removed;
//   6. long vowels to one vowel, once, from left to right.
//
// There is no rule for m before m: the index spells a doubled m ("gummo",
// from a small tsu) that way, and a rule would have to rewrite it; "nm" is how
// revised Hepburn, and the fold, spell n before m.
//
// Steps 2, 3 and 4 rewrite syllables, not any run of letters: a rule matches
// only where a syllable begins, so "hu" -> "fu" leaves "shu" alone and "ti" ->
// "chi" never touches a "t" that doubles the consonant after it. Every other
// step rewrites wherever its text stands. The fold of an empty text is empty,
// and the fold of any ASCII text is ASCII.

#ifndef YOMIDEX_KANA_ROMAJI_FOLD_H_
#define YOMIDEX_KANA_ROMAJI_FOLD_H_

#include <string>
#include <string_view>

namespace yomidex {

enum class FoldStep {
  kLetters = 1,
  kKunrei = 2,
  kHepburn = 3,
  kLoanwords = 4,
  kMarks = 5,
  kLongVowels = 6,
};

// One rule: `from` becomes `to`. Within a step, the longest `from` that
// matches wins.
struct FoldRule {
  FoldStep step;
  std::string_view from;
  std::string_view to;
  std::string_view example;  // a text and what this rule alone makes of it
};

// Step 1 also turns every ASCII capital into its lower-case letter
// ("Tokyo" -> "tokyo"); the 26 are not listed. And it turns the full-width
// forms of ASCII into ASCII (capitals into small letters): in UTF-8 all 94
// (EF BC 81 to EF BD 9E, in order), in EUC-JP the digits and letters (row 3:
// A3 B0 to A3 FA, as ASCII 0x30 to 0x7A) and the signs of kFullWidthSigns.
struct FullWidthSign {
  unsigned char second;  // EUC-JP 0xA1 and this byte
  char ascii;
};
inline constexpr FullWidthSign kFullWidthSigns[] = {
    {0xAA, '!'}, {0xF4, '#'}, {0xF0, '$'}, {0xF3, '%'},  {0xF5, '&'}, {0xCA, '('},
    {0xCB, ')'}, {0xF6, '*'}, {0xDC, '+'}, {0xA4, ','},  {0xDD, '-'}, {0xA5, '.'},
    {0xBF, '/'}, {0xA7, ':'}, {0xA8, ';'}, {0xE3, '<'},  {0xE1, '='}, {0xE4, '>'},
    {0xA9, '?'}, {0xF7, '@'}, {0xCE, '['}, {0xC0, '\\'}, {0xCF, ']'}, {0xB0, '^'},
    {0xB2, '_'}, {0xAE, '`'}, {0xD0, '{'}, {0xC3, '|'},  {0xD1, '}'},
};

inline constexpr FoldRule kFoldRules[] = {
    {FoldStep::kLetters, "\xC4\x81", "a", "r\xC4\x81men -> ramen"},         // ā
    {FoldStep::kLetters, "\xC4\xAB", "i", "on\xC4\xABsan -> onisan"},       // ī
    {FoldStep::kLetters, "\xC5\xAB", "u", "j\xC5\xAB -> ju"},               // ū
    {FoldStep::kLetters, "\xC4\x93", "e", "n\xC4\x93san -> nesan"},         // ē
    {FoldStep::kLetters, "\xC5\x8D", "o", "t\xC5\x8Dky\xC5\x8D -> tokyo"},  // ō
    {FoldStep::kLetters, "\xC4\x80", "a", "\xC4\x80 -> a"},                 // Ā
    {FoldStep::kLetters, "\xC4\xAA", "i", "\xC4\xAA -> i"},                 // Ī
    {FoldStep::kLetters, "\xC5\xAA", "u", "\xC5\xAA -> u"},                 // Ū
    {FoldStep::kLetters, "\xC4\x92", "e", "\xC4\x92 -> e"},                 // Ē
    {FoldStep::kLetters, "\xC5\x8C", "o", "\xC5\x8Csaka -> osaka"},         // Ō
    {FoldStep::kLetters, "\xC3\xA2", "a", "r\xC3\xA2men -> ramen"},         // â
    {FoldStep::kLetters, "\xC3\xAE", "i", "on\xC3\xAE -> oni"},             // î
    {FoldStep::kLetters, "\xC3\xBB", "u", "j\xC3\xBB -> ju"},               // û
    {FoldStep::kLetters, "\xC3\xAA", "e", "n\xC3\xAA -> ne"},               // ê
    {FoldStep::kLetters, "\xC3\xB4", "o", "t\xC3\xB4ky\xC3\xB4 -> tokyo"},  // ô
    {FoldStep::kLetters, "\xC3\x82", "a", "\xC3\x82 -> a"},                 // Â
    {FoldStep::kLetters, "\xC3\x8E", "i", "\xC3\x8E -> i"},                 // Î
    {FoldStep::kLetters, "\xC3\x9B", "u", "\xC3\x9B -> u"},                 // Û
    {FoldStep::kLetters, "\xC3\x8A", "e", "\xC3\x8A -> e"},                 // Ê
    {FoldStep::kLetters, "\xC3\x94", "o", "\xC3\x94 -> o"},                 // Ô
    {FoldStep::kLetters, "\x8F\xAB\xA7", "a", "\x8F\xAB\xA7 -> a"},         // ā, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xC5", "i", "\x8F\xAB\xC5 -> i"},         // ī, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xE9", "u", "\x8F\xAB\xE9 -> u"},         // ū, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xB7", "e", "\x8F\xAB\xB7 -> e"},         // ē, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xD7", "o", "\x8F\xAB\xD7 -> o"},         // ō, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xA7", "a", "\x8F\xAA\xA7 -> a"},         // Ā, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xC5", "i", "\x8F\xAA\xC5 -> i"},         // Ī, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xE9", "u", "\x8F\xAA\xE9 -> u"},         // Ū, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xB7", "e", "\x8F\xAA\xB7 -> e"},         // Ē, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xD7", "o", "\x8F\xAA\xD7 -> o"},         // Ō, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xA4", "a", "\x8F\xAB\xA4 -> a"},         // â, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xC2", "i", "\x8F\xAB\xC2 -> i"},         // î, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xE5", "u", "\x8F\xAB\xE5 -> u"},         // û, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xB4", "e", "\x8F\xAB\xB4 -> e"},         // ê, EUC-JP
    {FoldStep::kLetters, "\x8F\xAB\xD4", "o", "\x8F\xAB\xD4 -> o"},         // ô, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xA4", "a", "\x8F\xAA\xA4 -> a"},         // Â, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xC2", "i", "\x8F\xAA\xC2 -> i"},         // Î, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xE5", "u", "\x8F\xAA\xE5 -> u"},         // Û, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xB4", "e", "\x8F\xAA\xB4 -> e"},         // Ê, EUC-JP
    {FoldStep::kLetters, "\x8F\xAA\xD4", "o", "\x8F\xAA\xD4 -> o"},         // Ô, EUC-JP

    {FoldStep::kKunrei, "si", "shi", "sinbun -> shinbun"},
    {FoldStep::kKunrei, "zi", "ji", "kanzi -> kanji"},
    {FoldStep::kKunrei, "ti", "chi", "tikatetu -> chikatetsu"},
    {FoldStep::kKunrei, "tu", "tsu", "tukue -> tsukue"},
    {FoldStep::kKunrei, "hu", "fu", "huzisan -> fujisan"},
    {FoldStep::kKunrei, "sya", "sha", "syasin -> shashin"},
    {FoldStep::kKunrei, "syu", "shu", "syukudai -> shukudai"},
    {FoldStep::kKunrei, "syo", "sho", "syokuzi -> shokuji"},
    {FoldStep::kKunrei, "zya", "ja", "zyanken -> janken"},
    {FoldStep::kKunrei, "zyu", "ju", "zyuu -> juu"},
    {FoldStep::kKunrei, "zyo", "jo", "zyosi -> joshi"},
    {FoldStep::kKunrei, "jya", "ja", "jya -> ja"},
    {FoldStep::kKunrei, "jyu", "ju", "jyuu -> juu"},
    {FoldStep::kKunrei, "jyo", "jo", "jyouzu -> jouzu"},
    {FoldStep::kKunrei, "tya", "cha", "otya -> ocha"},
    {FoldStep::kKunrei, "tyu", "chu", "tyuui -> chuui"},
    {FoldStep::kKunrei, "tyo", "cho", "tyokin -> chokin"},

    {FoldStep::kHepburn, "tch", "cch", "matcha -> maccha"},
    {FoldStep::kHepburn, "mb", "nb", "shimbun -> shinbun"},
    {FoldStep::kHepburn, "mp", "np", "sempai -> senpai"},

    // The extended katakana of loanwords, which the index spells by their
    // kana (チェ chi+e) and people type as they sound (che), each as its
    // sound folds (te+i as ti does: chi). After Kunrei-shiki, whose zi+e is
    // ji+e.
    {FoldStep::kLoanwords, "chi+e", "che", "chi+ekku -> chekku"},
    {FoldStep::kLoanwords, "shi+e", "she", "shi+eru -> sheru"},
    {FoldStep::kLoanwords, "ji+e", "je", "ji+etto -> jetto"},
    {FoldStep::kLoanwords, "te+i", "chi", "sekyurite+i -> sekyurichi"},
    {FoldStep::kLoanwords, "de+i", "di", "de+i -> di"},
    {FoldStep::kLoanwords, "thi", "chi", "pa-thi- -> pa-chi-"},  // as input methods take them
    {FoldStep::kLoanwords, "dhi", "di", "dhisuku -> disuku"},
    {FoldStep::kLoanwords, "dhu", "dyu", "dhuetto -> dyuetto"},
    {FoldStep::kLoanwords, "twu", "tsu", "twu- -> tsu-"},
    {FoldStep::kLoanwords, "te+yu", "chu", "te+yu- -> chu-"},
    {FoldStep::kLoanwords, "de+yu", "dyu", "de+yuetto -> dyuetto"},
    {FoldStep::kLoanwords, "to+u", "tsu", "to+u- -> tsu-"},
    {FoldStep::kLoanwords, "do+u", "du", "do+u -> du"},
    {FoldStep::kLoanwords, "tsu+a", "tsa", "tsu+a -> tsa"},
    {FoldStep::kLoanwords, "tsu+i", "tsi", "tsu+i -> tsi"},
    {FoldStep::kLoanwords, "tsu+e", "tse", "tsu+e -> tse"},
    {FoldStep::kLoanwords, "tsu+o", "tso", "tsu+o -> tso"},
    {FoldStep::kLoanwords, "fu+yu", "fyu", "fu+yu- -> fyu-"},
    {FoldStep::kLoanwords, "i+e", "ye", "i+e -> ye"},
    {FoldStep::kLoanwords, "ku+a", "kwa", "ku+a -> kwa"},
    {FoldStep::kLoanwords, "gu+a", "gwa", "gu+a -> gwa"},
    {FoldStep::kLoanwords, "u+o", "wo", "u+o-ta- -> wo-ta-"},
    {FoldStep::kLoanwords, "wi", "ui", "windou -> uindou"},
    {FoldStep::kLoanwords, "we", "ue", "sofutowea -> sofutouea"},

    {FoldStep::kMarks, "'", "", "shin'bun' -> shinbun"},
    {FoldStep::kMarks, "+", "", "te+i -> tei"},
    {FoldStep::kMarks, "|", "", "a|b -> ab"},
    {FoldStep::kMarks, "-", "", "ko-hi- -> kohi"},

    {FoldStep::kLongVowels, "ou", "o", "toukyou -> tokyo"},
    {FoldStep::kLongVowels, "oo", "o", "oosaka -> osaka"},
    {FoldStep::kLongVowels, "uu", "u", "kuuki -> kuki"},
    {FoldStep::kLongVowels, "aa", "a", "okaasan -> okasan"},
    {FoldStep::kLongVowels, "ii", "i", "oniisan -> onisan"},
    {FoldStep::kLongVowels, "ee", "e", "oneesan -> onesan"},
};

// The fold of `romaji`: every step of kFoldRules, in order.
std::string foldRomaji(std::string_view romaji);
// The same into `folded`, whose storage is used again.
void foldRomaji(std::string_view romaji, std::string& folded);

// `romaji` as typed in the index's spelling of syllables: steps 1 to 3 of
// the fold alone (Tabemasita: tabemashita), its marks and long vowels as
// typed, so that it may still be read as kana.
std::string inIndexSyllables(std::string_view romaji);

// One step of the fold alone, for tests and checks.
std::string applyFoldStep(FoldStep step, std::string_view text);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_ROMAJI_FOLD_H_
