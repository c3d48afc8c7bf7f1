// Reading and writing the compiled index file (its layout is in
// index_file_format.h). A file is used only when it is trusted, intact and
// built from the dictionary as it is now; otherwise it is ignored, and the
// caller builds the index from the text and writes a fresh file.
//
// Where: yomidex writes a dictionary's index file in the user's cache of
// index files (util/user_cache.h), named after the dictionary's file name
// and a hash of its absolute path, links resolved. Beside the dictionary,
// as "<dictionary file name>.ydx", only when asked (--build-index: for a
// package's install script, or a shared copy made by its owner); a file
// found there is read first.
//
// Trusted: a regular file (opened without waiting, so a FIFO is refused at
// once) that neither its group nor others may write, owned by the user
// running yomidex, by root, or (beside the dictionary) by the dictionary's
// owner, who can change the dictionary itself anyway. Its owner is trusted
// as the dictionary's owner is: a file changed in place while it is mapped
// ends the program that maps it (SIGBUS), and only its owner can do that.
//
// "As it is now": the dictionary's identity (util/file_identity.h) is the one
// recorded. Where the dictionary changed too shortly before the file was
// written for its identity to tell (kRacyDictionary), the dictionary's text
// must also have the recorded digest.

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/headword_index.h"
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
  // Who owns the dictionary and who may read it: an index file beside it
  // that its owner made is trusted as the dictionary is, and a file
  // written for it gets no more permission than it has.
  FileAccess access;
  // Its absolute path, links resolved (see resolvedPathOf): what a file in
  // the cache is named after and records.
  std::string resolvedPath;
};

// Where an index file is, which says whose files are trusted there.
enum class IndexFilePlace {
  kBeside,  // beside the dictionary: also its owner's
  kCache,   // in the user's cache of index files
};

// The digest of a dictionary's text (as read, text mode applied).
std::uint64_t textDigestOf(std::string_view text);

// The name of the index file beside the dictionary named `dictionaryPath`
// (beside a link, not its target), named after it.
std::string indexFileBeside(const std::string& dictionaryPath);

// The name of the index file, in the cache of index files `cacheFolder`, of
// the dictionary whose resolved path is `resolvedPath`: its file name (cut
// to kMaxNameBytesInCache bytes), a dash, 16 hexadecimal digits of a hash
// of `resolvedPath`, and ".ydx".
std::string indexFileInCache(const std::string& cacheFolder, const std::string& resolvedPath);
inline constexpr std::size_t kMaxNameBytesInCache = 128;

// Removes from the cache of index files `cacheFolder` the files of
// dictionaries that are gone: those whose recorded dictionary does not
// exist any more. Looks at no more than kMostCacheFilesLookedAt files.
void removeFilesOfGoneDictionaries(const std::string& cacheFolder);
inline constexpr std::size_t kMostCacheFilesLookedAt = 1024;

// Writes `index` to `path`, and `loose`, `words` and `headwords`, its loose,
// word and headword indexes, where they are not null; whole or not at all (see
// util/atomic_file.h), with no more permission than the dictionary has, and
// never writable by its group or others. Records `source`, and the digest
// of the index's text. A failure says what failed. Throws DamagedBytes
// where `index`, `loose` or `words` was read from a damaged file.
Status writeIndexFile(const std::string& path, const ReadingIndex& index, const LooseIndex* loose,
                      const IndexSource& source, const WordIndex* words = nullptr,
                      const HeadwordIndex* headwords = nullptr);

// An index file opened for use.
struct OpenedIndexFile {
  ReadingIndex index;
  bool hasLoose = false;                           // the file holds the loose index too
  LooseIndex loose;                                // of `index`, where the file holds it
  std::shared_ptr<const WordIndex> words;          // of `index`, where the file holds it
  std::shared_ptr<const HeadwordIndex> headwords;  // the same
  // To be used only once the dictionary's text is found to have the
  // recorded digest (see kRacyDictionary).
  bool needsTextCheck = false;
  std::uint64_t textDigest = 0;
};

// Whether `text`, the dictionary's text as read now, is the text a file
// that needsTextCheck was built from: only then is such a file used.
bool builtFromText(const OpenedIndexFile& opened, std::string_view text);

// Whether a file written now for the dictionary in state `identity` would
// need its text checked when opened: its status changed too shortly before
// now, by this machine's clock, for its identity to tell. A file opened
// with needsTextCheck is written again once this is no longer so.
bool changedTooRecently(const FileIdentity& identity);

// Opens the index file at `path`, in `place`, for the dictionary as
// `source` finds it now. kCannotOpen when there is none; kUnusable when it
// is not trusted, of another version or host, or of the dictionary in
// another state or charset; kDamaged when its bytes are not as written.
Status openIndexFile(const std::string& path, IndexFilePlace place, const IndexSource& source,
                     OpenedIndexFile& opened);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_H_
