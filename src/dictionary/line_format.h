// Line formats: how the lines of a dictionary file are read, a row each.
// Every format but the word list's own is turned into word list lines as
// it is read, then loaded, indexed and answered as any word list is:
//
//   wordlist  the word list format: HEADWORD 【READING】 GLOSS
//   edict     the edict family (edict, edict2, enamdict): KANJI [KANA]
//             /gloss/, see edict_format.h
//   kanjidic  KANJIDIC's lines, a kanji's under each of its readings (see
//             kanjidic.h): the character dictionary of --kanji, which no
//             option names
//
// A new format is a new row (and its converter): the dictionary, its index
// file and the options read the rows, not the formats.

#ifndef YOMIDEX_DICTIONARY_LINE_FORMAT_H_
#define YOMIDEX_DICTIONARY_LINE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dictionary/line_numbers.h"
#include "util/text_file.h"

namespace yomidex {

// The formats, by the numbers index files record them by (a number once
// given is never given to another format).
enum class DictionaryFormat : std::uint32_t {
  kWordList = 0,
  kEdict = 1,
  kKanjidic = 2,
};

// The word list lines any format makes of a text of n bytes are at most
// kMostWordListBytesPerByte * n + kWordListBytesOfAnyText bytes: the bound
// of a converted text, and of its index file (index_file_format.h).
inline constexpr std::size_t kMostWordListBytesPerByte = 12;
inline constexpr std::size_t kWordListBytesOfAnyText = 4096;

struct LineFormat {
  // The name --dictionary-format gives it; "" where no option names it.
  std::string_view name;
  // Makes the text, as read, word list lines, with the steps of their
  // numbers in the file as published (line_numbers.h); null where its lines
  // are word list lines.
  void (*toWordList)(TextBuffer& text, std::vector<LineStep>& steps);
  // What the names of its index files say of it (index_file_cache.h): a
  // character dictionary's are apart from a word list's.
  std::string_view indexKind;
  // Its glosses may end with the entry's number, which answers show apart
  // (see Answer::glossShown, Answer::sequenceOf).
  bool entryNumbers;
  // A file compressed with gzip is read as the text it holds, even where
  // no option names the format (the word list's own bytes are read as
  // they are unless --dictionary-format names it).
  bool readsCompressed;
  // Whether a text begins as the files of the format do (a header line);
  // null where they begin with no mark of their own.
  bool (*beginsAsItsFiles)(std::string_view text);
};

const LineFormat& lineFormatOf(DictionaryFormat format);

// The most bytes of text a dictionary file of `bytes` bytes gives in
// `format`, as word list lines.
std::uint64_t mostWordListBytesOf(DictionaryFormat format, std::uint64_t bytes);

// The format --dictionary-format=`name` names; nothing for another.
std::optional<DictionaryFormat> dictionaryFormatNamed(std::string_view name);

// The format an option names whose files begin as `text` does, where any:
// what a dictionary read as another format may be instead.
std::optional<DictionaryFormat> namedFormatBeginning(std::string_view text);

// The names --dictionary-format takes, as its usage error lists them.
inline constexpr std::string_view kDictionaryFormatNames = "one of wordlist, edict";

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LINE_FORMAT_H_
