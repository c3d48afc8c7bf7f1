// What tells one state of a file from another without reading it: where it
// lives (device and file number, which a replacement by rename changes), its
// size, and the times of its last change of content and of status. Users can
// set the first time back (touch -r) but not the second: every write and
// every such touch sets it to the file system's now.
//
// A change made within the same tick of the file system's clock as a state
// that was recorded can leave every one of these the same; whoever records a
// state compares the status-change time with the tick at which it records
// (see the index file's racy check).

#ifndef YOMIDEX_UTIL_FILE_IDENTITY_H_
#define YOMIDEX_UTIL_FILE_IDENTITY_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/status.h"

namespace yomidex {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t fileNumber = 0;  // the inode, or the file index on Windows
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // content, in nanoseconds since the epoch
  std::int64_t changedNs = 0;   // status, in nanoseconds since the epoch

  bool operator==(const FileIdentity& other) const {
    return device == other.device && fileNumber == other.fileNumber && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// What a file is and who may change it: a file's contents can be trusted
// as much as its owner is, and no more where others may write it. On
// Windows the owner comes from the file's security descriptor: the
// administrators and the system read as user 0, as root does on POSIX
// systems, any other owner as a number of its security identifier; the C
// library's permission bits say nothing there of who may write, and read as
// none but the owner.
struct FileAccess {
  bool regular = true;            // a regular file (not a device, FIFO or folder)
  std::uint64_t user = 0;         // the owner's user id, or kUnknownUser
  std::uint32_t permissions = 0;  // its permission bits, rwxrwxrwx
  bool othersMayWrite() const { return (permissions & 022) != 0; }

  // Where the owner cannot be asked: no user is.
  static constexpr std::uint64_t kUnknownUser = UINT64_MAX;
};

// The user id this process acts as: on Windows, the number of its token's
// user (see FileAccess).
std::uint64_t currentUser();

#if defined(_WIN32)
// What the file open on the Windows handle `handle` (opened with read
// access, or READ_CONTROL) is and who owns it.
FileAccess accessOfHandle(void* handle);
#endif

// `identity` as a file that depends on the file records it: device, file
// number, size, content time and status time, 8 little-endian bytes each;
// and the identity of such bytes (kRecordedIdentityBytes of them).
inline constexpr std::size_t kRecordedIdentityBytes = 40;
std::string recordedIdentity(const FileIdentity& identity);
FileIdentity identityRecordedIn(std::string_view bytes);

// The identity of the file named `path`, links followed, and where `access`
// is not null what it is and who may change it. kCannotOpen when it cannot
// be asked.
Status identityOf(const std::string& path, FileIdentity& identity, FileAccess* access = nullptr);

// The same of the file open on `descriptor` (a C library file descriptor):
// of the very file read through it, whatever its name now names.
Status identityOfOpen(int descriptor, FileIdentity& identity, FileAccess* access = nullptr);

// What the folder of the file at `path` is and who may change it; where it
// cannot be asked, a folder anyone may write.
FileAccess folderAccessOf(const std::string& path);

// Why a file of the user's own, `file` in the folder `folder`, may hold what
// another wrote: nothing where it belongs to the user (or the administrator)
// and neither it nor its folder can be written by group or others; on
// Windows only its owner counts, as for index files.
std::optional<std::string> whyOthersMayHaveWritten(const FileAccess& file,
                                                   const FileAccess& folder);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_FILE_IDENTITY_H_
