/*
 * Appends runs to one string, with makeRoom called before any byte is stored, so an overflow
 * throws with the contents unchanged.
 */
#include "util/byte_arena.h"

#include <algorithm>
#include <stdexcept>

namespace yomidex {

void ByteArena::makeRoom(std::size_t bytes) const {
  if (start_ + bytes_.size() + bytes > kMaxByteOffset) {
    throw std::length_error("byte arena past its 32-bit offsets");
  }
}

void ByteArena::reserve(std::size_t bytes) {
  bytes_.reserve(std::min<std::uint64_t>(bytes, kMaxByteOffset - start_));
}

ByteSpan ByteArena::add(std::string_view bytes) {
  makeRoom(bytes.size());
  ByteSpan span{static_cast<std::uint32_t>(start_ + bytes_.size()),
                static_cast<std::uint32_t>(bytes.size())};
  bytes_.append(bytes);
  return span;
}

std::uint32_t ByteArena::addLine(std::string_view bytes) {
  // Counts the line feed too, or add could store the text before the limit is found passed.
  makeRoom(bytes.size() + 1);
  ByteSpan span = add(bytes);
  bytes_.push_back('\n');
  return span.offset;
}

OffsetShift ByteArena::append(ByteArena&& other) {
  std::uint32_t landsAt = add(other.bytes_).offset;
  // `by` may wrap: if `other` starts at 100 and lands at 40, it is 2^32 - 60, and offset 150
  // becomes 90.
  OffsetShift shift{static_cast<std::uint32_t>(other.start_),
                    landsAt - static_cast<std::uint32_t>(other.start_)};
  other = ByteArena(other.start_);
  return shift;
}

}  // namespace yomidex
