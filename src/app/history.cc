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

// The file at `path` read: its text, or why there is none.
Status readHistoryFile(const std::string& path, TextBuffer& text) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return Status();
  if (error || status.type() != std::filesystem::file_type::regular) {
    return Status(Status::Code::kUnusable, "not a regular file");
  }
  FileIdentity identity;
  FileAccess access;
  bool tooLarge = false;
  Status read = readRegularTextFile(path, text, kMostHistoryBytes, false, &identity, &access);
  if (read.code() == Status::Code::kTooLarge) {
    // Read again as far as the limit, only to learn whose it is.
    tooLarge = true;
    read = readRegularTextFile(path, text, kMostHistoryBytes, true, &identity, &access);
  }
  if (!read.ok()) return read;
  if (!mayBeUsed(access, path)) return Status(Status::Code::kUnusable, "not the user's alone");
  if (tooLarge) return Status(Status::Code::kTooLarge, "larger than a history");
  return Status();
}

}  // namespace

History::History(std::string path, Charset console) : console_(console) {
  if (path.empty()) return;
  std::optional<std::vector<std::string>> lines = linesOf(path);
  if (!lines && !setAside(path)) return;
  path_ = std::move(path);
  if (lines) lines_ = std::move(*lines);
}

std::optional<std::vector<std::string>> History::linesOf(const std::string& path) {
  TextBuffer text;
  Status read = readHistoryFile(path, text);
  if (read.code() == Status::Code::kTooLarge) tooLarge_ = true;
  if (!read.ok()) return std::nullopt;
  return queriesIn(text.view(), console_);
}

// A file that is the user's but larger than any history yomidex writes (one
// another program wrote) is not cut: it is renamed aside, kept whole, and a
// new history begins.
bool History::setAside(const std::string& path) {
  if (!tooLarge_) return false;
  tooLarge_ = false;
  std::string aside = path + ".old";
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) return false;
  note_ = "the history " + path + " is larger than a history of " +
          std::to_string(kMostHistoryLines) + " queries: it is kept as " + aside +
          ", and a new one begins";
  return true;
}

void History::keep(const std::string& query) {
  if (path_.empty() || query.empty() || isQuitWord(query)) return;
  if (!lines_.empty() && lines_.back() == query) return;
  if (query.find('\n') != std::string::npos) return;
  // A text pasted in (--scan reads lines of up to a mebibyte) is not kept:
  // the history keeps queries, and stays small enough to be read whole.
  if (query.size() > kQueryBufferSize - 1) return;
  lines_.push_back(query);
  if (lines_.size() > kMostHistoryLines) lines_.erase(lines_.begin());
  // The file as it is now, with the lines other sessions kept since: the
  // query goes after them, so that sessions at once keep each other's.
  std::optional<std::vector<std::string>> kept = linesOf(path_);
  if (!kept) return;  // (grown too large since: left to the next run)
  if (kept->empty() || kept->back() != query) kept->push_back(query);
  if (kept->size() > kMostHistoryLines) kept->erase(kept->begin());
  if (!makePrivateFolder(std::filesystem::path(path_).parent_path().string()).ok()) return;
  std::string text;
  for (const std::string& line : *kept) text.append(line).append(1, '\n');
  AtomicFile file;
  if (!file.begin(path_, 0600).ok() || !file.append(text).ok()) return;
  Status committed = file.commit();
  (void)committed;
}

}  // namespace yomidex
