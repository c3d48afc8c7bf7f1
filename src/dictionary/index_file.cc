#include "dictionary/index_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "dictionary/index_file_format.h"
#include "util/atomic_file.h"
#include "util/checksum.h"
#include "util/little_endian.h"
#include "util/mapped_file.h"
#include "util/open_address_table.h"
#include "util/verified_bytes.h"

namespace yomidex {
namespace {

// The state of the dictionary an index was built from, and the digest of
// its text as read.
struct DictionaryState {
  IndexSource source;
  std::uint64_t textDigest = 0;
};

// Whether the dictionary in state `identity` changed so shortly before
// `atNs` that a change within the same tick of its file system's clock
// could leave its identity as recorded: the racy rule, here alone.
bool changedShortlyBefore(const FileIdentity& identity, std::int64_t atNs) {
  return identity.changedNs + kRacyMarginNs > atNs;
}

std::uint32_t charsetNumber(Charset charset) { return static_cast<std::uint32_t>(charset); }

std::uint64_t alignUp(std::uint64_t n, std::uint64_t alignment) {
  return (n + alignment - 1) / alignment * alignment;
}

std::uint64_t blockCountOf(std::uint64_t dataSize) {
  return (dataSize + kBlockSize - 1) / kBlockSize;
}

// The data of an index file, written block by block with each block's
// checksum. Whole blocks of a large piece are checksummed and written where
// they stand; only the pieces of blocks are gathered first.
class BlockStream {
 public:
  explicit BlockStream(AtomicFile& file) : file_(file) { block_.reserve(kBlockSize); }

  Status append(std::string_view bytes) {
    written_ += bytes.size();
    if (!block_.empty()) {
      std::size_t take = std::min<std::size_t>(kBlockSize - block_.size(), bytes.size());
      block_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (block_.size() == kBlockSize) {
        Status status = flushBlock();
        if (!status.ok()) return status;
      }
    }
    std::size_t whole = bytes.size() / kBlockSize * kBlockSize;
    for (std::size_t at = 0; at < whole; at += kBlockSize) {
      appendLittleEndian(checksums_, checksum64(bytes.substr(at, kBlockSize), kBlockChecksumSeed));
    }
    if (whole > 0) {
      Status status = file_.append(bytes.substr(0, whole));  // in one write
      if (!status.ok()) return status;
    }
    block_.append(bytes.substr(whole));
    return Status();
  }

  // Zeros up to the next multiple of `alignment`.
  Status padTo(std::uint64_t alignment) {
    return append(std::string(alignUp(written_, alignment) - written_, '\0'));
  }

  Status finish() { return block_.empty() ? Status() : flushBlock(); }

  std::uint64_t written() const { return written_; }
  const std::string& checksums() const { return checksums_; }

 private:
  Status flushBlock() {
    appendLittleEndian(checksums_, checksum64(block_, kBlockChecksumSeed));
    Status written = file_.append(block_);
    block_.clear();
    return written;
  }

  AtomicFile& file_;
  std::string block_;
  std::string checksums_;
  std::uint64_t written_ = 0;
};

// Work done beside the caller, on a thread of its own where one can be
// started (else at once); waited for by wait() or at the end of its scope.
class Beside {
 public:
  template <typename Work>
  explicit Beside(Work work) {
    try {
      thread_ = std::thread(work);
    } catch (const std::system_error&) {
      work();
    }
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  ~Beside() { wait(); }

  void wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// The bytes of `count` values at `values`, as they are in memory: the
// file's little-endian numbers, on the hosts that write files.
template <typename T>
std::string_view bytesOf(const T* values, std::size_t count) {
  return {reinterpret_cast<const char*>(values), count * sizeof(T)};
}

// The sections of the file for `storage` and `loose`, in order.
std::vector<std::string_view> sectionsOf(
    const ReadingIndex::Storage& storage, const std::vector<ReadingIndex::Key>& keys,
    const std::string& keyBytes, const std::string& looseNext, const std::string& looseSlots,
    const std::vector<std::uint64_t>& keySlots, const WordIndex::Storage& words,
    const HeadwordIndex::Storage& headwords, std::string_view dictionaryPath) {
  std::vector<std::string_view> sections(kSectionCount);
  sections[kKeysSection] = bytesOf(keys.data(), keys.size());
  sections[kKeyBytesSection] = keyBytes;
  // The text's closing line feed is the byte after it.
  sections[kTextSection] = std::string_view(storage.text.data(), storage.text.size() + 1);
  sections[kArenaSection] = storage.arena;
  sections[kArenaLinesSection] = bytesOf(storage.arenaLines, storage.arenaLineCount);
  sections[kGlossesSection] = bytesOf(storage.glosses, storage.entryCount);
  sections[kLooseNextSection] = looseNext;
  sections[kLooseSlotsSection] = looseSlots;
  sections[kKeySlotsSection] = bytesOf(keySlots.data(), keySlots.size());
  sections[kWordsSection] = bytesOf(words.words, words.wordCount);
  sections[kWordBytesSection] = words.wordBytes;
  sections[kPostingsSection] = bytesOf(words.postings, words.postingCount);
  sections[kHeadwordChecksSection] = bytesOf(headwords.checkOf, headwords.entryCount);
  sections[kHeadwordsByCheckSection] = bytesOf(headwords.byCheck, headwords.wordedCount);
  sections[kHeadwordsByWordSection] = bytesOf(headwords.byWord, headwords.wordedCount);
  sections[kDictionaryPathSection] =
      dictionaryPath.size() <= kMaxRecordedPathBytes ? dictionaryPath : std::string_view();
  return sections;
}

// The loose index's parts as bytes: its next keys and its slots.
void looseBytesOf(const LooseIndex& loose, std::string& next, std::string& slots) {
  next.reserve(4 * loose.keyCount());
  for (std::size_t k = 0; k < loose.keyCount(); ++k) {
    appendLittleEndian(next, loose.nextOf(static_cast<std::uint32_t>(k)));
  }
  slots.reserve(8 * loose.table().slotCount());
  for (std::size_t s = 0; s < loose.table().slotCount(); ++s) {
    appendLittleEndian(slots, loose.table().slot(s));
  }
}

std::string headerOf(const ReadingIndex& index, std::uint64_t slotCount, bool hasWords,
                     bool hasHeadwords, const DictionaryState& state, std::uint64_t fileSize,
                     std::uint64_t dataOffset, std::int64_t writtenAt,
                     const std::vector<std::uint64_t>& offsets,
                     const std::vector<std::string_view>& sections) {
  std::string head(kHeaderSize, '\0');
  char* h = head.data();
  std::memcpy(h + header::kMagic, kIndexFileMagic.data(), kIndexFileMagic.size());
  putLittleEndian(h + header::kVersion, kIndexFileVersion);
  putLittleEndian(h + header::kByteOrder, kByteOrderMark);
  putLittleEndian(h + header::kFileSize, fileSize);
  putLittleEndian(h + header::kBlockSizeField, kBlockSize);
  const FileIdentity& identity = state.source.identity;
  std::uint32_t flags = changedShortlyBefore(identity, writtenAt) ? kRacyDictionary : 0u;
  if (hasWords) flags |= kHasWordIndex;
  if (hasHeadwords) flags |= kHasHeadwordIndex;
  putLittleEndian(h + header::kFlags, flags);
  putLittleEndian(h + header::kDevice, identity.device);
  putLittleEndian(h + header::kFileNumber, identity.fileNumber);
  putLittleEndian(h + header::kDictionarySize, identity.size);
  putLittleEndian(h + header::kModified, static_cast<std::uint64_t>(identity.modifiedNs));
  putLittleEndian(h + header::kChanged, static_cast<std::uint64_t>(identity.changedNs));
  putLittleEndian(h + header::kCharset, charsetNumber(state.source.charset));
  putLittleEndian(h + header::kWrittenAt, static_cast<std::uint64_t>(writtenAt));
  putLittleEndian(h + header::kTextDigest, state.textDigest);
  putLittleEndian(h + header::kDataOffset, dataOffset);
  putLittleEndian(h + header::kKeyCount, std::uint64_t{index.keyCount()});
  putLittleEndian(h + header::kEntryCount, std::uint64_t{index.size()});
  putLittleEndian(h + header::kSlotCount, slotCount);
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    putLittleEndian(h + header::kSections + 16 * s, dataOffset + offsets[s]);
    putLittleEndian(h + header::kSections + 16 * s + 8, std::uint64_t{sections[s].size()});
  }
  return head;
}

// Whether a file of `file`'s owner and permissions can be trusted in
// `place` for a dictionary of `dictionary`'s.
bool trusted(const FileAccess& file, IndexFilePlace place, const FileAccess& dictionary) {
  bool trustedOwner = file.user == currentUser() || file.user == 0 ||
                      (place == IndexFilePlace::kBeside && file.user == dictionary.user);
  return trustedOwner && file.user != FileAccess::kUnknownUser && !file.othersMayWrite();
}

// The permissions of an index file of a dictionary with `dictionary`'s:
// readable by whom may read the dictionary, written by its owner alone.
std::uint32_t permissionsFor(const FileAccess& dictionary) {
  return (dictionary.permissions & 0644) | 0400;
}

Status damaged(const std::string& path) {
  return Status(Status::Code::kDamaged, "the index file " + path + " is damaged");
}

Status unusable(const std::string& path, std::string_view why) {
  return Status(Status::Code::kUnusable, "the index file " + path + " " + std::string(why));
}

// A mapped index file and the checks of its data.
struct MappedIndex {
  MappedFile file;
  std::optional<VerifiedBytes> verified;
};

// The dictionary path recorded in the index file at `path`, where it is an
// index file of this version; read without checking the file's checksums
// (at worst, a damaged path keeps its file in the cache).
std::optional<std::string> dictionaryRecordedIn(const std::string& path) {
  MappedFile file;
  if (!file.open(path, std::numeric_limits<std::size_t>::max()).ok()) return std::nullopt;
  std::string_view bytes = file.bytes();
  if (bytes.size() < kHeaderSize || bytes.substr(0, kIndexFileMagic.size()) != kIndexFileMagic ||
      getLittleEndian<std::uint32_t>(bytes.data() + header::kVersion) != kIndexFileVersion) {
    return std::nullopt;
  }
  const char* field = bytes.data() + header::kSections + 16 * kDictionaryPathSection;
  std::uint64_t offset = getLittleEndian<std::uint64_t>(field);
  std::uint64_t size = getLittleEndian<std::uint64_t>(field + 8);
  if (size > kMaxRecordedPathBytes || offset > bytes.size() || size > bytes.size() - offset) {
    return std::nullopt;
  }
  return std::string(bytes.substr(offset, size));
}

}  // namespace

std::uint64_t textDigestOf(std::string_view text) { return checksum64(text, kTextDigestSeed); }

bool builtFromText(const OpenedIndexFile& opened, std::string_view text) {
  return textDigestOf(text) == opened.textDigest;
}

bool changedTooRecently(const FileIdentity& identity) {
  std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return changedShortlyBefore(identity, now);
}

std::string indexFileBeside(const std::string& dictionaryPath) {
  return dictionaryPath + std::string(kIndexFileSuffix);
}

std::string indexFileInCache(const std::string& cacheFolder, const std::string& resolvedPath) {
  std::string name = std::filesystem::path(resolvedPath).filename().string();
  name.resize(std::min(name.size(), kMaxNameBytesInCache));
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(checksum64(resolvedPath, kCacheNameSeed)));
  return (std::filesystem::path(cacheFolder) / (name + "-" + hash + std::string(kIndexFileSuffix)))
      .string();
}

void removeFilesOfGoneDictionaries(const std::string& cacheFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::size_t looked = 0;
  for (fs::directory_iterator it(cacheFolder, error), end;
       !error && it != end && looked < kMostCacheFilesLookedAt; it.increment(error)) {
    fs::path file = it->path();
    if (file.extension().string() != kIndexFileSuffix) continue;
    ++looked;
    std::optional<std::string> recorded = dictionaryRecordedIn(file.string());
    // Only a file named after the path it records is that dictionary's.
    if (!recorded || recorded->empty() ||
        fs::path(indexFileInCache(cacheFolder, *recorded)).filename() != file.filename()) {
      continue;
    }
    std::error_code ignored;
    if (fs::status(*recorded, ignored).type() == fs::file_type::not_found) {
      fs::remove(file, ignored);
    }
  }
}

Status writeIndexFile(const std::string& path, const ReadingIndex& index, const LooseIndex* loose,
                      const IndexSource& source, const WordIndex* words,
                      const HeadwordIndex* headwords) {
  if (!kHostIsLittleEndian) {
    return Status(Status::Code::kUnusable, "index files are written only on little-endian hosts");
  }
  std::string looseNext;
  std::string looseSlots;
  if (loose != nullptr) looseBytesOf(*loose, looseNext, looseSlots);
  const ReadingIndex::Storage& storage = index.checkedStorage();
  // The keys' bytes in key order, each once: a pattern over every key reads
  // them in one pass.
  std::vector<ReadingIndex::Key> keys;
  std::string keyBytes;
  index.keysInOrder(keys, keyBytes);
  // The table of keys is made from them on a thread of its own while the
  // sections before it are written (where a thread can be started).
  std::vector<std::uint64_t> keySlots(ReadingIndex::keyTableSlotCount(keys.size()));
  std::exception_ptr keyTableFailure;
  Beside keyTabler([&] {
    try {
      ReadingIndex::fillKeyTable(keys, keyBytes, keySlots.data());
    } catch (...) {
      keyTableFailure = std::current_exception();
    }
  });
  WordIndex::Storage noWords;
  const WordIndex::Storage& wordParts = words != nullptr ? words->checkedStorage() : noWords;
  HeadwordIndex::Storage noHeadwords;
  const HeadwordIndex::Storage& headwordParts =
      headwords != nullptr ? headwords->checkedStorage() : noHeadwords;
  std::vector<std::string_view> sections =
      sectionsOf(storage, keys, keyBytes, looseNext, looseSlots, keySlots, wordParts, headwordParts,
                 source.resolvedPath);
  // So is the text's digest, while the file is written.
  std::uint64_t textDigest = 0;
  Beside digester([&] { textDigest = textDigestOf(storage.text); });
  std::uint64_t dataSize = 0;
  for (std::string_view section : sections) {
    dataSize = alignUp(dataSize, kSectionAlignment) + section.size();
  }
  std::uint64_t dataOffset = alignUp(kHeaderSize + 8 * blockCountOf(dataSize), kDataAlignment);

  AtomicFile file;
  Status status = file.begin(path, permissionsFor(source.access));
  if (status.ok()) status = file.append(std::string(dataOffset, '\0'));
  BlockStream data(file);
  std::vector<std::uint64_t> offsets;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    std::string_view section = sections[s];
    if (!status.ok()) return status;
    if (s == kKeySlotsSection) {
      keyTabler.wait();
      if (keyTableFailure) std::rethrow_exception(keyTableFailure);
    }
    status = data.padTo(kSectionAlignment);
    offsets.push_back(data.written());
    if (status.ok()) status = data.append(section);
  }
  std::int64_t writtenAt = 0;
  if (status.ok()) status = data.finish();
  if (status.ok()) status = file.modifiedNs(writtenAt);
  if (!status.ok()) return status;
  digester.wait();
  DictionaryState state{source, textDigest};
  std::uint64_t slotCount = loose != nullptr ? loose->table().slotCount() : 0;
  std::string head =
      headerOf(index, slotCount, words != nullptr, headwords != nullptr, state,
               dataOffset + data.written(), dataOffset, writtenAt, offsets, sections);
  putLittleEndian(head.data() + header::kChecksum,
                  checksum64(head, data.checksums(), kHeaderChecksumSeed));
  status = file.writeAt(0, head + data.checksums());
  return status.ok() ? file.commit() : status;
}

Status openIndexFile(const std::string& path, IndexFilePlace place, const IndexSource& source,
                     OpenedIndexFile& opened) {
  if (!kHostIsLittleEndian) return unusable(path, "is not read on big-endian hosts");
  auto mapped = std::make_shared<MappedIndex>();
  std::uint64_t largest = kMaxIndexBytesPerByte * source.identity.size + kIndexBytesOfAnyDictionary;
  Status status = mapped->file.open(path, static_cast<std::size_t>(std::min<std::uint64_t>(
                                              largest, std::numeric_limits<std::size_t>::max())));
  if (!status.ok()) return status;
  if (!trusted(mapped->file.access(), place, source.access)) {
    return unusable(path, "is not trusted: another may have written it");
  }
  std::string_view bytes = mapped->file.bytes();
  if (bytes.size() < kHeaderSize) return damaged(path);
  const char* h = bytes.data();
  auto u32 = [&](std::size_t at) { return getLittleEndian<std::uint32_t>(h + at); };
  auto u64 = [&](std::size_t at) { return getLittleEndian<std::uint64_t>(h + at); };
  if (bytes.substr(0, kIndexFileMagic.size()) != kIndexFileMagic ||
      u32(header::kVersion) != kIndexFileVersion || u32(header::kByteOrder) != kByteOrderMark ||
      u64(header::kFileSize) != bytes.size() || u32(header::kBlockSizeField) != kBlockSize) {
    return unusable(path, "is of another version or host, or damaged");
  }
  std::uint64_t dataOffset = u64(header::kDataOffset);
  if (dataOffset % kDataAlignment != 0 || dataOffset < kHeaderSize || dataOffset > bytes.size()) {
    return damaged(path);
  }
  std::uint64_t blockCount = blockCountOf(bytes.size() - dataOffset);
  if (kHeaderSize + 8 * blockCount > dataOffset) return damaged(path);
  std::string_view checksums = bytes.substr(kHeaderSize, 8 * blockCount);
  // The header's checksum is of the header, with zero in its place, and the
  // blocks' checksums after it.
  std::string head(bytes.substr(0, kHeaderSize));
  putLittleEndian(head.data() + header::kChecksum, std::uint64_t{0});
  if (checksum64(head, checksums, kHeaderChecksumSeed) != u64(header::kChecksum)) {
    return damaged(path);
  }

  FileIdentity recorded;
  recorded.device = u64(header::kDevice);
  recorded.fileNumber = u64(header::kFileNumber);
  recorded.size = u64(header::kDictionarySize);
  recorded.modifiedNs = static_cast<std::int64_t>(u64(header::kModified));
  recorded.changedNs = static_cast<std::int64_t>(u64(header::kChanged));
  if (recorded != source.identity || u32(header::kCharset) != charsetNumber(source.charset)) {
    return unusable(path, "is of the dictionary in another state or charset");
  }

  std::uint64_t keyCount = u64(header::kKeyCount);
  std::uint64_t entryCount = u64(header::kEntryCount);
  std::uint64_t slotCount = u64(header::kSlotCount);
  // No slots: the file holds no loose index.
  if (keyCount > UINT32_MAX || entryCount > UINT32_MAX || (slotCount & (slotCount - 1)) != 0 ||
      slotCount > bytes.size() || 12 * keyCount > bytes.size()) {
    return damaged(path);
  }
  // The sizes the counts give, by section; the others (key bytes, text,
  // arena, the word index's and the dictionary's path) have sizes of their
  // own.
  std::uint64_t keySlotCount = ReadingIndex::keyTableSlotCount(keyCount);
  std::optional<std::uint64_t> wanted[kSectionCount];
  wanted[kKeysSection] = 12 * keyCount;
  wanted[kGlossesSection] = 4 * entryCount;
  wanted[kLooseNextSection] = slotCount == 0 ? 0 : 4 * keyCount;
  wanted[kLooseSlotsSection] = 8 * slotCount;
  wanted[kKeySlotsSection] = 8 * keySlotCount;
  bool hasHeadwords = (u32(header::kFlags) & kHasHeadwordIndex) != 0;
  wanted[kHeadwordChecksSection] = hasHeadwords ? 4 * entryCount : 0;
  std::string_view sections[kSectionCount];
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    std::uint64_t offset = u64(header::kSections + 16 * s);
    std::uint64_t size = u64(header::kSections + 16 * s + 8);
    if (offset < dataOffset || offset % kSectionAlignment != 0 || offset > bytes.size() ||
        size > bytes.size() - offset || (wanted[s] && size != *wanted[s])) {
      return damaged(path);
    }
    sections[s] = bytes.substr(offset, size);
  }
  std::string_view text = sections[kTextSection];
  if (text.empty() || text.size() > kMaxDictionaryBytes ||
      sections[kDictionaryPathSection].size() > kMaxRecordedPathBytes ||
      sections[kWordsSection].size() % sizeof(ReadingIndex::Key) != 0 ||
      sections[kPostingsSection].size() % 4 != 0 ||
      sections[kHeadwordsByCheckSection].size() > sections[kHeadwordChecksSection].size() ||
      sections[kHeadwordsByCheckSection].size() % 4 != 0 ||
      sections[kHeadwordsByWordSection].size() != sections[kHeadwordsByCheckSection].size()) {
    return damaged(path);
  }

  opened.needsTextCheck = (u32(header::kFlags) & kRacyDictionary) != 0;
  opened.textDigest = u64(header::kTextDigest);
  try {
    mapped->verified.emplace(bytes.substr(dataOffset), checksums, kBlockSize);
    const VerifiedBytes* verified = &*mapped->verified;
    verified->check(&text.back(), 1);
    if (text.back() != '\n') return damaged(path);
    ReadingIndex::Storage storage;
    storage.keys = reinterpret_cast<const ReadingIndex::Key*>(sections[kKeysSection].data());
    storage.keyCount = keyCount;
    storage.glosses = reinterpret_cast<const std::uint32_t*>(sections[kGlossesSection].data());
    storage.entryCount = entryCount;
    storage.keyBytes = sections[kKeyBytesSection];
    storage.text = text.substr(0, text.size() - 1);
    storage.arena = sections[kArenaSection];
    if (sections[kArenaLinesSection].size() % sizeof(ArenaLine) != 0) return damaged(path);
    storage.arenaLines = reinterpret_cast<const ArenaLine*>(sections[kArenaLinesSection].data());
    storage.arenaLineCount = sections[kArenaLinesSection].size() / sizeof(ArenaLine);
    storage.arenaStart = text.size();
    storage.keySlots = reinterpret_cast<const std::uint64_t*>(sections[kKeySlotsSection].data());
    storage.keySlotCount = keySlotCount;
    storage.keyBytesInOrder = true;
    storage.verified = verified;
    storage.owner = mapped;
    ReadingIndex index(std::move(storage));
    // Every entry is under a key: the runs end where the entries do.
    if ((keyCount == 0 ? 0 : index.entriesOf(keyCount - 1).last) != entryCount) {
      return damaged(path);
    }

    opened.index = std::move(index);
    opened.hasLoose = slotCount != 0;
    if (opened.hasLoose) {
      LooseIndex::Storage loose;
      loose.next = reinterpret_cast<const std::uint32_t*>(sections[kLooseNextSection].data());
      loose.keyCount = keyCount;
      loose.table = OpenAddressTable::over(
          reinterpret_cast<const std::uint64_t*>(sections[kLooseSlotsSection].data()), slotCount,
          verified);
      loose.verified = verified;
      loose.owner = mapped;
      opened.loose = LooseIndex(std::move(loose));
    }
    if ((u32(header::kFlags) & kHasWordIndex) != 0) {
      WordIndex::Storage words;
      words.words = reinterpret_cast<const ReadingIndex::Key*>(sections[kWordsSection].data());
      words.wordCount = sections[kWordsSection].size() / sizeof(ReadingIndex::Key);
      words.wordBytes = sections[kWordBytesSection];
      words.postings = reinterpret_cast<const std::uint32_t*>(sections[kPostingsSection].data());
      words.postingCount = sections[kPostingsSection].size() / 4;
      words.verified = verified;
      words.owner = mapped;
      opened.words = std::make_shared<const WordIndex>(std::move(words));
    }
    if (hasHeadwords) {
      HeadwordIndex::Storage headwords;
      headwords.checkOf =
          reinterpret_cast<const std::uint32_t*>(sections[kHeadwordChecksSection].data());
      headwords.entryCount = entryCount;
      headwords.byCheck =
          reinterpret_cast<const std::uint32_t*>(sections[kHeadwordsByCheckSection].data());
      headwords.wordedCount = sections[kHeadwordsByCheckSection].size() / 4;
      headwords.byWord =
          reinterpret_cast<const std::uint32_t*>(sections[kHeadwordsByWordSection].data());
      headwords.verified = verified;
      headwords.owner = mapped;
      opened.headwords = std::make_shared<const HeadwordIndex>(std::move(headwords));
    }
  } catch (const DamagedBytes&) {
    return damaged(path);
  }
  return Status();
}

}  // namespace yomidex
