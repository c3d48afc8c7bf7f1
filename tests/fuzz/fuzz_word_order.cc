// Fuzz target: a conversion dictionary's text (dictionary/word_order.h),
// and the places of words and readings cut from the same bytes: every
// place is kNotListed or within the words a reading's line is read for.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_order.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = yomidex::fuzz::bytesOf(data, size);
  yomidex::WordOrder order{yomidex::TextBuffer::copyOf(input)};
  // The input's pieces between blanks, slashes and line ends: readings and
  // words as the text writes them, and whatever else stands there.
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < input.size() && pieces.size() < 64;) {
    std::size_t end = input.find_first_of(" /\n", at);
    if (end == std::string_view::npos) end = input.size();
    if (end > at) pieces.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    for (bool inflects : {false, true}) {
      std::uint32_t place = order.placeOf(pieces[i + 1], pieces[i], inflects);
      bool within =
          place == yomidex::WordOrder::kNotListed || place < yomidex::WordOrder::kMostWordsRead;
      yomidex::fuzz::require(within ? ""
                                    : "a place beyond the words read: " + std::to_string(place));
    }
  }
  return 0;
}
