// What yomidex tells a user at a terminal when a run cannot start or the
// dictionary looks wrong: one line on standard error, and only when standard
// error is a terminal (see terminal.h). Through pipes and in scripts a run
// that cannot start stays silent, with status 1, and nothing warns.

#ifndef YOMIDEX_APP_DIAGNOSIS_H_
#define YOMIDEX_APP_DIAGNOSIS_H_

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"

namespace yomidex {

// `failure` (what opening the dictionary named `name` said), with a hint
// where the name begins with "~/", which no shell expanded there.
std::string dictionaryFailure(const std::string& failure, std::string_view name);

// The same for the character dictionary of --kanji: where no option named
// it (`named`), with where one comes from.
std::string kanjiDictionaryFailure(const std::string& failure, std::string_view name, bool named);

// Where the dictionary has readings but not one of them became a romaji
// key without "[X]": what it looks like instead, from its first bytes
// (UTF-8, Shift_JIS, or edict's readings in [ ]), and what to do.
std::optional<std::string> dictionaryWarning(Dictionary& dictionary, std::string_view name);

// Where the dictionary was read as word list lines (no --dictionary-format
// was given) but begins as a compressed file or as edict's own files do
// (their header line): the option that reads it, as a note. Its answers
// are the word list's all the same.
std::optional<std::string> formatNote(Dictionary& dictionary, std::string_view name);

}  // namespace yomidex

#endif  // YOMIDEX_APP_DIAGNOSIS_H_
