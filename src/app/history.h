// The history of the queries typed at a terminal, kept from run to run: the
// line editor (line_editor.h) starts with the queries of earlier runs, so
// that Up recalls them, and each query it remembers is kept.
//
// The file is $XDG_STATE_HOME/yomidex/history (see util/user_cache.h), one
// query a line as typed, the last kMostHistoryLines of them. It is read and
// written only by a console with a line editor, never through pipes. It is
// the user's alone: written 0600 in a private folder (0700), each time whole
// (util/atomic_file.h); read only where it is a regular file of the user's
// that group and others may not write, in a folder they may not write
// either. A file that is not so is neither read nor written. Lines that are
// not well formed in the console's charset are passed over; a file larger
// than any history yomidex writes is renamed aside (".old"), whole, and a new
// one begun, which note() then says.
//
// Each query kept is written after the lines the file holds then, so that
// sessions at the same time keep each other's queries.

#ifndef YOMIDEX_APP_HISTORY_H_
#define YOMIDEX_APP_HISTORY_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "util/charset.h"

namespace yomidex {

// The most queries the file keeps: the oldest go first.
inline constexpr std::size_t kMostHistoryLines = 1000;

class History {
 public:
  // The history kept in the file at `path`, of queries typed in `console`'s
  // charset: its lines where the file is there and may be used; none where
  // `path` is empty or it may not.
  History(std::string path, Charset console);

  // The queries of earlier runs, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }

  // What the user is to be told of the file, once; nothing where all is well.
  const std::optional<std::string>& note() const { return note_; }

  // Keeps `query`, where the line editor remembers it (not empty, no quit
  // word, not the one kept last), and writes the file again: its lines as
  // they are now, then `query`. A file that cannot be written is left as
  // it is: the history is a convenience.
  void keep(const std::string& query);

 private:
  Charset console_;
  std::string path_;  // empty where the file is not used
  std::vector<std::string> lines_;
  std::optional<std::string> note_;
};

}  // namespace yomidex

#endif  // YOMIDEX_APP_HISTORY_H_
