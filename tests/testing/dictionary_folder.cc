#include "testing/dictionary_folder.h"

#include <filesystem>
#include <fstream>

#include "testing/index_file_round_trip.h"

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
