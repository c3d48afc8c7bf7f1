#include "dictionary/dictionary_bytes.h"

#include <stdexcept>
#include <utility>

namespace yomidex {

// The line feed after the text takes an offset too: the arena begins past it.
DictionaryBytes::DictionaryBytes(TextBuffer text)
    : text_(std::move(text)), arena_(arenaStartAfter(text_.view())) {
  if (text_.size() + 1 > kMaxDictionaryBytes) throw std::length_error("dictionary too large");
}

std::string_view DictionaryBytes::lineFrom(std::uint32_t offset) const {
  std::string_view rest = arena_.holds(offset)
                              ? arena_.from(offset)
                              : std::string_view(text_.data() + offset, text_.size() + 1 - offset);
  return rest.substr(0, rest.find('\n'));
}

}  // namespace yomidex
