// Test helper: a dictionary file in a temporary folder of its own, opened as
// the program opens one, its cache of index files in the same folder; the
// folder and everything in it are removed with the object.

#ifndef YOMIDEX_TESTING_DICTIONARY_FOLDER_H_
#define YOMIDEX_TESTING_DICTIONARY_FOLDER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"

namespace yomidex::test {

class DictionaryFolder {
 public:
  // A folder holding a dictionary file of `text`.
  explicit DictionaryFolder(std::string_view text);
  DictionaryFolder(const DictionaryFolder&) = delete;
  DictionaryFolder& operator=(const DictionaryFolder&) = delete;
  ~DictionaryFolder();

  const std::string& path() const { return path_; }
  // The cache of index files that open() gives the dictionary, in the
  // folder, and the dictionary's index file there.
  std::string cacheFolder() const { return folder_ + "/cache"; }
  std::string indexFilePath() const;

  // Replaces the dictionary's text.
  void write(std::string_view text) const;

  // Changes the index file's byte `at` bytes into its section `section`
  // (see dictionary/index_file_format.h) by the bits of `flip`, where its
  // checksum finds it only once that block is read.
  void damageIndexFile(std::size_t section, std::uint64_t at, int flip = 1) const;

  // The 64-bit number at `at` in the index file's header; 0 where there is
  // none.
  std::uint64_t indexFileHeader(std::size_t at) const;

  // The dictionary opened with `options`, with cacheFolder() as its cache
  // where `options` names none; null when it cannot be.
  std::unique_ptr<Dictionary> open(const DictionaryOptions& options = {}) const;

 private:
  std::string folder_;
  std::string path_;
};

// The answer lines that `query` gets from `dictionary`: each hit's key, a
// tab and its gloss.
std::string plainHits(Dictionary& dictionary, std::string_view query);

// Whether the index `dictionary` answers from was read from an index file
// (rather than built from the text), as its report says.
bool fromIndexFile(const Dictionary& dictionary);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_DICTIONARY_FOLDER_H_
