#include "dictionary/loose_index.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "dictionary/byte_hash.h"
#include "dictionary/parallel.h"
#include "kana/romaji_fold.h"

namespace yomidex {
namespace {

// Indexes with fewer keys than this are folded in one part.
constexpr std::size_t kKeysPerPart = 16384;

}  // namespace

void LooseIndex::foldKeys(const ReadingIndex& index, std::size_t part, std::size_t first,
                          std::size_t last, std::uint64_t* hashes) {
  std::string& bytes = folded_[part];
  std::string folded;
  for (std::size_t k = first; k < last; ++k) {
    foldRomaji(index.key(k), folded);
    hashes[k] = hashBytes(folded);
    if (bytes.size() + folded.size() > DictionaryBytes::kMaxBytes) {
      throw std::length_error("folded keys too large");
    }
    keys_[k] = {static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(folded.size()),
                kNoKey};
    bytes += folded;
  }
}

LooseIndex::LooseIndex(const ReadingIndex& index) {
  // Each part folds a range of the keys into bytes of its own and writes
  // only that range of the shared arrays.
  std::size_t count = index.keyCount();
  std::size_t partCount = partCountFor(count, kKeysPerPart);
  keys_.resize(count);
  std::vector<std::uint64_t> hashes(count);
  folded_.resize(partCount);
  partEnds_.resize(partCount);
  for (std::size_t p = 0; p < partCount; ++p)
    partEnds_[p] = static_cast<std::uint32_t>(count * (p + 1) / partCount);
  runParts(partCount, [&](std::size_t p) {
    foldKeys(index, p, count * p / partCount, partEnds_[p], hashes.data());
  });

  std::size_t slots = 64;
  while (slots < 2 * count) slots *= 2;
  slots_ = LargeArray<std::uint64_t>(slots);
  std::vector<std::uint32_t> lastOf(count);  // by first key: the last key of its chain so far
  for (std::uint32_t k = 0; k < count; ++k) {
    // A slot is mostly not in the cache: asking for the one a few keys
    // ahead lets the lookups overlap.
    constexpr std::uint32_t kAhead = 8;
    if (k + kAhead < count) prefetch(&slots_[(hashes[k + kAhead] >> 32) & (slots - 1)]);
    std::uint64_t hash = hashes[k];
    std::size_t slot = slotOf(foldOf(k), hash);
    if (slots_[slot] == 0) {
      slots_[slot] = (hash >> 32) << 32 | (k + 1);
      lastOf[k] = k;
    } else {
      std::uint32_t first = static_cast<std::uint32_t>(slots_[slot]) - 1;
      keys_[lastOf[first]].next = k;
      lastOf[first] = k;
    }
  }
}

std::size_t LooseIndex::slotOf(std::string_view fold, std::uint64_t hash) const {
  std::size_t mask = slots_.size() - 1;
  std::uint32_t check = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t slot = check & mask;; slot = (slot + 1) & mask) {
    std::uint64_t held = slots_[slot];
    if (held == 0) return slot;
    if (static_cast<std::uint32_t>(held >> 32) == check &&
        foldOf(static_cast<std::uint32_t>(held) - 1) == fold) {
      return slot;
    }
  }
}

std::vector<std::size_t> LooseIndex::keysMatching(std::string_view query) const {
  std::vector<std::size_t> keys;
  if (slots_.size() == 0) return keys;
  std::string wanted = foldRomaji(query);
  std::uint64_t held = slots_[slotOf(wanted, hashBytes(wanted))];
  if (held == 0) return keys;
  for (std::uint32_t k = static_cast<std::uint32_t>(held) - 1; k != kNoKey; k = keys_[k].next) {
    keys.push_back(k);
  }
  return keys;
}

}  // namespace yomidex
