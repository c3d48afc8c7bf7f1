// Every byte that a loaded dictionary's records refer to: the file's text as
// read, then (in offset terms) an arena of the fields that are not a run of
// the text as they stand, such as a gloss from whose middle quote brackets
// were removed. Offsets up to text().size() (the line feed after the text)
// are in the text; the arena's begin one past that. All of it fits 32-bit
// offsets.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_BYTES_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/line_numbers.h"
#include "util/byte_arena.h"
#include "util/text_file.h"

namespace yomidex {

// The most bytes a dictionary may hold: its offsets are 32-bit numbers.
inline constexpr std::uint64_t kMaxDictionaryBytes = kMaxByteOffset;

// The longest text a dictionary file may have: its bytes are the text and
// the line feed that closes it.
inline constexpr std::size_t kMaxDictionaryTextBytes = kMaxDictionaryBytes - 1;

// Where the arena of a dictionary whose text is `text` begins.
inline std::uint64_t arenaStartAfter(std::string_view text) {
  return std::uint64_t{text.size()} + 1;
}

// The bytes of `span`, in `text` or in `arena`, which follows it.
inline std::string_view viewOf(std::string_view text, const ByteArena& arena, ByteSpan span) {
  return arena.holds(span.offset) ? arena.view(span) : text.substr(span.offset, span.size);
}

// The offset of `byte`, a byte of `text` or the line feed that follows it.
inline std::uint32_t offsetInText(std::string_view text, const char* byte) {
  return static_cast<std::uint32_t>(byte - text.data());
}

class DictionaryBytes {
 public:
  DictionaryBytes() : arena_(1) {}
  explicit DictionaryBytes(TextBuffer text);  // std::length_error when too large

  std::string_view text() const { return text_.view(); }
  // The steps of the numbers of the text's lines in the file as published,
  // where it was read in another format (line_numbers.h).
  std::vector<LineStep>& lineSteps() { return lineSteps_; }
  const std::vector<LineStep>& lineSteps() const { return lineSteps_; }
  const ByteArena& arena() const { return arena_; }
  std::string_view view(ByteSpan span) const { return viewOf(text(), arena_, span); }

  // The bytes from `offset` up to the next line feed. The text ends with one
  // and every line added to the arena does, so there always is one.
  std::string_view lineFrom(std::uint32_t offset) const;

  // Copies `bytes`, or `bytes` and a line feed, into the arena.
  ByteSpan add(std::string_view bytes) { return arena_.add(bytes); }
  std::uint32_t addLine(std::string_view bytes) { return arena_.addLine(bytes); }
  // Appends an arena that was numbered from where this one starts (see
  // arenaStartAfter); returns how its offsets change.
  OffsetShift append(ByteArena&& arena) { return arena_.append(std::move(arena)); }

 private:
  TextBuffer text_;
  std::vector<LineStep> lineSteps_;
  ByteArena arena_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_BYTES_H_
