// From romaji back to kana: the hiragana that a key spells. A key is what
// the kana converter makes of a reading (see reading_key.h), so the way back
// reads the converter's own spellings: each row's romaji ("ka", "shi",
// "n'"), each small kana after the kana it contracts with ("kya", "sha"),
// and a doubled consonant for the small tsu ("kitte"). Where the spelling
// has several readings ("di" is ぢ and でぃ), one of them is given: one
// whose key is the romaji again, which is all a lookup by key needs.
//
// Loosely, the romaji is first taken as the romaji fold takes it (capitals,
// Kunrei-shiki and Hepburn's own spellings; see romaji_fold.h), and an "n"
// before a consonant or at the end is ん: what people type ("yonda",
// "shimbun") reads as kana whose key folds as the typed text folds.
//
// Used where a query in romaji is to be worked on as kana (deinflection.h).

#ifndef YOMIDEX_KANA_ROMAJI_KANA_H_
#define YOMIDEX_KANA_ROMAJI_KANA_H_

#include <string>
#include <string_view>

namespace yomidex {

// The hiragana (EUC-JP) whose key is `romaji` into `kana`; false where
// there is none (a letter no kana is spelled with, a text that is not
// ASCII).
bool kanaOfKey(std::string_view romaji, std::string& kana);

// The hiragana `romaji` spells, read as kanaOfKey reads it but without
// making sure that its key is `romaji` again: for the program's own tables,
// whose every entry a test checks with kanaOfKey.
bool kanaSpelledBy(std::string_view romaji, std::string& kana);

// The hiragana whose key folds as `typed` folds (see romaji_fold.h) into
// `kana`, reading it as people type romaji; false where there is none.
bool kanaOfTypedRomaji(std::string_view typed, std::string& kana);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_ROMAJI_KANA_H_
