/*
 * Writes an index to a uniquely named temporary file and opens it again under the same source
 * identity, which is how a round trip is tested. Apart from that, it recomputes the checksums
 * inside index-file bytes, so that bytes altered by a test still carry matching sums.
 */
#include "testing/index_file_round_trip.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "dictionary/index_file_format.h"
#include "util/checksum.h"
#include "util/little_endian.h"
#include "util/verified_bytes.h"

#if defined(_WIN32)
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace yomidex::test {

IndexSource settledSource(std::uint64_t dictionaryBytes) {
  IndexSource source;
  source.identity.device = 1;
  source.identity.fileNumber = 2;
  source.identity.size = dictionaryBytes;
  source.identity.modifiedNs = 4;
  source.identity.changedNs = 5;
  return source;
}

std::string temporaryPath(const std::string& suffix) {
  // The process id keeps processes running at once apart; the atomic counter keeps calls within
  // one apart, also across threads.
  static std::atomic<unsigned> count{0};
  return (std::filesystem::temp_directory_path() /
          ("yomidex-test-" + std::to_string(getpid()) + "-" + std::to_string(count++) + suffix))
      .string();
}

std::string resealed(std::string bytes) {
  if (bytes.size() < kHeaderSize) return bytes;
  std::uint64_t dataOffset = getLittleEndian<std::uint64_t>(bytes.data() + header::kDataOffset);
  if (dataOffset > bytes.size()) return bytes;
  // Rounds up so that a short last block counts too: kBlockSize + 1 data bytes make 2 blocks.
  std::uint64_t blocks = (bytes.size() - dataOffset + kBlockSize - 1) / kBlockSize;
  // The 8-byte block checksums lie between header and data, so a table that would reach into the
  // data is left alone.
  if (kHeaderSize + 8 * blocks > dataOffset) return bytes;
  for (std::uint64_t b = 0; b < blocks; ++b) {
    std::string_view block =
        std::string_view(bytes).substr(dataOffset + b * kBlockSize, kBlockSize);
    putLittleEndian(bytes.data() + kHeaderSize + 8 * b, checksum64(block, kBlockChecksumSeed));
  }
  // The header checksum also covers the block checksums, so it must come after the loop; it is
  // taken with its own field zeroed.
  std::string checked = bytes.substr(0, kHeaderSize + 8 * blocks);
  putLittleEndian(checked.data() + header::kChecksum, std::uint64_t{0});
  putLittleEndian(bytes.data() + header::kChecksum, checksum64(checked, kHeaderChecksumSeed));
  return bytes;
}

bool roundTrip(const ReadingIndex& index, const LooseIndex* loose, OpenedIndexFile& opened,
               const WordIndex* words) {
  std::string path = temporaryPath(".ydx");
  IndexSource source = settledSource(index.checkedText().size());
  bool written = writeIndexFile(path, index, {loose, words}, source).ok();
  bool read = written && openIndexFile(path, IndexFilePlace::kBeside, source, opened).ok();
  std::remove(path.c_str());
  return read;
}

}  // namespace yomidex::test
