// The lookups of one reading index: every way a query can find entries,
// each adding hits (see hits.h) in index order. It owns the reading index
// and its loose index, where the dictionary is looked up loosely, and builds
// what other lookups need when one first needs it: the folded keys for loose
// patterns, the word index for English words and the headword index for
// words as written (unless an index file gave them).
//
// Where the index lives in a mapped file, a lookup may throw DamagedBytes;
// the dictionary that owns the lookups catches it (see dictionary.h).

#ifndef YOMIDEX_DICTIONARY_LOOKUPS_H_
#define YOMIDEX_DICTIONARY_LOOKUPS_H_

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dictionary/gloss_search.h"
#include "dictionary/headword_index.h"
#include "dictionary/hits.h"
#include "dictionary/key_search.h"
#include "dictionary/line_numbers.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index.h"
#include "dictionary/word_index.h"

namespace yomidex {

class Lookups {
 public:
  // `loose` is the loose index of `index`, or null for exact lookups;
  // `words` and `headwords` its word and headword indexes, or null where
  // they are to be built when needed.
  Lookups(ReadingIndex index, std::shared_ptr<const LooseIndex> loose,
          std::shared_ptr<const WordIndex> words = nullptr,
          std::shared_ptr<const HeadwordIndex> headwords = nullptr);

  const ReadingIndex& index() const { return index_; }
  // Whether an English lookup without a word index builds one (some tenths
  // of a second on a large dictionary, then a millisecond a query) rather
  // than read every gloss (some tens of milliseconds a query): worth it
  // where the index is kept for later runs. Not by default.
  void buildWordIndex(bool build) { buildWordIndex_ = build; }

  // The word index, where given or built; null before an English lookup
  // built it.
  const std::shared_ptr<const WordIndex>& words() const { return words_; }
  // The headword index, where given or built.
  const std::shared_ptr<const HeadwordIndex>& headwords() const { return headwords_; }

  // The entries filed under exactly `romaji`; with a loose index, under
  // every key that folds to what it folds to.
  void exact(std::string_view romaji, Hits& hits) const;

  // The entries of every key that `pattern` (see util/wildcard.h) matches;
  // with a loose index, of every key whose fold it matches, each literal
  // part folded.
  void pattern(std::string_view pattern, Hits& hits);

  // The entries whose gloss holds each of `words`' words (see
  // gloss_search.h); none when it holds no word.
  void english(std::string_view words, Hits& hits);

  // The entries whose word as written (see line_words.h) is `word`.
  void asWritten(std::string_view word, Hits& hits);

  // The entries whose word as written `pattern` (see util/wildcard.h)
  // matches, byte for byte.
  void wordPattern(std::string_view pattern, Hits& hits);

  // The words as written that `text` begins with: see
  // HeadwordIndex::wordsBeginning.
  std::size_t wordsBeginning(std::string_view text, const std::vector<std::size_t>& ends,
                             std::vector<std::size_t>& words, HeadwordIndex::WordsRead& read) {
    return headwordIndex().wordsBeginning(index_, text, ends, words, read);
  }

  // Keys to suggest for `romaji`, which found nothing: those whose fold
  // equals its fold (see loose_index.h, built here at the first call where
  // the lookups are exact; how many, in `folded` where given), then those
  // that begin with it, then those whose fold begins with its fold; at
  // most `most`, each once.
  std::vector<std::size_t> suggestedKeys(std::string_view romaji, std::size_t most,
                                         std::size_t* folded = nullptr);

  // Fills in the gloss of each hit, and as much more as `detail` asks.
  void fill(Hits& hits, HitDetail detail);

 private:
  // Adds the entries filed under key `k`, or under each of `keys`.
  void addKey(std::size_t k, Hits& hits) const;
  void addKeys(const std::vector<std::size_t>& keys, Hits& hits) const;
  const GlossOrder& glossOrder();
  // The headword index, built here where none was given.
  const HeadwordIndex& headwordIndex();

  ReadingIndex index_;
  std::shared_ptr<const LooseIndex> loose_;
  std::optional<FoldedKeys> folded_;
  std::optional<GlossOrder> glossOrder_;
  std::optional<LineNumbers> lineNumbers_;
  std::shared_ptr<const LooseIndex> suggesting_;  // the loose index suggestions fold by
  std::shared_ptr<const WordIndex> words_;
  bool buildWordIndex_ = false;
  std::shared_ptr<const HeadwordIndex> headwords_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LOOKUPS_H_
