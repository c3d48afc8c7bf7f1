#include "dictionary/dictionary.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "dictionary/deinflected_hits.h"
#include "dictionary/dictionary_bytes.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/index_file.h"
#include "dictionary/kanji_frequency_cache.h"
#include "dictionary/key_search.h"
#include "dictionary/line_format.h"
#include "dictionary/lookups.h"
#include "dictionary/ranking.h"
#include "dictionary/reading_index_builder.h"
#include "util/user_cache.h"
#include "util/verified_bytes.h"

namespace yomidex {
namespace {

Status doesNotFit(const std::string& path) {
  return Status(Status::Code::kNoMemory, "the dictionary " + path + " does not fit in memory");
}

// What `step` returns; false when it throws because what it builds does not
// fit in memory.
template <typename Step>
bool fitsInMemory(Step step) {
  // A container asked for more than it can ever hold throws length_error rather than bad_alloc, so
  // both count as not fitting. DamagedBytes passes through, and useFile() relies on that to catch
  // it outside.
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// The one way an index is built from a dictionary's text: loaded, indexed,
// and its loose index made where `loose`.
Status buildIndexes(const std::string& path, DictionaryText text, bool loose, ReadingIndex& index,
                    std::shared_ptr<const LooseIndex>& looseIndex) {
  // The text is moved into a store that lives only for this step, so after a failure the caller
  // must read it again. The line steps go in before the reading index is built from the store, and
  // the loose index comes last because it is made from the finished reading index.
  bool built = fitsInMemory([&] {
    EntryStore store;
    loadDictionary(std::move(text.text), store);
    store.bytes.lineSteps() = std::move(text.lineSteps);
    buildReadingIndex(store, index);
    if (loose) looseIndex = std::make_shared<LooseIndex>(index);
    return true;
  });
  return built ? Status() : doesNotFit(path);
}

}  // namespace

// The ranks and the file keeper are given report_, and the keeper path_ too, so those members must
// stay declared before them in the class.
Dictionary::Dictionary(std::string path, const DictionaryOptions& options)
    : path_(std::move(path)),
      options_(options),
      ranks_(options.wordOrderPath, report_),
      file_(path_, options, report_) {}

// Defined here because the header only declares Lookups, and its unique_ptr needs the whole type
// to destroy it.
Dictionary::~Dictionary() = default;

Status Dictionary::open(const std::string& path, const DictionaryOptions& options,
                        std::unique_ptr<Dictionary>& dictionary) {
  // The constructor is private, so make_unique cannot call it. The caller's pointer is set only
  // once loading succeeded, and is otherwise left as it was.
  std::unique_ptr<Dictionary> opened(new Dictionary(path, options));
  Status status = opened->load();
  if (status.ok()) dictionary = std::move(opened);
  return status;
}

Status Dictionary::load() {
  // The identity is taken before anything is read, so that a dictionary replaced between this step
  // and the reading of its text shows up in the comparison below.
  std::optional<FileIdentity> named = file_.identifyByName();
  std::optional<DictionaryText> text;
  OpenedIndexFile opened;
  // A file that holds all a run asks for: the loose index where loose,
  // the ranks by the word order named where ranked best first.
  auto complete = [&](const OpenedIndexFile& candidate) {
    // A run that is not loose accepts a file without a loose index, while a loose run does not
    // count it as complete. A file whose text is still to be compared is never complete.
    return !candidate.needsTextCheck && (candidate.hasLoose || !options_.loose) &&
           (!options_.bestFirst || ranks_.byNamedWordOrder(candidate.ranks.get()));
  };
  Status file = file_.choose(complete, opened);
  if (file.ok() && opened.needsTextCheck) {
    text.emplace();
    Status status = file_.readText(*text);
    if (!status.ok()) return status;
    // The text read must be of the file whose identity chose the index.
    if (!file_.identifiedAs(named) || !builtFromText(opened, text->text.view())) {
      // Failing the status here skips useFile(), and the text just read goes on to buildFromText()
      // without a second reading.
      file = Status(Status::Code::kUnusable, file_.usedFile() + " is of another text");
      report_.push_back("index file passed over: " + file.message());
    }
  }
  if (file.ok() && useFile(opened)) {
    report_.push_back("index read from " + file_.usedFile());
    return Status();
  }
  if (!text) {
    text.emplace();
    Status status = file_.readText(*text);
    if (!status.ok()) return status;
  }
  return buildFromText(std::move(*text));
}

bool Dictionary::useFile(OpenedIndexFile& opened) {
  // An index accepted by comparing its text is written again, unless the dictionary changed too
  // recently.
  bool rewrite = opened.needsTextCheck && !file_.changedTooRecently();
  std::shared_ptr<const LooseIndex> loose;
  if (opened.hasLoose) {
    loose = std::make_shared<LooseIndex>(std::move(opened.loose));
  } else if (options_.loose) {
    // The file has no loose index yet: it is built here, and the file
    // written again with it.
    try {
      // Both failures return before any member is changed, so load() can go on to the text as if
      // no file had been found. This must also come before the reading index is moved into the
      // lookups.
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
  file_.keepLoose(loose);
  file_.keepIndexes(opened.words, opened.headwords);
  ranks_.startAgain(opened.ranks, file_.usedFile());
  // A file may hold a loose index in a run that is not loose: the keeper gets it, but the lookups
  // get null.
  lookups_ = std::make_unique<Lookups>(std::move(opened.index), options_.loose ? loose : nullptr,
                                       opened.words, opened.headwords);
  lookups_->buildWordIndex(file_.keeps());
  if (rewrite) file_.writeLater(*lookups_, ranks_.kept());
  return true;
}

Status Dictionary::buildFromText(DictionaryText text) {
  // The old lookups go first, so that two indexes are not held at once, and a failed build leaves
  // the null that retrying() tests for.
  lookups_.reset();
  file_.keepLoose(nullptr);
  ranks_.startAgain(nullptr, "");
  ReadingIndex index;
  std::shared_ptr<const LooseIndex> loose;
  Status status = buildIndexes(path_, std::move(text), options_.loose, index, loose);
  if (!status.ok()) return status;
  file_.keepLoose(loose);
  lookups_ = std::make_unique<Lookups>(std::move(index), loose);
  lookups_->buildWordIndex(file_.keeps());
  report_.push_back("index built from the text of " + path_);
  if (file_.canWrite()) file_.writeLater(*lookups_, ranks_.kept());
  return Status();
}

Status Dictionary::rebuildFromText() {
  // The writer was handed the lookups that buildFromText() is about to destroy, so it has to
  // finish first.
  file_.wait();
  DictionaryText text;
  Status status = file_.readText(text);
  return status.ok() ? buildFromText(std::move(text)) : status;
}

// A step can run twice, the second time over a new index, so it must reset its results at its
// start and take the lookups afresh, as the steps below do. Damage is not caught by the inner
// function, which handles memory alone, and so reaches the outer catch.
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
    report_.push_back(file_.usedFile() + " found damaged while in use");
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
    // Ranked best first, kana typed weighs its own entries by how they are
    // written (ranking.h): their words are read, whatever the answer shows.
    HitDetail own = options.detail;
    if (options.order == AnswerOrder::kBest && answer.query.script == Script::kKana)
      own = std::max(own, HitDetail::kWords);
    lookups_->fill(answer.hits, own);
    if (options.deinflects(answer.query))
      findDeinflectedHits(*lookups_, options_.loose, options.detail, answer);
    if (options.order == AnswerOrder::kBest) {
      putBestFirst(answer, entryRanks(),
                   weighsKanjiFrequencies(answer) ? kanjiFrequencies() : nullptr);
    }
  });
  if (status.ok()) keepBuiltIndexes();
  return status;
}

const KanjiFrequencies* Dictionary::kanjiFrequencies() {
  if (!frequencies_) {
    frequencies_.emplace();
    if (options_.kanjiFrequencyPath.empty()) return nullptr;
    KanjiFrequencySource source;
    Status read = readKanjiFrequencies(options_.kanjiFrequencyPath, options_.cacheFolder,
                                       *frequencies_, source);
    if (!read.ok()) {
      report_.push_back("the kanji frequencies of " + options_.kanjiFrequencyPath +
                        " are not used: " + read.message());
    } else {
      report_.push_back("kanji frequencies of " + options_.kanjiFrequencyPath + " (" +
                        std::to_string(frequencies_->size()) + " kanji) read from " +
                        (source == KanjiFrequencySource::kCache ? "the cache" : "the file"));
    }
  }
  return frequencies_->size() == 0 ? nullptr : &*frequencies_;
}

EntryRanks& Dictionary::entryRanks() {
  bool madeToKeep = false;
  EntryRanks& ranks = ranks_.ranksOf(lookups_->index(), file_.keeps(), madeToKeep);
  if (madeToKeep) file_.writeLater(*lookups_, ranks_.kept());
  return ranks;
}

Status Dictionary::splitText(std::string_view text, bool deinflect,
                             std::vector<TextPiece>& pieces) {
  return retrying([&] {
    // The caller's pieces are replaced only once the whole split has succeeded.
    pieces = splitIntoWords(text, DictionaryWords(*lookups_, options_.loose, deinflect, text));
  });
}

namespace {

// The keys a hint weighs, and the entries of each it ranks (an index
// file made by hand cannot make a hint read more).
constexpr std::size_t kKeysWeighed = 16;
constexpr std::size_t kEntriesWeighed = 64;

}  // namespace

Status Dictionary::suggest(std::string_view romaji, std::size_t most,
                           std::vector<Suggestion>& suggestions) {
  Status found = retrying([&] {
    suggestions.clear();
    const ReadingIndex& index = lookups_->index();
    // Of more keys than are named, those a loose lookup finds, then those
    // that begin with the query; in each, the commonest word's first (as
    // --sort=best ranks each key's best entry, common ones first): tokyo
    // is toukyou, 東京, before tokyou, 斗きょう.
    std::size_t folded = 0;
    std::vector<std::size_t> keys = lookups_->suggestedKeys(romaji, kKeysWeighed, &folded);
    EntryRanks& ranks = entryRanks();
    // By key: whether it only begins with the query, then its best entry's
    // (not common, rank), then its place.
    using Weight = std::tuple<bool, bool, std::uint32_t, std::size_t>;
    std::vector<Weight> weighed;
    for (std::size_t k : keys) {
      Weight weight{weighed.size() >= folded, true, EntryRanks::kNotMade, weighed.size()};
      Run entries = index.entriesOf(k);
      for (std::size_t e = entries.first; e < entries.last && e < entries.first + kEntriesWeighed;
           ++e) {
        std::uint32_t rank = EntryRanks::amongReadings(ranks.rankOf(static_cast<std::uint32_t>(e)));
        weight = std::min(weight, Weight{std::get<0>(weight), !EntryRanks::common(rank), rank,
                                         std::get<3>(weight)});
      }
      weighed.push_back(weight);
    }
    std::sort(weighed.begin(), weighed.end());
    for (std::size_t i = 0; i < weighed.size() && i < most; ++i) {
      suggestions.push_back({std::string(index.key(keys[std::get<3>(weighed[i])])), ""});
    }
  });
  for (Suggestion& suggestion : suggestions) {
    if (!found.ok()) break;
    found = bestWordOf(suggestion.key, suggestion.word);
  }
  return found;
}

std::string Dictionary::whyPlaced(const Answer& answer, const Hit& hit) {
  std::string said;
  Status status = retrying([&] {
    said = yomidex::whyPlaced(answer, hit, entryRanks(),
                              weighsKanjiFrequencies(answer) ? kanjiFrequencies() : nullptr);
  });
  return status.ok() ? said : std::string();
}

Status Dictionary::bestWordOf(std::string_view key, std::string& word) {
  Answer answer;
  Status found = this->answer(key, {HitDetail::kWords, AnswerOrder::kBest, false}, answer);
  word.clear();
  if (found.ok() && !answer.hits.empty()) {
    EntryScratch parsed;
    // The parsed word is a view that may point into the scratch, so it is copied while the scratch
    // and the answer still live.
    word = answer.parsedOf(answer.hits.front(), EntryFields::kWords, parsed).word;
  }
  return found;
}

void Dictionary::keepBuiltIndexes() {
  // Built by this lookup: the file is written again with it, so that later
  // runs read it rather than build it.
  if (file_.keepBuilt(*lookups_) && file_.canWrite()) file_.writeLater(*lookups_, ranks_.kept());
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
  // Nothing is returned both where some reading is kana and where the lookup failed; a caller
  // cannot tell the two apart.
  return status.ok() ? text : std::nullopt;
}

Status Dictionary::buildIndexFile(const std::string& path, const DictionaryOptions& options) {
  IndexSource source{{}, options.charset,     options.format, options.readsCompressed,
                     {}, resolvedPathOf(path)};
  DictionaryText text;
  Status status = readDictionary(path, options, text, &source.identity, &source.access);
  if (!status.ok()) return status;
  // Checked after reading, because readDictionary() fills in the access, but before the costly
  // work of building.
  if (!indexable(path, source.access)) {
    return Status(Status::Code::kUnusable,
                  "the dictionary " + path +
                      " is not a regular file of a folder of files: it gets no index file");
  }
  ReadingIndex index;
  std::shared_ptr<const LooseIndex> loose;
  // The loose index is made whatever the options say, so that a loose run need not build it in
  // useFile().
  status = buildIndexes(path, std::move(text), true, index, loose);
  if (!status.ok()) return status;
  std::unique_ptr<const WordIndex> words;
  std::unique_ptr<const HeadwordIndex> headwords;
  // The ranks are made as a run that ranks best first would make them.
  std::vector<std::string> report;
  RankSource rankSource(options.wordOrderPath, report);
  std::unique_ptr<EntryRanks> ranks;
  if (!fitsInMemory([&] {
        // The word and headword indexes share one gloss order, which is needed only while they are
        // built.
        GlossOrder order(index);
        words = std::make_unique<const WordIndex>(index, order);
        headwords = std::make_unique<const HeadwordIndex>(index, order);
        ranks = rankSource.makeAll(index);
        return true;
      })) {
    return doesNotFit(path);
  }
  // The pointers are only lent: the owners above live until the file is written.
  return writeIndexFileOf(indexFileBeside(path, lineFormatOf(options.format).indexKind), index,
                          IndexesToWrite{loose.get(), words.get(), headwords.get(), ranks.get()},
                          source);
}

}  // namespace yomidex
