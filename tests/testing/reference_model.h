// The dictionary's model as its rules read: every entry a record of four
// strings, filed one at a time in two multimaps, first under its reading as
// written and then, in that store's order, under the romaji of its katakana
// reading. The program keeps the same entries in a compact form; tests and
// fuzzers check that its reading index answers exactly as this one does.
// Slow on purpose; for tests and fuzzing only.

#ifndef YOMIDEX_TESTING_REFERENCE_MODEL_H_
#define YOMIDEX_TESTING_REFERENCE_MODEL_H_

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/reading_index.h"
#include "testing/reference_parse.h"

namespace yomidex::test {

using ReferenceStore = std::multimap<std::string, ReferenceEntry>;  // by reading as written
using ReferenceIndex = std::multimap<std::string, ReferenceEntry>;  // by romaji

// The whole file's bytes through text mode, the step-by-step parser and both
// multimaps.
ReferenceStore referenceStore(std::string_view fileBytes);
ReferenceIndex referenceIndex(const ReferenceStore& store);

// (key, gloss) of every entry, in index order.
using Listing = std::vector<std::pair<std::string, std::string>>;
Listing listingOf(const ReferenceIndex& index);
Listing listingOf(const ReadingIndex& index);

// A reading index holding the (key, gloss) pairs of `listing`, which must be
// in index order: for tests of what reads an index.
ReadingIndex readingIndexOf(const Listing& listing);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_REFERENCE_MODEL_H_
