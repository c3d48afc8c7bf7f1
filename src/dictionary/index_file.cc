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
#include "dictionary/index_file_header.h"
#include "util/atomic_file.h"
#include "util/checksum.h"
#include "util/gzip.h"
#include "util/little_endian.h"
#include "util/mapped_file.h"
#include "util/open_address_table.h"
#include "util/parallel.h"
#include "util/verified_bytes.h"

namespace yomidex {
namespace {

// The state of the dictionary an index was built from, and the digest of
// its text as read.
struct DictionaryState {
  IndexSource source;
  std::uint64_t textDigest = 0;
};

std::uint32_t charsetNumber(Charset charset) { return static_cast<std::uint32_t>(charset); }

// How the source's text was read, as the header records it: its lines'
// format, and its file's compression.
std::uint32_t formatNumber(const IndexSource& source) {
  return static_cast<std::uint32_t>(source.format);
}
std::uint32_t compressionNumber(const IndexSource& source) {
  return source.readsCompressed ? kGzipCompression : kNoCompression;
}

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

// The bytes of `count` values at `values`, as they are in memory: the
// file's little-endian numbers, on the hosts that write files.
template <typename T>
std::string_view bytesOf(const T* values, std::size_t count) {
  return {reinterpret_cast<const char*>(values), count * sizeof(T)};
}

// The bytes of the word order section for ranks made with `source`.
std::string wordOrderBytesOf(const WordOrderSource& source) {
  std::string bytes;
  if (source.path.empty() || source.path.size() > kMaxRecordedPathBytes) return bytes;
  return recordedIdentity(source.identity) + source.path;
}

// The word order `bytes` of the word order section record.
WordOrderSource wordOrderSourceIn(std::string_view bytes) {
  WordOrderSource source;
  if (bytes.size() < kWordOrderIdentityBytes) return source;
  source.identity = identityRecordedIn(bytes);
  source.path = std::string(bytes.substr(kWordOrderIdentityBytes));
  return source;
}

// The parts of the file that are not the reading index's own.
struct MoreSections {
  std::string looseNext;
  std::string looseSlots;
  WordIndex::Storage words;
  HeadwordIndex::Storage headwords;
  std::string_view ranks;
  std::string wordOrder;
};

// The sections of the file for `storage` and `more`, in order.
std::vector<std::string_view> sectionsOf(const ReadingIndex::Storage& storage,
                                         const std::vector<ReadingIndex::Key>& keys,
                                         const std::string& keyBytes,
                                         const std::vector<std::uint64_t>& keySlots,
                                         const MoreSections& more,
                                         std::string_view dictionaryPath) {
  const WordIndex::Storage& words = more.words;
  const HeadwordIndex::Storage& headwords = more.headwords;
  std::vector<std::string_view> sections(kSectionCount);
  sections[kKeysSection] = bytesOf(keys.data(), keys.size());
  sections[kKeyBytesSection] = keyBytes;
  // The text's closing line feed is the byte after it.
  sections[kTextSection] = std::string_view(storage.text.data(), storage.text.size() + 1);
  sections[kArenaSection] = storage.arena;
  sections[kArenaLinesSection] = storage.arenaLines.checkedBytes();
  sections[kGlossesSection] = storage.glosses.checkedBytes();
  sections[kLooseNextSection] = more.looseNext;
  sections[kLooseSlotsSection] = more.looseSlots;
  sections[kKeySlotsSection] = bytesOf(keySlots.data(), keySlots.size());
  sections[kWordsSection] = words.words.checkedBytes();
  sections[kWordBytesSection] = words.wordBytes;
  sections[kPostingsSection] = words.postings.checkedBytes();
  sections[kHeadwordChecksSection] = headwords.checkOf.checkedBytes();
  sections[kHeadwordsByCheckSection] = headwords.byCheck.checkedBytes();
  sections[kHeadwordsByWordSection] = headwords.byWord.checkedBytes();
  sections[kDictionaryPathSection] =
      dictionaryPath.size() <= kMaxRecordedPathBytes ? dictionaryPath : std::string_view();
  sections[kEntryRanksSection] = more.ranks;
  sections[kWordOrderSection] = more.wordOrder;
  sections[kLineStepsSection] = storage.lineSteps.checkedBytes();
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

// The header of a file of `index`, its sections at `offsets` (from the data
// at `dataOffset`) of the sizes `sections` give; without its checksum.
IndexFileHeader headerOf(const ReadingIndex& index, std::uint64_t slotCount,
                         const IndexesToWrite& more, const DictionaryState& state,
                         std::uint64_t fileSize, std::uint64_t dataOffset, std::int64_t writtenAt,
                         const std::vector<std::uint64_t>& offsets,
                         const std::vector<std::string_view>& sections) {
  IndexFileHeader header;
  header.fileSize = fileSize;
  const FileIdentity& identity = state.source.identity;
  header.flags = changedShortlyBefore(identity, writtenAt) ? kRacyDictionary : 0u;
  if (more.words != nullptr) header.flags |= kHasWordIndex;
  if (more.headwords != nullptr) header.flags |= kHasHeadwordIndex;
  if (more.ranks != nullptr) {
    header.flags |= kHasEntryRanks;
    if (changedShortlyBefore(more.ranks->source().identity, writtenAt)) {
      header.flags |= kRacyWordOrder;
    }
  }
  header.setIdentity(identity);
  header.charset = charsetNumber(state.source.charset);
  header.format = formatNumber(state.source);
  header.compression = compressionNumber(state.source);
  header.writtenAtNs = static_cast<std::uint64_t>(writtenAt);
  header.textDigest = state.textDigest;
  header.dataOffset = dataOffset;
  header.keyCount = index.keyCount();
  header.entryCount = index.size();
  header.slotCount = slotCount;
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    header.sections[s] = {dataOffset + offsets[s], sections[s].size()};
  }
  return header;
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

// The sections of an opened file, by Section.
using Sections = std::string_view[kSectionCount];

// The most bytes of text a dictionary of `bytes` bytes gives, read in the
// charset numbered `charset`, compressed as `compression` says and in
// `format` (see index_file_format.h and line_format.h).
std::uint64_t mostTextBytesOf(std::uint64_t bytes, std::uint32_t charset, std::uint32_t format,
                              std::uint32_t compression) {
  if (compression == kGzipCompression) {
    bytes = std::min<std::uint64_t>(kMostGzipBytesPerByte * bytes + kGzipBytesOfAnyFile,
                                    kMaxDictionaryTextBytes);
  }
  if (charset != charsetNumber(Charset::kEucJp)) bytes *= kMaxTextBytesPerConvertedByte;
  return mostWordListBytesOf(static_cast<DictionaryFormat>(format), bytes);
}

// Maps the file at `path`, no larger than an index file of the dictionary
// `source` finds can be, where it is trusted in `place`.
Status mapTrusted(const std::string& path, IndexFilePlace place, const IndexSource& source,
                  MappedFile& file) {
  // The charset's growth is within kMaxIndexBytesPerByte; the format's not.
  std::uint64_t text = mostTextBytesOf(source.identity.size, charsetNumber(Charset::kEucJp),
                                       formatNumber(source), compressionNumber(source));
  std::uint64_t largest = kMaxIndexBytesPerByte * text + kIndexBytesOfAnyDictionary;
  Status status = file.open(path, static_cast<std::size_t>(std::min<std::uint64_t>(
                                      largest, std::numeric_limits<std::size_t>::max())));
  if (!status.ok()) return status;
  if (!trustedIndexFile(file.access(), place, source.access)) {
    return unusable(path, "is not trusted: another may have written it");
  }
  return Status();
}

// Reads the header of the file of `bytes` into `header`, and the table of
// its blocks' checksums into `checksums`, once its version, host and
// checksum are found good.
Status readHeader(const std::string& path, std::string_view bytes, IndexFileHeader& header,
                  std::string_view& checksums) {
  if (!decodeHeader(bytes, header)) {
    return bytes.size() < kHeaderSize ? damaged(path)
                                      : unusable(path, "is of another version or host, or damaged");
  }
  if (header.version != kIndexFileVersion || header.byteOrder != kByteOrderMark ||
      header.fileSize != bytes.size() || header.blockSize != kBlockSize) {
    return unusable(path, "is of another version or host, or damaged");
  }
  std::uint64_t dataOffset = header.dataOffset;
  if (dataOffset % kDataAlignment != 0 || dataOffset < kHeaderSize || dataOffset > bytes.size()) {
    return damaged(path);
  }
  std::uint64_t blockCount = blockCountOf(bytes.size() - dataOffset);
  if (kHeaderSize + 8 * blockCount > dataOffset) return damaged(path);
  checksums = bytes.substr(kHeaderSize, 8 * blockCount);
  // The header's checksum is of the header, with zero in its place, and the
  // blocks' checksums after it.
  IndexFileHeader unsummed = header;
  unsummed.checksum = 0;
  if (checksum64(encodeHeader(unsummed), checksums, kHeaderChecksumSeed) != header.checksum) {
    return damaged(path);
  }
  return Status();
}

// Whether `header` records the dictionary as `source` finds it now.
Status checkSource(const std::string& path, const IndexFileHeader& header,
                   const IndexSource& source) {
  if (header.identity() != source.identity || header.charset != charsetNumber(source.charset) ||
      header.format != formatNumber(source) || header.compression != compressionNumber(source)) {
    return unusable(path, "is of the dictionary in another state, charset or format");
  }
  return Status();
}

// Whether the text, the entries, the keys and the arena are no more than
// an index of the dictionary `header` records can hold (see
// index_file_format.h): the bounds of every later read.
bool withinWhatTheDictionaryGives(const IndexFileHeader& header, const Sections& sections) {
  std::uint64_t dictionaryBytes =
      mostTextBytesOf(header.identity().size, header.charset, header.format, header.compression);
  std::uint64_t text = sections[kTextSection].size();
  return text <= dictionaryBytes + 1 && 2 * header.entryCount <= text &&
         header.keyCount <= header.entryCount &&
         sections[kKeyBytesSection].size() <= kMaxBytesPerTextByte * text &&
         sections[kArenaSection].size() <= kMaxBytesPerTextByte * text;
}

// Whether the word order section `section` is empty, or holds an identity
// and a path no longer than any recorded, as ranks have it.
bool wordOrderSectionFits(const IndexFileHeader& header, std::string_view section) {
  return section.empty() ||
         (header.has(kHasEntryRanks) && section.size() > kWordOrderIdentityBytes &&
          section.size() <= kWordOrderIdentityBytes + kMaxRecordedPathBytes);
}

// Places the sections of the file of `bytes` as `header` says, once each is
// found within the data, aligned, and of the size its counts give.
Status placeSections(const std::string& path, std::string_view bytes, const IndexFileHeader& header,
                     Sections& sections) {
  std::uint64_t keyCount = header.keyCount;
  std::uint64_t entryCount = header.entryCount;
  std::uint64_t slotCount = header.slotCount;
  // No slots: the file holds no loose index.
  if (keyCount > UINT32_MAX || entryCount > UINT32_MAX || (slotCount & (slotCount - 1)) != 0 ||
      slotCount > bytes.size() || 12 * keyCount > bytes.size()) {
    return damaged(path);
  }
  // The sizes the counts give, by section; the others (key bytes, text,
  // arena, the word index's and the dictionary's path) have sizes of their
  // own.
  std::optional<std::uint64_t> wanted[kSectionCount];
  wanted[kKeysSection] = 12 * keyCount;
  wanted[kGlossesSection] = 4 * entryCount;
  wanted[kLooseNextSection] = slotCount == 0 ? 0 : 4 * keyCount;
  wanted[kLooseSlotsSection] = 8 * slotCount;
  wanted[kKeySlotsSection] = 8 * ReadingIndex::keyTableSlotCount(keyCount);
  wanted[kHeadwordChecksSection] = header.has(kHasHeadwordIndex) ? 4 * entryCount : 0;
  wanted[kEntryRanksSection] = header.has(kHasEntryRanks) ? 4 * entryCount : 0;
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    auto [offset, size] = header.sections[s];
    if (offset < header.dataOffset || offset % kSectionAlignment != 0 || offset > bytes.size() ||
        size > bytes.size() - offset || (wanted[s] && size != *wanted[s])) {
      return damaged(path);
    }
    sections[s] = bytes.substr(offset, size);
  }
  std::string_view text = sections[kTextSection];
  if (text.empty() || text.size() > kMaxDictionaryBytes ||
      sections[kDictionaryPathSection].size() > kMaxRecordedPathBytes ||
      !wordOrderSectionFits(header, sections[kWordOrderSection]) ||
      sections[kWordsSection].size() % sizeof(ReadingIndex::Key) != 0 ||
      sections[kPostingsSection].size() % 4 != 0 ||
      sections[kArenaLinesSection].size() % sizeof(ArenaLine) != 0 ||
      sections[kLineStepsSection].size() % sizeof(LineStep) != 0 ||
      sections[kHeadwordsByCheckSection].size() > sections[kHeadwordChecksSection].size() ||
      sections[kHeadwordsByCheckSection].size() % 4 != 0 ||
      sections[kHeadwordsByWordSection].size() != sections[kHeadwordsByCheckSection].size() ||
      !withinWhatTheDictionaryGives(header, sections)) {
    return damaged(path);
  }
  return Status();
}

// The array of `T`s that `section` holds, checked by `verified`.
template <typename T>
CheckedArray<T> arrayIn(std::string_view section, const VerifiedBytes* verified) {
  return CheckedArray<T>::over(section, verified);
}

// The reading index the sections hold; false where its runs do not end
// where its entries do.
bool takeReadingIndex(const Sections& sections, const std::shared_ptr<MappedIndex>& mapped,
                      ReadingIndex& index) {
  const VerifiedBytes* verified = &*mapped->verified;
  std::string_view text = sections[kTextSection];
  verified->check(&text.back(), 1);
  if (text.back() != '\n') return false;
  ReadingIndex::Storage storage;
  storage.keys = arrayIn<ReadingIndex::Key>(sections[kKeysSection], verified);
  storage.keyBytes = sections[kKeyBytesSection];
  storage.glosses = arrayIn<std::uint32_t>(sections[kGlossesSection], verified);
  storage.text = text.substr(0, text.size() - 1);
  storage.arena = sections[kArenaSection];
  storage.arenaStart = text.size();
  storage.arenaLines = arrayIn<ArenaLine>(sections[kArenaLinesSection], verified);
  storage.keySlots = arrayIn<std::uint64_t>(sections[kKeySlotsSection], verified);
  storage.lineSteps = arrayIn<LineStep>(sections[kLineStepsSection], verified);
  storage.keyBytesInOrder = true;
  storage.verified = verified;
  storage.owner = mapped;
  index = ReadingIndex(std::move(storage));
  // Every entry is under a key: the runs end where the entries do.
  std::size_t keyCount = index.keyCount();
  return (keyCount == 0 ? 0 : index.entriesOf(keyCount - 1).last) == index.size();
}

LooseIndex looseIndexIn(const IndexFileHeader& header, const Sections& sections,
                        const std::shared_ptr<MappedIndex>& mapped) {
  const VerifiedBytes* verified = &*mapped->verified;
  LooseIndex::Storage loose;
  loose.next = arrayIn<std::uint32_t>(sections[kLooseNextSection], verified);
  loose.table = OpenAddressTable::over(
      reinterpret_cast<const std::uint64_t*>(sections[kLooseSlotsSection].data()), header.slotCount,
      verified);
  loose.owner = mapped;
  return LooseIndex(std::move(loose));
}

std::shared_ptr<const WordIndex> wordIndexIn(const Sections& sections,
                                             const std::shared_ptr<MappedIndex>& mapped) {
  const VerifiedBytes* verified = &*mapped->verified;
  WordIndex::Storage words;
  words.words = arrayIn<ReadingIndex::Key>(sections[kWordsSection], verified);
  words.wordBytes = sections[kWordBytesSection];
  words.postings = arrayIn<std::uint32_t>(sections[kPostingsSection], verified);
  words.owner = mapped;
  return std::make_shared<const WordIndex>(std::move(words));
}

std::shared_ptr<const HeadwordIndex> headwordIndexIn(const Sections& sections,
                                                     const std::shared_ptr<MappedIndex>& mapped) {
  const VerifiedBytes* verified = &*mapped->verified;
  HeadwordIndex::Storage headwords;
  headwords.checkOf = arrayIn<std::uint32_t>(sections[kHeadwordChecksSection], verified);
  headwords.byCheck = arrayIn<std::uint32_t>(sections[kHeadwordsByCheckSection], verified);
  headwords.byWord = arrayIn<std::uint32_t>(sections[kHeadwordsByWordSection], verified);
  headwords.owner = mapped;
  return std::make_shared<const HeadwordIndex>(std::move(headwords));
}

// Takes the indexes the sections hold into `opened`; false where the file
// turns out damaged. Throws DamagedBytes where a block read is.
bool takeIndexes(const IndexFileHeader& header, const Sections& sections,
                 const std::shared_ptr<MappedIndex>& mapped, OpenedIndexFile& opened) {
  if (!takeReadingIndex(sections, mapped, opened.index)) return false;
  opened.hasLoose = header.slotCount != 0;
  if (opened.hasLoose) opened.loose = looseIndexIn(header, sections, mapped);
  if (header.has(kHasWordIndex)) opened.words = wordIndexIn(sections, mapped);
  if (header.has(kHasHeadwordIndex)) opened.headwords = headwordIndexIn(sections, mapped);
  if (header.has(kHasEntryRanks) && !header.has(kRacyWordOrder)) {
    const VerifiedBytes* verified = &*mapped->verified;
    std::string_view wordOrder = sections[kWordOrderSection];
    verified->check(wordOrder.data(), wordOrder.size());
    opened.ranks =
        std::make_shared<EntryRanks>(arrayIn<std::uint32_t>(sections[kEntryRanksSection], verified),
                                     wordOrderSourceIn(wordOrder), mapped);
  }
  return true;
}

}  // namespace

std::uint64_t textDigestOf(std::string_view text) { return checksum64(text, kTextDigestSeed); }

bool builtFromText(const OpenedIndexFile& opened, std::string_view text) {
  return textDigestOf(text) == opened.textDigest;
}

Status writeIndexFile(const std::string& path, const ReadingIndex& index,
                      const IndexesToWrite& more, const IndexSource& source) {
  if (!kHostIsLittleEndian) {
    return Status(Status::Code::kUnusable, "index files are written only on little-endian hosts");
  }
  IndexesToWrite kept = more;
  // Ranks are kept only whole, and of this index.
  if (kept.ranks != nullptr && kept.ranks->bytes().size() != 4 * index.size()) kept.ranks = nullptr;
  MoreSections parts;
  if (more.loose != nullptr) looseBytesOf(*more.loose, parts.looseNext, parts.looseSlots);
  if (more.words != nullptr) parts.words = more.words->checkedStorage();
  if (more.headwords != nullptr) parts.headwords = more.headwords->checkedStorage();
  if (kept.ranks != nullptr) {
    parts.ranks = kept.ranks->bytes();
    parts.wordOrder = wordOrderBytesOf(kept.ranks->source());
  }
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
  std::vector<std::string_view> sections =
      sectionsOf(storage, keys, keyBytes, keySlots, parts, source.resolvedPath);
  // So is the text's digest, while the file is written.
  std::uint64_t textDigest = 0;
  Beside digester([&] { textDigest = textDigestOf(storage.text); });
  std::uint64_t dataSize = 0;
  for (std::string_view section : sections) {
    dataSize = alignUp(dataSize, kSectionAlignment) + section.size();
  }
  std::uint64_t dataOffset = alignUp(kHeaderSize + 8 * blockCountOf(dataSize), kDataAlignment);

  AtomicFile file;
  Status status = file.begin(path, indexFilePermissionsFor(source.access));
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
  std::uint64_t slotCount = more.loose != nullptr ? more.loose->table().slotCount() : 0;
  IndexFileHeader fields = headerOf(index, slotCount, kept, state, dataOffset + data.written(),
                                    dataOffset, writtenAt, offsets, sections);
  // The checksum is of the header, with zero in its place, and the blocks'
  // checksums after it.
  std::string head = encodeHeader(fields);
  fields.checksum = checksum64(head, data.checksums(), kHeaderChecksumSeed);
  head = encodeHeader(fields);
  status = file.writeAt(0, head + data.checksums());
  return status.ok() ? file.commit() : status;
}

Status openIndexFile(const std::string& path, IndexFilePlace place, const IndexSource& source,
                     OpenedIndexFile& opened) {
  if (!kHostIsLittleEndian) return unusable(path, "is not read on big-endian hosts");
  auto mapped = std::make_shared<MappedIndex>();
  Status status = mapTrusted(path, place, source, mapped->file);
  IndexFileHeader header;
  std::string_view checksums;
  if (status.ok()) status = readHeader(path, mapped->file.bytes(), header, checksums);
  if (status.ok()) status = checkSource(path, header, source);
  Sections sections;
  if (status.ok()) status = placeSections(path, mapped->file.bytes(), header, sections);
  if (!status.ok()) return status;
  opened.needsTextCheck = header.has(kRacyDictionary);
  opened.textDigest = header.textDigest;
  try {
    mapped->verified.emplace(mapped->file.bytes().substr(header.dataOffset), checksums, kBlockSize);
    if (!takeIndexes(header, sections, mapped, opened)) return damaged(path);
  } catch (const DamagedBytes&) {
    return damaged(path);
  }
  return Status();
}

}  // namespace yomidex
