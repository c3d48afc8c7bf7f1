#include "dictionary/loose_index.h"

#include <algorithm>
#include <string>

#include "dictionary/byte_hash.h"
#include "dictionary/parallel.h"
#include "kana/romaji_fold.h"

namespace yomidex {
namespace {

// Indexes with fewer keys than this are folded in one part.
constexpr std::size_t kKeysPerPart = 16384;

std::uint32_t checkOf(std::string_view fold) {
  return static_cast<std::uint32_t>(hashBytes(fold) >> 32);
}

}  // namespace

LooseIndex::LooseIndex(const ReadingIndex& index) {
  // The hashes of the folds, made in parts at the same time, each part
  // writing only its range of keys.
  std::size_t count = index.keyCount();
  std::size_t parts = partCountFor(count, kKeysPerPart);
  keys_.resize(count);
  runParts(parts, [&](std::size_t p) {
    std::string fold;
    for (std::size_t k = partStart(count, p, parts); k < partStart(count, p + 1, parts); ++k) {
      foldRomaji(index.key(k), fold);
      keys_[k] = {checkOf(fold), kNoKey};
    }
  });

  // A key whose fold is in the table already goes to the front of its
  // chain.
  std::size_t slots = 64;
  while (slots < count + count / 2) slots *= 2;
  slots_ = LargeArray<std::uint32_t>(slots);
  for (std::uint32_t k = 0; k < count; ++k) {
    // A slot is mostly not in the cache: asking for the one a few keys
    // ahead lets the lookups overlap.
    constexpr std::uint32_t kAhead = 8;
    if (k + kAhead < count) prefetch(&slots_[keys_[k + kAhead].check & (slots - 1)]);
    std::size_t slot = slotOf(index, index.key(k), keys_[k].check);
    if (slots_[slot] != 0) keys_[k].next = slots_[slot] - 1;
    slots_[slot] = k + 1;
  }
}

std::size_t LooseIndex::slotOf(const ReadingIndex& index, std::string_view text,
                               std::uint32_t check) const {
  std::size_t mask = slots_.size() - 1;
  std::string fold;
  bool folded = false;
  std::string held;
  for (std::size_t slot = check & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) return slot;
    std::uint32_t key = slots_[slot] - 1;
    if (keys_[key].check != check) continue;
    // The hashes agree: the folds are made and compared.
    if (!folded) foldRomaji(text, fold);
    folded = true;
    foldRomaji(index.key(key), held);
    if (held == fold) return slot;
  }
}

std::vector<std::size_t> LooseIndex::keysMatching(const ReadingIndex& index,
                                                  std::string_view query) const {
  std::vector<std::size_t> keys;
  if (slots_.size() == 0) return keys;
  std::uint32_t held = slots_[slotOf(index, query, checkOf(foldRomaji(query)))];
  if (held == 0) return keys;
  for (std::uint32_t k = held - 1; k != kNoKey; k = keys_[k].next) keys.push_back(k);
  std::reverse(keys.begin(), keys.end());
  return keys;
}

}  // namespace yomidex
