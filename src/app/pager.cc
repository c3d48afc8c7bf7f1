#include "app/pager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;
#endif

namespace yomidex {
namespace {

// The variables that name the pager, the first set first; and the pager
// where none is set.
constexpr const char* kPagerVariables[] = {"YOMIDEX_PAGER", "PAGER"};
constexpr char kDefaultPager[] = "less";
// What less is told where LESS is not set: quit where the text fits one
// screen (F), pass colour through (R), leave the screen as it was (X).
constexpr char kLessSettings[] = "LESS=FRX";

// The terminal's size on standard output: rows and columns.
struct ScreenSize {
  std::size_t rows = 24;
  std::size_t columns = 80;
};

ScreenSize screenSize() {
  ScreenSize size;
#if defined(_WIN32)
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
    size.rows = static_cast<std::size_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
    size.columns = static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
  }
#else
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0) {
    size.rows = window.ws_row;
    size.columns = window.ws_col;
  }
#endif
  return size;
}

}  // namespace

std::optional<Pager> Pager::fromEnvironment() {
  for (const char* variable : kPagerVariables) {
    if (const char* command = std::getenv(variable)) {
      if (*command == '\0') return std::nullopt;
      return Pager(command);
    }
  }
#if defined(_WIN32)
  return std::nullopt;
#else
  return Pager(kDefaultPager);
#endif
}

bool Pager::tallerThanTheScreen(std::string_view text) {
  ScreenSize screen = screenSize();
  // Each line takes a row for each screen width of its bytes (a character
  // of two or three bytes takes two columns or fewer); the prompt that
  // follows an answer takes one more.
  std::size_t rows = 1;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    rows += end == 0 ? 1 : (end + screen.columns - 1) / screen.columns;
    if (rows > screen.rows) return true;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return false;
}

#if defined(_WIN32)

bool Pager::show(std::string_view text) const {
  std::FILE* pager = _popen(command_.c_str(), "w");
  if (pager == nullptr) return false;
  // A pager quit early makes the rest of the write fail: that ends the answer.
  std::fwrite(text.data(), 1, text.size(), pager);
  // The command interpreter says only that the command failed, not why:
  // where it did, the answer is written directly.
  return _pclose(pager) == 0;
}

#else

// The shell's status for a command it could not find or run.
constexpr int kCommandNotFound = 127;

bool Pager::show(std::string_view text) const {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  // The shell runs the command with the pipe for its standard input, in the
  // environment of the program (with LESS where it is not set).
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.push_back(*variable);
  std::string less = kLessSettings;
  if (std::getenv("LESS") == nullptr) environment.push_back(less.data());
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::string shell = "/bin/sh";
  std::string flag = "-c";
  std::string command = command_;
  char* arguments[] = {shell.data(), flag.data(), command.data(), nullptr};
  pid_t child = 0;
  int spawned =
      posix_spawn(&child, shell.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  if (spawned != 0) {
    close(pipeEnds[1]);
    return false;
  }
  // A pager quit before the end closes the pipe: the write fails (with no
  // SIGPIPE, ignored meanwhile), and that ends the answer.
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  for (std::size_t written = 0; written < text.size();) {
    ssize_t wrote = write(pipeEnds[1], text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    written += static_cast<std::size_t>(wrote);
  }
  close(pipeEnds[1]);
  sigaction(SIGPIPE, &before, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return !(WIFEXITED(status) && WEXITSTATUS(status) == kCommandNotFound);
}

#endif

}  // namespace yomidex
