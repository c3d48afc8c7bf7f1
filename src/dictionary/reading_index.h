// The reading index: every entry of the dictionary filed under the romaji of
// its reading; what the console searches. Built once by the index pass (or
// read from a compiled index file, see index_file.h), then only read.
//
// Its order is the romaji key (bytes compared as unsigned, a proper prefix
// first), then the reading as written (compared the same way), then the order
// of the file: what filing each entry of the entry store, in the store's
// order, after all entries with an equal key of a multimap gives. A lookup
// returns the entries filed under exactly a key, in that order.
//
// In form it is six parts: the distinct keys in order, each with the end of
// its run of entries; the glosses of all entries in index order, as offsets
// into the gloss bytes; the bytes of the keys; the dictionary's text and the
// arena of fields copied from it (the gloss bytes, see dictionary_bytes.h);
// and, for the glosses in the arena, where their lines begin. Each gloss
// runs from its offset to the next line feed. The arrays and bytes live in memory
// the index owns when it was built, or in a mapped index file; there every
// read is first checked (see util/verified_bytes.h), and a read that finds
// the file damaged throws DamagedBytes.

#ifndef YOMIDEX_DICTIONARY_READING_INDEX_H_
#define YOMIDEX_DICTIONARY_READING_INDEX_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_bytes.h"
#include "dictionary/entry_store.h"
#include "dictionary/hits.h"
#include "dictionary/sorted_keys.h"
#include "util/large_block.h"
#include "util/verified_bytes.h"

namespace yomidex {

class ReadingIndex {
 public:
  // One distinct key, and the entries filed under one key (positions in
  // index order): see sorted_keys.h.
  using Key = KeyEntry;
  using Run = yomidex::Run;

  // Where the index's arrays and bytes are, and what keeps them alive.
  struct Storage {
    CheckedArray<Key> keys;
    std::string_view keyBytes;
    // By position: where each gloss begins. Gloss offsets up to text.size()
    // are in `text`, which a line feed follows; higher ones in `arena`,
    // whose first byte has `arenaStart`.
    CheckedArray<std::uint32_t> glosses;
    std::string_view text;
    std::string_view arena;
    std::uint64_t arenaStart = 1;
    // For the entries whose gloss is in the arena, where their line begins.
    CheckedArray<ArenaLine> arenaLines;
    // The steps of the numbers of the text's lines in the file as published
    // (line_numbers.h): none where they are its own.
    CheckedArray<LineStep> lineSteps;
    // Where the index comes from a file: the table of its keys by their
    // hash (util/open_address_table.h), each slot the number of a key, for
    // an exact lookup in a few memory reads. No slots: keys are found by
    // binary search.
    CheckedArray<std::uint64_t> keySlots;
    // Whether the key bytes are the keys' bytes one after the other, in key
    // order (as an index file holds them; built here, they are each
    // reading's romaji in file order).
    bool keyBytesInOrder = false;
    const VerifiedBytes* verified = nullptr;  // of the bytes; null: they need no check
    std::shared_ptr<const void> owner;
  };

  ReadingIndex() = default;

  // Takes the parts as built: `keys` strictly ascending with ascending ends,
  // the last end equal to the number of `glosses`.
  ReadingIndex(DictionaryBytes bytes, LargeString keyBytes, LargeVector<Key> keys,
               LargeVector<std::uint32_t> glosses, std::vector<ArenaLine> arenaLines = {});

  // An index whose parts are elsewhere, such as in a mapped file.
  explicit ReadingIndex(Storage storage)
      : s_(std::move(storage)), keys_(s_.keys, s_.keyBytes, s_.glosses.size()) {}

  // Entries in all.
  std::size_t size() const { return s_.glosses.size(); }
  bool empty() const { return s_.glosses.empty(); }

  // The distinct keys, in order.
  std::size_t keyCount() const { return keys_.size(); }
  std::string_view key(std::size_t k) const {
    std::string_view bytes = keys_.key(k);
    countRead(bytes.size());
    return bytes;
  }
  Run entriesOf(std::size_t k) const { return keys_.itemsOf(k); }

  // The number of `key` among the keys, or keyCount() when nothing is filed
  // under it: through the table of keys where the index has one.
  std::size_t findKey(std::string_view key) const;

  // The number of slots of the table of `keyCount` keys that an index file
  // holds (see keySlots); and that table filled in `slots`, all zero before,
  // for `keys` (in key order) whose bytes are in `keyBytes`.
  static std::size_t keyTableSlotCount(std::size_t keyCount);
  static void fillKeyTable(const std::vector<Key>& keys, std::string_view keyBytes,
                           std::uint64_t* slots);

  // The entries filed under exactly `key`; an empty run when there are none.
  Run find(std::string_view key) const {
    std::size_t k = findKey(key);
    return k == keyCount() ? Run{} : entriesOf(k);
  }

  // The keys that begin with `prefix`: numbers [first, last), a run of
  // keys since they are in order.
  Run keysBeginningWith(std::string_view prefix) const { return keys_.beginningWith(prefix); }

  // Where the key bytes are in key order: the numbers of the keys whose
  // bytes hold `part` (not empty), ascending, found by one pass over the
  // key bytes rather than a look at every key. Nothing otherwise.
  std::optional<std::vector<std::size_t>> keysHolding(std::string_view part) const;

  // The keys and their bytes in key order, one after the other, as an index
  // file holds them. Throws std::bad_alloc where they do not fit, and
  // DamagedBytes where keys share their bytes.
  void keysInOrder(std::vector<Key>& keys, std::string& bytes) const;

  // The number of the key under which the entry at `position` is filed.
  std::size_t keyAt(std::size_t position) const { return keys_.keyOfItem(position); }

  // The entry at `position` as a hit: with its key, its gloss not yet read
  // (nor its key: handed out, not read, see Lookups::fill).
  Hit hitAt(std::size_t position) const {
    std::size_t k = keyAt(position);
    return Hit{
        static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(k), keys_.key(k), {}, {}};
  }

  // Where the gloss of the entry at `position` begins among the gloss
  // bytes: glosses that come first there come first.
  std::uint32_t glossOffset(std::size_t position) const { return s_.glosses[position]; }

  // The gloss of the entry at `position` in index order.
  std::string_view gloss(std::size_t position) const;

  // The dictionary line the entry at `position` came from, without its line
  // feed (text mode applied).
  std::string_view line(std::size_t position) const;

  // The dictionary's text, every byte of it checked first where it comes
  // from a file (throws DamagedBytes where it is damaged). Every line an
  // entry has (see line()) lies in it.
  std::string_view checkedText() const;

  // The steps of the numbers of the text's lines in the file as published.
  const CheckedArray<LineStep>& lineSteps() const { return s_.lineSteps; }

  // The first `size` bytes of the dictionary's text (or all of it).
  std::string_view textPrefix(std::size_t size) const {
    std::string_view prefix = s_.text.substr(0, size);
    if (s_.verified) s_.verified->check(prefix.data(), prefix.size());
    return prefix;
  }

  // What reading parts of the index, each once, can cost at most. No two
  // entries of an index built from a dictionary share a line, so together
  // the glosses and lines of distinct entries are no longer than the text
  // and the arena; no two keys share their bytes, so together the keys are
  // no longer than the key bytes. A reader that reads more has met parts
  // that share their bytes, which only a file made by hand holds: it throws
  // DamagedBytes, and the work a query does stays what a well-made index of
  // the same size would ask.
  class ReadBudget {
   public:
    // For the glosses and lines of distinct entries.
    static ReadBudget ofEntries(const ReadingIndex& index) {
      return ReadBudget(2 * (index.s_.text.size() + index.s_.arena.size() + index.size()) + 2);
    }
    // For distinct keys.
    static ReadBudget ofKeys(const ReadingIndex& index) {
      return ReadBudget(index.s_.keyBytes.size() + index.keyCount() + 1);
    }

    // One budget spent by parts that read at the same time, each through a
    // budget of its own that draws on the pool a piece at a time: together
    // they read no more than the whole and a piece for each part.
    class Pool {
     public:
      Pool(const ReadBudget& whole, std::size_t parts) : left_(whole.left_ + parts * kPiece) {}
      ReadBudget part() { return ReadBudget(0, this); }

     private:
      friend class ReadBudget;
      // Takes `bytes` from the pool; false where it holds fewer.
      bool take(std::uint64_t bytes);
      std::atomic<std::uint64_t> left_;
    };

    // Spends what reading `bytes` and what ends them costs.
    void spend(std::string_view bytes) {
      if (bytes.size() >= left_) draw(bytes.size() + 1);
      left_ -= bytes.size() + 1;
    }

   private:
    // What a part draws from its pool at a time, at least.
    static constexpr std::uint64_t kPiece = 4096;

    explicit ReadBudget(std::uint64_t left, Pool* pool = nullptr) : left_(left), pool_(pool) {}
    // Draws at least `bytes` more from the pool; throws DamagedBytes where
    // there is no pool or it holds too little.
    void draw(std::uint64_t bytes);

    std::uint64_t left_;
    Pool* pool_;
  };

  // Where the index's parts are; read them through checkedStorage(), which
  // first checks all their bytes where they come from a file (and throws
  // DamagedBytes where they are damaged).
  const Storage& checkedStorage() const;

 private:
  Storage s_;
  SortedKeys keys_;  // over s_.keys and s_.keyBytes
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_READING_INDEX_H_
