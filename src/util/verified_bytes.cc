/*
 * Construction checks only the length of the checksum table; hashing waits until check() meets a
 * block whose flag is unset.
 */
#include "util/verified_bytes.h"

#include <cstring>

#include "util/checksum.h"

namespace yomidex {

VerifiedBytes::VerifiedBytes(std::string_view bytes, std::string_view checksums,
                             std::size_t blockSize)
    : bytes_(bytes), checksums_(checksums), blockSize_(blockSize) {
  // Rounded up for a short last block: 10 bytes in blocks of 4 need 3 checksums, 24 bytes.
  std::size_t blocks = (bytes.size() + blockSize - 1) / blockSize;
  if (checksums.size() != blocks * 8) throw DamagedBytes{};
  checked_ = LargeArray<std::uint8_t>(blocks);
}

void VerifiedBytes::checkBlock(std::size_t block) const {
  std::string_view bytes = bytes_.substr(block * blockSize_, blockSize_);
  std::uint64_t recorded = 0;
  for (int i = 7; i >= 0; --i) {
    recorded = recorded << 8 | static_cast<unsigned char>(checksums_[block * 8 + i]);
  }
  if (checksum64(bytes, kBlockChecksumSeed) != recorded) throw DamagedBytes{};
  // Set only after a match, so a damaged block throws again at its next check.
  __atomic_store_n(&checked_[block], std::uint8_t{1}, __ATOMIC_RELEASE);
}

}  // namespace yomidex
