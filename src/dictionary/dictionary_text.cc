#include "dictionary/dictionary_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/gzip.h"

namespace yomidex {
namespace {

// Whether `path` names the dictionary through the system's folders of
// devices or processes (/dev/stdin, /proc/self/fd/0), where it is whatever
// a descriptor holds at the time, and where no index file belongs.
bool throughSystemFolders(const std::string& path) {
#if defined(_WIN32)
  (void)path;
  return false;
#else
  auto inSystemFolder = [](const std::string& name) {
    return name.rfind("/dev/", 0) == 0 || name.rfind("/proc/", 0) == 0;
  };
  std::error_code error;
  std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  return inSystemFolder(absolute) ||
         inSystemFolder(std::filesystem::weakly_canonical(path, error).string());
#endif
}

// What a failed read of the dictionary at `path` says.
Status readFailure(const std::string& path, const Status& status) {
  switch (status.code()) {
    case Status::Code::kTooLarge:
      return Status(status.code(), "the dictionary " + path + " is larger than 4 GiB");
    case Status::Code::kCannotOpen:
      return status.within("cannot open the dictionary " + path);
    default:
      return status.within("cannot read the dictionary " + path);
  }
}

// `text` translated as a text file is, in place.
void translateAsText(TextBuffer& text) {
  if (text.size() > 0) text.resize(applyTextMode(text.mutableData(), text.size()));
}

// Reads the file at `path` as text: as it is, or (where `options` read
// compressed files and it is one) what it holds, decompressed. The file is
// opened and read once: whether it is compressed is asked of the bytes
// read, so that a pipe or a FIFO loses nothing.
Status readDictionaryText(const std::string& path, const DictionaryOptions& options,
                          TextBuffer& text, FileIdentity* identity, FileAccess* access) {
  if (!options.readsCompressed) {
    Status status = readTextFile(path, text, options.mostTextBytes, identity, access);
    return status.ok() ? status : readFailure(path, status);
  }
  TextBuffer bytes;
  Status status = readFileBytes(path, bytes, kMaxDictionaryTextBytes, identity, access);
  if (!status.ok()) return readFailure(path, status);
  if (!isGzip(bytes.view())) {
    translateAsText(bytes);
    if (bytes.size() > options.mostTextBytes) {
      return readFailure(path, Status(Status::Code::kTooLarge, ""));
    }
    text = std::move(bytes);
    return Status();
  }
  // What it holds goes straight into the text kept, within what a
  // dictionary of its size can hold.
  std::size_t most = std::min(options.mostTextBytes, mostGzipBytesOf(bytes.size()));
  status = gunzip(bytes.view(), most, text);
  if (!status.ok()) {
    return Status(status.code(), "the compressed dictionary " + path + " " + status.message());
  }
  translateAsText(text);
  return Status();
}

}  // namespace

Status readDictionary(const std::string& path, const DictionaryOptions& options,
                      DictionaryText& read, FileIdentity* identity, FileAccess* access) {
  TextBuffer& text = read.text;
  read.lineSteps.clear();
  Status status = readDictionaryText(path, options, text, identity, access);
  if (!status.ok()) return status;
  if (options.charset != Charset::kEucJp) {
    text = TextBuffer::copyOf(convertText(text.view(), options.charset, Charset::kEucJp));
  }
  if (auto toWordList = lineFormatOf(options.format).toWordList) {
    toWordList(text, read.lineSteps);
    if (text.size() > kMaxDictionaryTextBytes) {
      return Status(Status::Code::kTooLarge,
                    "the dictionary " + path + " is larger than 4 GiB as word list lines");
    }
  }
  return Status();
}

bool indexable(const std::string& path, const FileAccess& access) {
  return access.regular && !throughSystemFolders(path);
}

}  // namespace yomidex
