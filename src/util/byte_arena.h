// Bytes gathered one run after another and named by 32-bit offsets: a run
// is a ByteSpan, and an arena numbers its bytes from a start of its own
// choosing, so that its offsets can follow those of other bytes (a file's
// text, say) without overlapping them. A run is never moved once added.
//
// Offsets are 32-bit numbers: adding a byte whose offset would pass
// kMaxByteOffset throws std::length_error.

#ifndef YOMIDEX_UTIL_BYTE_ARENA_H_
#define YOMIDEX_UTIL_BYTE_ARENA_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "util/large_block.h"

namespace yomidex {

// A run of bytes: `size` bytes from `offset`.
struct ByteSpan {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// The highest offset there is.
inline constexpr std::uint64_t kMaxByteOffset = UINT32_MAX;

// How the offsets of an arena change when its bytes are appended to
// another's: those from `from` on move by `by`; lower ones name other bytes
// and stay.
struct OffsetShift {
  std::uint32_t from = 0;
  std::uint32_t by = 0;

  std::uint32_t operator()(std::uint32_t offset) const {
    return offset >= from ? offset + by : offset;
  }
  ByteSpan operator()(ByteSpan span) const { return {(*this)(span.offset), span.size}; }
};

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
  std::uint64_t start() const { return start_; }
  std::size_t size() const { return bytes_.size(); }

  void reserve(std::size_t bytes);
  // Copies `bytes` in.
  ByteSpan add(std::string_view bytes);
  // Copies `bytes` and a line feed in; returns where they begin.
  std::uint32_t addLine(std::string_view bytes);

  // Appends the bytes of `other`, which is left empty; returns how its
  // offsets change (`other` may start where this arena does, or anywhere
  // else).
  OffsetShift append(ByteArena&& other);

  // The bytes, taken out; the arena is left empty.
  LargeString release() { return std::move(bytes_); }

 private:
  void makeRoom(std::size_t bytes) const;

  std::uint64_t start_ = 0;
  LargeString bytes_;  // in large blocks: an arena may hold megabytes
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_BYTE_ARENA_H_
