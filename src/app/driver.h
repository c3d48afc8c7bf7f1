// The program's run, in phases, each once and in this order: the settings
// file's options (settings_file.h) and the command line's; the settings (with
// the configuration file and the terminal's defaults); the dictionary opened
// (from its compiled index file or its text); then the console, or the
// answers to the queries given.
//
// Exit status: 0 when the console has ended on a quit word or the end of
// input; 1 when the configuration file or the dictionary file cannot be
// opened or read to its end, the dictionary does not fit in memory, standard
// input cannot be read or standard output cannot be written; 2 for a usage
// error (see command_line.h) or a bad line of the settings file. Queries
// given on the command line end as below.

#ifndef YOMIDEX_APP_DRIVER_H_
#define YOMIDEX_APP_DRIVER_H_

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace yomidex {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
// Queries given on the command line end as grep's searches do: 0 where every
// one found something, 1 where any found nothing (every answer is still
// written), 2 where the run failed. The console keeps the statuses above.
inline constexpr int kExitSomeFoundNothing = 1;
inline constexpr int kExitQueriesFailed = 2;

// Runs the program in the working directory as `arguments` (the command
// line without the program's name) ask (see command_line.h): the console on
// `in` and `out`, or through the line editor where it is to be used (see
// line_editor.h); or the answers to the queries given, on `out`. The run
// is settled into one plan first (settings.h), and answered by the
// answerer the plan names (answerer.h). `err` gets a usage error, a bad
// line of the settings file, why --build-index failed, a note where a text
// is cut (at 1 MiB, or 64 KiB by the dictionary's words), and what --verbose asks (where each index
// came from; the note on a dictionary's format); and, only where standard error is a terminal, why
// a run could not start or answer, the note on the format, what a dictionary without kana readings
// looks like (see diagnosis.h) and, where standard input is one too, hints (see word_answerer.h).
int runYomidex(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace yomidex

#endif  // YOMIDEX_APP_DRIVER_H_
