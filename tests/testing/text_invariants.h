// The invariants of text read as words that must hold for every text:
// checked by a fuzz target on arbitrary bytes and by an ordinary test on
// the shapes that once cost most. Both readers place every byte of it in a
// piece, in order (MeCab where installed). The text is answered as the program
// answers it with --scan, over a small word list, by each reader (MeCab's as
// a learner reads): in plain answers one "[word]" line (or "[word] see
// above") for each word the splitter finds, in order; in json one
// object for the text, then objects of its words, none of which holds more
// of the text than its own piece. The check returns an empty string when the
// invariants hold, else a description of what broke.

#ifndef YOMIDEX_TESTING_TEXT_INVARIANTS_H_
#define YOMIDEX_TESTING_TEXT_INVARIANTS_H_

#include <string>
#include <string_view>

namespace yomidex::test {

std::string checkTextReading(std::string_view text);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_TEXT_INVARIANTS_H_
