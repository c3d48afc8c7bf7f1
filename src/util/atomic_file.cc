#include "util/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "util/ending_signals.h"

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yomidex {
namespace {

// A temporary file of `path` is named `path`, a dot, kTemporaryDigits
// random hexadecimal digits, and kTemporarySuffix: a name that nobody can
// guess, so that nobody can put something in its place first.
constexpr std::size_t kTemporaryDigits = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";

// A temporary file older than this was left by a writer that was killed:
// a later writer of the same file removes it.
constexpr auto kLeftoverAge = std::chrono::hours(1);

// At most this many names of a folder are looked at for leftovers.
constexpr std::size_t kMaxNamesLookedAt = 4096;

std::string temporaryNameFor(const std::string& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char digits[kTemporaryDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return path + "." + digits + std::string(kTemporarySuffix);
}

// Whether `name` is that of a temporary file of the file named `base`.
bool isTemporaryOf(const std::string& name, const std::string& base) {
  std::size_t size = base.size() + 1 + kTemporaryDigits + kTemporarySuffix.size();
  return name.size() == size && name.compare(0, base.size(), base) == 0 &&
         name[base.size()] == '.' &&
         name.compare(size - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) ==
             0;
}

// Removes the temporary files of `path` that writers killed on the way left
// behind: those older than kLeftoverAge, among the first kMaxNamesLookedAt
// names of its folder.
void removeLeftoversOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path file(path);
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string base = file.filename().string();
  auto oldest = fs::file_time_type::clock::now() - kLeftoverAge;
  std::size_t looked = 0;
  for (fs::directory_iterator it(folder, error), end;
       !error && it != end && looked < kMaxNamesLookedAt; it.increment(error), ++looked) {
    if (!isTemporaryOf(it->path().filename().string(), base)) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored) && it->last_write_time(ignored) < oldest) {
      fs::remove(it->path(), ignored);
    }
  }
}

// Why a file operation failed: `what` about the file at `path`, and the
// system's words for the last error where the platform has them.
Status failed(Status::Code code, std::string_view what, const std::string& path) {
#if defined(_WIN32)
  return Status(code, std::string(what) + " " + path);
#else
  return Status::ofError(code, std::string(what) + " " + path, errno);
#endif
}

Status cannotWrite(const std::string& path) {
  return failed(Status::Code::kCannotRead, "cannot write", path);
}

}  // namespace

#if defined(_WIN32)

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool writeAll(HANDLE file, std::string_view bytes, OVERLAPPED* at) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, at) || written == 0) return false;
    if (at != nullptr) {
      ULARGE_INTEGER next{{at->Offset, at->OffsetHigh}};
      next.QuadPart += written;
      at->Offset = next.LowPart;
      at->OffsetHigh = next.HighPart;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

Status AtomicFile::begin(const std::string& path, std::uint32_t) {
  abandon();
  removeLeftoversOf(path);
  path_ = path;
  temporary_ = temporaryNameFor(path);
  HANDLE file = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    temporary_.clear();
    return failed(Status::Code::kCannotOpen, "cannot create a file beside", path);
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return Status();
}

Status AtomicFile::append(std::string_view bytes) {
  if (handle_ == -1 || !writeAll(handleOf(handle_), bytes, nullptr)) return cannotWrite(path_);
  return Status();
}

Status AtomicFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  if (handle_ == -1 || !writeAll(handleOf(handle_), bytes, &at)) return cannotWrite(path_);
  return Status();
}

Status AtomicFile::modifiedNs(std::int64_t& time) const {
  // Files on Windows take their times from the system's clock.
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
  time = (static_cast<std::int64_t>(ticks.QuadPart) - 116444736000000000LL) * 100;
  return Status();
}

Status AtomicFile::commit() {
  if (handle_ == -1) return cannotWrite(path_);
  bool closed = CloseHandle(handleOf(handle_));
  handle_ = -1;
  if (!closed || !MoveFileExA(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    Status status = failed(Status::Code::kCannotRead, "cannot rename the new file to", path_);
    abandon();
    return status;
  }
  temporary_.clear();
  return Status();
}

void AtomicFile::abandon() {
  if (handle_ != -1) CloseHandle(handleOf(handle_));
  handle_ = -1;
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
  temporary_.clear();
}

#else

namespace {

// The temporary file being written, for the signal handler, which may use
// only what is safe there: a fixed buffer and a flag.
char pendingPath[4096];
volatile std::sig_atomic_t pending = 0;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

void removePending(int) {
  if (pending) unlink(pendingPath);
}

// Removes the temporary file on the signals that end a program, before
// they end it; once.
void installCleanup() {
  static const bool installed = [] {
    for (int signal : kCleanupSignals) addEndingStep(signal, removePending);
    return true;
  }();
  (void)installed;
}

void setPending(const std::string& temporary) {
  pending = 0;
  if (temporary.size() >= sizeof pendingPath) return;
  std::memcpy(pendingPath, temporary.c_str(), temporary.size() + 1);
  pending = 1;
}

bool writeAll(int fd, std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    ssize_t written = offset < 0 ? write(fd, bytes.data(), bytes.size())
                                 : pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (offset >= 0) offset += written;
  }
  return true;
}

// An unnamed file in the folder of `path`, where the system has them: one
// that nothing can leave behind, whatever ends the program. -1 where not.
int openUnnamed(const std::string& path, std::uint32_t permissions) {
#if defined(O_TMPFILE)
  std::string folder = std::filesystem::path(path).parent_path().string();
  return open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
              static_cast<mode_t>(permissions));
#else
  (void)path;
  (void)permissions;
  return -1;
#endif
}

// Gives the unnamed file open on `fd` the name `name`.
bool nameUnnamed(int fd, const std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

Status AtomicFile::begin(const std::string& path, std::uint32_t permissions) {
  abandon();
  installCleanup();
  removeLeftoversOf(path);
  path_ = path;
  int fd = openUnnamed(path, permissions);
  if (fd >= 0) {
    handle_ = fd;
    return Status();
  }
  temporary_ = temporaryNameFor(path);
  setPending(temporary_);
  fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
            static_cast<mode_t>(permissions));
  if (fd < 0) {
    Status status = failed(Status::Code::kCannotOpen, "cannot create a file beside", path);
    pending = 0;
    temporary_.clear();
    return status;
  }
  handle_ = fd;
  return Status();
}

Status AtomicFile::append(std::string_view bytes) {
  if (handle_ == -1 || !writeAll(static_cast<int>(handle_), bytes, -1)) return cannotWrite(path_);
  return Status();
}

Status AtomicFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (handle_ == -1 ||
      !writeAll(static_cast<int>(handle_), bytes, static_cast<std::int64_t>(offset))) {
    return cannotWrite(path_);
  }
  return Status();
}

Status AtomicFile::modifiedNs(std::int64_t& time) const {
  struct stat info;
  if (handle_ == -1 || fstat(static_cast<int>(handle_), &info) != 0) return cannotWrite(path_);
  time = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  return Status();
}

Status AtomicFile::commit() {
  if (handle_ == -1) return cannotWrite(path_);
  if (temporary_.empty()) {
    // The unnamed file is named only now, and renamed at once: only a
    // signal between the two calls can leave it behind.
    std::string name = temporaryNameFor(path_);
    setPending(name);
    if (!nameUnnamed(static_cast<int>(handle_), name)) {
      Status status = failed(Status::Code::kCannotRead, "cannot name the new file", path_);
      abandon();
      return status;
    }
    temporary_ = name;
  }
  bool closed = close(static_cast<int>(handle_)) == 0;
  handle_ = -1;
  if (!closed || rename(temporary_.c_str(), path_.c_str()) != 0) {
    Status status = failed(Status::Code::kCannotRead, "cannot rename the new file to", path_);
    abandon();
    return status;
  }
  pending = 0;
  temporary_.clear();
  return Status();
}

void AtomicFile::abandon() {
  if (handle_ != -1) close(static_cast<int>(handle_));
  handle_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  pending = 0;
  temporary_.clear();
}

#endif

}  // namespace yomidex
