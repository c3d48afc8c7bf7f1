// The invariants of the dictionary's parser, load phase and index pass that
// must hold for every input, whatever its bytes: checked by the fuzz targets
// on arbitrary input and by ordinary tests on random input. Each check
// returns an empty string when the invariant holds, else a description of
// what broke.

#ifndef YOMIDEX_TESTING_DICTIONARY_INVARIANTS_H_
#define YOMIDEX_TESTING_DICTIONARY_INVARIANTS_H_

#include <string>
#include <string_view>

#include "dictionary/index_file.h"

namespace yomidex::test {

// One dictionary line (without its line feed): a blank line yields nothing;
// any other yields the fields the step-by-step reference gives; `sourceLine`
// is the line up to its first NUL; every other field is a subsequence of it;
// and stepping through a field by characters finds no quote bracket, except
// as a headword's first character when it was the line's first.
std::string checkParsedLine(std::string_view line);

// A whole dictionary file read as the edict family gives the same word
// list lines made in place as made apart, within their bound. And loaded
// in one part and in several: every
// non-blank line of its text yields exactly one entry, the index holds one
// entry per stored entry, lists exactly what the multimap reference model
// lists, in its order, and a lookup of each key finds that key's entries.
std::string checkLoadedFile(std::string_view fileBytes);

// A whole dictionary file, loaded (see checkLoadedFile for the load): its
// wildcard patterns and English words made of its keys and glosses find
// what plain filters over its listing find.
std::string checkSearchesOfFile(std::string_view fileBytes);

// A whole dictionary file, loaded: its index written to an index file and
// read back lists and looks up the same.
std::string checkIndexFileOfFile(std::string_view fileBytes);

// `fileBytes` written to a temporary file and opened as a compiled index
// file for the dictionary identity its header names; false when refused.
bool openAsIndexFile(std::string_view fileBytes, OpenedIndexFile& opened);

// Any bytes as a compiled index file, opened for the dictionary identity its
// header names, as they are and with their checksums made anew: refused, or
// every read either finds the file damaged or stays within it, every lookup
// (exact, loose, pattern, English, as written, the lines of what they find)
// ends, and no gloss holds a line feed.
std::string checkIndexFileBytes(std::string_view fileBytes);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_DICTIONARY_INVARIANTS_H_
