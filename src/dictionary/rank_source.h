// Where the entries' ranks as words (entry_ranks.h) that answers ranked
// best first read come from: the ranks an index file holds, where they are
// by the word order named as it is now; else ranks made by that word
// order (word_order.h), read at most once, and an empty one where none is
// named or it cannot be read. Ranks made all at once are kept, for the
// index file to hold.

#ifndef YOMIDEX_DICTIONARY_RANK_SOURCE_H_
#define YOMIDEX_DICTIONARY_RANK_SOURCE_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/entry_ranks.h"
#include "dictionary/reading_index.h"
#include "dictionary/word_order.h"

namespace yomidex {

class RankSource {
 public:
  // `wordOrderPath`: the conversion dictionary named ("" for none). Where
  // ranks are read from and why a word order is passed over go to
  // `report`, which must outlive the source.
  RankSource(std::string wordOrderPath, std::vector<std::string>& report)
      : wordOrderPath_(std::move(wordOrderPath)), report_(report) {}

  // Whether `ranks` (of an index file; may be null) are by the word order
  // named as it is now.
  bool byNamedWordOrder(const EntryRanks* ranks);

  // Starts again for a new index: `fileRanks` are the ranks its index
  // file `file` holds (null for none, or where it was built from text).
  void startAgain(std::shared_ptr<EntryRanks> fileRanks, std::string file);

  // The ranks of the entries of `index`: the file's where they are by the
  // word order named; else made, all at once where `keep` (`madeToKeep`
  // then says so: kept() holds them for the index file), else as asked
  // for.
  EntryRanks& ranksOf(const ReadingIndex& index, bool keep, bool& madeToKeep);

  // Every entry's rank of `index`, made at once, as a run that ranks best
  // first would make them.
  std::unique_ptr<EntryRanks> makeAll(const ReadingIndex& index);

  // The complete ranks an index file written now holds; null for none.
  const std::shared_ptr<const EntryRanks>& kept() const { return kept_; }

 private:
  std::string wordOrderPath_;
  std::vector<std::string>& report_;
  std::unique_ptr<const WordOrder> wordOrder_;     // once read
  std::optional<WordOrderSource> namedWordOrder_;  // once asked for
  std::string unfound_;  // why the word order named cannot be found, where it cannot
  std::string file_;     // the index file fileRanks_ are of
  // The ranks the index file holds, by whatever word order; those in use;
  // those an index file written again keeps (complete).
  std::shared_ptr<EntryRanks> fileRanks_;
  std::shared_ptr<EntryRanks> ranks_;
  std::shared_ptr<const EntryRanks> kept_;

  // The word order file named as it is now; none where it cannot be found.
  const WordOrderSource& namedWordOrder();
  // The word order named, read at the first call; an empty one where there
  // is none or it cannot be read (the report says why). Where it was read,
  // `source` is the file read.
  const WordOrder& wordOrder(WordOrderSource& source);
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_RANK_SOURCE_H_
