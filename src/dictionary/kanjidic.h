// The character dictionary KANJIDIC: one kanji a line, with its codes, its
// readings and its meanings, read by --kanji (see kanji_lookup.h).
//
//   茶 3123 U8336 B140 G2 S9 F1116 ... チャ サ T1 ... {tea}
//
// A line is the kanji, its JIS X 0208 code in four hexadecimal digits, and
// fields separated by spaces: a code is capital letters and a value (B140:
// radical 140; G2: taught in grade 2; S9: nine strokes, a later S a common
// miscount; F1116: the 1116th most frequent; J3: old proficiency level 3;
// U8336: its Unicode scalar; N, V, H, D..., and others: index numbers of
// printed dictionaries); an on reading is katakana and a kun reading
// hiragana, with "." before its okurigana and "-" where it is an affix
// (つ.ぐ, -あて); T1 marks the name readings after it (nanori) and T2 the
// radical's names; a meaning is braced and may hold spaces ({rank next}).
// A field of no known kind is kept as it stands.
//
// To be looked up, a file of such lines becomes word list lines
// (kanjidicAsWordList): the kanji under each of its readings, the whole
// line its gloss, so that a dictionary of them answers a reading, a kanji
// as written, a meaning's words and a pattern like any word list.

#ifndef YOMIDEX_DICTIONARY_KANJIDIC_H_
#define YOMIDEX_DICTIONARY_KANJIDIC_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/text_file.h"

namespace yomidex {

// One kanji's line, read. Views into the line.
struct KanjiRecord {
  std::string_view kanji;  // the character, EUC-JP
  std::string_view jis;    // its JIS X 0208 code
  std::vector<std::string_view> on;
  std::vector<std::string_view> kun;
  std::vector<std::string_view> nanori;
  std::vector<std::string_view> meanings;  // without their braces
  // Digits, "" where the line has none.
  std::string_view strokes;
  std::string_view grade;
  std::string_view frequency;
  std::string_view radical;
  std::string_view jlpt;  // the old proficiency level (J)
  // Every other code: its letters and its value, in the line's order.
  std::vector<std::pair<std::string_view, std::string_view>> codes;
  // Fields of no known kind, and the radical's names (after T2), as they
  // stand.
  std::vector<std::string_view> other;
};

// The numbers a record keeps as its own fields, each the first code of its
// letters: the letters, what answers call it (json; rich), and where the
// record keeps it. Plain answers show the first kPlainKanjiNumbers.
struct KanjiNumber {
  std::string_view letters;
  std::string_view name;
  std::string_view label;
  std::string_view KanjiRecord::*field;
};
inline constexpr KanjiNumber kKanjiNumbers[] = {
    {"S", "strokes", "strokes", &KanjiRecord::strokes},
    {"G", "grade", "grade", &KanjiRecord::grade},
    {"F", "frequency", "frequency", &KanjiRecord::frequency},
    {"B", "radical", "radical", &KanjiRecord::radical},
    {"J", "jlpt", "old level", &KanjiRecord::jlpt},
};
inline constexpr std::size_t kPlainKanjiNumbers = 3;

// `digits`, a number field of a record, as a number: nothing where the line
// has none, or it is not decimal digits, at most nine of them.
std::optional<std::uint32_t> kanjiNumberOf(std::string_view digits);

// Reads `line` (EUC-JP, without its line feed) as a kanji's; false where it
// is not one (the file's header, a comment, a line without a kanji and its
// code).
bool parseKanjiLine(std::string_view line, KanjiRecord& record);

// A kanji's reading as a word list reading: its marks ("." and "-")
// taken out; and, for a reading with okurigana, its part before the "."
// (つ.ぐ gives つぐ and つ).
std::vector<std::string> readingFormsOf(std::string_view reading);

// Lines longer than this are not a kanji's: they are left out.
inline constexpr std::size_t kMostKanjiLineBytes = 1000;

// The word list lines of `text` (EUC-JP, KANJIDIC's lines): for each kanji's
// line "K rest", a line "K 【R】 K rest" for each distinct form R of its
// on and kun readings that is kana alone (a reading with marks of no known
// kind gives none), or "K K rest" where it has none. Past
// kKanjiBytesPerByte * n + kWordListBytesOfAnyText bytes of a text of n
// bytes, a line gives its first alone; so the lines stay within
// kMostWordListBytesPerByte * n + kWordListBytesOfAnyText bytes (see
// line_format.h). Other lines are left out.
TextBuffer kanjidicAsWordList(std::string_view text);
inline constexpr std::size_t kKanjiBytesPerByte = 8;

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_KANJIDIC_H_
