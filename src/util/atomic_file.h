// A file written whole or not at all: its bytes go to a new temporary file
// in the same folder, which is renamed over the file's name only once
// complete, so that no reader ever sees part of it. Where the system has
// unnamed files (Linux's O_TMPFILE), the temporary file has no name until
// it is complete, and is named and renamed at once: whatever ends the
// program, a kill among it, leaves nothing but between those two calls.
// Elsewhere it has a name nobody can guess, removed whatever fails and
// whatever ends the writing early (an error, the object's destruction, an
// interrupt, hang-up or termination signal that still has its default
// action on POSIX systems). Either way, a writer removes the temporary files
// of its file that are more than an hour old: what a killed writer left.
// Two writers of one name at the same time each write their own temporary
// file; the last rename wins.

#ifndef YOMIDEX_UTIL_ATOMIC_FILE_H_
#define YOMIDEX_UTIL_ATOMIC_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/status.h"

namespace yomidex {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { abandon(); }

  // Creates the temporary file for `path`, with `permissions` (rwxrwxrwx,
  // less the process's umask; Windows keeps its own). kCannotOpen when it
  // cannot be created (the folder cannot be written, say).
  Status begin(const std::string& path, std::uint32_t permissions = 0644);

  // Appends `bytes`; writes `bytes` at `offset` from the start. kCannotRead
  // when the write fails (a full disk, say).
  Status append(std::string_view bytes);
  Status writeAt(std::uint64_t offset, std::string_view bytes);

  // The file system's time of the temporary file's last change, in
  // nanoseconds since the epoch: "now" by the clock that stamps files there.
  Status modifiedNs(std::int64_t& time) const;

  // Renames the temporary file over the file's name. A failure, and the
  // temporary file removed, when it cannot be.
  Status commit();

  // Removes the temporary file, if any.
  void abandon();

 private:
  std::string path_;
  std::string temporary_;      // empty while the file is unnamed
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_ATOMIC_FILE_H_
