// Keeping a dictionary's index in a compiled index file (index_file.h):
// the dictionary's identity, which decides which file is its; which file
// to use, beside the dictionary first, then in the user's cache of index
// files; the indexes a file written again keeps; and writing a fresh file
// into the cache on a thread of its own while the run goes on. Writing is
// silent: where it fails, nothing changes. Nothing is ever written beside
// the dictionary here (see Dictionary::buildIndexFile).

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_KEEPER_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_KEEPER_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/dictionary_text.h"
#include "dictionary/entry_ranks.h"
#include "dictionary/index_file.h"
#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

class HeadwordIndex;
class LooseIndex;
class Lookups;
class WordIndex;

// Writes the index file of `index` and `more` to `path` (see
// writeIndexFile): kNoMemory where it does not fit in memory, kDamaged
// where an index read from a file turns out damaged.
Status writeIndexFileOf(const std::string& path, const ReadingIndex& index,
                        const IndexesToWrite& more, const IndexSource& source);

class IndexFileKeeper {
 public:
  // Keeps the index of the dictionary at `path`, read as `options` say.
  // What it uses, passes over and writes goes to `report`, which must
  // outlive the keeper.
  IndexFileKeeper(std::string path, const DictionaryOptions& options,
                  std::vector<std::string>& report)
      : path_(std::move(path)), options_(options), report_(report) {}

  IndexFileKeeper(const IndexFileKeeper&) = delete;
  IndexFileKeeper& operator=(const IndexFileKeeper&) = delete;
  // Waits for the file being written, if any.
  ~IndexFileKeeper() { wait(); }

  // Takes the dictionary's identity by its name, to choose its file by,
  // and returns it; none where the index file is not in use or the
  // dictionary is not indexable.
  std::optional<FileIdentity> identifyByName();

  // Reads the dictionary's text; where the index file is in use, takes the
  // identity of the very file read (see identifiedAs).
  Status readText(DictionaryText& text);

  // Whether the identity taken last is `identity`.
  bool identifiedAs(const std::optional<FileIdentity>& identity) const {
    return identity_ == identity;
  }

  // Opens the index file to use, and says which in usedFile(); or says
  // why there is none. A file that is `complete` wins; else the first that
  // can be used at all.
  Status choose(const std::function<bool(const OpenedIndexFile&)>& complete,
                OpenedIndexFile& opened);
  const std::string& usedFile() const { return usedFile_; }

  // Whether the dictionary's status changed too recently for a file made
  // now to be used without its text checked (index_file_cache.h).
  bool changedTooRecently() const;

  // Whether a file can be written for the dictionary (its identity is
  // known), and whether what lookups build can be kept in one (a cache).
  bool canWrite() const { return identity_.has_value(); }
  bool keeps() const { return identity_ && !options_.cacheFolder.empty(); }

  // The loose index a file written keeps, also where lookups are exact;
  // the word and headword indexes a file holds (or was last written with).
  void keepLoose(std::shared_ptr<const LooseIndex> loose) { loose_ = std::move(loose); }
  const std::shared_ptr<const LooseIndex>& loose() const { return loose_; }
  void keepIndexes(std::shared_ptr<const WordIndex> words,
                   std::shared_ptr<const HeadwordIndex> headwords) {
    words_ = std::move(words);
    headwords_ = std::move(headwords);
  }
  // Where `lookups` built the word or headword index since, keeps it and
  // says true.
  bool keepBuilt(const Lookups& lookups);

  // Writes a fresh file of `lookups`' indexes, the loose index kept and
  // `ranks` (may be null) into the cache, on a thread of its own, once the
  // file being written, if any, is.
  void writeLater(const Lookups& lookups, std::shared_ptr<const EntryRanks> ranks);
  // Waits for the file being written, if any.
  void wait();

 private:
  std::string path_;
  DictionaryOptions options_;
  std::vector<std::string>& report_;
  // Where known (the index file is in use and the dictionary is a regular
  // file), the dictionary's identity: a file can be written for it.
  std::optional<FileIdentity> identity_;
  FileAccess access_;
  std::string resolvedPath_;  // where identity_ is known: see IndexSource
  std::string usedFile_;      // the index file in use, if any
  std::shared_ptr<const LooseIndex> loose_;
  std::shared_ptr<const WordIndex> words_;
  std::shared_ptr<const HeadwordIndex> headwords_;
  std::thread writer_;

  // What an index of this dictionary is built from.
  IndexSource source() const;
  // What the names of this dictionary's index files say of it.
  std::string_view indexKind() const;
  // Opens the dictionary's index file at `file`, in `place`, or says why
  // there is none to use there.
  Status openFile(const std::string& file, IndexFilePlace place, OpenedIndexFile& opened);
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_KEEPER_H_
