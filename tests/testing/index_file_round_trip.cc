#include "testing/index_file_round_trip.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace yomidex::test {

FileIdentity settledIdentity() {
  FileIdentity identity;
  identity.device = 1;
  identity.fileNumber = 2;
  identity.size = 3;
  identity.modifiedNs = 4;
  identity.changedNs = 5;
  return identity;
}

std::string temporaryPath(const std::string& suffix) {
  static std::atomic<unsigned> count{0};
  return (std::filesystem::temp_directory_path() /
          ("yomidex-test-" + std::to_string(getpid()) + "-" + std::to_string(count++) + suffix))
      .string();
}

bool roundTrip(const ReadingIndex& index, const LooseIndex* loose, OpenedIndexFile& opened) {
  std::string path = temporaryPath(".ydx");
  bool written = writeIndexFile(path, index, loose, settledIdentity()).empty();
  bool read = written && openIndexFile(path, settledIdentity(), opened);
  std::remove(path.c_str());
  return read;
}

}  // namespace yomidex::test
