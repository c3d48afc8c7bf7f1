#include "app/history.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/query_console.h"
#include "util/atomic_file.h"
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

// The lines of the history file at `path`, the last kMostHistoryLines;
// none where there is no file yet; nothing where it may not be used (a
// link, a folder, a file of another's): then it is neither read nor
// written.
std::optional<std::vector<std::string>> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return lines;
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  TextBuffer text;
  FileIdentity identity;
  FileAccess access;
  if (!readRegularTextFile(path, text, kMostHistoryBytes, false, &identity, &access).ok() ||
      !mayBeUsed(access, path)) {
    return std::nullopt;
  }
  std::string_view rest = text.view();
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    if (end > 0) lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (lines.size() > kMostHistoryLines) {
    lines.erase(lines.begin(), lines.end() - kMostHistoryLines);
  }
  return lines;
}

}  // namespace

History::History(std::string path) {
  if (path.empty()) return;
  std::optional<std::vector<std::string>> lines = linesOf(path);
  if (!lines) return;
  path_ = std::move(path);
  lines_ = std::move(*lines);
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
  if (!kept) return;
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
