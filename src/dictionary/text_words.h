// Japanese text read as words, from left to right (--scan, and a query in
// Japanese that finds nothing as a whole): a sentence pasted in is answered
// word by word.
//
// From each place of the text the longest stretch that is a word of the
// dictionary is taken: as written (a headword), in kana (hiragana and
// katakana alike, by the key a reading of it is filed under), or, where
// deinflection is on, as a conjugated form of a word (食べました → 食べる);
// then the next place after it. A stretch where no word begins (punctuation,
// digits, Latin letters, a character no entry has) is passed over as one
// piece, however long. One look-ahead: where the longest word would leave
// the next place beginning no word while after a shorter one a word begins
// that runs over that place, the longest such shorter one is taken. A word
// in kana is in one script (the long vowel mark goes with either).
//
// The work is linear in the text: a word is at most kMostWordCharacters
// characters, and each place is asked once.

#ifndef YOMIDEX_DICTIONARY_TEXT_WORDS_H_
#define YOMIDEX_DICTIONARY_TEXT_WORDS_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/headword_index.h"
#include "util/status.h"

namespace yomidex {

class Lookups;

// A piece of a text: a word, or a stretch where no word begins. Bytes of
// the text (EUC-JP).
struct TextPiece {
  std::size_t start = 0;
  std::size_t size = 0;
  bool word = false;
  // What a word is looked up by, where the reader knows better than its
  // bytes: its dictionary form (食べる of 食べさせられなかった). Empty: the
  // word as it stands.
  std::string lookup = {};
  // The key of the word's reading in this text, where the reader knows it
  // (kyou of 今日 in 今日は): the entries filed under it come first.
  std::string key = {};
  // What a piece that is no word is, where the reader knows: one of
  // kPieceRoles. Empty for blanks, and where the reader cannot tell.
  std::string_view role = {};

  bool operator==(const TextPiece& other) const {
    return start == other.start && size == other.size && word == other.word &&
           lookup == other.lookup && key == other.key && role == other.role;
  }
};

// What a piece that is no word may be: grammar (a particle, an auxiliary
// standing alone, a symbol), what holds no Japanese, a word no dictionary
// has.
inline constexpr std::string_view kParticleRole = "particle";
inline constexpr std::string_view kAuxiliaryRole = "auxiliary";
inline constexpr std::string_view kSymbolRole = "symbol";
inline constexpr std::string_view kAsciiRole = "ascii";
inline constexpr std::string_view kUnknownRole = "unknown";

// The characters of the longest word looked for.
inline constexpr std::size_t kMostWordCharacters = 16;
// The most characters of hiragana a conjugation adds after what begins a
// word (書 + きませんでした).
inline constexpr std::size_t kMostEndingCharacters = 8;

// Puts into `lengths` (empty before) the sizes in bytes of the words that
// begin at byte `at` of the text, in any order.
using WordsAt = std::function<void(std::size_t at, std::vector<std::size_t>& lengths)>;

// The pieces of `text` (EUC-JP), in order, covering it, by the rule above.
std::vector<TextPiece> splitIntoWords(std::string_view text, const WordsAt& wordsAt);

// Who cuts text into words (--text-reader): MeCab where it is installed
// (mecab_splitter.h), else the dictionary's words; or the dictionary's
// words alone.
enum class TextReader { kMeCab, kDictionary };

// The reader --text-reader=`name` names ("mecab", "dictionary"); nothing
// for another.
std::optional<TextReader> textReaderNamed(std::string_view name);

// A way of cutting text into words: the seam a reader of text plugs into.
// The rule above, over a dictionary's words, is one (DictionarySplitter,
// dictionary.h); a new reader is one more implementation, which the run's
// plan chooses.
class TextSplitter {
 public:
  virtual ~TextSplitter() = default;

  // Puts into `pieces` the pieces of `text` (EUC-JP, a query in Japanese),
  // in order, covering it. Fails where what it reads cannot be read or does
  // not fit in memory.
  virtual Status split(std::string_view text, std::vector<TextPiece>& pieces) = 0;

  // The longest text it reads (in bytes), the rest of a longer one cut:
  // one it reads in a second or two, whatever its shape.
  virtual std::size_t mostTextBytes() { return kMostTextBytesByWords; }

  // Some 20,000 characters, far more than a paragraph: the dictionary's
  // words read a text of any shape that long (repeated small kana, random
  // kana, conjugations one after the other) in a second or two.
  static constexpr std::size_t kMostTextBytesByWords = std::size_t{64} << 10;
};

// The words of a dictionary that begin at the places of one text: those
// written so, those in kana filed under their key, and where `deinflect`,
// a conjugated form of either; `loose` as the dictionary's lookups are.
// Each line of the dictionary is read once for all the places. Throws as
// the lookups do.
class DictionaryWords {
 public:
  DictionaryWords(Lookups& lookups, bool loose, bool deinflect, std::string_view text)
      : lookups_(lookups), loose_(loose), deinflect_(deinflect), text_(text) {}

  // A WordsAt of the text.
  void operator()(std::size_t at, std::vector<std::size_t>& lengths);

 private:
  Lookups& lookups_;
  bool loose_;
  bool deinflect_;
  std::string_view text_;
  HeadwordIndex::WordsRead read_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_TEXT_WORDS_H_
