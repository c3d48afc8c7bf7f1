/*
 * Maps a whole file read-only and owns that view until it is released, by one implementation for
 * Windows and one for POSIX systems. Opening first drops any earlier view, then checks the file
 * through its open handle, maps it, and closes the handle, since the view outlives it. The members
 * for the view are set only after mapping succeeds, so a failed open leaves the object empty.
 */
#include "util/mapped_file.h"

#include <cerrno>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yomidex {

// The source is left with no view, so its destructor unmaps nothing and the view has one owner.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      access_(other.access_) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Without this test, assigning an object to itself would unmap its own view and leave it empty.
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    access_ = other.access_;
  }
  return *this;
}

MappedFile::~MappedFile() { release(); }

namespace {

Status cannotMap(const std::string& path) {
#if defined(_WIN32)
  return Status(Status::Code::kCannotOpen, "cannot map " + path);
#else
  // Reads errno, so this must run before another system call can change it.
  return Status::ofError(Status::Code::kCannotOpen, "cannot map " + path, errno);
#endif
}

Status unusable(const std::string& path) {
  return Status(Status::Code::kUnusable,
                path + " is not a regular file of a size that can be mapped");
}

}  // namespace

#if defined(_WIN32)

// The link flag is unnamed because it has no effect here.
Status MappedFile::open(const std::string& path, std::size_t maxBytes, bool) {
  release();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return cannotMap(path);
  LARGE_INTEGER size;
  bool usable = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
                size.QuadPart > 0 && static_cast<unsigned long long>(size.QuadPart) <= maxBytes;
  HANDLE mapping =
      usable ? CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr) : nullptr;
  // Asked before the handle is closed, as the owner is read through it.
  if (usable) access_ = accessOfHandle(file);
  CloseHandle(file);
  if (!usable) return unusable(path);
  if (mapping == nullptr) return cannotMap(path);
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  CloseHandle(mapping);  // the view keeps the mapping
  if (view == nullptr) return cannotMap(path);
  data_ = static_cast<const char*>(view);
  size_ = static_cast<std::size_t>(size.QuadPart);
  return Status();
}

void MappedFile::release() {
  if (data_ != nullptr) UnmapViewOfFile(data_);
  data_ = nullptr;
  size_ = 0;
}

#else

Status MappedFile::open(const std::string& path, std::size_t maxBytes, bool followLink) {
  release();
  // Without waiting: a FIFO would block the open until a writer came.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) return cannotMap(path);
  FileIdentity identity;
  FileAccess access;
  // Asked of the descriptor, not the path, so what is checked is the very file that gets mapped
  // even if the name is replaced meanwhile. An empty file is refused here because mmap rejects a
  // length of zero.
  bool usable = identityOfOpen(fd, identity, &access).ok() && access.regular && identity.size > 0 &&
                identity.size <= maxBytes;
  std::size_t size = static_cast<std::size_t>(identity.size);
  void* map = usable ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  // Built before the close, which could overwrite the errno that mmap left.
  Status status = !usable ? unusable(path) : map == MAP_FAILED ? cannotMap(path) : Status();
  ::close(fd);  // the mapping keeps the file
  if (!status.ok()) return status;
  // Lookups read a few scattered pages: pages around the one read would be
  // read and counted too, for nothing.
  madvise(map, size, MADV_RANDOM);
  data_ = static_cast<const char*>(map);
  size_ = size;
  access_ = access;
  return Status();
}

// Safe to repeat: the null test and the reset let open, assignment and the destructor each call it
// whether or not a file is mapped.
void MappedFile::release() {
  if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

#endif

}  // namespace yomidex
