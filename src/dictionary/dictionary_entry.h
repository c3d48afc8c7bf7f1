// The in-memory dictionary as loaded: the dictionary's bytes, held once; the
// record one dictionary line yields; and the entry store that holds the
// records under their reading as written.
//
// The store is a multimap from reading to entry in meaning: its order is the
// reading as written (bytes compared as unsigned, a proper prefix first), then
// the order of the file. In form it is compact: the entries in file order,
// each naming its reading by number in a table of readings, and every field a
// run of the dictionary's bytes rather than a copy. The table holds each
// reading once for each stretch of the file that was loaded on its own (see
// dictionary_loader.h), numbered in file order: where two numbers name equal
// readings, every entry naming the lower comes first in the file. So the
// store's order is also the reading, then its number, then the file.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/text_file.h"

namespace yomidex {

// A run of the dictionary's bytes: `size` bytes from `offset`.
struct ByteSpan {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// The most bytes a dictionary may hold: its offsets are 32-bit numbers.
inline constexpr std::uint64_t kMaxDictionaryBytes = UINT32_MAX;

// The longest text a dictionary file may have: its bytes are the text and
// the line feed that closes it.
inline constexpr std::size_t kMaxDictionaryTextBytes = kMaxDictionaryBytes - 1;

// Bytes gathered one run after another, numbered from `start` on: the fields
// copied out of a dictionary's text (numbered after the text), or the romaji
// keys of an index (numbered from 0). A run is never moved once added.
// Adding past kMaxDictionaryBytes throws std::length_error.
class ByteArena {
 public:
  ByteArena() = default;
  explicit ByteArena(std::uint64_t start) : start_(start) {}

  // Whether `offset` is one of this arena's, or past them.
  bool holds(std::uint32_t offset) const { return offset >= start_; }
  std::string_view view(ByteSpan span) const {
    return std::string_view(bytes_).substr(span.offset - start_, span.size);
  }
  // The bytes from `offset` to the end of the arena.
  std::string_view from(std::uint32_t offset) const {
    return std::string_view(bytes_).substr(offset - start_);
  }
  std::size_t size() const { return bytes_.size(); }

  void reserve(std::size_t bytes);
  // Copies `bytes` in.
  ByteSpan add(std::string_view bytes);
  // Copies `bytes` and a line feed in; returns where they begin.
  std::uint32_t addLine(std::string_view bytes);

  // The bytes, taken out; the arena is left empty.
  std::string release() { return std::move(bytes_); }

 private:
  void makeRoom(std::size_t bytes) const;

  std::uint64_t start_ = 0;
  std::string bytes_;
};

// Every byte a record refers to: the file's text as read, followed (in offset
// terms) by an arena of the fields that are not a run of the text as they
// stand, such as a gloss from whose middle quote brackets were removed.
// Offsets up to text().size() (the line feed after the text) are in the text;
// the arena's begin one past that.
class DictionaryBytes {
 public:
  DictionaryBytes() : arena_(1) {}
  explicit DictionaryBytes(TextBuffer text);  // std::length_error when too large

  std::string_view text() const { return text_.view(); }
  std::string_view view(ByteSpan span) const {
    return arena_.holds(span.offset) ? arena_.view(span) : text().substr(span.offset, span.size);
  }

  // The bytes from `offset` up to the next line feed. The text ends with one
  // and every line added to the arena does, so there always is one.
  std::string_view lineFrom(std::uint32_t offset) const;

  // The offset of `byte`, a byte of the text or the line feed that follows it.
  std::uint32_t offsetInText(const char* byte) const {
    return static_cast<std::uint32_t>(byte - text_.data());
  }

  // Copies `bytes`, or `bytes` and a line feed, into the arena.
  ByteSpan add(std::string_view bytes) { return arena_.add(bytes); }
  std::uint32_t addLine(std::string_view bytes) { return arena_.addLine(bytes); }

 private:
  TextBuffer text_;
  ByteArena arena_;
};

// One dictionary line's entry. Of its fields only the reading (the key of
// the store, and what the index pass converts) and the gloss (the one field
// printed) are kept: nothing reads the headword or the whole line after the
// line has been parsed.
struct DictionaryEntry {
  std::uint32_t reading;  // the reading as written: EntryStore::readings[reading]
  std::uint32_t gloss;    // where the gloss begins; it runs to the next line feed
};

// Entries keyed by their reading as written in the dictionary file.
struct EntryStore {
  DictionaryBytes bytes;
  std::vector<ByteSpan> readings;        // see above
  std::vector<DictionaryEntry> entries;  // in file order

  std::string_view readingOf(const DictionaryEntry& entry) const {
    return bytes.view(readings[entry.reading]);
  }
  std::string_view glossOf(const DictionaryEntry& entry) const {
    return bytes.lineFrom(entry.gloss);
  }
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_ENTRY_H_
