// Looking up kanji (--kanji): what a query finds in a character dictionary,
// a Dictionary opened in DictionaryFormat::kKanjidic (see kanjidic.h),
// whose entries are each kanji under each of its readings.
//
//   a query holding kanji    each distinct kanji of it, in order (茶道: 茶, 道)
//   romaji or kana           the kanji with that on or kun reading (cha,
//                            ちゃ; tsugu and tsu for つ.ぐ), common first
//   /words                   the kanji whose meanings hold every word
//   a pattern (*)            the kanji of every reading it matches
//
// Common first: by frequency where the line gives one, then by grade
// (taught at school, then the other common-use kanji, then those for
// names), then as the dictionary files them. Each kanji once.

#ifndef YOMIDEX_DICTIONARY_KANJI_LOOKUP_H_
#define YOMIDEX_DICTIONARY_KANJI_LOOKUP_H_

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/dictionary.h"
#include "dictionary/kanjidic.h"
#include "util/status.h"

namespace yomidex {

// The kanji of one query, read from their lines, which it keeps.
struct KanjiAnswer {
  std::vector<KanjiRecord> kanji;  // views into `lines`
  std::deque<std::string> lines;
};

// The distinct kanji of `text` (EUC-JP), in order.
std::vector<std::string_view> kanjiOf(std::string_view text);

// Answers `typed` (EUC-JP, cut as the console cuts it) from `kanji` into
// `answer`, the dictionary's answers made in `scratch`. Fails as
// Dictionary::answer does.
Status lookUpKanji(Dictionary& kanji, std::string_view typed, Answer& scratch, KanjiAnswer& answer);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_KANJI_LOOKUP_H_
