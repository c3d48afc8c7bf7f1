#include "app/line_editor.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/query_console.h"

#if defined(YOMIDEX_HAVE_LIBEDIT)
#include "util/shared_library.h"
// Its declarations only: the library is loaded when a terminal needs it.
#include <editline/readline.h>
#include <unistd.h>
#endif

namespace yomidex {

#if defined(YOMIDEX_HAVE_LIBEDIT)

namespace {

// The functions of libedit the console calls, from the library loaded at
// the first need: a run through pipes never loads it, nor the libraries it
// needs in turn.
struct Editor {
  decltype(&::readline) readline = nullptr;
  decltype(&::add_history) addHistory = nullptr;
  decltype(&::rl_initialize) initialize = nullptr;
  decltype(&::rl_add_defun) addDefun = nullptr;
};

// The library's name, as the dynamic loader finds it (its soname).
constexpr const char* kLibraryName = YOMIDEX_LIBEDIT_SONAME;

// The editor's functions; null where the library cannot be loaded.
const Editor* editor() {
  static const Editor* loaded = []() -> const Editor* {
    static SharedLibrary library;
    std::string why;
    if (!library.load(kLibraryName, why)) return nullptr;
    static Editor functions;
    bool found = library.find("readline", functions.readline) &&
                 library.find("add_history", functions.addHistory) &&
                 library.find("rl_initialize", functions.initialize) &&
                 library.find("rl_add_defun", functions.addDefun);
    return found ? &functions : nullptr;
  }();
  return loaded;
}

// The query added to the history last.
std::string& lastRemembered() {
  static std::string last;
  return last;
}

// Tab is no key of the console's: it completes nothing (not the working
// folder's file names, the editor's habit) and types nothing.
void quietTab() {
  editor()->initialize();
  editor()->addDefun(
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

// The editor made ready once, before its first use: initializing it again
// would drop its history.
void makeReady() {
  static const bool ready = useTerminalEncoding();
  (void)ready;
}

void remember(const std::string& query) {
  if (query.empty() || isQuitWord(query) || query == lastRemembered()) return;
  editor()->addHistory(query.c_str());
  lastRemembered() = query;
}

}  // namespace

void recallInEditor(const std::vector<std::string>& queries) {
  makeReady();
  for (const std::string& query : queries) remember(query);
}

bool lineEditingBuiltIn() { return true; }

bool lineEditorLoads() { return editor() != nullptr; }

ReadStatus readEditedLine(std::string& typed, std::size_t maxBytes) {
  makeReady();
  const std::string prompt(kPrompt);
  errno = 0;
  char* line = editor()->readline(prompt.c_str());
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

bool lineEditorLoads() { return false; }

ReadStatus readEditedLine(std::string&, std::size_t) { return ReadStatus::kEndOfInput; }

void recallInEditor(const std::vector<std::string>&) {}

#endif

}  // namespace yomidex
