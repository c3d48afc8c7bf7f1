// What yomidex tells a user at a terminal when a run cannot start or the
// dictionary looks wrong: one line on standard error, and only when standard
// error is a terminal. Through pipes and in scripts a run that cannot start
// stays silent, with status 1, and nothing warns.

#ifndef YOMIDEX_APP_DIAGNOSIS_H_
#define YOMIDEX_APP_DIAGNOSIS_H_

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/reading_index.h"

namespace yomidex {

// Whether standard error is a terminal.
bool standardErrorIsTerminal();

// The working folder, for messages; "." when it cannot be asked.
std::string workingFolder();

// Why the configuration file gave no dictionary name: it cannot be opened
// (`openError`, an error number, not 0) or names none. With a hint where a
// file of the name in other capitals is there.
std::string configurationFailure(int openError);

// `failure` (what loading the dictionary named `name` said), with a hint
// where the name begins with "~/", which no shell expanded there.
std::string dictionaryFailure(const std::string& failure, std::string_view name);

// Where the index has entries but not one reading became a romaji key
// without "[X]": what the dictionary looks like instead, from its first
// bytes (UTF-8, Shift_JIS, or edict's readings in [ ]), and what to do.
std::optional<std::string> dictionaryWarning(const ReadingIndex& index, std::string_view name);

}  // namespace yomidex

#endif  // YOMIDEX_APP_DIAGNOSIS_H_
