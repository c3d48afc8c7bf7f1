/*
 * Puts a dictionary's text and the fields copied out of it under one 32-bit numbering, so that an
 * offset alone tells which of the two to read.
 */
#include "dictionary/dictionary_entry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace yomidex {

void ByteArena::makeRoom(std::size_t bytes) const {
  if (start_ + bytes_.size() + bytes > kMaxDictionaryBytes) {
    throw std::length_error("dictionary too large");
  }
}

// A request beyond the offsets left is cut down, not refused; only adding throws.
void ByteArena::reserve(std::size_t bytes) {
  bytes_.reserve(std::min<std::uint64_t>(bytes, kMaxDictionaryBytes - start_));
}

ByteSpan ByteArena::add(std::string_view bytes) {
  makeRoom(bytes.size());
  ByteSpan span{static_cast<std::uint32_t>(start_ + bytes_.size()),
                static_cast<std::uint32_t>(bytes.size())};
  bytes_.append(bytes);
  return span;
}

std::uint32_t ByteArena::addLine(std::string_view bytes) {
  // Counts the line feed before anything is copied, so a failure cannot leave a line without its
  // end.
  makeRoom(bytes.size() + 1);
  ByteSpan span = add(bytes);
  bytes_.push_back('\n');
  return span.offset;
}

// The line feed after the text takes an offset too: the arena begins past it.
DictionaryBytes::DictionaryBytes(TextBuffer text)
    : text_(std::move(text)), arena_(std::uint64_t{text_.size()} + 1) {
  if (text_.size() + 1 > kMaxDictionaryBytes) throw std::length_error("dictionary too large");
}

std::string_view DictionaryBytes::lineFrom(std::uint32_t offset) const {
  // The view takes in the line feed after the text: with 10 bytes of text, offset 10 gives an
  // empty line.
  std::string_view rest = arena_.holds(offset)
                              ? arena_.from(offset)
                              : std::string_view(text_.data() + offset, text_.size() + 1 - offset);
  return rest.substr(0, rest.find('\n'));
}

}  // namespace yomidex
