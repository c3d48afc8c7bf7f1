#include "app/line_editor.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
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

// The editor reads characters in the encoding of the locale: in the "C"
// locale it would drop every byte that is not ASCII. So it takes the user's
// locale, and where that is a one-byte locale (or none is set), UTF-8, the
// encoding of today's terminals. The rest of the program reads and writes
// bytes and depends on no locale.
bool useTerminalEncoding() {
  std::setlocale(LC_CTYPE, "");
  if (MB_CUR_MAX == 1) std::setlocale(LC_CTYPE, "C.UTF-8");
  return true;
}

void remember(const std::string& query) {
  if (query.empty() || isQuitWord(query) || query == lastRemembered()) return;
  add_history(query.c_str());
  lastRemembered() = query;
}

}  // namespace

bool lineEditingBuiltIn() { return true; }

bool useLineEditor() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

ReadStatus readEditedQuery(std::string& query) {
  static const bool ready = useTerminalEncoding();
  (void)ready;
  const std::string prompt(kPrompt);
  errno = 0;
  char* line = readline(prompt.c_str());
  if (line == nullptr) {
    // The editor gives no line both at the end of input and when the
    // terminal's read fails; only the failed read leaves its error.
    bool failed = errno == EIO || errno == EBADF;
    return failed ? ReadStatus::kInputFailed : ReadStatus::kEndOfInput;
  }
  query = queryOfLine(line);
  std::free(line);
  remember(query);
  return ReadStatus::kQuery;
}

#else

bool lineEditingBuiltIn() { return false; }

bool useLineEditor() { return false; }

ReadStatus readEditedQuery(std::string&) { return ReadStatus::kEndOfInput; }

#endif

}  // namespace yomidex
