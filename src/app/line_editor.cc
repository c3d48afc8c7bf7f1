#include "app/line_editor.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/query_console.h"

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#if defined(YOMIDEX_HAVE_LIBEDIT)
#include <editline/readline.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace yomidex {

bool consoleIsTerminal() { return isatty(0) != 0 && isatty(1) != 0; }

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

// Whether terminfo has a description of the terminal TERM names, looked up
// where terminfo looks: without one the editor would complain on standard
// error and edit blind, so lines are read as from a pipe instead.
bool terminalDescribed() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string(term).find('/') != std::string::npos) {
    return false;
  }
  std::vector<std::string> folders;
  if (const char* terminfo = std::getenv("TERMINFO")) folders.emplace_back(terminfo);
  if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> kStandard = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo", "/usr/lib/terminfo"};
  if (const char* list = std::getenv("TERMINFO_DIRS")) {
    std::string rest = list;
    for (std::size_t start = 0; start <= rest.size();) {
      std::size_t end = std::min(rest.find(':', start), rest.size());
      std::string folder = rest.substr(start, end - start);
      if (folder.empty()) {
        folders.insert(folders.end(), kStandard.begin(), kStandard.end());
      } else {
        folders.push_back(folder);
      }
      start = end + 1;
    }
  } else {
    folders.insert(folders.end(), kStandard.begin(), kStandard.end());
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& folder : folders) {
    for (const std::string& letter : {std::string(1, term[0]), std::string(hex)}) {
      struct stat info;
      if (stat((folder + "/" + letter + "/" + term).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return true;
      }
    }
  }
  return false;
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

bool useLineEditor() { return consoleIsTerminal() && terminalDescribed(); }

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

bool useLineEditor() { return false; }

ReadStatus readEditedLine(std::string&, std::size_t) { return ReadStatus::kEndOfInput; }

#endif

}  // namespace yomidex
