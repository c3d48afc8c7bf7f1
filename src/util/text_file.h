// Text-mode reading of a file. The program reads both of its files as text,
// the same way on every platform: the file is opened in binary and translated
// here. A carriage return directly before a line feed is not part of the text,
// and a byte 0x1A ends the text (it and everything after it are dropped).
//
// The text is held once, in a TextBuffer: one block of memory that the read
// fills directly (it is never cleared first) and that the translation edits in
// place.

#ifndef YOMIDEX_UTIL_TEXT_FILE_H_
#define YOMIDEX_UTIL_TEXT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

// A file's text in one block of memory, followed by one line feed that is not
// part of the text: a scan for the end of a line always finds one, also on a
// last line without a line feed. Move-only. Large blocks are aligned for huge
// pages and offered to the kernel as such where the platform has them; an
// allocation that fails throws std::bad_alloc.
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  ~TextBuffer();

  // A buffer holding a copy of `bytes` (taken as they are, no translation).
  static TextBuffer copyOf(std::string_view bytes);
  // A buffer holding a copy of `pieces`, one after the other.
  static TextBuffer copyOf(const std::vector<std::string>& pieces);

  const char* data() const { return bytes_ ? bytes_ : kEmpty; }
  // For an edit in place: the text's bytes, and a new size (its first bytes
  // kept, room made where it grows, the closing line feed written after).
  char* mutableData() { return bytes_; }
  void resize(std::size_t size);
  // Makes room for a text of at least `size` bytes, so that resizing to it
  // moves nothing: at least twice the room there was, where it grows.
  void reserve(std::size_t size);
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data(), size_}; }

 private:
  static constexpr char kEmpty[] = "\n";
  friend class TextBufferFiller;

  char* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // bytes of the block, the closing line feed included
};

// Reads the file named `path` (bytes, used exactly as given) into `text`,
// translated as above. Reading stops as soon as the text passes `limit`
// bytes, so a file that never ends (a device, a pipe) takes at most about
// that much memory. On failure `text` is empty and the status is
// kCannotOpen (the file cannot be opened), kCannotRead (it opened but cannot
// be read to its end) or kTooLarge (its text holds more than `limit`
// bytes), its message the system's words for why. Where `identity` is not
// null it receives the identity (and `access`, where not null, what it is
// and who may change it) of the very file read, asked of the open file: a
// name that comes to name another file while it is read cannot pair one
// file's identity with another's text.
Status readTextFile(const std::string& path, TextBuffer& text, std::size_t limit = SIZE_MAX - 2,
                    FileIdentity* identity = nullptr, FileAccess* access = nullptr);

// As readTextFile, for the small files yomidex reads beside its
// dictionaries (the configuration, the settings file, the word order, the
// history): only a regular file, opened without blocking, so that a FIFO or
// a device in its place is refused at once (kUnusable: "is not a regular
// file"). Where `cut`, a text longer than `limit` is its first `limit`
// bytes, not a failure.
Status readRegularTextFile(const std::string& path, TextBuffer& text, std::size_t limit,
                           bool cut = false, FileIdentity* identity = nullptr,
                           FileAccess* access = nullptr);

// As readTextFile, the file's bytes as they are (no translation): a file
// that is text only once decompressed.
Status readFileBytes(const std::string& path, TextBuffer& bytes, std::size_t limit = SIZE_MAX - 2,
                     FileIdentity* identity = nullptr, FileAccess* access = nullptr);

// The text-mode translation, in place: cuts the `size` bytes at `bytes` at
// their first 0x1A and drops each carriage return that directly precedes a
// line feed. Returns the new size.
std::size_t applyTextMode(char* bytes, std::size_t size);

inline void applyTextMode(std::string& bytes) {
  bytes.resize(applyTextMode(bytes.data(), bytes.size()));
}

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_TEXT_FILE_H_
