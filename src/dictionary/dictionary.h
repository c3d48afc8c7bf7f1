// A dictionary as a run sees it: opened once, then asked any number of
// typed queries, each answered whole in one step (see answer.h): its kind
// told, its entries looked up, parsed, ranked and followed by those it finds
// as a conjugated word, as the run's options ask.
//
// Opening decides where the index comes from. A compiled index file
// (index_file.h) is used where it is trusted, intact and built from the
// dictionary as it is now: the one beside the dictionary first, then the one
// in the user's cache of index files. Otherwise the index is built from the
// text (read as text, converted from its charset to EUC-JP, loaded and
// indexed), and a fresh file is written into the cache on a thread of the
// dictionary's own while the run goes on. Writing is silent: where it
// fails, nothing changes. Nothing is ever written beside the dictionary,
// but by buildIndexFile.
//
// A damaged index file is the dictionary's own business: where a lookup (or
// anything else read from the file) finds damage, the dictionary builds its
// index from the text and does it again, at start as at any query, and no
// caller ever sees the damage. Answers are made whole before they are
// handed out, so a caller that writes them writes nothing twice. What does
// not fit in memory fails the answer (kNoMemory), never the program.
//
// Not for use from several threads at once: lookups build what they need
// when first asked.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/dictionary_bytes.h"
#include "dictionary/entry_ranks.h"
#include "dictionary/line_format.h"
#include "dictionary/text_words.h"
#include "dictionary/word_order.h"
#include "util/charset.h"
#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

// Kept inside the dictionary: how its index is found, read and looked up.
class EntryRanks;
class HeadwordIndex;
class Lookups;
class LooseIndex;
class TextBuffer;
class WordIndex;
enum class IndexFilePlace;
struct IndexSource;
struct OpenedIndexFile;

struct DictionaryOptions {
  bool useIndexFile = true;                               // read and write compiled index files
  bool loose = false;                                     // queries are looked up loosely (--loose)
  Charset charset = Charset::kEucJp;                      // of the dictionary file's bytes
  DictionaryFormat format = DictionaryFormat::kWordList;  // how its lines are read
  // The user's cache of index files (util/user_cache.h); where empty, none
  // is read or written there.
  std::string cacheFolder;
  // The conversion dictionary whose word order ranks entries for
  // --sort=best (word_order.h), read when the first such answer needs it
  // and no index file holds the entries' ranks by it; where empty, or
  // where it cannot be read, none.
  std::string wordOrderPath;
  // Whether answers are ranked best first: an index file that holds the
  // entries' ranks by the word order named is then preferred.
  bool bestFirst = false;
  // Whether a file compressed with gzip is read as the text it holds (where
  // --dictionary-format names a format); and that text's bound.
  bool readsCompressed = false;
  std::size_t mostTextBytes = kMaxDictionaryTextBytes;
};

class Dictionary {
 public:
  // Opens the dictionary file at `path`. Fails (kCannotOpen, kCannotRead,
  // kTooLarge, kNoMemory) when its text is needed and cannot be read to its
  // end or does not fit in memory, its message one line for a person:
  // "cannot open the dictionary d.txt: No such file or directory".
  static Status open(const std::string& path, const DictionaryOptions& options,
                     std::unique_ptr<Dictionary>& dictionary);

  // Builds the index of the dictionary at `path`, read in the charset
  // `options` name, with its loose, word and headword indexes and its
  // entries' ranks by the word order they name, from its text and writes
  // its compiled index file beside it, then returns.
  // Fails as open does, and where the file cannot be written.
  static Status buildIndexFile(const std::string& path, const DictionaryOptions& options);

  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;
  // Waits for the index file being written, if any.
  ~Dictionary();

  // The answer to `typed` (EUC-JP, cut as the console cuts it), looked up
  // with this dictionary's looseness and made whole as `options` ask.
  // Fails where what the answer needs does not fit in memory (kNoMemory;
  // a later query may still be answered), or where the index file turned
  // out damaged and the text cannot be read again or does not fit in
  // memory; then every later lookup fails the same way.
  Status answer(std::string_view typed, const AnswerOptions& options, Answer& answer);

  // The pieces of `text` (EUC-JP, a query in Japanese) read as words, in
  // order (see text_words.h): words conjugated found too where
  // `deinflect`. Fails as answer() does.
  Status splitText(std::string_view text, bool deinflect, std::vector<TextPiece>& pieces);

  // A key to try for a query that found nothing, and the word as written it
  // most likely means (see bestWordOf).
  struct Suggestion {
    std::string key;
    std::string word;
  };

  // Up to `most` keys to try for `romaji`, which found nothing: those a
  // loose lookup finds, then those that begin with it (see
  // Lookups::suggestedKeys). Fails as find() does.
  Status suggest(std::string_view romaji, std::size_t most, std::vector<Suggestion>& suggestions);

  // The word as written of the entry the query `key` gives first with
  // --sort=best: the word it most likely means; "" where it finds none.
  // Fails as find() does.
  Status bestWordOf(std::string_view key, std::string& word);

  bool loose() const { return options_.loose; }

  // Where the index came from, why each index file that was not used was
  // passed over and where one is written, a line each, in order, since the
  // dictionary was opened ("index read from d.txt.ydx"); for a user who
  // asks.
  const std::vector<std::string>& report() const { return report_; }

  // The first `size` bytes of the dictionary's text as read (or all of it);
  // "" where it cannot be read.
  std::string textBeginning(std::size_t size);

  // Where the dictionary has readings and not one of them is kana (each
  // key holds "[X]"): its first `size` bytes, for a guess at what it is
  // instead. Nothing otherwise.
  std::optional<std::string> textWhereNoReadingIsKana(std::size_t size);

 private:
  Dictionary(std::string path, const DictionaryOptions& options);

  Status load();
  // The dictionary's identity by its name, to choose the index file; none
  // where the index file is not in use or the dictionary is not indexable.
  std::optional<FileIdentity> identityOfName();
  // Reads the dictionary's text; where the index file is in use, with the
  // identity of the file read and what it is.
  Status readText(TextBuffer& text);
  // What an index of this dictionary is built from.
  IndexSource source() const;
  // Opens the dictionary's index file at `file`, in `place`, or says why
  // there is none to use there.
  Status openFile(const std::string& file, IndexFilePlace place, OpenedIndexFile& opened);
  // Opens the index file to use, beside the dictionary or in the cache, and
  // says which in `file`; or says why there is none.
  Status chooseFile(OpenedIndexFile& opened, std::string& file);
  // Takes the index of an opened file; false where the text is to be
  // used instead.
  bool useFile(OpenedIndexFile& opened);
  Status buildFromText(TextBuffer text);
  // What the names of this dictionary's index files say of it.
  std::string_view indexKind() const;
  // Whether what lookups build can be kept in an index file for later runs.
  bool keepsIndexes() const { return identity_ && !options_.cacheFolder.empty(); }
  // Where the last lookup built the word or headword index, has the file
  // written again with it.
  void keepBuiltIndexes();
  Status rebuildFromText();
  // The word order of options_.wordOrderPath, read at the first call; an
  // empty one where there is none or it cannot be read (the report says
  // why). Where it was read, `source` is the file read.
  const WordOrder& wordOrder(WordOrderSource& source);
  // The word order file named as it is now; none where it cannot be found.
  const WordOrderSource& namedWordOrder();
  // Whether `ranks` (of an index file; may be null) are by the word order
  // named as it is now.
  bool byNamedWordOrder(const EntryRanks* ranks);
  // The ranks of the entries by the word order named: the index file's
  // where they are by it; else made, all at once where they can be kept in
  // the index file (which is written again with them), else as asked for.
  EntryRanks& entryRanks();
  void writeFileLater();
  // Runs `step` over the lookups; where it finds the index file damaged,
  // builds the index from the text and runs it again. kNoMemory where what
  // it builds does not fit in memory.
  template <typename Step>
  Status retrying(Step step);

  std::string path_;
  DictionaryOptions options_;
  // Where known (the index file is in use and the dictionary is a regular
  // file), the dictionary's identity: a file can be written for it.
  std::optional<FileIdentity> identity_;
  FileAccess access_;
  std::string resolvedPath_;          // where identity_ is known: see IndexSource
  std::string usedFile_;              // the index file in use, if any
  std::unique_ptr<Lookups> lookups_;  // null only after a rebuild failed
  Status broken_;                     // why that rebuild failed
  // The loose index, where built or read, also where the lookups are exact:
  // a file written again keeps it.
  std::shared_ptr<const LooseIndex> loose_;
  // The word and headword indexes the index file has, or that were last
  // written to one.
  std::shared_ptr<const WordIndex> keptWords_;
  std::shared_ptr<const HeadwordIndex> keptHeadwords_;
  std::vector<std::string> report_;
  std::unique_ptr<const WordOrder> wordOrder_;     // once read
  std::optional<WordOrderSource> namedWordOrder_;  // once asked for
  // The ranks the index file holds, by whatever word order; those in use;
  // those an index file written again keeps (complete).
  std::shared_ptr<EntryRanks> fileRanks_;
  std::shared_ptr<EntryRanks> ranks_;
  std::shared_ptr<const EntryRanks> keptRanks_;
  std::thread writer_;
};

// Text cut into the words of a dictionary, by the longest match (see
// text_words.h): Dictionary::splitText behind the splitter seam.
class DictionarySplitter : public TextSplitter {
 public:
  // `dictionary` must outlive the splitter; conjugated words are found too
  // where `deinflect`.
  DictionarySplitter(Dictionary& dictionary, bool deinflect)
      : dictionary_(dictionary), deinflect_(deinflect) {}

  Status split(std::string_view text, std::vector<TextPiece>& pieces) override {
    return dictionary_.splitText(text, deinflect_, pieces);
  }

 private:
  Dictionary& dictionary_;
  bool deinflect_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_H_
