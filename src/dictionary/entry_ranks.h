// The rank of each entry of a dictionary as a word, which --sort=best
// orders by once what the query says is weighed (ranking.h): its spelling
// (edict's iK, ik, oK, ok, io after the rest, but for a common word usually
// written in kana, whose kanji's spelling is not its own: 為る, する), words
// of old or rare use in every sense (arch, obs, rare, obsc) after the rest,
// a basic word usually written in kana (common, and of irregular kanji,
// an adverb or of many senses: 為る, 斯う, 成る) before the rest (a reading
// finds it as it is written), its word's place in the word order of a
// conversion dictionary (word_order.h; listed words first), whether it is
// common (edict's (P)), and how many senses it has (where the
// word order gives two words one place, as 夜 first of よる and 寄る of よr,
// the one with more senses is the more frequent more often: measured on
// bench/everyday-words.txt). A rank is one number, less for the better
// word, so that ranking an answer parses nothing.
//
// Ranks are made from each entry's line and gloss as they are first asked
// for, or all at once to be kept in the index file (index_file_format.h)
// beside the identity of the word order they were made with, so that a
// later run reads them rather than the conversion dictionary; ranks read
// from a file are used only where that word order is still the one named,
// as it was.

#ifndef YOMIDEX_DICTIONARY_ENTRY_RANKS_H_
#define YOMIDEX_DICTIONARY_ENTRY_RANKS_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/gloss_senses.h"
#include "dictionary/reading_index.h"
#include "util/file_identity.h"
#include "util/verified_bytes.h"

namespace yomidex {

class WordOrder;

// The conversion dictionary a word order was read from: its identity and
// its absolute path, links resolved; both empty where there was none.
struct WordOrderSource {
  FileIdentity identity;
  std::string path;

  friend bool operator==(const WordOrderSource& a, const WordOrderSource& b) {
    return a.path == b.path && a.identity == b.identity;
  }
  friend bool operator!=(const WordOrderSource& a, const WordOrderSource& b) { return !(a == b); }
};

class EntryRanks {
 public:
  // The ranks of the entries of `index` by `order` (which must outlive
  // them), read from `source`: each made when first asked for.
  EntryRanks(ReadingIndex index, const WordOrder& order, WordOrderSource source);
  // Ranks made earlier, by position, as an index file holds them, made with
  // the word order of `source`; `owner` keeps their bytes.
  EntryRanks(CheckedArray<std::uint32_t> ranks, WordOrderSource source,
             std::shared_ptr<const void> owner);

  EntryRanks(const EntryRanks&) = delete;
  EntryRanks& operator=(const EntryRanks&) = delete;

  // The rank of the entry at `position`. Throws DamagedBytes where its line
  // or gloss is, or where lines read so far are more than the index holds
  // (ReadingIndex::ReadBudget).
  std::uint32_t rankOf(std::uint32_t position);

  // Makes every rank not made yet, in parts at the same time. Throws as
  // rankOf does.
  void makeAll();

  // Whether every entry's rank is made: only then can they be kept.
  bool complete() const { return made_ == ranks_.size(); }

  // The ranks by position, 4 bytes each, as an index file keeps them; empty
  // where they are not complete().
  std::string_view bytes() const;

  const WordOrderSource& source() const { return source_; }

  // No rank made yet: no rank made is this high.
  static constexpr std::uint32_t kNotMade = UINT32_MAX;

  // `rank` but for its count of senses and its spelling in kana, the least
  // of what it weighs: two words of other readings that tie on it are told
  // apart better by how often their kanji are met (kanji_frequency.h).
  static std::uint32_t beforeSenses(std::uint32_t rank);
  // Whether an entry of `rank` is common (edict's (P)).
  static bool common(std::uint32_t rank);
  // `rank` as it weighs against the entries of other readings: a basic
  // word written in kana goes first among the words of its reading only,
  // not before the words of others (最後 before 最早, もはや, of 最*).
  static std::uint32_t amongReadings(std::uint32_t rank);
  // Whether an entry of `rank` is a basic word written in kana, which a
  // reading finds before words in kanji (為る, 成る, 有る).
  static bool basicInKana(std::uint32_t rank);
  // Whether an entry of `rank` is a common word written in kana: a
  // loanword, or one usually written in kana (為る, 成る, 無い).
  static bool commonInKana(std::uint32_t rank);
  // What placed an entry of `rank`, for a person (--why): "common; word
  // order: 3rd of its reading; 2 senses".
  static std::string describe(std::uint32_t rank);

 private:
  ReadingIndex index_;
  const WordOrder* order_ = nullptr;
  WordOrderSource source_;
  // Made here: by position, kNotMade where not yet. Read from a file:
  // `kept_`, every one made.
  std::vector<std::uint32_t> ranks_;
  std::size_t made_ = 0;
  CheckedArray<std::uint32_t> kept_;
  std::shared_ptr<const void> owner_;
  // What reading lines and glosses may cost, over the ranks' whole life.
  ReadingIndex::ReadBudget budget_;
  // Where an entry is parsed to be ranked, used again from entry to entry.
  GlossSenses senses_;
  std::deque<std::string> parsed_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_ENTRY_RANKS_H_
