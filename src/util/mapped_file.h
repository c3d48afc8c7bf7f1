// A regular file's bytes, read-only, mapped into memory for as long as the
// object lives: pages are read from the file as they are first touched, so
// opening costs little whatever the size. The file may be replaced by rename
// while it is mapped; changing it in place is not supported (cut short, the
// pages past its new end fault, SIGBUS on POSIX systems: whoever maps a file
// trusts its owner not to). Opening never waits: a FIFO or a device is
// refused, not read.

#ifndef YOMIDEX_UTIL_MAPPED_FILE_H_
#define YOMIDEX_UTIL_MAPPED_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  ~MappedFile();

  // Maps the file named `path`. Nothing mapped, and kCannotOpen, when it
  // cannot be opened or mapped (or, where `followLink` is false, `path`
  // names a link: on POSIX systems); kUnusable when it is not a regular
  // file, is empty, or is larger than `maxBytes`.
  Status open(const std::string& path, std::size_t maxBytes, bool followLink = true);

  std::string_view bytes() const { return {data_, size_}; }
  // Who owns the mapped file and who may write it, as it was opened.
  const FileAccess& access() const { return access_; }

 private:
  void release();

  const char* data_ = nullptr;
  std::size_t size_ = 0;
  FileAccess access_;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_MAPPED_FILE_H_
