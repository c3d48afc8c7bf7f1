#include "dictionary/dictionary_entry.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace yomidex {

DictionaryBytes::DictionaryBytes(TextBuffer text) : text_(std::move(text)) { makeRoom(0); }

void DictionaryBytes::makeRoom(std::size_t bytes) const {
  // The line feed after the text takes an offset too.
  if (text_.size() + 1 + arena_.size() + bytes > kMaxBytes) {
    throw std::length_error("dictionary too large");
  }
}

std::string_view DictionaryBytes::view(ByteSpan span) const {
  if (span.offset <= text_.size()) return {text_.data() + span.offset, span.size};
  return std::string_view(arena_).substr(span.offset - text_.size() - 1, span.size);
}

std::string_view DictionaryBytes::lineFrom(std::uint32_t offset) const {
  const char* start;
  std::size_t rest;
  if (offset <= text_.size()) {
    start = text_.data() + offset;
    rest = text_.size() + 1 - offset;  // the closing line feed included
  } else {
    start = arena_.data() + (offset - text_.size() - 1);
    rest = arena_.size() - (offset - text_.size() - 1);
  }
  const char* end = static_cast<const char*>(std::memchr(start, '\n', rest));
  return {start, static_cast<std::size_t>(end - start)};
}

ByteSpan DictionaryBytes::add(std::string_view bytes) {
  makeRoom(bytes.size());
  ByteSpan span{static_cast<std::uint32_t>(text_.size() + 1 + arena_.size()),
                static_cast<std::uint32_t>(bytes.size())};
  arena_.append(bytes);
  return span;
}

std::uint32_t DictionaryBytes::addLine(std::string_view bytes) {
  makeRoom(bytes.size() + 1);
  ByteSpan span = add(bytes);
  arena_.push_back('\n');
  return span.offset;
}

}  // namespace yomidex
