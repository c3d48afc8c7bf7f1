#include "util/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "util/large_block.h"

namespace yomidex {
namespace {

constexpr char kEndOfText = 0x1A;

// Where the size of a file cannot be known in advance (a device, a pipe, a
// folder), reading starts with a block of this size and doubles it, up to the
// limit of the text.
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The size of a regular file, or 0 when it is not one or cannot be asked.
std::size_t regularFileSize(std::FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
  return static_cast<std::size_t>(info.st_size);
}

}  // namespace

// Fills a TextBuffer from a file: the only code that writes into one.
class TextBufferFiller {
 public:
  // `translate`: the text-mode translation is applied as the file is read.
  explicit TextBufferFiller(TextBuffer& text, bool translate = true)
      : text_(text), translate_(translate) {}

  // Grows the block to hold at least `capacity` bytes, keeping its text.
  void reserve(std::size_t capacity) {
    if (capacity <= text_.capacity_) return;
    text_.bytes_ =
        static_cast<char*>(growLargeBlock(text_.bytes_, text_.capacity_, text_.size_, capacity));
    text_.capacity_ = capacity;
  }

  // Appends `bytes` as they are.
  void append(std::string_view bytes) {
    reserve(text_.size_ + bytes.size() + 1);
    if (!bytes.empty()) std::memcpy(text_.bytes_ + text_.size_, bytes.data(), bytes.size());
    text_.size_ += bytes.size();
  }

  // Reads the rest of `file` as text, translating each piece as it comes, so
  // that the text never holds more than `limit` bytes and the block never
  // more than `limit` + 2. A read that fails after a 0x1A has been read still
  // has the whole text.
  Status::Code readToEnd(std::FILE* file, std::size_t limit) {
    // One byte more than the file holds, to see its end in the first read,
    // and one for the closing line feed.
    std::size_t wanted = std::max(regularFileSize(file) + 2, kFirstBlockSize);
    reserve(std::min(wanted, limit + 2));
    for (;;) {
      std::size_t room = text_.capacity_ - 1 - text_.size_;
      if (room == 0) {
        if (text_.size_ > limit) return Status::Code::kTooLarge;
        reserve(std::min(text_.capacity_ * 2, limit + 2));
        continue;
      }
      std::size_t got = std::fread(text_.bytes_ + text_.size_, 1, room, file);
      if (translateRead(got)) return Status::Code::kOk;
      if (got < room) return std::ferror(file) ? Status::Code::kCannotRead : Status::Code::kOk;
    }
  }

  // Closes the text with a line feed; there is always room for it.
  void close() {
    if (text_.bytes_ != nullptr) text_.bytes_[text_.size_] = '\n';
  }

 private:
  // Applies the text-mode translation to the `got` bytes just read after
  // the text, together with a carriage return that ended the text so far
  // (it may stand before a line feed just read). True when they hold a
  // 0x1A, which ends the text.
  bool translateRead(std::size_t got) {
    if (!translate_) {
      text_.size_ += got;
      return false;
    }
    char* fresh = text_.bytes_ + text_.size_;
    bool endOfText = std::memchr(fresh, kEndOfText, got) != nullptr;
    std::size_t start = text_.size_ > 0 && fresh[-1] == '\r' ? text_.size_ - 1 : text_.size_;
    text_.size_ = start + applyTextMode(text_.bytes_ + start, text_.size_ + got - start);
    return endOfText;
  }

  TextBuffer& text_;
  bool translate_;
};

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    freeLargeBlock(bytes_, capacity_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

TextBuffer::~TextBuffer() { freeLargeBlock(bytes_, capacity_); }

TextBuffer TextBuffer::copyOf(std::string_view bytes) {
  TextBuffer text;
  TextBufferFiller filler(text);
  filler.append(bytes);
  filler.close();
  return text;
}

void TextBuffer::reserve(std::size_t size) {
  if (size + 1 <= capacity_) return;
  TextBufferFiller filler(*this);
  filler.reserve(std::max(size + 1, 2 * capacity_));
}

void TextBuffer::resize(std::size_t size) {
  TextBufferFiller filler(*this);
  filler.reserve(size + 1);
  size_ = size;
  filler.close();
}

TextBuffer TextBuffer::copyOf(const std::vector<std::string>& pieces) {
  std::size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  TextBuffer text;
  TextBufferFiller filler(text);
  filler.reserve(size + 1);
  for (const std::string& piece : pieces) filler.append(piece);
  filler.close();
  return text;
}

std::size_t applyTextMode(char* bytes, std::size_t size) {
  if (const void* end = std::memchr(bytes, kEndOfText, size)) {
    size = static_cast<const char*>(end) - bytes;
  }
  const void* first = std::memchr(bytes, '\r', size);
  if (first == nullptr) return size;
  std::size_t kept = static_cast<const char*>(first) - bytes;
  for (std::size_t i = kept; i < size; ++i) {
    if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') continue;
    bytes[kept++] = bytes[i];
  }
  return kept;
}

namespace {

// The file at `path` opened for reading; where `regularOnly`, without
// blocking, and only where it is a regular file (else null, and `regular`
// false).
File openForReading(const std::string& path, bool regularOnly, bool& regular) {
  regular = true;
#if defined(_WIN32)
  File file(std::fopen(path.c_str(), "rb"));
  if (file && regularOnly) {
    struct stat info;
    regular = fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) return nullptr;
  }
  return file;
#else
  if (!regularOnly) return File(std::fopen(path.c_str(), "rb"));
  int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat info;
  regular = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  int flags = fcntl(descriptor, F_GETFL);
  if (!regular || flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(descriptor);
    return nullptr;
  }
  File file(fdopen(descriptor, "rb"));
  if (!file) close(descriptor);
  return file;
#endif
}

// Reads the file at `path` into `text`, translated where `translate`; a
// regular file only, where `regularOnly`; cut at `limit` where `cut`.
Status readFile(const std::string& path, TextBuffer& text, std::size_t limit,
                FileIdentity* identity, FileAccess* access, bool translate,
                bool regularOnly = false, bool cut = false) {
  text = TextBuffer();
  errno = 0;
  bool regular = true;
  File file = openForReading(path, regularOnly, regular);
  if (!regular) return Status(Status::Code::kUnusable, "is not a regular file");
  if (!file) return Status::ofError(Status::Code::kCannotOpen, "", errno == 0 ? EIO : errno);
  if (identity) {
    Status status = identityOfOpen(fileno(file.get()), *identity, access);
    if (!status.ok()) return Status(Status::Code::kCannotRead, status.message());
  }
  TextBufferFiller filler(text, translate);
  errno = 0;
  Status::Code code = filler.readToEnd(file.get(), limit);
  if (code == Status::Code::kTooLarge && cut) {
    filler.close();
    text.resize(limit);
    return Status();
  }
  if (code != Status::Code::kOk) {
    int error = code == Status::Code::kTooLarge ? EFBIG : errno == 0 ? EIO : errno;
    text = TextBuffer();
    return Status::ofError(code, "", error);
  }
  filler.close();
  return Status();
}

}  // namespace

Status readTextFile(const std::string& path, TextBuffer& text, std::size_t limit,
                    FileIdentity* identity, FileAccess* access) {
  return readFile(path, text, limit, identity, access, true);
}

Status readRegularTextFile(const std::string& path, TextBuffer& text, std::size_t limit, bool cut,
                           FileIdentity* identity, FileAccess* access) {
  return readFile(path, text, limit, identity, access, true, true, cut);
}

Status readFileBytes(const std::string& path, TextBuffer& bytes, std::size_t limit,
                     FileIdentity* identity, FileAccess* access) {
  return readFile(path, bytes, limit, identity, access, false);
}

}  // namespace yomidex
