#include "app/line_editor.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/query_console.h"

#if defined(YOMIDEX_HAVE_LIBEDIT)
#include <editline/readline.h>
#include <unistd.h>
#endif

namespace yomidex {

#if defined(YOMIDEX_HAVE_LIBEDIT)

namespace {

// The query added to the history last.
std::string& lastRemembered() {
  static std::string last;
  return last;
}

// Tab is no key of the console's: it completes nothing (not the working
// folder's file names, the editor's habit) and types nothing.
void quietTab() {
  rl_initialize();
  rl_add_defun(
      "yomidex-tab", [](int, int) { return 0; }, '\t');
}

// The editor reads characters in the encoding of the locale: in the "C"
// locale it would drop every byte that is not ASCII. So it takes the user's
// locale, and where that is a one-byte locale (or none is set), UTF-8, the
// encoding of today's terminals. The rest of the program reads and writes
// bytes and depends on no locale.
bool useTerminalEncoding() {
  std::setlocale(LC_CTYPE, "");
  if (MB_CUR_MAX == 1) std::setlocale(LC_CTYPE, "C.UTF-8");
  quietTab();
  return true;
}

void remember(const std::string& query) {
  if (query.empty() || isQuitWord(query) || query == lastRemembered()) return;
  add_history(query.c_str());
  lastRemembered() = query;
}

}  // namespace

bool lineEditingBuiltIn() { return true; }

ReadStatus readEditedLine(std::string& typed, std::size_t maxBytes) {
  static const bool ready = useTerminalEncoding();
  (void)ready;
  const std::string prompt(kPrompt);
  errno = 0;
  char* line = readline(prompt.c_str());
  if (line == nullptr) {
    // The editor gives no line both at the end of input and when the
    // terminal's read fails; only the failed read leaves its error.
    if (errno == EIO || errno == EBADF) return ReadStatus::kInputFailed;
    // Ctrl-D leaves the cursor after the prompt: the line is ended, so that
    // what comes next starts a line of its own.
    ssize_t ended = write(STDOUT_FILENO, "\n", 1);
    (void)ended;
    return ReadStatus::kEndOfInput;
  }
  typed.assign(line, std::min(std::strlen(line), maxBytes));
  std::free(line);
  remember(typed);
  return ReadStatus::kQuery;
}

#else

bool lineEditingBuiltIn() { return false; }

ReadStatus readEditedLine(std::string&, std::size_t) { return ReadStatus::kEndOfInput; }

#endif

}  // namespace yomidex
