#include "dictionary/kanji_frequency_cache.h"

#include "dictionary/index_file_cache.h"
#include "util/atomic_file.h"
#include "util/checksum.h"
#include "util/little_endian.h"
#include "util/mapped_file.h"
#include "util/user_cache.h"

namespace yomidex {
namespace {

constexpr std::size_t kChecksumAt = 56;
constexpr std::size_t kPlacesAt = 64;
constexpr std::size_t kFileBytes = kPlacesAt + 2 * KanjiFrequencies::kPlaces;

// The file's bytes before its checksum, for a KANJIDIC of `identity`.
std::string headOf(const FileIdentity& identity) {
  std::string head(kKanjiPlacesMagic);
  appendLittleEndian(head, kKanjiPlacesVersion);
  appendLittleEndian(head, static_cast<std::uint32_t>(KanjiFrequencies::kPlaces));
  return head + recordedIdentity(identity);
}
static_assert(kKanjiPlacesMagic.size() + 8 + kRecordedIdentityBytes == kChecksumAt);

// The checksum of the file `bytes`, its own field taken as zero.
std::uint64_t checksumOf(std::string_view bytes) {
  std::string zero(8, '\0');
  std::string head(bytes.substr(0, kChecksumAt));
  return checksum64(head + zero, bytes.substr(kPlacesAt), kKanjiPlacesSeed);
}

// Keeps `frequencies` of KANJIDIC at `resolvedPath`, of `identity`, in
// `cacheFolder`.
void keep(const KanjiFrequencies& frequencies, const FileIdentity& identity,
          const std::string& cacheFolder, const std::string& resolvedPath) {
  if (changedTooRecently(identity) || !makePrivateFolder(cacheFolder).ok()) return;
  AtomicFile file;
  if (!file.begin(fileInCache(cacheFolder, resolvedPath, kKanjiPlacesSuffix)).ok() ||
      !file.append(kanjiPlacesFile(frequencies, identity)).ok()) {
    return;
  }
  (void)file.commit();
}

// Reads the frequencies kept in the file `kept`, where it is trusted and
// holds them as KANJIDIC of `identity` gives them. The file is unmapped
// on return, so that it can be replaced (on Windows a mapped file cannot).
bool readKept(const std::string& kept, const FileIdentity& identity,
              KanjiFrequencies& frequencies) {
  MappedFile file;
  return file.open(kept, kFileBytes, false).ok() &&
         trustedIndexFile(file.access(), IndexFilePlace::kCache, FileAccess{}) &&
         readKanjiPlacesFile(file.bytes(), identity, frequencies);
}

}  // namespace

std::string kanjiPlacesFile(const KanjiFrequencies& frequencies, const FileIdentity& identity) {
  std::string bytes = headOf(identity);
  appendLittleEndian(bytes, std::uint64_t{0});
  bytes += frequencies.placeBytes();
  putLittleEndian(&bytes[kChecksumAt], checksumOf(bytes));
  return bytes;
}

bool readKanjiPlacesFile(std::string_view bytes, const FileIdentity& identity,
                         KanjiFrequencies& frequencies) {
  if (bytes.size() != kFileBytes || bytes.substr(0, kChecksumAt) != headOf(identity) ||
      getLittleEndian<std::uint64_t>(bytes.data() + kChecksumAt) != checksumOf(bytes)) {
    return false;
  }
  frequencies = KanjiFrequencies::ofPlaceBytes(bytes.substr(kPlacesAt));
  return true;
}

Status readKanjiFrequencies(const std::string& path, const std::string& cacheFolder,
                            KanjiFrequencies& frequencies, KanjiFrequencySource& source) {
  source = KanjiFrequencySource::kKanjidic;
  FileIdentity identity;
  if (cacheFolder.empty() || !identityOf(path, identity).ok()) {
    return KanjiFrequencies::read(path, frequencies);
  }
  std::string resolvedPath = resolvedPathOf(path);
  std::string kept = fileInCache(cacheFolder, resolvedPath, kKanjiPlacesSuffix);
  if (readKept(kept, identity, frequencies)) {
    source = KanjiFrequencySource::kCache;
    return Status();
  }
  Status read = KanjiFrequencies::read(path, frequencies);
  // Kept only as the file was all along, so that no identity is paired
  // with another state's frequencies.
  FileIdentity after;
  if (read.ok() && identityOf(path, after).ok() && after == identity) {
    keep(frequencies, identity, cacheFolder, resolvedPath);
  }
  return read;
}

}  // namespace yomidex
