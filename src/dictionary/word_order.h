// The word order of a kana-to-kanji conversion dictionary, in the format of
// SKK-JISYO: for each reading, its words in the order people mean them.
//
//   ;; a comment
//   きょう /今日/京/強;annotation/
//   かu /買/飼/[う/買/飼/]/
//
// A reading of words without okurigana is kana; one of verbs and adjectives
// (okuri-ari) is the kana of the stem and the first letter of the
// okurigana's romaji (かu for 買う, たb for 食べる, たかi for 高い), its words
// the stems. What follows a word's ";" is a note about it; a "[...]" block
// lists the words again for one okurigana and is passed over. A line that is
// none of these is passed over, never fatal.
//
// The order is read once from the text of such a file: its readings are
// sorted into a table of views, and each look-up reads the words of one
// reading: at most kMostWordsRead fields between slashes (a word, a
// program, an empty field or a field of a block, each counts) within its
// first kMostBytesRead bytes, so that no line costs more than that however
// long or however made it is.

#ifndef YOMIDEX_DICTIONARY_WORD_ORDER_H_
#define YOMIDEX_DICTIONARY_WORD_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/text_file.h"

namespace yomidex {

class WordOrder {
 public:
  // Lists no word.
  WordOrder() = default;
  // The order of the conversion dictionary whose text, as read from its
  // file (EUC-JP, or UTF-8 where its first line says "coding: utf-8"), is
  // `text`; EUC-JP is kept as it is.
  explicit WordOrder(TextBuffer text);

  WordOrder(const WordOrder&) = delete;
  WordOrder& operator=(const WordOrder&) = delete;

  // The place (0 for the first) of the word written `headword` among the
  // words of its reading `reading` (both EUC-JP; the reading in hiragana or
  // katakana): under the reading as it is; for a word that `inflects` (a
  // verb or adjective) whose headword ends in hiragana, also under the
  // okuri-ari reading of its stem, the better of the two. kNotListed where
  // the dictionary lists it under neither.
  std::uint32_t placeOf(std::string_view headword, std::string_view reading,
                        bool inflects = true) const;

  // How many readings it lists.
  std::size_t readingCount() const { return readings_.size(); }

  static constexpr std::uint32_t kNotListed = UINT32_MAX;
  // The text of a conversion dictionary read at most: a longer file is not
  // one (the largest published are under 30 MiB).
  static constexpr std::size_t kMostTextBytes = std::size_t{64} << 20;
  // The fields of one reading read at most, and the bytes of its line:
  // words after them rank as unlisted. (The longest line of Debian's
  // skkdic has 240 fields and 2,338 bytes.)
  static constexpr std::uint32_t kMostWordsRead = 1000;
  static constexpr std::size_t kMostBytesRead = std::size_t{64} << 10;

 private:
  // The place of `headword`, a word with okurigana, under the okuri-ari
  // reading of its stem made of `hiragana`, its reading.
  std::uint32_t okuriAriPlaceOf(std::string_view headword, const std::string& hiragana) const;
  // Whether `text` says on its first line that it is in UTF-8.
  static bool isUtf8(std::string_view text);
  // Finds the readings of `text` (EUC-JP), which the order keeps.
  void readReadings(std::string_view text);
  // The words of `reading` (as the file writes them), or empty.
  std::string_view wordsOf(std::string_view reading) const;

  TextBuffer read_;        // the text as read, where it is EUC-JP
  std::string converted_;  // else the text converted to EUC-JP
  // Each reading, and the words that follow it ("/今日/京/"), by reading.
  std::vector<std::pair<std::string_view, std::string_view>> readings_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_WORD_ORDER_H_
