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

IndexSource settledSource() {
  IndexSource source;
  source.identity.device = 1;
  source.identity.fileNumber = 2;
  source.identity.size = 3;
  source.identity.modifiedNs = 4;
  source.identity.changedNs = 5;
  return source;
}

std::string temporaryPath(const std::string& suffix) {
  static std::atomic<unsigned> count{0};
  return (std::filesystem::temp_directory_path() /
          ("yomidex-test-" + std::to_string(getpid()) + "-" + std::to_string(count++) + suffix))
      .string();
}

bool roundTrip(const ReadingIndex& index, const LooseIndex* loose, OpenedIndexFile& opened) {
  std::string path = temporaryPath(".ydx");
  bool written = writeIndexFile(path, index, loose, settledSource()).ok();
  bool read = written && openIndexFile(path, settledSource(), opened).ok();
  std::remove(path.c_str());
  return read;
}

}  // namespace yomidex::test
