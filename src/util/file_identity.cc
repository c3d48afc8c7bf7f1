#include "util/file_identity.h"

#include <cerrno>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace yomidex {

#if defined(_WIN32)

namespace {

// A FILETIME-like count of 100-nanosecond ticks since 1601, in nanoseconds
// since 1970.
std::int64_t nanosecondsOf(LARGE_INTEGER ticks) {
  constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000LL;
  return (ticks.QuadPart - kTicksFrom1601To1970) * 100;
}

}  // namespace

Status identityOf(const std::string& path, FileIdentity& identity) {
  const Status cannotAsk(Status::Code::kCannotOpen, "cannot ask what " + path + " is");
  HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return cannotAsk;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  bool known = GetFileInformationByHandle(file, &info) &&
               GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times);
  CloseHandle(file);
  if (!known) return cannotAsk;
  identity.device = info.dwVolumeSerialNumber;
  identity.fileNumber = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
  identity.size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  identity.modifiedNs = nanosecondsOf(times.LastWriteTime);
  identity.changedNs = nanosecondsOf(times.ChangeTime);
  return Status();
}

#else

Status identityOf(const std::string& path, FileIdentity& identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    return Status::ofError(Status::Code::kCannotOpen, "cannot ask what " + path + " is", errno);
  }
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.fileNumber = static_cast<std::uint64_t>(info.st_ino);
  identity.size = static_cast<std::uint64_t>(info.st_size);
  identity.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  identity.changedNs = std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
  return Status();
}

#endif

}  // namespace yomidex
