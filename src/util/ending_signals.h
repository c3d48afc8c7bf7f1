// The signals that end a program (Ctrl-C's SIGINT, SIGTERM, SIGHUP) and
// the steps a program takes before one ends it: each step added runs, the
// last added first, then the signal's action as it was before any step was
// added (by default the end of the program by that signal, which its exit
// status shows: 130 for Ctrl-C). A signal ignored stays ignored. A step
// does only what is safe in a signal handler (write(2), unlink(2), a flag).
// On Windows no step runs.

#ifndef YOMIDEX_UTIL_ENDING_SIGNALS_H_
#define YOMIDEX_UTIL_ENDING_SIGNALS_H_

namespace yomidex {

// Adds `step`, given the signal, to what runs before `signal` ends the
// program; at most kMostEndingSteps steps a signal, a step more is not
// added (false).
bool addEndingStep(int signal, void (*step)(int));

inline constexpr int kMostEndingSteps = 4;

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_ENDING_SIGNALS_H_
