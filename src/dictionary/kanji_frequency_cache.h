// KANJIDIC's kanji frequencies (kanji_frequency.h) kept in the user's cache
// of index files, so that a run reads 13 KB rather than the 1.2 MB of
// KANJIDIC at its first answer that weighs them (English, conjugations):
// an English answer of a thousand entries then costs little more ranked
// than not.
//
// The file is named after KANJIDIC's resolved path, as an index file is
// (index_file_cache.h), and holds the identity KANJIDIC had when it was
// read: it is used only while the file named is as it was, trusted as an
// index file in the cache is, and whole (a checksum covers every byte).
// Any other file is passed over and KANJIDIC read again, then kept anew.
// A KANJIDIC that changed too shortly before for its identity to tell
// (the index file's time rule) is not kept.
//
// Layout, every number an unsigned little-endian integer:
//   offset size  field
//   0      8     magic: the bytes "YDXKANJI"
//   8      4     format version: kKanjiPlacesVersion
//   12     4     number of places: KanjiFrequencies::kPlaces
//   16     40    KANJIDIC's identity: device, file number, size, content
//                time and status time (ns), 8 bytes each
//   56     8     checksum64 (seed kKanjiPlacesSeed) of the file, this field
//                taken as zero
//   64     2*N   the places (KanjiFrequencies::placeBytes)

#ifndef YOMIDEX_DICTIONARY_KANJI_FREQUENCY_CACHE_H_
#define YOMIDEX_DICTIONARY_KANJI_FREQUENCY_CACHE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/kanji_frequency.h"
#include "util/file_identity.h"
#include "util/status.h"

namespace yomidex {

inline constexpr std::string_view kKanjiPlacesMagic = "YDXKANJI";
inline constexpr std::uint32_t kKanjiPlacesVersion = 1;
inline constexpr std::uint64_t kKanjiPlacesSeed = 0x6b706c63;  // "kplc"
inline constexpr std::string_view kKanjiPlacesSuffix = ".places";

// Where the frequencies read came from.
enum class KanjiFrequencySource { kKanjidic, kCache };

// Reads the frequencies of the KANJIDIC file at `path`: from the cache of
// index files `cacheFolder` where it holds them as that file is now, else
// from the file, then kept there (silently: where keeping fails, nothing
// changes). An empty `cacheFolder` reads the file alone.
Status readKanjiFrequencies(const std::string& path, const std::string& cacheFolder,
                            KanjiFrequencies& frequencies, KanjiFrequencySource& source);

// The bytes of the file that keeps `frequencies`, read from a KANJIDIC of
// `identity`; and the frequencies of such bytes, false where they are not
// such a file's, or not of `identity`.
std::string kanjiPlacesFile(const KanjiFrequencies& frequencies, const FileIdentity& identity);
bool readKanjiPlacesFile(std::string_view bytes, const FileIdentity& identity,
                         KanjiFrequencies& frequencies);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_KANJI_FREQUENCY_CACHE_H_
