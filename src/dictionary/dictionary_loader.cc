#include "dictionary/dictionary_loader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "util/byte_hash.h"
#include "util/open_address_table.h"
#include "util/parallel.h"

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
  LargeVector<DictionaryEntry> entries;
  LargeVector<ByteSpan> readings;
  ByteArena arena;
  std::vector<ArenaLine> arenaLines;
};

// Loads one stretch of the file's lines on its own: its entries, its
// readings (each once) and the fields it copies to an arena all go to tables
// of its own, to be appended to the store after the stretches before it.
// Until then its arena is numbered as if it came first after the text.
class PartLoader {
 public:
  explicit PartLoader(std::string_view text) : text_(text), arena_(arenaStartAfter(text)) {}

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
    table_ = {};
  }

  LoadedPart result() {
    return {std::move(entries_), std::move(readings_), std::move(arena_), std::move(arenaLines_)};
  }

 private:
  // Sizes the tables for `lineCount` lines, so that none of them grows (and
  // is copied) while the part loads. Only what is used is ever touched: the
  // readings and entries are reserved, not filled, and the hash table's
  // slots are zero without being cleared.
  void makeTables(std::size_t lineCount) {
    table_ = OpenAddressTable(lineCount);
    readings_.reserve(lineCount);
    entries_.reserve(lineCount);
  }

  // Where the gloss begins. A gloss that runs, as it stands in the text, to
  // its line's line feed is found there; any other (cut at a NUL, short of a
  // lead byte at the end, or with quote brackets removed) is copied into the
  // arena with a line feed.
  std::uint32_t glossOffset(const DictionaryLine& fields, std::string_view line) {
    const char* lineEnd = line.data() + line.size();
    if (fields.gloss.empty()) return offsetInText(text_, lineEnd);
    if (liesWithin(fields.gloss, line) && fields.gloss.data() + fields.gloss.size() == lineEnd) {
      return offsetInText(text_, fields.gloss.data());
    }
    std::uint32_t gloss = arena_.addLine(fields.gloss);
    arenaLines_.push_back({gloss, offsetInText(text_, line.data())});
    return gloss;
  }

  // Files an entry whose reading is a run of the text, and numbers its
  // reading together with those of the next few such entries, so that their
  // lookups in the hash table overlap. The numbers of a part's readings only
  // tell its readings apart, so they may be given in any order.
  void numberLater(std::string_view reading, std::uint32_t gloss) {
    std::uint64_t hash = hashBytes(reading);
    table_.prefetchSlot(hash);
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
    std::size_t place = table_.find(
        hash, [&](std::uint32_t id) { return viewOf(text_, arena_, readings_[id]) == reading; });
    if (table_.holds(place)) return table_.value(place);
    std::uint32_t id = static_cast<std::uint32_t>(readings_.size());
    readings_.push_back(liesWithin(reading, text_)
                            ? ByteSpan{offsetInText(text_, reading.data()),
                                       static_cast<std::uint32_t>(reading.size())}
                            : arena_.add(reading));
    table_.put(place, hash, id);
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
  LargeVector<DictionaryEntry> entries_;
  LargeVector<ByteSpan> readings_;
  ByteArena arena_;
  std::vector<ArenaLine> arenaLines_;
  OpenAddressTable table_;  // the numbers of the readings, by their bytes
};

// The text cut into `parts` stretches of whole lines, of about equal size.
std::vector<std::string_view> splitIntoStretches(std::string_view text, std::size_t parts) {
  std::vector<std::string_view> stretches;
  std::vector<std::size_t> starts = partsOfLines(text, parts);
  for (std::size_t p = 0; p < parts; ++p) {
    stretches.push_back(text.substr(starts[p], starts[p + 1] - starts[p]));
  }
  return stretches;
}

// Appends what `part` loaded to the entry store: its entries after the
// others, with its readings and arena offsets renumbered to follow those of
// the parts before it.
void appendPart(LoadedPart& part, EntryStore& store) {
  std::uint32_t readingShift = static_cast<std::uint32_t>(store.readings.size());
  OffsetShift shifted = store.bytes.append(std::move(part.arena));
  for (ByteSpan reading : part.readings) store.readings.push_back(shifted(reading));
  for (DictionaryEntry entry : part.entries) {
    store.entries.push_back({entry.reading + readingShift, shifted(entry.gloss)});
  }
  for (ArenaLine line : part.arenaLines) {
    store.arenaLines.push_back({shifted(line.gloss), line.lineStart});
  }
  part = {};
}

}  // namespace

void loadDictionaryInParts(TextBuffer text, EntryStore& store, std::size_t parts) {
  store = EntryStore{DictionaryBytes(std::move(text)), {}, {}, {}};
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
  store.arenaLines = std::move(loaded[0].arenaLines);
  store.entries.reserve(entries);
  store.readings.reserve(readings);
  store.bytes.append(std::move(loaded[0].arena));
  for (std::size_t p = 1; p < loaded.size(); ++p) appendPart(loaded[p], store);
}

void loadDictionary(TextBuffer text, EntryStore& store) {
  std::size_t parts = partCountFor(text.size(), kBytesPerPart);
  loadDictionaryInParts(std::move(text), store, parts);
}

}  // namespace yomidex
