/*
 * Asks the system for a file's identity, owner and permission bits, and judges from them whether
 * someone else may have written it. Windows and POSIX each ask in their own way but fill the same
 * FileIdentity and FileAccess, so the functions after both branches serve either. folderAccessOf
 * asks through identityOf, and whyOthersMayHaveWritten weighs the answers against currentUser.
 * recordedIdentity and identityRecordedIn turn an identity into bytes and back, and must agree on
 * the order of its fields.
 */
#include "util/file_identity.h"

#include <cerrno>
#include <filesystem>

#include "util/little_endian.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
// After windows.h:
#include <aclapi.h>

#include <string_view>
#include <vector>

#include "util/byte_hash.h"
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
  // A time one second after the start of 1970 is 10000000 ticks past the constant, which gives
  // 1000000000 nanoseconds.
  return (ticks.QuadPart - kTicksFrom1601To1970) * 100;
}

// The identity of the file open on `file`; false when it cannot be asked.
bool identityOfHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  // Two calls are needed: the first gives the volume, index and size but no status-change time,
  // which only FILE_BASIC_INFO holds.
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

// The number of the user or group `sid` (see FileAccess): 0 for the
// administrators and the system, otherwise a hash of its bytes, never 0.
std::uint64_t userNumberOf(PSID sid) {
  if (IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid)) {
    return 0;
  }
  std::string_view bytes(static_cast<const char*>(sid), GetLengthSid(sid));
  std::uint64_t number = hashBytes(bytes);
  // A hash that fell on 0 would read as the administrators, and one on kUnknownUser as no owner at
  // all, so both become 1.
  return number == 0 || number == FileAccess::kUnknownUser ? 1 : number;
}

std::uint64_t userOfThisProcess() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return FileAccess::kUnknownUser;
  DWORD size = 0;
  // Asked without a buffer, the call fails but sets `size` to the bytes needed; the second call
  // fills a buffer of that size.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<char> buffer(size);
  std::uint64_t user = FileAccess::kUnknownUser;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    user = userNumberOf(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
  }
  CloseHandle(token);
  return user;
}

}  // namespace

FileAccess accessOfHandle(void* handle) {
  FileAccess access;
  access.user = FileAccess::kUnknownUser;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(static_cast<HANDLE>(handle), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                      &owner, nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS) {
    // `owner` points into `descriptor`, so its number is taken before the descriptor is freed.
    if (owner != nullptr) access.user = userNumberOf(owner);
    LocalFree(descriptor);
  }
  return access;
}

std::uint64_t currentUser() {
  // The token is asked once, at the first call, and the answer kept for the life of the process.
  static const std::uint64_t user = userOfThisProcess();
  return user;
}

Status identityOf(const std::string& path, FileIdentity& identity, FileAccess* access) {
  // Backup semantics let a folder be opened too, which folderAccessOf needs; READ_CONTROL lets
  // accessOfHandle read the owner. Sharing everything keeps this open from getting in the way of
  // other users of the file.
  HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  bool known = file != INVALID_HANDLE_VALUE && identityOfHandle(file, identity);
  if (known && access) *access = accessOfHandle(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!known) return Status(Status::Code::kCannotOpen, "cannot ask what " + path + " is");
  return Status();
}

Status identityOfOpen(int descriptor, FileIdentity& identity, FileAccess* access) {
  // The handle still belongs to the descriptor, so it is not closed here.
  HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (file == INVALID_HANDLE_VALUE || !identityOfHandle(file, identity)) {
    return Status(Status::Code::kCannotOpen, "cannot ask what an open file is");
  }
  if (access) *access = accessOfHandle(file);
  return Status();
}

#else

namespace {

void fill(const struct stat& info, FileIdentity& identity, FileAccess* access) {
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.fileNumber = static_cast<std::uint64_t>(info.st_ino);
  identity.size = static_cast<std::uint64_t>(info.st_size);
  // The seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
  identity.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  identity.changedNs = std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
  if (access) {
    *access = FileAccess{S_ISREG(info.st_mode), info.st_uid,
                         static_cast<std::uint32_t>(info.st_mode & 0777)};
  }
}

}  // namespace

// The effective user, whose rights the process acts with, rather than the one who started it.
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

FileAccess folderAccessOf(const std::string& path) {
  std::error_code error;
  // Made absolute first, so that a bare file name has the current folder as its parent and not an
  // empty path.
  std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  FileIdentity identity;
  FileAccess access;
  if (error || !identityOf(folder.string(), identity, &access).ok()) access.permissions = 0777;
  return access;
}

std::optional<std::string> whyOthersMayHaveWritten(const FileAccess& file,
                                                   [[maybe_unused]] const FileAccess& folder) {
  // An unknown owner is ruled out before the comparison, since currentUser can itself be
  // kUnknownUser on Windows and the two would match.
  if (file.user == FileAccess::kUnknownUser || (file.user != currentUser() && file.user != 0)) {
    return "it belongs to another user";
  }
  // Bits 0664 give a reason here, as 0664 & 022 is 020; 0644 gives none. On Windows accessOfHandle
  // leaves the bits 0, so this does not apply to its answers.
  if (file.othersMayWrite()) return "group or others may write it";
#if !defined(_WIN32)
  if (folder.othersMayWrite()) return "group or others may write its folder";
#endif
  return std::nullopt;
}

std::string recordedIdentity(const FileIdentity& identity) {
  std::string bytes;
  // The order here fixes the offsets identityRecordedIn reads: 0, 8, 16, 24 and 32. A time before
  // 1970 is negative, and survives the cast to unsigned and back.
  for (std::uint64_t field : {identity.device, identity.fileNumber, identity.size,
                              static_cast<std::uint64_t>(identity.modifiedNs),
                              static_cast<std::uint64_t>(identity.changedNs)}) {
    appendLittleEndian(bytes, field);
  }
  return bytes;
}

// Reads 40 bytes from the start of `bytes` without looking at its size, so the caller must have
// made sure that many are there.
FileIdentity identityRecordedIn(std::string_view bytes) {
  auto field = [&](std::size_t at) { return getLittleEndian<std::uint64_t>(bytes.data() + at); };
  FileIdentity identity;
  identity.device = field(0);
  identity.fileNumber = field(8);
  identity.size = field(16);
  identity.modifiedNs = static_cast<std::int64_t>(field(24));
  identity.changedNs = static_cast<std::int64_t>(field(32));
  return identity;
}

}  // namespace yomidex
