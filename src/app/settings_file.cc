#include "app/settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/file_identity.h"
#include "util/text_file.h"
#include "util/user_cache.h"

namespace yomidex {
namespace {

constexpr char kNamingVariable[] = "YOMIDEX_CONFIG";

// More than any settings file holds: a larger file is no settings file.
constexpr std::size_t kMostSettingsBytes = std::size_t{1} << 20;

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// `line` without its comment: a `#` that begins the line or follows a
// blank begins one, to the line's end (--dictionary=/x/edict  # words).
std::string_view withoutComment(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t')) {
      return line.substr(0, at);
    }
  }
  return line;
}

// The arguments of one line: the option alone, or, where blanks part it from
// its value before any "=", the option and its value.
std::vector<std::string_view> argumentsOf(std::string_view line) {
  std::size_t blank = line.find_first_of(" \t");
  // Without "=", find() gives npos, the largest value, so the line is split: "--limit 20" becomes
  // "--limit" and "20". A "=" before the first blank keeps it whole: "--dictionary=/a b" is one
  // argument, the blank part of its value.
  if (blank == std::string_view::npos || line.find('=') < blank) return {line};
  return {line.substr(0, blank), trimmed(line.substr(blank))};
}

}  // namespace

std::optional<std::string> settingsFilePath(bool& named) {
  named = false;
  if (const char* file = std::getenv(kNamingVariable); file != nullptr && *file != '\0') {
    named = true;
    return std::string(file);
  }
  std::string folder = userConfigFolder("yomidex");
  if (folder.empty()) return std::nullopt;
  return (std::filesystem::path(folder) / "config").string();
}

Status readSettingsFile(const std::string& path, bool named, SettingsFileOptions& options) {
  std::error_code error;
  if (!named &&
      std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
    return Status();
  }
  FileIdentity identity;
  FileAccess access;
  Status read =
      readRegularTextFile(path, options.text, kMostSettingsBytes, false, &identity, &access);
  if (!read.ok()) return read.within("cannot read the settings file " + path);
  // Another's settings could make yomidex read any dictionary.
  if (std::optional<std::string> why = whyOthersMayHaveWritten(access, folderAccessOf(path))) {
    options.text = TextBuffer();
    return Status(Status::Code::kUnusable, "the settings file " + path + " is not used: " + *why);
  }
  std::string_view rest = options.text.view();
  for (std::size_t number = 1; !rest.empty(); ++number) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = trimmed(withoutComment(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty()) continue;
    CommandLine parsed = parseArguments(argumentsOf(line), OptionPlace::kSettingsFile);
    std::string where = path + ":" + std::to_string(number) + ": ";
    if (parsed.command == Command::kUsageError) {
      return Status(Status::Code::kUnusable, where + parsed.usageError);
    }
    if (parsed.command != Command::kRunConsole) {
      return Status(Status::Code::kUnusable, where + "not a setting '" + std::string(line) + "'");
    }
    options.given.insert(options.given.end(), parsed.given.begin(), parsed.given.end());
  }
  return Status();
}

}  // namespace yomidex
