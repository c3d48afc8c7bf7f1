#include "app/loaded_index.h"

#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "dictionary/dictionary_loader.h"
#include "dictionary/index_file_format.h"
#include "dictionary/reading_index_builder.h"

namespace yomidex {
namespace {

// What `step` returns; false when it throws because what it builds does not
// fit in memory.
template <typename Step>
bool fitsInMemory(Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

bool buildIndexFromText(TextBuffer text, ReadingIndex& index) {
  return fitsInMemory([&] {
    EntryStore store;
    loadDictionary(std::move(text), store);
    buildReadingIndex(store, index);
    return true;
  });
}

// Writes the index file of `index`; `loose` is its loose index, or null.
// Returns "" or what failed.
std::string writeFileOf(const std::string& path, const ReadingIndex& index, const LooseIndex* loose,
                        const IndexSource& source) {
  try {
    return writeIndexFile(path, index, loose, source);
  } catch (const std::bad_alloc&) {
    return "the index does not fit in memory";
  } catch (const DamagedBytes&) {
    return "the index read from a file is damaged";
  }
}

// Whether the dictionary's status changed so recently, by this machine's
// clock, that a file written now would still need its text checked.
bool changedRecently(const FileIdentity& identity) {
  std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return identity.changedNs + kRacyMarginNs > now;
}

}  // namespace

// Reads the dictionary named `name` as text in `charset`, converted to
// EUC-JP. "" when read, else why not.
std::string readDictionary(const std::string& name, Charset charset, TextBuffer& text) {
  int error = 0;
  switch (readTextFile(name, text, kMaxDictionaryTextBytes, &error)) {
    case TextFileStatus::kRead:
      break;
    case TextFileStatus::kCannotOpen:
      return "cannot open the dictionary " + name + ": " + std::strerror(error);
    case TextFileStatus::kReadError:
      return "cannot read the dictionary " + name + ": " + std::strerror(error);
    case TextFileStatus::kTooLarge:
      return "the dictionary " + name + " is larger than 4 GiB";
  }
  if (charset != Charset::kEucJp) {
    text = TextBuffer::copyOf(convertText(text.view(), charset, Charset::kEucJp));
  }
  return {};
}

LoadedIndex::~LoadedIndex() {
  if (writer_.joinable()) writer_.join();
}

bool LoadedIndex::readText(TextBuffer& text) {
  failure_ = readDictionary(dictionaryName_, options_.dictionaryCharset, text);
  return failure_.empty();
}

void LoadedIndex::takeIdentity() {
  identity_.reset();
  FileIdentity identity;
  if (options_.useIndexFile && identityOf(dictionaryName_, identity)) identity_ = identity;
}

bool LoadedIndex::load(const std::string& dictionaryName) {
  dictionaryName_ = dictionaryName;
  takeIdentity();
  std::optional<TextBuffer> text;
  OpenedIndexFile opened;
  if (identity_ && openIndexFile(indexFilePathOf(dictionaryName),
                                 IndexSource{*identity_, options_.dictionaryCharset}, opened)) {
    bool usable = !opened.needsTextCheck;
    if (!usable) {
      // Changed too shortly before the file was written for its identity
      // to tell: the text decides.
      text.emplace();
      if (!readText(*text)) return false;
      usable = textDigestOf(text->view()) == opened.textDigest;
    }
    if (usable && useFile(opened)) return true;
  }
  if (!text) {
    text.emplace();
    if (!readText(*text)) return false;
  }
  return buildFromText(std::move(*text));
}

bool LoadedIndex::useFile(OpenedIndexFile& opened) {
  bool rewrite = opened.needsTextCheck && !changedRecently(*identity_);
  index_ = std::move(opened.index);
  if (opened.hasLoose) {
    loose_ = std::make_shared<LooseIndex>(std::move(opened.loose));
  } else if (options_.loose) {
    // The file has no loose index yet: it is built here, and the file
    // written again with it.
    try {
      if (!fitsInMemory([&] {
            loose_ = std::make_shared<LooseIndex>(index_);
            return true;
          })) {
        index_ = ReadingIndex();
        return false;
      }
    } catch (const DamagedBytes&) {
      index_ = ReadingIndex();
      return false;
    }
    rewrite = true;
  }
  if (rewrite) writeFileLater();
  return true;
}

bool LoadedIndex::rebuildFromText() {
  if (writer_.joinable()) writer_.join();
  takeIdentity();
  TextBuffer text;
  return readText(text) && buildFromText(std::move(text));
}

bool LoadedIndex::buildFromText(TextBuffer text) {
  loose_.reset();
  builtFromText_ = true;
  failure_ = "the dictionary " + dictionaryName_ + " does not fit in memory";
  if (!buildIndexFromText(std::move(text), index_)) return false;
  if (options_.loose && !fitsInMemory([&] {
        loose_ = std::make_shared<LooseIndex>(index_);
        return true;
      })) {
    return false;
  }
  failure_.clear();
  if (identity_) writeFileLater();
  return true;
}

void LoadedIndex::writeFileLater() {
  // The thread has its own references to the index: it only reads them.
  auto index = std::make_shared<ReadingIndex>(index_);
  std::shared_ptr<const LooseIndex> loose = loose_;
  std::string path = indexFilePathOf(dictionaryName_);
  IndexSource source{*identity_, options_.dictionaryCharset};
  try {
    writer_ = std::thread(
        [index, loose, path, source] { writeFileOf(path, *index, loose.get(), source); });
  } catch (const std::system_error&) {
    // No thread: the file is not written this time.
  }
}

std::string buildIndexFile(const std::string& dictionaryName, Charset dictionaryCharset) {
  FileIdentity identity;
  bool known = identityOf(dictionaryName, identity);  // before the text is read
  TextBuffer text;
  std::string failure = readDictionary(dictionaryName, dictionaryCharset, text);
  if (!failure.empty()) return failure;
  if (!known) return "cannot read the dictionary " + dictionaryName;
  ReadingIndex index;
  std::optional<LooseIndex> loose;
  if (!buildIndexFromText(std::move(text), index) || !fitsInMemory([&] {
        loose.emplace(index);
        return true;
      })) {
    return "the dictionary " + dictionaryName + " does not fit in memory";
  }
  return writeFileOf(indexFilePathOf(dictionaryName), index, &*loose,
                     IndexSource{identity, dictionaryCharset});
}

}  // namespace yomidex
