// What every lookup of a dictionary gives: the entries it found, as hits in
// index order (see reading_index.h), each entry once. A hit names its
// entry's place in that order and the romaji key it is filed under; the
// dictionary fills in its gloss (and, where asked, its line) and parses it
// (see answer.h) before it hands the hits out, so that an answer can be
// made from them alone.
//
// The views point into the dictionary's bytes and stay valid until the
// dictionary's next lookup.

#ifndef YOMIDEX_DICTIONARY_HITS_H_
#define YOMIDEX_DICTIONARY_HITS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace yomidex {

struct Hit {
  std::uint32_t position = 0;   // the entry's place in index order
  std::uint32_t keyNumber = 0;  // the number of the key it is filed under
  std::string_view key;         // that romaji key
  std::string_view gloss;
  std::string_view line;  // the dictionary line it came from, where asked for
  // That line's number (1 for the first), where asked for: a text of at
  // most 4 GiB has fewer lines than 2^32.
  std::uint32_t lineNumber = 0;
  // Where the entry was parsed, the number of what was parsed of it in its
  // answer (see Answer::parsedOf).
  std::uint32_t parsed = kNotParsed;
  // Where the entry was found as a form the query may be a conjugation of
  // (see deinflected_hits.h): the forms undone, from the entry's dictionary
  // form outward; null for an entry the query found itself.
  const std::vector<std::string_view>* deinflectedForms = nullptr;

  static constexpr std::uint32_t kNotParsed = UINT32_MAX;
};

// How much of each hit an answer makes whole besides its gloss, each level
// all of the one before: nothing more; its dictionary line and the words
// parsed from it; its senses parsed from the gloss; its line's number.
enum class HitDetail { kGloss, kWords, kSenses, kLineNumber };

using Hits = std::vector<Hit>;

// Puts `hits`, gathered by several lookups, in index order, each entry once.
void putInIndexOrder(Hits& hits);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_HITS_H_
