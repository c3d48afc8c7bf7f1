#include "app/history.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/query_console.h"
#include "util/atomic_file.h"
#include "util/charset.h"
#include "util/file_identity.h"
#include "util/text_file.h"
#include "util/user_cache.h"

namespace yomidex {
namespace {

// Each query is at most a console line; the file a little more than
// kMostHistoryLines of them.
constexpr std::size_t kMostHistoryBytes = kQueryBufferSize * (kMostHistoryLines + 1);

// Whether the file at `path` is the user's and only the user's to change: a
// regular file of the user's, it and its folder written by nobody else.
bool mayBeUsed(const FileAccess& file, const std::string& path) {
  return file.regular && file.user == currentUser() &&
         !whyOthersMayHaveWritten(file, folderAccessOf(path));
}

// The lines of `text` that are queries the line editor can show: not
// empty, well formed in `console`'s charset (a line that is not would stop
// its recall); the last kMostHistoryLines of them.
std::vector<std::string> queriesIn(std::string_view text, Charset console) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && isWellFormed(line, console)) lines.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (lines.size() > kMostHistoryLines) {
    lines.erase(lines.begin(), lines.end() - kMostHistoryLines);
  }
  return lines;
}

// The file at `path` read: its text, or why there is none (kTooLarge: it is
// the user's, but larger than a history).
Status readHistoryFile(const std::string& path, TextBuffer& text) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return Status();
  if (error || status.type() != std::filesystem::file_type::regular) {
    return Status(Status::Code::kUnusable, "not a regular file");
  }
  FileIdentity identity;
  FileAccess access;
  // A byte past the limit tells a file too large, read once either way.
  Status read = readRegularTextFile(path, text, kMostHistoryBytes + 1, true, &identity, &access);
  if (!read.ok()) return read;
  if (!mayBeUsed(access, path)) return Status(Status::Code::kUnusable, "not the user's alone");
  if (text.size() > kMostHistoryBytes)
    return Status(Status::Code::kTooLarge, "larger than a history");
  return Status();
}

// The queries of the history file at `path` (see queriesIn) into `lines`;
// fails as readHistoryFile does.
Status readHistory(const std::string& path, Charset console, std::vector<std::string>& lines) {
  TextBuffer text;
  Status read = readHistoryFile(path, text);
  if (read.ok()) lines = queriesIn(text.view(), console);
  return read;
}

// Renames the file at `path`, larger than any history yomidex writes (one
// another program wrote), aside, kept whole, so that a new history begins;
// what the user is to be told, or nothing where it cannot be renamed.
std::optional<std::string> setAside(const std::string& path) {
  std::string aside = path + ".old";
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) return std::nullopt;
  return "the history " + path + " is larger than a history of " +
         std::to_string(kMostHistoryLines) + " queries: it is kept as " + aside +
         ", and a new one begins";
}

}  // namespace

History::History(std::string path, Charset console) : console_(console) {
  if (path.empty()) return;
  Status read = readHistory(path, console, lines_);
  if (read.code() == Status::Code::kTooLarge) note_ = setAside(path);
  if (!read.ok() && !note_) return;
  path_ = std::move(path);
}

void History::keep(const std::string& query) {
  if (path_.empty() || query.empty() || isQuitWord(query)) return;
  if (!lines_.empty() && lines_.back() == query) return;
  if (query.find('\n') != std::string::npos) return;
  // A text pasted in (read whole, up to 1 MiB) is not kept:
  // the history keeps queries, and stays small enough to be read whole.
  if (query.size() > kQueryBufferSize - 1) return;
  lines_.push_back(query);
  if (lines_.size() > kMostHistoryLines) lines_.erase(lines_.begin());
  // The file as it is now, with the lines other sessions kept since: the
  // query goes after them, so that sessions at once keep each other's.
  std::vector<std::string> kept;
  if (!readHistory(path_, console_, kept).ok()) return;  // (too large since: the next run's)
  if (kept.empty() || kept.back() != query) kept.push_back(query);
  if (kept.size() > kMostHistoryLines) kept.erase(kept.begin());
  if (!makePrivateFolder(std::filesystem::path(path_).parent_path().string()).ok()) return;
  std::string text;
  for (const std::string& line : kept) text.append(line).append(1, '\n');
  AtomicFile file;
  if (!file.begin(path_, 0600).ok() || !file.append(text).ok()) return;
  Status committed = file.commit();
  (void)committed;
}

}  // namespace yomidex
