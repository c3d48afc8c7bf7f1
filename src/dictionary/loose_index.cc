#include "dictionary/loose_index.h"

#include <algorithm>
#include <string>

#include "kana/romaji_fold.h"
#include "util/byte_hash.h"
#include "util/parallel.h"

namespace yomidex {
namespace {

// Indexes with fewer keys than this are folded in one part.
constexpr std::size_t kKeysPerPart = 16384;

// The most keys whose hashes agree with a query's but whose folds differ
// that a lookup in a table read from a file folds before it takes the table
// for one made by hand.
constexpr std::size_t kMostDifferingFolds = 8;

}  // namespace

LooseIndex::LooseIndex(const ReadingIndex& index) {
  // The hashes of the folds, made in parts at the same time, each part
  // writing only its range of keys.
  std::size_t count = index.keyCount();
  std::size_t parts = partCountFor(count, kKeysPerPart);
  std::vector<std::uint64_t> hashes(count);
  ReadingIndex::ReadBudget::Pool pool(ReadingIndex::ReadBudget::ofKeys(index), parts);
  runParts(parts, [&](std::size_t p) {
    std::string fold;
    ReadingIndex::ReadBudget budget = pool.part();
    for (std::size_t k = partStart(count, p, parts); k < partStart(count, p + 1, parts); ++k) {
      std::string_view key = index.key(k);
      budget.spend(key);
      foldRomaji(key, fold);
      hashes[k] = hashBytes(fold);
    }
  });

  // A key whose fold is in the table already goes to the front of its
  // chain.
  ownedNext_.assign(count, kNoKey);
  next_ = CheckedArray<std::uint32_t>(ownedNext_.data(), count);
  table_ = OpenAddressTable(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    constexpr std::uint32_t kAhead = 8;  // lets the lookups of a few keys overlap
    if (k + kAhead < count) table_.prefetchSlot(hashes[k + kAhead]);
    std::size_t place = placeOf(index, index.key(k), hashes[k], nullptr);
    if (table_.holds(place)) ownedNext_[k] = table_.value(place);
    table_.put(place, hashes[k], k);
  }
}

LooseIndex::LooseIndex(Storage storage)
    : next_(storage.next), table_(std::move(storage.table)), owner_(std::move(storage.owner)) {}

std::uint32_t LooseIndex::nextOf(std::uint32_t k) const {
  std::uint32_t next = next_[k];
  if (next != kNoKey && next >= k) throw DamagedBytes{};  // chains run to earlier keys
  return next;
}

std::size_t LooseIndex::placeOf(const ReadingIndex& index, std::string_view text,
                                std::uint64_t hash, ReadingIndex::ReadBudget* budget) const {
  // Where the hashes agree, the folds are made and compared. In a table
  // read from a file, more than a few agreements of hashes whose folds
  // differ are a table made by hand (their checks are 32 bits): each would
  // fold a key again.
  std::string fold;
  bool folded = false;
  std::string held;
  std::size_t differing = 0;
  return table_.find(hash, [&](std::uint32_t key) {
    if (key >= index.keyCount()) throw DamagedBytes{};
    if (!folded) foldRomaji(text, fold);
    folded = true;
    std::string_view candidate = index.key(key);
    if (budget != nullptr) budget->spend(candidate);
    foldRomaji(candidate, held);
    if (held == fold) return true;
    if (next_.verified() != nullptr && ++differing > kMostDifferingFolds) throw DamagedBytes{};
    return false;
  });
}

std::vector<std::size_t> LooseIndex::keysMatching(const ReadingIndex& index,
                                                  std::string_view query) const {
  std::vector<std::size_t> keys;
  if (table_.empty()) return keys;
  // Every key read is paid for, finding the chain and walking it each
  // from a budget of their own (the chain's last key is read by both):
  // keys that share their bytes, which only a file made by hand holds, end
  // the lookup as damage.
  ReadingIndex::ReadBudget finding = ReadingIndex::ReadBudget::ofKeys(index);
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofKeys(index);
  std::string fold = foldRomaji(query);
  std::size_t place = placeOf(index, query, hashBytes(fold), &finding);
  if (!table_.holds(place)) return keys;
  std::string held;
  for (std::uint32_t k = table_.value(place); k != kNoKey; k = nextOf(k)) {
    if (k >= next_.size()) throw DamagedBytes{};
    // In a table read from a file, a chain that runs on into keys of other
    // folds was made by hand.
    if (next_.verified() != nullptr) {
      std::string_view key = index.key(k);
      budget.spend(key);
      foldRomaji(key, held);
      if (held != fold) throw DamagedBytes{};
    }
    keys.push_back(k);
  }
  std::reverse(keys.begin(), keys.end());
  return keys;
}

}  // namespace yomidex
