// Dictionaries of the edict family (edict, edict2, enamdict), read where
// --dictionary-format=edict says so, as word list lines: their text is
// turned into the word list format's as it is read, and then loaded,
// indexed and answered like any word list.
//
//   edict, enamdict   KANJI [KANA] /(tags) gloss/gloss/
//                     KANA /(tags) gloss/
//   edict2            KANJI-1;KANJI-2(iK) [KANA-1;KANA-2(KANJI-1)] /gloss/EntL1234567X/
//
// An edict or enamdict line with a reading bracket becomes
// `KANJI 【KANA】 /gloss/`, byte for byte as tools/edict-to-yomidex makes it;
// every other line stays as it is (the header line "　？？？ /EDICT..."
// too). An edict2 line (several headwords or readings, tags on them, or an
// entry number) becomes one line for each headword and each reading that
// applies to it (a reading's restriction "(KANJI-1)" names the headwords it
// applies to), as edict makes them: a headword's and a reading's tags
// ("(iK)", "(ik)") go before the first gloss, and "(P)" on a headword is
// left to the entry's own "(P)". The entry's number stays the gloss's last
// field: answers show it apart (glossShown, entryNumberOf). A line with
// readings but no headword gives one line for each reading.

#ifndef YOMIDEX_DICTIONARY_EDICT_FORMAT_H_
#define YOMIDEX_DICTIONARY_EDICT_FORMAT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/line_format.h"
#include "dictionary/line_numbers.h"
#include "util/text_file.h"

namespace yomidex {

// The word list lines of a text of n bytes stay within the bound every
// format keeps (line_format.h): where expanding an edict2 line into its
// lines would pass the first kExpandedBytesPerByte * n +
// kWordListBytesOfAnyText bytes, the line gives its first headword and
// reading alone.
inline constexpr std::size_t kExpandedBytesPerByte = 4;

// `text` (EUC-JP, a file of the edict family) as word list lines (EUC-JP);
// where `steps` is not null, with the steps of their numbers in `text`
// (see line_numbers.h).
TextBuffer edictAsWordList(std::string_view text, std::vector<LineStep>* steps = nullptr);

// The same, made of `text` itself: in place where no line is edict2's (as
// edict and enamdict are published), with no second copy of the text.
void convertToWordList(TextBuffer& text, std::vector<LineStep>& steps);

// `gloss` as an answer of the edict family shows it: without its last
// field where that is the entry's number ("/EntL1234567X/").
std::string_view glossShown(std::string_view gloss);

// The entry's number `gloss` ends with (1234567 of "/EntL1234567X/"), or 0
// where it has none.
std::uint64_t entryNumberOf(std::string_view gloss);

// Whether `text` begins with the header line edict and enamdict carry
// ("　？？？ /EDICT", "　？？？ /ENAMDICT", in EUC-JP or UTF-8).
bool beginsWithEdictHeader(std::string_view text);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_EDICT_FORMAT_H_
