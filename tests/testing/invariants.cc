/*
 * Runs the line parser, the loader and index pass, the kana conversions, the romaji fold and the
 * query console on given bytes, and compares the results with reference models or with rules
 * worked out again here. The helpers judge blank lines and quote brackets without calling the
 * parser, so a mistake there can't hide itself. Each check stops at the first broken rule and
 * passes the offending bytes through describe, which makes them printable.
 */
#include "testing/invariants.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "app/query_console.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/index_pass.h"
#include "dictionary/text_file.h"
#include "kana/kana_converter.h"
#include "kana/kana_table.h"
#include "kana/romaji_fold.h"
#include "kana/romaji_rules.h"
#include "testing/failing_streams.h"
#include "testing/reference.h"
#include "testing/reference_model.h"

namespace yomidex::testing {
namespace {

// Greedy scan: each byte of `part` is sought after the place of the one before, so order and
// repeats count. "aa" is not a subsequence of "ab", and an empty `part` always passes.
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
    // A byte from A1 to FE takes the next one with it, so a bracket's bytes that straddle two
    // characters don't count: B0 A1 D6 steps over B0 A1 and then sees D6 alone, not A1 D6. At the
    // end of the field substr clips the pair to one byte.
    std::size_t size = byte >= 0xA1 && byte <= 0xFE ? 2 : 1;
    if (isQuoteBracket(field.substr(i, size))) return i;
    i += size;
  }
  return std::string_view::npos;
}

std::string describe(std::string_view what, std::string_view bytes) {
  std::string text(what);
  text += ": \"";
  for (unsigned char byte : bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    // A backslash is escaped as well, to \x5C, so that a literal one can't be taken for the start
    // of an escaped byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text + "\"";
}

// A blank line, judged without the parser's own code: up to the first NUL,
// only ASCII whitespace and full-width spaces.
bool looksBlank(std::string_view line) {
  // Without a NUL, find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('\0'));
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    // Skips the second byte of a full-width space here and the first in the loop's own step. A
    // lone A1 at the end is no space, so the line isn't blank.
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
  // Both values being equal means the two disagree: either a blank line was filed or a non-blank
  // one was dropped.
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
  // The fields are views, and this is the one allowed to start with the line's own first bracket.
  std::string_view opening = entry.headword.empty() ? entry.reading : entry.headword;
  for (const std::string_view* field : {&entry.headword, &entry.reading, &entry.gloss}) {
    std::string_view rest = *field;
    // Compared by address rather than by text, so the exemption goes to a field that starts where
    // the opening field does, and not to another one that merely reads the same. Only the first
    // two bytes are exempt; a second bracket right after them still fails.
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
    // A last line without a line feed ends where the text does; the matching min below keeps
    // remove_prefix from going past the end.
    std::size_t end = std::min(rest.find('\n'), rest.size());
    if (!looksBlank(rest.substr(0, end))) ++lines;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // The reference starts from the raw file bytes, while the loader below gets the text after
  // applyTextMode.
  Listing expected = listingOf(referenceIndex(referenceStore(fileBytes)));
  // The expected listing is the same for every part count, so where the text is split must not
  // show in the entries or their order. Each round starts with a fresh store and index.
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
      // Both ends of the run must match, so a lookup that finds only some entries of a repeated
      // key fails, as does a key with no entries at all.
      if (found.first != run.first || found.last != run.last || run.empty()) {
        return describe("lookup of a key misses its entries in", fileBytes);
      }
    }
  }
  return {};
}

std::string checkToKatakana(const std::string& reading) {
  std::string katakana = kanaConverter.toKatakana(reading);
  if (katakana.size() != reading.size()) return describe("katakana changed the length of", reading);
  for (std::size_t i = 0; i < reading.size(); i += 2) {
    std::string unit = reading.substr(i, 2);
    // Units in the map are held only to the length rule above; others must come through byte for
    // byte, including a single byte left over at an odd end.
    if (kanaConverter.byHiragana.count(unit) == 0 && katakana.compare(i, unit.size(), unit) != 0) {
      return describe("katakana changed a unit outside the hiragana map in", reading);
    }
  }
  return {};
}

std::string checkToRomaji(const std::string& reading) {
  std::string romaji = kanaConverter.toRomaji(reading);
  for (char c : romaji) {
    if (c < 0x20 || c > 0x7E) return describe("romaji not printable ASCII for", reading);
  }
  if (romaji != referenceRomaji(reading))
    return describe("romaji differs from the rules for", reading);
  return {};
}

std::string checkTableKanaRomaji(std::string_view choice) {
  std::vector<KanaRow> rows;
  for (std::size_t i = 0; std::string_view(kKanaTable[i].romaji) != kKanaTableEnd; ++i) {
    rows.push_back(kanaRowOf(kKanaTable[i]));
  }
  std::string reading;
  for (unsigned char byte : choice) {
    // The low bit picks the script and the other seven the row, wrapped to the table: byte 5 gives
    // row 2 in katakana, byte 4 the same row in hiragana.
    const KanaRow& row = rows[(byte >> 1) % rows.size()];
    reading += byte & 1 ? row.katakana : row.hiragana;
  }
  if (kanaConverter.toRomaji(reading).find(kUnknownUnitMarker) != std::string::npos) {
    return describe("[X] from a reading of table kana", reading);
  }
  return {};
}

std::string checkFold(std::string_view text) {
  std::string folded = foldRomaji(text);
  // The half is rounded down: 5 bytes may become at most 7, and a single byte may not grow.
  if (folded.size() > text.size() + text.size() / 2)
    return describe("the fold grew more than half", text);
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii && !std::all_of(folded.begin(), folded.end(), [](char c) { return (c & 0x80) == 0; })) {
    return describe("the fold of ASCII text is not ASCII", text);
  }
  std::string again;
  foldRomaji(text, again);
  if (again != folded) return describe("the two forms of the fold differ for", text);
  return {};
}

std::string checkConsole(std::string_view input) {
  Listing filed;
  // The keys cover special cases: an empty key that an empty line finds, a repeated key that must
  // give two answer lines, and "q u", which starts like a quit word but is an ordinary query.
  for (const char* key : {"", "hashi", "hashi", "ka", "kan'", "q u"}) {
    filed.emplace_back(key, std::string("gloss of ") + key);
  }
  ReadingIndex index = readingIndexOf(filed);
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  ConsoleEnd end = runQueryConsole(index, in, out);
  std::string output = out.str();
  // The same input from a stream whose read fails where the input ends.
  FailingInput failing{std::string(input)};
  std::istream failingIn(&failing);
  std::ostringstream failingOut;
  ConsoleEnd failingEnd = runQueryConsole(index, failingIn, failingOut);

  // The queries, found without the console's code: the lines that end with
  // a line feed, up to a quit word, and a last line without one, which a
  // failing read cuts off.
  std::vector<std::string> queries;
  std::size_t consumed = 0;
  bool quitAtLineFeed = false;
  std::optional<std::string> lastLine;
  while (consumed < input.size()) {
    std::size_t lineFeed = input.find('\n', consumed);
    bool hasLineFeed = lineFeed != std::string_view::npos;
    std::string line(
        input.substr(consumed, hasLineFeed ? lineFeed - consumed : std::string_view::npos));
    // Moves past the whole line before it is shortened below, so the tail of an overlong line is
    // not expected to be a query of its own.
    consumed = hasLineFeed ? lineFeed + 1 : input.size();
    if (hasLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, kQueryBufferSize - 1);
    // Cut before the quit test, so "quit" followed by a NUL and more bytes still counts as a quit
    // word.
    line = line.substr(0, line.find('\0'));
    if (!hasLineFeed) {
      // Kept apart from `queries` because the two runs treat it differently: a normal end of input
      // answers it, a failing read loses it.
      lastLine = line;
    } else if (line == "q" || line == "qu" || line == "qui" || line == "quit") {
      quitAtLineFeed = true;
      break;
    } else {
      queries.push_back(line);
    }
  }
  bool lastIsQuitWord = lastLine && isQuitWord(*lastLine);

  // Reads the stream's buffer directly, so an end-of-file state on `in` doesn't matter. After a
  // quit line exactly the bytes behind it must remain; otherwise nothing may.
  std::string rest(std::istreambuf_iterator<char>(in), {});
  if (rest != input.substr(consumed)) return describe("read past a quit word in", input);
  if (end != (quitAtLineFeed || lastIsQuitWord ? ConsoleEnd::kQuitWord : ConsoleEnd::kEndOfInput)) {
    return describe("the console ended wrongly on", input);
  }
  // An unterminated "quit" ends the normal run as a quit word but this one as a failure, since the
  // read fails before the line is complete.
  if (failingEnd != (quitAtLineFeed ? ConsoleEnd::kQuitWord : ConsoleEnd::kInputFailed)) {
    return describe("the console ended wrongly on failing", input);
  }

  // Builds the expected output by a linear scan in filing order: "hashi" gives the prompt, two
  // result lines and an empty line, while an unknown word gives the prompt and "No match." with an
  // empty line.
  auto answerTo = [&](const std::string& query) {
    std::string answer = std::string(kPrompt);
    std::size_t matches = 0;
    for (const auto& [key, gloss] : filed) {
      if (key != query) continue;
      answer += query + "\t" + gloss + "\n";
      ++matches;
    }
    return answer + (matches == 0 ? "No match.\n\n" : "\n");
  };
  std::string answered;
  for (const std::string& query : queries) answered += answerTo(query);
  // Must be taken before the last line's answer is added. The extra prompt is the one shown before
  // the read that fails or brings the quit word.
  std::string answeredBeforeFailure = answered + std::string(kPrompt);
  if (lastLine && !lastIsQuitWord) answered += answerTo(*lastLine);
  answered += kPrompt;
  if (output != answered) return describe("answers differ for", input);
  if (failingOut.str() != answeredBeforeFailure) {
    return describe("answers differ before a failing read for", input);
  }
  return {};
}

}  // namespace yomidex::testing
