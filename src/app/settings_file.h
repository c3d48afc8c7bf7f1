// The settings file: the options a user wants for every run, kept in a file
// of their own, one option a line as on the command line (--format=rich,
// --loose, --dictionary=/usr/share/...; an option and its value may also be
// split by blanks), with blank lines and lines that begin with # between.
// Its options stand before those of the command line, which come after them
// and so win; every option that turns something on has a form that turns it
// off for one run (--no-loose, --format=plain, --color=never, ...). A
// dictionary it names is used only where the working folder has no
// Yomidexconfig.dat.
//
// Where it is: the file YOMIDEX_CONFIG names; else
// $XDG_CONFIG_HOME/yomidex/config, else $HOME/.config/yomidex/config
// (%APPDATA%\yomidex\config on Windows). It is read where standard input or
// standard output is a terminal, or where YOMIDEX_CONFIG names it, unless
// the command line says --no-config: a script that drives yomidex through
// pipes on both sides gets the console's own protocol, whatever the user's
// settings.

#ifndef YOMIDEX_APP_SETTINGS_FILE_H_
#define YOMIDEX_APP_SETTINGS_FILE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "util/status.h"
#include "util/text_file.h"

namespace yomidex {

// What a settings file asks: its options in order, to stand before the
// command line's (a --dictionary among them kept apart, see above), their
// values views into its text.
struct SettingsFileOptions {
  TextBuffer text;
  std::vector<GivenOption> given;
};

// Where the settings file is; nothing where no variable names a place.
// `named` is set where YOMIDEX_CONFIG named it.
std::optional<std::string> settingsFilePath(bool& named);

// Whether the settings file is to be read: not for --no-config
// (`noConfig`); else where `atTerminal` (standard input or output is one)
// or it was `named`.
inline bool readsSettingsFile(bool noConfig, bool atTerminal, bool named) {
  return !noConfig && (atTerminal || named);
}

// Reads the settings file at `path` into `options`. A file that is not there
// has no options, unless it was `named`. Fails, with one line that names the
// file (and the line and the option) for its message, where it cannot be
// read, where another than the user may have written it (it belongs to
// another user than the user or root, or group or others may write it or
// its folder), or where a line is no option that a setting can be.
Status readSettingsFile(const std::string& path, bool named, SettingsFileOptions& options);

}  // namespace yomidex

#endif  // YOMIDEX_APP_SETTINGS_FILE_H_
