// The answers to queries: what the console writes for a query that is not a
// quit word, and what yomidex writes for a query on its command line.
//
// Every answer is the same shape: one line per entry found, its key, a tab
// and its gloss, then an empty line; or "No match." and an empty line. It is
// written at once and then flushed.
//
// Kinds of query, told apart by their bytes (no key of any dictionary holds
// `*` or begins with `/`, so the later kinds change no answer of the first):
//
//   exact     the entries filed under exactly the query, in index order
//   pattern   holds `*` (see util/wildcard.h): the entries of every key the
//             pattern matches, keys in index order
//   English   begins with `/`, even with a `*`: the entries whose gloss holds
//             each word after the `/` (see dictionary/gloss_search.h), in
//             index order; none when there is no word
//
// With the loose lookup, blanks before and after a query are ignored, an
// exact query finds every key that folds to what it folds to (see
// dictionary/loose_index.h), and a pattern's literal parts are folded and
// matched against the folded keys.

#ifndef YOMIDEX_APP_ANSWER_H_
#define YOMIDEX_APP_ANSWER_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "dictionary/gloss_search.h"
#include "dictionary/key_search.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index.h"

namespace yomidex {

inline constexpr std::string_view kNoMatch = "No match.";
inline constexpr char kEnglishMark = '/';

enum class QueryKind {
  kExact,
  kPattern,
  kEnglish,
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
  Answerer(const ReadingIndex& index, const LooseIndex* loose) : index_(index), loose_(loose) {}

  // Writes the answer to `query`. False when `out` has failed.
  bool answer(const std::string& query, std::ostream& out);

 private:
  bool answerPattern(std::string_view pattern, std::ostream& out);
  bool answerEnglish(std::string_view words, std::ostream& out);

  const ReadingIndex& index_;
  const LooseIndex* loose_;
  std::optional<FoldedKeys> folded_;
  std::optional<GlossOrder> glossOrder_;
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_ANSWER_H_
