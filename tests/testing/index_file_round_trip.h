// Test helper: an index written to a compiled index file and read back, so
// that the checks made of an index built from the text can be made of the
// same index as a later start reads it.

#ifndef YOMIDEX_TESTING_INDEX_FILE_ROUND_TRIP_H_
#define YOMIDEX_TESTING_INDEX_FILE_ROUND_TRIP_H_

#include <cstdint>
#include <string>

#include "dictionary/index_file.h"
#include "util/file_identity.h"

namespace yomidex::test {

// A dictionary source of `dictionaryBytes` bytes that no change could make
// racy: its status changed long before any file is written. EUC-JP.
IndexSource settledSource(std::uint64_t dictionaryBytes = std::uint64_t{1} << 20);

// A path for a temporary file of this process, new at every call.
std::string temporaryPath(const std::string& suffix);

// `bytes` with every checksum made anew, as whoever made a file by hand
// would: the block checksums of the data, then the header checksum. As they
// are where their header or data offset is cut short or out of range.
std::string resealed(std::string bytes);

// `index`, `loose` and `words` (or no loose or word index) written to a
// temporary index file and opened again with the identity they were written
// with, that of a dictionary exactly as long as the index's text; the
// file's name is removed at once (the mapping keeps it). False when either
// step fails.
bool roundTrip(const ReadingIndex& index, const LooseIndex* loose, OpenedIndexFile& opened,
               const WordIndex* words = nullptr);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_INDEX_FILE_ROUND_TRIP_H_
