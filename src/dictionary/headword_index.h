// The entries of a reading index by their word as the dictionary writes it
// (see line_words.h), for queries that type a word as written (今日 finds
// 今日). Built when first needed, from each entry's line, or read from an
// index file (index_file.h); then only read.
//
// In form, as an index file holds it: for each position, the high bits of
// its word's hash (0 for a line without a word), and the positions with a
// word, by those bits. A lookup compares the words of the lines whose bits
// are the query's. And the positions with a word in the byte order of their
// words, for patterns over words as written (茶* finds 茶道): those that
// begin with a pattern's literal beginning stand together. Read from a file, every read is checked;
// a position that names no entry, or more lines of other words under one check than a well-made
// table has, throws DamagedBytes.

#ifndef YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
#define YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionary/gloss_search.h"
#include "dictionary/hits.h"
#include "dictionary/reading_index.h"
#include "util/large_block.h"

namespace yomidex {

class HeadwordIndex {
 public:
  // Where the parts are, and what keeps them alive.
  struct Storage {
    CheckedArray<std::uint32_t> checkOf;  // by position: one an entry
    CheckedArray<std::uint32_t> byCheck;  // positions with a word
    CheckedArray<std::uint32_t> byWord;   // positions with a word, by word
    std::shared_ptr<const void> owner;
  };

  // `order` is the gloss order of `index`: lines are read from first to last.
  HeadwordIndex(const ReadingIndex& index, const GlossOrder& order);
  explicit HeadwordIndex(Storage storage) : s_(std::move(storage)) {}
  HeadwordIndex(const HeadwordIndex&) = delete;
  HeadwordIndex& operator=(const HeadwordIndex&) = delete;

  // Adds to `hits` the entries of `index` (the index this was built from)
  // whose word is `word`, byte for byte, in index order.
  void entriesWritten(const ReadingIndex& index, std::string_view word, Hits& hits) const;

  // Adds to `hits` the entries of `index` whose word matches `pattern` (see
  // util/wildcard.h), byte for byte, in index order. A pattern with a
  // literal beginning reads only the lines of words that begin with it.
  void entriesMatching(const ReadingIndex& index, std::string_view pattern, Hits& hits) const;

  // The words of entries read so far, by position: what searches of many
  // places of one text keep, so that each line is read once for all.
  struct WordsRead {
    std::unordered_map<std::uint32_t, std::string_view> byPosition;
    std::deque<std::string> parsed;  // words that are no run of their line
  };

  // The words of `index` that `text` begins with, as the sizes in bytes of
  // those of `ends` (ascending) that end one, into `words`; returns the
  // longest of `ends` that some word begins with (0 for none). Each line is
  // read once for all the searches that share `read`.
  std::size_t wordsBeginning(const ReadingIndex& index, std::string_view text,
                             const std::vector<std::size_t>& ends, std::vector<std::size_t>& words,
                             WordsRead& read) const;

  // The parts, for an index file, all their bytes checked first where they
  // come from one (throws DamagedBytes where they are damaged).
  const Storage& checkedStorage() const;

 private:
  std::uint32_t checkAt(std::uint32_t position) const;
  // ownedByWord_ (the positions with a word, ascending) ordered by their
  // words, given by position with the first bytes of each (see
  // firstBytes).
  void orderByWord(const LargeVector<std::string_view>& wordOf,
                   const LargeVector<std::uint32_t>& firstBytesOf);
  // The word of the entry at `position` (see line_words.h), `parsed` its
  // storage where it is not a run of the line.
  std::string_view wordAt(const ReadingIndex& index, std::uint32_t position, std::string& parsed,
                          ReadingIndex::ReadBudget& budget) const;

  std::vector<std::uint32_t> ownedCheckOf_;
  std::vector<std::uint32_t> ownedByCheck_;
  std::vector<std::uint32_t> ownedByWord_;
  Storage s_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_HEADWORD_INDEX_H_
