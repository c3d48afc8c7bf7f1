// The words of a reading index's glosses (see gloss_search.h: runs of ASCII
// letters and digits, in lower case), each with the entries whose gloss
// holds it, in index order: an English query reads a few short lists rather
// than every gloss. Built when first needed, from the glosses, or read from
// an index file (index_file.h); then only read.
//
// In form, as an index file holds it: the distinct words in byte order, each
// its bytes among the word bytes and the end of its run of postings (the run
// begins where the previous word's ends), and the postings: positions of
// entries, ascending within each run. Read from a file, every read is
// checked; a word out of its bytes, a run that ends before the one before
// it, or a posting that names no entry or is out of order throws
// DamagedBytes.

#ifndef YOMIDEX_DICTIONARY_WORD_INDEX_H_
#define YOMIDEX_DICTIONARY_WORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/gloss_search.h"
#include "dictionary/reading_index.h"
#include "dictionary/sorted_keys.h"
#include "util/verified_bytes.h"

namespace yomidex {

class WordIndex {
 public:
  // Where the parts are, and what keeps them alive. The words are sorted
  // keys (sorted_keys.h), each with its run of postings.
  struct Storage {
    CheckedArray<KeyEntry> words;
    std::string_view wordBytes;  // checked as `words` are
    CheckedArray<std::uint32_t> postings;
    std::shared_ptr<const void> owner;
  };

  // Reads every gloss of `index`, in `order` (its gloss order). Throws
  // std::bad_alloc where it does not fit in memory, DamagedBytes where the
  // index's file is damaged.
  WordIndex(const ReadingIndex& index, const GlossOrder& order);
  explicit WordIndex(Storage storage)
      : s_(std::move(storage)), words_(s_.words, s_.wordBytes, s_.postings.size()) {}
  WordIndex(const WordIndex&) = delete;
  WordIndex& operator=(const WordIndex&) = delete;

  // The positions of the entries whose gloss holds every one of `words`
  // (lower case), ascending; none where `words` is empty. `entryCount` is
  // the number of entries of the reading index this was built from.
  std::vector<std::uint32_t> entriesWithAll(const std::vector<std::string>& words,
                                            std::size_t entryCount) const;

  // The parts, for an index file, all their bytes checked first where they
  // come from one (throws DamagedBytes where they are damaged).
  const Storage& checkedStorage() const;

 private:
  // The postings of `word`; an empty run where no gloss holds it.
  Run runOf(std::string_view word) const;
  std::uint32_t postingAt(std::size_t i, std::size_t entryCount) const;

  std::vector<KeyEntry> ownedWords_;
  std::string ownedWordBytes_;
  std::vector<std::uint32_t> ownedPostings_;
  Storage s_;
  SortedKeys words_;  // over s_.words and s_.wordBytes
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_WORD_INDEX_H_
