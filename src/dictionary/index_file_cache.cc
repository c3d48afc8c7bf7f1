#include "dictionary/index_file_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "dictionary/index_file_format.h"
#include "dictionary/index_file_header.h"
#include "util/checksum.h"
#include "util/mapped_file.h"

namespace yomidex {
namespace {

// The dictionary path recorded in the index file at `path`, where it is an
// index file of this version that would be trusted in the cache (a link,
// or a file another may have written or may cut short while it is read, is
// not opened); read without checking the file's checksums (at worst, a
// damaged path keeps its file in the cache).
std::optional<std::string> dictionaryRecordedIn(const std::string& path) {
  MappedFile file;
  if (!file.open(path, std::numeric_limits<std::size_t>::max(), false).ok() ||
      !trustedIndexFile(file.access(), IndexFilePlace::kCache, FileAccess{})) {
    return std::nullopt;
  }
  std::string_view bytes = file.bytes();
  IndexFileHeader header;
  if (!decodeHeader(bytes, header) || header.version != kIndexFileVersion) return std::nullopt;
  const IndexFileHeader::Place& recorded = header.sections[kDictionaryPathSection];
  if (recorded.size > kMaxRecordedPathBytes || recorded.offset > bytes.size() ||
      recorded.size > bytes.size() - recorded.offset) {
    return std::nullopt;
  }
  return std::string(bytes.substr(recorded.offset, recorded.size));
}

}  // namespace

std::string indexFileBeside(const std::string& dictionaryPath, std::string_view kind) {
  return dictionaryPath + std::string(kind) + std::string(kIndexFileSuffix);
}

std::string indexFileInCache(const std::string& cacheFolder, const std::string& resolvedPath,
                             std::string_view kind) {
  return fileInCache(cacheFolder, resolvedPath, std::string(kind) + std::string(kIndexFileSuffix));
}

std::string fileInCache(const std::string& cacheFolder, const std::string& resolvedPath,
                        std::string_view ending) {
  std::string name = std::filesystem::path(resolvedPath).filename().string();
  name.resize(std::min(name.size(), kMaxNameBytesInCache));
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(checksum64(resolvedPath, kCacheNameSeed)));
  return (std::filesystem::path(cacheFolder) / (name + "-" + hash + std::string(ending))).string();
}

void removeFilesOfGoneDictionaries(const std::string& cacheFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::size_t looked = 0;
  for (fs::directory_iterator it(cacheFolder, error), end;
       !error && it != end && looked < kMostCacheFilesLookedAt; it.increment(error)) {
    fs::path file = it->path();
    if (file.extension().string() != kIndexFileSuffix) continue;
    ++looked;
    std::optional<std::string> recorded = dictionaryRecordedIn(file.string());
    // Only a file named after the path it records is that dictionary's.
    auto namedAfter = [&](std::string_view kind) {
      return fs::path(indexFileInCache(cacheFolder, *recorded, kind)).filename() == file.filename();
    };
    if (!recorded || recorded->empty() ||
        !(namedAfter(kWordListIndex) || namedAfter(kKanjiIndex))) {
      continue;
    }
    std::error_code ignored;
    if (fs::status(*recorded, ignored).type() == fs::file_type::not_found) {
      fs::remove(file, ignored);
    }
  }
}

bool trustedIndexFile(const FileAccess& file, IndexFilePlace place, const FileAccess& dictionary) {
  bool trustedOwner = file.user == currentUser() || file.user == 0 ||
                      (place == IndexFilePlace::kBeside && file.user == dictionary.user);
  return trustedOwner && file.user != FileAccess::kUnknownUser && !file.othersMayWrite();
}

std::uint32_t indexFilePermissionsFor(const FileAccess& dictionary) {
  return (dictionary.permissions & 0644) | 0400;
}

bool changedShortlyBefore(const FileIdentity& identity, std::int64_t atNs) {
  return identity.changedNs + kRacyMarginNs > atNs;
}

bool changedTooRecently(const FileIdentity& identity) {
  std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return changedShortlyBefore(identity, now);
}

}  // namespace yomidex
