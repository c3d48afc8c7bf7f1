#include "util/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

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

// Tells apart the temporary files of one process.
std::atomic<unsigned> temporaryCount{0};

std::string temporaryNameFor(const std::string& path) {
#if defined(_WIN32)
  unsigned long process = static_cast<unsigned long>(_getpid());
#else
  unsigned long process = static_cast<unsigned long>(getpid());
#endif
  return path + "." + std::to_string(process) + "." + std::to_string(temporaryCount++) + ".tmp";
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

void removePendingAndEnd(int signal) {
  if (pending) unlink(pendingPath);
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigaction(signal, &original, nullptr);
  raise(signal);
}

// Removes the temporary file on the signals that end a program, where they
// still have their default action; once.
void installCleanup() {
  static const bool installed = [] {
    for (int signal : kCleanupSignals) {
      struct sigaction current {};
      if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction cleanup {};
      cleanup.sa_handler = removePendingAndEnd;
      sigemptyset(&cleanup.sa_mask);
      sigaction(signal, &cleanup, nullptr);
    }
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

}  // namespace

Status AtomicFile::begin(const std::string& path, std::uint32_t permissions) {
  abandon();
  installCleanup();
  path_ = path;
  temporary_ = temporaryNameFor(path);
  setPending(temporary_);
  int fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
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
