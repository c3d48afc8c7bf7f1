/*
 * Turns an index file's header into bytes and back. Two tables pair a byte position with a member
 * pointer, and encodeHeader and decodeHeader both loop over them, so the two directions cannot
 * drift apart. The magic and the section places are handled in the functions themselves. The
 * identity functions regroup five of the fields and touch no bytes.
 */
#include "dictionary/index_file_header.h"

#include <cstring>

#include "util/little_endian.h"

namespace yomidex {
namespace {

// Every field but the magic and the sections, by where it stands: each
// spelled here once, for both directions.
struct Field32 {
  std::size_t at;
  std::uint32_t IndexFileHeader::*field;
};
struct Field64 {
  std::size_t at;
  std::uint64_t IndexFileHeader::*field;
};

// A member without a row here or in kFields64 is neither written nor read. Rows may stand in any
// order, since each names its own position, but positions must not overlap and must end within
// kHeaderSize.
constexpr Field32 kFields32[] = {
    {header::kVersion, &IndexFileHeader::version},
    {header::kByteOrder, &IndexFileHeader::byteOrder},
    {header::kBlockSizeField, &IndexFileHeader::blockSize},
    {header::kFlags, &IndexFileHeader::flags},
    {header::kCharset, &IndexFileHeader::charset},
    {header::kFormat, &IndexFileHeader::format},
    {header::kCompression, &IndexFileHeader::compression},
};

constexpr Field64 kFields64[] = {
    {header::kChecksum, &IndexFileHeader::checksum},
    {header::kFileSize, &IndexFileHeader::fileSize},
    {header::kDevice, &IndexFileHeader::device},
    {header::kFileNumber, &IndexFileHeader::fileNumber},
    {header::kDictionarySize, &IndexFileHeader::dictionarySize},
    {header::kModified, &IndexFileHeader::modifiedNs},
    {header::kChanged, &IndexFileHeader::changedNs},
    {header::kWrittenAt, &IndexFileHeader::writtenAtNs},
    {header::kTextDigest, &IndexFileHeader::textDigest},
    {header::kDataOffset, &IndexFileHeader::dataOffset},
    {header::kKeyCount, &IndexFileHeader::keyCount},
    {header::kEntryCount, &IndexFileHeader::entryCount},
    {header::kSlotCount, &IndexFileHeader::slotCount},
};

// Where section `s`'s offset stands; its size follows it.
constexpr std::size_t sectionField(std::size_t s) { return header::kSections + 16 * s; }

}  // namespace

FileIdentity IndexFileHeader::identity() const {
  FileIdentity recorded;
  recorded.device = device;
  recorded.fileNumber = fileNumber;
  recorded.size = dictionarySize;
  // The header holds times unsigned, FileIdentity signed: -1 is stored as 2^64 - 1 and comes back
  // as -1.
  recorded.modifiedNs = static_cast<std::int64_t>(modifiedNs);
  recorded.changedNs = static_cast<std::int64_t>(changedNs);
  return recorded;
}

void IndexFileHeader::setIdentity(const FileIdentity& identity) {
  device = identity.device;
  fileNumber = identity.fileNumber;
  dictionarySize = identity.size;
  modifiedNs = static_cast<std::uint64_t>(identity.modifiedNs);
  changedNs = static_cast<std::uint64_t>(identity.changedNs);
}

std::string encodeHeader(const IndexFileHeader& fields) {
  // Zero filled first, so bytes that no field covers are the same in every header.
  std::string bytes(kHeaderSize, '\0');
  char* h = bytes.data();
  std::memcpy(h + header::kMagic, kIndexFileMagic.data(), kIndexFileMagic.size());
  for (const Field32& f : kFields32) putLittleEndian(h + f.at, fields.*f.field);
  for (const Field64& f : kFields64) putLittleEndian(h + f.at, fields.*f.field);
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    // For section 2 the offset stands at kSections + 32 and the size at kSections + 40.
    putLittleEndian(h + sectionField(s), fields.sections[s].offset);
    putLittleEndian(h + sectionField(s) + 8, fields.sections[s].size);
  }
  return bytes;
}

bool decodeHeader(std::string_view bytes, IndexFileHeader& fields) {
  // Both tests come before any field is set, so `fields` is unchanged on false. Version, byte
  // order, checksum and section places are not judged here but come back as read.
  if (bytes.size() < kHeaderSize || bytes.substr(0, kIndexFileMagic.size()) != kIndexFileMagic) {
    return false;
  }
  const char* h = bytes.data();
  for (const Field32& f : kFields32) fields.*f.field = getLittleEndian<std::uint32_t>(h + f.at);
  for (const Field64& f : kFields64) fields.*f.field = getLittleEndian<std::uint64_t>(h + f.at);
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    fields.sections[s].offset = getLittleEndian<std::uint64_t>(h + sectionField(s));
    fields.sections[s].size = getLittleEndian<std::uint64_t>(h + sectionField(s) + 8);
  }
  return true;
}

}  // namespace yomidex
