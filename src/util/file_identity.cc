#include "util/file_identity.h"

#include <cerrno>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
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

// The identity of the file open on `file`; false when it cannot be asked.
bool identityOfHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  if (!GetFileInformationByHandle(file, &info) ||
      !GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
    return false;
  }
  identity.device = info.dwVolumeSerialNumber;
  identity.fileNumber = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
  identity.size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  identity.modifiedNs = nanosecondsOf(times.LastWriteTime);
  identity.changedNs = nanosecondsOf(times.ChangeTime);
  return true;
}

}  // namespace

std::uint64_t currentUser() { return 0; }

Status identityOf(const std::string& path, FileIdentity& identity, FileAccess* access) {
  HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  bool known = file != INVALID_HANDLE_VALUE && identityOfHandle(file, identity);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!known) return Status(Status::Code::kCannotOpen, "cannot ask what " + path + " is");
  if (access) *access = FileAccess{};
  return Status();
}

Status identityOfOpen(int descriptor, FileIdentity& identity, FileAccess* access) {
  HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (file == INVALID_HANDLE_VALUE || !identityOfHandle(file, identity)) {
    return Status(Status::Code::kCannotOpen, "cannot ask what an open file is");
  }
  if (access) *access = FileAccess{};
  return Status();
}

#else

namespace {

void fill(const struct stat& info, FileIdentity& identity, FileAccess* access) {
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.fileNumber = static_cast<std::uint64_t>(info.st_ino);
  identity.size = static_cast<std::uint64_t>(info.st_size);
  identity.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  identity.changedNs = std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
  if (access) {
    *access = FileAccess{S_ISREG(info.st_mode), info.st_uid,
                         static_cast<std::uint32_t>(info.st_mode & 0777)};
  }
}

}  // namespace

std::uint64_t currentUser() { return geteuid(); }

Status identityOf(const std::string& path, FileIdentity& identity, FileAccess* access) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    return Status::ofError(Status::Code::kCannotOpen, "cannot ask what " + path + " is", errno);
  }
  fill(info, identity, access);
  return Status();
}

Status identityOfOpen(int descriptor, FileIdentity& identity, FileAccess* access) {
  struct stat info;
  if (fstat(descriptor, &info) != 0) {
    return Status::ofError(Status::Code::kCannotOpen, "cannot ask what an open file is", errno);
  }
  fill(info, identity, access);
  return Status();
}

#endif

}  // namespace yomidex
