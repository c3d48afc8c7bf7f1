#include "dictionary/dictionary_loader.h"

#include <algorithm>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "dictionary/filing.h"

namespace yomidex {
namespace {

std::vector<DictionaryEntry> parseLines(std::string_view text) {
  std::vector<DictionaryEntry> entries;
  entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  DictionaryEntry entry;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    if (parseDictionaryLine(text.substr(0, end), entry)) entries.push_back(std::move(entry));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return entries;
}

}  // namespace

void loadDictionary(std::string_view text, EntryStore& store) {
  std::vector<DictionaryEntry> entries = parseLines(text);
  std::vector<std::string> readings;
  readings.reserve(entries.size());
  for (const DictionaryEntry& entry : entries) readings.push_back(entry.reading);
  // Each parsed entry is filed once and never read again: moved, not copied.
  fileInOrder(readings, store, [&](std::size_t i) { return std::move(entries[i]); });
}

}  // namespace yomidex
