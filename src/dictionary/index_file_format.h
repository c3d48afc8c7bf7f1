// The compiled index file: a dictionary's reading index and the indexes
// made from it (the loose index, the table of keys, the word and headword
// indexes; see the sections below) as yomidex answers from them, kept in the user's cache of index
// files or beside the dictionary (see index_file.h) so that a later start maps it rather than
// reading, converting and sorting the dictionary again.
//
// Layout. Every number is an unsigned little-endian integer of the width
// given; offsets count bytes from the start of the file.
//
//   offset size  field
//   0      8     magic: the bytes "YDXINDEX"
//   8      4     format version: kIndexFileVersion
//   12     4     byte order: kByteOrderMark, written as a number (on a host
//                of the other byte order it reads differently)
//   16     8     header checksum: checksum64 (util/checksum.h, seed
//                kHeaderChecksumSeed) of the kHeaderSize header bytes, this
//                field taken as zero, followed by the block checksum table
//   24     8     the file's size
//   32     4     block size: kBlockSize
//   36     4     flags: kRacyDictionary, kHasWordIndex, kHasHeadwordIndex,
//                kHasEntryRanks, kRacyWordOrder
//   40     8     the dictionary's device              } its identity when
//   48     8     the dictionary's file number         } it was read (see
//   56     8     the dictionary's size                } util/file_identity.h)
//   64     8     the dictionary's content time, ns    }
//   72     8     the dictionary's status time, ns     }
//   80     8     when the file was written, ns, by the clock of the file
//                system it was written to
//   88     8     digest of the dictionary's text as read (text mode applied):
//                checksum64 with seed kTextDigestSeed
//   96     8     data offset: where the sections begin; a multiple of 64
//   104    8     number of distinct keys
//   112    8     number of entries
//   120    8     number of slots of the loose table: a power of two
//   128    4     the charset the dictionary's bytes were read in (converted
//                to EUC-JP): 0 EUC-JP, 1 UTF-8, 2 Shift_JIS
//   132    4     the format of its lines: a DictionaryFormat's number (0 the
//                word list format, 1 the edict family, 2 KANJIDIC: see
//                line_format.h)
//   136    304   the sections, in this order, each an offset and a size (8
//                bytes each); each begins at a multiple of 8 within the data
//   440    4     how the dictionary file was read: kNoCompression, its bytes
//                as they are; kGzipCompression, the text a gzip file holds
//   444    4     zero
//   448    8*N   block checksum table: for each block of kBlockSize bytes of
//                the data (from the data offset to the end of the file; the
//                last block may be shorter), checksum64 with seed
//                kBlockChecksumSeed (util/verified_bytes.h)
//
// Sections:
//   keys          12 bytes per key, in order: offset and size of its bytes
//                 in key bytes, and the end of its run of entries (4 bytes
//                 each; see ReadingIndex::Key)
//   key bytes     the keys' bytes, one after the other in key order
//   text          the dictionary's text as read (text mode applied) and one
//                 line feed
//   arena         the fields that are not a run of the text as they stand,
//                 each ended by a line feed (see dictionary_bytes.h)
//   arena lines   8 bytes for each entry whose gloss is in the arena, in
//                 the order of the glosses: the gloss's offset and the
//                 offset in the text of its line (see entry_store.h)
//   glosses       4 bytes per entry, in index order: where its gloss begins,
//                 in the text or, from the size of the text section on, in
//                 the arena; it runs to the next line feed
//   loose next    4 bytes per key: the key before it with the same fold, or
//                 0xFFFFFFFF (see LooseIndex)
//   loose slots   8 bytes per slot of the loose table: the high 32 bits of a
//                 fold's hash, and its last key + 1; zero when empty (see
//                 util/open_address_table.h)
//   key slots     8 bytes per slot of the table of keys by their hash:
//                 OpenAddressTable::slotCountFor(number of keys) slots, each
//                 the high 32 bits of a key's hashBytes and its number + 1,
//                 zero when empty (util/open_address_table.h): the exact
//                 lookup's way to a key
//   words         12 bytes per distinct word of the glosses, in byte order:
//                 offset and size of its bytes in word bytes, and the end of
//                 its run of postings (see WordIndex); the file holds a word
//                 index only with kHasWordIndex (it is added at the first
//                 English query)
//   word bytes    the words' bytes
//   postings      4 bytes each: the positions of the entries whose gloss
//                 holds each word, ascending within the word's run
//   headword      4 bytes per entry, in index order, with kHasHeadwordIndex:
//     checks      the high 32 bits of the hashBytes of its word as written
//                 (0 for a line without one; see HeadwordIndex)
//   headwords     4 bytes each: the positions of the entries with a word, in
//     by check    the order of their checks
//   headwords     4 bytes each: the same positions in the byte order of their
//     by word     words (entries of one word in index order): the way to
//                 the words a pattern begins with
//   dictionary    the dictionary's absolute path, links resolved, when the
//                 file was written (at most kMaxRecordedPathBytes): what a
//                 cache of index files asks to find the files of dictionaries
//                 that are gone; nothing else reads it
//   entry ranks   4 bytes per entry, in index order, with kHasEntryRanks:
//                 its rank as a word (see EntryRanks); they are added at
//                 the first query ranked best first
//   word order    with kHasEntryRanks, the conversion dictionary whose word
//                 order the ranks were made with, where there was one: its
//                 identity when it was read (device, file number, size,
//                 content time and status time, 8 bytes each, as for the
//                 dictionary), then its absolute path, links resolved (at
//                 most kMaxRecordedPathBytes); empty where there was none.
//                 Ranks are used only while that file is the one named and
//                 as it was, so a run that names another makes them again
//                 and writes the file again: runs that take turns with two
//                 word orders rewrite it each time
//   line steps    8 bytes each, ascending: a line of the text and the number
//                 of the line it came from in the file as published, where
//                 the numbering turns aside from one for one (see LineStep,
//                 line_numbers.h); empty where the text's lines are the
//                 file's
//
// What is checked when a file is opened: its size, magic, version, byte
// order and block size; the header checksum, which covers the header and the
// block checksum table; that every section lies within the data, is aligned
// and has the size its counts give; that the text ends with a line feed; and
// that the dictionary's identity is the one recorded. Every other
// byte is checked against its block's checksum before it is first used, and
// every offset and count read is checked against the bounds it must keep
// (see ReadingIndex and LooseIndex): so a file damaged anywhere is found
// before any of its damage can reach an answer, and a file made by hand with
// offsets out of range is found when they are read. Either way the file is
// then ignored and the index built from the dictionary.

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_FORMAT_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/file_identity.h"

namespace yomidex {

inline constexpr std::string_view kIndexFileSuffix = ".ydx";
inline constexpr std::string_view kIndexFileMagic = "YDXINDEX";
inline constexpr std::uint32_t kIndexFileVersion = 10;
inline constexpr std::uint32_t kByteOrderMark = 0x01020304;
// A page: a lookup that reads a few scattered bytes checks little more.
inline constexpr std::uint32_t kBlockSize = 4096;
inline constexpr std::uint64_t kHeaderChecksumSeed = 0x68647278;  // "hdrx"
inline constexpr std::uint64_t kTextDigestSeed = 0x74657874;      // "text"
// Of the hash of a dictionary's resolved path in the name of its file in the
// cache of index files.
inline constexpr std::uint64_t kCacheNameSeed = 0x6e616d65;  // "name"

// The largest index file of a dictionary of n bytes is
// kMaxIndexBytesPerByte * n + kIndexBytesOfAnyDictionary: a file any larger
// was not written for it, and is refused before a byte of it is read, so
// that nothing is allocated or read for the sizes that such a file claims.
// (Lines of two bytes, each its own reading of one unit that is no kana,
// give about 40 bytes of index for every 2 of text, with the loose index;
// a conversion from another charset can double the text.)
inline constexpr std::uint64_t kMaxIndexBytesPerByte = 64;
inline constexpr std::uint64_t kIndexBytesOfAnyDictionary = std::uint64_t{1} << 20;

// What the index of a dictionary of n bytes holds at most, checked when its
// file is opened, so that no read of a file made by hand can be longer than
// the same read of a well-made file of the dictionary: its text is the
// dictionary's n bytes (at most kMaxTextBytesPerConvertedByte * n where they
// were converted from another charset) and a closing line feed; each entry
// has a line of its own of at least one byte and its line feed; each key
// files at least one entry; a key is at most three bytes for each two of
// the line it comes from, and the arena at most a copy of each line's
// fields, so neither the key bytes nor the arena outgrow the text
// kMaxBytesPerTextByte times.
inline constexpr std::uint64_t kMaxTextBytesPerConvertedByte = 2;
// (A dictionary of another format read as word list lines: the text is at
// most what line_format.h bounds, and the index file's bound grows with it.
// A compressed file's text is at most what util/gzip.h lets a file of its
// size hold: mostGzipBytesOf.)
inline constexpr std::uint32_t kNoCompression = 0;
inline constexpr std::uint32_t kGzipCompression = 1;
inline constexpr std::uint64_t kMaxBytesPerTextByte = 2;

// Flag: the dictionary's status changed less than kRacyMarginNs before the
// file was written. A change within the same tick of the file system's
// clock could then leave its identity as recorded, so such a file is used
// only once the dictionary's text is found to have the recorded digest.
inline constexpr std::uint32_t kRacyDictionary = 1;
// Flags: the file holds the word index (which may have no word at all), the
// headword index, the entries' ranks.
inline constexpr std::uint32_t kHasWordIndex = 2;
inline constexpr std::uint32_t kHasHeadwordIndex = 4;
inline constexpr std::uint32_t kHasEntryRanks = 8;
// Flag: the word order's status changed less than kRacyMarginNs before the
// file was written (as for kRacyDictionary): its ranks are not used.
inline constexpr std::uint32_t kRacyWordOrder = 16;
inline constexpr std::int64_t kRacyMarginNs = 2'000'000'000;  // FAT stamps times to 2 s

// Where the fields of the header are.
namespace header {
inline constexpr std::size_t kMagic = 0;
inline constexpr std::size_t kVersion = 8;
inline constexpr std::size_t kByteOrder = 12;
inline constexpr std::size_t kChecksum = 16;
inline constexpr std::size_t kFileSize = 24;
inline constexpr std::size_t kBlockSizeField = 32;
inline constexpr std::size_t kFlags = 36;
inline constexpr std::size_t kDevice = 40;
inline constexpr std::size_t kFileNumber = 48;
inline constexpr std::size_t kDictionarySize = 56;
inline constexpr std::size_t kModified = 64;
inline constexpr std::size_t kChanged = 72;
inline constexpr std::size_t kWrittenAt = 80;
inline constexpr std::size_t kTextDigest = 88;
inline constexpr std::size_t kDataOffset = 96;
inline constexpr std::size_t kKeyCount = 104;
inline constexpr std::size_t kEntryCount = 112;
inline constexpr std::size_t kSlotCount = 120;
inline constexpr std::size_t kCharset = 128;
inline constexpr std::size_t kFormat = 132;
inline constexpr std::size_t kSections = 136;
inline constexpr std::size_t kCompression = 440;
}  // namespace header

enum Section : std::size_t {
  kKeysSection,
  kKeyBytesSection,
  kTextSection,
  kArenaSection,
  kArenaLinesSection,
  kGlossesSection,
  kLooseNextSection,
  kLooseSlotsSection,
  kKeySlotsSection,
  kWordsSection,
  kWordBytesSection,
  kPostingsSection,
  kHeadwordChecksSection,
  kHeadwordsByCheckSection,
  kHeadwordsByWordSection,
  kDictionaryPathSection,
  kEntryRanksSection,
  kWordOrderSection,
  kLineStepsSection,
  kSectionCount,
};
inline constexpr std::size_t kHeaderSize = header::kSections + 16 * kSectionCount + 8;
static_assert(header::kCompression == header::kSections + 16 * kSectionCount);
// The size of a word order's identity, before its path.
inline constexpr std::size_t kWordOrderIdentityBytes = kRecordedIdentityBytes;
inline constexpr std::size_t kMaxRecordedPathBytes = 4096;
inline constexpr std::size_t kSectionAlignment = 8;
inline constexpr std::size_t kDataAlignment = 64;

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_FORMAT_H_
