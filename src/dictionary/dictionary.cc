#include "dictionary/dictionary.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "dictionary/deinflected_hits.h"
#include "dictionary/dictionary_bytes.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/index_file.h"
#include "dictionary/key_search.h"
#include "dictionary/line_format.h"
#include "dictionary/line_words.h"
#include "dictionary/lookups.h"
#include "dictionary/ranking.h"
#include "dictionary/reading_index_builder.h"
#include "util/gzip.h"
#include "util/text_file.h"
#include "util/user_cache.h"
#include "util/verified_bytes.h"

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

// Whether the dictionary at `path`, which is as `access` says, may have an
// index file: a regular file of a folder of files.
bool indexable(const std::string& path, const FileAccess& access) {
  return access.regular && !throughSystemFolders(path);
}

Status doesNotFit(const std::string& path) {
  return Status(Status::Code::kNoMemory, "the dictionary " + path + " does not fit in memory");
}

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

// Reads the file at `path` as text: as it is, or (where `options` read
// compressed files and it is one) what it holds, decompressed.
Status readDictionaryText(const std::string& path, const DictionaryOptions& options,
                          TextBuffer& text, FileIdentity* identity, FileAccess* access) {
  if (!options.readsCompressed || !fileIsGzip(path)) {
    Status status = readTextFile(path, text, options.mostTextBytes, identity, access);
    return status.ok() ? status : readFailure(path, status);
  }
  TextBuffer compressed;
  Status status = readFileBytes(path, compressed, kMaxDictionaryTextBytes, identity, access);
  if (!status.ok()) return readFailure(path, status);
  std::string held;
  status = gunzip(compressed.view(), options.mostTextBytes, held);
  if (!status.ok()) {
    return Status(status.code(), "the compressed dictionary " + path + " " + status.message());
  }
  applyTextMode(held);
  text = TextBuffer::copyOf(held);
  return Status();
}

// Reads the dictionary at `path` as text in the charset `options` name,
// converted to EUC-JP, its lines in their format made word list lines;
// where `identity` is not null, with the identity of the very file read
// and what it is.
Status readDictionary(const std::string& path, const DictionaryOptions& options, TextBuffer& text,
                      FileIdentity* identity = nullptr, FileAccess* access = nullptr) {
  Status status = readDictionaryText(path, options, text, identity, access);
  if (!status.ok()) return status;
  if (options.charset != Charset::kEucJp) {
    text = TextBuffer::copyOf(convertText(text.view(), options.charset, Charset::kEucJp));
  }
  if (auto toWordList = lineFormatOf(options.format).toWordList) {
    toWordList(text);
    if (text.size() > kMaxDictionaryTextBytes) {
      return Status(Status::Code::kTooLarge,
                    "the dictionary " + path + " is larger than 4 GiB as word list lines");
    }
  }
  return Status();
}

// The one way an index is built from a dictionary's text: loaded, indexed,
// and its loose index made where `loose`.
Status buildIndexes(const std::string& path, TextBuffer text, bool loose, ReadingIndex& index,
                    std::shared_ptr<const LooseIndex>& looseIndex) {
  bool built = fitsInMemory([&] {
    EntryStore store;
    loadDictionary(std::move(text), store);
    buildReadingIndex(store, index);
    if (loose) looseIndex = std::make_shared<LooseIndex>(index);
    return true;
  });
  return built ? Status() : doesNotFit(path);
}

// Writes the index file of `index` and `more`.
Status writeFileOf(const std::string& path, const ReadingIndex& index, const IndexesToWrite& more,
                   const IndexSource& source) {
  try {
    return writeIndexFile(path, index, more, source);
  } catch (const std::bad_alloc&) {
    return Status(Status::Code::kNoMemory, "the index does not fit in memory");
  } catch (const DamagedBytes&) {
    return Status(Status::Code::kDamaged, "the index read from a file is damaged");
  }
}

}  // namespace

Dictionary::Dictionary(std::string path, const DictionaryOptions& options)
    : path_(std::move(path)), options_(options) {}

Dictionary::~Dictionary() {
  if (writer_.joinable()) writer_.join();
}

Status Dictionary::open(const std::string& path, const DictionaryOptions& options,
                        std::unique_ptr<Dictionary>& dictionary) {
  std::unique_ptr<Dictionary> opened(new Dictionary(path, options));
  Status status = opened->load();
  if (status.ok()) dictionary = std::move(opened);
  return status;
}

Status Dictionary::readText(TextBuffer& text) {
  if (!options_.useIndexFile) return readDictionary(path_, options_, text);
  // The text's identity, asked of the file read: the one a file written
  // from this text records.
  identity_.reset();
  FileIdentity identity;
  Status status = readDictionary(path_, options_, text, &identity, &access_);
  if (status.ok() && indexable(path_, access_)) identity_ = identity;
  return status;
}

std::optional<FileIdentity> Dictionary::identityOfName() {
  FileIdentity identity;
  if (!options_.useIndexFile || !identityOf(path_, identity, &access_).ok() ||
      !indexable(path_, access_)) {
    return std::nullopt;
  }
  return identity;
}

std::string_view Dictionary::indexKind() const { return lineFormatOf(options_.format).indexKind; }

IndexSource Dictionary::source() const {
  return IndexSource{*identity_, options_.charset, options_.format, options_.readsCompressed,
                     access_,    resolvedPath_};
}

Status Dictionary::openFile(const std::string& file, IndexFilePlace place,
                            OpenedIndexFile& opened) {
  Status status = openIndexFile(file, place, source(), opened);
  // A file that is not there is not passed over.
  std::error_code error;
  if (!status.ok() && std::filesystem::symlink_status(file, error).type() !=
                          std::filesystem::file_type::not_found) {
    report_.push_back("index file passed over: " + status.message());
  }
  return status;
}

Status Dictionary::chooseFile(OpenedIndexFile& opened, std::string& file) {
  auto none = [&](const std::string& why) {
    report_.push_back("index file passed over: " + why);
    return Status(Status::Code::kUnusable, why);
  };
  if (!options_.useIndexFile) return none("not in use");
  if (!identity_) return none(path_ + " is not a regular file of a folder of files");
  // A file that can be used as it is wins; else the first that can be used
  // at all (its text checked, its loose index built and the file written
  // again, into the cache).
  auto complete = [&](const OpenedIndexFile& candidate) {
    return !candidate.needsTextCheck && (candidate.hasLoose || !options_.loose) &&
           (!options_.bestFirst || byNamedWordOrder(candidate.ranks.get()));
  };
  file = indexFileBeside(path_, indexKind());
  Status beside = openFile(file, IndexFilePlace::kBeside, opened);
  if (beside.ok() && complete(opened)) return beside;
  if (options_.cacheFolder.empty()) return beside;
  std::string cached = indexFileInCache(options_.cacheFolder, resolvedPath_, indexKind());
  OpenedIndexFile inCache;
  Status status = openFile(cached, IndexFilePlace::kCache, inCache);
  if (status.ok() && (complete(inCache) || !beside.ok())) {
    opened = std::move(inCache);
    file = cached;
    return status;
  }
  return beside.ok() ? beside : status;
}

Status Dictionary::load() {
  std::optional<FileIdentity> named = identityOfName();
  identity_ = named;
  if (identity_) resolvedPath_ = resolvedPathOf(path_);
  std::optional<TextBuffer> text;
  OpenedIndexFile opened;
  Status file = chooseFile(opened, usedFile_);
  if (file.ok() && opened.needsTextCheck) {
    text.emplace();
    Status status = readText(*text);
    if (!status.ok()) return status;
    // The text read must be of the file whose identity chose the index.
    if (identity_ != named || !builtFromText(opened, text->view())) {
      file = Status(Status::Code::kUnusable, usedFile_ + " is of another text");
      report_.push_back("index file passed over: " + file.message());
    }
  }
  if (file.ok() && useFile(opened)) {
    report_.push_back("index read from " + usedFile_);
    return Status();
  }
  if (!text) {
    text.emplace();
    Status status = readText(*text);
    if (!status.ok()) return status;
  }
  return buildFromText(std::move(*text));
}

bool Dictionary::useFile(OpenedIndexFile& opened) {
  bool rewrite = opened.needsTextCheck && !changedTooRecently(*identity_);
  std::shared_ptr<const LooseIndex> loose;
  if (opened.hasLoose) {
    loose = std::make_shared<LooseIndex>(std::move(opened.loose));
  } else if (options_.loose) {
    // The file has no loose index yet: it is built here, and the file
    // written again with it.
    try {
      if (!fitsInMemory([&] {
            loose = std::make_shared<LooseIndex>(opened.index);
            return true;
          })) {
        return false;
      }
    } catch (const DamagedBytes&) {
      return false;
    }
    rewrite = true;
  }
  loose_ = std::move(loose);
  keptWords_ = opened.words;
  keptHeadwords_ = opened.headwords;
  fileRanks_ = opened.ranks;
  keptRanks_ = opened.ranks;
  ranks_.reset();
  lookups_ = std::make_unique<Lookups>(std::move(opened.index), options_.loose ? loose_ : nullptr,
                                       opened.words, opened.headwords);
  lookups_->buildWordIndex(keepsIndexes());
  if (rewrite) writeFileLater();
  return true;
}

Status Dictionary::buildFromText(TextBuffer text) {
  lookups_.reset();
  loose_.reset();
  fileRanks_.reset();
  ranks_.reset();
  keptRanks_.reset();
  ReadingIndex index;
  Status status = buildIndexes(path_, std::move(text), options_.loose, index, loose_);
  if (!status.ok()) return status;
  lookups_ = std::make_unique<Lookups>(std::move(index), loose_);
  lookups_->buildWordIndex(keepsIndexes());
  report_.push_back("index built from the text of " + path_);
  if (identity_) writeFileLater();
  return Status();
}

Status Dictionary::rebuildFromText() {
  if (writer_.joinable()) writer_.join();
  TextBuffer text;
  Status status = readText(text);
  return status.ok() ? buildFromText(std::move(text)) : status;
}

void Dictionary::writeFileLater() {
  const std::string& folder = options_.cacheFolder;
  if (folder.empty()) {
    report_.push_back("no index file written: no cache folder (XDG_CACHE_HOME and HOME unset)");
    return;
  }
  Status ready = makePrivateFolder(folder);
  if (!ready.ok()) {
    report_.push_back("no index file written: " + ready.message());
    return;
  }
  // The thread has its own references to the indexes: it only reads them.
  auto index = std::make_shared<ReadingIndex>(lookups_->index());
  std::shared_ptr<const LooseIndex> loose = loose_;
  std::shared_ptr<const WordIndex> words = lookups_->words();
  std::shared_ptr<const HeadwordIndex> headwords = lookups_->headwords();
  std::shared_ptr<const EntryRanks> ranks = keptRanks_;
  std::string path = indexFileInCache(folder, resolvedPath_, indexKind());
  IndexSource source = this->source();
  report_.push_back("writing the index file " + path);
  try {
    writer_ = std::thread([index, loose, words, headwords, ranks, folder, path, source] {
      removeFilesOfGoneDictionaries(folder);
      Status ignored = writeFileOf(
          path, *index, IndexesToWrite{loose.get(), words.get(), headwords.get(), ranks.get()},
          source);
      (void)ignored;
    });
  } catch (const std::system_error&) {
    // No thread: the file is not written this time.
  }
}

template <typename Step>
Status Dictionary::retrying(Step step) {
  if (!lookups_) return broken_;  // a rebuild failed: nothing can answer
  auto fits = [&step] {
    try {
      step();
      return Status();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return Status(Status::Code::kNoMemory, "the answer does not fit in memory");
  };
  try {
    return fits();
  } catch (const DamagedBytes&) {
    // The index file turned out damaged: the text answers instead.
    report_.push_back(usedFile_ + " found damaged while in use");
  }
  broken_ = rebuildFromText();
  if (!broken_.ok()) return broken_;
  return fits();
}

Status Dictionary::answer(std::string_view typed, const AnswerOptions& options, Answer& answer) {
  Status status = retrying([&] {
    answer.clear();
    answer.entryNumbers = lineFormatOf(options_.format).entryNumbers;
    answer.query = classifyQuery(typed, options_.loose);
    findHits(answer.query, *lookups_, answer.hits);
    lookups_->fill(answer.hits, options.detail);
    if (options.deinflect) findDeinflectedHits(*lookups_, options_.loose, options.detail, answer);
    if (options.order == AnswerOrder::kBest) putBestFirst(answer, entryRanks());
  });
  if (status.ok()) keepBuiltIndexes();
  return status;
}

const WordOrder& Dictionary::wordOrder(WordOrderSource& source) {
  if (wordOrder_) return *wordOrder_;
  wordOrder_ = std::make_unique<const WordOrder>();
  if (options_.wordOrderPath.empty()) return *wordOrder_;
  TextBuffer text;
  FileIdentity identity;
  Status read = readTextFile(options_.wordOrderPath, text, WordOrder::kMostTextBytes, &identity);
  if (!read.ok()) {
    report_.push_back("the word order " + options_.wordOrderPath +
                      " is not used: " + read.message());
    return *wordOrder_;
  }
  source = WordOrderSource{identity, resolvedPathOf(options_.wordOrderPath)};
  wordOrder_ = std::make_unique<const WordOrder>(std::move(text));
  report_.push_back("word order read from " + options_.wordOrderPath + " (" +
                    std::to_string(wordOrder_->readingCount()) + " readings)");
  return *wordOrder_;
}

const WordOrderSource& Dictionary::namedWordOrder() {
  if (namedWordOrder_) return *namedWordOrder_;
  namedWordOrder_.emplace();
  FileIdentity identity;
  const std::string& path = options_.wordOrderPath;
  if (!path.empty() && identityOf(path, identity).ok()) {
    namedWordOrder_ = WordOrderSource{identity, resolvedPathOf(path)};
  }
  return *namedWordOrder_;
}

bool Dictionary::byNamedWordOrder(const EntryRanks* ranks) {
  return ranks != nullptr && ranks->source() == namedWordOrder();
}

EntryRanks& Dictionary::entryRanks() {
  if (ranks_) return *ranks_;
  if (byNamedWordOrder(fileRanks_.get())) {
    ranks_ = fileRanks_;
    report_.push_back("entry ranks read from " + usedFile_);
    return *ranks_;
  }
  // Where the word order cannot be read, the ranks are by none, and kept
  // as long as it is as it was.
  WordOrderSource source = namedWordOrder();
  const WordOrder& order = wordOrder(source);
  ranks_ = std::make_shared<EntryRanks>(lookups_->index(), order, source);
  if (!keepsIndexes()) return *ranks_;
  ranks_->makeAll();
  keptRanks_ = ranks_;
  if (writer_.joinable()) writer_.join();
  writeFileLater();
  return *ranks_;
}

Status Dictionary::splitText(std::string_view text, bool deinflect,
                             std::vector<TextPiece>& pieces) {
  return retrying([&] {
    pieces = splitIntoWords(text, DictionaryWords(*lookups_, options_.loose, deinflect, text));
  });
}

Status Dictionary::suggest(std::string_view romaji, std::size_t most,
                           std::vector<Suggestion>& suggestions) {
  Status found = retrying([&] {
    suggestions.clear();
    const ReadingIndex& index = lookups_->index();
    for (std::size_t k : lookups_->suggestedKeys(romaji, most)) {
      suggestions.push_back({std::string(index.key(k)), ""});
    }
  });
  for (Suggestion& suggestion : suggestions) {
    if (!found.ok()) break;
    found = bestWordOf(suggestion.key, suggestion.word);
  }
  return found;
}

Status Dictionary::bestWordOf(std::string_view key, std::string& word) {
  Answer answer;
  Status found = this->answer(key, {HitDetail::kWords, AnswerOrder::kBest, false}, answer);
  word.clear();
  if (found.ok() && !answer.hits.empty()) {
    EntryScratch parsed;
    word = answer.parsedOf(answer.hits.front(), EntryFields::kWords, parsed).word;
  }
  return found;
}

void Dictionary::keepBuiltIndexes() {
  bool built = (lookups_->words() && lookups_->words() != keptWords_) ||
               (lookups_->headwords() && lookups_->headwords() != keptHeadwords_);
  if (!built) return;
  // Built by this lookup: the file is written again with it, so that later
  // runs read it rather than build it.
  keptWords_ = lookups_->words();
  keptHeadwords_ = lookups_->headwords();
  if (!identity_) return;
  if (writer_.joinable()) writer_.join();
  writeFileLater();
}

std::string Dictionary::textBeginning(std::size_t size) {
  std::string text;
  Status status = retrying([&] { text = std::string(lookups_->index().textPrefix(size)); });
  return status.ok() ? text : std::string();
}

std::optional<std::string> Dictionary::textWhereNoReadingIsKana(std::size_t size) {
  std::optional<std::string> text;
  Status status = retrying([&] {
    text.reset();
    const ReadingIndex& index = lookups_->index();
    if (noReadingIsKana(index)) text = std::string(index.textPrefix(size));
  });
  return status.ok() ? text : std::nullopt;
}

Status Dictionary::buildIndexFile(const std::string& path, const DictionaryOptions& options) {
  IndexSource source{{}, options.charset,     options.format, options.readsCompressed,
                     {}, resolvedPathOf(path)};
  TextBuffer text;
  Status status = readDictionary(path, options, text, &source.identity, &source.access);
  if (!status.ok()) return status;
  if (!indexable(path, source.access)) {
    return Status(Status::Code::kUnusable,
                  "the dictionary " + path +
                      " is not a regular file of a folder of files: it gets no index file");
  }
  ReadingIndex index;
  std::shared_ptr<const LooseIndex> loose;
  status = buildIndexes(path, std::move(text), true, index, loose);
  if (!status.ok()) return status;
  std::unique_ptr<const WordIndex> words;
  std::unique_ptr<const HeadwordIndex> headwords;
  // The ranks are made as a run that ranks best first would make them.
  Dictionary ranker(path, options);
  WordOrderSource wordOrder = ranker.namedWordOrder();
  std::unique_ptr<EntryRanks> ranks;
  if (!fitsInMemory([&] {
        GlossOrder order(index);
        words = std::make_unique<const WordIndex>(index, order);
        headwords = std::make_unique<const HeadwordIndex>(index, order);
        ranks = std::make_unique<EntryRanks>(index, ranker.wordOrder(wordOrder), wordOrder);
        ranks->makeAll();
        return true;
      })) {
    return doesNotFit(path);
  }
  return writeFileOf(indexFileBeside(path, lineFormatOf(options.format).indexKind), index,
                     IndexesToWrite{loose.get(), words.get(), headwords.get(), ranks.get()},
                     source);
}

}  // namespace yomidex
