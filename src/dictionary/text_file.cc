#include "dictionary/text_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace yomidex {
namespace {

constexpr char kEndOfText = 0x1A;
constexpr std::size_t kReadBlockSize = 1 << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// How many bytes the file holds after the current position, when that can be
// known in advance; else 0. Asked only after a first read has succeeded, so
// that nothing is reserved for a file that cannot be read at all.
std::size_t remainingSizeHint(std::FILE* file) {
  long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0) return 0;
  return end > here ? static_cast<std::size_t>(end - here) : 0;
}

// Reads to the end of the file or to its first 0x1A, whichever comes first.
bool readUntilEndOfText(std::FILE* file, std::string& bytes) {
  bytes.clear();
  for (;;) {
    std::size_t start = bytes.size();
    std::size_t block = std::max(bytes.capacity() - start, kReadBlockSize);
    bytes.resize(start + block);
    std::size_t got = std::fread(&bytes[start], 1, block, file);
    bytes.resize(start + got);
    if (std::memchr(bytes.data() + start, kEndOfText, got) != nullptr) return true;
    if (got < block) return !std::ferror(file);
    if (start == 0) bytes.reserve(got + remainingSizeHint(file) + 1);
  }
}

}  // namespace

void applyTextMode(std::string& bytes) {
  std::size_t end = bytes.find(kEndOfText);
  if (end != std::string::npos) bytes.resize(end);
  std::size_t carriageReturn = bytes.find('\r');
  if (carriageReturn == std::string::npos) return;
  std::size_t kept = carriageReturn;
  for (std::size_t i = carriageReturn; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    bytes[kept++] = bytes[i];
  }
  bytes.resize(kept);
}

TextFileStatus readTextFile(const std::string& path, std::string& text) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return TextFileStatus::kCannotOpen;
  if (!readUntilEndOfText(file.get(), text)) return TextFileStatus::kReadError;
  applyTextMode(text);
  return TextFileStatus::kRead;
}

}  // namespace yomidex
