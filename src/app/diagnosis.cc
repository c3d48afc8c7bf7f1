#include "app/diagnosis.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/configuration.h"

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace yomidex {
namespace {

constexpr std::string_view kUnknownUnit = "[X]";
constexpr std::size_t kSampleBytes = 64 << 10;

// Whether `text` holds one of the byte pairs of a script's kana: the
// first byte, and the range of the second.
bool holdsPair(std::string_view text, unsigned char first, unsigned char low, unsigned char high) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(text[i + 1]);
    if (a == first && b >= low && b <= high) return true;
  }
  return false;
}

// What the dictionary's first bytes look like, as advice; "" when nothing.
std::string likelyCause(std::string_view sample) {
  if (sample.find(" [") != std::string_view::npos && sample.find("] /") != std::string_view::npos) {
    return "readings stand in [ ], as Debian's edict writes them: convert it with "
           "tools/edict-to-yomidex";
  }
  // Hiragana and katakana: UTF-8 E3 81 xx to E3 83 xx; Shift_JIS 82 9F to
  // 82 F1 and 83 40 to 83 96.
  if (holdsPair(sample, 0xE3, 0x81, 0x83)) {
    return "its bytes look like UTF-8: try --dictionary-encoding=utf-8";
  }
  if (holdsPair(sample, 0x82, 0x9F, 0xF1) || holdsPair(sample, 0x83, 0x40, 0x96)) {
    return "its bytes look like Shift_JIS: try --dictionary-encoding=shift_jis";
  }
  return "readings are to be EUC-JP kana, in the brackets 0xA1DA 0xA1DB after the headword";
}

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

}  // namespace

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

std::string workingFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

std::string configurationFailure(int openError) {
  std::string where = std::string(kConfigFileName) + " in " + workingFolder();
  std::string line = openError != 0 ? "cannot open " + where + ": " + std::strerror(openError)
                                    : where + " names no dictionary file";
  line += "; it names the dictionary file (see yomidex --help)";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    std::string name = entry.path().filename().string();
    if (name != kConfigFileName && sameButForCase(name, kConfigFileName)) {
      line += "; " + name + " is there, but the name is " + kConfigFileName;
      break;
    }
  }
  return line;
}

std::string dictionaryFailure(const std::string& failure, std::string_view name) {
  if (name.substr(0, 2) == "~/") {
    return failure + "; a name beginning with ~/ is not expanded: give the whole path";
  }
  return failure;
}

std::optional<std::string> dictionaryWarning(const ReadingIndex& index, std::string_view name) {
  bool anyReading = false;
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    std::string_view key = index.key(k);
    if (key.empty()) continue;  // comments
    if (key.find(kUnknownUnit) == std::string_view::npos) return std::nullopt;
    anyReading = true;
  }
  if (!anyReading) return std::nullopt;
  return "no reading in " + std::string(name) + " is in kana that yomidex reads (every one is " +
         std::string(kUnknownUnit) + "); " + likelyCause(index.textPrefix(kSampleBytes));
}

}  // namespace yomidex
