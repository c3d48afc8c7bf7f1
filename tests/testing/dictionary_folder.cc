#include "testing/dictionary_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dictionary/index_file_format.h"
#include "testing/index_file_round_trip.h"
#include "util/little_endian.h"

namespace yomidex::test {

DictionaryFolder::DictionaryFolder(std::string_view text)
    : folder_(temporaryPath("-dictionary")), path_(folder_ + "/dict.txt") {
  std::filesystem::create_directory(folder_);
  write(text);
}

DictionaryFolder::~DictionaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void DictionaryFolder::write(std::string_view text) const {
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
}

void DictionaryFolder::damageIndexFile(std::size_t section, std::uint64_t at) const {
  std::FILE* file = std::fopen(indexFilePath().c_str(), "r+b");
  if (file == nullptr) return;
  char offset[8] = {};
  std::fseek(file, static_cast<long>(header::kSections + 16 * section), SEEK_SET);
  if (std::fread(offset, 1, sizeof offset, file) == sizeof offset) {
    long byteAt = static_cast<long>(getLittleEndian<std::uint64_t>(offset) + at);
    std::fseek(file, byteAt, SEEK_SET);
    int byte = std::fgetc(file);
    std::fseek(file, byteAt, SEEK_SET);
    std::fputc(byte ^ 1, file);
  }
  std::fclose(file);
}

std::unique_ptr<Dictionary> DictionaryFolder::open(const DictionaryOptions& options) const {
  std::unique_ptr<Dictionary> dictionary;
  Status status = Dictionary::open(path_, options, dictionary);
  return status.ok() ? std::move(dictionary) : nullptr;
}

std::string plainHits(Dictionary& dictionary, std::string_view query) {
  Hits hits;
  if (!dictionary.find(classifyQuery(query, dictionary.loose()), false, hits).ok()) return "failed";
  std::string lines;
  for (const Hit& hit : hits) lines.append(hit.key).append("\t").append(hit.gloss).append("\n");
  return lines;
}

}  // namespace yomidex::test
