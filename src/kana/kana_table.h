// The kana table: every kana unit the program can convert, spelled three
// ways. Each record names one unit by its romaji, its hiragana and its
// katakana (EUC-JP byte pairs). Records lie back to back, 10 bytes each, and
// the table ends with a terminator record whose romaji is "end". The table is
// constant; the kana converter walks it once, before main runs.

#ifndef YOMIDEX_KANA_KANA_TABLE_H_
#define YOMIDEX_KANA_KANA_TABLE_H_

#include <cstddef>
#include <string>

namespace yomidex {

// One record of kKanaTable. Each field is a NUL-terminated string.
struct KanaRecord {
  char romaji[4];    // 1 to 3 ASCII characters; small kana start with "+"
  char hiragana[3];  // one EUC-JP character
  char katakana[3];  // one EUC-JP character
};
static_assert(sizeof(KanaRecord) == 10, "records lie back to back, 10 bytes each");

// One kana unit in three spellings: the in-memory form of a record.
struct KanaRow {
  std::string romaji;
  std::string hiragana;
  std::string katakana;
};

// The romaji of the record that ends kKanaTable. Its kana fields hold two
// spaces and are never used.
inline constexpr char kKanaTableEnd[] = "end";

// 88 kana rows, then the terminator.
inline constexpr std::size_t kKanaTableSize = 89;
extern const KanaRecord kKanaTable[kKanaTableSize];

// Copies a record's three fields, each up to its NUL.
KanaRow kanaRowOf(const KanaRecord& record);

}  // namespace yomidex

#endif  // YOMIDEX_KANA_KANA_TABLE_H_
