/*
 * Builds an inverted index from the words of glosses to entry positions, and answers which entries
 * hold all of several words. Building numbers each word as it is first met, gathers (word, entry)
 * pairs, and lays them out by counting, so that each word's postings form one contiguous run.
 * Look-ups go through s_ and words_ alone, whether the arrays behind them are owned or came from
 * elsewhere. A query finds the run of each word and intersects the runs, shortest first.
 */
#include "dictionary/word_index.h"

#include <algorithm>
#include <numeric>

#include "util/byte_hash.h"
#include "util/open_address_table.h"

namespace yomidex {
namespace {

// The distinct words met while the index is built, each numbered in the
// order first met, in a table of their hashes (util/open_address_table.h)
// made anew, twice the size, whenever it is full.
class WordNumbers {
 public:
  WordNumbers() : table_(capacity_) {}

  // Copies the bytes of a new word, so the caller may reuse its buffer. A view from wordOf lasts
  // only until the next new word, since the append may move bytes_.
  std::uint32_t numberOf(std::string_view word) {
    std::uint64_t hash = hashBytes(word);
    std::size_t place =
        table_.find(hash, [&](std::uint32_t number) { return wordOf(number) == word; });
    if (table_.holds(place)) return table_.value(place);
    std::uint32_t number = static_cast<std::uint32_t>(offsets_.size());
    offsets_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    sizes_.push_back(static_cast<std::uint32_t>(word.size()));
    bytes_.append(word);
    table_.put(place, hash, number);
    if (offsets_.size() == capacity_) grow();
    return number;
  }

  std::size_t count() const { return offsets_.size(); }
  std::string_view wordOf(std::uint32_t number) const {
    return std::string_view(bytes_).substr(offsets_[number], sizes_[number]);
  }

 private:
  // Only the table is rebuilt: a number indexes offsets_ and sizes_, so numbers already handed out
  // stay valid.
  void grow() {
    capacity_ *= 2;
    table_ = OpenAddressTable(capacity_);
    for (std::uint32_t number = 0; number < offsets_.size(); ++number) {
      std::uint64_t hash = hashBytes(wordOf(number));
      // The words are distinct: each goes to the first free slot it probes.
      table_.put(table_.find(hash, [](std::uint32_t) { return false; }), hash, number);
    }
  }

  // Declared before table_, whose initializer reads it.
  std::size_t capacity_ = 4096;  // words before the table is made anew
  OpenAddressTable table_;
  std::string bytes_;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint32_t> sizes_;
};

}  // namespace

WordIndex::WordIndex(const ReadingIndex& index, const GlossOrder& order) {
  // Each (word, entry) once, in the order the glosses are read.
  WordNumbers numbers;
  std::vector<std::uint32_t> lastEntryOf;  // by word number: no entry twice
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  std::string word;
  for (std::uint32_t position : order.positions()) {
    std::string_view gloss = index.gloss(position);
    budget.spend(gloss);
    for (std::size_t at = 0; (at = nextWord(gloss, at, word)) != std::string_view::npos;) {
      std::uint32_t number = numbers.numberOf(word);
      // Numbers are dense, so a new word's number is exactly the size here and one push makes room
      // for it. UINT32_MAX stands for no entry yet.
      if (number == lastEntryOf.size()) lastEntryOf.push_back(UINT32_MAX);
      // Comparing with the last entry is enough because a gloss is read to its end before the
      // next: "to go to" pairs "to" with its entry once.
      if (lastEntryOf[number] == position) continue;
      lastEntryOf[number] = position;
      pairs.emplace_back(number, position);
    }
  }
  // The words in byte order, each with its entries in index order.
  std::vector<std::uint32_t> sorted(numbers.count());
  std::iota(sorted.begin(), sorted.end(), 0);
  std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    return numbers.wordOf(a) < numbers.wordOf(b);
  });
  // The inverse of `sorted`: pairs carry numbers in the order met, while the runs are laid out by
  // rank.
  std::vector<std::uint32_t> rankOf(numbers.count());
  for (std::uint32_t r = 0; r < sorted.size(); ++r) rankOf[sorted[r]] = r;
  // Counts are kept one slot up, so their running sum gives where each run starts. Pairs of ranks
  // 0, 1, 0 count to {0, 2, 1} and sum to {0, 2, 3}: run 0 is [0, 2), run 1 is [2, 3).
  std::vector<std::uint32_t> start(numbers.count() + 1, 0);
  for (const auto& pair : pairs) ++start[rankOf[pair.first] + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  ownedPostings_.resize(pairs.size());
  // A moving copy, as the run bounds in `start` are needed again below.
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (const auto& pair : pairs) ownedPostings_[next[rankOf[pair.first]]++] = pair.second;
  ownedWords_.reserve(sorted.size());
  for (std::uint32_t r = 0; r < sorted.size(); ++r) {
    // The pairs came in gloss order, but the intersection needs ascending positions.
    std::sort(ownedPostings_.begin() + start[r], ownedPostings_.begin() + start[r + 1]);
    std::string_view bytes = numbers.wordOf(sorted[r]);
    ownedWords_.push_back(KeyEntry{static_cast<std::uint32_t>(ownedWordBytes_.size()),
                                   static_cast<std::uint32_t>(bytes.size()), start[r + 1]});
    ownedWordBytes_.append(bytes);
  }
  // These are views into the owned arrays, so they are taken only once those have stopped growing.
  s_.words = CheckedArray<KeyEntry>(ownedWords_.data(), ownedWords_.size());
  s_.wordBytes = ownedWordBytes_;
  s_.postings = CheckedArray<std::uint32_t>(ownedPostings_.data(), ownedPostings_.size());
  words_ = SortedKeys(s_.words, s_.wordBytes, s_.postings.size());
}

const WordIndex::Storage& WordIndex::checkedStorage() const {
  s_.words.checkedBytes();
  // The words' own check does not cover the bytes they point into, which are a separate range.
  if (s_.words.verified()) s_.words.verified()->check(s_.wordBytes.data(), s_.wordBytes.size());
  s_.postings.checkedBytes();
  return s_;
}

std::uint32_t WordIndex::postingAt(std::size_t i, std::size_t entryCount) const {
  std::uint32_t position = s_.postings[i];
  if (position >= entryCount) throw DamagedBytes{};
  return position;
}

Run WordIndex::runOf(std::string_view word) const {
  std::size_t w = words_.find(word);
  return w == words_.size() ? Run{} : words_.itemsOf(w);
}

std::vector<std::uint32_t> WordIndex::entriesWithAll(const std::vector<std::string>& words,
                                                     std::size_t entryCount) const {
  std::vector<std::string> distinct(words);
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<Run> runs;
  for (const std::string& word : distinct) {
    runs.push_back(runOf(word));
    if (runs.back().size() == 0) return {};
  }
  if (runs.empty()) return {};
  // The rarest word first: each further word only thins what is found.
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.size() < b.size(); });
  std::vector<std::uint32_t> found;
  found.reserve(runs[0].size());
  for (std::size_t i = runs[0].first; i < runs[0].last; ++i) {
    std::uint32_t position = postingAt(i, entryCount);
    // Equal counts as damage too, since a run holds each entry once.
    if (!found.empty() && position <= found.back()) throw DamagedBytes{};
    found.push_back(position);
  }
  for (std::size_t r = 1; r < runs.size() && !found.empty(); ++r) {
    // Each found entry looked for in the next run, from where the last was.
    const std::uint32_t* at = s_.postings.begin() + runs[r].first;
    const std::uint32_t* last = s_.postings.begin() + runs[r].last;
    std::size_t kept = 0;
    for (std::uint32_t position : found) {
      at = std::lower_bound(at, last, position, [&](const std::uint32_t& p, std::uint32_t wanted) {
        return checkedRead(s_.postings.verified(), p) < wanted;
      });
      if (at != last &&
          postingAt(static_cast<std::size_t>(at - s_.postings.begin()), entryCount) == position) {
        // Compacting in place is sound: `kept` never passes the element being read.
        found[kept++] = position;
      }
    }
    found.resize(kept);
  }
  return found;
}

}  // namespace yomidex
