#include "dictionary/dictionary_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "dictionary/dictionary_line.h"

namespace yomidex {
namespace {

// True when the bytes of `part` lie within `whole` (or just at its end).
bool liesWithin(std::string_view part, std::string_view whole) {
  std::less_equal<const char*> notAfter;
  return part.data() != nullptr && notAfter(whole.data(), part.data()) &&
         notAfter(part.data() + part.size(), whole.data() + whole.size());
}

std::uint64_t hashOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = bytes.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  hash = (hash ^ tail) * kMultiplier;
  return hash ^ (hash >> 32);
}

// The store's table of distinct readings, with an open-addressing hash table
// over it: each reading is kept once, however many entries share it.
class ReadingTable {
 public:
  explicit ReadingTable(EntryStore& store) : store_(store) { slots_.assign(kFirstSlots, 0); }

  // The number of `reading` in the store's readings, added when new.
  // `text` is the dictionary's text: a reading that is a run of it is kept
  // in place.
  std::uint32_t idOf(std::string_view reading, std::string_view text) {
    std::uint32_t check = static_cast<std::uint32_t>(hashOf(reading) >> 32);
    for (std::size_t slot = check & mask();; slot = (slot + 1) & mask()) {
      std::uint64_t held = slots_[slot];
      if (held == 0) return add(reading, text, slot, check);
      if (static_cast<std::uint32_t>(held >> 32) == check) {
        std::uint32_t id = static_cast<std::uint32_t>(held) - 1;
        if (store_.bytes.view(store_.readings[id]) == reading) return id;
      }
    }
  }

 private:
  static constexpr std::size_t kFirstSlots = 1024;  // a power of two

  std::size_t mask() const { return slots_.size() - 1; }

  std::uint32_t add(std::string_view reading, std::string_view text, std::size_t slot,
                    std::uint32_t check) {
    std::uint32_t id = static_cast<std::uint32_t>(store_.readings.size());
    store_.readings.push_back(liesWithin(reading, text)
                                  ? ByteSpan{store_.bytes.offsetInText(reading.data()),
                                             static_cast<std::uint32_t>(reading.size())}
                                  : store_.bytes.add(reading));
    slots_[slot] = std::uint64_t{check} << 32 | (id + 1);
    if (store_.readings.size() * 2 > slots_.size()) grow();
    return id;
  }

  // Doubles the table. A slot holds its reading's hash bits, so moving it
  // reads no reading.
  void grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (std::uint64_t held : old) {
      if (held == 0) continue;
      std::size_t slot = (held >> 32) & mask();
      while (slots_[slot] != 0) slot = (slot + 1) & mask();
      slots_[slot] = held;
    }
  }

  EntryStore& store_;
  std::vector<std::uint64_t> slots_;  // high hash bits << 32 | (id + 1); 0 when empty
};

// Where the gloss begins in the dictionary's bytes. A gloss that runs, as it
// stands in the text, to its line's line feed is found there; any other (cut
// at a NUL, short of a lead byte at the end, or with quote brackets removed)
// is copied into the arena with a line feed.
std::uint32_t glossOffset(const DictionaryLine& fields, std::string_view rawLine,
                          DictionaryBytes& bytes) {
  const char* lineEnd = rawLine.data() + rawLine.size();
  if (fields.gloss.empty()) return bytes.offsetInText(lineEnd);
  if (liesWithin(fields.gloss, rawLine) && fields.gloss.data() + fields.gloss.size() == lineEnd) {
    return bytes.offsetInText(fields.gloss.data());
  }
  return bytes.addLine(fields.gloss);
}

}  // namespace

void loadDictionary(TextBuffer text, EntryStore& store) {
  store = EntryStore{DictionaryBytes(std::move(text)), {}, {}};
  std::string_view rest = store.bytes.text();
  const std::string_view all = rest;
  store.entries.reserve(std::count(rest.begin(), rest.end(), '\n') + 1);
  ReadingTable readings(store);
  DictionaryLine fields;
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (parseDictionaryLine(line, fields)) {
      std::uint32_t reading = readings.idOf(fields.reading, all);
      store.entries.push_back({reading, glossOffset(fields, line, store.bytes)});
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

}  // namespace yomidex
