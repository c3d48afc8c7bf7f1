// What is known about the terminal a run talks to, asked once at start and
// kept in one place: whether a user types at it, whether a person reads
// standard error, which charset it speaks and whether terminfo describes
// it. Through pipes none of it holds, and yomidex speaks bytes.

#ifndef YOMIDEX_APP_TERMINAL_H_
#define YOMIDEX_APP_TERMINAL_H_

#include "util/charset.h"

namespace yomidex {

struct Terminal {
  // Standard input and standard output are both terminals: a user types
  // at the console, in the terminal's charset.
  bool console = false;
  // Standard error is a terminal: a person reads what yomidex says there.
  bool error = false;
  // Standard input is a terminal: a person types the lines read.
  bool input = false;
  // Standard input or standard output is a terminal: a person is there.
  bool atTerminal = false;
  // Standard output is a terminal: long answers may be paged.
  bool output = false;
  // Standard input and standard error are terminals: a person types, and
  // reads hints.
  bool hints = false;
  // Standard output is a terminal that shows colour: NO_COLOR is not set,
  // TERM is not dumb, and (on Windows) the console takes the terminal's
  // sequences.
  bool colour = false;
  // terminfo has a description of the terminal TERM names, so that a line
  // editor can drive it (only asked where `console`).
  bool described = false;
  // The terminal's charset: the locale's (LC_ALL, LC_CTYPE, LANG) on POSIX
  // systems, the console's code page on Windows; EUC-JP for any other
  // than EUC-JP, UTF-8 and Shift_JIS, which keeps bytes as they are (only
  // asked where `console`).
  Charset charset = Charset::kEucJp;
  // The charset of the command line's arguments: the locale's on POSIX
  // systems, the system's code page on Windows; EUC-JP, bytes as they are,
  // for any other than the three.
  Charset shell = Charset::kEucJp;
};

// The terminal of this process.
Terminal terminalOfThisProcess();

// Where the console is a terminal: Ctrl-C, which ends the run as ever
// (status 130), ends the line typed first, so that the shell's prompt
// stands on a line of its own.
void endLineOnInterrupt();

}  // namespace yomidex

#endif  // YOMIDEX_APP_TERMINAL_H_
