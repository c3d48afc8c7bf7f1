// The header of a compiled index file (its layout is in
// index_file_format.h) as a value: every field of it once, with the one
// encoding and the one decoding of the bytes, so that the writer, the reader
// and the cache of index files read and write it alike.

#ifndef YOMIDEX_DICTIONARY_INDEX_FILE_HEADER_H_
#define YOMIDEX_DICTIONARY_INDEX_FILE_HEADER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/index_file_format.h"
#include "util/file_identity.h"

namespace yomidex {

struct IndexFileHeader {
  // Where a section is: an offset from the start of the file, and a size.
  struct Place {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };

  std::uint32_t version = kIndexFileVersion;
  std::uint32_t byteOrder = kByteOrderMark;
  std::uint64_t checksum = 0;
  std::uint64_t fileSize = 0;
  std::uint32_t blockSize = kBlockSize;
  std::uint32_t flags = 0;
  // The dictionary's identity when it was read (util/file_identity.h).
  std::uint64_t device = 0;
  std::uint64_t fileNumber = 0;
  std::uint64_t dictionarySize = 0;
  std::uint64_t modifiedNs = 0;
  std::uint64_t changedNs = 0;
  std::uint64_t writtenAtNs = 0;
  std::uint64_t textDigest = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t keyCount = 0;
  std::uint64_t entryCount = 0;
  std::uint64_t slotCount = 0;  // of the loose table; 0 for none
  std::uint32_t charset = 0;
  std::uint32_t format = 0;
  std::uint32_t compression = kNoCompression;
  Place sections[kSectionCount];

  bool has(std::uint32_t flag) const { return (flags & flag) != 0; }

  // The dictionary's identity as recorded.
  FileIdentity identity() const;
  void setIdentity(const FileIdentity& identity);
};

// The kHeaderSize bytes of `header`, its magic first.
std::string encodeHeader(const IndexFileHeader& header);

// The header at the start of `bytes`; false where they are too short to
// hold one or do not begin with the magic.
bool decodeHeader(std::string_view bytes, IndexFileHeader& header);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_INDEX_FILE_HEADER_H_
