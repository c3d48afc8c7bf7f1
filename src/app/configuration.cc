#include "app/configuration.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "dictionary/dictionary_bytes.h"
#include "util/text_file.h"

namespace yomidex {
namespace {

bool sameButForCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The working folder, for messages; "." when it cannot be asked.
std::string workingFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

// Why the configuration file gave no name: `status`, the failure to read it,
// or success where it names none.
Status configurationFailure(const Status& status) {
  std::string where = std::string(kConfigFileName) + " in " + workingFolder();
  std::string line = status.ok() ? where + " names no dictionary file"
                                 : "cannot open " + where + ": " + status.message();
  line += "; it names the dictionary file (see yomidex --help)";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    std::string name = entry.path().filename().string();
    if (name != kConfigFileName && sameButForCase(name, kConfigFileName)) {
      line += "; " + name + " is there, but the name is " + kConfigFileName;
      break;
    }
  }
  return Status(status.ok() ? Status::Code::kUnusable : status.code(), line);
}

// The bytes of the configuration file read: its first word, a file's name,
// stands in them (blanks before it, a path's length); what follows is not
// read.
constexpr std::size_t kMostConfigurationBytes = std::size_t{64} << 10;

}  // namespace

std::string firstWord(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  std::size_t start = text.find_first_not_of(kWhitespace);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_first_of(kWhitespace, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

Configuration readConfiguration() {
  Configuration configuration;
  TextBuffer text;
  Status status = readRegularTextFile(kConfigFileName, text, kMostConfigurationBytes, true);
  if (!status.ok()) {
    std::error_code error;
    configuration.absent = std::filesystem::status(kConfigFileName, error).type() ==
                           std::filesystem::file_type::not_found;
    configuration.status = configurationFailure(status);
    return configuration;
  }
  configuration.dictionary = firstWord(text.view());
  if (configuration.dictionary.empty()) configuration.status = configurationFailure(Status());
  return configuration;
}

}  // namespace yomidex
