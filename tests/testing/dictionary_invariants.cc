#include "testing/dictionary_invariants.h"

#include <algorithm>
#include <string>

#include "dictionary/dictionary_line.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/reading_index_builder.h"
#include "testing/describe.h"
#include "testing/reference_model.h"
#include "testing/reference_parse.h"
#include "util/text_file.h"

namespace yomidex::test {
namespace {

bool isSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

bool isQuoteBracket(std::string_view character) {
  return character == "\xA1\xD6" || character == "\xA1\xD7";
}

// Steps through `field` as the parser steps through a line; the first
// quote-bracket character found, or npos.
std::size_t firstQuoteBracket(std::string_view field) {
  for (std::size_t i = 0; i < field.size();) {
    unsigned char byte = static_cast<unsigned char>(field[i]);
    std::size_t size = byte >= 0xA1 && byte <= 0xFE ? 2 : 1;
    if (isQuoteBracket(field.substr(i, size))) return i;
    i += size;
  }
  return std::string_view::npos;
}

// A blank line, judged without the parser's own code: up to the first NUL,
// only ASCII whitespace and full-width spaces.
bool looksBlank(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    if (line.substr(i, 2) == "\xA1\xA1") {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

std::string checkParsedLine(std::string_view line) {
  DictionaryLine entry;
  bool filed = parseDictionaryLine(line, entry);
  if (filed == looksBlank(line)) return describe("blank test wrong for", line);
  if (!filed) return {};
  std::string_view content = line.substr(0, line.find('\0'));
  if (entry.sourceLine != content) return describe("sourceLine is not the content of", line);
  for (const std::string_view* field : {&entry.headword, &entry.reading, &entry.gloss}) {
    if (!isSubsequence(*field, content)) return describe("field not a subsequence of", line);
  }
  // The line's first character is kept even when it is a quote bracket; it
  // opens the headword, or the reading when the headword became the reading.
  bool firstIsBracket = isQuoteBracket(content.substr(0, 2));
  std::string_view opening = entry.headword.empty() ? entry.reading : entry.headword;
  for (const std::string_view* field : {&entry.headword, &entry.reading, &entry.gloss}) {
    std::string_view rest = *field;
    if (firstIsBracket && rest.data() == opening.data() && rest.size() >= 2) rest.remove_prefix(2);
    if (firstQuoteBracket(rest) != std::string::npos) {
      return describe("quote bracket left in a field of", line);
    }
  }
  ReferenceEntry expected = referenceParse(line);
  if (entry.headword != expected.headword || entry.reading != expected.reading ||
      entry.gloss != expected.gloss) {
    return describe("fields differ from the step-by-step parse of", line);
  }
  return {};
}

std::string checkLoadedFile(std::string_view fileBytes) {
  std::string text(fileBytes);
  applyTextMode(text);
  std::size_t lines = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    if (!looksBlank(rest.substr(0, end))) ++lines;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Listing expected = listingOf(referenceIndex(referenceStore(fileBytes)));
  for (std::size_t parts : {1, 2, 3, 5}) {
    EntryStore store;
    loadDictionaryInParts(TextBuffer::copyOf(text), store, parts);
    if (store.entries.size() != lines) {
      return describe("entry count differs from non-blank lines in", fileBytes);
    }
    ReadingIndex index;
    buildReadingIndex(store, index);
    if (index.size() != lines) return describe("index size differs from store size for", fileBytes);
    if (listingOf(index) != expected) {
      return describe(
          "index differs from the reference model (" + std::to_string(parts) + " parts) for",
          fileBytes);
    }
    for (std::size_t k = 0; k < index.keyCount(); ++k) {
      ReadingIndex::Run found = index.find(index.key(k));
      ReadingIndex::Run run = index.entriesOf(k);
      if (found.first != run.first || found.last != run.last || run.empty()) {
        return describe("lookup of a key misses its entries in", fileBytes);
      }
    }
  }
  return {};
}

}  // namespace yomidex::test
