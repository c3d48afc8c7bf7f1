// Where index files are, and when one may be used: their names beside a
// dictionary and in the user's cache of index files, the cleaning of that
// cache, whose files are trusted, and the time rule that says when a
// dictionary's identity tells its state. The bytes of a file are
// index_file.h's business.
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
// The time rule: where the dictionary changed too shortly before the file
// was written for its identity to tell (kRacyDictionary), the dictionary's
// text must also have the recorded digest.

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_CACHE_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/file_identity.h"

namespace yomidex {

// Where an index file is, which says whose files are trusted there.
enum class IndexFilePlace {
  kBeside,  // beside the dictionary: also its owner's
  kCache,   // in the user's cache of index files
};

// What an index file's name says of the index it holds: nothing for a word
// list's (the edict family's too), ".kanji" for a character dictionary's
// (kanjidic.h). The same file read both ways has two index files.
inline constexpr std::string_view kWordListIndex = "";
inline constexpr std::string_view kKanjiIndex = ".kanji";

// The name of the index file beside the dictionary named `dictionaryPath`
// (beside a link, not its target), named after it and `kind`.
std::string indexFileBeside(const std::string& dictionaryPath,
                            std::string_view kind = kWordListIndex);

// The name of the index file, in the cache of index files `cacheFolder`, of
// the dictionary whose resolved path is `resolvedPath`: its file name (cut
// to kMaxNameBytesInCache bytes), a dash, 16 hexadecimal digits of a hash
// of `resolvedPath`, `kind`, and ".ydx".
std::string indexFileInCache(const std::string& cacheFolder, const std::string& resolvedPath,
                             std::string_view kind = kWordListIndex);
// Likewise of any file kept there for the file at `resolvedPath`: its file
// name, a dash, the hash, and `ending`.
std::string fileInCache(const std::string& cacheFolder, const std::string& resolvedPath,
                        std::string_view ending);
inline constexpr std::size_t kMaxNameBytesInCache = 128;

// Removes from the cache of index files `cacheFolder` the files of
// dictionaries that are gone: those whose recorded dictionary does not
// exist any more. Looks at no more than kMostCacheFilesLookedAt files.
void removeFilesOfGoneDictionaries(const std::string& cacheFolder);
inline constexpr std::size_t kMostCacheFilesLookedAt = 1024;

// Whether an index file of `file`'s owner and permissions is trusted in
// `place`, for a dictionary of `dictionary`'s.
bool trustedIndexFile(const FileAccess& file, IndexFilePlace place, const FileAccess& dictionary);

// The permissions of an index file of a dictionary with `dictionary`'s:
// readable by whom may read the dictionary, written by its owner alone.
std::uint32_t indexFilePermissionsFor(const FileAccess& dictionary);

// The time rule: whether the dictionary in state `identity` changed so
// shortly before `atNs` that a change within the same tick of its file
// system's clock could leave its identity as recorded.
bool changedShortlyBefore(const FileIdentity& identity, std::int64_t atNs);

// Whether a file written now for the dictionary in state `identity` would
// need its text checked when opened (the time rule, by this machine's
// clock). A file opened with needsTextCheck is written again once this is
// no longer so.
bool changedTooRecently(const FileIdentity& identity);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_CACHE_H_
