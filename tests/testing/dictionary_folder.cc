/*
 * Keeps a dictionary text on disk and opens it through Dictionary::open, with the index cache in
 * the same temporary folder. The index file's path is worked out anew on each use, so reading its
 * header or damaging it acts on whatever file is there then, and an open() must have written one
 * first. The free functions at the end judge an opened dictionary by its answers and its report.
 */
#include "testing/dictionary_folder.h"

#include <filesystem>
#include <fstream>

#include "dictionary/index_file.h"
#include "dictionary/index_file_format.h"
#include "testing/index_file_round_trip.h"
#include "util/little_endian.h"
#include "util/user_cache.h"

namespace yomidex::test {

// path_ is built from folder_, which must stay declared before it.
DictionaryFolder::DictionaryFolder(std::string_view text)
    : folder_(temporaryPath("-dictionary")), path_(folder_ + "/dict.txt") {
  std::filesystem::create_directory(folder_);
  write(text);
}

DictionaryFolder::~DictionaryFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void DictionaryFolder::write(std::string_view text) const {
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
}

std::uint64_t DictionaryFolder::indexFileHeader(std::size_t at) const {
  char bytes[8] = {};
  std::ifstream file(indexFilePath(), std::ios::binary);
  file.seekg(static_cast<std::streamoff>(at));
  return file.read(bytes, sizeof bytes) ? getLittleEndian<std::uint64_t>(bytes) : 0;
}

void DictionaryFolder::damageIndexFile(std::size_t section, std::uint64_t at, int flip) const {
  // Section entries are 16 bytes apart and begin with the offset: section 2's is read at kSections
  // + 32.
  std::uint64_t offset = indexFileHeader(header::kSections + 16 * section) + at;
  std::fstream file(indexFilePath(), std::ios::binary | std::ios::in | std::ios::out);
  file.seekg(static_cast<std::streamoff>(offset));
  char byte = 0;
  if (!file.get(byte)) return;
  // The read moved the position on, so it is set back to overwrite the same byte.
  file.seekp(static_cast<std::streamoff>(offset));
  // Exclusive or: the same flip applied twice restores the byte.
  file.put(static_cast<char>(byte ^ flip));
}

std::string DictionaryFolder::indexFilePath() const {
  return indexFileInCache(cacheFolder(), resolvedPathOf(path_));
}

std::unique_ptr<Dictionary> DictionaryFolder::open(const DictionaryOptions& options) const {
  DictionaryOptions inFolder = options;
  if (inFolder.cacheFolder.empty()) inFolder.cacheFolder = cacheFolder();
  std::unique_ptr<Dictionary> dictionary;
  Status status = Dictionary::open(path_, inFolder, dictionary);
  return status.ok() ? std::move(dictionary) : nullptr;
}

std::string plainHits(Dictionary& dictionary, std::string_view query) {
  Answer answer;
  // No hits give an empty string, so a failure stays distinct.
  if (!dictionary.answer(query, AnswerOptions(), answer).ok()) return "failed";
  std::string lines;
  for (const Hit& hit : answer.hits) {
    lines.append(hit.key).append("\t").append(hit.gloss).append("\n");
  }
  return lines;
}

bool fromIndexFile(const Dictionary& dictionary) {
  const std::vector<std::string>& report = dictionary.report();
  // Searched from the end, the latest such line decides: built, then read, gives true.
  for (auto line = report.rbegin(); line != report.rend(); ++line) {
    if (line->rfind("index read from ", 0) == 0) return true;
    if (line->rfind("index built from ", 0) == 0) return false;
  }
  return false;
}

}  // namespace yomidex::test
