#include "dictionary/dictionary_loader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "dictionary/byte_hash.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/large_block.h"
#include "dictionary/parallel.h"

namespace yomidex {
namespace {

// Files smaller than this are loaded in one part: starting a thread would
// cost more than it saves.
constexpr std::size_t kBytesPerPart = std::size_t{1} << 20;

// True when the bytes of `part` lie within `whole` (or just at its end).
bool liesWithin(std::string_view part, std::string_view whole) {
  std::less_equal<const char*> notAfter;
  return part.data() != nullptr && notAfter(whole.data(), part.data()) &&
         notAfter(part.data() + part.size(), whole.data() + whole.size());
}

// What one stretch of the file's lines yielded.
struct LoadedPart {
  std::vector<DictionaryEntry> entries;
  std::vector<ByteSpan> readings;
  ByteArena arena;
};

// Loads one stretch of the file's lines on its own: its entries, its
// readings (each once) and the fields it copies to an arena all go to tables
// of its own, to be appended to the store after the stretches before it.
// Until then its arena is numbered as if it came first after the text.
class PartLoader {
 public:
  explicit PartLoader(std::string_view text)
      : text_(text), arena_(std::uint64_t{text.size()} + 1) {}

  // Loads `lines`, a stretch of the text.
  void load(std::string_view lines) {
    makeTables(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1);
    DictionaryLine fields;
    while (!lines.empty()) {
      std::size_t end = std::min(lines.find('\n'), lines.size());
      std::string_view line = lines.substr(0, end);
      if (parseDictionaryLine(line, fields)) {
        std::uint32_t gloss = glossOffset(fields, line);
        if (liesWithin(fields.reading, text_)) {
          numberLater(fields.reading, gloss);
        } else {
          entries_.push_back({idOf(fields.reading, hashBytes(fields.reading)), gloss});
        }
      }
      lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    numberPending();
    slots_ = {};
  }

  LoadedPart result() { return {std::move(entries_), std::move(readings_), std::move(arena_)}; }

 private:
  // Sizes the tables for `lineCount` lines, so that none of them grows (and
  // is copied) while the part loads. Only what is used is ever touched: the
  // readings and entries are reserved, not filled, and the hash table is a large block
  // (see large_block.h), zero without being cleared. At most two thirds of
  // its slots are ever taken.
  void makeTables(std::size_t lineCount) {
    std::size_t slots = 64;
    while (slots < lineCount + lineCount / 2) slots *= 2;
    slots_ = LargeArray<std::uint64_t>(slots);
    mask_ = slots - 1;
    readings_.reserve(lineCount);
    entries_.reserve(lineCount);
  }

  std::string_view viewOf(ByteSpan span) const {
    return arena_.holds(span.offset) ? arena_.view(span) : text_.substr(span.offset, span.size);
  }

  std::uint32_t offsetInText(const char* byte) const {
    return static_cast<std::uint32_t>(byte - text_.data());
  }

  // Where the gloss begins. A gloss that runs, as it stands in the text, to
  // its line's line feed is found there; any other (cut at a NUL, short of a
  // lead byte at the end, or with quote brackets removed) is copied into the
  // arena with a line feed.
  std::uint32_t glossOffset(const DictionaryLine& fields, std::string_view line) {
    const char* lineEnd = line.data() + line.size();
    if (fields.gloss.empty()) return offsetInText(lineEnd);
    if (liesWithin(fields.gloss, line) && fields.gloss.data() + fields.gloss.size() == lineEnd) {
      return offsetInText(fields.gloss.data());
    }
    return arena_.addLine(fields.gloss);
  }

  // Files an entry whose reading is a run of the text, and numbers its
  // reading together with those of the next few such entries. A lookup in
  // the hash table mostly misses the cache; asking for the slot well before
  // it is read lets the lookups of several lines overlap. The numbers of a
  // part's readings only tell its readings apart, so they may be given in
  // any order.
  void numberLater(std::string_view reading, std::uint32_t gloss) {
    std::uint64_t hash = hashBytes(reading);
    prefetch(&slots_[(hash >> 32) & mask()]);
    pending_[pendingCount_++] = {reading, hash, entries_.size()};
    entries_.push_back({0, gloss});
    if (pendingCount_ == kPendingLines) numberPending();
  }

  void numberPending() {
    for (std::size_t i = 0; i < pendingCount_; ++i) {
      entries_[pending_[i].entry].reading = idOf(pending_[i].reading, pending_[i].hash);
    }
    pendingCount_ = 0;
  }

  // The number of `reading` in this part's readings, added when new. A
  // reading that is a run of the text is kept in place.
  std::uint32_t idOf(std::string_view reading, std::uint64_t hash) {
    std::uint32_t check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = check & mask();; slot = (slot + 1) & mask()) {
      std::uint64_t held = slots_[slot];
      if (held == 0) return add(reading, slot, check);
      if (static_cast<std::uint32_t>(held >> 32) == check) {
        std::uint32_t id = static_cast<std::uint32_t>(held) - 1;
        if (viewOf(readings_[id]) == reading) return id;
      }
    }
  }

  std::size_t mask() const { return mask_; }

  std::uint32_t add(std::string_view reading, std::size_t slot, std::uint32_t check) {
    std::uint32_t id = static_cast<std::uint32_t>(readings_.size());
    readings_.push_back(
        liesWithin(reading, text_)
            ? ByteSpan{offsetInText(reading.data()), static_cast<std::uint32_t>(reading.size())}
            : arena_.add(reading));
    slots_[slot] = std::uint64_t{check} << 32 | (id + 1);
    return id;
  }

  static constexpr std::size_t kPendingLines = 16;
  struct Pending {
    std::string_view reading;
    std::uint64_t hash;
    std::size_t entry;
  };

  std::string_view text_;
  Pending pending_[kPendingLines];
  std::size_t pendingCount_ = 0;
  std::vector<DictionaryEntry> entries_;
  std::vector<ByteSpan> readings_;
  ByteArena arena_;
  // Open addressing, at most two thirds full: a slot holds its reading's
  // high hash bits << 32 | (id + 1), or 0 when empty.
  LargeArray<std::uint64_t> slots_;
  std::size_t mask_ = 0;
};

// The text cut into `parts` stretches of whole lines, of about equal size.
std::vector<std::string_view> splitIntoStretches(std::string_view text, std::size_t parts) {
  std::vector<std::string_view> stretches;
  std::size_t start = 0;
  for (std::size_t p = 1; p <= parts; ++p) {
    std::size_t end = text.size();
    if (p < parts) {
      end = std::max(start, text.size() / parts * p);
      end = std::min(text.find('\n', end), text.size());
      if (end < text.size()) ++end;
    }
    stretches.push_back(text.substr(start, end - start));
    start = end;
  }
  return stretches;
}

// Appends what `part` loaded to the entry store: its entries after the
// others, with its readings and arena offsets renumbered to follow those of
// the parts before it.
void appendPart(LoadedPart& part, EntryStore& store) {
  std::uint32_t readingShift = static_cast<std::uint32_t>(store.readings.size());
  std::uint32_t arenaStart = static_cast<std::uint32_t>(store.bytes.text().size() + 1);
  std::uint32_t arenaShift = store.bytes.add(part.arena.release()).offset - arenaStart;
  auto shifted = [&](std::uint32_t offset) {
    return offset >= arenaStart ? offset + arenaShift : offset;
  };
  for (ByteSpan reading : part.readings) {
    store.readings.push_back({shifted(reading.offset), reading.size});
  }
  for (DictionaryEntry entry : part.entries) {
    store.entries.push_back({entry.reading + readingShift, shifted(entry.gloss)});
  }
  part = {};
}

}  // namespace

void loadDictionaryInParts(TextBuffer text, EntryStore& store, std::size_t parts) {
  store = EntryStore{DictionaryBytes(std::move(text)), {}, {}};
  std::string_view all = store.bytes.text();
  std::vector<std::string_view> stretches = splitIntoStretches(all, parts);
  std::vector<LoadedPart> loaded(stretches.size());
  runParts(stretches.size(), [&](std::size_t p) {
    // Each part works on a loader of its own thread's and hands its result
    // over at the end: parts that shared cache lines would slow each other.
    PartLoader loader(all);
    loader.load(stretches[p]);
    loaded[p] = loader.result();
  });
  std::size_t entries = 0;
  std::size_t readings = 0;
  for (const LoadedPart& part : loaded) {
    entries += part.entries.size();
    readings += part.readings.size();
  }
  store.entries = std::move(loaded[0].entries);
  store.readings = std::move(loaded[0].readings);
  store.entries.reserve(entries);
  store.readings.reserve(readings);
  store.bytes.add(loaded[0].arena.release());
  for (std::size_t p = 1; p < loaded.size(); ++p) appendPart(loaded[p], store);
}

void loadDictionary(TextBuffer text, EntryStore& store) {
  std::size_t parts = partCountFor(text.size(), kBytesPerPart);
  loadDictionaryInParts(std::move(text), store, parts);
}

}  // namespace yomidex
