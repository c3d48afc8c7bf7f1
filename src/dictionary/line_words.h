// The words of a dictionary line as the parser (dictionary_line.h) gives
// them: what an answer shows of an entry beside its gloss, and what a query
// typed as written is compared with. The word as written is the headword, or
// the reading where the line has no reading bracket (there the word itself
// is the reading); a comment has none.

#ifndef YOMIDEX_DICTIONARY_LINE_WORDS_H_
#define YOMIDEX_DICTIONARY_LINE_WORDS_H_

#include <deque>
#include <string>
#include <string_view>

namespace yomidex {

struct LineWords {
  std::string_view word;     // the headword, or the reading where there is none
  std::string_view reading;  // the reading in 【 】, where the line has one
  bool hasReading = false;
};

// The words of `line` (without its line feed), parsed: views into `line`
// where they stand in it as they are, else into strings added to `store`.
LineWords wordsOfLine(std::string_view line, std::deque<std::string>& store);

// wordsOfLine(line).word, without parsing where the word stands in the line
// as it is (no quote bracket in it): then a view into `line`; else parsed
// into `buffer` and a view of that.
std::string_view wordOfLine(std::string_view line, std::string& buffer);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_LINE_WORDS_H_
