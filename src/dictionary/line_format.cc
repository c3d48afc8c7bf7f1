#include "dictionary/line_format.h"

#include "dictionary/edict_format.h"
#include "dictionary/index_file_cache.h"
#include "dictionary/kanjidic.h"

namespace yomidex {
namespace {

// No answer numbers the lines of a character dictionary: they take no steps.
void kanjidicToWordList(TextBuffer& text, std::vector<LineStep>& steps) {
  text = kanjidicAsWordList(text.view());
  steps.clear();
}

// By DictionaryFormat. Name, converter, index kind, entry numbers, reads
// compressed, how its files begin.
constexpr LineFormat kLineFormats[] = {
    {"wordlist", nullptr, kWordListIndex, false, false, nullptr},                     // kWordList
    {"edict", convertToWordList, kWordListIndex, true, true, beginsWithEdictHeader},  // kEdict
    {"", kanjidicToWordList, kKanjiIndex, false, true, nullptr},                      // kKanjidic
};

}  // namespace

const LineFormat& lineFormatOf(DictionaryFormat format) {
  return kLineFormats[static_cast<std::size_t>(format)];
}

std::uint64_t mostWordListBytesOf(DictionaryFormat format, std::uint64_t bytes) {
  if (lineFormatOf(format).toWordList == nullptr) return bytes;
  return kMostWordListBytesPerByte * bytes + kWordListBytesOfAnyText;
}

std::optional<DictionaryFormat> namedFormatBeginning(std::string_view text) {
  for (std::size_t f = 0; f < std::size(kLineFormats); ++f) {
    const LineFormat& format = kLineFormats[f];
    if (!format.name.empty() && format.beginsAsItsFiles != nullptr &&
        format.beginsAsItsFiles(text)) {
      return static_cast<DictionaryFormat>(f);
    }
  }
  return std::nullopt;
}

std::optional<DictionaryFormat> dictionaryFormatNamed(std::string_view name) {
  for (std::size_t f = 0; f < std::size(kLineFormats); ++f) {
    if (!name.empty() && kLineFormats[f].name == name) return static_cast<DictionaryFormat>(f);
  }
  return std::nullopt;
}

}  // namespace yomidex
