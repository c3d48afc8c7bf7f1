// A dictionary as a run sees it: opened once, then asked any number of
// typed queries, each answered whole in one step (see answer.h): its kind
// told, its entries looked up, parsed, ranked and followed by those it finds
// as a conjugated word, as the run's options ask.
//
// Opening decides where the index comes from. A compiled index file
// (index_file.h) is used where it is trusted, intact and built from the
// dictionary as it is now: the one beside the dictionary first, then the one
// in the user's cache of index files (index_file_keeper.h). Otherwise the
// index is built from the text (dictionary_text.h: read, converted from its
// charset to EUC-JP, made word list lines; then loaded and indexed), and a
// fresh file is written into the cache while the run goes on. Answers
// ranked best first read the entries' ranks from a RankSource
// (rank_source.h). Nothing is ever written beside the dictionary, but by
// buildIndexFile.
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
#include <vector>

#include "dictionary/answer.h"
#include "dictionary/dictionary_text.h"
#include "dictionary/index_file_keeper.h"
#include "dictionary/kanji_frequency.h"
#include "dictionary/rank_source.h"
#include "dictionary/text_words.h"
#include "util/status.h"

namespace yomidex {

// Kept inside the dictionary: how its index is looked up.
class Lookups;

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

  // What placed `hit`, an entry of `answer` made by this dictionary, where
  // --sort=best put it (ranking.h: whyPlaced); "" where that cannot be
  // told.
  std::string whyPlaced(const Answer& answer, const Hit& hit);

  // Up to `most` keys to try for `romaji`, which found nothing: those a
  // loose lookup finds, then those that begin with it (see
  // Lookups::suggestedKeys), in each the key of the commonest word first
  // (as --sort=best ranks it). Fails as find() does.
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
  // Takes the index of an opened file; false where the text is to be
  // used instead.
  bool useFile(OpenedIndexFile& opened);
  Status buildFromText(DictionaryText text);
  Status rebuildFromText();
  // Where the last lookup built the word or headword index, has the file
  // written again with it.
  void keepBuiltIndexes();
  // The ranks of the entries by the word order named (see RankSource);
  // where they are made to be kept, the file is written again with them.
  EntryRanks& entryRanks();
  // The kanji frequencies of the character dictionary named, read at the
  // first call; null where none is named or it cannot be read (the report
  // says why).
  const KanjiFrequencies* kanjiFrequencies();
  // Runs `step` over the lookups; where it finds the index file damaged,
  // builds the index from the text and runs it again. kNoMemory where what
  // it builds does not fit in memory.
  template <typename Step>
  Status retrying(Step step);

  std::string path_;
  DictionaryOptions options_;
  std::vector<std::string> report_;
  std::unique_ptr<Lookups> lookups_;  // null only after a rebuild failed
  Status broken_;                     // why that rebuild failed
  RankSource ranks_;
  std::optional<KanjiFrequencies> frequencies_;  // once read; empty where none
  IndexFileKeeper file_;                         // last: its writer is waited for first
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
