#include "app/diagnosis.h"

#include "dictionary/line_format.h"
#include "kana/romaji_rules.h"
#include "util/gzip.h"

namespace yomidex {
namespace {

constexpr std::size_t kSampleBytes = 64 << 10;
// What a failure to open a dictionary calls it, and the character
// dictionary in its place.
constexpr std::string_view kTheDictionary = "the dictionary ";
constexpr std::string_view kTheCharacterDictionary = "the character dictionary ";
// The most bytes read to tell a file's format from its beginning.
constexpr std::size_t kHeaderBytes = 64;

// Whether `text` holds one of the byte pairs of a script's kana: the
// first byte, and the range of the second.
bool holdsPair(std::string_view text, unsigned char first, unsigned char low, unsigned char high) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(text[i + 1]);
    if (a == first && b >= low && b <= high) return true;
  }
  return false;
}

// What the dictionary's first bytes look like, as advice; "" when nothing.
std::string likelyCause(std::string_view sample) {
  if (sample.find(" [") != std::string_view::npos && sample.find("] /") != std::string_view::npos) {
    return "readings stand in [ ], as Debian's edict writes them: "
           "--dictionary-format=edict reads them";
  }
  // Hiragana and katakana: UTF-8 E3 81 xx to E3 83 xx; Shift_JIS 82 9F to
  // 82 F1 and 83 40 to 83 96.
  if (holdsPair(sample, 0xE3, 0x81, 0x83)) {
    return "its bytes look like UTF-8: try --dictionary-encoding=utf-8";
  }
  if (holdsPair(sample, 0x82, 0x9F, 0xF1) || holdsPair(sample, 0x83, 0x40, 0x96)) {
    return "its bytes look like Shift_JIS: try --dictionary-encoding=shift_jis";
  }
  return "readings are to be EUC-JP kana, in the brackets 0xA1DA 0xA1DB after the headword";
}

}  // namespace

std::optional<std::string> formatNote(Dictionary& dictionary, std::string_view name) {
  std::string beginning = dictionary.textBeginning(kHeaderBytes);
  if (isGzip(beginning)) {
    return std::string(name) +
           " is compressed with gzip: --dictionary-format=edict (or =wordlist) reads it";
  }
  if (std::optional<DictionaryFormat> format = namedFormatBeginning(beginning)) {
    std::string formatName(lineFormatOf(*format).name);
    return std::string(name) + " begins as " + formatName +
           "'s files do: --dictionary-format=" + formatName + " reads it";
  }
  return std::nullopt;
}

std::string dictionaryFailure(const std::string& failure, std::string_view name) {
  if (name.substr(0, 2) == "~/") {
    return failure + "; a name beginning with ~/ is not expanded: give the whole path";
  }
  return failure;
}

std::string kanjiDictionaryFailure(const std::string& failure, std::string_view name, bool named) {
  std::string why = dictionaryFailure(failure, name);
  std::size_t said = why.find(kTheDictionary);
  if (said != std::string::npos) why.replace(said, kTheDictionary.size(), kTheCharacterDictionary);
  if (named) return why;
  return why +
         "; the character dictionary is Debian's kanjidic package, or a file in its "
         "format that --kanji-dictionary names";
}

std::optional<std::string> dictionaryWarning(Dictionary& dictionary, std::string_view name) {
  std::optional<std::string> sample = dictionary.textWhereNoReadingIsKana(kSampleBytes);
  if (!sample) return std::nullopt;
  return "no reading in " + std::string(name) + " is in kana that yomidex reads (every one is " +
         std::string(kUnknownUnitMarker) + "); " + likelyCause(*sample);
}

}  // namespace yomidex
