#include "testing/dictionary_invariants.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/edict_format.h"
#include "dictionary/gloss_search.h"
#include "dictionary/index_file.h"
#include "dictionary/index_file_format.h"
#include "dictionary/kanji_frequency.h"
#include "dictionary/kanjidic.h"
#include "dictionary/key_search.h"
#include "dictionary/line_words.h"
#include "dictionary/lookups.h"
#include "dictionary/loose_index.h"
#include "dictionary/reading_index_builder.h"
#include "dictionary/text_words.h"
#include "dictionary/word_order.h"
#include "testing/describe.h"
#include "testing/index_file_round_trip.h"
#include "testing/index_of_text.h"
#include "testing/reference_model.h"
#include "testing/reference_parse.h"
#include "util/gzip.h"
#include "util/little_endian.h"
#include "util/text_file.h"

namespace yomidex::test {
namespace {

// Whether the lines of `wordList`, numbered by `steps`, come from each of the
// `published` lines in turn: the first from line 1, each from the line of
// the one before or the next, the last from the last.
bool numbersEachPublishedLine(std::string_view wordList, const std::vector<LineStep>& steps,
                              std::size_t published) {
  LineNumbers numbers(wordList, CheckedArray<LineStep>(steps.data(), steps.size()));
  std::size_t before = 0;
  for (std::size_t start = 0; start <= wordList.size();) {
    std::size_t line = numbers.lineOf(wordList.data() + start);
    if (line != before && line != before + 1) return false;
    before = line;
    std::size_t end = wordList.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return before == published;
}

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

// Whether `pattern` (`*` for any run) matches the whole of `text`, by a
// table of which prefixes match which: slow and plain.
bool referenceWildcardMatch(std::string_view text, std::string_view pattern) {
  // matched[t] after p pattern bytes: the first t text bytes match them.
  std::vector<char> matched(text.size() + 1, false);
  std::vector<char> next(text.size() + 1);
  matched[0] = true;
  for (char c : pattern) {
    for (std::size_t t = 0; t <= text.size(); ++t) {
      if (c == '*') {
        next[t] = matched[t] || (t > 0 && next[t - 1]);
      } else {
        next[t] = t > 0 && matched[t - 1] && text[t - 1] == c;
      }
    }
    matched.swap(next);
  }
  return matched[text.size()];
}

// The lower-case words of `text`: runs of ASCII letters and digits.
std::set<std::string> referenceWords(std::string_view text) {
  std::set<std::string> words;
  std::string word;
  for (char c : std::string(text) + " ") {
    bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else if (letter) {
      word += c;
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

// Patterns made of the bytes of `key`: its first byte and a star, a star and
// its last byte, both, and a star on each side of its middle byte.
std::vector<std::string> patternsOf(const std::string& key) {
  std::vector<std::string> patterns = {"*"};
  if (key.empty()) return patterns;
  std::string first(1, key.front());
  std::string last(1, key.back());
  patterns.push_back(first + "*");
  patterns.push_back("*" + last);
  patterns.push_back(first + "*" + last);
  patterns.push_back("*" + std::string(1, key[key.size() / 2]) + "*");
  return patterns;
}

// Pattern and English lookups of `index` against plain filters over its
// listing, `expected` (entries by position in index order): the patterns
// and word pairs made of its first entries, each tried once.
std::string checkSearches(const ReadingIndex& index, const Listing& expected,
                          std::string_view fileBytes) {
  constexpr std::size_t kEntriesTried = 8;
  std::set<std::string> patterns;
  std::set<std::vector<std::string>> queries;
  std::vector<std::set<std::string>> wordsOfLine;
  for (const auto& line : expected) wordsOfLine.push_back(referenceWords(line.second));
  for (std::size_t e = 0; e < expected.size() && e < kEntriesTried; ++e) {
    for (std::string& pattern : patternsOf(expected[e].first)) patterns.insert(std::move(pattern));
    std::vector<std::string> query(wordsOfLine[e].begin(), wordsOfLine[e].end());
    if (query.size() > 2) query.resize(2);
    queries.insert(std::move(query));
  }
  for (const std::string& pattern : patterns) {
    std::vector<std::size_t> wanted;
    bool matched = false;
    for (std::size_t l = 0; l < expected.size(); ++l) {
      // The lines of one key stand together: each key matched once.
      const std::string& key = expected[l].first;
      if (l == 0 || key != expected[l - 1].first) matched = referenceWildcardMatch(key, pattern);
      if (matched) wanted.push_back(l);
    }
    std::vector<std::size_t> found;
    for (std::size_t k : keysMatchingWildcard(index, pattern)) {
      ReadingIndex::Run run = index.entriesOf(k);
      for (std::size_t i = run.first; i < run.last; ++i) found.push_back(i);
    }
    if (found != wanted) return describe("pattern " + pattern + " differs for", fileBytes);
  }
  GlossOrder order(index);
  for (const std::vector<std::string>& query : queries) {
    std::vector<std::size_t> wanted;
    for (std::size_t l = 0; l < expected.size(); ++l) {
      bool all = !query.empty();
      for (const std::string& word : query) all = all && wordsOfLine[l].count(word) > 0;
      if (all) wanted.push_back(l);
    }
    std::vector<std::size_t> found;
    Hits hits;
    entriesWithWords(index, order, query, hits);
    for (const Hit& hit : hits) found.push_back(hit.position);
    if (found != wanted) return describe("English search differs for", fileBytes);
  }
  return {};
}

// `index` written to an index file and read back: the same listing, and the
// same loose lookups of every key, from the file as from memory.
std::string checkIndexFile(const ReadingIndex& index, const Listing& expected,
                           std::string_view fileBytes) {
  LooseIndex loose(index);
  OpenedIndexFile opened;
  if (!roundTrip(index, &loose, opened) || !opened.hasLoose) {
    return describe("index file not written or read back for", fileBytes);
  }
  if (listingOf(opened.index) != expected)
    return describe("index file lists other entries for", fileBytes);
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    if (opened.index.findKey(index.key(k)) != k ||
        opened.loose.keysMatching(opened.index, index.key(k)) !=
            loose.keysMatching(index, index.key(k))) {
      return describe("index file looks a key up otherwise for", fileBytes);
    }
  }
  return {};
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
  // Read as a compressed file: the same bytes into either kind of buffer,
  // within what a file of its size may hold.
  if (isGzip(fileBytes)) {
    std::size_t most = mostGzipBytesOf(fileBytes.size());
    std::string held;
    TextBuffer kept;
    Status asString = gunzip(fileBytes, most, held);
    Status asText = gunzip(fileBytes, most, kept);
    if (asString.code() != asText.code() || held != kept.view() || held.size() > most) {
      return describe("a compressed file inflates apart from its bound or its twin in", fileBytes);
    }
  }
  std::string text(fileBytes);
  applyTextMode(text);
  // Read as the edict family: in place or not, the same word list lines,
  // within their bound.
  TextBuffer inPlace = TextBuffer::copyOf(text);
  std::vector<LineStep> stepsInPlace, steps;
  convertToWordList(inPlace, stepsInPlace);
  TextBuffer copied = edictAsWordList(text, &steps);
  if (inPlace.view() != copied.view() ||
      !(stepsInPlace.empty() || stepsInPlace.size() == steps.size())) {
    return describe("edict lines made in place differ from those made apart in", fileBytes);
  }
  if (!numbersEachPublishedLine(
          copied.view(), steps,
          static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1)) {
    return describe("edict lines are numbered apart from the lines they came from in", fileBytes);
  }
  if (copied.size() > kMostWordListBytesPerByte * text.size() + kWordListBytesOfAnyText) {
    return describe("edict lines pass their bound in", fileBytes);
  }
  // Read as KANJIDIC: within the same bound, each line a kanji's whole line
  // under one of its readings.
  TextBuffer kanji = kanjidicAsWordList(text);
  if (kanji.size() > kMostWordListBytesPerByte * text.size() + kWordListBytesOfAnyText) {
    return describe("kanji lines pass their bound in", fileBytes);
  }
  for (std::string_view rest = kanji.view(); !rest.empty();) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    std::size_t close = line.find(kReadingCloseBytes);
    std::string_view whole = line.substr(line.find(' ') + 1);
    if (close != std::string_view::npos && line.find(kReadingOpenBytes) == line.find(' ') + 1) {
      whole = line.substr(close + kReadingCloseBytes.size() + 1);
    }
    KanjiRecord record;
    if (!parseKanjiLine(whole, record) || line.substr(0, record.kanji.size()) != record.kanji) {
      return describe("a kanji line is not a kanji's in", fileBytes);
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // Its kanji's frequencies: each place within KANJIDIC's, the text's
  // first word's whatever it holds.
  KanjiFrequencies frequencies(text);
  std::uint32_t rarest =
      frequencies.rarestIn(text.substr(0, std::min<std::size_t>(text.size(), 64)));
  if (rarest == 0 || rarest > KanjiFrequencies::kNoKanji || frequencies.size() > 94 * 94) {
    return describe("a kanji's frequency out of its bounds in", fileBytes);
  }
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

namespace {

// The index of the dictionary file `fileBytes`, loaded as the load checks.
ReadingIndex indexOfFile(std::string_view fileBytes) {
  std::string text(fileBytes);
  applyTextMode(text);
  return indexOfText(text);
}

}  // namespace

std::string checkSearchesOfFile(std::string_view fileBytes) {
  ReadingIndex index = indexOfFile(fileBytes);
  return checkSearches(index, listingOf(index), fileBytes);
}

std::string checkIndexFileOfFile(std::string_view fileBytes) {
  ReadingIndex index = indexOfFile(fileBytes);
  return checkIndexFile(index, listingOf(index), fileBytes);
}

bool openAsIndexFile(std::string_view fileBytes, OpenedIndexFile& opened) {
  IndexSource named;
  if (fileBytes.size() >= kHeaderSize) {
    auto number = [&](std::size_t at) {
      return getLittleEndian<std::uint64_t>(fileBytes.data() + at);
    };
    named.identity.device = number(header::kDevice);
    named.identity.fileNumber = number(header::kFileNumber);
    named.identity.size = number(header::kDictionarySize);
    named.identity.modifiedNs = static_cast<std::int64_t>(number(header::kModified));
    named.identity.changedNs = static_cast<std::int64_t>(number(header::kChanged));
    std::uint32_t charset = getLittleEndian<std::uint32_t>(fileBytes.data() + header::kCharset);
    if (charset == 1) named.charset = Charset::kUtf8;
    if (charset == 2) named.charset = Charset::kShiftJis;
    // As the file says it was read: in any format, compressed or not.
    std::uint32_t format = getLittleEndian<std::uint32_t>(fileBytes.data() + header::kFormat);
    if (format <= static_cast<std::uint32_t>(DictionaryFormat::kKanjidic)) {
      named.format = static_cast<DictionaryFormat>(format);
    }
    named.readsCompressed =
        getLittleEndian<std::uint32_t>(fileBytes.data() + header::kCompression) == kGzipCompression;
  }
  std::string path = temporaryPath(".ydx");
  {
    std::ofstream file(path, std::ios::binary);
    file.write(fileBytes.data(), static_cast<std::streamsize>(fileBytes.size()));
  }
  bool accepted = openIndexFile(path, IndexFilePlace::kBeside, named, opened).ok();
  std::remove(path.c_str());
  return accepted;
}

namespace {

// The most bytes one lookup may be handed from a file of `size` bytes: a
// few times what its distinct keys, glosses and lines hold together, and
// never so many again for each key or entry that shares its bytes.
std::uint64_t mostReadFrom(std::size_t size) { return 8 * std::uint64_t{size} + (1 << 16); }

// Runs the lookups of an opened file one by one, each ended where it finds
// the file damaged; where the build counts what readers are handed (see
// util/verified_bytes.h), the first that is handed more than the file
// justifies is the failure.
class BoundedLookups {
 public:
  explicit BoundedLookups(std::string_view fileBytes) : fileBytes_(fileBytes) {}

  // Runs `lookup`, which is `lookups` lookups in one.
  template <typename Lookup>
  void run(const char* what, const Lookup& lookup, std::uint64_t lookups = 1) {
    restartReadCount();
    try {
      lookup();
    } catch (const DamagedBytes&) {
      // Found damaged: this lookup is given up, as a dictionary would.
    }
    if (kReadsCounted && failure_.empty() &&
        readCount() > lookups * mostReadFrom(fileBytes_.size())) {
      failure_ = describe(std::string(what) + " read " + std::to_string(readCount()) +
                              " bytes of a file of " + std::to_string(fileBytes_.size()) + ":",
                          fileBytes_);
    }
  }

  const std::string& failure() const { return failure_; }

 private:
  std::string_view fileBytes_;
  std::string failure_;
};

// The lookups a place of a text read as words makes at most: the words
// that begin there, as written and in kana, and a conjugated form of each
// length a conjugation may add (text_words.h).
constexpr std::uint64_t kLookupsPerPlace = 2 + kMostWordCharacters + kMostEndingCharacters;

// Every lookup, as a dictionary makes it, on the index of an accepted file:
// exact, loose, hints, patterns, English, as written and by a pattern over
// words as written, with the glosses and lines of what they find and the
// words of those lines.
void lookUpEveryWay(OpenedIndexFile& opened, BoundedLookups& bounded) {
  const ReadingIndex& index = opened.index;
  Lookups lookups(index,
                  opened.hasLoose ? std::make_shared<LooseIndex>(std::move(opened.loose)) : nullptr,
                  opened.words, opened.headwords);
  Hits hits;
  for (std::size_t k = 0; k < index.keyCount() && k < 64; ++k) {
    bounded.run("an exact lookup", [&] { lookups.exact(index.key(k), hits); });
  }
  bounded.run("an exact lookup", [&] { lookups.exact("nothing", hits); });
  for (const char* pattern : {"*a*", "*ka*", "*kaka", "ka*"}) {
    bounded.run("a pattern", [&] { lookups.pattern(pattern, hits); });
  }
  for (const char* romaji : {"ka", "a", "nothing"}) {
    bounded.run("hints", [&] { lookups.suggestedKeys(romaji, 8); });
  }
  bounded.run("an English lookup", [&] { lookups.english("a", hits); });
  bounded.run("an English lookup", [&] { lookups.english("a b", hits); });
  std::string parsed;
  bounded.run("a word as written", [&] {
    if (index.empty()) return;
    std::string word(wordOfLine(index.line(0), parsed));
    lookups.asWritten(word, hits);
    lookups.wordPattern(word.substr(0, 2) + "*", hits);
  });
  // No literal beginning: every word read.
  bounded.run("a pattern of words", [&] { lookups.wordPattern("*\xBB\xFA", hits); });
  putInIndexOrder(hits);
  bounded.run("the entries found", [&] {
    lookups.fill(hits, HitDetail::kWords);
    std::deque<std::string> store;
    for (const Hit& hit : hits) wordsOfLine(hit.line, store);
  });
  // Ranked by the file's ranks, and by ranks made from its lines.
  bounded.run("the entries ranked", [&] {
    for (const Hit& hit : hits) {
      if (opened.ranks) opened.ranks->rankOf(hit.position);
    }
  });
  WordOrder none;
  bounded.run("the entries' ranks made", [&] { EntryRanks(index, none, {}).makeAll(); });
  // Text read as words: the first lines of the file's own text, and a text
  // no word begins.
  // Each place of it is a few lookups: the reads stay within what as many
  // lookups are justified to read, linear in the text.
  std::string text(index.textPrefix(256));
  text +=
      "\xA4\xCF\xA1\xA3"
      "abc";  // は。abc
  bounded.run(
      "a text read as words",
      [&] { splitIntoWords(text, DictionaryWords(lookups, false, true, text)); },
      kLookupsPerPlace * (text.size() + 1));
}

// The index of an accepted file read every way: every read either finds
// the file damaged or stays within it, no gloss holds a line feed, and no
// lookup is handed more bytes than the file justifies.
std::string checkOpenedIndexFile(OpenedIndexFile& opened, std::string_view fileBytes) {
  const ReadingIndex& index = opened.index;
  try {
    for (std::size_t k = 0; k < index.keyCount(); ++k) {
      ReadingIndex::Run run = index.entriesOf(k);
      if (run.last > index.size()) return describe("a run past the entries in", fileBytes);
      for (std::size_t i = run.first; i < run.last; ++i) {
        if (index.gloss(i).find('\n') != std::string_view::npos) {
          return describe("a gloss holding a line feed in", fileBytes);
        }
      }
    }
    for (std::size_t i = 0; i < index.size(); ++i) index.keyAt(i);
  } catch (const DamagedBytes&) {
    return {};  // found damaged: the file is given up
  }
  BoundedLookups bounded(fileBytes);
  for (std::size_t k = 0; k < index.keyCount() && bounded.failure().empty(); ++k) {
    bounded.run("a key", [&] {
      std::string_view key = index.key(k);
      index.findKey(key);
      index.keysBeginningWith(key.substr(0, 1));
      if (opened.hasLoose) opened.loose.keysMatching(index, key);
    });
  }
  bounded.run("a pattern", [&] { keysMatchingWildcard(index, "*a*"); });
  bounded.run("folding every key", [&] { FoldedKeys folded(index); });
  bounded.run("the readings in kana", [&] { noReadingIsKana(index); });
  bounded.run("the keys written again", [&] {
    std::vector<ReadingIndex::Key> keys;
    std::string keyBytes;
    index.keysInOrder(keys, keyBytes);
  });
  if (opened.hasLoose) {
    bounded.run("a loose lookup", [&] { opened.loose.keysMatching(index, "nothing"); });
  }
  lookUpEveryWay(opened, bounded);  // last: it takes the loose index
  return bounded.failure();
}

}  // namespace

std::string checkIndexFileBytes(std::string_view fileBytes) {
  // As they are, and signed anew, as whoever made a file by hand would:
  // past the checksums, to what the structure checks must find.
  for (const std::string& bytes : {std::string(fileBytes), resealed(std::string(fileBytes))}) {
    OpenedIndexFile opened;
    if (!openAsIndexFile(bytes, opened)) continue;
    std::string failure = checkOpenedIndexFile(opened, bytes);
    if (!failure.empty()) return failure;
  }
  return {};
}

}  // namespace yomidex::test
