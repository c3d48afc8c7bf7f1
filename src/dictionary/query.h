// Queries: what a line typed at the console (or given as an argument), once
// in EUC-JP, asks of the dictionary. A query is classified by its bytes
// alone, by a pure function, into its kind, its normalised text and what
// the steps after its lookup make of it (whether its keys are shown, how it
// is ranked, what it may be a conjugation of, whether it may be read as
// text); then findHits answers it from a dictionary's lookups (see
// lookups.h). Both live here: callers read the Query's fields, never its
// kind, so a new kind of query is a new row of this file's table.
//
// The kinds, in the order they are told apart (no key of any dictionary
// holds `*`, begins with `/` or holds a byte of 0x80 or above, so the later
// kinds change no answer of the first):
//
//   English   begins with `/`, even with a `*`: the entries whose gloss holds
//             each word after the `/` (see gloss_search.h)
//   word pattern
//             holds `*` and, in a literal part, a character the kana
//             converter cannot read (a kanji, 々, ゝ): the entries whose word
//             as written (see line_words.h) the pattern matches, byte for
//             byte (茶* finds 茶道, *茶 finds 紅茶)
//   pattern   holds `*`: the entries of every key the pattern matches; its
//             parts in kana are turned into the romaji a reading's key is
//             made of (see kana/reading_key.h)
//   Japanese  begins with a byte of 0x80 or above: the entries filed under
//             the key its reading would be filed under (where that spells
//             kana), and the entries whose word as written is the query
//   exact     anything else: the entries filed under exactly the query
//
// Loosely (--loose), blanks before and after a query are ignored, a query
// of full-width letters is taken as the romaji it spells, and the lookups
// fold keys and query alike.

#ifndef YOMIDEX_DICTIONARY_QUERY_H_
#define YOMIDEX_DICTIONARY_QUERY_H_

#include <string>
#include <string_view>

#include "dictionary/hits.h"
#include "dictionary/lookups.h"

namespace yomidex {

inline constexpr char kEnglishMark = '/';

enum class QueryKind {
  kExact,
  kPattern,
  kWordPattern,
  kEnglish,
  kJapanese,
};

// How a Japanese query is written: in kana throughout (a reading, or a word
// that text writes in kana), with a kanji (a word as text writes it), or
// otherwise (none for the other kinds).
enum class Script { kNone, kKana, kKanji };

// What a query may be a conjugation of (see deinflected_hits.h): nothing,
// the word its romaji spells in kana, or the word as typed.
enum class Conjugated { kNothing, kRomaji, kAsTyped };

struct Query {
  QueryKind kind = QueryKind::kExact;
  // exact: the romaji sought; pattern: the pattern, its kana parts in
  // romaji; word pattern: the pattern as typed; English: what follows the
  // `/`; Japanese: the word as typed.
  std::string text;
  // Japanese: the key a reading of the query's kana is filed under ("" for
  // the other kinds).
  std::string romaji;
  // The romaji key it seeks, which keys to try can be found for where it
  // finds nothing: exact: the text; Japanese: its key where that spells
  // kana; "" otherwise.
  std::string sought;
  // Whether the keys of its entries are worth showing beside them: they are
  // not simply the query (a pattern, English, a loose lookup).
  bool showsKeys = false;
  // Whether its text is English words sought in glosses (English): ranking
  // weighs each gloss against them, and kanji are found by their meanings.
  bool seeksGlossWords = false;
  // Whether it is Japanese that may be text (Japanese): read word after
  // word where it finds nothing as a whole (or always, with --scan); and a
  // stretch of a text is a word only where it would be such a query.
  bool readsAsText = false;
  // Whether, where every query is read as text, its words are what blanks
  // separate (exact: romaji typed with blanks).
  bool splitsAtBlanks = false;
  Conjugated conjugated = Conjugated::kNothing;
  // Whether it is looked up loosely: its entries may be filed under keys
  // other than the one it seeks.
  bool loose = false;
  // Whether its own entries are those of one reading (exact, Japanese), as
  // words of which they are ranked; those of a pattern or English are not.
  bool oneReading = false;
  // Japanese: how it is written, which weighs its entries against those of
  // what it may be a conjugation of (ranking.h).
  Script script = Script::kNone;

  bool operator==(const Query& other) const {
    return kind == other.kind && text == other.text && romaji == other.romaji;
  }
};

// The query that `typed` (EUC-JP, the console's cut applied) asks, looked
// up exactly or `loose`ly.
Query classifyQuery(std::string_view typed, bool loose);

// The query that `form`, a dictionary form of what `query` may be a
// conjugation of (kana, EUC-JP), asks: as `query` would ask, had it been
// typed as that form (romaji by its key; Japanese by its key and as written).
Query queryOfForm(const Query& query, std::string_view form);

// Adds the entries that answer `query` to `hits`, in index order.
void findHits(const Query& query, Lookups& lookups, Hits& hits);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_QUERY_H_
