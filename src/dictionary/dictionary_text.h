// A dictionary's text as yomidex reads it, and how: the file's bytes as
// they are, or the text a gzip file holds; converted from its charset to
// EUC-JP; its lines, in their format, made word list lines (line_format.h).
// What is read is bounded: a text that would pass its bound fails to be
// read, and never takes the memory it claims.

#ifndef YOMIDEX_DICTIONARY_DICTIONARY_TEXT_H_
#define YOMIDEX_DICTIONARY_DICTIONARY_TEXT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "dictionary/dictionary_bytes.h"
#include "dictionary/line_format.h"
#include "dictionary/line_numbers.h"
#include "util/charset.h"
#include "util/file_identity.h"
#include "util/status.h"
#include "util/text_file.h"

namespace yomidex {

struct DictionaryOptions {
  bool useIndexFile = true;                               // read and write compiled index files
  bool loose = false;                                     // queries are looked up loosely (--loose)
  Charset charset = Charset::kEucJp;                      // of the dictionary file's bytes
  DictionaryFormat format = DictionaryFormat::kWordList;  // how its lines are read
  // The user's cache of index files (util/user_cache.h); where empty, none
  // is read or written there.
  std::string cacheFolder;
  // The conversion dictionary whose word order ranks entries for
  // --sort=best (word_order.h), read when the first such answer needs it
  // and no index file holds the entries' ranks by it; where empty, or
  // where it cannot be read, none.
  std::string wordOrderPath;
  // Whether answers are ranked best first: an index file that holds the
  // entries' ranks by the word order named is then preferred.
  bool bestFirst = false;
  // The character dictionary (KANJIDIC) whose kanji frequencies rank
  // English answers and conjugations best first (kanji_frequency.h), read
  // at the first such answer; where empty, or where it cannot be read, none.
  std::string kanjiFrequencyPath = "";
  // Whether a file compressed with gzip is read as the text it holds (where
  // --dictionary-format names a format); and that text's bound.
  bool readsCompressed = false;
  std::size_t mostTextBytes = kMaxDictionaryTextBytes;
};

// A dictionary's text as read: word list lines, and the steps of their
// numbers in the file as published where they were made of lines of
// another format (line_numbers.h).
struct DictionaryText {
  TextBuffer text;
  std::vector<LineStep> lineSteps;
};

// Reads the dictionary at `path` as text in the charset `options` name,
// converted to EUC-JP, its lines in their format made word list lines;
// where `identity` is not null, with the identity of the very file read
// and what it is. Fails as Dictionary::open says.
Status readDictionary(const std::string& path, const DictionaryOptions& options,
                      DictionaryText& text, FileIdentity* identity = nullptr,
                      FileAccess* access = nullptr);

// Whether the dictionary at `path`, which is as `access` says, may have an
// index file: a regular file of a folder of files, not named through the
// system's folders of devices or processes (/dev/stdin, /proc/self/fd/0),
// where it is whatever a descriptor holds at the time.
bool indexable(const std::string& path, const FileAccess& access);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DICTIONARY_TEXT_H_
