/*
 * Decides which compiled index file serves a dictionary and writes fresh ones in the background.
 * Everything hangs on identity_: identifyByName or readText sets it, choose reports and gives up
 * without it, and writeLater needs it to describe the source. resolvedPath_ is set by
 * identifyByName alone, so that call must come before a cache file is chosen or written. One
 * writer thread runs at a time, and it works on copies and shared references rather than on the
 * keeper.
 */
#include "dictionary/index_file_keeper.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "dictionary/index_file_cache.h"
#include "dictionary/lookups.h"
#include "util/user_cache.h"
#include "util/verified_bytes.h"

namespace yomidex {

// Runs on the writer thread too, where an escaping exception would end the program, so these two
// become statuses.
Status writeIndexFileOf(const std::string& path, const ReadingIndex& index,
                        const IndexesToWrite& more, const IndexSource& source) {
  try {
    return writeIndexFile(path, index, more, source);
  } catch (const std::bad_alloc&) {
    return Status(Status::Code::kNoMemory, "the index does not fit in memory");
  } catch (const DamagedBytes&) {
    return Status(Status::Code::kDamaged, "the index read from a file is damaged");
  }
}

std::optional<FileIdentity> IndexFileKeeper::identifyByName() {
  FileIdentity identity;
  // Cleared first, so that a failure below leaves no identity from an earlier call.
  identity_.reset();
  // The order matters: identityOf is handed access_ to fill before indexable reads it.
  if (!options_.useIndexFile || !identityOf(path_, identity, &access_).ok() ||
      !indexable(path_, access_)) {
    return std::nullopt;
  }
  identity_ = identity;
  resolvedPath_ = resolvedPathOf(path_);
  return identity_;
}

Status IndexFileKeeper::readText(DictionaryText& text) {
  if (!options_.useIndexFile) return readDictionary(path_, options_, text);
  // The text's identity, asked of the file read: the one a file written
  // from this text records.
  identity_.reset();
  FileIdentity identity;
  Status status = readDictionary(path_, options_, text, &identity, &access_);
  // After a failed read, or for a dictionary that is not indexable, identity_ stays empty and
  // canWrite() is false.
  if (status.ok() && indexable(path_, access_)) identity_ = identity;
  return status;
}

std::string_view IndexFileKeeper::indexKind() const {
  return lineFormatOf(options_.format).indexKind;
}

IndexSource IndexFileKeeper::source() const {
  // Dereferences identity_, so callers must first know that it is set.
  return IndexSource{*identity_, options_.charset, options_.format, options_.readsCompressed,
                     access_,    resolvedPath_};
}

Status IndexFileKeeper::openFile(const std::string& file, IndexFilePlace place,
                                 OpenedIndexFile& opened) {
  Status status = openIndexFile(file, place, source(), opened);
  // A file that is not there is not passed over.
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as present and is reported.
  if (!status.ok() && std::filesystem::symlink_status(file, error).type() !=
                          std::filesystem::file_type::not_found) {
    report_.push_back("index file passed over: " + status.message());
  }
  return status;
}

Status IndexFileKeeper::choose(const std::function<bool(const OpenedIndexFile&)>& complete,
                               OpenedIndexFile& opened) {
  auto none = [&](const std::string& why) {
    report_.push_back("index file passed over: " + why);
    return Status(Status::Code::kUnusable, why);
  };
  if (!options_.useIndexFile) return none("not in use");
  if (!identity_) return none(path_ + " is not a regular file of a folder of files");
  // A file that can be used as it is wins; else the first that can be used
  // at all (its text checked, its loose index built and the file written
  // again, into the cache).
  usedFile_ = indexFileBeside(path_, indexKind());
  Status beside = openFile(usedFile_, IndexFilePlace::kBeside, opened);
  // `complete` is asked only about a file that opened.
  if (beside.ok() && complete(opened)) return beside;
  if (options_.cacheFolder.empty()) return beside;
  std::string cached = indexFileInCache(options_.cacheFolder, resolvedPath_, indexKind());
  // Opened apart from `opened`, so that trying the cache cannot disturb a usable file found beside
  // the dictionary.
  OpenedIndexFile inCache;
  Status status = openFile(cached, IndexFilePlace::kCache, inCache);
  // If both files open but neither is complete, the one beside the dictionary is kept; an
  // incomplete cached file is taken only when the other failed.
  if (status.ok() && (complete(inCache) || !beside.ok())) {
    opened = std::move(inCache);
    usedFile_ = cached;
    return status;
  }
  return beside.ok() ? beside : status;
}

bool IndexFileKeeper::changedTooRecently() const { return yomidex::changedTooRecently(*identity_); }

bool IndexFileKeeper::keepBuilt(const Lookups& lookups) {
  // Compares pointers, not contents: a different non-null index counts as built, a null one does
  // not.
  bool built = (lookups.words() && lookups.words() != words_) ||
               (lookups.headwords() && lookups.headwords() != headwords_);
  if (!built) return false;
  keepIndexes(lookups.words(), lookups.headwords());
  return true;
}

void IndexFileKeeper::wait() {
  // join() throws on a thread that was never started or is already joined; the test makes repeated
  // calls harmless.
  if (writer_.joinable()) writer_.join();
}

void IndexFileKeeper::writeLater(const Lookups& lookups, std::shared_ptr<const EntryRanks> ranks) {
  // Must come before writer_ is assigned, since assigning over a joinable std::thread terminates
  // the program.
  wait();
  const std::string& folder = options_.cacheFolder;
  if (folder.empty()) {
    report_.push_back("no index file written: no cache folder (XDG_CACHE_HOME and HOME unset)");
    return;
  }
  Status ready = makePrivateFolder(folder);
  if (!ready.ok()) {
    report_.push_back("no index file written: " + ready.message());
    return;
  }
  // The thread has its own references to the indexes: it only reads them.
  auto index = std::make_shared<ReadingIndex>(lookups.index());
  std::shared_ptr<const LooseIndex> loose = loose_;
  std::shared_ptr<const WordIndex> words = lookups.words();
  std::shared_ptr<const HeadwordIndex> headwords = lookups.headwords();
  std::string path = indexFileInCache(folder, resolvedPath_, indexKind());
  IndexSource source = this->source();
  report_.push_back("writing the index file " + path);
  try {
    // `this` is not captured, so the thread never touches report_ or other members, and no lock is
    // needed.
    writer_ = std::thread([index, loose, words, headwords, ranks, folder, path, source] {
      removeFilesOfGoneDictionaries(folder);
      // The raw pointers stay valid because the lambda holds the shared_ptrs until it ends; an
      // absent index is passed as null.
      Status ignored = writeIndexFileOf(
          path, *index, IndexesToWrite{loose.get(), words.get(), headwords.get(), ranks.get()},
          source);
      (void)ignored;
    });
  } catch (const std::system_error&) {
    // No thread: the file is not written this time.
  }
}

}  // namespace yomidex
