#include "util/verified_bytes.h"

#include <cstring>

#include "util/checksum.h"

namespace yomidex {

VerifiedBytes::VerifiedBytes(std::string_view bytes, std::string_view checksums,
                             std::size_t blockSize)
    : bytes_(bytes), checksums_(checksums), blockSize_(blockSize) {
  std::size_t blocks = (bytes.size() + blockSize - 1) / blockSize;
  if (checksums.size() != blocks * 8) throw DamagedBytes{};
  checked_ = std::make_unique<std::atomic<bool>[]>(blocks);
  for (std::size_t b = 0; b < blocks; ++b) checked_[b].store(false, std::memory_order_relaxed);
}

void VerifiedBytes::checkBlock(std::size_t block) const {
  std::string_view bytes = bytes_.substr(block * blockSize_, blockSize_);
  std::uint64_t recorded = 0;
  for (int i = 7; i >= 0; --i) {
    recorded = recorded << 8 | static_cast<unsigned char>(checksums_[block * 8 + i]);
  }
  if (checksum64(bytes, kBlockChecksumSeed) != recorded) throw DamagedBytes{};
  checked_[block].store(true, std::memory_order_release);
}

}  // namespace yomidex
