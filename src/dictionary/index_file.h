// Reading and writing the compiled index file: its layout is in
// index_file_format.h, its header in index_file_header.h, where files are and
// which are trusted in index_file_cache.h. A file is used only when it is
// trusted, intact and built from the dictionary as it is now; otherwise it
// is ignored, and the caller builds the index from the text and writes a
// fresh file.
//
// "As it is now": the dictionary's identity (util/file_identity.h) is the one
// recorded; and, under the time rule (index_file_cache.h), its text has the
// recorded digest.

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/entry_ranks.h"
#include "dictionary/headword_index.h"
#include "dictionary/index_file_cache.h"
#include "dictionary/line_format.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index.h"
#include "dictionary/word_index.h"
#include "util/charset.h"
#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

// What an index was built from: the dictionary file in a state, its bytes
// read in a charset.
struct IndexSource {
  FileIdentity identity;  // of the file the text was read from
  Charset charset = Charset::kEucJp;
  DictionaryFormat format = DictionaryFormat::kWordList;  // how its lines were read
  bool readsCompressed = false;  // a compressed file was read as what it holds
  // Who owns the dictionary and who may read it: an index file beside it
  // that its owner made is trusted as the dictionary is, and a file
  // written for it gets no more permission than it has.
  FileAccess access;
  // Its absolute path, links resolved (see resolvedPathOf): what a file in
  // the cache is named after and records.
  std::string resolvedPath;
};

// The digest of a dictionary's text (as read, text mode applied).
std::uint64_t textDigestOf(std::string_view text);

// What an index file holds besides a reading index, where not null: its
// loose, word and headword indexes, and its entries' ranks (complete).
struct IndexesToWrite {
  const LooseIndex* loose = nullptr;
  const WordIndex* words = nullptr;
  const HeadwordIndex* headwords = nullptr;
  const EntryRanks* ranks = nullptr;
};

// Writes `index` and `more` to `path`; whole or not at all (see
// util/atomic_file.h), with no more permission than the dictionary has, and
// never writable by its group or others. Records `source`, and the digest
// of the index's text. A failure says what failed. Throws DamagedBytes
// where any of them was read from a damaged file.
Status writeIndexFile(const std::string& path, const ReadingIndex& index,
                      const IndexesToWrite& more, const IndexSource& source);

// An index file opened for use.
struct OpenedIndexFile {
  ReadingIndex index;
  bool hasLoose = false;                           // the file holds the loose index too
  LooseIndex loose;                                // of `index`, where the file holds it
  std::shared_ptr<const WordIndex> words;          // of `index`, where the file holds it
  std::shared_ptr<const HeadwordIndex> headwords;  // the same
  // Its entries' ranks, where the file holds them and they can be used
  // (see kRacyWordOrder).
  std::shared_ptr<EntryRanks> ranks;
  // To be used only once the dictionary's text is found to have the
  // recorded digest (see kRacyDictionary).
  bool needsTextCheck = false;
  std::uint64_t textDigest = 0;
};

// Whether `text`, the dictionary's text as read now, is the text a file
// that needsTextCheck was built from: only then is such a file used.
bool builtFromText(const OpenedIndexFile& opened, std::string_view text);

// Opens the index file at `path`, in `place`, for the dictionary as
// `source` finds it now. kCannotOpen when there is none; kUnusable when it
// is not trusted, of another version or host, or of the dictionary in
// another state or charset; kDamaged when its bytes are not as written.
Status openIndexFile(const std::string& path, IndexFilePlace place, const IndexSource& source,
                     OpenedIndexFile& opened);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_H_
