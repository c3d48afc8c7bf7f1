#include "dictionary/index_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "kana/kana_converter.h"

namespace yomidex {
namespace {

// The romaji of every distinct reading of the store: readings[r] has the
// romaji spans[r] of bytes.
struct RomajiOfReadings {
  std::string bytes;
  std::vector<ByteSpan> spans;

  std::string_view of(std::uint32_t reading) const {
    return std::string_view(bytes).substr(spans[reading].offset, spans[reading].size);
  }
};

RomajiOfReadings convertReadings(const EntryStore& store) {
  RomajiOfReadings romaji;
  romaji.spans.reserve(store.readings.size());
  for (const ByteSpan& reading : store.readings) {
    std::string katakana = kanaConverter.toKatakana(std::string(store.bytes.view(reading)));
    std::string converted = kanaConverter.toRomaji(katakana);
    if (romaji.bytes.size() + converted.size() > DictionaryBytes::kMaxBytes) {
      throw std::length_error("romaji keys too large");
    }
    romaji.spans.push_back({static_cast<std::uint32_t>(romaji.bytes.size()),
                            static_cast<std::uint32_t>(converted.size())});
    romaji.bytes += converted;
  }
  return romaji;
}

// A distinct reading's place in the index: its romaji first, then its bytes.
// The first eight bytes of the romaji, as a number that orders like them
// (shorter romaji padded with zero bytes), settle most comparisons.
struct ReadingOrder {
  std::uint64_t romajiPrefix;
  std::uint32_t romajiSize;
  std::uint32_t reading;
};

std::uint64_t bigEndianPrefix(std::string_view bytes) {
  unsigned char prefix[8] = {};
  std::memcpy(prefix, bytes.data(), std::min<std::size_t>(bytes.size(), 8));
  std::uint64_t value = 0;
  for (unsigned char byte : prefix) value = value << 8 | byte;
  return value;
}

// The distinct readings in index order.
std::vector<std::uint32_t> sortReadings(const EntryStore& store, const RomajiOfReadings& romaji) {
  std::vector<ReadingOrder> order(store.readings.size());
  for (std::uint32_t r = 0; r < order.size(); ++r) {
    order[r] = {bigEndianPrefix(romaji.of(r)), romaji.spans[r].size, r};
  }
  std::sort(order.begin(), order.end(), [&](const ReadingOrder& a, const ReadingOrder& b) {
    if (a.romajiPrefix != b.romajiPrefix) return a.romajiPrefix < b.romajiPrefix;
    if (a.romajiSize <= 8 || b.romajiSize <= 8) {
      // Equal prefixes: the shorter romaji is a prefix of the other, or equal to it.
      if (a.romajiSize != b.romajiSize) return a.romajiSize < b.romajiSize;
    } else if (int byRomaji = romaji.of(a.reading).compare(romaji.of(b.reading))) {
      return byRomaji < 0;
    }
    return store.bytes.view(store.readings[a.reading]) < store.bytes.view(store.readings[b.reading]);
  });
  std::vector<std::uint32_t> readings(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) readings[i] = order[i].reading;
  return readings;
}

}  // namespace

void buildReadingIndex(EntryStore& store, ReadingIndex& index) {
  RomajiOfReadings romaji = convertReadings(store);
  std::vector<std::uint32_t> sorted = sortReadings(store, romaji);

  // Each reading's run of entries in the index, found by counting; the
  // entries then take their places in file order, which keeps that order
  // among entries of one reading.
  std::vector<std::uint32_t> next(store.readings.size(), 0);
  for (const DictionaryEntry& entry : store.entries) ++next[entry.reading];
  std::vector<ReadingIndex::Key> keys;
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
  std::vector<std::uint32_t> glosses(store.entries.size());
  for (const DictionaryEntry& entry : store.entries) glosses[next[entry.reading]++] = entry.gloss;

  store.readings = {};
  store.entries = {};
  index = ReadingIndex(std::move(store.bytes), std::move(romaji.bytes), std::move(keys), std::move(glosses));
  store.bytes = DictionaryBytes();
}

}  // namespace yomidex
