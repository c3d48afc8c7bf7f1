#include "dictionary/reading_index_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kana/reading_key.h"
#include "util/parallel.h"

namespace yomidex {
namespace {

// The romaji of every reading in the store's table: readings[r] has the
// romaji spans[r] of bytes.
struct RomajiOfReadings {
  ByteArena bytes;
  LargeVector<ByteSpan> spans;

  std::string_view of(std::uint32_t reading) const { return bytes.view(spans[reading]); }
};

// Readings of a table smaller than this are converted in one part.
constexpr std::size_t kReadingsPerPart = 16384;

// The romaji of readings [first, last) of the store.
RomajiOfReadings convertReadings(const EntryStore& store, std::size_t first, std::size_t last) {
  RomajiOfReadings romaji;
  // Room for the longest romaji there can be: three bytes ("[X]") for each
  // byte. Reserved memory that is not used is never touched.
  std::size_t readingBytes = 0;
  for (std::size_t r = first; r < last; ++r) readingBytes += store.readings[r].size;
  romaji.bytes.reserve(3 * readingBytes);
  romaji.spans.reserve(last - first);
  // Two buffers serve every reading.
  std::string katakana;
  std::string converted;
  for (std::size_t r = first; r < last; ++r) {
    readingKeyOf(store.bytes.view(store.readings[r]), katakana, converted);
    romaji.spans.push_back(romaji.bytes.add(converted));
  }
  return romaji;
}

// The romaji of every reading of the store, converted in parts at the same
// time and then joined.
RomajiOfReadings convertReadings(const EntryStore& store) {
  std::size_t count = store.readings.size();
  std::size_t partCount = partCountFor(count, kReadingsPerPart);
  std::vector<RomajiOfReadings> parts(partCount);
  // Each part fills a result of its own thread's and hands it over at the
  // end: parts that shared cache lines would slow each other.
  runParts(partCount, [&](std::size_t p) {
    parts[p] =
        convertReadings(store, partStart(count, p, partCount), partStart(count, p + 1, partCount));
  });
  RomajiOfReadings romaji = std::move(parts[0]);
  if (partCount > 1) {
    std::size_t bytes = 0;
    for (const RomajiOfReadings& part : parts) bytes += part.bytes.size();
    romaji.bytes.reserve(bytes);
    romaji.spans.reserve(count);
  }
  for (std::size_t p = 1; p < partCount; ++p) {
    OffsetShift shifted = romaji.bytes.append(std::move(parts[p].bytes));
    for (ByteSpan span : parts[p].spans) romaji.spans.push_back(shifted(span));
    parts[p] = {};
  }
  return romaji;
}

// A reading's place in the index, by the order reading_index.h gives: its
// romaji first, then its bytes, then its number (see entry_store.h). The
// first twelve bytes of the romaji, as numbers that order like them (shorter
// romaji padded with zero bytes), settle most comparisons without reading
// the romaji.
struct ReadingOrder {
  static constexpr std::size_t kPrefixBytes = 12;
  std::uint64_t high;  // romaji bytes 0 to 7
  std::uint32_t low;   // romaji bytes 8 to 11
  std::uint32_t reading;
};

ReadingOrder readingOrderOf(std::string_view romaji, std::uint32_t reading) {
  unsigned char prefix[ReadingOrder::kPrefixBytes] = {};
  std::memcpy(prefix, romaji.data(), std::min(romaji.size(), sizeof prefix));
  std::uint64_t high = 0;
  for (int i = 0; i < 8; ++i) high = high << 8 | prefix[i];
  std::uint32_t low = 0;
  for (int i = 8; i < 12; ++i) low = low << 8 | prefix[i];
  return {high, low, reading};
}

// Whether one reading comes before another in the index.
class ReadingsBefore {
 public:
  ReadingsBefore(const EntryStore& store, const RomajiOfReadings& romaji)
      : store_(store), romaji_(romaji) {}

  bool operator()(const ReadingOrder& a, const ReadingOrder& b) const {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    std::uint32_t sizeA = romaji_.spans[a.reading].size;
    std::uint32_t sizeB = romaji_.spans[b.reading].size;
    if (sizeA <= ReadingOrder::kPrefixBytes || sizeB <= ReadingOrder::kPrefixBytes) {
      // Equal prefixes: the shorter romaji is a prefix of the other, or equal to it.
      if (sizeA != sizeB) return sizeA < sizeB;
    } else if (int byRomaji = romaji_.of(a.reading).compare(romaji_.of(b.reading))) {
      return byRomaji < 0;
    }
    if (int byReading = store_.readingView(a.reading).compare(store_.readingView(b.reading))) {
      return byReading < 0;
    }
    return a.reading < b.reading;
  }

 private:
  const EntryStore& store_;
  const RomajiOfReadings& romaji_;
};

// Each part's readings, sorted on its own, at the same time: parts[p] is
// [partStart(count, p, parts), partStart(count, p + 1, parts)) of the
// result.
LargeVector<ReadingOrder> sortInParts(const RomajiOfReadings& romaji, const ReadingsBefore& before,
                                      std::size_t partCount) {
  std::size_t count = romaji.spans.size();
  LargeVector<ReadingOrder> order(count);
  runParts(partCount, [&](std::size_t p) {
    std::size_t start = partStart(count, p, partCount);
    std::size_t end = partStart(count, p + 1, partCount);
    for (std::size_t r = start; r < end; ++r) {
      order[r] =
          readingOrderOf(romaji.of(static_cast<std::uint32_t>(r)), static_cast<std::uint32_t>(r));
    }
    std::sort(order.begin() + start, order.begin() + end, before);
  });
  return order;
}

// The readings of the sorted parts in one order, by taking the first of the
// parts' heads each time; the parts are few.
LargeVector<std::uint32_t> mergeParts(const LargeVector<ReadingOrder>& order,
                                      const ReadingsBefore& before, std::size_t partCount) {
  std::size_t count = order.size();
  std::vector<std::size_t> heads(partCount);
  std::vector<std::size_t> ends(partCount);
  for (std::size_t p = 0; p < partCount; ++p) {
    heads[p] = partStart(count, p, partCount);
    ends[p] = partStart(count, p + 1, partCount);
  }
  LargeVector<std::uint32_t> readings(count);
  for (std::uint32_t& next : readings) {
    std::size_t first = partCount;
    for (std::size_t p = 0; p < partCount; ++p) {
      if (heads[p] == ends[p]) continue;
      if (first == partCount || before(order[heads[p]], order[heads[first]])) first = p;
    }
    next = order[heads[first]++].reading;
  }
  return readings;
}

// The readings in index order.
LargeVector<std::uint32_t> sortReadings(const EntryStore& store, const RomajiOfReadings& romaji) {
  ReadingsBefore before(store, romaji);
  std::size_t partCount = partCountFor(romaji.spans.size(), kReadingsPerPart);
  return mergeParts(sortInParts(romaji, before, partCount), before, partCount);
}

}  // namespace

void buildReadingIndex(EntryStore& store, ReadingIndex& index) {
  RomajiOfReadings romaji = convertReadings(store);
  LargeVector<std::uint32_t> sorted = sortReadings(store, romaji);

  // Each reading's run of entries in the index, found by counting; the
  // entries then take their places in file order, which keeps that order
  // among entries of one reading.
  LargeVector<std::uint32_t> next(store.readings.size(), 0);
  for (const DictionaryEntry& entry : store.entries) ++next[entry.reading];
  LargeVector<ReadingIndex::Key> keys;
  keys.reserve(sorted.size());
  std::uint32_t position = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    std::uint32_t reading = sorted[i];
    std::uint32_t count = next[reading];
    next[reading] = position;
    position += count;
    if (i == 0 || romaji.of(reading) != romaji.of(sorted[i - 1])) {
      keys.push_back({romaji.spans[reading].offset, romaji.spans[reading].size, position});
    } else {
      keys.back().end = position;
    }
  }
  LargeVector<std::uint32_t> glosses(store.entries.size());
  for (const DictionaryEntry& entry : store.entries) glosses[next[entry.reading]++] = entry.gloss;

  store.readings = {};
  store.entries = {};
  index = ReadingIndex(std::move(store.bytes), romaji.bytes.release(), std::move(keys),
                       std::move(glosses), std::move(store.arenaLines));
  store.bytes = DictionaryBytes();
}

}  // namespace yomidex
