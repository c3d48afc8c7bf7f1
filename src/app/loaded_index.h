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
#include "util/charset.h"
#include "util/text_file.h"

namespace yomidex {

struct IndexOptions {
  bool useIndexFile = true;                     // read and write the compiled index file
  bool loose = false;                           // the loose index is wanted too
  Charset dictionaryCharset = Charset::kEucJp;  // the dictionary file's bytes
};

class LoadedIndex {
 public:
  explicit LoadedIndex(const IndexOptions& options) : options_(options) {}
  LoadedIndex(const LoadedIndex&) = delete;
  LoadedIndex& operator=(const LoadedIndex&) = delete;
  // Waits for the file being written, if any.
  ~LoadedIndex();

  // Loads the index of the dictionary named `dictionaryName`. False when
  // the dictionary cannot be read or does not fit in memory; failure() then
  // says why.
  bool load(const std::string& dictionaryName);

  // Builds the index again from the dictionary's text, after the file it
  // came from turned out damaged. False as load.
  bool rebuildFromText();

  const ReadingIndex& index() const { return index_; }
  // The loose index, where it was wanted.
  const LooseIndex* loose() const { return options_.loose ? loose_.get() : nullptr; }
  // Whether the index was built from the text in this run.
  bool builtFromText() const { return builtFromText_; }

  // Why load failed, in words: "cannot open the dictionary d.txt: No such
  // file or directory".
  const std::string& failure() const { return failure_; }

 private:
  // Takes the dictionary's identity, before its text is read, where the
  // index file is in use and the identity can be asked.
  void takeIdentity();
  // Reads the dictionary's text, converted to EUC-JP; false, with failure_
  // set, when it cannot be read.
  bool readText(TextBuffer& text);
  // Takes the index (and loose index) of an opened file; false when that
  // fails, and the text is to be used instead.
  bool useFile(OpenedIndexFile& opened);
  bool buildFromText(TextBuffer text);
  void writeFileLater();

  IndexOptions options_;
  std::string dictionaryName_;
  std::optional<FileIdentity> identity_;  // where known: the file can be written
  ReadingIndex index_;
  std::shared_ptr<const LooseIndex> loose_;  // null until built or read
  bool builtFromText_ = false;
  std::string failure_;
  std::thread writer_;
};

// Builds the index of the dictionary named `dictionaryName` from its text,
// and its loose index, and writes its compiled index file. Returns "" when
// written, else one line saying what failed.
std::string buildIndexFile(const std::string& dictionaryName, Charset dictionaryCharset);

}  // namespace yomidex

#endif  // YOMIDEX_APP_LOADED_INDEX_H_
