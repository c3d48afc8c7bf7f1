// The run's index: where it comes from and what keeps it current. It is
// read from the dictionary's compiled index file where that is usable (see
// dictionary/index_file.h); otherwise it is built from the dictionary's text,
// and a fresh file is written in the background, on a thread of its own,
// while the console runs. A file that turns out damaged while it is used is
// given up for the text in the same way.
//
// Failures to write the file change nothing: no message, the same answers,
// the same exit status.

#ifndef YOMIDEX_APP_LOADED_INDEX_H_
#define YOMIDEX_APP_LOADED_INDEX_H_

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dictionary/index_file.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index.h"
#include "util/text_file.h"

namespace yomidex {

class LoadedIndex {
 public:
  // `useIndexFile`: read and write the compiled index file; `loose`: the
  // loose index is wanted too.
  LoadedIndex(bool useIndexFile, bool loose) : useIndexFile_(useIndexFile), wantLoose_(loose) {}
  LoadedIndex(const LoadedIndex&) = delete;
  LoadedIndex& operator=(const LoadedIndex&) = delete;
  // Waits for the file being written, if any.
  ~LoadedIndex();

  // Loads the index of the dictionary named `dictionaryName`. False when
  // the dictionary cannot be read or does not fit in memory.
  bool load(const std::string& dictionaryName);

  // Builds the index again from the dictionary's text, after the file it
  // came from turned out damaged. False as load.
  bool rebuildFromText();

  const ReadingIndex& index() const { return index_; }
  // The loose index, where it was wanted.
  const LooseIndex* loose() const { return wantLoose_ ? loose_.get() : nullptr; }

 private:
  // Takes the index (and loose index) of an opened file; false when that
  // fails, and the text is to be used instead.
  bool useFile(OpenedIndexFile& opened);
  bool buildFromText(TextBuffer text);
  void writeFileLater();

  bool useIndexFile_;
  bool wantLoose_;
  std::string dictionaryName_;
  std::optional<FileIdentity> identity_;  // where known: the file can be written
  ReadingIndex index_;
  std::shared_ptr<const LooseIndex> loose_;  // null until built or read
  std::thread writer_;
};

// Builds the index of the dictionary named `dictionaryName` from its text,
// and its loose index, and writes its compiled index file. Returns "" when
// written, else one line saying what failed.
std::string buildIndexFile(const std::string& dictionaryName);

// Reads the dictionary named `name` as text, at most as long as a dictionary
// may be. Its status, as readTextFile gives it.
TextFileStatus readDictionaryFile(const std::string& name, TextBuffer& text);

}  // namespace yomidex

#endif  // YOMIDEX_APP_LOADED_INDEX_H_
