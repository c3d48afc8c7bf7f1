/*
 * Asks the system which of the three standard streams are terminals, then derives from those
 * answers and the environment what a run may do with them. The helpers exist in two sets with the
 * same names, Windows and POSIX, chosen at compile time, so the function that fills the Terminal
 * is written once for both. Nothing is kept between calls: each one asks the system again. Apart
 * from that, a newline step can be registered for SIGINT.
 */
#include "app/terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "util/ending_signals.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yomidex {
namespace {

#if defined(_WIN32)

bool isTerminal(int fd) { return _isatty(fd) != 0; }

Charset charsetOfCodePage(unsigned codePage) {
  switch (codePage) {
    case 65001:
      return Charset::kUtf8;
    case 932:
      return Charset::kShiftJis;
    default:
      return Charset::kEucJp;
  }
}

Charset terminalCharset() { return charsetOfCodePage(GetConsoleOutputCP()); }

// The system's code page: what the command line's arguments are in.
Charset shellCharset() { return charsetOfCodePage(GetACP()); }

// The Windows console needs no terminfo.
bool terminalDescribed() { return false; }

// Whether standard output's console takes the terminal's colour sequences:
// its virtual terminal mode is turned on here where it can be.
bool outputTakesColour() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails for a pipe or a file, so redirected output ends here. The mode it reads
  // is the base for the new one, which keeps the flags already set.
  if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &mode)) return false;
  return SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

#else

bool isTerminal(int fd) { return isatty(fd) != 0; }

Charset terminalCharset() {
  // The locale's charset, asked without changing the program's locale.
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  // newlocale gives a null locale where the environment names one that is not installed.
  if (locale == static_cast<locale_t>(0)) return Charset::kEucJp;
  // The name nl_langinfo_l returns belongs to `locale`, so it must be looked up before freelocale.
  std::optional<Charset> charset = charsetNamed(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return charset.value_or(Charset::kEucJp);
}

// The shell speaks the locale's charset too.
Charset shellCharset() { return terminalCharset(); }

// The folders terminfo looks in, in its order.
std::vector<std::string> terminfoFolders() {
  std::vector<std::string> folders;
  if (const char* terminfo = std::getenv("TERMINFO")) folders.emplace_back(terminfo);
  if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> kStandard = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo", "/usr/lib/terminfo"};
  const char* list = std::getenv("TERMINFO_DIRS");
  if (list == nullptr) {
    folders.insert(folders.end(), kStandard.begin(), kStandard.end());
    return folders;
  }
  std::string rest = list;
  // An empty entry stands for the standard folders. The bound is <= so that a trailing colon
  // counts: "/a:" gives "/a", then at start 3, its size, an empty entry. An empty list likewise
  // gives one.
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
  return folders;
}

bool outputTakesColour() { return true; }

// Whether terminfo has a description of the terminal TERM names, looked up
// where terminfo looks.
bool terminalDescribed() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string(term).find('/') != std::string::npos) {
    return false;
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& folder : terminfoFolders()) {
    // An entry is filed under the first character of its name or that character's hex code: xterm
    // is x/xterm or 78/xterm.
    for (const std::string& letter : {std::string(1, term[0]), std::string(hex)}) {
      struct stat info;
      if (stat((folder + "/" + letter + "/" + term).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return true;
      }
    }
  }
  return false;
}

#endif

}  // namespace

Terminal terminalOfThisProcess() {
  Terminal terminal;
  terminal.input = isTerminal(0);
  terminal.output = isTerminal(1);
  terminal.error = isTerminal(2);
  terminal.console = terminal.input && terminal.output;
  terminal.hints = terminal.input && terminal.error;
  terminal.atTerminal = terminal.input || terminal.output;
  const char* term = std::getenv("TERM");
  // outputTakesColour() stands last because on Windows it changes the console's mode, which must
  // not happen where colour is already ruled out. NO_COLOR counts even when empty, and an unset
  // TERM does not rule colour out.
  terminal.colour = terminal.output && std::getenv("NO_COLOR") == nullptr &&
                    (term == nullptr || std::string(term) != "dumb") && outputTakesColour();
  if (terminal.console) {
    terminal.described = terminalDescribed();
    terminal.charset = terminalCharset();
  }
  terminal.shell = shellCharset();
  return terminal;
}

void endLineOnInterrupt() {
#if !defined(_WIN32)
  // write is async-signal-safe, as stdio is not.
  addEndingStep(SIGINT, [](int) {
    ssize_t written = write(STDOUT_FILENO, "\n", 1);
    (void)written;
  });
#endif
}

}  // namespace yomidex
