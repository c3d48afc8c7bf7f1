// The answers to queries: what the console writes for a query that is not a
// quit word, and what yomidex writes for a query on its command line.
//
// Every answer is the same shape: one line per entry found, its key, a tab
// and its gloss, then an empty line; or "No match." and an empty line. It is
// written at once and then flushed. With the word shown, a line is the key,
// a tab, the headword (and the reading in 【 】 where the line has one), a
// tab and the gloss. What is written is converted from the dictionary's
// EUC-JP to the console's charset.
//
// Kinds of query, told apart by their bytes (no key of any dictionary holds
// `*`, begins with `/` or holds a byte of 0x80 or above, so the later kinds
// change no answer of the first):
//
//   exact     the entries filed under exactly the query, in index order
//   pattern   holds `*` (see util/wildcard.h): the entries of every key the
//             pattern matches, keys in index order
//   English   begins with `/`, even with a `*`: the entries whose gloss holds
//             each word after the `/` (see dictionary/gloss_search.h), in
//             index order; none when there is no word
//   Japanese  begins with a byte of 0x80 or above (after the console's
//             conversion to EUC-JP): the entries filed under its romaji,
//             made as the index pass makes a reading's (where that is not
//             empty and holds no "[X]"), and the entries whose word as
//             written is the query (see dictionary/headword_index.h); each
//             once, in index order. A pattern's parts in kana are turned
//             into romaji the same way.
//
// With the loose lookup, blanks before and after a query are ignored, a
// query of full-width letters is taken as the romaji it spells, an exact
// query finds every key that folds to what it folds to (see
// dictionary/loose_index.h), and a pattern's literal parts are folded and
// matched against the folded keys.

#ifndef YOMIDEX_APP_ANSWER_H_
#define YOMIDEX_APP_ANSWER_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "dictionary/gloss_search.h"
#include "dictionary/headword_index.h"
#include "dictionary/key_search.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index.h"
#include "util/charset.h"

namespace yomidex {

inline constexpr std::string_view kNoMatch = "No match.";
inline constexpr char kEnglishMark = '/';

enum class QueryKind {
  kExact,
  kPattern,
  kEnglish,
  kJapanese,
};

// How answers are written.
struct AnswerStyle {
  bool showWord = false;              // --show-word
  Charset console = Charset::kEucJp;  // what the console reads and writes
};

QueryKind kindOf(std::string_view query);

// Writes the exact answer to `query`. False when `out` has failed.
bool answerQuery(const ReadingIndex& index, const std::string& query, std::ostream& out);

// Writes the loose answer to an exact `query`: the entries of every key that
// `loose` finds for it, each line under the entry's own key, in index order.
// False when `out` has failed.
bool answerLooseQuery(const ReadingIndex& index, const LooseIndex& loose, const std::string& query,
                      std::ostream& out);

// Answers every kind of query from one reading index, exactly or loosely.
// What a loose pattern or an English query needs is built at the first one.
class Answerer {
 public:
  // `loose` is null for the exact lookup; else the loose index of `index`.
  // Both must outlive the answerer.
  Answerer(const ReadingIndex& index, const LooseIndex* loose, AnswerStyle style = {})
      : index_(index), loose_(loose), style_(style) {}

  // Writes the answer to `query`. False when `out` has failed.
  bool answer(const std::string& query, std::ostream& out);

 private:
  bool answerExact(const std::string& query, std::ostream& out);
  bool answerPattern(std::string_view pattern, std::ostream& out);
  bool answerEnglish(std::string_view words, std::ostream& out);
  bool answerJapanese(const std::string& query, std::ostream& out);
  // The keys a romaji finds: exactly, or by its fold.
  std::vector<std::size_t> keysOf(const std::string& romaji) const;
  const GlossOrder& glossOrder();

  const ReadingIndex& index_;
  const LooseIndex* loose_;
  AnswerStyle style_;
  std::optional<FoldedKeys> folded_;
  std::optional<GlossOrder> glossOrder_;
  std::optional<HeadwordIndex> headwords_;
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWER_H_
