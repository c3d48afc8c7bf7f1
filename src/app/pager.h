// The pager: where standard output is a terminal, an answer taller than the
// screen is shown through a pager, as version control and database consoles
// do. The pager is the command YOMIDEX_PAGER names, else PAGER, else less
// (on Windows only one that PAGER names), run by the shell with the answer
// on its standard input; LESS is set to FRX where it is not set, so that
// less leaves a short answer on the screen, passes colour through and keeps
// the screen. A pager quit before the answer's end ends that answer, never
// the program; a pager that cannot be started (the shell says 127; on
// Windows, the command interpreter says it failed) leaves the answer to be
// written directly.

#ifndef YOMIDEX_APP_PAGER_H_
#define YOMIDEX_APP_PAGER_H_

#include <optional>
#include <string>
#include <string_view>

namespace yomidex {

class Pager {
 public:
  // The pager the environment names; nothing where it names none (an empty
  // variable, or no PAGER on Windows).
  static std::optional<Pager> fromEnvironment();

  explicit Pager(std::string command) : command_(std::move(command)) {}

  // Whether `text` is taller than the terminal on standard output.
  static bool tallerThanTheScreen(std::string_view text);

  // Shows `text` through the pager and waits until it ends. False where the
  // pager could not be started: nothing of `text` was shown.
  bool show(std::string_view text) const;

  const std::string& command() const { return command_; }

 private:
  std::string command_;
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_PAGER_H_
